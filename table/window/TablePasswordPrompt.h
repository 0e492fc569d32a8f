#pragma once

// The modal question for a private table's password: "Private tables", "Please enter table
// password", a masked field and the buttons Confirm and Cancel. The field shows bullets, gives
// nothing to copy, cut or drag, and is emptied as soon as the answer has been handed on: the
// password lives only until the join command has been sent.
//
// The prompt is modal to its table window and answers by signal, so the window keeps receiving
// the game while it is open.

#include "widgets/popups/FieldPromptDialog.h"

class TablePasswordPrompt : public FieldPromptDialog {
    Q_OBJECT
public:
    explicit TablePasswordPrompt(QWidget* parent);

    EditableTextField* passwordField() const { return field(); }
    QAbstractButton* confirmButton() const { return acceptButton(); }

    // Escape and the window manager's close answer as Cancel.
    void reject() override;

signals:
    // Confirm, with what was typed (possibly nothing).
    void confirmed(const QString& password);
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(bool confirmed);

    bool answered_ = false;
};
