#include "table/window/EnterAHandIDPopup.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <charconv>

EnterAHandIDPopup::EnterAHandIDPopup(const QSizeF& size) : QivPopup(size) {}

std::optional<qint64> EnterAHandIDPopup::parseHandID(const QString& text)
{
    QByteArray digits = text.toLatin1();
    if (text.isEmpty() || digits.size() != text.size())
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (digits.startsWith('+') && !digits.startsWith("+-"))
        digits.remove(0, 1);
    const char* first = digits.constData();
    const char* last = first + digits.size();
    const char* body = first + (digits.startsWith('-') ? 1 : 0);
    if (body == last || !std::all_of(body, last, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    qint64 value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

void EnterAHandIDPopup::setupView()
{
    QivPopup::setupView();
    addSubviews();
    makeConstraints();
    setButtonTitlesAndActions();
}

void EnterAHandIDPopup::addSubviews()
{
    QWidget* panel = containerView();
    replayerLabel_ = new LabelText(String::replayer(), panel);
    replayerLabel_->setTextColor(Qt::white);
    enterAHandIDLabel_ = new LabelText(String::enterAHandId(), panel);
    enterAHandIDLabel_->setTextColor(Qt::white);
    handIdTextfield_ = new EditableTextField(panel);
    handIdTextfield_->setObjectName(QStringLiteral("handIdTextfield"));
    handIdTextfield_->resize(200, 20);
    roundCorners(handIdTextfield_, 6);
    cancelButton_ = new Button(panel);
    cancelButton_->setObjectName(QStringLiteral("handIdCancel"));
    roundCorners(cancelButton_, 8);
    cancelButton_->setBgImage(SkinImages::ctaCancel());
    startButton_ = new Button(panel);
    startButton_->setObjectName(QStringLiteral("handIdStart"));
    roundCorners(startButton_, 8);
    startButton_->setBgImage(SkinImages::ctaAccent());
}

void EnterAHandIDPopup::makeConstraints()
{
    anchors(replayerLabel_).top.equalToSuperview().offset(4);
    anchors(replayerLabel_).centerX.equalToSuperview();
    anchors(enterAHandIDLabel_).top.equalTo(anchors(replayerLabel_).bottom).offset(4);
    anchors(enterAHandIDLabel_).centerX.equalTo(anchors(replayerLabel_).centerX);
    anchors(handIdTextfield_).bottom.equalTo(anchors(startButton_).top).offset(-10);
    anchors(handIdTextfield_).right.equalTo(anchors(startButton_).right);
    anchors(handIdTextfield_).left.equalTo(anchors(cancelButton_).left);
    anchors(handIdTextfield_).height.equalTo(20);
    anchors(startButton_).width.equalTo(anchors(cancelButton_).width);
    anchors(startButton_).height.equalTo(anchors(cancelButton_).height);
    anchors(startButton_).right.equalToSuperview().offset(-10);
    anchors(startButton_).bottom.equalTo(anchors(cancelButton_).bottom);
    anchors(cancelButton_).left.equalToSuperview().offset(10);
    anchors(cancelButton_).bottom.equalToSuperview().offset(-10);
    anchors(cancelButton_).size(60, 26);
}

void EnterAHandIDPopup::setButtonTitlesAndActions()
{
    cancelButton_->setTitle(String::cancel(), Qt::white, 12, 0);
    cancelButton_->setActionHandler([this] { hide(); });
    startButton_->setTitle(String::start(), Qt::white, 12, 0);
    startButton_->setActionHandler([this] { startButtonTapped(); });
}

void EnterAHandIDPopup::startButtonTapped()
{
    const std::optional<qint64> handID = parseHandID(handIdTextfield_->text());
    handIdTextfield_->clear();
    if (!handID) {
        // The entry stays open under the message.
        showMessage(String::error(), String::onlyNumbersAreValid(), parentWidget() ? parentWidget() : this);
        return;
    }
    Socket::shared()->getReplayerForHand(*handID);
    hide();
}
