// The table window's game callbacks and the redraws they share. The engine calls a window only
// for its own table; every callback still checks the table it names, the way the game protocol
// defines it, and ends silently where a model, view or player is missing.
#include "table/window/GameViewController.h"

#include "engine/account/UserManager.h"
#include "engine/core/Debug.h"
#include "engine/core/ServerMsg.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/FoldCardsCV.h"
#include "table/widgets/FoldCardsView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/window/BottomReplayerView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/MacGameContainerView.h"
#include "table/widgets/BetButton.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/PreBettingView.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QTimer>

namespace {

// The table-id tests of the game protocol.
bool mIgnore(const ServerMsg& m, int table) { return m.tableID && *m.tableID == table; }
bool mZero(const ServerMsg& m, int table) { return m.tableID.value_or(0) == table; }

} // namespace

// ---------------------------------------------------------------- redraws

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
    refreshControls();
    bettingView_->refreshBettingState();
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

// The active seat moves to seat index `seat`: the old one is switched off, then the new one on.
void GameViewController::moveActiveSeat(int seat)
{
    if (!gameContainerView_)
        return;
    const auto previous = gameContainerView_->activeIndex();
    if (previous)
        if (PokerPlayerCell* cell = gameContainerView_->seatCell(*previous)) {
            cell->secondsToPlay = 0;
            cell->updateTimeBankLine();
        }
    gameContainerView_->setActiveIndex(seat);
    if (previous)
        if (PokerPlayerCell* cell = gameContainerView_->seatCell(*previous))
            cell->setActive(false);
    if (PokerPlayerCell* cell = gameContainerView_->seatCell(seat))
        cell->setActive(true);
}

void GameViewController::clearActiveSeat()
{
    if (!gameContainerView_)
        return;
    const auto previous = gameContainerView_->activeIndex();
    gameContainerView_->setActiveIndex(std::nullopt);
    if (previous)
        if (PokerPlayerCell* cell = gameContainerView_->seatCell(*previous))
            cell->setActive(false);
}

// ---------------------------------------------------------------- callbacks

void GameViewController::communityCardsChanged()
{
    updateCommunityCards();
    refreshControls();
}

void GameViewController::tableChanged() { refreshControls(); }

void GameViewController::playerCardsChanged(const ServerMsg& msg)
{
    if (!mIgnore(msg, currentTableID_) || !msg.playerID || !gameContainerView_)
        return;
    gameContainerView_->updateSeats();
    refreshControls();
}

void GameViewController::tableInfoReceived(const std::shared_ptr<TableInfo>& info)
{
    if (!info || info->tableID != currentTableID_)
        return;
    // The redraw reads the model as it is then, not this object.
    QTimer::singleShot(100, this, [this] {
        if (const auto table = model(); table && table->info)
            refreshTableView();
    });
}

void GameViewController::playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
{
    const auto table = model();
    if (!turn || turn->tableID != currentTableID_ || !table || !table->info || !gameContainerView_)
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    moveActiveSeat(*seat);
    if (bettingView_)
        bettingView_->refreshBettingState();
    refreshControls();
    gameContainerView_->updateSeats();
}

void GameViewController::playerActed(const ServerMsg& msg)
{
    if (!mIgnore(msg, currentTableID_) || !gameContainerView_)
        return;
    refreshControls();
    gameContainerView_->updateSeats();
    gameContainerView_->refreshPotLabel();
    clearActiveSeat();
}

void GameViewController::playersUpdated(const ServerMsg& msg)
{
    if (!mIgnore(msg, currentTableID_) || !gameContainerView_)
        return;
    gameContainerView_->updateSeats();
    refreshControls();
}

void GameViewController::potsChanged(const ServerMsg& msg)
{
    if (!mIgnore(msg, currentTableID_) || !gameContainerView_)
        return;
    refreshControls();
    gameContainerView_->refreshPots();
    Anchors::layoutIfNeeded(gameContainerView_);
    gameContainerView_->updateSeats();
}

void GameViewController::betsCollected(int tableID)
{
    if (tableID != currentTableID_ || !gameContainerView_)
        return;
    gameContainerView_->refreshPotLabel();
    gameContainerView_->refreshPots();
}

void GameViewController::seatsUpdated(const ServerMsg& msg)
{
    if (mZero(msg, currentTableID_) && gameContainerView_)
        gameContainerView_->updateSeats();
}

void GameViewController::winnersAnnounced(const std::shared_ptr<HandWinners>& winners)
{
    if (!winners || winners->tableID != currentTableID_ || !gameContainerView_)
        return;
    if (const auto active = gameContainerView_->activeIndex())
        if (PokerPlayerCell* cell = gameContainerView_->seatCell(*active)) {
            cell->secondsToPlay = 0;
            cell->updateTimeBankLine();
        }
    gameContainerView_->updateSeats();
    updateCommunityCards();
}

void GameViewController::tableReset(int tableID)
{
    const auto table = model();
    if (tableID != currentTableID_ || !table || !gameContainerView_)
        return;
    postBigBlindButton_->setHidden(!table->postBigBlind);
    askRabbitHuntingButton_->setHidden(!table->showRabbitHunting());
    clearActiveSeat();
    table->removeCardsFromPlayers();
    foldedCV_->updateFoldedCards(table);
    gameContainerView_->refreshPotLabel();
    gameContainerView_->communityCardsCollection()->setCards({}, {}, {});
    gameContainerView_->refreshPots();
    Anchors::layoutIfNeeded(gameContainerView_);
    gameContainerView_->updateSeats();
}

void GameViewController::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (replayerView_)
        replayerView_->replayLoaded(data);
}

void GameViewController::tableDetailsRequested(bool request)
{
    if (const auto table = model(); request && table)
        Socket::shared()->getTableDetails(table->tableID);
}

void GameViewController::tableLabelsChanged() { refreshLabels(); }

// ---------------------------------------------------------------- debug fill

void GameViewController::fillWithDebugState()
{
    if (!gameContainerView_)
        return;
    if (bettingView_) {
        bettingView_->setActive(true);
        bettingView_->animateVisibility();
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
        for (FoldCardsView* fold : gameContainerView_->foldCardViews()) {
            fold->show();
            Animations::setOpacity(fold, 1);
        }
    }
}
