/*
 * Shows the names waiting for a seat at one table, with a button that joins or leaves that queue.
 * refreshPanel takes the names from table_ into listArray_, and reloadNames then redraws the list,
 * the centred label and the button title from it. setupView has to run before refreshPanel, since
 * it creates the list that refreshPanel reloads. A click goes out through the socket and leaves
 * listArray_ as it was, so the names change only at a later refresh.
 */
#include "lobby/LobbyWaitingView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyWaitingViewCell.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/LobbySubView.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

namespace {
// Zero-based, so the fourth row is the one drawn without its separator line.
constexpr int kWaitingRowWithoutSeparator = 3;
} // namespace

LobbyWaitingView::LobbyWaitingView(QWidget* parent)
    : BaseView(parent), centerLabel_(new LabelText(this)), joinButton_(new Button(this))
{
}

void LobbyWaitingView::setupView()
{
    setBackgroundColor(Colors::greyBgLight());

    // Header.
    topHeaderView_ = BaseView::make<BaseView>();
    topHeaderView_->setObjectName(QStringLiteral("topHeaderView"));
    topHeaderView_->setParent(this);
    roundCorners(topHeaderView_);
    addGradient(topHeaderView_, QStringLiteral("gradijent"), true);
    anchors(topHeaderView_).left.equalToSuperview();
    anchors(topHeaderView_).top.equalToSuperview();
    anchors(topHeaderView_).right.equalToSuperview();
    anchors(topHeaderView_).height.equalTo(32);
    titleLabel_ = new LabelText(String::waitingList(), topHeaderView_);
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setMaximumNumberOfLines(1);
    anchors(titleLabel_).centerY.equalToSuperview();
    anchors(titleLabel_).left.equalToSuperview().offset(20);

    // Button.
    joinButton_->setObjectName(QStringLiteral("joinButton"));
    joinButton_->setBgImage(SkinImages::ctaMain());
    joinButton_->setBordered(false);
    joinButton_->setTitle(String::join(), Qt::white, 14, 18);
    connect(joinButton_, &QAbstractButton::clicked, this, &LobbyWaitingView::joinToggle);
    joinButton_->setEnabled(false);
    anchors(joinButton_).centerX.equalToSuperview();
    anchors(joinButton_).size(110, 40);
    anchors(joinButton_).bottom.equalToSuperview().offset(-6);

    // List.
    tableView_ = LobbySubView::makePanelList(this, QStringLiteral("waitingList"), rowHeight);
    // Both callbacks read listArray_ at call time, so after the names change a reloadData is
    // enough and the callbacks need no resetting.
    tableView_->numberOfRows = [this] { return int(listArray_.size()); };
    tableView_->viewForRow = [this](int row, QWidget* reusable) { return nameRow(row, reusable); };
    anchors(tableView_).left.equalToSuperview();
    anchors(tableView_).right.equalToSuperview();
    anchors(tableView_).top.equalTo(anchors(topHeaderView_).bottom);
    anchors(tableView_).bottom.equalTo(anchors(joinButton_).top).offset(-4);
    tableView_->reloadData();
    centerLabel_->setObjectName(QStringLiteral("centerLabel"));
    centerLabel_->setTextColor(Colors::inactiveText());
    centerLabel_->setText(String::noTableSelected());
    // The label lies over the list, so it lets mouse events through to the rows beneath.
    centerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    centerLabel_->setAlignment(Qt::AlignCenter);
    // The label was created in the constructor, before the list, and would otherwise be stacked
    // underneath it.
    centerLabel_->raise();
    anchors(centerLabel_).center(tableView_);

    setCornerRadius(8);
}

void LobbyWaitingView::localize()
{
    // The title label exists only after setupView; a language change before that has nothing to
    // update.
    if (!titleLabel_)
        return;
    titleLabel_->setText(String::waitingList());
    if (table_) {
        reloadNames(); // the join button and the empty list's word
    } else {
        centerLabel_->setText(String::noTableSelected());
        joinButton_->setTitle(String::join(), Qt::white, 14, 18);
    }
}

// Membership is decided by user name against the names last taken from the table; with no current
// user the answer is false.
bool LobbyWaitingView::isOnList() const
{
    const auto user = UserManager::shared()->currentUser;
    return user && listArray_.contains(user->userName);
}

void LobbyWaitingView::refreshPanel()
{
    if (!table_) {
        centerLabel_->setText(String::noTableSelected());
        listArray_.clear(); // no names of a table no longer shown
        tableView_->reloadData();
        joinButton_->setEnabled(false);
        hide();
        return;
    }
    show();
    const bool open = TableManager::shared()->getActiveTable(table_->tableID) != nullptr;
    // Joining the queue makes sense only for a full table that the player does not already have
    // open; an open table disables the button even when it is full.
    joinButton_->setEnabled(!open && table_->isFull());
    listArray_ = table_->waitingList;
    reloadNames();
}

// Expects listArray_ to be up to date, because the rows, the empty-list word and the join or leave
// title all derive from it.
void LobbyWaitingView::reloadNames()
{
    tableView_->reloadData();
    centerLabel_->setText(listArray_.isEmpty() ? String::empty() : QString());
    joinButton_->setTitle(isOnList() ? String::leave() : String::join(), Qt::white, 15, 18);
}

void LobbyWaitingView::joinToggle()
{
    if (!table_)
        return;
    // Read once, so that the request and the new title agree: a listed player sends 0 and then
    // sees the join title, an unlisted one sends 1 and sees the leave title.
    const bool leaving = isOnList();
    Socket::shared()->joinWaitingList(table_->tableID, leaving ? 0 : 1);
    // Set ahead of any answer; the next reloadNames sets the title again from the list itself.
    joinButton_->setTitle(leaving ? String::join() : String::leave(), Qt::white, 14, 18);
}

QWidget* LobbyWaitingView::nameRow(int row, QWidget* reusable)
{
    auto* cell = qobject_cast<LobbyWaitingViewCell*>(reusable);
    if (!cell)
        cell = BaseView::make<LobbyWaitingViewCell>();
    if (row >= 0 && row < listArray_.size())
        cell->mainLabel()->setText(listArray_.at(row));
    // Set on every call in both directions, because a reused cell may have had its line hidden for
    // another row.
    cell->separatorLine()->setVisible(row != kWaitingRowWithoutSeparator);
    return cell;
}
