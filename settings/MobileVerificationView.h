#pragma once

#include "widgets/SettingContainerView.h"

class Button;
class CoolEditableTextField;
class LabelText;

// The settings tab's phone page: "Get code" asks the room to text a code to the player's phone,
// the player types it and submits it. While the phone is anything but unverified, a veil with
// the status covers the page and takes its clicks, and the code field and the buttons take no
// input (the keyboard reaches no field under the veil). When the player's session ends the page
// forgets the typed code.
class MobileVerificationView : public SettingContainerView {
    Q_OBJECT
public:
    explicit MobileVerificationView(QWidget* parent = nullptr);

    Button* getCodeBtn() const { return getCodeBtn_; }
    CoolEditableTextField* verificationCodeTF() const { return verificationCodeTF_; }
    LabelText* explanationLbl() const { return explanationLbl_; }
    Button* submitBtn() const { return submitBtn_; }
    LabelText* overlayLbl() const { return overlayLbl_; }

    void localize() override;
    virtual void updatePhoneStatus();
    virtual void getCodeTapped();
    virtual void submit();
    // Forgets everything of the last player (the session ended).
    void startClean();

protected:
    void setupView() override;
    virtual void setupViews();

private:
    void setControlsEnabled(bool enabled);

    static constexpr int buttonWidth = 80; // the get-code and submit buttons
    Button* getCodeBtn_ = nullptr;
    CoolEditableTextField* verificationCodeTF_ = nullptr;
    LabelText* explanationLbl_ = nullptr;
    Button* submitBtn_ = nullptr;
    LabelText* overlayLbl_ = nullptr;
};
