// The table window's parts drawn together: what the controls, the tournament strip, the chat and
// the table view's labels show is derived again from the table's model every time anything may
// have changed, so any order of callbacks ends on the model's state. Besides: the previous hand's
// replay, and the redraws of the table view the game callbacks share.
#include "table/window/GameViewController.h"

#include "chat/TableChatController.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/HandView.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/QuietSetters.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableReplayBar.h"
#include "table/window/TableTournamentStrip.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QJsonObject>

// Does nothing until there is a model and a loaded view. Each part is checked for null on its own,
// so a window with only some of them made still refreshes those. The call to refreshLabels at the
// end means callers of this method need not call it as well.
void GameViewController::refreshControls()
{
    const auto table = model();
    if (!table || !isViewLoaded())
        return;
    if (tableChat_)
        tableChat_->refresh();
    if (controls_)
        controls_->refresh();
    if (gameContainerView_) {
        // The game's phase: the engine keeps it on the model; a lobby entry may carry one as well.
        const auto phase = table->gameStatus ? table->gameStatus : table->summary ? table->summary->gameStatus : nullptr;
        const bool showdown = phase && phase->status.rawValue == GameStatusType::showdown;
        // Opacity and the hidden flag below are two separate conditions on the same label: it is
        // seen only outside showdown and while the model wants the total pot on the table.
        Animations::setOpacity(gameContainerView_->potAmountLabel(), showdown ? 0 : 1);
        Animations::setOpacity(gameContainerView_->tableTextDetailLabel(), table->isDrawCardGame() ? 1 : 0);
        gameContainerView_->potAmountLabel()->setHidden(!table->showTotalPotAmountOnTable());
        // Without table info there is no bounty, so the label is hidden rather than left with an
        // earlier table's figure.
        const bool bounty = table->info && table->info->bounty >= 1;
        gameContainerView_->dealerBountyLabel()->setHidden(!bounty);
    }
    if (tournament_)
        tournament_->refresh();
    refreshLabels();
}

void GameViewController::refreshLabels()
{
    const auto table = model();
    if (!table || !isViewLoaded())
        return;
    if (gameContainerView_ && table->summary)
        quiet::setLabelText(gameContainerView_->blindAndNameLabel(), table->summary->blindsTitle);
    if (gameContainerView_ && table->info) {
        const Currency currency = table->tourneyCurrency();
        // The bounty is held in the currency's smaller units: 250 with a multiplier of 100 gives
        // 2.5. The cast to double comes before the division, which keeps the fraction, and a
        // multiplier of 0 or less counts as 1, so there is no division by zero.
        const double amount = double(table->info->bounty) / (currency.multiplier > 0 ? currency.multiplier : 1);
        gameContainerView_->showDealerBounty(String::bounty() + QStringLiteral(": ")
                                             + CurrencyManager::manager()->format(amount, currency, true, false, false));
    }
    if (controls_)
        controls_->refreshLabels(currentGameSize());
    if (captions_) {
        captions_->setHandStrength(table->tableHandStrength);
        captions_->titleWindow(view());
    }
    refreshHandIDViews();
}

void GameViewController::refreshHandIDViews()
{
    if (captions_)
        captions_->refreshHandIDViews();
}

// The replay table is left out here, so the turn controls are not refreshed for it.
void GameViewController::refreshTurnState()
{
    if (currentTableID_ == replayerTableID || !isViewLoaded())
        return;
    if (controls_)
        controls_->refreshTurnState();
}

void GameViewController::localize()
{
    // The controls titled when they were made are titled again; the rest follow the model.
    if (controls_)
        controls_->localize();
    // This reaches refreshLabels too, so captions put together from String, such as the bounty's,
    // are built again in the new language.
    refreshControls();
}

void GameViewController::showReplay()
{
    // The container gets the model here even if the model has no info yet; refreshTableView below
    // would return before handing it over in that case.
    if (gameContainerView_)
        gameContainerView_->setTableData(model());
    refreshControls();
    if (replayBar_)
        replayBar_->showForTable(currentTableID_);
    if (model() && model()->info)
        refreshTableView();
}

// ---------------------------------------------------------------- replay

void GameViewController::onStartReplayerLastHand()
{
    const auto table = model();
    // A missing number and 0 both mean there is no previous hand. Because value_or turns a missing
    // one into 0, the dereference on the next line is reached only when a number is set.
    if (table && table->info && table->info->previousHandNumber.value_or(0) != 0)
        Socket::shared()->getReplayerForHand(*table->info->previousHandNumber);
}

// ---------------------------------------------------------------- redraws shared with the game callbacks

void GameViewController::refreshTableView()
{
    const auto table = model();
    // Info that belongs to another table is not drawn, and in that case the loader stays up too,
    // since it is hidden only further down.
    if (!table || !table->info || table->info->tableID != currentTableID_ || !gameContainerView_)
        return;
    // The container needs the current model before its seats, chips and pots are redrawn from it,
    // so this comes first.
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
    if (captions_)
        captions_->setHandStrength(table->handStrengthString);
    refreshControls();
    // Comes after refreshControls, and is skipped when the window has no betting bar.
    if (BettingView* bar = bettingView())
        bar->refreshBettingState();
}

// For callers that cannot tell whether the table's info has arrived. The check that the info
// belongs to this window's table is left to refreshTableView.
void GameViewController::refreshTableFromModel()
{
    if (const auto table = model(); table && table->info)
        refreshTableView();
}

void GameViewController::updateCommunityCards()
{
    const auto table = model();
    if (!gameContainerView_ || !gameContainerView_->communityCardsCollection())
        return;
    const auto info = table ? table->info : nullptr;
    // Without info three empty lists are passed instead of skipping the call, so cards from an
    // earlier state do not stay on the table.
    gameContainerView_->communityCardsCollection()->setCards(info ? info->communityCards : QList<Card>{},
                                                             info ? info->communityT1Cards : QList<Card>{},
                                                             info ? info->communityT2Cards : QList<Card>{});
}

void GameViewController::moveActiveSeat(int seat)
{
    if (!gameContainerView_)
        return;
    // The active index is set before the seats are updated, so the update already works with the
    // new seat.
    gameContainerView_->setActiveIndex(seat);
    gameContainerView_->updateSeats(QList<int>{});
}
