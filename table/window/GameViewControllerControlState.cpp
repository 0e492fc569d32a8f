// What the table window's controls show, derived again from the table's model every time anything
// may have changed: which controls are visible, their captions, the betting bar and pre-action bar
// for the turn, and the turn clock of the acting seat. Nothing here remembers what it showed
// before, so any order of callbacks ends on the model's state.
#include "chat/TableChatController.h"
#include "table/window/GameViewController.h"

#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/FoldedHandView.h"
#include "table/widgets/HandView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableExtraDetailView.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/widgets/WaitingListView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Animations.h"

#include <QFontMetricsF>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// The title sizes of the size classes (sit-out and leave-seat captions).
constexpr std::array<double, 4> kTitleFonts {9, 11, 13, 14};

// The class's title size, or the size below it at which every line of the title fits the button
// with 3 points to spare at each side: a longer translation ("Platz verlassen") steps down
// rather than running over the button's edges.
// The captions are set again with every game callback: each is measured once per font, size
// and button width.
double fittingTitleSize(const QString& title, double size, double buttonWidth)
{
    // The cache lasts for the whole run and is not trimmed. Its key holds the caption, font
    // family, wanted size and button width, so a new language, font or window size gets its own
    // entry instead of a stale one.
    static std::map<std::tuple<QString, QString, double, double>, double> fitted;
    const auto key = std::make_tuple(title, Fonts::customFont(size).family(), size, buttonWidth);
    if (const auto it = fitted.find(key); it != fitted.end())
        return it->second;
    const QStringList lines = title.split(QLatin1Char('\n'));
    // Each line is measured alone, so the widest one decides. For a button 50 points wide every
    // line may take at most 44. The lambda is run for the candidate fonts, which makes this the
    // costly step that the cache spares.
    const double fits = Fonts::sizeOf(Fonts::customFontFitting(size, 7, [&lines, buttonWidth](const QFont& font) {
        const QFontMetricsF metrics(font);
        return std::all_of(lines.cbegin(), lines.cend(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) <= buttonWidth - 6; });
    }));
    return fitted.emplace(key, fits).first->second;
}

// The game's phase: the engine keeps it on the model; a lobby entry may carry one as well.
std::shared_ptr<GameStatusChange> gamePhase(const ActiveTableModel& table)
{
    // The model's own phase wins over the lobby entry's. The result is null when neither has one,
    // so callers test it before reading the status.
    if (table.gameStatus)
        return table.gameStatus;
    return table.summary ? table.summary->gameStatus : nullptr;
}

} // namespace

// Works in one pass from the model and ends with refreshLabels, so callers need only this call
// after a change. Controls tested for null may be absent; the others, from tripleDrawButtonsView_
// down to dealerGirl_ and also foldedCV_, are used directly, so their prepare methods must have
// run before the view counts as loaded.
void GameViewController::refreshControls()
{
    const auto table = model();
    if (!table || !isViewLoaded())
        return;
    if (tableChat_)
        tableChat_->refresh();
    if (bettingView_) {
        // The bar is judged by the table it is bound to, not by model(). An unbound bar, or one
        // whose table is no longer active, becomes inactive. rebindBettingView keeps the binding
        // in step with currentTableID_.
        const auto barTable = bettingView_->tableID() ? TableManager::shared()->getActiveTable(*bettingView_->tableID()) : nullptr;
        bettingView_->setActive(barTable && barTable->showBettingButtons());
        bettingView_->animateVisibility();
    }
    if (gameBottomContainerView_) {
        gameBottomContainerView_->showStraddleButton = table->showStraddleButton();
        // The check box is the exact opposite of the flag stored just above, so both must be set
        // from the same answer of the model.
        gameBottomContainerView_->sitoutCheckBox()->setHidden(!gameBottomContainerView_->showStraddleButton);
        gameBottomContainerView_->updateVisibility();
    }
    if (gameContainerView_) {
        const auto phase = gamePhase(*table);
        const bool showdown = phase && phase->status.rawValue == GameStatusType::showdown;
        // Opacity and the hidden flag are separate switches on the pot label: it can be seen only
        // when there is no showdown and showTotalPotAmountOnTable also agrees. A missing phase
        // counts as no showdown.
        Animations::setOpacity(gameContainerView_->potAmountLabel(), showdown ? 0 : 1);
        Animations::setOpacity(gameContainerView_->tableTextDetailLabel(), table->isDrawCardGame() ? 1 : 0);
        gameContainerView_->potAmountLabel()->setHidden(!table->showTotalPotAmountOnTable());
    }
    if (tableExtraDetailView_)
        tableExtraDetailView_->setHidden(!table->isTournament());
    tripleDrawButtonsView_->setHidden(!table->showTripleDrawButtons());
    leaveSeatButton_->setHidden(!table->showLeaveSeatButton());
    buyChipsBtn_->setHidden(!table->showAddChipsButton());
    r2TButton_->setHidden(!table->showR2T());
    backOrSitoutBtn_->setHidden(!table->showBackOrSitoutBtn());
    // This sets the pre-action bar from the model's general rule. refreshTurnState sets the same
    // bar from the turn, so whichever of the two runs last decides what is seen.
    preBettingButtonsView_->setHidden(!table->showPreBettingButtons());
    postBigBlindButton_->setHidden(!table->postBigBlind);
    askRabbitHuntingButton_->setHidden(!table->showRabbitHunting());
    dealerGirl_->setHidden(!table->showDealerTip());
    PokerPlayerCell* mine = gameContainerView_ ? gameContainerView_->mySeatCell() : nullptr;
    if (table->tripleDrawSelectionEnabled()) {
        if (mine)
            mine->setCardSelection(true, [self = QPointer<GameViewController>(this)](const QList<int>& picked) {
                if (!self)
                    return;
                self->tripleDrawCardsSelected_ = picked;
                if (self->tripleDrawButtonsView_)
                    self->tripleDrawButtonsView_->setDiscardCount(int(picked.size()));
            });
    } else {
        // The selection is cleared even when the player has no seat cell, so picks from one draw
        // can't be sent in the next.
        tripleDrawCardsSelected_.clear();
        if (mine)
            mine->setCardSelection(false, nullptr);
    }
    if (gameContainerView_) {
        // Without table info, or with a bounty of 0, the label is hidden. Its text is still set by
        // refreshLabels, which does not look at visibility.
        const bool bounty = table->info && table->info->bounty >= 1;
        gameContainerView_->dealerBountyLabel()->setHidden(!bounty);
    }
    if (waitingListView_)
        waitingListView_->setHidden(!table->showWaitingList());
    foldedCV_->updateFoldedCards(table);
    refreshLabels();
}

// Has its own check for the table and the loaded view, so it can also be called without
// refreshControls. A label whose data is absent, such as the blinds without a summary, keeps its
// last text.
void GameViewController::refreshLabels()
{
    const auto table = model();
    if (!table || !isViewLoaded())
        return;
    if (gameContainerView_ && table->summary)
        gameContainerView_->blindAndNameLabel()->setText(table->summary->blindsTitle);
    if (gameContainerView_ && table->info) {
        const Currency currency = table->tourneyCurrency();
        // The bounty is kept in the currency's smallest unit: 500 with a multiplier of 100 becomes
        // 5.0. A multiplier of zero or less is taken as 1, which avoids a division by zero.
        const double amount = double(table->info->bounty) / (currency.multiplier > 0 ? currency.multiplier : 1);
        gameContainerView_->showDealerBounty(String::bounty() + QStringLiteral(": ")
                                             + CurrencyManager::manager()->format(amount, currency, true, false, false));
    }
    const double font = bySize(kTitleFonts, currentGameSize());
    const double button = bySize(kSideButtonSizes, currentGameSize());
    if (backOrSitoutBtn_ && leaveSeatButton_) {
        // Every status other than playing, a missing one included, gives the caption for coming
        // back.
        const bool playing = table->myPlayerStatus && table->myPlayerStatus->ordinal == PlayerStatus::playing;
        const QString sitOut = playing ? String::sitout() : String::newLineInsteadOfSpace(String::imBack());
        // Breaking the caption at its spaces puts the words on separate lines, and
        // fittingTitleSize then measures each line by itself, so a two-word caption keeps a larger
        // size.
        const QString leaveSeat = String::newLineInsteadOfSpace(String::leaveSeat());
        backOrSitoutBtn_->setTitle(sitOut, Qt::white, fittingTitleSize(sitOut, font, button), 18);
        leaveSeatButton_->setTitle(leaveSeat, Qt::white, fittingTitleSize(leaveSeat, font, button), 18);
    }
    if (waitingListView_) {
        waitingListView_->setCurrentTableID(table->tableID);
        // Without a summary an empty list is passed, so names from an earlier state don't stay.
        // The table and the list are both set before the view is refreshed.
        waitingListView_->setListArray(table->summary ? table->summary->waitingList : QStringList());
        waitingListView_->refreshWaitingList();
    }
    if (handStrengthLabel_)
        handStrengthLabel_->setText(table->tableHandStrength);
    refreshHandIDViews();
    updateWindowTitle();
}

void GameViewController::refreshHandIDViews()
{
    const auto table = model();
    // Zero stands for no hand, and a missing table or missing info gives zero too, so all these
    // cases hide the label and empty its text.
    const qint64 current = table && table->info ? table->info->handNumber : 0;
    if (currentHandIDView_) {
        currentHandIDView_->setHidden(current == 0);
        currentHandIDView_->label()->setText(current ? String::handIDNumber().arg(current) : QString());
    }
    const qint64 previous = table && table->info ? table->info->previousHandNumber.value_or(0) : 0;
    if (previousHandIDView_) {
        // A non-zero previous number proves that the table exists, so this test must come first:
        // it keeps tableID from being read through a null pointer.
        const bool shows = previous != 0 && table->tableID != TableIDs::replay;
        previousHandIDView_->setHidden(!shows);
        previousHandIDView_->label()->setText(shows ? String::previousHandNumber().arg(previous) : QString());
    }
}

// Brings the betting bar, the seats, the clock callbacks and the pre-action bar in line with the
// turn. The bar and the seats are refreshed before the model is looked up, so they are updated
// even without a table.
void GameViewController::refreshTurnState()
{
    if (currentTableID_ == replayerTableID || !isViewLoaded())
        return;
    if (bettingView_)
        bettingView_->refreshBettingState();
    // The seats the turn touches: the one to act, the one that did.
    if (gameContainerView_)
        gameContainerView_->updateSeats(QList<int>{});
    const auto table = model();
    if (!table)
        return;
    const QPointer<GameViewController> self(this);
    // The turn object belongs to the model and may outlive this window, hence the QPointer. A new
    // turn arrives without this callback, so it is set on each refresh; setting it again replaces
    // the old one.
    if (table->playerTurn)
        table->playerTurn->onTick = [self] {
            if (self)
                self->turnClockTick();
        };
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->onTick = [self] {
            if (self)
                self->turnClockTick();
        };
    // A viewer without a seat stops here, after the clock callbacks are set, so the clocks of
    // others still run.
    const auto me = table->info ? table->info->myPlayer() : nullptr;
    if (!me)
        return;
    // A player with no chips left has nothing to choose in advance. The return keeps the code
    // below from showing the bar again.
    if (me->chips == 0) {
        preBettingButtonsView_->hide();
        return;
    }
    const bool hasCards = me->cards && !me->cards->isEmpty();
    const auto phase = gamePhase(*table);
    // When one of these conditions fails, the bar is left as it was, not hidden. When all hold,
    // its choices are updated first, then it is shown while another player acts and hidden on the
    // player's own turn.
    if (table->playerTurn && hasCards && !table->imFolded() && phase && !phase->status.isReplaceCardsMode()) {
        preBettingButtonsView_->updatePreActions(*table);
        preBettingButtonsView_->setHidden(table->playerTurn->isMyTurn);
    }
}

void GameViewController::localize()
{
    // The controls titled when they were made are titled again; the rest follow the model.
    if (postBigBlindButton_)
        postBigBlindButton_->setTitle(String::postBigBlind(), Qt::white, 15, 18);
    // This call and the ones beside it don't depend on the model, so they change language even
    // when refreshControls returns early for want of a table.
    updateR2TButton();
    if (foldedCV_)
        foldedCV_->localize();
    refreshControls();
}

void GameViewController::turnClockTick()
{
    const auto table = model();
    if (!table)
        return;
    // A betting turn takes precedence: while one is set, the draw turn is not looked at. The
    // turn's table must also match currentTableID_, so a tick for another table changes nothing
    // here.
    if (table->playerTurn) {
        const auto& turn = *table->playerTurn;
        if (turn.tableID == currentTableID_)
            updateActingSeatClock();
    } else if (table->playerReturnCardsTurn) {
        const auto& turn = *table->playerReturnCardsTurn;
        if (turn.tableID == currentTableID_)
            updateActingSeatClock();
    }
}

void GameViewController::updateActingSeatClock()
{
    // The engine moved the turn's clock in the model: the acting seat shows it.
    if (gameContainerView_)
        gameContainerView_->updateSeats(QList<int>{});
}

void GameViewController::updateR2TButton()
{
    // Reached from localize, which may run before the button is made. r2tEnabled_ picks both the
    // image and the caption, so the two can't disagree.
    if (!r2TButton_)
        return;
    const QPixmap image = SkinImages::named(r2tEnabled_ ? QStringLiteral("r2t_on") : QStringLiteral("r2t_off"));
    r2TButton_->setBgImage(image);
    r2TButton_->setButtonImage(image);
    r2TButton_->setBordered(false);
    r2TButton_->setTitle(r2tEnabled_ ? String::r2tOn() : String::r2tOff(), Qt::white, 15, 18);
}
