// The game callbacks of one table window. The engine calls a window only for its own table;
// every callback still checks the table it names, the way the game protocol defines it, and ends
// silently where a model, view or player is missing.
#include "table/window/TableGameListener.h"

#include "chat/TableChatController.h"
#include "engine/account/UserManager.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/ServerMsg.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/WarningMessage.h"
#include "engine/protocol/Wire.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotDetail.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/TournamentResult.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/window/GameViewController.h"
#include "table/window/SoundManager.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableReplayBar.h"
#include "table/window/TableTournamentStrip.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/PopupKit.h"
#include "widgets/popups/QivAlertView.h"

#include <QPointer>
#include <QTimer>

namespace {

// The table-id tests of the game protocol: the message names this table; the message is for
// this table, a message without a table id counting as table 0.
// Original names: mIgnore (it is true for a message to act on), mZero.
bool msgNamesTable(const ServerMsg& m, int table) { return m.tableID && *m.tableID == table; }
bool msgIsForTable(const ServerMsg& m, int table) { return m.tableID.value_or(0) == table; }

// The table-id test of the JSON payloads (a missing id reads as 0).
int tableOfJson(const QJsonObject& json) { return json.value(QStringLiteral("tableId")).toInt(); }

// The seat index of the player a message names, as a list for a partial seat redraw.
QList<int> seatsOfPlayer(const std::shared_ptr<ActiveTableModel>& table, std::optional<int> playerID)
{
    if (!table || !table->info || !playerID)
        return {};
    const auto seat = table->info->seatIndex(*playerID);
    return seat ? QList<int>{*seat} : QList<int>{};
}

// Toast seconds of the rabbit-hunting request and the new variant of a mixed game.
constexpr double kRabbitToastSeconds = 1.5;
constexpr double kVariantToastSeconds = 2.0;

} // namespace

TableGameListener::TableGameListener(GameViewController* window) : window_(window) {}

std::optional<int> TableGameListener::gameTableID() const { return window_->currentTableID(); }
int TableGameListener::windowTableID() const { return window_->currentTableID(); }
TableContainerView* TableGameListener::tableView() const { return window_->gameContainerView(); }

void TableGameListener::rabbitHuntingRequested(const ServerMsg& msg)
{
    const auto table = window_->model();
    if (!msgNamesTable(msg, windowTableID()) || !msg.playerID || !table || !table->info)
        return;
    const auto player = table->info->player(*msg.playerID);
    if (!player)
        return;
    if (window_->popups())
        window_->popups()->showToast(String::rabbitHuntingRequestedBy().arg(player->playerName), kRabbitToastSeconds);
}

void TableGameListener::communityCardsChanged()
{
    window_->updateCommunityCards();
    window_->refreshControls();
}

void TableGameListener::tableChanged() { window_->refreshControls(); }

void TableGameListener::chipsMovedFromPot(const ServerMsg& msg) { moveChipsBetweenPotAndSeat(msg, false); }
void TableGameListener::chipsMovedToPot(const ServerMsg& msg) { moveChipsBetweenPotAndSeat(msg, true); }

void TableGameListener::moveChipsBetweenPotAndSeat(const ServerMsg& msg, bool toPot)
{
    const auto table = window_->model();
    if (!msgNamesTable(msg, windowTableID()) || !table || !table->info || !msg.playerID || !tableView())
        return;
    const auto seat = table->info->seatIndex(*msg.playerID);
    if (!seat)
        return;
    if (toPot)
        tableView()->animateSeatToPot(*seat, double(msg.value));
    else
        tableView()->animatePotToSeat(*seat, double(msg.value));
}

void TableGameListener::playerCardsChanged(const ServerMsg& msg)
{
    if (!msgNamesTable(msg, windowTableID()) || !msg.playerID || !tableView())
        return;
    if (UserManager::shared()->isMyid(*msg.playerID))
        if (PokerPlayerCell* mine = tableView()->mySeatCell(); mine && mine->cardsView()) {
            // New cards: the draw pick starts again.
            PlayerCardContainer* cards = mine->cardsView();
            cards->setSelectedIndexes({});
            cards->layoutCardsAnimated();
            if (cards->cardSelectionChange)
                cards->cardSelectionChange({});
        }
    window_->refreshTurnState();
    tableView()->updateSeats(seatsOfPlayer(window_->model(), msg.playerID));
    window_->refreshControls();
}

void TableGameListener::tableInfoReceived(const std::shared_ptr<TableInfo>& info)
{
    if (!info || info->tableID != windowTableID())
        return;
    // The redraw reads the model as it is then, not this object.
    QTimer::singleShot(100, window_, &GameViewController::refreshTableFromModel);
}

void TableGameListener::playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
{
    const auto table = window_->model();
    if (!turn || turn->tableID != windowTableID() || !table || !table->info || !tableView())
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    // The seat that acts now and the one that acted before.
    QList<int> changed{*seat};
    if (const auto previous = tableView()->activeIndex())
        changed.append(*previous);
    window_->moveActiveSeat(*seat);
    window_->refreshTurnState();
    window_->refreshControls();
    tableView()->updateSeats(changed);
}

void TableGameListener::playerActed(const ServerMsg& msg)
{
    if (!msgNamesTable(msg, windowTableID()) || !tableView())
        return;
    window_->refreshControls();
    // The seat that acted, and the one that was to act; nobody acts now. One redraw for both: a
    // cleared turn redraws every seat anyway.
    QList<int> changed = seatsOfPlayer(window_->model(), msg.playerID);
    if (const auto active = tableView()->activeIndex())
        changed.append(*active);
    tableView()->setActiveIndex(std::nullopt);
    tableView()->updateSeats(changed);
    tableView()->refreshPotLabel();
}

void TableGameListener::playersUpdated(const ServerMsg& msg)
{
    if (!msgNamesTable(msg, windowTableID()) || !tableView())
        return;
    tableView()->updateSeats(seatsOfPlayer(window_->model(), msg.playerID));
    window_->refreshControls();
}

void TableGameListener::potsChanged(const ServerMsg& msg)
{
    if (!msgNamesTable(msg, windowTableID()) || !tableView())
        return;
    window_->refreshControls();
    if (window_->tournamentStrip())
        window_->tournamentStrip()->redrawPause();
    tableView()->refreshPots();
    Anchors::layoutIfNeeded(tableView());
    // The bets went into the pots: the seats whose bet changed redraw.
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::betsCollected(int tableID)
{
    if (tableID != windowTableID() || !tableView())
        return;
    tableView()->refreshPotLabel();
    // The seats' chips still show the bets: each one flies to the pot.
    QList<int> seats;
    for (ChipView* chip : tableView()->playerChipViews())
        if (chip->moneyAmount() > 0)
            seats.append(chip->tag());
    for (int seat : std::as_const(seats))
        tableView()->animateBetToPot(seat);
    tableView()->refreshPots();
}

void TableGameListener::addonOffered(const ServerMsg& msg)
{
    if (window_->popups())
        window_->popups()->addonOffered(msg);
}

void TableGameListener::reEntryOffered(const ServerMsg& msg)
{
    if (!msgNamesTable(msg, windowTableID()))
        return;
    if (window_->popups())
        window_->popups()->showReEntryAlert();
}

void TableGameListener::tableDataChanged(const QJsonObject& json)
{
    const auto table = window_->model();
    if (!table || !table->info) {
        // Nothing of this table is known: the window stops listening.
        ServerMessageHandler::shared()->removeGameDelegate(this);
        return;
    }
    if (tableOfJson(json) != windowTableID() || !tableView())
        return;
    tableView()->updateSeats(window_->changedSeats());
    window_->refreshControls();
}

void TableGameListener::playersUpdated(const QJsonObject& json)
{
    if (tableOfJson(json) == windowTableID() && tableView())
        tableView()->updateSeats(window_->changedSeats());
}

void TableGameListener::seatsUpdated(const QJsonObject& json) { playersUpdated(json); }

void TableGameListener::seatsUpdated(const ServerMsg& msg)
{
    if (msgIsForTable(msg, windowTableID()) && tableView())
        tableView()->updateSeats(window_->changedSeats());
}

void TableGameListener::postBigBlindChanged(const QJsonObject& json)
{
    const auto table = window_->model();
    if (tableOfJson(json) != windowTableID() || !table)
        return;
    if (window_->controls())
        window_->controls()->refreshPostBigBlind();
    if (tableView())
        tableView()->updateSeats(window_->changedSeats());
}

void TableGameListener::winnersAnnounced(const std::shared_ptr<HandWinners>& winners)
{
    const auto table = window_->model();
    if (!winners || winners->tableID != windowTableID() || !tableView())
        return;
    // The turn is over (the clock stops); the seat stays marked.
    tableView()->updateSeats(window_->changedSeats());
    if (window_->popups())
        window_->popups()->showWinnerToast(winners);
    // Each winner's pot is the one the payout names, as the pots stand before any is paid.
    const QList<PotDetail> pots = table && table->info ? table->info->pots : QList<PotDetail>{};
    bool iWon = false;
    for (const PotWinner& winner : winners->winners) {
        iWon = iWon || UserManager::shared()->isMyid(winner.playerID);
        if (!table || !table->info)
            continue;
        const auto seat = table->info->seatIndex(winner.playerID);
        if (!seat || pots.isEmpty())
            continue;
        const PotDetail pot = winner.potIndex >= 0 && winner.potIndex < pots.size() ? pots[winner.potIndex] : pots.first();
        tableView()->animatePotToWinners(*seat, pot, winner.amount);
    }
    if (iWon)
        SoundManager::play(SoundManager::potWon);
    window_->updateCommunityCards();
}

void TableGameListener::tableReset(int tableID)
{
    const auto table = window_->model();
    if (tableID != windowTableID() || !table || !tableView())
        return;
    if (window_->handStrengthLabel())
        window_->handStrengthLabel()->setText(QString());
    // Nobody acts; the seats are drawn once, at the end, without their cards.
    tableView()->setActiveIndex(std::nullopt);
    table->removeCardsFromPlayers();
    if (window_->controls())
        window_->controls()->handReset();
    tableView()->refreshPotLabel();
    tableView()->communityCardsCollection()->setCards({}, {}, {});
    tableView()->refreshPots();
    Anchors::layoutIfNeeded(tableView());
    tableView()->updateSeats(window_->changedSeats());
}

void TableGameListener::tournamentEnded(int tournamentID)
{
    const auto table = window_->model();
    // The table's own entry carries the table's id; the tournament it belongs to is the model's.
    if (!table || !table->summary || table->tournamentID != tournamentID || !window_->isViewLoaded())
        return;
    // Over the window, not modal: the other tables play on while the player reads it. Its one
    // button closes the window.
    // Said once: a player out in the last hand hears it for himself and then for the table.
    for (const auto& shown : window_->alertManager()->alerts)
        if (shown->objectName() == QLatin1String("tournamentEndedAlert"))
            return;
    // It says how he finished: his place and its prize.
    auto alert = QivAlertView::create(QString(), tournamentEndedText(*table));
    alert->setObjectName(QStringLiteral("tournamentEndedAlert"));
    QPointer<GameViewController> window(window_);
    alert->addButton(popupkit::makeActionButton(String::goToLobby(), 13), [window](QivAlertView&) {
        if (window)
            QTimer::singleShot(GameViewController::leaveCloseDelayMs, window, &GameViewController::closeTableWindow);
    });
    window_->alertManager()->present(alert, window_->view());
}

void TableGameListener::showCardsRequested(const ServerMsg& msg)
{
    const auto table = window_->model();
    if (!msgIsForTable(msg, windowTableID()) || !table)
        return;
    if (window_->popups())
        window_->popups()->showCardsRequested(msg);
}

void TableGameListener::turnTimeChanged(const ServerMsg& msg)
{
    if (!msgIsForTable(msg, windowTableID()) || !tableView())
        return;
    // The engine gave the turn its new time: the acting seat's clock shows it.
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::playerValueChanged(const ServerMsg& msg)
{
    const auto table = window_->model();
    if (!msgIsForTable(msg, windowTableID()) || !table || !msg.playerID)
        return;
    table->setPlayerValue(*msg.playerID, msg.value);
}

void TableGameListener::gameStatusChanged(const std::shared_ptr<GameStatusChange>& status)
{
    if (!status || status->tableID != windowTableID() || !tableView())
        return;
    tableView()->tableTextDetailLabel()->setText(status->status.stringValue());
    window_->updateCommunityCards();
    window_->refreshHandIDViews();
    window_->refreshControls();
    const int raw = status->status.rawValue;
    if (raw == GameStatusType::waiting || raw == GameStatusType::finalBet) {
        if (PokerPlayerCell* mine = tableView()->mySeatCell())
            mine->setCardSelection(false, nullptr);
    } else if (raw == GameStatusType::showdown) {
        if (window_->controls())
            window_->controls()->hidePreActions();
    }
    // The phase is part of every seat's look (the clock stops at the showdown, shown hands, draws).
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::playerDataChanged(const QJsonObject& json)
{
    const auto table = window_->model();
    if (tableOfJson(json) != windowTableID() || !table)
        return;
    const QJsonObject data = json.value(QStringLiteral("PlayerData")).toObject();
    if (UserManager::shared()->isMyid(data.value(QStringLiteral("Id")).toInt())) {
        window_->refreshControls();
        if (table->isTournament())
            return;
        TableManager::shared()->addActiveTable(table);
        if (data.value(QStringLiteral("Status")).toInt() == wire::toInt(wire::PlayerDataStatus::needsChips) && window_->popups())
            window_->popups()->showBuyChips(json.value(QStringLiteral("Value2")).toInt());
    }
    if (tableView())
        tableView()->updateSeats(window_->changedSeats());
}

void TableGameListener::tableDetailsRequested(bool request)
{
    if (const auto table = window_->model(); request && table)
        Socket::shared()->getTableDetails(table->tableID);
}

void TableGameListener::handStrengthChanged(int tableID)
{
    const auto table = window_->model();
    if (tableID != windowTableID() || !table || !window_->handStrengthLabel())
        return;
    window_->handStrengthLabel()->setText(table->handStrengthString);
}

void TableGameListener::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (window_->replayBar())
        window_->replayBar()->replayLoaded(data);
    if (!data || data->hands.isEmpty() || !tableView())
        return;
    tableView()->setTableData(window_->model());
    QTimer::singleShot(300, window_, [this] { reloadReplay(); });
}

void TableGameListener::reloadReplay()
{
    window_->refreshControls();
    if (tableView())
        tableView()->refreshPotLabel();
    window_->refreshTableFromModel();
}

void TableGameListener::postBigBlindChanged(int tableID)
{
    if (tableID == windowTableID() && window_->controls())
        window_->controls()->refreshPostBigBlind();
}

void TableGameListener::rabbitHuntingChanged(int tableID)
{
    if (tableID == windowTableID() && window_->controls())
        window_->controls()->refreshRabbitHunting();
}

void TableGameListener::pauseChanged()
{
    if (!window_->model())
        return;
    window_->refreshControls();
    if (window_->tournamentStrip())
        window_->tournamentStrip()->updatePauseView();
}

void TableGameListener::chatMessageReceived(const ServerMsg& msg)
{
    const auto table = window_->model();
    if (!msgIsForTable(msg, windowTableID()) || !msg.playerID || !tableView())
        return;
    const int sender = *msg.playerID;
    PokerPlayerCell* cell = nullptr;
    if (sender != 0)
        for (PokerPlayerCell* c : tableView()->playerCells())
            if (c->player() && c->player()->playerID == sender) {
                cell = c;
                break;
            }
    if (!cell) {
        const auto bound = tableView()->tableData();
        if (const auto seat = bound && bound->info ? bound->info->seatIndex(sender) : std::nullopt)
            cell = tableView()->seatCell(*seat);
    }
    if (cell)
        cell->showChatBubble(msg.text);
    window_->tableChat()->refresh();
}

void TableGameListener::activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn)
{
    const auto table = window_->model();
    if (!turn || turn->tableID != windowTableID() || !table || !table->info)
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    window_->moveActiveSeat(*seat);
    window_->refreshTurnState();
    window_->refreshControls();
}

void TableGameListener::tableLabelsChanged() { window_->refreshLabels(); }

void TableGameListener::variantChanged(const ServerMsg& msg)
{
    const auto table = window_->model();
    if (!msgNamesTable(msg, windowTableID()) || !table || !table->summary || !table->summary->mixRotation)
        return;
    if (window_->popups())
        window_->popups()->showToast(table->summary->mixRotation->currentVariant.getStringName(), kVariantToastSeconds);
}

// A command of this window refused by the room ("It is not your turn."): said in this window.
void TableGameListener::warningReceived(const WarningMessage& warning)
{
    if (!window_->isViewLoaded())
        return;
    auto alert = QivAlertView::create(warning.title, warning.message);
    alert->setObjectName(QStringLiteral("tableWarningAlert"));
    window_->alertManager()->present(alert, window_->view());
}

void TableGameListener::runItTwiceChanged()
{
    if (window_->controls())
        window_->controls()->runItTwiceChanged();
}

void TableGameListener::dealerStatusChanged()
{
    if (window_->controls())
        window_->controls()->dealerStatusChanged();
    if (window_->popups())
        window_->popups()->dealerStatusChanged();
}

void TableGameListener::buyInRequested(const ServerMsg& msg)
{
    if (window_->popups())
        window_->popups()->buyInRequested(msg);
}

void TableGameListener::playerStatusChanged(const QJsonObject& json)
{
    if (json.value(QStringLiteral("tableId")).toInt() != windowTableID())
        return;
    if (UserManager::shared()->isMyid(json.value(QStringLiteral("playerID")).toInt())) {
        if (window_->controls())
            window_->controls()->statusAnswered();
        window_->refreshControls();
    }
    if (tableView())
        tableView()->updateSeats();
}
