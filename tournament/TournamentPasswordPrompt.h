#pragma once

// The modal question for a private tournament's password: "Tournament password", "Enter
// tournament password", a masked field and Confirm and Cancel. The field shows bullets and gives
// nothing to copy, cut or drag; it is emptied as soon as the answer has been handed on.
// Modal to its window, it answers by signal, so the window keeps receiving the tournament's
// updates meanwhile.

#include "widgets/Labels.h"
#include "widgets/popups/FieldPromptDialog.h"

class TournamentPasswordPrompt : public FieldPromptDialog {
    Q_OBJECT
public:
    explicit TournamentPasswordPrompt(QWidget* parent);

    EditableTextField* passwordField() const { return field(); }
    QAbstractButton* confirmButton() const { return acceptButton(); }
    void reject() override;

signals:
    // Confirm, with what was typed as it was typed (possibly nothing, or only spaces).
    void confirmed(const QString& password);
    void cancelled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void answer(bool confirmed);
    bool answered_ = false;
};
