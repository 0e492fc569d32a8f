/*
 * Builds the settings tab, with its option switches, account pages, verification pages and
 * language picker, and connects them to UserDefaults, Socket and the notifications. A click on a
 * switch goes to flip, which turns it, stores the option, tells the room where needed and, for all
 * but one row, posts gameSettingsChanged. handleUpdatedSettings listens for the same notification
 * and reloads the switches when another sender posted it. UserDefaults holds the state and the
 * switches only show it. setupView has to create the parts before anything else here runs, since
 * the other methods use them unchecked.
 */
#include "settings/SettingView.h"

#include "account/UploadAvatarView.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "settings/ChangeLanguageView.h"
#include "settings/ChangePasswordView.h"
#include "settings/ExclusionPopup.h"
#include "settings/MobileVerificationView.h"
#include "settings/VerificationView.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SectionTitleView.h"
#include "widgets/SettingContainerView.h"
#include "widgets/SwitchControl.h"
#include "widgets/TextFields.h"
#include "widgets/ToggleView.h"
#include "widgets/platform/Anchors.h"

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QKeySequence>
#include <QPointer>

SettingView::SettingView(QWidget* parent) : BaseView(parent) {}

// Works in a fixed order: create the parts, anchor them, hide what the skin does not offer, then
// fill in texts and connect the switches. The last two steps touch parts from the whole page, so
// they cannot move up.
void SettingView::setupView()
{
    const SkinConfig& skin = Skin::current();
    gameSettingTitle_ = BaseView::make<SectionTitleView>(this);
    profileSettingTitle_ = BaseView::make<SectionTitleView>(this);
    verificationTitle_ = BaseView::make<SectionTitleView>(this);
    const auto row = [this](const char* name) {
        auto* r = BaseView::make<ToggleView>(this);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    mute_ = row("muteToggle");
    autoMuck_ = row("autoMuckToggle");
    neverRabbit_ = row("neverRabbitHuntingToggle");
    r2t_ = row("r2tToggle");
    jumpToTable_ = row("jumpToTableToggle");
    showEmptySeats_ = row("showEmptySeatsToggle");
    warnWhenFolding_ = row("warnWhenFoldingToggle");
    winningAnimation_ = row("winningAnimationToggle");
    // The account pages.
    changePass_ = BaseView::make<ChangePasswordView>(this);
    changePass_->setObjectName(QStringLiteral("changePassView"));
    // The guarded pointer turns the callback into a no-op if the page is deleted before the
    // callback runs.
    changePass_->onSubmit = [view = QPointer<SettingView>(this)] {
        if (view)
            view->requestPasswordChange();
    };
    changeProfilePic_ = BaseView::make<UploadAvatarView>(this);
    changeProfilePic_->setObjectName(QStringLiteral("changeProfilePicView"));
    // Uses nothing of the page, so it needs no guarded pointer.
    changeProfilePic_->onSubmit = [](const QByteArray& png) { Socket::shared()->uploadAvatar(png); };
    changeLanguage_ = BaseView::make<ChangeLanguageView>(this);
    exclusionPopup_ = BaseView::make<ExclusionPopup>(ExclusionPopup::defaultSize);
    // Makes the page the owner, so the popup is deleted with it.
    exclusionPopup_->setParent(this);
    // The qualified call bypasses the popup's own hide override and hides just the widget. Being
    // hidden explicitly, it also stays hidden when the page is shown.
    exclusionPopup_->QWidget::hide();
    exclusionButton_ = new ZeltaButton(this);
    exclusionButton_->setObjectName(QStringLiteral("exclusionButton"));
    exclusionButton_->setVisible(skin.selfExclusionEnabled);
    if (skin.selfExclusionEnabled) {
        exclusionButton_->useTheme = false;
        exclusionButton_->applyStyle();
        exclusionButton_->setActionHandler([page = QPointer<SettingView>(this)] {
            // The popup opens over the page's parent and not inside the page itself; a page
            // without a parent ignores the click.
            if (page && page->parentWidget())
                page->exclusionPopup_->show(page->parentWidget());
        });
    }
    preferencesButton_ = new ZeltaButton(this);
    preferencesButton_->setObjectName(QStringLiteral("preferencesButton"));
    preferencesButton_->useTheme = false;
    preferencesButton_->applyStyle();
    // Only the tooltip's text, in the platform's own notation; no shortcut is registered here.
    preferencesButton_->setToolTip(QKeySequence(Qt::CTRL | Qt::Key_Comma).toString(QKeySequence::NativeText));
    // The page does not open the window itself, it passes the wish on as a signal.
    connect(preferencesButton_, &QAbstractButton::clicked, this, &SettingView::preferencesRequested);
    mobileVerification_ = BaseView::make<MobileVerificationView>(this);
    mobileVerification_->setObjectName(QStringLiteral("mobileVerificationView"));
    documents_ = BaseView::make<VerificationView>(this);
    documents_->setObjectName(QStringLiteral("documentVerificationView"));

    anchors(gameSettingTitle_).top.equalToSuperview().offset(12);
    anchors(gameSettingTitle_).left.equalToSuperview().offset(20);
    anchors(gameSettingTitle_).width.equalTo(266);
    anchors(gameSettingTitle_).height.equalTo(30);
    // Each row hangs from the one before it. The title ends at 42, so the first row spans 50 to
    // 100, the second 110 to 160, and the eighth 470 to 520.
    QWidget* above = gameSettingTitle_;
    for (ToggleView* r : {mute_, autoMuck_, neverRabbit_, r2t_, jumpToTable_, showEmptySeats_, warnWhenFolding_, winningAnimation_}) {
        anchors(r).top.equalTo(anchors(above).bottom).offset(above == gameSettingTitle_ ? 8 : 10);
        anchors(r).left.equalTo(anchors(gameSettingTitle_).left);
        anchors(r).right.equalTo(anchors(gameSettingTitle_).right);
        anchors(r).height.equalTo(50);
        above = r;
    }
    // After the loop, above is the last row, so this button starts at 534. A row added to the list
    // pushes it down.
    anchors(preferencesButton_).top.equalTo(anchors(above).bottom).offset(14);
    anchors(preferencesButton_).left.equalTo(anchors(gameSettingTitle_).left).offset(30);
    anchors(preferencesButton_).right.equalTo(anchors(gameSettingTitle_).right).offset(-30);
    anchors(preferencesButton_).height.equalTo(40);
    // The right column begins at 20 + 266 + 12 = 298.
    anchors(profileSettingTitle_).left.equalTo(anchors(gameSettingTitle_).right).offset(12);
    anchors(profileSettingTitle_).top.equalTo(anchors(gameSettingTitle_).top);
    anchors(profileSettingTitle_).bottom.equalTo(anchors(gameSettingTitle_).bottom);
    anchors(profileSettingTitle_).width.equalTo(582);
    anchors(changePass_).top.equalTo(anchors(profileSettingTitle_).bottom).offset(8);
    anchors(changePass_).left.equalTo(anchors(profileSettingTitle_).left);
    // Half of 582 is 291, which puts the left edge of the picture page at 298 + 291 + 12 = 601.
    anchors(changePass_).width.equalTo(anchors(profileSettingTitle_).width).multipliedBy(0.5);
    anchors(changePass_).height.equalTo(260);
    anchors(changeProfilePic_).left.equalTo(anchors(changePass_).right).offset(12);
    anchors(changeProfilePic_).top.equalTo(anchors(changePass_).top);
    anchors(changeProfilePic_).width.equalTo(280);
    anchors(changeProfilePic_).height.equalTo(180);
    // The picture page ends at 230, so the button spans 250 to 290 and stays above the end of the
    // password page at 310.
    anchors(exclusionButton_).top.equalTo(anchors(changeProfilePic_).bottom).offset(20);
    anchors(exclusionButton_).left.equalTo(anchors(changeProfilePic_).left).offset(30);
    anchors(exclusionButton_).right.equalTo(anchors(changeProfilePic_).right).offset(-30);
    anchors(exclusionButton_).height.equalTo(40);
    anchors(verificationTitle_).left.equalTo(anchors(gameSettingTitle_).right).offset(12);
    // Hangs from the password page, the taller of the two pages above: 310 + 14 = 324. If the
    // picture page and its button grow past that, this anchor has to change.
    anchors(verificationTitle_).top.equalTo(anchors(changePass_).bottom).offset(14);
    anchors(verificationTitle_).height.equalTo(anchors(gameSettingTitle_).height);
    anchors(verificationTitle_).width.equalTo(582);
    anchors(mobileVerification_).top.equalTo(anchors(verificationTitle_).bottom).offset(8);
    anchors(mobileVerification_).left.equalTo(anchors(changePass_).left);
    anchors(mobileVerification_).right.equalTo(anchors(changePass_).right);
    anchors(mobileVerification_).height.equalTo(220);
    anchors(documents_).top.equalTo(anchors(mobileVerification_).top);
    anchors(documents_).left.equalTo(anchors(changeProfilePic_).left);
    anchors(documents_).right.equalTo(anchors(changeProfilePic_).right);
    anchors(documents_).height.equalTo(250);
    // Tied to the page's bottom edge and not to the columns, so it moves with the page's height.
    anchors(changeLanguage_).centerX.equalToSuperview();
    anchors(changeLanguage_).bottom.equalToSuperview().offset(-8);
    anchors(changeLanguage_).width.equalTo(205);
    anchors(changeLanguage_).height.equalTo(64);

    // The heading stays as long as at least one of its two pages is offered.
    verificationTitle_->setVisible(skin.phoneVerificationEnabled || skin.documentVerificationEnabled);
    mobileVerification_->setVisible(skin.phoneVerificationEnabled);
    documents_->setVisible(skin.documentVerificationEnabled);

    // Also loads the switches, through loadToggleStates, so they show the stored values before
    // configureToggles connects them.
    refreshTexts();
    configureToggles();
}

void SettingView::localize()
{
    refreshTexts();
}

void SettingView::refreshTexts()
{
    gameSettingTitle_->titleLabel()->setText(String::gameSettings());
    profileSettingTitle_->titleLabel()->setText(String::profileSettings());
    verificationTitle_->titleLabel()->setText(String::verification());
    // The rows show their labels in capitals; the preferences pane uses the same strings as they
    // are.
    mute_->label()->setText(String::muteSound().toUpper());
    autoMuck_->label()->setText(String::muckCard().toUpper());
    neverRabbit_->label()->setText(String::neverRabbitHunting().toUpper());
    r2t_->label()->setText(String::runTwice().toUpper());
    jumpToTable_->label()->setText(String::jumpToTable().toUpper());
    showEmptySeats_->label()->setText(String::showEmptySeat().toUpper());
    warnWhenFolding_->label()->setText(String::warnWhenFolding().toUpper());
    winningAnimation_->label()->setText(String::showingAnimation().toUpper());
    exclusionButton_->setTitle(String::selfExclusion(), Qt::white, 13, 0);
    preferencesButton_->setTitle(String::preferences() + QStringLiteral("\u2026"), Qt::white, 13, 0);
    loadToggleStates();
}

void SettingView::loadToggleStates()
{
    r2t_->onSwitch()->setIsOn(UserDefaults::R2T());
    mute_->onSwitch()->setIsOn(UserDefaults::isMuted());
    autoMuck_->onSwitch()->setIsOn(UserDefaults::autoMuck());
    jumpToTable_->onSwitch()->setIsOn(UserDefaults::jumpToTableTurnedOn());
    showEmptySeats_->onSwitch()->setIsOn(UserDefaults::showEmptySeat());
    warnWhenFolding_->onSwitch()->setIsOn(UserDefaults::warnWhenFolding());
    winningAnimation_->onSwitch()->setIsOn(UserDefaults::showWinningAnimation());
    neverRabbit_->onSwitch()->setIsOn(UserDefaults::neverRabbitHunting());
}

// Called once, at the end of setupView; a second call would connect each switch twice, and one
// click would then flip it and flip it back.
void SettingView::configureToggles()
{
    const SkinConfig& skin = Skin::current();
    // A row the skin does not offer shows its stored value at half opacity and takes no clicks.
    const auto restrict = [](ToggleView* row, bool enabled) {
        auto* effect = new QGraphicsOpacityEffect(row);
        effect->setOpacity(enabled ? 1.0 : 0.5);
        // The row takes ownership of the effect and deletes one it had before.
        row->setGraphicsEffect(effect);
        row->onSwitch()->setEnabled(enabled);
    };
    restrict(r2t_, skin.runItTwiceEnabled);
    restrict(jumpToTable_, skin.jumpToTableEnabled);
    // Each connection captures its own row pointer, which flip compares with the members to find
    // the option. With the page as context, the connections end when it is deleted.
    for (ToggleView* r : {mute_, autoMuck_, neverRabbit_, r2t_, jumpToTable_, showEmptySeats_, warnWhenFolding_, winningAnimation_})
        connect(r->onSwitch(), &QAbstractButton::clicked, this, [this, r] { flip(r); });
    addListener(&SettingView::handleUpdatedSettings, NotificationNames::gameSettingsChanged);
}

void SettingView::requestPasswordChange()
{
    // The new password waits in the secret store until the room answers; the room checks the
    // current one itself.
    const QString next = changePass_->newPass()->text();
    // Stored before the request goes out, so the password is already there when the answer comes.
    CredentialStore::shared().setPendingPassword(next);
    Socket::shared()->resetPasswordTo(next, changePass_->currentPass()->text());
}

// Turns the switch and carries the new value through. For a run-it-twice switch that is off, on
// becomes true, the room gets 1, true is stored and gameSettingsChanged goes out with
// fromSettingsTab.
void SettingView::flip(ToggleView* row)
{
    SwitchControl* s = row->onSwitch();
    // The new state is worked out and set here, unlike in the preferences pane, where the checkbox
    // has already changed by itself.
    const bool on = !s->isOn();
    s->setIsOn(on);
    // Called after the value is stored, because the preferences pane answers by reading
    // UserDefaults again. The value marks the post as this page's own, so handleUpdatedSettings
    // skips it.
    const auto changed = [] { postNotification(NotificationNames::gameSettingsChanged, fromSettingsTab); };
    if (row == mute_) {
        UserDefaults::saveMuteSettingsTo(on);
        changed();
    } else if (row == autoMuck_) {
        Socket::shared()->setAutoMuck(on ? 1 : 0);
        UserDefaults::setAutoMuck(on);
        changed();
    } else if (row == neverRabbit_) {
        // The one row that stores its value without posting gameSettingsChanged; the preferences
        // pane has no box for it.
        UserDefaults::saveNeverRabbitHuntingTo(on);
    } else if (row == r2t_) {
        Socket::shared()->setRunItTwice(on ? 1 : 0);
        UserDefaults::saveR2T(on);
        changed();
    } else if (row == jumpToTable_) {
        UserDefaults::setJumpToTableTo(on);
        changed();
    } else if (row == showEmptySeats_) {
        UserDefaults::saveShowEmptySeatTo(on);
        // Showing or hiding empty seats asks for a table reload on top of the usual notification.
        postNotification(NotificationNames::tableReloadRequested);
        changed();
    } else if (row == warnWhenFolding_) {
        UserDefaults::saveWarnWhenFoldingTo(on);
        changed();
    } else if (row == winningAnimation_) {
        UserDefaults::saveShowWinningAnimationTo(on);
        changed();
    }
}

void SettingView::handleUpdatedSettings(const Notification& notification)
{
    const auto from = notification.value<int>();
    // A post from the preferences window reloads all the switches. This page's own post is
    // skipped, since flip has already set the switch, and so is one that carries no int.
    if (from && *from != fromSettingsTab)
        loadToggleStates();
}
