/*
 * Previews one lobby table, either as a mini table with buttons or as a list of players; setupView
 * picks the look, and the presence of joinButton_ tells later calls which one it is. setTable only
 * stores the entry, so updatePreviewButtons and refreshPreview have to follow before the panel
 * shows it. A refresh reloads the list or, once the details are there, tags the mini seats, fills
 * them and shows those the table has. Taps leave as signals with the table's ID, except on a full
 * table, where Join sends a waiting list request straight to the socket.
 */
#include "lobby/LobbyPreviewTableView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/Player.h"
#include "lobby/LobbyTablePreviewViewCell.h"
#include "lobby/MiniGameContainerView.h"
#include "lobby/MiniPlayerCell.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/VirtualTableView.h"

namespace {
constexpr double kRingPreviewButtonHeight = 34;
constexpr double kRingPreviewButtonInset = 30;

// Leaves out null entries and players with ID 0 and keeps the order of the rest. Row numbers
// therefore count players, not seats: players at places 0, 3 and 5 are listed as 1, 2 and 3.
QList<std::shared_ptr<Player>> ringPreviewSeatedPlayers(const LobbyTableDetails& details)
{
    QList<std::shared_ptr<Player>> out;
    for (const auto& p : details.players)
        if (p && p->playerID != 0)
            out.append(p);
    return out;
}
} // namespace

LobbyPreviewTableView::LobbyPreviewTableView(QWidget* parent)
    : LobbySubView(parent), miniContainer_(BaseView::make<MiniGameContainerView>()), centerLabel_(new LabelText(this))
{
}

Currency LobbyPreviewTableView::currencyOf(const LobbyTable& table)
{
    // A currencyID of 0 counts as naming no currency.
    return table.currencyID ? Skin::shared()->currency(table.currencyID) : Skin::shared()->selectedCurrency();
}

// Matched by user name, which is what the waiting list holds. With nobody logged in the answer is
// false.
bool LobbyPreviewTableView::isOnWaitingList(const LobbyTable& table)
{
    const auto user = UserManager::shared()->currentUser;
    return user && table.waitingList.contains(user->userName);
}

// The place in the returned list is the seat index, the value its position on the mini table: with
// two seats, index 0 sits at position 0 and index 1 at position 5. A size without a case of its
// own gets all ten positions, and showMiniSeats then hides those past the seat count.
QList<int> LobbyPreviewTableView::miniSeatPositions(int maxPlayers)
{
    switch (maxPlayers) {
    case 2: return {0, 5};
    case 6: return {9, 0, 1, 4, 5, 6};
    case 8: return {1, 2, 3, 4, 6, 7, 8, 9};
    case 9: return {9, 1, 2, 3, 4, 5, 6, 7, 8};
    default: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
}

void LobbyPreviewTableView::setupView()
{
    LobbySubView::setupView();
    if (Skin::current().previewsRingTableAsMiniTable())
        setupMiniTable();
    else {
        setupListHeader();
        setupPlayerList();
    }
    centerLabel_->setObjectName(QStringLiteral("centerLabel"));
    centerLabel_->setTextColor(Colors::inactiveText());
    centerLabel_->setAlignment(Qt::AlignCenter);
    centerLabel_->setAttribute(Qt::WA_TransparentForMouseEvents); // lies over the buttons harmlessly
    // The label is made in the constructor, before the buttons and the list, and would otherwise
    // be stacked beneath them.
    centerLabel_->raise();
    anchors(centerLabel_).left.equalToSuperview();
    anchors(centerLabel_).right.equalToSuperview();
    anchors(centerLabel_).bottom.equalToSuperview();
    anchors(centerLabel_).top.equalTo(anchors(topHeaderView()).bottom);
    updateCenterLabel();
}

// Making joinButton_ here is what turns showsMiniTable true, so the list look must leave it null.
void LobbyPreviewTableView::setupMiniTable()
{
    miniContainer_->setObjectName(QStringLiteral("miniContainer"));
    // Parented before the buttons are made, so that they are stacked above it where they overlap.
    miniContainer_->setParent(this);
    miniContainer_->hide();
    topHeaderView()->hide();
    anchors(miniContainer_).top.equalToSuperview().offset(6);
    anchors(miniContainer_).left.equalToSuperview().offset(6);
    anchors(miniContainer_).right.equalToSuperview().offset(-6);
    anchors(miniContainer_).bottom.equalToSuperview().offset(-30); // the buttons lie over its lower edge

    joinButton_ = new ZeltaButton(this);
    joinButton_->setObjectName(QStringLiteral("joinButton"));
    joinButton_->applyType(ButtonKind::positive);
    joinButton_->setTitle(String::join(), Colors::accentText(), 12, 18);
    openButton_ = new ZeltaButton(this);
    openButton_->setObjectName(QStringLiteral("openButton"));
    openButton_->applyType(ButtonKind::normal);
    openButton_->setTitle(String::openButton(), Qt::white, 12, 18);
    anchors(openButton_).bottom.equalToSuperview().offset(-2);
    anchors(openButton_).left.equalToSuperview().offset(kRingPreviewButtonInset);
    anchors(openButton_).right.equalToSuperview().offset(-kRingPreviewButtonInset);
    anchors(openButton_).height.equalTo(kRingPreviewButtonHeight);
    // Measured up from the panel's bottom edge, Open covers 2 to 36 and Join 44 to 78, while the
    // container already ends at 30.
    anchors(joinButton_).bottom.equalTo(anchors(openButton_).top).offset(-8);
    anchors(joinButton_).left.equalToSuperview().offset(kRingPreviewButtonInset);
    anchors(joinButton_).right.equalToSuperview().offset(-kRingPreviewButtonInset);
    anchors(joinButton_).height.equalTo(kRingPreviewButtonHeight);
    // Both stay off until updatePreviewButtons finds a table.
    joinButton_->setEnabled(false);
    openButton_->setEnabled(false);
    connect(openButton_, &QAbstractButton::clicked, this, &LobbyPreviewTableView::openTapped);
    connect(joinButton_, &QAbstractButton::clicked, this, &LobbyPreviewTableView::joinTapped);
}

void LobbyPreviewTableView::setupListHeader()
{
    QWidget* header = topHeaderView();
    auto title = [header](const QString& text, const char* name) {
        auto* label = new LabelText(text, header);
        label->setObjectName(QLatin1String(name));
        label->setTextColor(Qt::white);
        label->setMaximumNumberOfLines(1);
        anchors(label).centerY.equalToSuperview();
        return label;
    };
    anchors(title(QStringLiteral("#"), "numberTitle")).left.equalToSuperview().offset(20);
    anchors(title(String::playerName(), "nameTitle")).left.equalToSuperview().offset(60);
    anchors(title(String::credit(), "creditTitle")).right.equalToSuperview().offset(-26);
}

void LobbyPreviewTableView::setupPlayerList()
{
    tableView_ = LobbySubView::makePanelList(this, QStringLiteral("playerList"), rowHeight);
    // The callbacks read table_ when they are called, so another entry needs a reloadData but no
    // new wiring.
    tableView_->numberOfRows = [this] { return playerRowCount(); };
    tableView_->viewForRow = [this](int row, QWidget* reusable) { return playerRow(row, reusable); };
    anchors(tableView_).left.equalToSuperview();
    anchors(tableView_).right.equalToSuperview();
    anchors(tableView_).bottom.equalToSuperview();
    anchors(tableView_).top.equalTo(anchors(topHeaderView()).bottom);
}

void LobbyPreviewTableView::localize()
{
    if (openButton_)
        openButton_->setTitle(String::openButton(), Qt::white, 12, 18);
    centerLabel_->setText(String::noTableSelected());
    // The column titles exist only in the list look; with the mini table findChild returns null.
    if (auto* name = topHeaderView()->findChild<LabelText*>(QStringLiteral("nameTitle")))
        name->setText(String::playerName());
    if (auto* credit = topHeaderView()->findChild<LabelText*>(QStringLiteral("creditTitle")))
        credit->setText(String::credit());
    // The titles take their new widths now: a label out of sight (the language is changed on the
    // settings tab) asks its view for no layout of its own, and "Guthaben" stayed cut to the
    // width of "Credit" until some later layout.
    Anchors::setNeedsLayout(topHeaderView());
    updatePreviewButtons();
    refreshPreview();
}

// The checks build on each other: the details are read only after the table and the details are
// known to be there. In the list look the text stays empty as soon as one player is seated.
void LobbyPreviewTableView::updateCenterLabel()
{
    QString text;
    if (!table_)
        text = String::noTableSelected();
    else if (!table_->selectedDetails)
        text = String::loading();
    else if (showsMiniTable())
        text.clear();
    else if (table_->selectedDetails->seatedCount < 1)
        text = String::empty();
    centerLabel_->setText(text);
}

void LobbyPreviewTableView::updatePreviewButtons()
{
    // The list look has neither button, and both are made together, so one check covers the two.
    if (!joinButton_)
        return;
    if (!table_) {
        joinButton_->setTitle(String::join(), Colors::accentText(), 12, 18); // in the player's language
        joinButton_->setEnabled(false);
        openButton_->setEnabled(false);
        return;
    }
    openButton_->setEnabled(true);
    joinButton_->setEnabled(!table_->joinDisabled);
    QString title = String::join().toUpper();
    // On a full table the button acts on the waiting list. This title uses the same two tests as
    // joinTapped and has to stay in step with them, or the button would announce something other
    // than what it sends.
    if (table_->isFull())
        title = (isOnWaitingList(*table_) ? String::leave() : String::join()).toUpper() + QLatin1Char(' ')
              + String::waitingList().toUpper();
    joinButton_->setTitle(title, Colors::accentText(), 12, 18);
}

void LobbyPreviewTableView::refreshPreview()
{
    if (tableView_)
        tableView_->reloadData();
    updateCenterLabel();
    if (!table_) {
        miniContainer_->hide();
        return;
    }
    if (!showsMiniTable() || !table_->selectedDetails)
        return; // the mini table keeps what it showed until the seats arrive
    miniContainer_->show();
    miniContainer_->setBuyInRange(table_->buyInRange);
    fillMiniSeats();
}

// Gives each mini seat the seat index it stands for as its tag. All tags are first set to
// hiddenSeatTag, because the cells still carry those of the table shown before. With six seats,
// the cell at position 9 gets tag 0 and the one at position 0 gets tag 1, while positions 2, 3, 7
// and 8 keep 1001.
void LobbyPreviewTableView::assignMiniSeats()
{
    const QList<MiniPlayerCell*>& seats = miniContainer_->playerCells();
    for (MiniPlayerCell* seat : seats)
        seat->setTag(hiddenSeatTag);
    const QList<int> positions = miniSeatPositions(table_->selectedDetails->maxPlayers);
    for (int i = 0; i < positions.size(); ++i)
        for (MiniPlayerCell* seat : seats)
            if (seat->cellPosition() && *seat->cellPosition() == positions.at(i)) {
                seat->setTag(i);
                break;
            }
}

// Tags are dealt out first, since filling and showing both find a cell by its tag. The table and
// its details must be there, which refreshPreview checks before the call.
void LobbyPreviewTableView::fillMiniSeats()
{
    assignMiniSeats();
    const LobbyTableDetails& details = *table_->selectedDetails;
    if (details.maxPlayers > 0) {
        // Stops at whichever ends first, the seats or the list of players.
        for (int i = 0; i < details.maxPlayers && i < details.players.size(); ++i)
            for (MiniPlayerCell* seat : miniContainer_->playerCells())
                if (seat->tag() == i) {
                    fillMiniSeat(seat, i);
                    break;
                }
    }
    showMiniSeats(details.maxPlayers);
}

void LobbyPreviewTableView::fillMiniSeat(MiniPlayerCell* seat, int index)
{
    const auto& players = table_->selectedDetails->players;
    if (index >= players.size())
        return;
    // A player whose seatNumber equals the index takes precedence over the one at that place in
    // the list, so the list need not be in seat order.
    std::shared_ptr<Player> player;
    for (const auto& p : players)
        if (p && p->seatNumber == index) {
            player = p;
            break;
        }
    seat->setPlayer(player ? player : players.at(index));
    seat->updatePlayer(currencyOf(*table_));
}

// hiddenSeatTag lies far above the ten indexes miniSeatPositions can give out, so cells left with
// it stay hidden. With four seats, tags 0 to 3 are shown and 4 to 9 are not.
void LobbyPreviewTableView::showMiniSeats(int count)
{
    for (MiniPlayerCell* seat : miniContainer_->playerCells())
        seat->setVisible(seat->tag() < count);
}

int LobbyPreviewTableView::playerRowCount() const
{
    return table_ && table_->selectedDetails ? table_->selectedDetails->seatedCount : 0;
}

QWidget* LobbyPreviewTableView::playerRow(int row, QWidget* reusable)
{
    // The cast gives null both when there is no cell to reuse and when it is of another type; a
    // new one is made in either case.
    auto* cell = qobject_cast<LobbyTablePreviewViewCell*>(reusable);
    if (!cell)
        cell = BaseView::make<LobbyTablePreviewViewCell>();
    if (!table_ || !table_->selectedDetails) {
        cell->mainLabel()->setText(QString());
        cell->playerNameLabel()->setText(String::noTableSelected());
        return cell;
    }
    const auto seated = ringPreviewSeatedPlayers(*table_->selectedDetails);
    // The row count comes from seatedCount but the rows from the filtered players, so the index is
    // checked against the list that is really read.
    if (row >= seated.size())
        return cell;
    const auto& player = seated.at(row);
    const Currency currency = currencyOf(*table_);
    cell->mainLabel()->setText(QString::number(row + 1));
    cell->playerNameLabel()->setText(player->playerName);
    cell->creditLbl()->setText(NumberFormat::withComma(player->getMoney(currency), false, currency));
    // Set on every fill, to shown or hidden, because a reused cell may have been the last row
    // before.
    cell->separatorLine()->setVisible(row != seated.size() - 1);
    // Filled out of sight, the row still fits its new texts (see localize).
    Anchors::setNeedsLayout(cell);
    return cell;
}

void LobbyPreviewTableView::openTapped()
{
    if (table_)
        emit openTableRequested(table_->tableID);
}

void LobbyPreviewTableView::joinTapped()
{
    // Tested here too, as the method is public and can be called without going through the
    // button's enabled state.
    if (!table_ || table_->joinDisabled)
        return;
    if (table_->isFull()) {
        // The flag is 0 to leave the waiting list and 1 to join it.
        Socket::shared()->joinWaitingList(table_->tableID, isOnWaitingList(*table_) ? 0 : 1);
        return;
    }
    emit joinTableRequested(table_->tableID);
}
