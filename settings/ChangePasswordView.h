#pragma once

#include "widgets/SettingContainerView.h"

#include <functional>

class CoolEditableTextField;
class PaddedButton;

// The settings tab's change-password page: the current password, the new one and the new one
// again. The page checks them (the current one against the password of this session's login,
// the new one longer than four characters as the player sees them, the two new ones alike) and
// reports the first failed check in a message; onSubmit runs once all pass. Storing and sending
// the new password is the host's work. Apply answers once: it stays disabled from the sending
// until the room's answer (a double click sent the change twice, and the second, made with the
// old password, came back as "wrong" after the first had changed it). A change of language
// empties the fields, and so does the end of the player's session (the next player on this
// client finds no typed password of his, and Apply free).
class ChangePasswordView : public SettingContainerView {
    Q_OBJECT
public:
    explicit ChangePasswordView(QWidget* parent = nullptr);

    CoolEditableTextField* currentPass() const { return currentPass_; }
    CoolEditableTextField* newPass() const { return newPass_; }
    CoolEditableTextField* confirmPass() const { return confirmPass_; }
    PaddedButton* submitButton() const { return submitButton_; }

    std::function<void()> onSubmit;

    void localize() override;
    virtual void checkAndSubmit();
    // Empties the three fields and frees Apply (the session ended).
    void startClean();

    // Equal once both are in the same Unicode normal form (an accent typed apart or composed).
    static bool samePassword(const QString& a, const QString& b);

protected:
    void setupView() override;

private:
    // The checks, then onSubmit; whether it ran (the change was sent).
    bool submitChecked();

    CoolEditableTextField* currentPass_ = nullptr;
    CoolEditableTextField* newPass_ = nullptr;
    CoolEditableTextField* confirmPass_ = nullptr;
    PaddedButton* submitButton_ = nullptr;
};
