/*
 * Asks for a hand number, checks it in parseHandID and sends the replay request through the shared
 * socket. The number asked for and the view the popup covered are kept after it hides, because the
 * answer comes later as a notification. Replay data ends the wait silently. A refusal for the same
 * number ends it with a message over the kept view. Only the latest request is remembered, so a
 * new one replaces the one before it.
 */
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

#include <QFontMetricsF>

#include <charconv>

namespace {
constexpr double kTitleSize = 13;
constexpr double kSmallestTitleSize = 9;
constexpr int kTitleInset = 6;
} // namespace

EnterAHandIDPopup::EnterAHandIDPopup(const QSizeF& size) : QivPopup(size)
{
    // Registered at construction and not in show, since the answer comes after startButtonTapped
    // has hidden the popup.
    addListener(&EnterAHandIDPopup::replayUnavailable, NotificationNames::replayUnavailable);
    // A replay that arrives is the answer too.
    addListener([this](const Notification&) { requested_.reset(); }, NotificationNames::replayerDataReceived);
}

std::optional<qint64> EnterAHandIDPopup::parseHandID(const QString& text)
{
    // Characters that Latin-1 lacks may be dropped or turned into question marks: the size
    // comparison catches the first case, the digit check below the second.
    QByteArray digits = text.toLatin1();
    if (text.isEmpty() || digits.size() != text.size())
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (digits.startsWith('+') && !digits.startsWith("+-"))
        digits.remove(0, 1);
    // The pointers are taken after the plus sign is removed, since an edit of the array could
    // leave earlier ones dangling. A minus sign stays for from_chars, and body steps over it: in
    // "-12" first points at the sign and body at the 1.
    const char* first = digits.constData();
    const char* last = first + digits.size();
    const char* body = first + (digits.startsWith('-') ? 1 : 0);
    // A sign alone leaves body equal to last and is refused. "+-5" kept its plus sign above, so it
    // fails here on its first character.
    if (body == last || !std::all_of(body, last, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    qint64 value = 0;
    // A number beyond 64 bits is reported as an error and does not wrap: 9223372036854775807 still
    // passes, 9223372036854775808 gives nothing.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

void EnterAHandIDPopup::setupView()
{
    // The order matters: makeConstraints ties the views to one another and measures the titles, so
    // addSubviews must have made them first.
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
    replayerLabel_->setAlignment(Qt::AlignCenter);
    enterAHandIDLabel_ = new LabelText(String::enterAHandId(), panel);
    enterAHandIDLabel_->setTextColor(Qt::white);
    enterAHandIDLabel_->setAlignment(Qt::AlignCenter);
    handIdTextfield_ = new EditableTextField(panel);
    handIdTextfield_->setObjectName(QStringLiteral("handIdTextfield"));
    // Only a starting size: makeConstraints ties the field's sides to the outer edges of the two
    // buttons and sets its height.
    handIdTextfield_->resize(200, 20);
    // A light field with dark digits, seen before anything is typed in it.
    handIdTextfield_->setBackgroundColor(Qt::white);
    handIdTextfield_->setTextColor(Qt::black);
    handIdTextfield_->setTextMargins(4, 0, 4, 0);
    handIdTextfield_->setPlaceholderText(QStringLiteral("123456"));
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

// The titles hang from the top, the buttons and the field stand on the bottom. The cancel button
// carries the only fixed button size and the start button copies it. In a panel 160 wide the two
// take 60 each inside margins of 10, which leaves 20 between them and 140 for the field.
void EnterAHandIDPopup::makeConstraints()
{
    anchors(replayerLabel_).top.equalToSuperview().offset(4);
    anchors(replayerLabel_).centerX.equalToSuperview();
    anchors(enterAHandIDLabel_).top.equalTo(anchors(replayerLabel_).bottom).offset(4);
    anchors(enterAHandIDLabel_).centerX.equalTo(anchors(replayerLabel_).centerX);
    // The titles span the panel inside its insets, on one line each (fitTitles), their text
    // centred: a label only as wide as its measured text can break it before its last letter.
    for (LabelText* title : {replayerLabel_, enterAHandIDLabel_}) {
        anchors(title).left.equalTo(anchors(containerView()).left).offset(kTitleInset);
        anchors(title).right.equalTo(anchors(containerView()).right).offset(-kTitleInset);
    }
    fitTitles();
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

// The room is the popup's width less both insets: 160 - 2 * 6 = 148 by default. Each title is
// fitted by itself, so the two can end up with different sizes.
void EnterAHandIDPopup::fitTitles()
{
    // A title too long for the panel gets a smaller font instead of breaking inside a word.
    const double room = popupSize().width() - 2 * kTitleInset;
    for (LabelText* title : {replayerLabel_, enterAHandIDLabel_}) {
        const QString text = title->text();
        QFont font = Fonts::customFontFitting(kTitleSize, kSmallestTitleSize, [&text, room](const QFont& f) {
            return QFontMetricsF(f).horizontalAdvance(text) <= room;
        });
        font.setBold(title == replayerLabel_);
        title->setFont(font);
        title->setMaximumNumberOfLines(1);
    }
}

// The focus is asked for only after the base class has shown the popup, and not at all if it is
// not showing then.
void EnterAHandIDPopup::show(QWidget* view)
{
    QivPopup::show(view);
    if (isShowing())
        handIdTextfield_->setFocus(Qt::PopupFocusReason);
}

void EnterAHandIDPopup::replayUnavailable(const Notification& notification)
{
    // Other replay requests may be refused too, so only the number this popup still waits for
    // counts.
    const auto handID = notification.value<qint64>();
    if (!handID || !requested_ || *handID != *requested_)
        return;
    requested_.reset();
    // The kept pointer turns null if that view has been deleted. The popup's parent then takes its
    // place, and with neither there is no message.
    QWidget* over = requestedOver_ ? requestedOver_.data() : parentWidget();
    if (over)
        showMessage(String::error(), String::handNotFound().arg(*handID), over);
}

void EnterAHandIDPopup::setButtonTitlesAndActions()
{
    cancelButton_->setTitle(String::cancel(), Qt::white, 12, 0);
    // Cancelling leaves requested_ alone, so an earlier request can still get its answer.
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
    // The number and the place are stored before the request goes out and before the popup hides,
    // so that replayUnavailable finds both whenever the answer comes.
    requested_ = handID;
    requestedOver_ = parentWidget();
    Socket::shared()->getReplayerForHand(*handID);
    hide();
}
