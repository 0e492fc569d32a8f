#pragma once

#include "widgets/popups/QivPopup.h"

#include <functional>

class Button;
class EditableTextField;
class LabelText;

// The forgotten-password step as a popup: an e-mail field, Cancel and Send. Send asks the room
// to mail a login code to a valid address (an invalid one is ignored) and tells onSubmitEmail;
// the popup stays until its owner hides it. The login screen uses its alerts instead.
class ForgotPasswordPopup : public QivPopup {
    Q_OBJECT
public:
    explicit ForgotPasswordPopup(const QSizeF& size = QSizeF(300, 170));

    QString lastEmail;
    std::function<void(const QString& email)> onSubmitEmail;

    LabelText* forgotPasswordLabel() const { return forgotPasswordLabel_; }
    LabelText* enterPasswordLabel() const { return enterPasswordLabel_; }
    EditableTextField* emailTextField() const { return emailTextField_; }
    Button* cancelButton() const { return cancelButton_; }
    Button* sendButton() const { return sendButton_; }

    void sendCodeTapped();
    void submitEmail(const QString& email);

protected:
    void setupView() override;

private:
    LabelText* forgotPasswordLabel_;
    LabelText* enterPasswordLabel_;
    EditableTextField* emailTextField_;
    Button* cancelButton_;
    Button* sendButton_;
};
