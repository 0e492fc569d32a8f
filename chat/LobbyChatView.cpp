#include "chat/LobbyChatView.h"

#include "chat/BigChatCell.h"
#include "chat/ChatCell.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/protocol/Protocol.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/Message.h"
#include "engine/table/TableManager.h"
#include "widgets/Buttons.h"
#include "widgets/ExternalLink.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
constexpr int kScrollDelayMs = 100;

bool sameLine(const std::shared_ptr<Message>& a, const std::shared_ptr<Message>& b)
{
    if (a == b)
        return true;
    if (!a || !b)
        return false;
    // A line the engine read again: the same when everything shown of it is.
    const auto sameUser = [](const std::optional<ChatUser>& x, const std::optional<ChatUser>& y) {
        return x.has_value() == y.has_value() && (!x || (x->id == y->id && x->name == y->name && x->avatar == y->avatar));
    };
    return a->id == b->id && a->text == b->text && a->sender == b->sender && a->dateToShow == b->dateToShow
        && a->isAdminLink == b->isAdminLink && a->playerID == b->playerID && a->time == b->time && sameUser(a->user, b->user);
}

// How the lobby's lines moved on from `from` to `to` as a running log: the lines dropped at the
// top and the lines added at the end, the rest unchanged. Nothing when they changed otherwise
// (earlier lines paged in, a line changed, all of them new).
std::optional<std::pair<int, int>> logShift(const QList<std::shared_ptr<Message>>& from,
                                            const QList<std::shared_ptr<Message>>& to)
{
    if (from.isEmpty() || to.isEmpty())
        return std::nullopt;
    qsizetype dropped = 0;
    while (dropped < from.size() && !sameLine(from.at(dropped), to.first()))
        ++dropped;
    const qsizetype kept = from.size() - dropped;
    if (kept == 0 || kept > to.size())
        return std::nullopt;
    for (qsizetype i = kept - 1; i >= 0; --i) // the newest lines differ first
        if (!sameLine(from.at(dropped + i), to.at(i)))
            return std::nullopt;
    return std::pair<int, int>(int(dropped), int(to.size() - kept));
}
} // namespace

LobbyChatView::LobbyChatView(QWidget* parent) : BaseView(parent) { setObjectName(QStringLiteral("lobbyChatView")); }

void LobbyChatView::setupView()
{
    setBackgroundColor(Colors::greyBgLight());
    roundCorners(this, 8);

    chatButton_ = new Button(this);
    chatButton_->setObjectName(QStringLiteral("chatButton"));
    chatButton_->setMainImage(SkinImages::chat());
    connect(chatButton_, &QAbstractButton::clicked, this, &LobbyChatView::chatButtonTapped);
    roundCorners(chatButton_, 8);
    chatWidthConstraint_ = anchors(chatButton_).width.equalTo(34);
    anchors(chatButton_).height.equalTo(34);
    anchors(chatButton_).bottom.equalToSuperview().offset(-4);
    anchors(chatButton_).right.equalToSuperview().offset(-8);

    closeButton_ = new Button(this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setMainImage(SkinImages::popupClose());
    connect(closeButton_, &QAbstractButton::clicked, this, &LobbyChatView::close);
    closeButton_->hide();
    anchors(closeButton_).size(30, 30);
    anchors(closeButton_).top.equalToSuperview().offset(8);
    anchors(closeButton_).right.equalToSuperview().offset(-8);

    textField_ = new PokerTextField(false, false, 50, this);
    textField_->setObjectName(QStringLiteral("textField"));
    anchors(textField_).left.equalToSuperview().offset(8);
    anchors(textField_).centerY.equalTo(anchors(chatButton_).centerY);
    anchors(textField_).height.equalTo(32);
    anchors(textField_).right.equalTo(anchors(chatButton_).left).offset(-12);
    textField_->customCornerRadius = 6;
    LayerLook look = textField_->viewLayer();
    look.backgroundColor = Colors::navigationSolid();
    look.borderWidth = 0;
    look.cornerRadius = 6;
    textField_->setViewLayer(look);
    textField_->setTextColor(Qt::white);
    textField_->hide();
    textField_->setFont(Fonts::customFont(11.4));
    textField_->setAttributedPlaceholder(String::write(), Colors::inactiveText());
    textField_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textField_->setMaxLength(ChatLimits::maxMessageLength);
    textField_->setDelegate(textField_);
    QPointer<LobbyChatView> self(this);
    textField_->onReturn = [self] {
        if (self)
            self->sendLobbyMessage();
    };
    connect(textField_, &QLineEdit::editingFinished, this, &LobbyChatView::enterKeyTapped);

    tableView_ = BaseView::make<TableView>();
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setParent(this);
    tableView_->setDatasource(this);
    tableView_->table()->setStyleSheet(QStringLiteral("background: transparent;"));
    tableView_->table()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    roundCorners(tableView_, 8);
    remakeListConstraints();

    addListener(&LobbyChatView::reloadMessages, NotificationNames::lobbyChatUpdated);
    addListener(&LobbyChatView::settingRecieved, NotificationNames::serverSettingsReceived);
    // A panel made after the login (the lobby is built once the player is in) has missed the
    // settings event: it takes the settings already there as that event.
    if (UserManager::shared()->isLoggedIn() && UserManager::shared()->setting)
        QTimer::singleShot(0, this, [this] { settingRecieved(Notification(NotificationNames::serverSettingsReceived, {})); });
}

void LobbyChatView::localize()
{
    textField_->setAttributedPlaceholder(String::write(), Colors::inactiveText());
    // The room's announcements come again in the new language.
    auto* users = UserManager::shared();
    if (called_ && users->isLoggedIn() && users->setting && users->setting->isChatEnabled)
        Socket::shared()->getChatLobby();
}

bool LobbyChatView::readOnly() const
{
    const auto setting = UserManager::shared()->setting;
    return setting && setting->isLobbyChatReadOnly;
}

// ---------------------------------------------------------------- open and closed

void LobbyChatView::chatButtonTapped()
{
    if (isOpened_) {
        sendLobbyMessage();
        return;
    }
    isOpened_ = true;
    setOpened();
    if (onChatStateChanged)
        onChatStateChanged(isOpened_);
}

void LobbyChatView::close()
{
    isOpened_ = false;
    setOpened();
    if (onChatStateChanged)
        onChatStateChanged(isOpened_);
}

void LobbyChatView::setOpened()
{
    closeButton_->setHidden(!isOpened_);
    setBackgroundColor(isOpened_ ? Colors::greyDarkBg() : Colors::greyBgLight());
    if (isOpened_) {
        const bool ro = readOnly();
        textField_->setHidden(ro);
        chatButton_->setHidden(ro);
    } else {
        textField_->hide();
        chatButton_->show();
    }
    remakeListConstraints();
    // The closed strip is one line high: no scroller beside it.
    tableView_->table()->setVerticalScrollBarPolicy(isOpened_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    Anchors::layoutIfNeeded(this); // the rows are measured for the list's new width
    reloadList();
    updateChatButton();
    scrollToBottomSoon();
}

void LobbyChatView::remakeListConstraints()
{
    const bool open = isOpened_;
    const bool ro = readOnly();
    Anchors::remakeConstraints(tableView_, [this, open, ro](ViewAnchors& a) {
        if (open) {
            a.left.equalToSuperview().offset(8);
            a.right.equalToSuperview().offset(-8);
            a.top.equalTo(anchors(closeButton_).bottom);
            if (ro)
                a.bottom.equalToSuperview();
            else
                a.bottom.equalTo(anchors(textField_).top).offset(4);
        } else {
            // The whole strip's height, two closed rows exactly: the 34-point band beside the
            // button showed the last line and the lower 12 points of the one before.
            a.left.equalToSuperview().offset(8);
            a.right.equalTo(anchors(chatButton_).left).offset(-14);
            a.top.equalToSuperview();
            a.bottom.equalToSuperview();
        }
    });
}

void LobbyChatView::updateChatButton()
{
    chatButton_->setMainImage(isOpened_ ? QPixmap() : SkinImages::chat());
    ButtonTitle title;
    title.text = isOpened_ ? QStringLiteral("Send") : QString();
    title.font = Fonts::customFont(13);
    title.color = Qt::white;
    chatButton_->setAttributedTitle(title);
    chatButton_->setBackgroundColor(isOpened_ ? Colors::greyBgLight() : QColor(Qt::transparent));
    roundCorners(chatButton_, isOpened_ ? 8 : 6);
    chatWidthConstraint_->setConstant(isOpened_ ? 60 : 34);
    animateLayoutChanges(this);
}

// ---------------------------------------------------------------- sending

void LobbyChatView::enterKeyTapped()
{
    if (!textField_->text().isEmpty() && isOpened_)
        sendLobbyMessage();
}

void LobbyChatView::sendLobbyMessage()
{
    const QString text = textField_->text();
    if (!text.isEmpty()) {
        Socket::shared()->sendChatLobbyMessage(text);
        textField_->setText(QString());
        return;
    }
    showMessage(String::empty(), String::cannotSendEmpty(), window());
}

void LobbyChatView::fetchEarlierMessages()
{
    QList<int> ids;
    for (const auto& m : messages_)
        if (m)
            ids.append(m->id);
    if (ids.isEmpty())
        return;
    const int lowest = *std::min_element(ids.cbegin(), ids.cend());
    if (lowest > 1)
        Socket::shared()->getChatLobbyWithLastMessageID(lowest);
}

// ---------------------------------------------------------------- events

void LobbyChatView::settingRecieved(const Notification&)
{
    auto* users = UserManager::shared();
    if (!users->isLoggedIn() || called_)
        return;
    called_ = true;
    if (users->setting && users->setting->isChatEnabled)
        Socket::shared()->getChatLobby();
}

void LobbyChatView::reloadMessages(const Notification&)
{
    const QList<std::shared_ptr<Message>>& lines = TableManager::shared()->lobbyChatMessages;
    const auto shift = linesBehind_ ? std::nullopt : logShift(messages_, lines);
    messages_ = lines;
    // A panel out of sight shows its lines when it shows again.
    if (!isVisible()) {
        linesBehind_ = true;
        return;
    }
    // The rows kept keep their heights: measured for another width, they are all measured again.
    if (shift && tableView_->width() == measuredWidth_)
        tableView_->table()->rowsShifted(shift->first, shift->second, true);
    else
        reloadList();
    scrollToBottomSoon();
}

void LobbyChatView::reloadList()
{
    linesBehind_ = false;
    measuredWidth_ = tableView_->width();
    tableView_->table()->reloadData();
}

void LobbyChatView::showEvent(QShowEvent* event)
{
    BaseView::showEvent(event);
    if (!linesBehind_ || !tableView_)
        return;
    reloadList();
    scrollToBottomSoon();
}

void LobbyChatView::scrollToBottomSoon()
{
    QTimer::singleShot(kScrollDelayMs, this, [this] { tableView_->table()->scrollToEnd(); });
}

// ---------------------------------------------------------------- rows

QWidget* LobbyChatView::messageCell(int row, QWidget* reusable)
{
    if (row < 0 || row >= messages_.size())
        return nullptr;
    const auto& m = messages_.at(row);
    // A missing line gets a cell of its own: a filled one would keep what it showed.
    if (!m)
        reusable = nullptr;
    if (isOpened_) {
        auto* cell = qobject_cast<BigChatCell*>(reusable);
        if (!cell)
            cell = BaseTableCell::make<BigChatCell>();
        cell->configure(m);
        if (m && m->isAdminLink && m->isAdminLine())
            cell->linkClicked = [this](const QUrl& url) { openLink(url, this); };
        else
            cell->linkClicked = nullptr;
        return cell;
    }
    auto* cell = qobject_cast<ChatCell*>(reusable);
    if (!cell)
        cell = BaseTableCell::make<ChatCell>();
    cell->configure(m);
    return cell;
}

std::optional<double> LobbyChatView::heightForRow(int row)
{
    if (!isOpened_)
        return kClosedRowHeight;
    if (row < 0 || row >= messages_.size() || !messages_.at(row))
        return kMinimumCardHeight;
    const QString text = messages_.at(row)->text.value_or(QString());
    if (text.isEmpty())
        return kMinimumCardHeight;
    if (!measuringCard_) {
        measuringCard_ = BaseTableCell::make<BigChatCell>();
        measuringCard_->setParent(this); // hidden, as a widget given a parent is
    }
    // The cards are as wide as the list less its scroll bar, which shows once the lines fill it.
    const int width = std::max(1, tableView_->width() - tableView_->table()->verticalScrollBar()->sizeHint().width());
    measuringCard_->configure(messages_.at(row));
    measuringCard_->resize(width, 1000);
    Anchors::layoutSubtree(measuringCard_);
    // The label takes the card's height less what is around it (name, margins); a word wider
    // than the card wraps anywhere, as the label draws it.
    const LabelText* label = measuringCard_->messageLabel();
    const double around = measuringCard_->height() - label->height();
    return std::max(kMinimumCardHeight, label->heightForWidth(label->width()) + around);
}

bool LobbyChatView::openLink(const QUrl& url, QWidget* near) { return ExternalLink::openOrTell(url.toString(), near); }
