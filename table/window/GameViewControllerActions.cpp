// What the player does in a table window besides betting: taking a seat, buying chips, sitting
// out and coming back, run it twice, posting the big blind, rabbit hunting, tipping the dealer,
// notes on other players, replaying the previous hand; the window's questions and their answers;
// the hover look of empty seats; and the game callbacks these actions wait for.
#include "table/window/GameViewController.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/core/ServerMsg.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BetManager.h"
#include "engine/table/ChipsScreenModel.h"
#include "engine/table/DealerStatus.h"
#include "engine/tournament/AddonRebuyManager.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/WaitingListView.h"
#include "chat/TableChatController.h"
#include "table/window/PlayerNoteEditor.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QJsonObject>
#include <QMouseEvent>

#include <cmath>

// The view may be gone or not yet built, so each of these can return null. The methods below test
// the same pointers before using them.
BuyChipsPopup* GameViewController::buyChipsPopup() const { return buyChipsPopup_; }
DealerPopupView* GameViewController::dealerPopUpView() const { return dealerPopUpView_; }
PlayerNoteEditor* GameViewController::playerNoteEditor() const { return playerNoteEditor_; }
WaitingListView* GameViewController::waitingListView() const { return waitingListView_; }

// ---------------------------------------------------------------- seats

void GameViewController::didSelectPlayerCellWithTag(int tag)
{
    if (tag == TableContainerView::noSeatTag)
        return;
    const auto table = model();
    if (!table)
        return;
    const auto player = table->getPlayerByFakeIndex(tag);
    // A player object whose id is 0 counts as an empty seat, so the click goes on to the seat
    // request below.
    if (player && player->playerID != 0) {
        if (UserManager::shared()->isMyid(player->playerID))
            return;
        if (table->info && table->info->player(player->playerID)) {
            // The notes view keeps these callbacks and may run them after the window has gone, so
            // they hold a guarded pointer instead of this.
            QPointer<GameViewController> self(this);
            tableChat_->showNotes(
                player,
                [self](int playerID) {
                    if (self)
                        self->editPlayerNote(playerID);
                },
                [self] {
                    if (self)
                        self->playerNoteCleared();
                });
        }
        // An occupied seat ends here even when the table's info does not know the player. Without
        // this return the click would go on to ask for a seat that is taken.
        return;
    }
    // In a tournament a click on an empty seat does nothing: no request and no message.
    if (table->isTournament())
        return;
    // A balance equal to the minimum buy-in is enough: with a minimum of 40, 40 passes and 39.99
    // gets the message.
    if (UserManager::shared()->selectedCurrencyAvailable() >= table->getChipModel().minBuyIn) {
        if (!(table->info && table->info->imSeated())) // one seat per player
            Socket::shared()->takeSeat(table->tableID, tag);
    } else
        showMessage(String::error(), table->notEnoughtFundsMessage, view());
}

void GameViewController::editPlayerNote(int playerID)
{
    if (playerNoteEditor_) // one editor at a time
        return;
    const auto user = UserManager::shared()->currentUser;
    // With no signed-in user the editor opens with an empty text instead of failing.
    auto* editor = BaseView::make<PlayerNoteEditor>(playerID, user ? user->playerNotes.noteText(playerID) : QString());
    playerNoteEditor_ = editor;
    // The editor reports the player id with the note, so the handler needs nothing remembered from
    // the opening. The theme notification goes out here just as it does after a note is cleared.
    connect(editor, &PlayerNoteEditor::saved, this, [this](int id, const QString& note) {
        if (gameContainerView_)
            gameContainerView_->updateSeats();
        PlayerNotesUpdates::sendNote(id, note);
        postNotification(NotificationNames::themeChanged);
    });
    editor->show(view());
}

void GameViewController::playerNoteCleared()
{
    if (gameContainerView_)
        gameContainerView_->updateSeats();
    postNotification(NotificationNames::themeChanged);
}

// The look of the empty seat under the pointer; the last seat hovered keeps being remembered.
void GameViewController::hoverSeatAt(const QPoint& point)
{
    if (!model() || !gameContainerView_)
        return;
    PokerPlayerCell* candidate = nullptr;
    // geometry() is in the coordinates of the cell's parent, while the point is in those of the
    // table view, so the point is mapped first. The loop does not stop at a hit: where visible
    // cells overlap, the last one in the list wins.
    for (PokerPlayerCell* cell : gameContainerView_->playerCells())
        if (cell && cell->isVisible() && cell->geometry().contains(cell->parentWidget()->mapFrom(gameContainerView_, point)))
            candidate = cell;
    const auto look = [](PokerPlayerCell* cell, bool hovered) { cell->setHovered(hovered); };
    // The remembered cell is lit again even though it has not changed, because leaving it for the
    // bare table turned its look off without forgetting it. Moving from seat A to a gap and back
    // to A takes this path.
    if (candidate && candidate == hoveredCell_) {
        look(candidate, true);
        return;
    }
    // The old cell goes dark before the new one is looked at, so at most one seat carries the
    // hover look, and none when the pointer is between seats.
    if (hoveredCell_)
        look(hoveredCell_, false);
    if (!candidate)
        return;
    hoveredCell_ = candidate;
    look(candidate, true);
}

// ---------------------------------------------------------------- chips

void GameViewController::buyChipsTapped()
{
    const auto table = model();
    if (!table)
        return;
    // Only a cash table uses the popup with an amount. A tournament asks a fixed question instead:
    // the add-on during a break, the rebuy at other times.
    if (!table->isTournament())
        showBuyChips(BuyChipsPopup::kOwnRequestSeconds);
    else
        showGamePopup(table->isBreak() ? TableQuestionType::addon : TableQuestionType::rebuy);
}

// Checks run from the table's limit to the player's funds, and the popup opens only when both
// leave room to buy. A call while the popup is up changes nothing, so its running countdown is not
// replaced.
void GameViewController::showBuyChips(int seconds)
{
    const auto table = model();
    if (!table || !buyChipsPopup_ || buyChipsPopup_->isShown())
        return;
    const ChipsScreenModel limits = table->getChipModel();
    const double atTable = table->getMyMoney();
    // At the maximum already, there is nothing to add: with a maximum of 200, a stack of 200 or
    // 230 gets the message, 199 goes on.
    if (atTable >= limits.maxBuyIn) {
        showMessage(String::error(), String::maxChips(), view());
        return;
    }
    const double available = UserManager::shared()->availableCurrencyFor(table->tableCurrency());
    if (limits.minBuyIn > available) {
        // Too little for a minimum buy-in can still top up a stack in play. With a minimum of 40
        // and 15 available, a player with 10 on the table is offered the remaining 15; one with
        // nothing on the table gets the error.
        if (available != 0 && atTable != 0 && table->imPlaying())
            showGamePopup(TableQuestionType::buyRemainingFunds);
        else
            showMessage(String::error(), table->notEnoughtFundsMessage, view());
        return;
    }
    buyChipsPopup_->showBuyChips(table, seconds, view());
}

// ---------------------------------------------------------------- status, run it twice, blinds

void GameViewController::changeStatus()
{
    if (backOrSitoutTapped_) // one request at a time
        return;
    // playerStatusChanged lowers this flag when the room reports a status of this player, and the
    // button's next press can then act.
    backOrSitoutTapped_ = true;
    const auto table = model();
    const auto me = table && table->info ? table->info->myPlayer() : nullptr;
    if (!me)
        return;
    switch (me->status.ordinal) {
    case PlayerStatus::needsChips:
        buyChipsTapped();
        break;
    case PlayerStatus::empty:
        break;
    default:
        // The current status supplies the request that follows from it, so one button serves both
        // sitting out and coming back. The info is present here, since the player was read from
        // it.
        Socket::shared()->changeTableStatus(me->status.nextMessage(), table->info->tableID);
        break;
    }
}

void GameViewController::toggleR2T()
{
    // Asks for the opposite of the last known setting and leaves r2tEnabled_ alone. The flag
    // changes in runItTwiceChanged, which reads it from the model, so a request that is not
    // granted does not show as on.
    if (const auto table = model())
        Socket::shared()->setRunItTwice(table->tableID, !r2tEnabled_);
}

void GameViewController::postBigBlindTapped()
{
    const auto table = model();
    if (!table)
        return;
    // The flag is cleared before the refresh because the controls are derived from the model's
    // flags. In the other order the offer would stay on screen after the click.
    table->postBigBlind = false;
    refreshControls();
    Socket::shared()->postBigBlind(table->tableID, table->info ? table->info->handNumber : 0);
}

void GameViewController::askRabbitHunting()
{
    const auto table = model();
    if (!table)
        return;
    // As with the big blind, the model changes first and the controls are redrawn from it, then
    // the request goes out. Without the table's info the hand number is sent as 0.
    table->updateRabbitHuntingAvailableTo(false);
    refreshControls();
    Socket::shared()->askRabbitHunting(currentTableID_, table->info ? table->info->handNumber : 0);
}

void GameViewController::onStartReplayerLastHand()
{
    const auto table = model();
    // A missing number and 0 both mean there is no previous hand. Passing this test also proves
    // that the optional holds a value for the next line.
    if (table && table->info && table->info->previousHandNumber.value_or(0) != 0)
        Socket::shared()->getReplayerForHand(*table->info->previousHandNumber);
}

// ---------------------------------------------------------------- the dealer

void GameViewController::showDealerPopup()
{
    if (dealerPopUpView_ && !dealerPopUpView_->isShowing())
        dealerPopUpView_->show(view());
}

void GameViewController::tipUpgrade()
{
    const auto table = model();
    // A tip that is missing or 0 is not sent, but the popup closes in either case.
    if (table && table->dealerStatus && table->dealerStatus->upgradeTip.value_or(0) != 0)
        Socket::shared()->tipUpgradeForTableID(table->tableID, *table->dealerStatus->upgradeTip);
    closeDealerButtonTapped();
}

void GameViewController::tipChange()
{
    const auto table = model();
    if (table && table->dealerStatus && table->dealerStatus->changeTip.value_or(0) != 0)
        Socket::shared()->tipChangeForTableID(table->tableID, *table->dealerStatus->changeTip);
    closeDealerButtonTapped();
}

void GameViewController::closeDealerButtonTapped()
{
    if (dealerPopUpView_ && dealerPopUpView_->isShowing())
        dealerPopUpView_->hide();
}

// ---------------------------------------------------------------- the window's questions

void GameViewController::showGamePopup(TableQuestionType type, std::optional<int> countdownSeconds)
{
    const auto table = model();
    if (!table || !gamePopup_)
        return;
    // The popup keeps the type given here, and the three button handlers below read it back to
    // decide what an answer means. A new question therefore needs its case in those handlers.
    gamePopup_->showGamePopup(type, table->tableID, this, view(), countdownSeconds);
}

void GameViewController::showFold(const Notification& notification)
{
    // The notification carries a table id, and a window of another table must ignore it, or the
    // fold question would appear there too.
    const auto tableID = notification.value<int>();
    if (tableID && *tableID == currentTableID_)
        showGamePopup(TableQuestionType::confirmFold);
}

void GameViewController::gamePopupFirstButtonTapped()
{
    const auto table = model();
    if (!table || !gamePopup_ || !gamePopup_->type())
        return;
    // Stands for "no tournament" when the info or its id is missing.
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    switch (*gamePopup_->type()) {
    case TableQuestionType::addon:
    case TableQuestionType::rebuy:
        Socket::shared()->buyChips(table->tableID, -1, tournament);
        break;
    default:
        break;
    }
}

void GameViewController::gamePopupSecondButtonTapped()
{
    const auto table = model();
    if (!gamePopup_ || !gamePopup_->type())
        return;
    // Leaving is handled before the model is required, so the answer still works when the table's
    // model is already gone.
    if (*gamePopup_->type() == TableQuestionType::leaveTable) {
        leaveTable();
        return;
    }
    if (!table)
        return;
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    switch (*gamePopup_->type()) {
    case TableQuestionType::addon:
        Socket::shared()->buyChips(table->tableID, 1, tournament);
        AddonRebuyManager::shared()->clearAddon(table->tableID);
        break;
    case TableQuestionType::rebuy:
        Socket::shared()->buyChips(table->tableID, 1, tournament);
        break;
    case TableQuestionType::showCards:
        Socket::shared()->sendShowCardsForTableWithID(table->tableID, table->info ? table->info->handNumber : -1, 1);
        break;
    case TableQuestionType::confirmFold: {
        // A new manager holds no turn until it reads the table's.
        BetManager manager(currentTableID_);
        manager.refresh();
        manager.foldConfirmed();
        break;
    }
    case TableQuestionType::buyRemainingFunds: {
        // The whole available balance, in smallest units. Rounded to the nearest unit: a balance
        // such as 0.29 is 28.999... units in binary and would otherwise lose one.
        const Currency currency = table->tableCurrency();
        const double available = UserManager::shared()->availableCurrencyFor(currency);
        Socket::shared()->buyChips(table->tableID, std::llround(available * currency.multiplier), -1);
        break;
    }
    default:
        break;
    }
}

void GameViewController::gamePopupThirdButtonTapped()
{
    const auto table = model();
    // An empty type also differs from rebuy, so this one test covers a popup without a question.
    if (!table || !gamePopup_ || gamePopup_->type() != TableQuestionType::rebuy)
        return;
    const int tournament = table->info ? table->info->tournamentID.value_or(-1) : -1;
    Socket::shared()->buyChips(table->tableID, 2, tournament);
}

// ---------------------------------------------------------------- tournament re-entry

void GameViewController::showReEntryAlert()
{
    const auto table = model();
    if (!table)
        return;
    auto alert = QivAlertView::create(String::reEntry() + QStringLiteral("?"),
                                      table->summary ? table->summary->reEntryDescription : QString(), 30);
    alert->addCancelButton();
    auto* button = new BetButton();
    button->setObjectName(QStringLiteral("reEntryButton"));
    ButtonTitle title;
    title.text = String::reEntry();
    title.font = Fonts::customFont(13);
    title.color = Qt::white;
    button->setAttributedTitle(title);
    // The alert can stay up longer than the table. A weak pointer keeps it from holding the model
    // alive, and the button does nothing once the model is gone.
    const std::weak_ptr<ActiveTableModel> weak = table;
    alert->addButton(button, [weak](QivAlertView&) {
        const auto t = weak.lock();
        if (!t)
            return;
        UserDefaults::setValue(QStringLiteral("just_reentry"), true);
        // The lobby entry's id is preferred; the table's own id is used only when there is no
        // entry.
        Socket::shared()->toggleRegistrationForTournamentID(t->summary ? t->summary->tableID : t->tableID, 1);
    });
    alertManager()->present(alert, view());
}

// ---------------------------------------------------------------- callbacks the actions wait for

void GameViewController::runItTwiceChanged()
{
    const auto table = model();
    const auto user = UserManager::shared()->currentUser;
    const auto me = table && table->info && user ? table->info->player(user->id) : nullptr;
    // Without a table, a signed-in user or a seat the setting reads as off, so the button never
    // keeps the state of an earlier seat.
    r2tEnabled_ = me && me->runItTwice;
    updateR2TButton();
}

void GameViewController::dealerStatusChanged()
{
    const auto table = model();
    if (!table || !dealerGirl_)
        return;
    // No status at all removes the dealer's picture, unlike a status that merely lacks one.
    if (!table->dealerStatus) {
        dealerGirl_->setImage(QPixmap());
        return;
    }
    // A status without a picture leaves the dealer and the popup as they were.
    if (table->dealerStatus->imageURL.isEmpty())
        return;
    dealerGirl_->loadImage(table->dealerStatus->imageURL);
    if (dealerPopUpView_) {
        // The currency and the status are handed over before the options are updated, so that the
        // update finds both.
        dealerPopUpView_->setTipCurrency(table->tableCurrency());
        dealerPopUpView_->setDealerStatus(table->dealerStatus);
        dealerPopUpView_->updateDealerOptions();
    }
}

// The room asks players to buy in and gives the time to answer in the amount field, in seconds.
// The message is checked completely before anything shows, and the replayer's table never asks.
void GameViewController::buyInRequested(const ServerMsg& msg)
{
    const auto user = UserManager::shared()->currentUser;
    if (!msg.playerIDs || !msg.tableID || *msg.tableID != currentTableID_ || !user || currentTableID_ == replayerTableID)
        return;
    bool forMe = false;
    for (float id : *msg.playerIDs) {
        // Converting a float outside the int range is undefined, so the range is tested first. The
        // upper test is >= because the largest int, 2147483647, becomes 2147483648 as a float. One
        // bad id drops the whole message, even after this player's id was found.
        if (!std::isfinite(id) || id < float(std::numeric_limits<int>::min()) || id >= float(std::numeric_limits<int>::max()))
            return;
        forMe = forMe || int(id) == user->id;
    }
    if (!forMe || !std::isfinite(msg.amount) || msg.amount < double(std::numeric_limits<int>::min())
        || msg.amount >= double(std::numeric_limits<int>::max()))
        return;
    // The fraction is cut off: 29.8 gives 29 seconds.
    const int seconds = int(msg.amount);
    const auto table = model();
    if (table && table->isTournament())
        showGamePopup(TableQuestionType::rebuy, seconds);
    else
        showBuyChips(seconds);
}

void GameViewController::playerStatusChanged(const QJsonObject& json)
{
    // A missing table id reads as 0 and is compared like any other.
    if (json.value(QStringLiteral("tableId")).toInt() != currentTableID_)
        return;
    if (UserManager::shared()->isMyid(json.value(QStringLiteral("playerID")).toInt())) {
        // The answer that changeStatus waits for. The flag is lowered before the controls refresh,
        // and only for this player: another player's status redraws the seats but leaves a pending
        // request pending.
        backOrSitoutTapped_ = false;
        refreshControls();
    }
    if (gameContainerView_)
        gameContainerView_->updateSeats();
}

// ---------------------------------------------------------------- the waiting list

void GameViewController::toggleWaitingList()
{
    if (!waitingListView_)
        return;
    // The layout runs after the toggle, so it places the list in its new state.
    waitingListView_->toggleWaitingListPanel();
    layoutWaitingList();
}
