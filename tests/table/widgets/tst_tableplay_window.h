/*
 * The model's signals drive this window: the constructor connects to the ActiveTableModel found
 * for the table ID, and the handlers either re-derive the controls in refreshControls() or open a
 * popup. Answers come back through TableQuestionDelegate or the popups' own signals and leave
 * through Socket or the bar's bet manager. Handlers that need the model look it up again by ID and
 * check for null instead of keeping a pointer. The model has to be open before construction,
 * because the connections are made once. Tests steer the play through onTurn, onActed and
 * onHandEnded.
 */
#pragma once

// A small table window for the play tests: it hosts the acting widgets of one table and drives
// them from the engine's game callbacks the way the table window does (refresh the betting bar
// and the pre-action bar on every turn change, ask the buy-in, the show-cards and the leave
// questions, follow the dealer status), and turns the popups' answers into engine commands.

#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableOffers.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/HandView.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/WaitingListView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <QPushButton>
#include <QWidget>

class PlayWindow : public QWidget, public TableQuestionDelegate {
public:
    explicit PlayWindow(int tableID) : tableID(tableID)
    {
        resize(650, 466);
        bar = new BettingView(this);
        bar->setTableID(tableID);
        bar->createBetManager();
        bar->setCornerRadius(12, true);
        anchors(bar).size(360, 175.8);
        anchors(bar).right.equalToSuperview().offset(-8);
        anchors(bar).bottom.equalToSuperview().offset(-8);

        preBar = new PreBettingView(this);
        // The pre-action bar shares the betting bar's left, right and bottom edges and takes 0.3
        // of its height: 175.8 gives about 52.7. Being created later, it is stacked above the
        // betting bar and covers its lower part while visible.
        anchors(preBar).left.equalTo(anchors(bar).left);
        anchors(preBar).right.equalTo(anchors(bar).right);
        anchors(preBar).bottom.equalTo(anchors(bar).bottom);
        anchors(preBar).height.equalTo(anchors(bar).height).multipliedBy(0.3);

        currentHand = new HandView(this);
        currentHand->setPositionIsLeft(false);
        currentHand->updateHandViewLayout();
        anchors(currentHand).top.equalToSuperview().offset(8);
        anchors(currentHand).right.equalToSuperview().offset(-8);
        anchors(currentHand).size(150, 34);
        previousHand = new HandView(this);
        previousHand->setPositionIsLeft(true);
        previousHand->updateHandViewLayout();
        anchors(previousHand).top.equalToSuperview().offset(8);
        anchors(previousHand).left.equalToSuperview().offset(8);
        anchors(previousHand).size(150, 34);

        waitingList = new WaitingListView(this);
        waitingList->setCurrentTableID(tableID);
        anchors(waitingList).left.equalToSuperview().offset(8);
        anchors(waitingList).bottom.equalToSuperview().offset(-8);
        anchors(waitingList).size(150, 200);
        waitingList->hide();
        QObject::connect(waitingList, &WaitingListView::exitTapped, waitingList, &WaitingListView::toggleWaitingListPanel);

        // Stand-ins for the table window's own controls.
        leaveButton = new QPushButton(QStringLiteral("Leave"), this);
        leaveButton->setObjectName(QStringLiteral("leave"));
        leaveButton->setGeometry(8, 60, 80, 28);
        QObject::connect(leaveButton, &QPushButton::clicked, leaveButton, [this] { leaveTapped(); });
        dealerButton = new QPushButton(QStringLiteral("Dealer"), this);
        dealerButton->setObjectName(QStringLiteral("dealer"));
        dealerButton->setGeometry(285, 60, 80, 28);
        QObject::connect(dealerButton, &QPushButton::clicked, dealerButton, [this] {
            // A click while the popup is already up does nothing.
            if (dealerPopup && !dealerPopup->isShowing())
                dealerPopup->show(this);
        });

        // The popups are made without the window as parent and get their host only when shown, so
        // the destructor has to delete them.
        question = BaseView::make<TableQuestionPopup>(QSizeF(300, 230));
        buyChips = BaseView::make<BuyChipsPopup>(QSizeF(300, 230));
        dealerPopup = BaseView::make<DealerPopupView>(QSizeF(270, 150));
        QObject::connect(dealerPopup, &DealerPopupView::closeDealerButtonTapped, dealerPopup, [this] { dealerPopup->hide(); });
        QObject::connect(dealerPopup, &DealerPopupView::tipUpgradeTapped, dealerPopup, [this] { tip(true); });
        QObject::connect(dealerPopup, &DealerPopupView::tipChangeTapped, dealerPopup, [this] { tip(false); });

        // The window listens to its table's model (opened before the window).
        if (const auto t = table()) {
            using M = ActiveTableModel;
            QObject::connect(t.get(), &M::tableReceived, this, [this] { refreshControls(); });
            QObject::connect(t.get(), &M::turnStarted, this, [this](const std::shared_ptr<PlayerTurnChange>& turn) { turnStarted(turn); });
            // onActed runs inside the signal's handler, after the refresh, while onTurn is
            // deferred to the event loop.
            QObject::connect(t.get(), &M::playerActed, this, [this](std::optional<int> playerID, qint64 added) {
                refreshControls();
                if (onActed)
                    onActed(playerID, added);
            });
            QObject::connect(t.get(), &M::betsCollected, this, [this] { refreshControls(); });
            QObject::connect(t.get(), &M::tableReset, this, [this] { refreshControls(); });
            QObject::connect(t.get(), &M::winnersAnnounced, this, [this] { handEnded(); });
            QObject::connect(t.get(), &M::seatingChanged, this, [this] { refreshControls(); });
            QObject::connect(t.get(), &M::buyInRequested, this, [this](const BuyInRequest& r) {
                if (const auto model = table())
                    buyChips->showBuyChips(model, r.seconds, this);
            });
            QObject::connect(t.get(), &M::showCardsRequested, this, [this](const ShowCardsRequest& r) {
                // this->tableID is needed: the plain name would mean the constructor's parameter,
                // which the lambda does not capture. The window is passed twice, as the delegate
                // that hears the answer and as the host.
                question->showGamePopup(TableQuestionType::showCards, this->tableID, this, this, r.seconds);
            });
            QObject::connect(t.get(), &M::dealerStatusChanged, this, [this] { dealerStatusChanged(); });
        }
    }
    ~PlayWindow() override
    {
        // This runs before QWidget deletes its children, so a popup still shown in the window
        // detaches itself first and is not deleted twice. A QPointer whose popup is already gone
        // yields null, and deleting null does nothing.
        delete question.data();
        delete buyChips.data();
        delete dealerPopup.data();
    }

    const int tableID;
    BettingView* bar;
    PreBettingView* preBar;
    HandView* currentHand;
    HandView* previousHand;
    WaitingListView* waitingList;
    QPushButton* leaveButton;
    QPushButton* dealerButton;
    QPointer<TableQuestionPopup> question;
    QPointer<BuyChipsPopup> buyChips;
    QPointer<DealerPopupView> dealerPopup;
    // Raised before the refresh and before onTurn is queued, so a hook already sees its own turn
    // counted.
    int turnsSeen = 0;
    // Hands the player was dealt into, counted when they end.
    int myHands = 0;
    // Latched as soon as a refresh finds my player holding cards, so losing them later in the hand
    // does not undo it.
    bool dealtThisHand = false;
    // Told each turn of this table after the controls are refreshed (later on the event loop).
    std::function<void(const std::shared_ptr<PlayerTurnChange>&)> onTurn;
    std::function<void(std::optional<int> playerID, qint64 added)> onActed;
    // Told at the end of each hand, from inside the callback.
    std::function<void()> onHandEnded;

    // Looked up on each call, so the result can change to null between calls; the returned pointer
    // keeps the model alive for as long as the caller holds it.
    std::shared_ptr<ActiveTableModel> table() const { return TableManagerTestAccess::writable(tableID); }

    // The controls of the table, re-derived from the model.
    void refreshControls()
    {
        // Until the table's info has arrived there is nothing to derive, and the controls stay as
        // they were.
        const auto t = table();
        if (!t || !t->info)
            return;
        if (const auto me = t->info->myPlayer(); me && me->hasCards())
            dealtThisHand = true;
        bar->refreshBettingState();
        refreshPreActions();
        currentHand->setVisible(t->showHandID());
        currentHand->label()->setText(QStringLiteral("Hand\n#%1").arg(t->info->handNumber));
        previousHand->setVisible(t->showPreviousHandID());
        // Without a previous hand the text reads #0; whether the label is visible at all is
        // decided separately by the model.
        previousHand->label()->setText(QStringLiteral("Previous\n#%1").arg(t->info->previousHandNumber.value_or(0)));
        waitingList->setVisible(t->showWaitingList());
        // Visibility is set even without a summary, but the entries are replaced only when there
        // is one, so an earlier list is kept until then.
        if (t->summary) {
            waitingList->setListArray(t->summary->waitingList);
            waitingList->refreshWaitingList();
        }
    }

    void refreshPreActions()
    {
        const auto t = table();
        const auto me = t && t->info ? t->info->myPlayer() : nullptr;
        // A player who is missing or has no chips left has nothing to choose in advance, so the
        // bar goes away.
        if (!t || !t->showPreBettingButtons() || !me || me->chips <= 0) {
            preBar->hide();
            return;
        }
        const bool replacing = t->gameStatus && t->gameStatus->status.isReplaceCardsMode();
        // This needs a running turn and a live hand, outside card replacement. In the remaining
        // cases neither the bar's contents nor its visibility is touched.
        if (t->playerTurn && me->hasCards() && !t->imFolded() && !replacing) {
            preBar->updatePreActions(*t);
            // On my own turn the bar must go, since it lies over the lower part of the betting
            // bar. The actions are updated first, so it appears with current choices.
            preBar->setVisible(!t->playerTurn->isMyTurn);
        }
    }

    void leaveTapped()
    {
        // Only a player in play is asked first; a spectator, or a window whose model is gone,
        // sends the leave command at once. A confirmed question sends the same command from
        // gamePopupSecondButtonTapped().
        const auto t = table();
        if (t && t->imPlaying())
            question->showGamePopup(TableQuestionType::leaveTable, tableID, this, this);
        else
            Socket::shared()->leaveTable(tableID, false);
    }

    void tip(bool upgrade)
    {
        const auto t = table();
        const auto status = t ? t->dealerStatus : nullptr;
        // A missing status and a missing tip amount both become 0, and 0 sends nothing. The popup
        // is hidden in either case.
        const qint64 value = status ? (upgrade ? status->upgradeTip : status->changeTip).value_or(0) : 0;
        if (value != 0) {
            if (upgrade)
                Socket::shared()->tipUpgradeForTableID(tableID, value);
            else
                Socket::shared()->tipChangeForTableID(tableID, value);
        }
        dealerPopup->hide();
    }

    // What the table's model says.
    void turnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
    {
        ++turnsSeen;
        refreshControls();
        // The zero timer lets the model finish emitting turnStarted before the test reacts, for
        // example by betting. With this as context the call is dropped if the window dies first,
        // and the captured pointer keeps the turn alive.
        if (onTurn)
            QTimer::singleShot(0, this, [this, turn] {
                // Tested again because the hook may have been cleared while the call was waiting.
                if (onTurn)
                    onTurn(turn);
            });
    }
    void handEnded()
    {
        // The count is raised before onHandEnded runs, so a test reading myHands there finds this
        // hand included.
        if (dealtThisHand)
            ++myHands;
        dealtThisHand = false;
        refreshControls();
        if (onHandEnded) // at once, before the room can deal the next hand
            onHandEnded();
    }
    void dealerStatusChanged()
    {
        const auto t = table();
        if (!t)
            return;
        // The popup gets the currency and the status before it is told to update its options.
        dealerPopup->setTipCurrency(t->tableCurrency());
        dealerPopup->setDealerStatus(t->dealerStatus);
        dealerPopup->updateDealerOptions();
    }

    // Answers of the question popup.
    void gamePopupFirstButtonTapped() override {}
    void gamePopupSecondButtonTapped() override
    {
        const auto t = table();
        // The second button is the agreeing answer, which is why the first one does nothing here.
        // A question without a type falls back to addon, which has no case and so sends nothing.
        switch (question->type().value_or(TableQuestionType::addon)) {
        case TableQuestionType::leaveTable: Socket::shared()->leaveTable(tableID, false); break;
        case TableQuestionType::showCards:
            // The hand number is read when the answer arrives, not when the question opened.
            if (t && t->info)
                Socket::shared()->sendShowCardsForTableWithID(tableID, t->info->handNumber, 1);
            break;
        case TableQuestionType::confirmFold:
            if (bar->manager())
                bar->manager()->fold();
            break;
        default: break;
        }
    }
    void gamePopupThirdButtonTapped() override {}
};
