/*
 * Builds a small popup that takes an e-mail address and asks for a login code to be sent to it.
 * The constructor creates the controls and setupView places and connects them. A press on Send
 * runs through sendCodeTapped, which trims the text, to submitEmail, which validates it, sends the
 * request, stores the address and then tells the owner.
 */
#include "account/ForgotPasswordPopup.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/Utils.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

// As the controls are made here without a parent, setupView must run before they belong to the
// panel.
ForgotPasswordPopup::ForgotPasswordPopup(const QSizeF& size)
    : QivPopup(size),
      forgotPasswordLabel_(new LabelText(String::forgotPassword())),
      enterPasswordLabel_(new LabelText(String::pleaseEnterYourEmailBellow())),
      emailTextField_(new EditableTextField),
      cancelButton_(new Button),
      sendButton_(new Button)
{
    forgotPasswordLabel_->setFont(Fonts::customFont(14));
    enterPasswordLabel_->setFont(Fonts::customFont(11));
    emailTextField_->resize(200, 24);
    emailTextField_->setObjectName(QStringLiteral("forgotPasswordEmail"));
    cancelButton_->setObjectName(QStringLiteral("forgotPasswordCancel"));
    sendButton_->setObjectName(QStringLiteral("forgotPasswordSend"));
    // The casts give the braced list a single element type; the loop would not compile with mixed
    // pointer types.
    for (QWidget* w : {static_cast<QWidget*>(emailTextField_), static_cast<QWidget*>(cancelButton_),
                       static_cast<QWidget*>(sendButton_)})
        roundCorners(w, 12);
}

void ForgotPasswordPopup::setupView()
{
    QWidget* panel = containerView();
    enterPasswordLabel_->setParent(panel);
    forgotPasswordLabel_->setParent(panel);
    cancelButton_->setBgImage(SkinImages::ctaCancel());
    sendButton_->setBgImage(SkinImages::ctaAccent());
    cancelButton_->setParent(panel);
    sendButton_->setParent(panel);
    emailTextField_->setFont(Fonts::customFont(12));
    emailTextField_->setParent(panel);
    setFirstField(emailTextField_); // the address is typed at once

    // The heading is fixed from the top while the rest stacks up from the buttons. In a panel 170
    // high, the buttons span 130 to 160, the field 96 to 120, and the prompt ends at 82. A lower
    // panel brings the prompt closer to the heading, which starts at 26.
    anchors(forgotPasswordLabel_).top.equalToSuperview().offset(26);
    anchors(forgotPasswordLabel_).centerX.equalTo(anchors(enterPasswordLabel_).centerX);
    anchors(enterPasswordLabel_).bottom.equalTo(anchors(emailTextField_).top).offset(-14);
    // Heading and prompt both take their centre from the field, which spans the panel between the
    // 15-pixel margins.
    anchors(enterPasswordLabel_).centerX.equalTo(anchors(emailTextField_).centerX);
    anchors(cancelButton_).size(80, 30);
    anchors(cancelButton_).left.equalToSuperview().offset(15);
    anchors(cancelButton_).bottom.equalToSuperview().offset(-10);
    anchors(sendButton_).width.equalTo(anchors(cancelButton_).width);
    anchors(sendButton_).height.equalTo(anchors(cancelButton_).height);
    anchors(sendButton_).right.equalToSuperview().offset(-15);
    anchors(sendButton_).bottom.equalTo(anchors(cancelButton_).bottom);
    anchors(emailTextField_).bottom.equalTo(anchors(sendButton_).top).offset(-10);
    anchors(emailTextField_).left.equalTo(anchors(cancelButton_).left);
    anchors(emailTextField_).right.equalTo(anchors(sendButton_).right);
    anchors(emailTextField_).height.equalTo(24);

    cancelButton_->setAttributedTitle({String::cancel(), Fonts::customFont(12), Qt::white});
    sendButton_->setAttributedTitle({String::send(), Fonts::customFont(12), Qt::white});
    connect(cancelButton_, &QAbstractButton::clicked, this, &ForgotPasswordPopup::hide);
    connect(sendButton_, &QAbstractButton::clicked, this, &ForgotPasswordPopup::sendCodeTapped);
}

// Trimming happens only on this path; code that calls submitEmail directly passes its text as it
// is.
void ForgotPasswordPopup::sendCodeTapped() { submitEmail(emailTextField_->text().trimmed()); }

void ForgotPasswordPopup::submitEmail(const QString& email)
{
    // A rejected address leaves lastEmail unchanged and does not reach the callback.
    if (!Utils::validateEmail(email))
        return;
    Socket::shared()->forgotPasswordForEmail(email);
    // Stored before the callback runs, so an owner that reads lastEmail there sees the new
    // address.
    lastEmail = email;
    // The callback is optional, and calling an empty std::function would throw.
    if (onSubmitEmail)
        onSubmitEmail(lastEmail);
}
