#pragma once

#include "widgets/SettingContainerView.h"

class Button;
class CoolEditableTextField;
class LabelText;

// The settings tab's phone page: "Get code" asks the room to text a code to the player's phone,
// the player types it and submits it. The button titles and the field's hint read whole at a
// readable size in any language. While the phone is anything but unverified, a veil with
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

    // A button's title as it fits the button's width: on one line, down to 12 points; else
    // broken between two of its words, from 14 points down until both lines fit.
    struct FittedTitle {
        QString text;
        double size = 14;
    };
    static FittedTitle fittedTitle(const QString& text, int buttonWidth);
    // The width the code field's hint has to read in.
    double placeholderRoom() const;
    virtual void getCodeTapped();
    virtual void submit();
    // Forgets everything of the last player (the session ended).
    void startClean();

protected:
    void setupView() override;
    virtual void setupViews();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setControlsEnabled(bool enabled);
    // The code field's size, from its own 14 points down, at which its hint reads whole.
    void fitPlaceholder();

    static constexpr int buttonWidth = 80; // the get-code and submit buttons
    Button* getCodeBtn_ = nullptr;
    CoolEditableTextField* verificationCodeTF_ = nullptr;
    LabelText* explanationLbl_ = nullptr;
    Button* submitBtn_ = nullptr;
    LabelText* overlayLbl_ = nullptr;
};
