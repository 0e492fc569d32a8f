/*
 * Builds the controls around a poker table, places them for the window's size class and keeps them
 * in step with the table model. The views are children of one root widget, and many are anchored
 * to one another, so a change to one moves its neighbours. The model is fetched through a lookup
 * on each call and may be null, in which case the refresh methods leave the controls they would
 * set as they are. refresh() decides what is visible, refreshLabels() the captions and
 * refreshTurnState() the turn's parts. Taps go to the socket or the table manager, or leave as
 * signals for the owner.
 */
#include "table/window/TableControlsBar.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/Player.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/FoldedHandView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/widgets/WaitingListView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <tuple>

namespace {

// The seat place at the top of the table, under the dealer.
constexpr int kTopCentre = 0;

// The title sizes of the size classes (sit-out and leave-seat captions).
constexpr std::array<double, 4> kTitleFonts {9, 11, 13, 14};

// The corner buttons: a background image stretched behind a white title, or a plain image.
Button* makeButton(QWidget* root, const QString& name, const QPixmap& background)
{
    auto* b = new Button(root);
    b->setObjectName(name);
    // A null pixmap means a button without a background; the leave button is made that way and
    // gets a main image instead.
    if (!background.isNull()) {
        b->setBgImage(background);
        b->setButtonImage(background);
    }
    b->setBordered(false);
    return b;
}

// The class's title size, or the size below it at which every line of the title fits the button
// with 3 points to spare at each side: a longer translation ("Platz verlassen") steps down
// rather than running over the button's edges.
// The captions are set again with every game callback: each is measured once per font, size
// and button width.
double fittingTitleSize(const QString& title, double size, double buttonWidth)
{
    static std::map<std::tuple<QString, QString, double, double>, double> fitted;
    // The font family is part of the key, so a change of font measures again instead of returning
    // a size fitted for the old one.
    const auto key = std::make_tuple(title, Fonts::customFont(size).family(), size, buttonWidth);
    if (const auto it = fitted.find(key); it != fitted.end())
        return it->second;
    // Captions can hold line breaks, and the widest line decides. On a button 50 wide each line
    // may take 44.
    const QStringList lines = title.split(QLatin1Char('\n'));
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
    // The model's own phase wins over the lobby entry's. The result is null when neither has one.
    if (table.gameStatus)
        return table.gameStatus;
    return table.summary ? table.summary->gameStatus : nullptr;
}

} // namespace

TableControlsBar::TableControlsBar(QWidget* root, TableContainerView* table, int tableID, ModelLookup model,
                                   QObject* parent)
    : QObject(parent), root_(root), table_(table), tableID_(tableID), model_(std::move(model))
{
    // The betting controls are made in one go because the pre-action row and the big-blind button
    // are anchored to the betting bar. The dealer comes last and so starts above the earlier
    // siblings. The waiting list is left out here and made on demand.
    setObjectName(QStringLiteral("tableControls"));
    prepareCornerButtons();
    prepareBettingControls();
    prepareTripleDrawButtons();
    prepareBottomStrip();
    prepareDealerImage();
}

// An unset lookup counts as no model, so callers have a single null test to make.
std::shared_ptr<const ActiveTableModel> TableControlsBar::model() const { return model_ ? model_() : nullptr; }

BettingView* TableControlsBar::bettingView() const { return bettingView_; }
PreBettingView* TableControlsBar::preBettingButtonsView() const { return preBettingButtonsView_; }
// Made the first time it is asked for: only a full table's window shows it.
WaitingListView* TableControlsBar::waitingListView() const
{
    // The getter is const, but the first call builds the panel, hence the cast. Code that only
    // wants to touch an existing panel must test waitingListView_ itself, or it would create one.
    if (!waitingListView_)
        const_cast<TableControlsBar*>(this)->prepareWaitingList();
    return waitingListView_;
}
Button* TableControlsBar::leaveButton() const { return leaveBtn_; }

// ---------------------------------------------------------------- building

void TableControlsBar::prepareCornerButtons()
{
    buyChipsBtn_ = makeButton(root_, QStringLiteral("buyChipsBtn"), SkinImages::buyChips());
    buyChipsBtn_->hide();
    connect(buyChipsBtn_, &QAbstractButton::clicked, this, &TableControlsBar::buyChipsRequested);
    // These sizes hold until layoutForSize() remakes the anchors with the size class's own button
    // size.
    anchors(buyChipsBtn_).size(44, 44);
    anchors(buyChipsBtn_).top.equalToSuperview().offset(28);
    anchors(buyChipsBtn_).left.equalToSuperview().offset(8);

    r2TButton_ = makeButton(root_, QStringLiteral("r2TButton"), SkinImages::tabInactive());
    r2TButton_->animate = false;
    r2TButton_->setTitle(String::r2tOff(), Qt::white, 15, 18);
    r2TButton_->hide();
    connect(r2TButton_, &QAbstractButton::clicked, this, &TableControlsBar::toggleR2T);
    anchors(r2TButton_).size(88, 44);
    // Hangs below the buy-chips button, so it moves when that one is resized: 28 + 44 + 10 puts
    // its top at 82. Its own 88 by 44 is not changed by the size classes.
    anchors(r2TButton_).top.equalTo(anchors(buyChipsBtn_).bottom).offset(10);
    anchors(r2TButton_).left.equalToSuperview();

    leaveBtn_ = makeButton(root_, QStringLiteral("leaveBtn"), QPixmap());
    leaveBtn_->setMainImage(SkinImages::topBarExit());
    leaveBtn_->animate = false;
    anchors(leaveBtn_).size(70, 70);
    anchors(leaveBtn_).top.equalToSuperview().offset(10);
    anchors(leaveBtn_).right.equalToSuperview().offset(-8);

    backOrSitoutBtn_ = makeButton(root_, QStringLiteral("backOrSitoutBtn"), SkinImages::tabInactive());
    backOrSitoutBtn_->animate = false;
    backOrSitoutBtn_->setTitle(String::sitout(), Qt::white, 13, 18);
    connect(backOrSitoutBtn_, &QAbstractButton::clicked, this, &TableControlsBar::changeStatus);
    anchors(backOrSitoutBtn_).size(50, 50);
    // Centred under the leave button rather than aligned to its right edge. With the leave button
    // 70 wide and 8 from the edge, the common centre is 43 from the edge, and this 50 wide button
    // ends 18 from it.
    anchors(backOrSitoutBtn_).centerX.equalTo(anchors(leaveBtn_).centerX);
    anchors(backOrSitoutBtn_).top.equalTo(anchors(leaveBtn_).bottom).offset(12);

    leaveSeatButton_ = makeButton(root_, QStringLiteral("leaveSeatButton"), SkinImages::tabInactive());
    leaveSeatButton_->animate = false;
    leaveSeatButton_->setActionHandler([this] { leaveSeatRequested(); });
    leaveSeatButton_->hide();
    // Edge, width and height are all taken from the sit-out button, so layoutForSize() resizes
    // that one and this one follows without anchors of its own to remake.
    anchors(leaveSeatButton_).right.equalTo(anchors(backOrSitoutBtn_).right);
    anchors(leaveSeatButton_).width.equalTo(anchors(backOrSitoutBtn_).width);
    anchors(leaveSeatButton_).height.equalTo(anchors(backOrSitoutBtn_).height);
    anchors(leaveSeatButton_).top.equalTo(anchors(backOrSitoutBtn_).bottom).offset(16);
}

void TableControlsBar::prepareBettingControls()
{
    bettingView_ = BaseView::make<BettingView>();
    bettingView_->setObjectName(QStringLiteral("bettingView"));
    // createBetManager() takes no table argument, so the id has to be set before it. setTableID()
    // keeps the same order.
    bettingView_->setTableID(tableID_);
    bettingView_->createBetManager();
    bettingView_->setCornerRadius(12, true);
    bettingView_->setParent(root_);
    bettingView_->hide();
    anchors(bettingView_).size(360, 175.8);
    anchors(bettingView_).bottom.equalToSuperview().offset(-8);
    anchors(bettingView_).right.equalToSuperview();

    preBettingButtonsView_ = BaseView::make<PreBettingView>();
    preBettingButtonsView_->setObjectName(QStringLiteral("preBettingButtonsView"));
    preBettingButtonsView_->setParent(root_);
    // The pre-action row covers the bottom 30 percent of the betting bar and is tied to it on
    // three sides. It therefore scales with the bar: a bar 100 high gives a row of 30, one 172.8
    // high a row of 51.84.
    anchors(preBettingButtonsView_).bottom.equalTo(anchors(bettingView_).bottom);
    anchors(preBettingButtonsView_).left.equalTo(anchors(bettingView_).left);
    anchors(preBettingButtonsView_).right.equalTo(anchors(bettingView_).right);
    anchors(preBettingButtonsView_).height.equalTo(anchors(bettingView_).height).multipliedBy(0.3);

    postBigBlindButton_ = makeButton(root_, QStringLiteral("postBigBlindButton"), SkinImages::ctaSelected());
    postBigBlindButton_->setTitle(String::postBigBlind(), Qt::white, 15, 18);
    postBigBlindButton_->hide();
    connect(postBigBlindButton_, &QAbstractButton::clicked, this, &TableControlsBar::postBigBlindTapped);
    // Takes its place from the betting bar's centre and stays there when the bar changes size.
    anchors(postBigBlindButton_).center(bettingView_);
    anchors(postBigBlindButton_).size(100, 50);

    askRabbitHuntingButton_ = makeButton(root_, QStringLiteral("askRabbitHuntingButton"), SkinImages::ctaSelected());
    askRabbitHuntingButton_->setTitle(String::rabbitHunting(), Qt::white, 12.4, 18);
    askRabbitHuntingButton_->hide();
    connect(askRabbitHuntingButton_, &QAbstractButton::clicked, this, &TableControlsBar::askRabbitHunting);
    anchors(askRabbitHuntingButton_).size(106, 44);
    anchors(askRabbitHuntingButton_).centerX.equalToSuperview();
    // The factor applies to the parent's centre line, which lifts the button above the middle: in
    // a window 600 high the centre is at 300 and the button at 198.
    anchors(askRabbitHuntingButton_).centerY.equalToSuperview().multipliedBy(0.66);

    foldedCV_ = new FoldedHandView(root_);
    foldedCV_->setObjectName(QStringLiteral("foldedCV"));
    foldedCV_->configureFoldedCards();
    // Shares the bottom-right corner, and the 8 points below it, with the betting bar.
    anchors(foldedCV_).right.equalToSuperview();
    anchors(foldedCV_).bottom.equalToSuperview().offset(-8);
    anchors(foldedCV_).size(220, 100);
}

void TableControlsBar::prepareTripleDrawButtons()
{
    tripleDrawButtonsView_ = BaseView::make<TripleDrawButtonContainer>();
    tripleDrawButtonsView_->setObjectName(QStringLiteral("tripleDrawButtonsView"));
    tripleDrawButtonsView_->setDelegate(this, this);
    tripleDrawButtonsView_->setParent(root_);
    tripleDrawButtonsView_->hide();
    anchors(tripleDrawButtonsView_).size(160, 60);
    anchors(tripleDrawButtonsView_).bottom.equalToSuperview().offset(-12);
    anchors(tripleDrawButtonsView_).right.equalToSuperview().offset(-12);
}

void TableControlsBar::prepareBottomStrip()
{
    // The strip gets no anchors here; layoutForSize() sets them, since its left edge depends on
    // the width of the chat panel.
    gameBottomContainerView_ = BaseView::make<GameBottomContainerView>();
    gameBottomContainerView_->setParent(root_);
    gameBottomContainerView_->onStraddleClick = [this](bool on) { straddleToggled(on); };
}

void TableControlsBar::prepareDealerImage()
{
    // Starts hidden and without a picture. dealerStatusChanged() supplies the picture, refresh()
    // the visibility and placeDealer() the anchors.
    dealerGirl_ = new ClickableAspectImage(QPixmap(), QRect(), root_);
    dealerGirl_->setObjectName(QStringLiteral("dealerGirl"));
    dealerGirl_->action = [this] { emit dealerTapped(); };
    dealerGirl_->hide();
}

void TableControlsBar::placeDealer(TableSizeClass size)
{
    if (!table_ || !dealerGirl_)
        return;
    // The dealer stands above the top seat, clear of its cards and under the table's name: the
    // top-centre seat is taken at every table, so she is lifted above its cards and as large as
    // the space left between them and the name at the class's lowest window. The player's own
    // cards are larger and stand in front of his seat: while he sits at the top centre she
    // stands left of his seat instead, where she covers none of his cards.
    PokerPlayerCell* mine = ownCardsSeat();
    // Non-null only while the seat showing the player's own cards is at the top centre. A seat
    // without a position counts as being elsewhere.
    QWidget* beside = mine && mine->cellPosition() && int(*mine->cellPosition()) == kTopCentre
                                ? mine->playerFrameBackgroundImage()
                                : nullptr;
    const DealerPlace place {size, beside};
    // refresh() comes through here each time, so nothing is remade while both the class and the
    // neighbour are the same. Anything new that affects the dealer's place must become part of
    // DealerPlace, or its change would be missed here.
    if (dealerPlace_ == place)
        return;
    dealerPlace_ = place;
    if (mine)
        mine->placeCardsSoon(); // once the dealer stands in her new place
    const double dealer = bySize(std::array<double, 4>{40, 40, 46, 100}, size);
    // The bottom offset is negative because it is measured upwards from the table's top edge. In
    // the last class a dealer 100 high stands from 129 to 29 above the table; in the first, 40
    // high, from 54 to 14.
    const double dealerBottom = bySize(std::array<double, 4>{-14, -20, -22, -29}, size);
    Anchors::remakeConstraints(dealerGirl_, [&](ViewAnchors& a) {
        a.bottom.equalTo(anchors(table_->tableArea()).top).offset(dealerBottom);
        a.width.equalTo(dealer);
        a.height.equalTo(dealer);
        // Beside the player's seat her right edge meets the left edge of the seat's frame;
        // otherwise she is centred in the window.
        if (beside)
            a.right.equalTo(anchors(beside).left);
        else
            a.centerX.equalToSuperview();
    });
}

void TableControlsBar::prepareWaitingList()
{
    waitingListView_ = BaseView::make<WaitingListView>();
    waitingListView_->setObjectName(QStringLiteral("waitingListView"));
    waitingListView_->setParent(root_);
    waitingListView_->hide();
    connect(waitingListView_, &WaitingListView::exitTapped, this, &TableControlsBar::toggleWaitingList);
    // It lies right above the dealer, under whatever came over both since.
    const QObjectList& siblings = root_->children();
    // The search starts just past the dealer in the stacking order and stops at the first other
    // widget, skipping children that are not widgets. If the dealer is not among the children,
    // indexOf() gives -1, i starts at 0 and the loop does not run. If nothing lies above the
    // dealer, the new panel stays on top, where it was added.
    for (qsizetype i = siblings.indexOf(dealerGirl_) + 1; i > 0 && i < siblings.size(); ++i) {
        auto* over = qobject_cast<QWidget*>(siblings[i]);
        if (over && over != waitingListView_) {
            waitingListView_->stackUnder(over);
            break;
        }
    }
    layoutWaitingList();
    // The panel may be made long after the last refresh, so it is filled and its visibility set
    // from the model at once.
    if (const auto table = model()) {
        fillWaitingList(*table);
        waitingListView_->setHidden(!table->showWaitingList());
    }
}

void TableControlsBar::fillWaitingList(const ActiveTableModel& table)
{
    waitingListView_->setCurrentTableID(table.tableID);
    // Without a lobby entry the list is set to empty, which also clears the names of an earlier
    // fill.
    waitingListView_->setListArray(table.summary ? table.summary->waitingList : QStringList());
    waitingListView_->refreshWaitingList();
}

void TableControlsBar::raiseOverChat()
{
    // The order matters: raised second, the waiting list ends up above the dealer, the same
    // stacking prepareWaitingList() sets up.
    dealerGirl_->raise();
    if (waitingListView_)
        waitingListView_->raise();
}

// Open, the panel fills the window's bottom-right corner; closed, only its top 44 points stay
// inside the window.
void TableControlsBar::layoutWaitingList()
{
    // The state is read from the panel itself, so this must run after the panel has been toggled,
    // not before.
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

// ---------------------------------------------------------------- size classes

void TableControlsBar::layoutForSize(TableSizeClass size, const QSizeF& chat)
{
    // The same size table feeds refreshLabels(), which fits the captions to this width; the two
    // must go on using one table.
    const double button = bySize(kSideButtonSizes, size);
    placeDealer(size); // the class the window takes now: the table takes it after its controls
    Anchors::remakeConstraints(buyChipsBtn_, [&](ViewAnchors& a) {
        a.top.equalToSuperview().offset(28);
        a.left.equalToSuperview().offset(8);
        a.width.equalTo(button);
        a.height.equalTo(button);
    });
    // The sit-out button is anchored to this one, and the leave-seat button to that, so the whole
    // right column moves with the size set here.
    Anchors::remakeConstraints(leaveBtn_, [&](ViewAnchors& a) {
        a.width.equalTo(button);
        a.height.equalTo(button);
        a.top.equalToSuperview().offset(10);
        a.right.equalToSuperview().offset(-8);
    });
    Anchors::remakeConstraints(backOrSitoutBtn_, [&](ViewAnchors& a) {
        a.width.equalTo(button);
        a.height.equalTo(button);
        a.centerX.equalTo(anchors(leaveBtn_).centerX);
        a.top.equalTo(anchors(leaveBtn_).bottom).offset(12);
    });
    // Height matters beyond the bar itself, as the pre-action row takes 30 percent of it: 30,
    // 40.8, 51.84 and 51.84 for the four classes.
    const QSizeF bar = bySize(std::array<QSizeF, 4>{QSizeF(230, 100), QSizeF(252, 136), QSizeF(320, 172.8), QSizeF(320, 172.8)}, size);
    Anchors::remakeConstraints(bettingView_, [&](ViewAnchors& a) {
        a.bottom.equalToSuperview().offset(-8);
        a.right.equalToSuperview();
        a.width.equalTo(bar.width());
        a.height.equalTo(bar.height());
    });
    // The strip sits right of the chat panel's place (10 from the left, 10 from the bottom),
    // as high as the straddle choice it holds: a strip as high as the chat panel was a large
    // empty box around one check box.
    roundCorners(gameBottomContainerView_, 8);
    // The left edge is the chat panel's margin, its width and a gap of 6: a chat 250 wide puts the
    // strip at 266.
    Anchors::remakeConstraints(gameBottomContainerView_, [&](ViewAnchors& a) {
        a.height.equalTo(GameBottomContainerView::kHeight);
        a.left.equalToSuperview().offset(10 + chat.width() + 6);
        a.bottom.equalToSuperview().offset(-10);
        a.width.equalTo(150);
    });
}

void TableControlsBar::applySizeFonts(TableSizeClass size)
{
    // Only fonts and the bar's inner size class change here; the outer sizes come from
    // layoutForSize().
    bettingView_->setGameSize(size);
    preBettingButtonsView_->setCaptionFontSize(bySize(std::array<double, 4>{6.5, 9, 11, 13}, size));
}

// ---------------------------------------------------------------- what the controls show

void TableControlsBar::refresh()
{
    const auto table = model();
    if (!table)
        return;
    if (bettingView_) {
        // The bar is judged by the table its own id names, looked up in the table manager, not by
        // model(). With no id or no such table it is set inactive.
        const auto barTable = bettingView_->tableID() ? TableManager::shared()->getActiveTable(*bettingView_->tableID()) : nullptr;
        bettingView_->setActive(barTable && barTable->showBettingButtons());
        bettingView_->animateVisibility();
    }
    if (gameBottomContainerView_) {
        // The flag is set first because the check box's visibility is derived from it on the next
        // line.
        gameBottomContainerView_->showStraddleButton = table->showStraddleButton();
        gameBottomContainerView_->sitoutCheckBox()->setHidden(!gameBottomContainerView_->showStraddleButton);
        gameBottomContainerView_->updateVisibility();
    }
    // Taken before the visibility changes below, so that the comparison at the end can tell
    // whether a button came or went. Moved below them, it would miss the change.
    const unsigned laidOver = buttonsShownOverTable();
    tripleDrawButtonsView_->setHidden(!table->showTripleDrawButtons());
    leaveSeatButton_->setHidden(!table->showLeaveSeatButton());
    buyChipsBtn_->setHidden(!table->showAddChipsButton());
    r2TButton_->setHidden(!table->showR2T());
    backOrSitoutBtn_->setHidden(!table->showBackOrSitoutBtn());
    preBettingButtonsView_->setHidden(!table->showPreBettingButtons());
    postBigBlindButton_->setHidden(!table->postBigBlind);
    askRabbitHuntingButton_->setHidden(!table->showRabbitHunting());
    dealerGirl_->setHidden(!table->showDealerTip());
    // The player may have changed seats since the last call, so the place is checked here as well
    // as on a size change. Here the table's current class is the right one.
    if (table_)
        placeDealer(table_->size());
    PokerPlayerCell* mine = table_ ? table_->mySeatCell() : nullptr;
    if (table->tripleDrawSelectionEnabled()) {
        if (mine)
            mine->setCardSelection(true, [self = QPointer<TableControlsBar>(this)](const QList<int>& picked) {
                if (!self)
                    return;
                self->tripleDrawCardsSelected_ = picked;
                if (self->tripleDrawButtonsView_)
                    self->tripleDrawButtonsView_->setDiscardCount(int(picked.size()));
            });
    } else {
        // Picks are dropped as soon as drawing is over, so that a later discard cannot send card
        // indexes from an earlier round.
        tripleDrawCardsSelected_.clear();
        if (mine)
            mine->setCardSelection(false, nullptr);
    }
    // The getter builds the panel when it is first needed. The hiding branch tests the member
    // instead, so a table without a waiting list does not get a panel just to hide it.
    if (table->showWaitingList())
        waitingListView()->show();
    else if (waitingListView_)
        waitingListView_->hide();
    foldedCV_->updateFoldedCards(table);
    // The player's own cards find their room again when buttons over the table came or went.
    if (buttonsShownOverTable() != laidOver)
        if (PokerPlayerCell* own = ownCardsSeat())
            own->placeCardsSoon();
}

unsigned TableControlsBar::buttonsShownOverTable() const
{
    // One bit per button, the first in the list ending up highest: with only the buy-chips button
    // and the dealer shown the result is 10001 in binary, 17. isHidden() is asked rather than
    // isVisible(), so a hidden parent window does not change the value.
    unsigned shown = 0;
    for (const QWidget* w : std::initializer_list<const QWidget*>{buyChipsBtn_, r2TButton_, backOrSitoutBtn_, leaveSeatButton_, dealerGirl_})
        shown = shown << 1 | (w && !w->isHidden() ? 1u : 0u);
    return shown;
}

PokerPlayerCell* TableControlsBar::ownCardsSeat() const
{
    // look() is read only after hasLook() confirms there is one. The cell must also be visible, so
    // this can be null even when the player has a seat.
    if (table_)
        for (PokerPlayerCell* cell : table_->playerCells())
            if (cell->hasLook() && cell->look().ownCards && cell->isVisible())
                return cell;
    return nullptr;
}

void TableControlsBar::refreshLabels(TableSizeClass size)
{
    const auto table = model();
    if (!table)
        return;
    const double font = bySize(kTitleFonts, size);
    const double button = bySize(kSideButtonSizes, size);
    if (backOrSitoutBtn_ && leaveSeatButton_) {
        // Any status but playing, or none at all, gives the caption for coming back.
        const bool playing = table->myPlayerStatus && table->myPlayerStatus->ordinal == PlayerStatus::playing;
        const QString sitOut = playing ? String::sitout() : String::newLineInsteadOfSpace(String::imBack());
        // Spaces become line breaks because the button is narrow; fittingTitleSize() then measures
        // the lines one by one.
        const QString leaveSeat = String::newLineInsteadOfSpace(String::leaveSeat());
        backOrSitoutBtn_->setTitle(sitOut, Qt::white, fittingTitleSize(sitOut, font, button), 18);
        leaveSeatButton_->setTitle(leaveSeat, Qt::white, fittingTitleSize(leaveSeat, font, button), 18);
    }
    // An existing panel is refilled; one that has not been made yet is filled when it is made.
    if (waitingListView_)
        fillWaitingList(*table);
}

void TableControlsBar::refreshTurnState()
{
    if (bettingView_)
        bettingView_->refreshBettingState();
    // The seats the turn touches: the one to act, the one that did.
    if (table_)
        table_->updateSeats(QList<int>{});
    const auto table = model();
    if (!table)
        return;
    // The tick handlers are stored in objects of the model, which may outlive these controls. The
    // guarded pointer turns a late tick into a no-op.
    const QPointer<TableControlsBar> self(this);
    if (table->playerTurn)
        table->playerTurn->onTick = [self] {
            if (self)
                self->turnClockTick();
        };
    // A turn for returning cards has its own clock, and its ticks lead to the same method.
    if (table->playerReturnCardsTurn)
        table->playerReturnCardsTurn->onTick = [self] {
            if (self)
                self->turnClockTick();
        };
    const auto me = table->info ? table->info->myPlayer() : nullptr;
    if (!me)
        return;
    // With no chips left there is nothing to choose in advance, so the row is hidden and the
    // checks below are skipped.
    if (me->chips == 0) {
        preBettingButtonsView_->hide();
        return;
    }
    const bool hasCards = me->cards && !me->cards->isEmpty();
    const auto phase = gamePhase(*table);
    // Pre-actions need a running turn, cards that are not folded and a known phase outside card
    // replacement. If one of these fails, the row keeps the visibility it had.
    if (table->playerTurn && hasCards && !table->imFolded() && phase && !phase->status.isReplaceCardsMode()) {
        // Contents are updated before the row can appear. On the player's own turn it is hidden,
        // as it would lie over the lower part of the betting bar.
        preBettingButtonsView_->updatePreActions(*table);
        preBettingButtonsView_->setHidden(table->playerTurn->isMyTurn);
    }
}

void TableControlsBar::turnClockTick()
{
    const auto table = model();
    if (!table)
        return;
    // A betting turn takes precedence over a card-return turn, and -1 stands for neither. The id
    // is compared with this window's table, so a tick for another table redraws nothing.
    const int turnTable = table->playerTurn              ? table->playerTurn->tableID
                          : table->playerReturnCardsTurn ? table->playerReturnCardsTurn->tableID
                                                         : -1;
    // The engine moved the turn's clock in the model: the acting seat shows it.
    if (turnTable == tableID_ && table_)
        table_->updateSeats(QList<int>{});
}

void TableControlsBar::handReset()
{
    const auto table = model();
    if (!table)
        return;
    // Repeats just the parts of refresh() that concern the new hand, without touching the turn,
    // the seats or the other buttons.
    postBigBlindButton_->setHidden(!table->postBigBlind);
    askRabbitHuntingButton_->setHidden(!table->showRabbitHunting());
    foldedCV_->updateFoldedCards(table);
}

void TableControlsBar::refreshPostBigBlind()
{
    if (const auto table = model(); table && postBigBlindButton_)
        postBigBlindButton_->setHidden(!table->postBigBlind);
}

void TableControlsBar::refreshRabbitHunting()
{
    if (const auto table = model(); table && askRabbitHuntingButton_)
        askRabbitHuntingButton_->setHidden(!table->showRabbitHunting());
}

void TableControlsBar::hidePreActions()
{
    if (preBettingButtonsView_)
        preBettingButtonsView_->hide();
}

void TableControlsBar::localize()
{
    // The controls titled when they were made are titled again; the rest follow the model.
    if (postBigBlindButton_)
        postBigBlindButton_->setTitle(String::postBigBlind(), Qt::white, 15, 18);
    // Sets the caption for the current state along with the image, so the new language needs no
    // extra step here.
    updateR2TButton();
    if (foldedCV_)
        foldedCV_->localize();
}

void TableControlsBar::updateTheme()
{
    if (!buyChipsBtn_)
        return;
    // Both images are set, as makeButton() does.
    buyChipsBtn_->setBgImage(SkinImages::buyChips());
    buyChipsBtn_->setButtonImage(SkinImages::buyChips());
    buyChipsBtn_->setBordered(false);
}

void TableControlsBar::updateR2TButton()
{
    if (!r2TButton_)
        return;
    // Image and caption depend on the same flag, so they are changed together here and nowhere
    // else after construction.
    const QPixmap image = SkinImages::named(r2tEnabled_ ? QStringLiteral("r2t_on") : QStringLiteral("r2t_off"));
    r2TButton_->setBgImage(image);
    r2TButton_->setButtonImage(image);
    r2TButton_->setBordered(false);
    r2TButton_->setTitle(r2tEnabled_ ? String::r2tOn() : String::r2tOff(), Qt::white, 15, 18);
}

void TableControlsBar::runItTwiceChanged()
{
    const auto table = model();
    const auto user = UserManager::shared()->currentUser;
    // The player is looked up by the logged-in user's id. If the table, its info, the user or the
    // seat is absent, the flag falls back to off.
    const auto me = table && table->info && user ? table->info->player(user->id) : nullptr;
    r2tEnabled_ = me && me->runItTwice;
    updateR2TButton();
}

void TableControlsBar::dealerStatusChanged()
{
    const auto table = model();
    if (!table || !dealerGirl_)
        return;
    // No status at all clears the picture, unlike a status that merely lacks an image address.
    if (!table->dealerStatus) {
        dealerGirl_->setImage(QPixmap());
        return;
    }
    // A status without a picture leaves the dealer as it was.
    if (!table->dealerStatus->imageURL.isEmpty())
        dealerGirl_->loadImage(table->dealerStatus->imageURL);
}

void TableControlsBar::endTyping()
{
    if (bettingView_ && bettingView_->amountTextField())
        bettingView_->amountTextField()->textField()->clearFocus();
}

// ---------------------------------------------------------------- actions

void TableControlsBar::setTableID(int tableID)
{
    // turnClockTick() compares against this id, so from here on only ticks of the new table count.
    // The betting bar gets the id first and then a new bet manager.
    tableID_ = tableID;
    if (!bettingView_)
        return;
    bettingView_->setTableID(tableID_);
    bettingView_->createBetManager();
}

void TableControlsBar::changeStatus()
{
    if (backOrSitoutTapped_) // one request at a time
        return;
    backOrSitoutTapped_ = true;
    const auto table = model();
    const auto me = table && table->info ? table->info->myPlayer() : nullptr;
    if (!me)
        return;
    // A player who needs chips is sent to the purchase instead of a status change, and an empty
    // status does nothing. Otherwise the status itself names the message that comes next.
    switch (me->status.ordinal) {
    case PlayerStatus::needsChips:
        emit buyChipsRequested();
        break;
    case PlayerStatus::empty:
        break;
    default:
        // The info can be used without a test, as the player was found through it.
        Socket::shared()->changeTableStatus(me->status.nextMessage(), table->info->tableID);
        break;
    }
}

void TableControlsBar::toggleR2T()
{
    // Asks for the opposite of the state last shown. The flag is not changed here:
    // runItTwiceChanged() reads it back from the model, so the button does not run ahead of the
    // table.
    if (const auto table = model())
        Socket::shared()->setRunItTwice(table->tableID, !r2tEnabled_);
}

void TableControlsBar::postBigBlindTapped()
{
    const auto table = model();
    if (!table)
        return;
    TableManager::shared()->postBigBlind(table->tableID);
    // The request goes out first, so the owner's refresh runs after the table manager has handled
    // the call.
    emit refreshRequested();
}

void TableControlsBar::askRabbitHunting()
{
    const auto table = model();
    if (!table)
        return;
    TableManager::shared()->askRabbitHunting(table->tableID);
    emit refreshRequested();
}

void TableControlsBar::toggleWaitingList()
{
    if (!waitingListView_)
        return;
    // Toggle first, then lay out: layoutWaitingList() reads the panel's new state to choose
    // between its open and closed anchors.
    waitingListView_->toggleWaitingListPanel();
    layoutWaitingList();
}

void TableControlsBar::straddleToggled(bool on)
{
    if (const auto table = model())
        Socket::shared()->setStraddleForTable(table->tableID, on);
}

void TableControlsBar::leaveSeatRequested()
{
    if (const auto table = model())
        Socket::shared()->changeTableStatus(PlayerStatus::leaveSeat, table->tableID);
}

void TableControlsBar::returnCards(const QList<int>& indexes)
{
    const auto table = model();
    if (!table)
        return;
    // The list may be tripleDrawCardsSelected_ itself, passed by reference, and a refresh can
    // clear that member. It is therefore used up before the signal goes out.
    TableManager::shared()->returnCards(table->tableID, indexes);
    if (table->info)
        emit refreshRequested();
}

void TableControlsBar::discardSelectedCards() { returnCards(tripleDrawCardsSelected_); }

// Keeping the hand is sent as a return of no cards, whatever is picked at that moment.
void TableControlsBar::standPat() { returnCards({}); }
