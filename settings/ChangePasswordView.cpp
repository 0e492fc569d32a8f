/*
 * Lays out three hidden-text fields and an Apply button, checks what was typed and passes control
 * to onSubmit. A click reaches submitChecked() through the SpendingControl attached to the button,
 * and the returned bool tells it whether a change went out. The room's answer or the end of the
 * session ends the wait.
 */
#include "settings/ChangePasswordView.h"

#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Strings.h"
#include "engine/protocol/PasswordRule.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QPointer>

ChangePasswordView::ChangePasswordView(QWidget* parent) : SettingContainerView(parent)
{
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &ChangePasswordView::startClean);
}

// Form C joins only equivalent spellings of a character: "e" followed by U+0301 equals U+00E9,
// while case and spaces still count.
bool ChangePasswordView::samePassword(const QString& a, const QString& b)
{
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

void ChangePasswordView::setupView()
{
    SettingContainerView::setupView();
    const auto field = [this](const char* name) {
        auto* f = new CoolEditableTextField(this);
        f->setObjectName(QLatin1String(name));
        return f;
    };
    currentPass_ = field("currentPass");
    newPass_ = field("newPass");
    confirmPass_ = field("confirmPass");
    for (CoolEditableTextField* f : {newPass_, confirmPass_, currentPass_})
        f->makeSecure();
    // 12, 60 and 104 points under the title band.
    stackRow(currentPass_, header(), 12, 20, 40);
    // Each row hangs on the one above, which gives the offsets named: 12 + 40 + 8 = 60, then 60 +
    // 40 + 4 = 104. Changing one gap or height moves all that follows.
    stackRow(newPass_, currentPass_, 8, 20, 40);
    stackRow(confirmPass_, newPass_, 4, 20, 40);
    for (CoolEditableTextField* f : {currentPass_, newPass_, confirmPass_}) {
        QColor bg = Colors::greyDarkBg();
        bg.setAlphaF(0.65f);
        f->setBackgroundColor(bg);
    }

    submitButton_ = new PaddedButton(4, 8, 4, 8, this);
    submitButton_->setObjectName(QStringLiteral("changePasswordSubmit"));
    submitButton_->applyStyle();
    auto* once = SpendingControl::attach(submitButton_, this, [this] { return submitChecked(); });
    // Only the room's answer to the change releases Apply: a warning about anything else
    // (a refused chat line, a table's message) leaves it waiting.
    once->addListener(&SpendingControl::answered, NotificationNames::passwordChangeAnswered);
    anchors(submitButton_).centerX.equalTo(anchors(confirmPass_).centerX);
    anchors(submitButton_).top.equalTo(anchors(confirmPass_).bottom).offset(20);
    anchors(submitButton_).height.equalTo(38);
    localize();
}

void ChangePasswordView::localize()
{
    // The button is created after the fields, so once it exists they do too; before that there is
    // nothing to label.
    if (!submitButton_)
        return;
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        nameLabel()->setTextColor(skin.usesCustomColors ? skin.palette->secondaryColor : skin.palette->textColor);
    nameLabel()->setText(String::changePassword());
    // Applying a placeholder empties the field: a new language starts the form again.
    confirmPass_->placeholder = String::confirmPassword();
    confirmPass_->applyPlaceholder();
    newPass_->placeholder = String::newPassword();
    newPass_->applyPlaceholder();
    currentPass_->placeholder = String::password();
    currentPass_->applyPlaceholder();
    submitButton_->setTitle(String::apply(), Qt::white, 14, 18);
}

void ChangePasswordView::startClean()
{
    // The session can end before the page was ever built, because the constructor already connects
    // the signal.
    if (!submitButton_)
        return;
    for (CoolEditableTextField* f : {currentPass_, newPass_, confirmPass_})
        f->clear();
    // A change the last player sent is no longer waited for.
    if (auto* once = SpendingControl::of(submitButton_))
        once->answered();
}

// Drops the result. Apply's own click does not come through here but calls submitChecked()
// directly.
void ChangePasswordView::checkAndSubmit() { submitChecked(); }

// The checks run in a fixed order and the first failure returns false, so one message shows at a
// time and nothing is sent.
bool ChangePasswordView::submitChecked()
{
    QWidget* over = window();
    if (!over)
        return false;
    // The password of this session's login (a login with an e-mailed code has none), else the
    // remembered one.
    auto known = CredentialStore::shared().sessionCredentials();
    if (!known)
        known = CredentialStore::shared().credentials();
    // The second half of the pair is the password. With neither a session password nor a
    // remembered one there is nothing to compare with, and the page reports the current password
    // as wrong.
    if (!known || !samePassword(currentPass_->text(), known->second)) {
        showMessage(String::error(), String::currentPasswordWrong(), over);
        return false;
    }
    if (!wire::password::longEnough(newPass_->text())) {
        showMessage(String::error(), String::passwordTooShort(), over);
        return false;
    }
    if (!samePassword(newPass_->text(), confirmPass_->text())) {
        showMessage(String::error(), String::passwordsDoNotMatch(), over);
        return false;
    }
    // Without a host callback nothing is sent, so the result must be false: true would announce a
    // change whose answer never comes.
    if (!onSubmit)
        return false;
    onSubmit();
    return true;
}
