/*
 * Builds a small popup that takes a login code and sends it with the stored e-mail address. The
 * constructor creates the controls, setupView places and connects them, and tryLoginWithCode reads
 * the field when Log in is pressed. The address must be in lastEmail before then, since no code
 * here fills it in.
 */
#include "account/EmailSentPopup.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

// The controls exist from construction, so the accessors return real widgets before setupView
// runs. They are created without a parent and join the widget tree only when setupView hands them
// to the panel.
EmailSentPopup::EmailSentPopup(const QSizeF& size)
    : QivPopup(size),
      emailSentLabel_(new LabelText(String::emailSent())),
      enterPasswordLabel_(new LabelText(String::codeSent())),
      codeTextField_(new EditableTextField),
      cancelButton_(new Button),
      loginButton_(new Button)
{
    codeTextField_->resize(200, 20);
    codeTextField_->setObjectName(QStringLiteral("loginCode"));
    cancelButton_->setObjectName(QStringLiteral("loginCodeCancel"));
    loginButton_->setObjectName(QStringLiteral("loginCodeLogin"));
    roundCorners(codeTextField_, 6);
    roundCorners(cancelButton_, 8);
    roundCorners(loginButton_, 8);
}

void EmailSentPopup::setupView()
{
    QWidget* panel = containerView();
    cancelButton_->setBgImage(SkinImages::ctaCancel());
    loginButton_->setBgImage(SkinImages::ctaAccent());
    cancelButton_->setParent(panel);
    loginButton_->setParent(panel);
    codeTextField_->setParent(panel);
    setFirstField(codeTextField_); // the code is typed at once
    enterPasswordLabel_->setParent(panel);
    emailSentLabel_->setParent(panel);
    codeTextField_->setFont(Fonts::customFont(12));

    // Everything hangs off the Cancel button and stacks upwards. In a panel 300 wide and 150 high,
    // the buttons span 110 to 140, the code field 80 to 100, and the label above it ends at 70.
    // Moving or resizing Cancel therefore shifts the rest.
    anchors(cancelButton_).size(80, 30);
    anchors(cancelButton_).left.equalToSuperview().offset(15);
    anchors(cancelButton_).bottom.equalToSuperview().offset(-10);
    anchors(loginButton_).width.equalTo(anchors(cancelButton_).width);
    anchors(loginButton_).height.equalTo(anchors(cancelButton_).height);
    anchors(loginButton_).right.equalToSuperview().offset(-15);
    anchors(loginButton_).bottom.equalTo(anchors(cancelButton_).bottom);
    anchors(codeTextField_).bottom.equalTo(anchors(loginButton_).top).offset(-10);
    anchors(codeTextField_).left.equalTo(anchors(cancelButton_).left);
    anchors(codeTextField_).right.equalTo(anchors(loginButton_).right);
    anchors(codeTextField_).height.equalTo(20);
    anchors(enterPasswordLabel_).bottom.equalTo(anchors(codeTextField_).top).offset(-10);
    anchors(enterPasswordLabel_).left.equalTo(anchors(cancelButton_).left);
    anchors(enterPasswordLabel_).right.equalTo(anchors(loginButton_).right);
    anchors(enterPasswordLabel_).centerX.equalTo(anchors(codeTextField_).centerX);
    anchors(emailSentLabel_).bottom.equalTo(anchors(enterPasswordLabel_).top).offset(-4);
    anchors(emailSentLabel_).centerX.equalTo(anchors(enterPasswordLabel_).centerX);

    cancelButton_->setAttributedTitle({String::cancel(), Fonts::customFont(12), Qt::white});
    loginButton_->setAttributedTitle({String::login(), Fonts::customFont(12), Qt::white});
    connect(cancelButton_, &QAbstractButton::clicked, this, &EmailSentPopup::hide);
    // These connections are made once per setup; running setupView again would make one click send
    // two logins.
    connect(loginButton_, &QAbstractButton::clicked, this, &EmailSentPopup::tryLoginWithCode);
}

void EmailSentPopup::tryLoginWithCode()
{
    // Spaces around a pasted code are dropped, so " 1234 " is sent as "1234" and a field of spaces
    // counts as empty.
    const QString code = codeTextField_->text().trimmed();
    if (code.isEmpty())
        return;
    // The popup stays open and the field keeps its text, so the player can correct the code and
    // press again.
    Socket::shared()->loginWithCredentials({lastEmail, code}, 2);
}
