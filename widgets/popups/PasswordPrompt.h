#pragma once

// The question for a private table's or tournament's password, in the client's popup over the
// window that needs it: for a table "Private tables" and "Please enter table password", for a
// tournament "Tournament password" and "Enter tournament password"; a masked field, Cancel and
// Confirm. The field shows bullets, gives nothing to copy, cut or drag, and is emptied as soon as
// the answer has been handed on: the password lives only until the command has been sent.
// Its owner says when a password was refused (setError) as it asks again.

#include "widgets/popups/FieldPromptPopup.h"

class PasswordPrompt : public FieldPromptPopup {
    Q_OBJECT
public:
    enum class Kind { table, tournament };
    explicit PasswordPrompt(Kind kind);
    ~PasswordPrompt() override;

    // Shown: while it is up the credential store sends nothing to the secret service, whose own
    // prompt (a keyring to make or unlock) would take the keyboard from this one.
    void show(QWidget* view) override;
    using FieldPromptPopup::show;

    EditableTextField* passwordField() const { return field(); }
    QAbstractButton* confirmButton() const { return acceptButton(); }

signals:
    // Confirm (or Return), with what was typed as it was typed (possibly nothing, or spaces).
    void confirmed(const QString& password);
    // Cancel or Esc.
    void cancelled();

protected:
    void setupView() override;
    void answered(bool accepted) override;

private:
    void releaseCredentialStore();
    bool holdsCredentialStore_ = false;
};
