#pragma once

#include "widgets/BaseView.h"

#include <QPointer>

class ChangeLanguageView;
class ChangePasswordView;
class MobileVerificationView;
class VerificationView;
class ExclusionPopup;
class SectionTitleView;
class SettingContainerView;
class UploadAvatarView;
class ToggleView;
class ZeltaButton;

// The settings tab's page, in three columns: the player's eight game options as on/off rows,
// the profile pages (password, avatar, self-exclusion) and the verification pages, with the
// language row at the bottom. Each option is kept in the settings file; run it twice and
// auto-muck are also sent to the room. The preferences window shows six of the options; the
// two keep each other current through gameSettingsChanged (1 from here, 2 from the window).
class SettingView : public BaseView {
    Q_OBJECT
public:
    // The surface that changed an option, carried by gameSettingsChanged.
    static constexpr int fromSettingsTab = 1;
    static constexpr int fromPreferencesWindow = 2;

    explicit SettingView(QWidget* parent = nullptr);

    void localize() override;
    void refreshTexts();
    void loadToggleStates();

    ToggleView* muteToggleView() const { return mute_; }
    ToggleView* autoMuckToggleView() const { return autoMuck_; }
    ToggleView* neverRabbitHuntingToggleView() const { return neverRabbit_; }
    ToggleView* r2tToggleView() const { return r2t_; }
    ToggleView* jump2TableToggleView() const { return jumpToTable_; }
    ToggleView* showEmptySeatsToggleView() const { return showEmptySeats_; }
    ToggleView* warnWhenFoldingToggleView() const { return warnWhenFolding_; }
    ToggleView* showWinningAnimationToggleView() const { return winningAnimation_; }
    ChangeLanguageView* changeLanguageView() const { return changeLanguage_; }
    ExclusionPopup* exclusionPopup() const { return exclusionPopup_; }
    ZeltaButton* exclusionButton() const { return exclusionButton_; }
    // Opens the preferences window (also the status-area menu's entry and Ctrl+,).
    ZeltaButton* preferencesButton() const { return preferencesButton_; }
    SectionTitleView* verificationTitle() const { return verificationTitle_; }
    // The places of the account pages (password, avatar, phone, documents).
    ChangePasswordView* changePassView() const { return changePass_; }
    UploadAvatarView* changeProfilePicView() const { return changeProfilePic_; }
    MobileVerificationView* mobileVerificationView() const { return mobileVerification_; }
    VerificationView* verificationView() const { return documents_; }

signals:
    void preferencesRequested();

protected:
    void setupView() override;

private:
    void configureToggles();
    void handleUpdatedSettings(const Notification& notification);
    void flip(ToggleView* row);
    void requestPasswordChange();

    SectionTitleView* gameSettingTitle_ = nullptr;
    SectionTitleView* profileSettingTitle_ = nullptr;
    SectionTitleView* verificationTitle_ = nullptr;
    ToggleView* mute_ = nullptr;
    ToggleView* r2t_ = nullptr;
    ToggleView* autoMuck_ = nullptr;
    ToggleView* jumpToTable_ = nullptr;
    ToggleView* showEmptySeats_ = nullptr;
    ToggleView* warnWhenFolding_ = nullptr;
    ToggleView* winningAnimation_ = nullptr;
    ToggleView* neverRabbit_ = nullptr;
    ChangePasswordView* changePass_ = nullptr;
    UploadAvatarView* changeProfilePic_ = nullptr;
    ChangeLanguageView* changeLanguage_ = nullptr;
    ExclusionPopup* exclusionPopup_ = nullptr;
    ZeltaButton* exclusionButton_ = nullptr;
    ZeltaButton* preferencesButton_ = nullptr;
    MobileVerificationView* mobileVerification_ = nullptr;
    VerificationView* documents_ = nullptr;
};
