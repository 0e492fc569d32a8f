// The table window's game callbacks and the redraws they share. The engine calls a window only
// for its own table; every callback still checks the table it names, the way the game protocol
// defines it, and ends silently where a model, view or player is missing.
#include "chat/TableChatController.h"
#include "table/window/GameViewController.h"

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Debug.h"
#include "engine/core/ServerMsg.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/core/WarningMessage.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/tournament/TournamentResult.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/FoldedHandView.h"
#include "table/widgets/PauseView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/window/BottomReplayerView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/SoundManager.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableReplayBar.h"
#include "table/window/TableTournamentStrip.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PopupKit.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/ViewExtensions.h"

#include <QLoggingCategory>
#include <QTimer>


namespace {

// The table-id tests of the game protocol: the message names this table; the message is for
// this table, a message without a table id counting as table 0.
// Original names: mIgnore (it is true for a message to act on), mZero.
bool namesTable(const ServerMsg& m, int table) { return m.tableID && *m.tableID == table; }
bool isForTable(const ServerMsg& m, int table) { return m.tableID.value_or(0) == table; }

// The table-id test of the JSON payloads (a missing id reads as 0).
int jsonTable(const QJsonObject& json) { return json.value(QStringLiteral("tableId")).toInt(); }

// The seat index of the player a message names, as a list for a partial seat redraw.
QList<int> seatOfPlayer(const std::shared_ptr<ActiveTableModel>& table, std::optional<int> playerID)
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

// ---------------------------------------------------------------- redraws

// The seats the engine says the message changed; the table view redraws those and any other
// whose look changed (a turn, a hand's phase).
QList<int> GameViewController::changedSeats() const
{
    const auto table = model();
    return table ? table->changedSeats : QList<int>{};
}

void GameViewController::refreshTableView()
{
    const auto table = model();
    if (!table || !table->info || table->info->tableID != currentTableID_ || !gameContainerView_)
        return;
    gameContainerView_->setTableData(table);
    gameContainerView_->updateSeats();
    gameContainerView_->configureSeatChips();
    // The join has been answered.
    showedLoader_ = false;
    hideLoader();
    if (table->summary)
        table->summary->playersCount = table->info->playersCount();
    gameContainerView_->refreshPots();
    Anchors::layoutIfNeeded(gameContainerView_);
    gameContainerView_->refreshPotLabel();
    updateCommunityCards();
    refreshHandIDViews();
    if (handStrengthLabel_)
        handStrengthLabel_->setText(table->handStrengthString);
    refreshControls();
    if (BettingView* bar = bettingView())
        bar->refreshBettingState();
}

void GameViewController::updateCommunityCards()
{
    const auto table = model();
    if (!gameContainerView_ || !gameContainerView_->communityCardsCollection())
        return;
    const auto info = table ? table->info : nullptr;
    gameContainerView_->communityCardsCollection()->setCards(info ? info->communityCards : QList<Card>{},
                                                             info ? info->communityT1Cards : QList<Card>{},
                                                             info ? info->communityT2Cards : QList<Card>{});
}

// The active seat moves to seat index `seat`: the old one and the new one are drawn again.
void GameViewController::moveActiveSeat(int seat)
{
    if (!gameContainerView_)
        return;
    gameContainerView_->setActiveIndex(seat);
    gameContainerView_->updateSeats(QList<int>{});
}

void GameViewController::clearActiveSeat()
{
    if (!gameContainerView_)
        return;
    gameContainerView_->setActiveIndex(std::nullopt);
    gameContainerView_->updateSeats(QList<int>{});
}

// ---------------------------------------------------------------- callbacks

void GameViewController::rabbitHuntingRequested(const ServerMsg& msg)
{
    const auto table = model();
    if (!namesTable(msg, currentTableID_) || !msg.playerID || !table || !table->info)
        return;
    const auto player = table->info->player(*msg.playerID);
    if (!player)
        return;
    if (popups_)
        popups_->showToast(String::rabbitHuntingRequestedBy().arg(player->playerName), kRabbitToastSeconds);
}

void GameViewController::communityCardsChanged()
{
    updateCommunityCards();
    refreshControls();
}

void GameViewController::tableChanged() { refreshControls(); }

void GameViewController::chipsMovedFromPot(const ServerMsg& msg) { moveChipsBetweenPotAndSeat(msg, false); }
void GameViewController::chipsMovedToPot(const ServerMsg& msg) { moveChipsBetweenPotAndSeat(msg, true); }

void GameViewController::moveChipsBetweenPotAndSeat(const ServerMsg& msg, bool toPot)
{
    const auto table = model();
    if (!namesTable(msg, currentTableID_) || !table || !table->info || !msg.playerID || !gameContainerView_)
        return;
    const auto seat = table->info->seatIndex(*msg.playerID);
    if (!seat)
        return;
    if (toPot)
        gameContainerView_->animateSeatToPot(*seat, double(msg.value));
    else
        gameContainerView_->animatePotToSeat(*seat, double(msg.value));
}

void GameViewController::playerCardsChanged(const ServerMsg& msg)
{
    if (!namesTable(msg, currentTableID_) || !msg.playerID || !gameContainerView_)
        return;
    if (UserManager::shared()->isMyid(*msg.playerID))
        if (PokerPlayerCell* mine = gameContainerView_->mySeatCell(); mine && mine->cardsView()) {
            // New cards: the draw pick starts again.
            PlayerCardContainer* cards = mine->cardsView();
            cards->setSelectedIndexes({});
            cards->layoutCardsAnimated();
            if (cards->cardSelectionChange)
                cards->cardSelectionChange({});
        }
    refreshTurnState();
    gameContainerView_->updateSeats(seatOfPlayer(model(), msg.playerID));
    refreshControls();
}

void GameViewController::tableInfoReceived(const std::shared_ptr<TableInfo>& info)
{
    if (!info || info->tableID != currentTableID_)
        return;
    // The redraw reads the model as it is then, not this object.
    QTimer::singleShot(100, this, &GameViewController::refreshTableFromModel);
}

void GameViewController::refreshTableFromModel()
{
    if (const auto table = model(); table && table->info)
        refreshTableView();
}

void GameViewController::playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
{
    const auto table = model();
    if (!turn || turn->tableID != currentTableID_ || !table || !table->info || !gameContainerView_)
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    // The seat that acts now and the one that acted before.
    QList<int> changed{*seat};
    if (const auto previous = gameContainerView_->activeIndex())
        changed.append(*previous);
    moveActiveSeat(*seat);
    refreshTurnState();
    refreshControls();
    gameContainerView_->updateSeats(changed);
}

void GameViewController::playerActed(const ServerMsg& msg)
{
    if (!namesTable(msg, currentTableID_) || !gameContainerView_)
        return;
    refreshControls();
    // The seat that acted, and the one that was to act; nobody acts now. One redraw for both: a
    // cleared turn redraws every seat anyway.
    QList<int> changed = seatOfPlayer(model(), msg.playerID);
    if (const auto active = gameContainerView_->activeIndex())
        changed.append(*active);
    gameContainerView_->setActiveIndex(std::nullopt);
    gameContainerView_->updateSeats(changed);
    gameContainerView_->refreshPotLabel();
}

void GameViewController::playersUpdated(const ServerMsg& msg)
{
    if (!namesTable(msg, currentTableID_) || !gameContainerView_)
        return;
    gameContainerView_->updateSeats(seatOfPlayer(model(), msg.playerID));
    refreshControls();
}

void GameViewController::potsChanged(const ServerMsg& msg)
{
    if (!namesTable(msg, currentTableID_) || !gameContainerView_)
        return;
    refreshControls();
    if (tournament_)
        tournament_->redrawPause();
    gameContainerView_->refreshPots();
    Anchors::layoutIfNeeded(gameContainerView_);
    // The bets went into the pots: the seats whose bet changed redraw.
    gameContainerView_->updateSeats(QList<int>{});
}

void GameViewController::betsCollected(int tableID)
{
    if (tableID != currentTableID_ || !gameContainerView_)
        return;
    gameContainerView_->refreshPotLabel();
    // The seats' chips still show the bets: each one flies to the pot.
    QList<int> seats;
    for (ChipView* chip : gameContainerView_->playerChipViews())
        if (chip->moneyAmount() > 0)
            seats.append(chip->tag());
    for (int seat : std::as_const(seats))
        gameContainerView_->animateBetToPot(seat);
    gameContainerView_->refreshPots();
}

void GameViewController::addonOffered(const ServerMsg& msg)
{
    if (popups_)
        popups_->addonOffered(msg);
}

void GameViewController::reEntryOffered(const ServerMsg& msg)
{
    if (!namesTable(msg, currentTableID_))
        return;
    if (popups_)
        popups_->showReEntryAlert();
}

void GameViewController::tableDataChanged(const QJsonObject& json)
{
    const auto table = model();
    if (!table || !table->info) {
        // Nothing of this table is known: the window stops listening.
        ServerMessageHandler::shared()->removeGameDelegate(this);
        return;
    }
    if (jsonTable(json) != currentTableID_ || !gameContainerView_)
        return;
    gameContainerView_->updateSeats(changedSeats());
    refreshControls();
}

void GameViewController::playersUpdated(const QJsonObject& json)
{
    if (jsonTable(json) == currentTableID_ && gameContainerView_)
        gameContainerView_->updateSeats(changedSeats());
}

void GameViewController::seatsUpdated(const QJsonObject& json) { playersUpdated(json); }

void GameViewController::seatsUpdated(const ServerMsg& msg)
{
    if (isForTable(msg, currentTableID_) && gameContainerView_)
        gameContainerView_->updateSeats(changedSeats());
}

void GameViewController::postBigBlindChanged(const QJsonObject& json)
{
    const auto table = model();
    if (jsonTable(json) != currentTableID_ || !table)
        return;
    if (controls_)
        controls_->refreshPostBigBlind();
    if (gameContainerView_)
        gameContainerView_->updateSeats(changedSeats());
}

void GameViewController::winnersAnnounced(const std::shared_ptr<HandWinners>& winners)
{
    const auto table = model();
    if (!winners || winners->tableID != currentTableID_ || !gameContainerView_)
        return;
    // The turn is over (the clock stops); the seat stays marked.
    gameContainerView_->updateSeats(changedSeats());
    if (popups_)
        popups_->showWinnerToast(winners);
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
        gameContainerView_->animatePotToWinners(*seat, pot, winner.amount);
    }
    if (iWon)
        SoundManager::play(SoundManager::potWon);
    updateCommunityCards();
}

void GameViewController::tableReset(int tableID)
{
    const auto table = model();
    if (tableID != currentTableID_ || !table || !gameContainerView_)
        return;
    if (handStrengthLabel_)
        handStrengthLabel_->setText(QString());
    // Nobody acts; the seats are drawn once, at the end, without their cards.
    gameContainerView_->setActiveIndex(std::nullopt);
    table->removeCardsFromPlayers();
    if (controls_)
        controls_->handReset();
    gameContainerView_->refreshPotLabel();
    gameContainerView_->communityCardsCollection()->setCards({}, {}, {});
    gameContainerView_->refreshPots();
    Anchors::layoutIfNeeded(gameContainerView_);
    gameContainerView_->updateSeats(changedSeats());
}

void GameViewController::tournamentEnded(int tournamentID)
{
    const auto table = model();
    // The table's own entry carries the table's id; the tournament it belongs to is the model's.
    if (!table || !table->summary || table->tournamentID != tournamentID || !isViewLoaded())
        return;
    // Over the window, not modal: the other tables play on while the player reads it. Its one
    // button closes the window.
    // Said once: a player out in the last hand hears it for himself and then for the table.
    for (const auto& shown : alertManager()->alerts)
        if (shown->objectName() == QLatin1String("tournamentEndedAlert"))
            return;
    // It says how he finished: his place and its prize.
    auto alert = QivAlertView::create(QString(), tournamentEndedText(*table));
    alert->setObjectName(QStringLiteral("tournamentEndedAlert"));
    alert->addButton(popupkit::makeActionButton(String::goToLobby(), 13), [self = QPointer<GameViewController>(this)](QivAlertView&) {
        if (self)
            QTimer::singleShot(leaveCloseDelayMs, self, &GameViewController::closeTableWindow);
    });
    alertManager()->present(alert, view());
}

void GameViewController::showCardsRequested(const ServerMsg& msg)
{
    const auto table = model();
    if (!isForTable(msg, currentTableID_) || !table)
        return;
    if (popups_)
        popups_->showCardsRequested(msg);
}

void GameViewController::turnTimeChanged(const ServerMsg& msg)
{
    if (!isForTable(msg, currentTableID_) || !gameContainerView_)
        return;
    // The engine gave the turn its new time: the acting seat's clock shows it.
    gameContainerView_->updateSeats(QList<int>{});
}

void GameViewController::playerValueChanged(const ServerMsg& msg)
{
    const auto table = model();
    if (!isForTable(msg, currentTableID_) || !table || !msg.playerID)
        return;
    table->setPlayerValue(*msg.playerID, msg.value);
}

void GameViewController::gameStatusChanged(const std::shared_ptr<GameStatusChange>& status)
{
    if (!status || status->tableID != currentTableID_ || !gameContainerView_)
        return;
    gameContainerView_->tableTextDetailLabel()->setText(status->status.stringValue());
    updateCommunityCards();
    refreshHandIDViews();
    refreshControls();
    const int raw = status->status.rawValue;
    if (raw == GameStatusType::waiting || raw == GameStatusType::finalBet) {
        if (PokerPlayerCell* mine = gameContainerView_->mySeatCell())
            mine->setCardSelection(false, nullptr);
    } else if (raw == GameStatusType::showdown) {
        if (controls_)
            controls_->hidePreActions();
    }
    // The phase is part of every seat's look (the clock stops at the showdown, shown hands, draws).
    gameContainerView_->updateSeats(QList<int>{});
}

void GameViewController::playerDataChanged(const QJsonObject& json)
{
    const auto table = model();
    if (jsonTable(json) != currentTableID_ || !table)
        return;
    const QJsonObject data = json.value(QStringLiteral("PlayerData")).toObject();
    if (UserManager::shared()->isMyid(data.value(QStringLiteral("Id")).toInt())) {
        refreshControls();
        if (table->isTournament())
            return;
        TableManager::shared()->addActiveTable(table);
        if (data.value(QStringLiteral("Status")).toInt() == wire::toInt(wire::PlayerDataStatus::needsChips) && popups_)
            popups_->showBuyChips(json.value(QStringLiteral("Value2")).toInt());
    }
    if (gameContainerView_)
        gameContainerView_->updateSeats(changedSeats());
}

void GameViewController::tableDetailsRequested(bool request)
{
    if (const auto table = model(); request && table)
        Socket::shared()->getTableDetails(table->tableID);
}

void GameViewController::handStrengthChanged(int tableID)
{
    const auto table = model();
    if (tableID != currentTableID_ || !table || !handStrengthLabel_)
        return;
    handStrengthLabel_->setText(table->handStrengthString);
}

void GameViewController::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (replayBar_)
        replayBar_->replayLoaded(data);
    if (!data || data->hands.isEmpty() || !gameContainerView_)
        return;
    gameContainerView_->setTableData(model());
    QTimer::singleShot(300, this, &GameViewController::reloadReplay);
}

void GameViewController::reloadReplay()
{
    refreshControls();
    if (gameContainerView_)
        gameContainerView_->refreshPotLabel();
    refreshTableFromModel();
}

void GameViewController::postBigBlindChanged(int tableID)
{
    if (tableID == currentTableID_ && controls_)
        controls_->refreshPostBigBlind();
}

void GameViewController::rabbitHuntingChanged(int tableID)
{
    if (tableID == currentTableID_ && controls_)
        controls_->refreshRabbitHunting();
}

void GameViewController::pauseChanged()
{
    if (!model())
        return;
    refreshControls();
    if (tournament_)
        tournament_->updatePauseView();
}

void GameViewController::chatMessageReceived(const ServerMsg& msg)
{
    const auto table = model();
    if (!isForTable(msg, currentTableID_) || !msg.playerID || !gameContainerView_)
        return;
    const int sender = *msg.playerID;
    PokerPlayerCell* cell = nullptr;
    if (sender != 0)
        for (PokerPlayerCell* c : gameContainerView_->playerCells())
            if (c->player() && c->player()->playerID == sender) {
                cell = c;
                break;
            }
    if (!cell) {
        const auto bound = gameContainerView_->tableData();
        if (const auto seat = bound && bound->info ? bound->info->seatIndex(sender) : std::nullopt)
            cell = gameContainerView_->seatCell(*seat);
    }
    if (cell)
        cell->showChatBubble(msg.text);
    tableChat_->refresh();
}

void GameViewController::activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn)
{
    const auto table = model();
    if (!turn || turn->tableID != currentTableID_ || !table || !table->info)
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    moveActiveSeat(*seat);
    refreshTurnState();
    refreshControls();
}

void GameViewController::tableLabelsChanged() { refreshLabels(); }

void GameViewController::variantChanged(const ServerMsg& msg)
{
    const auto table = model();
    if (!namesTable(msg, currentTableID_) || !table || !table->summary || !table->summary->mixRotation)
        return;
    if (popups_)
        popups_->showToast(table->summary->mixRotation->currentVariant.getStringName(), kVariantToastSeconds);
}

// A command of this window refused by the room ("It is not your turn."): said in this window.
void GameViewController::warningReceived(const WarningMessage& warning)
{
    if (!isViewLoaded())
        return;
    auto alert = QivAlertView::create(warning.title, warning.message);
    alert->setObjectName(QStringLiteral("tableWarningAlert"));
    alertManager()->present(alert, view());
}

// ---------------------------------------------------------------- debug fill

void GameViewController::fillWithDebugState()
{
    if (!gameContainerView_)
        return;
    if (BettingView* bar = bettingView()) {
        bar->setActive(true);
        bar->animateVisibility();
    }
    const Card card(2, 12, true, false);
    gameContainerView_->communityCardsCollection()->setCards({card, card, card}, {}, {});
    QList<std::shared_ptr<Player>> players;
    for (int i = 1; i <= 10; ++i) {
        auto p = Player::createMock(i);
        QList<Card> cards;
        for (const QString& text : Debug::shared()->testState.cards)
            cards.append(Card::fromText(text));
        p->setCards(cards);
        players.append(p);
    }
    const auto table = gameContainerView_->tableData();
    if (table && table->info) {
        table->info->setPlayers(players);
        gameContainerView_->updateSeats();
        for (CardBackPile* fold : gameContainerView_->foldCardViews()) {
            fold->show();
            Animations::setOpacity(fold, 1);
        }
    }
}
