// The table window's controls, built once when its view loads: the corner buttons, the betting
// controls, the folded cards, the draw bar, the strip with the straddle check box and the dealer
// image; and the actions that send their commands from here (leave seat, straddle, the draws).
#include "table/window/GameViewController.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/FoldedHandView.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/widgets/WaitingListView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/TableContainerView.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/SpendingControl.h"
#include "widgets/TextFields.h"

namespace {

// The corner buttons: a background image stretched behind a white title, or a plain image.
Button* makeButton(QWidget* root, const QString& name, const QPixmap& background)
{
    // The button becomes a child of root, which deletes it. Visibility and position are left to
    // the caller.
    auto* b = new Button(root);
    b->setObjectName(name);
    // A null pixmap skips both image calls. The leave button uses this and then sets its own main
    // image.
    if (!background.isNull()) {
        b->setBgImage(background);
        b->setButtonImage(background);
    }
    b->setBordered(false);
    return b;
}

} // namespace

// Must run before prepareR2TButton, which anchors to this button. It starts hidden, and
// refreshControls shows it when the model allows adding chips.
void GameViewController::prepareBuyChipsButton()
{
    buyChipsBtn_ = makeButton(view(), QStringLiteral("buyChipsBtn"), SkinImages::buyChips());
    buyChipsBtn_->hide();
    connect(buyChipsBtn_, &QAbstractButton::clicked, this, &GameViewController::buyChipsTapped);
    anchors(buyChipsBtn_).size(44, 44);
    anchors(buyChipsBtn_).top.equalToSuperview().offset(28);
    anchors(buyChipsBtn_).left.equalToSuperview().offset(8);
}

void GameViewController::prepareR2TButton()
{
    r2TButton_ = makeButton(view(), QStringLiteral("r2TButton"), SkinImages::tabInactive());
    r2TButton_->animate = false;
    r2TButton_->setTitle(String::r2tOff(), Qt::white, 15, 18);
    r2TButton_->hide();
    connect(r2TButton_, &QAbstractButton::clicked, this, &GameViewController::toggleR2T);
    anchors(r2TButton_).size(88, 44);
    // Hangs below the buy-chips button: 28 + 44 + 10 puts its top 82 points from the window's top.
    // It is placed by anchor even while the upper button is hidden, so it doesn't move when that
    // one comes and goes.
    anchors(r2TButton_).top.equalTo(anchors(buyChipsBtn_).bottom).offset(10);
    anchors(r2TButton_).left.equalToSuperview();
}

// The right-hand column hangs from this button: sit-out is anchored to it and leave-seat to
// sit-out, so the three must be prepared in that order.
void GameViewController::prepareLeaveButton()
{
    leaveBtn_ = makeButton(view(), QStringLiteral("leaveBtn"), QPixmap());
    leaveBtn_->setMainImage(SkinImages::topBarExit());
    leaveBtn_->animate = false;
    // Leaving takes the chips back to the wallet: once, the window closes after it.
    SpendingControl::attach(leaveBtn_, this, [this] { return leaveTapped(); });
    anchors(leaveBtn_).size(70, 70);
    anchors(leaveBtn_).top.equalToSuperview().offset(10);
    anchors(leaveBtn_).right.equalToSuperview().offset(-8);
}

void GameViewController::prepareSitOutButton()
{
    backOrSitoutBtn_ = makeButton(view(), QStringLiteral("backOrSitoutBtn"), SkinImages::tabInactive());
    backOrSitoutBtn_->animate = false;
    backOrSitoutBtn_->setTitle(String::sitout(), Qt::white, 13, 18);
    connect(backOrSitoutBtn_, &QAbstractButton::clicked, this, &GameViewController::changeStatus);
    anchors(backOrSitoutBtn_).size(50, 50);
    // Shares the leave button's centre line, 8 + 35 = 43 points from the right edge. Its top lies
    // at 10 + 70 + 12 = 92 points.
    anchors(backOrSitoutBtn_).centerX.equalTo(anchors(leaveBtn_).centerX);
    anchors(backOrSitoutBtn_).top.equalTo(anchors(leaveBtn_).bottom).offset(12);
}

void GameViewController::prepareLeaveSeatButton()
{
    // The title is set by refreshLabels, not here, since its size depends on the window's size
    // class and on the translation.
    leaveSeatButton_ = makeButton(view(), QStringLiteral("leaveSeatButton"), SkinImages::tabInactive());
    leaveSeatButton_->animate = false;
    leaveSeatButton_->setActionHandler([this] { leaveSeatRequested(); });
    leaveSeatButton_->hide();
    anchors(leaveSeatButton_).right.equalTo(anchors(backOrSitoutBtn_).right);
    // Width and height are taken from the sit-out button, so resizing that one resizes both. With
    // its 50 points the top here is 92 + 50 + 16 = 158.
    anchors(leaveSeatButton_).width.equalTo(anchors(backOrSitoutBtn_).width);
    anchors(leaveSeatButton_).height.equalTo(anchors(backOrSitoutBtn_).height);
    anchors(leaveSeatButton_).top.equalTo(anchors(backOrSitoutBtn_).bottom).offset(16);
}

void GameViewController::prepareBettingControls()
{
    QWidget* root = view();
    bettingView_ = BaseView::make<BettingView>();
    bettingView_->setObjectName(QStringLiteral("bettingView"));
    // The table is bound before the bet manager is created, in the same order as in
    // rebindBettingView. Keep the two places alike.
    bettingView_->setTableID(currentTableID_);
    bettingView_->createBetManager();
    bettingView_->setCornerRadius(12, true);
    bettingView_->setParent(root);
    bettingView_->hide();
    anchors(bettingView_).size(360, 175.8);
    anchors(bettingView_).bottom.equalToSuperview().offset(-8);
    anchors(bettingView_).right.equalToSuperview();

    preBettingButtonsView_ = BaseView::make<PreBettingView>();
    preBettingButtonsView_->setObjectName(QStringLiteral("preBettingButtonsView"));
    preBettingButtonsView_->setParent(root);
    anchors(preBettingButtonsView_).bottom.equalTo(anchors(bettingView_).bottom);
    anchors(preBettingButtonsView_).left.equalTo(anchors(bettingView_).left);
    anchors(preBettingButtonsView_).right.equalTo(anchors(bettingView_).right);
    // The pre-action bar covers the lowest 30 percent of the betting view's rectangle, 175.8 * 0.3
    // = about 52.7 points. Because they share that area, refreshTurnState hides this bar on the
    // player's own turn.
    anchors(preBettingButtonsView_).height.equalTo(anchors(bettingView_).height).multipliedBy(0.3);

    postBigBlindButton_ = makeButton(root, QStringLiteral("postBigBlindButton"), SkinImages::ctaSelected());
    postBigBlindButton_->setTitle(String::postBigBlind(), Qt::white, 15, 18);
    postBigBlindButton_->hide();
    connect(postBigBlindButton_, &QAbstractButton::clicked, this, &GameViewController::postBigBlindTapped);
    // Centred on the betting view's rectangle, so it follows any change to that view's size or
    // place.
    anchors(postBigBlindButton_).center(bettingView_);
    anchors(postBigBlindButton_).size(100, 50);

    askRabbitHuntingButton_ = makeButton(root, QStringLiteral("askRabbitHuntingButton"), SkinImages::ctaSelected());
    askRabbitHuntingButton_->setTitle(String::rabbitHunting(), Qt::white, 12.4, 18);
    askRabbitHuntingButton_->hide();
    connect(askRabbitHuntingButton_, &QAbstractButton::clicked, this, &GameViewController::askRabbitHunting);
    anchors(askRabbitHuntingButton_).size(106, 44);
    anchors(askRabbitHuntingButton_).centerX.equalToSuperview();
    // The factor applies to the parent's vertical centre: in a view 600 points high the centre is
    // 300, and the button's centre lands at 198, above the middle.
    anchors(askRabbitHuntingButton_).centerY.equalToSuperview().multipliedBy(0.66);

    prepareFoldedCards();
}

void GameViewController::prepareFoldedCards()
{
    foldedCV_ = new FoldedHandView(view());
    foldedCV_->setObjectName(QStringLiteral("foldedCV"));
    foldedCV_->configureFoldedCards();
    anchors(foldedCV_).right.equalToSuperview();
    // The folded cards take the same bottom-right corner as the betting view, with the same
    // 8-point gap. Moving one calls for a look at the other.
    anchors(foldedCV_).bottom.equalToSuperview().offset(-8);
    anchors(foldedCV_).size(220, 100);
}

void GameViewController::prepareTripleDrawButtons()
{
    tripleDrawButtonsView_ = BaseView::make<TripleDrawButtonContainer>();
    tripleDrawButtonsView_->setObjectName(QStringLiteral("tripleDrawButtonsView"));
    // The container reports to this controller, so the delegate is set before the bar can be
    // shown. It stays hidden until refreshControls finds that the model wants the draw buttons.
    tripleDrawButtonsView_->setDelegate(this, this);
    tripleDrawButtonsView_->setParent(view());
    tripleDrawButtonsView_->hide();
    anchors(tripleDrawButtonsView_).size(160, 60);
    anchors(tripleDrawButtonsView_).bottom.equalToSuperview().offset(-12);
    anchors(tripleDrawButtonsView_).right.equalToSuperview().offset(-12);
}

void GameViewController::prepareChatAndBottomStrip()
{
    gameBottomContainerView_ = BaseView::make<GameBottomContainerView>();
    gameBottomContainerView_->setParent(view());
    // A change of the check box only goes on to straddleToggled. Whether the box is shown is
    // decided in refreshControls.
    gameBottomContainerView_->onStraddleClick = [this](bool on) { straddleToggled(on); };
}

void GameViewController::prepareDealerImage()
{
    // Starts with an empty pixmap and an empty rectangle, so it has no picture or extent of its
    // own yet. Setting it visible, as refreshControls does, gives it neither.
    dealerGirl_ = new ClickableAspectImage(QPixmap(), QRect(), view());
    dealerGirl_->setObjectName(QStringLiteral("dealerGirl"));
    dealerGirl_->action = [this] { showDealerPopup(); };
    dealerGirl_->hide();
}

void GameViewController::prepareGamePopups()
{
    buyChipsPopup_ = BaseView::make<BuyChipsPopup>(QSizeF(300, 230));
    buyChipsPopup_->setObjectName(QStringLiteral("buyChipsPopup"));
    dealerPopUpView_ = BaseView::make<DealerPopupView>(QSizeF(270, 150));
    dealerPopUpView_->setObjectName(QStringLiteral("dealerPopUpView"));
    // The popup's signals are tied to the controller here, once, along with its creation.
    // Connecting them again whenever it is shown would run each action several times per click.
    connect(dealerPopUpView_, &DealerPopupView::tipUpgradeTapped, this, &GameViewController::tipUpgrade);
    connect(dealerPopUpView_, &DealerPopupView::tipChangeTapped, this, &GameViewController::tipChange);
    connect(dealerPopUpView_, &DealerPopupView::closeDealerButtonTapped, this, &GameViewController::closeDealerButtonTapped);
}

void GameViewController::prepareWaitingList()
{
    waitingListView_ = BaseView::make<WaitingListView>();
    waitingListView_->setObjectName(QStringLiteral("waitingListView"));
    waitingListView_->setParent(view());
    // Hidden before layoutWaitingList is called, because that method reads isShown() to choose
    // between the open and the closed position.
    waitingListView_->hide();
    connect(waitingListView_, &WaitingListView::exitTapped, this, &GameViewController::toggleWaitingList);
    layoutWaitingList();
}

// Open, the panel fills the window's bottom-right corner; closed, only its top 44 points stay
// inside the window.
void GameViewController::layoutWaitingList()
{
    // The state is read only at this moment, so the method must be called again after the panel is
    // opened or closed.
    const bool open = waitingListView_->isShown();
    Anchors::remakeConstraints(waitingListView_, [open](ViewAnchors& a) {
        a.right.equalToSuperview();
        if (open)
            a.bottom.equalToSuperview();
        else
            a.top.equalTo(anchors(a.view()->parentWidget()).bottom).offset(-44);
        a.width.equalTo(200);
        a.height.equalTo(200);
    });
}

// A click on the table ends typing in the bet field.
void GameViewController::endTyping()
{
    if (bettingView_ && bettingView_->amountTextField())
        bettingView_->amountTextField()->textField()->clearFocus();
}

// ---------------------------------------------------------------- actions

void GameViewController::rebindBettingView()
{
    if (!bettingView_)
        return;
    // refreshControls finds the bar's table by this id, so after a change of currentTableID_ an
    // old id would leave the bar following the former table. The bet manager is created anew after
    // the id is set.
    bettingView_->setTableID(currentTableID_);
    bettingView_->createBetManager();
}

void GameViewController::straddleToggled(bool on)
{
    // Only sends the choice; nothing in the local model changes here. Without a table the click is
    // dropped.
    if (const auto table = model())
        Socket::shared()->setStraddleForTable(table->tableID, on);
}

void GameViewController::leaveSeatRequested()
{
    // Only asks for the change. The seat and the button stay as they are until the model changes
    // and refreshControls runs.
    if (const auto table = model())
        Socket::shared()->changeTableStatus(PlayerStatus::leaveSeat, table->tableID);
}

// Shared end of both draw actions: marks the round as answered, sends the indexes, ends the draw
// turn and refreshes the controls. From discardSelectedCards, indexes is a reference to
// tripleDrawCardsSelected_ itself, which refreshControls may clear, so it must not be read after
// that call.
void GameViewController::returnCards(const QList<int>& indexes)
{
    const auto table = model();
    if (!table)
        return;
    // Set before the check for info, so the round counts as answered even when there is no hand
    // number to send with.
    table->pickedCardThisDrawingRound = true;
    if (!table->info)
        return;
    Socket::shared()->sendReturnCards(table->tableID, table->info->handNumber, indexes);
    // The turn is finished while the pointer is still set, then released. From then on
    // turnClockTick no longer finds a draw turn to show.
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->finish();
    table->playerReturnCardsTurn.reset();
    refreshControls();
}

// Sends the picks last stored by the selection callback. With nothing picked this is the same
// message as standing pat.
void GameViewController::discardSelectedCards() { returnCards(tripleDrawCardsSelected_); }

// An empty list returns no cards, so the player keeps the whole hand.
void GameViewController::standPat() { returnCards({}); }
