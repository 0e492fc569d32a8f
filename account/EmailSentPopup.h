#pragma once

#include "widgets/popups/QivPopup.h"

class Button;
class EditableTextField;
class LabelText;

// The e-mailed-code step as a popup: the code field, Cancel and Log in. Log in sends a code login
// with lastEmail (an empty code does nothing); the room's answer reaches the login screen as for
// any login, and the popup stays until its owner hides it. The login screen uses its alerts
// instead.
class EmailSentPopup : public QivPopup {
    Q_OBJECT
public:
    explicit EmailSentPopup(const QSizeF& size = QSizeF(300, 150));

    QString lastEmail;

    LabelText* emailSentLabel() const { return emailSentLabel_; }
    LabelText* enterPasswordLabel() const { return enterPasswordLabel_; }
    EditableTextField* codeTextField() const { return codeTextField_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* loginButton() const { return loginButton_; }

    void tryLoginWithCode();

protected:
    void setupView() override;

private:
    LabelText* emailSentLabel_;
    LabelText* enterPasswordLabel_;
    EditableTextField* codeTextField_;
    Button* cancelButton_;
    Button* loginButton_;
};
