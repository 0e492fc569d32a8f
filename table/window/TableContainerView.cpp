/*
 * Builds the poker table view and redraws it from the table model. Each place on the table has a
 * seat cell, a bet chip and a folded pile at the same index of three parallel lists; tagSeats
 * writes the game's seat index into their tags, and later updates find the views by tag. setupView
 * makes the views once, and most methods that use them need it to have run. A redraw covers either
 * all seats or the named ones, then adjusts the pots if the player's own cards need room. Painting
 * is offered to the backdrop helper first.
 */
#include "table/window/TableContainerView.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "table/widgets/CardBackPile.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/SeatLook.h"
#include "table/window/ChipFlights.h"
#include "table/window/PokerCustomLayout.h"
#include "table/window/TableBackdrop.h"
#include "table/window/TablePots.h"
#include "table/window/TableSizing.h"
#include "widgets/BetButton.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/ViewExtensions.h"

#include <QHash>
#include <QMarginsF>
#include <QPaintEvent>

namespace {
// Centre of the logo above the board's, and of the status text and pot pill above the table's.
constexpr double kLogoLift = 8;
constexpr double kStatusLift = 38;
constexpr double kPotLabelLift = 26;
} // namespace

// Both callbacks read the members when they are called, not here: the felt picture does not exist
// before setupView, and a flying chip takes the currency and size class of its moment. tableData_
// must be set by the time a chip gets its amount.
TableContainerView::TableContainerView(QWidget* parent)
    : BaseView(parent), backdrop_(new TableBackdrop(this, [this] { return backgroundImageView(); })),
      flights_(std::make_unique<ChipFlights>(*this, [this](ChipView& chip, double amount) {
          chip.setAmount(amount, tableData_->tableCurrency(), bySize(TableSizing::kChipFonts, size_));
      }))
{
    setObjectName(QStringLiteral("gameContainerView"));
}

// Defined here, where the types held by the unique_ptr members are complete.
TableContainerView::~TableContainerView() = default;

// Turns a seat index into the view of the place it is shown at. The first match wins; a seat that
// has no place gives null, which callers have to expect.
template <class T>
T* TableContainerView::tagged(const QList<T*>& list, int tag)
{
    for (T* v : list)
        if (v && v->tag() == tag)
            return v;
    return nullptr;
}

double TableContainerView::chipHeight() const
{
    return PokerCustomLayout::metrics(size_, false, UserDefaults::isCustomPortrait()).chipHeight;
}

// ---------------------------------------------------------------- set-up

void TableContainerView::setupView()
{
    // An empty widget marking the table's own rectangle inside this view, which is larger by the
    // overhang of the seats. The felt, logo, board and centre labels are anchored to it, and
    // clicks fall through it.
    tableArea_ = new QWidget(this);
    tableArea_->setObjectName(QStringLiteral("tableArea"));
    tableArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placeTableArea();

    backgroundImageView_ = BaseView::make<AspectFillImage>();
    backgroundImageView_->setArt(SkinControllerDataSource::tableArt()); // painted at the felt's size only
    backgroundImageView_->setObjectName(QStringLiteral("tableImage"));
    backgroundImageView_->setParent(this);
    anchors(backgroundImageView_).center(tableArea_);
    // The felt is slightly smaller than its area: in an area 1000 wide it is 970, leaving 15 on
    // each side.
    anchors(backgroundImageView_).width.equalTo(anchors(tableArea_).width).multipliedBy(0.97);
    anchors(backgroundImageView_).height.equalTo(anchors(tableArea_).height).multipliedBy(0.97);

    // The operator's own logo where the skin has one, else the house logo.
    QPixmap logo = SkinImages::named(SkinImages::themed(SkinImages::custom(QStringLiteral("table_logo"))));
    if (logo.isNull())
        logo = SkinImages::named(QStringLiteral("table_logo"));
    logoImageView_ = new AspectFitImage(logo);
    logoImageView_->setObjectName(QStringLiteral("tableLogo"));
    logoImageView_->setParent(this);
    // The logo lies on the felt where the board goes, a little above its middle: seen while the
    // board is empty, covered by the cards once they are out, and clear of the pots and the
    // stakes line below the board.
    anchors(logoImageView_).centerX.equalTo(anchors(tableArea_).centerX);
    anchors(logoImageView_).centerY.equalTo(anchors(tableArea_).centerY).offset(-TableSizing::kBoardLift - kLogoLift);
    anchors(logoImageView_).size(90, 60);

    // The order matters: the seat layout takes the felt picture made above, and the centre views
    // are anchored to the board and stacked under it.
    makeCommunityCards();
    rebuildSeatLayout();
    setupCentreViews();
    // TablePots works on the views handed over here, so it is made after them. Until then pots_ is
    // null and the pot methods do nothing.
    TablePots::Views pots;
    pots.tableArea = tableArea_;
    pots.communityCardsCollection = communityCardsCollection_;
    pots.firstPotChipView = firstPotChipView_;
    pots.r2tPotChipView = r2tPotChipView_;
    pots.potAmountLabel = potAmountLabel_;
    pots.potAmountText = potAmountText_;
    pots.blindAndNameLabel = blindAndNameLabel_;
    pots.dealerBountyLabel = dealerBountyLabel_;
    pots_ = std::make_unique<TablePots>(pots);
    // Chips and folded cards lie over every other view of the table, later positions higher.
    for (int p = 0; p < PokerCustomLayout::seatCount; ++p) {
        // Raising chip and pile in turn puts pile p over chip p, and both over those of place p -
        // 1.
        playerChipViews_[p]->raise();
        foldCardViews_[p]->raise();
    }
    // The tags still hold the place numbers from createSeats here. With 6 seats, places 0 to 5
    // stay in use and the rest are hidden until tagSeats assigns the real seats.
    if (tableData_ && tableData_->summary)
        updateSeatVisibility(tableData_->summary->maxPlayers);
}

void TableContainerView::placeTable(const QSizeF& tableSize, double centreYOffset)
{
    // Kept even without a parent, as placeTableArea reads it later; the view itself is placed only
    // by a call made once it has a parent.
    tableSize_ = tableSize;
    if (!parentWidget())
        return;
    const QMarginsF m = PokerCustomLayout::overhang(size_);
    Anchors::remakeConstraints(this, [&](ViewAnchors& a) {
        a.width.equalTo(tableSize.width() + m.left() + m.right());
        a.height.equalTo(tableSize.height() + m.top() + m.bottom());
        // Unequal overhangs would push the table off centre, so the view is shifted by half their
        // difference. With 30 on the left and 50 on the right it moves 10 to the right; the table
        // area, starting 30 inside it, is then centred in the parent. The vertical shift works
        // alike, on top of the requested offset.
        a.centerX.equalToSuperview().offset((m.right() - m.left()) / 2);
        a.centerY.equalToSuperview().offset(centreYOffset + (m.bottom() - m.top()) / 2);
    });
    placeTableArea();
}

void TableContainerView::placeTableArea()
{
    // placeTable may come before setupView; the size it stored is then applied when setupView
    // calls this method.
    if (!tableArea_)
        return;
    const QMarginsF m = PokerCustomLayout::overhang(size_);
    Anchors::remakeConstraints(tableArea_, [&](ViewAnchors& a) {
        a.left.equalToSuperview().offset(m.left());
        a.top.equalToSuperview().offset(m.top());
        a.width.equalTo(tableSize_.width());
        a.height.equalTo(tableSize_.height());
    });
}

void TableContainerView::createSeats()
{
    // The seat views are made once and kept: each change of the size class comes through here
    // again and only lays them out anew.
    if (!playerCells_.isEmpty())
        return;
    for (int p = 0; p < PokerCustomLayout::seatCount; ++p) {
        auto* cell = BaseView::make<PokerPlayerCell>();
        auto* chip = BaseView::make<ChipView>();
        auto* fold = BaseView::make<CardBackPile>();
        cell->setCellPosition(p);
        chip->setCellPosition(p);
        fold->setCellPosition(p);
        cell->setObjectName(QStringLiteral("seat%1").arg(p));
        chip->setObjectName(QStringLiteral("seatChip%1").arg(p));
        fold->setObjectName(QStringLiteral("seatFoldedCards%1").arg(p));
        // Siblings added later lie higher, so this order puts the cell over its chip and the pile
        // over both, until setupView raises chips and piles.
        chip->setParent(this);
        cell->setParent(this);
        fold->setParent(this);
        // A first tag equal to the place number; tagSeats replaces it with a seat index or
        // noSeatTag.
        for (BaseView* v : std::initializer_list<BaseView*>{cell, chip, fold})
            v->setTag(p);
        playerCells_.append(cell);
        playerChipViews_.append(chip);
        foldCardViews_.append(fold);
    }
}

void TableContainerView::layoutSeats()
{
    // The layout object is made on the first call and keeps these views, which works because
    // createSeats does not replace them. The list order is the place number in all three lists.
    if (!layout_) {
        QList<Designable*> users, chips, folded;
        for (auto* v : std::as_const(playerCells_))
            users.append(v);
        for (auto* v : std::as_const(playerChipViews_))
            chips.append(v);
        for (auto* v : std::as_const(foldCardViews_))
            folded.append(v);
        layout_ = std::make_unique<PokerCustomLayout>(backgroundImageView_, users, chips, folded);
        QList<QWidget*> cardRows;
        for (PokerPlayerCell* cell : std::as_const(playerCells_))
            cardRows.append(cell->cardsView());
        layout_->setCardRows(cardRows);
    }
    // The size class and the table area's origin within this view are renewed at each call, before
    // the seats are laid out from them.
    layout_->size = size_;
    const QMarginsF m = PokerCustomLayout::overhang(size_);
    layout_->setContainerView(tableArea_, QPointF(m.left(), m.top()));
    layout_->layoutSeats();
}

void TableContainerView::rebuildSeatLayout()
{
    createSeats();
    for (int p = 0; p < PokerCustomLayout::seatCount; ++p) {
        // layoutSeats sets constraints for the current size class, so those of the previous one
        // have to go first or both would hold at once.
        Anchors::removeConstraints(playerCells_[p]);
        Anchors::removeConstraints(playerChipViews_[p]);
        Anchors::removeConstraints(foldCardViews_[p]);
    }
    // The chips size themselves by their amount: their own width stays.
    for (ChipView* chip : std::as_const(playerChipViews_))
        if (const ConstraintPtr w = chip->widthConstraint())
            w->activate();
    layoutSeats();
}

void TableContainerView::makeCommunityCards()
{
    // A board from an earlier call is deleted with everything anchored to it left without that
    // anchor, so views placed by the board have to be made after this.
    if (communityCardsCollection_)
        delete communityCardsCollection_.data();
    auto* board = BaseView::make<PokerTableCardsCollection>();
    board->setParent(this);
    communityCardsCollection_ = board;
    anchors(board).centerX.equalTo(anchors(tableArea_).centerX);
    anchors(board).centerY.equalTo(anchors(tableArea_).centerY).offset(-TableSizing::kBoardLift);
    anchors(board).size(PokerTableCardsCollection::boardWidth + 10, PokerTableCardsCollection::boardHeight);
    // Qt keeps a child added to a visible widget hidden until it is shown explicitly.
    board->show();
}

void TableContainerView::setupCentreViews()
{
    potAmountLabel_ = BaseView::make<BaseView>();
    potAmountLabel_->setObjectName(QStringLiteral("potAmountLabel"));
    potAmountLabel_->setParent(this);
    firstPotChipView_ = BaseView::make<PotsView>();
    firstPotChipView_->setObjectName(QStringLiteral("firstPotChipView"));
    firstPotChipView_->setParent(this);
    r2tPotChipView_ = BaseView::make<PotsView>();
    r2tPotChipView_->setObjectName(QStringLiteral("r2tPotChipView"));
    r2tPotChipView_->setParent(this);
    blindAndNameLabel_ = new LabelText(QString(), this);
    blindAndNameLabel_->setObjectName(QStringLiteral("blindAndNameLabel"));
    // The line's top is anchored 22 above the board's bottom further down, so the cards must be
    // drawn over it. Stacking needs both to be children of the same parent.
    blindAndNameLabel_->stackUnder(communityCardsCollection_);
    tableTextDetailLabel_ = new LabelText(QString(), this);
    tableTextDetailLabel_->setObjectName(QStringLiteral("tableTextDetailLabel"));
    dealerBountyLabel_ = new BetButton(this);
    dealerBountyLabel_->setObjectName(QStringLiteral("dealerBountyLabel"));
    dealerBountyLabel_->hide();

    potAmountLabel_->setTag(potLabelTag);
    QColor pill = Colors::navigationSolid();
    pill.setAlphaF(0.7f);
    potAmountLabel_->setBackgroundColor(pill);
    roundCorners(potAmountLabel_, 10);
    potAmountText_ = new LabelText(QString(), potAmountLabel_);
    potAmountText_->setObjectName(QStringLiteral("potAmountText"));
    const SkinConfig& skin = Skin::current();
    // A skin without a palette falls back to white text.
    potAmountText_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    potAmountText_->setFont(Fonts::customBoldFont(bySize(TableSizing::kPotLabelFonts, size_)));
    potAmountText_->setAlignment(Qt::AlignCenter);
    potAmountText_->setMaximumNumberOfLines(1);
    roundCorners(potAmountText_, 10);
    anchors(potAmountText_).pinEdgesToSuperview();

    // A faint line: its one colour at 40 %, not the label under an opacity effect (which draws it
    // off screen and walks the whole window's views at every paint).
    blindAndNameLabel_->setTextColor(QColor::fromRgbF(1, 1, 1, 0.4f));
    blindAndNameLabel_->setAlignment(Qt::AlignCenter);
    blindAndNameLabel_->setMaximumNumberOfLines(1);

    tableTextDetailLabel_->setFont(Fonts::customBoldFont(12.4));
    tableTextDetailLabel_->setAlignment(Qt::AlignCenter);
    tableTextDetailLabel_->setTextColor(Qt::white);
    tableTextDetailLabel_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.2f));
    roundCorners(tableTextDetailLabel_, 9.5);
    // The status text starts invisible by opacity, so it is laid out from the beginning and can
    // appear without a change of layout.
    Animations::setOpacity(tableTextDetailLabel_, 0);

    anchors(tableTextDetailLabel_).size(150, 40);
    anchors(tableTextDetailLabel_).centerX.equalTo(anchors(tableArea_).centerX);
    anchors(tableTextDetailLabel_).centerY.equalTo(anchors(tableArea_).centerY).offset(-kStatusLift);
    anchors(potAmountLabel_).width.equalTo(70);
    anchors(potAmountLabel_).height.equalTo(bySize(TableSizing::kPotLabelHeights, size_));
    anchors(potAmountLabel_).centerX.equalTo(anchors(tableArea_).centerX);
    anchors(potAmountLabel_).centerY.equalTo(anchors(tableArea_).centerY).offset(-kPotLabelLift);
    // The pots hang from the board's bottom edge. The second view takes its height on the table
    // and its left edge from the first, so moving or widening the first carries the second along,
    // 4 apart.
    anchors(firstPotChipView_).top.equalTo(anchors(communityCardsCollection_).bottom);
    anchors(firstPotChipView_).centerX.equalTo(anchors(tableArea_).centerX);
    anchors(firstPotChipView_).height.equalTo(chipHeight());
    anchors(r2tPotChipView_).centerY.equalTo(anchors(firstPotChipView_).centerY);
    anchors(r2tPotChipView_).left.equalTo(anchors(firstPotChipView_).right).offset(4);
    anchors(r2tPotChipView_).height.equalTo(chipHeight());
    anchors(blindAndNameLabel_).top.equalTo(anchors(communityCardsCollection_).bottom).offset(-22);
    anchors(blindAndNameLabel_).centerX.equalTo(anchors(potAmountLabel_).centerX);
}

// ---------------------------------------------------------------- size class

void TableContainerView::setSize(TableSizeClass size)
{
    // Returning here keeps a repeated call from starting the board's animation again.
    if (size == size_)
        return;
    const TableSizeClass old = size_;
    size_ = size;
    // Before set-up only the class is stored; setupView reads it when it makes the views.
    if (!isSetUp())
        return;
    potAmountText_->setFont(Fonts::customBoldFont(bySize(TableSizing::kPotLabelFonts, size)));
    blindAndNameLabel_->setFont(Fonts::customFont(bySize(TableSizing::kPotLabelFonts, size)));
    // The animation runs through setBoardScale, from the old class's fixed scale to the new one's.
    // It does not start from the present boardScale_, which may be somewhere between while an
    // earlier animation runs.
    Animations::property(this, "boardScale", bySize(TableSizing::kBoardScales, old), bySize(TableSizing::kBoardScales, size),
                         Timing(kBoardScaleSeconds));
    // The area gets the new class's overhang and the layout is settled before pots and seats are
    // placed. The seats are then redrawn in full, because chip fonts and the viewer depend on the
    // class.
    placeTableArea();
    Anchors::layoutIfNeeded(this);
    refreshPots();
    rebuildSeatLayout();
    updateSeats();
    refreshPotLabel();
}

void TableContainerView::setBoardScale(double scale)
{
    boardScale_ = scale;
    if (communityCardsCollection_)
        communityCardsCollection_->setContentScale(scale);
}

// ---------------------------------------------------------------- seats

void TableContainerView::tagSeats()
{
    // Every place is cleared first, so one that the new table does not use cannot keep the seat
    // index of the last table.
    for (int p = 0; p < PokerCustomLayout::seatCount; ++p) {
        playerCells_[p]->setTag(noSeatTag);
        playerChipViews_[p]->setTag(noSeatTag);
        foldCardViews_[p]->setTag(noSeatTag);
    }
    if (!tableData_)
        return;
    // A tournament table is in no lobby list: its seats go round as its seat count says.
    const QList<int> positions = tableData_->summary && !tableData_->summary->seatPositions.isEmpty()
                                     ? tableData_->summary->seatPositions
                                     : LobbyTable::seatPositionsFor(tableData_->maxPlayers);
    // The list is read as place by seat: with positions 0, 3, 6 the views at place 3 get tag 1 and
    // those at place 6 get tag 2, while the other places keep noSeatTag.
    for (int i = 0; i < positions.size(); ++i) {
        const int p = positions[i];
        // A position outside the places is skipped; that seat has no views, and tagged returns
        // null for it.
        if (p < 0 || p >= PokerCustomLayout::seatCount)
            continue;
        playerCells_[p]->setTag(i);
        playerChipViews_[p]->setTag(i);
        foldCardViews_[p]->setTag(i);
    }
}

void TableContainerView::updateSeats() { redrawSeats(nullptr); }

void TableContainerView::updateSeats(const QList<int>& seats) { redrawSeats(&seats); }

// Redraws all seats when given null, else the named ones, provided nothing that affects every seat
// has changed. Such shared values are gathered in a key and compared with the key of the last
// redraw.
void TableContainerView::redrawSeats(const QList<int>* only)
{
    // Returning this early leaves changedSeats_ and the old key as they are, so the pending seats
    // are drawn once the table's info is there.
    if (!tableData_ || !tableData_->info)
        return;
    const ActiveTableModel& table = *tableData_;
    const int n = int(table.info->players.size());
    tagSeats();
    // Whatever can change the look of seats nobody named belongs in this key; a value left out
    // would leave those seats stale after a partial redraw.
    SeatsKey key;
    key.table = &table;
    key.active = activeIndex_;
    // The table's own game status comes first, the lobby's stands in for it, and with neither the
    // phase stays empty.
    key.phase = table.gameStatus ? std::optional<int>(table.gameStatus->status.rawValue)
                : table.summary && table.summary->gameStatus ? std::optional<int>(table.summary->gameStatus->status.rawValue)
                                                               : std::nullopt;
    // Zero means that nobody is to act; it is skipped when the seats are collected below.
    key.turnPlayer = table.playerTurn ? table.playerTurn->playerID : 0;
    key.drawTurnPlayer = table.playerReturnCardsTurn ? table.playerReturnCardsTurn->playerID : 0;
    key.speed = table.speed.rawValue;
    key.currencyID = table.tableCurrency().currencyID;
    key.viewer = SeatViewer::current(size_);
    key.seated = table.info->player(key.viewer.playerID) != nullptr;
    key.replay = table.isReplayerTable();
    key.tournament = table.isTournament();
    key.draws = table.tripleDrawValues;
    for (const PokerPlayerCell* cell : std::as_const(playerCells_))
        key.tags.append(cell->tag());
    // If seat 3 is named and the key is unchanged, seat 3, the pending seats and those to act are
    // drawn. If the turn passes from one player to another, turnPlayer differs and all seats are
    // drawn, which also clears the clock of the seat that has acted.
    const bool all = !only || seatsKey_ != key;
    seatsKey_ = key;
    // Beside the seats named, the one to act: its clock runs.
    QList<int> seats;
    if (!all) {
        // The seats named, and any the engine says changed since the seats were last drawn.
        seats = *only + changedSeats_;
        if (activeIndex_)
            seats.append(*activeIndex_);
        for (const int id : {key.turnPlayer, key.drawTurnPlayer})
            if (const auto seat = id ? table.info->seatIndex(id) : std::nullopt)
                seats.append(*seat);
    }
    const Currency currency = table.tableCurrency();
    const double font = bySize(TableSizing::kChipFonts, size_);
    for (int i = 0; i < n; ++i) {
        if (!all && !seats.contains(i))
            continue;
        // An empty seat gives no player; its chip is set to 0 so that the previous player's bet
        // does not remain.
        const auto player = table.getPlayerByFakeIndex(i);
        if (ChipView* chip = tagged(playerChipViews_, i))
            chip->setAmount(player ? double(player->betAmount) : 0, currency, font);
        // The last argument is true only when the caller named no seats, not when a changed key
        // widened a partial redraw to all of them.
        if (PokerPlayerCell* cell = tagged(playerCells_, i))
            updatePlayerCell(cell, i, key.viewer, !only);
    }
    // Cleared after the drawing, when the pending seats have been covered by either kind of
    // redraw.
    changedSeats_.clear();
    updateSeatVisibility(table.summary ? table.summary->maxPlayers : n);
    // The player took or left the bottom centre seat, or his cards changed: the pots make room.
    if (firstPotChipView_ && !firstPotChipView_->pots.isEmpty()
        && firstPotChipView_->rowHole != TablePots::ownCardsHole(size_, ownCardsSeat()))
        refreshPots();
}

// The key of the last redraw holds no language, so naming seats could leave the others in the old
// one; the call without a list redraws them all.
void TableContainerView::localize()
{
    BaseView::localize();
    // The amounts are written in the language's way: the seats' and bets' here, the pots' too.
    updateSeats();
    refreshPots();
}

// For a single cell the viewer is looked up here; redrawSeats looks it up once and passes the same
// one for all its seats.
void TableContainerView::updatePlayerCell(PokerPlayerCell* cell, int seatIndex)
{
    updatePlayerCell(cell, seatIndex, SeatViewer::current(size_));
}

void TableContainerView::updatePlayerCell(PokerPlayerCell* cell, int seatIndex, const SeatViewer& viewer, bool again)
{
    if (!tableData_ || !cell || !tableData_->info || seatIndex < 0 || seatIndex >= tableData_->info->players.size())
        return;
    // An empty seat gives a null player: its pile is hidden below and the cell still gets a look.
    const auto player = seatPlayer(*tableData_, seatIndex);
    if (CardBackPile* fold = tagged(foldCardViews_, seatIndex)) {
        // The pile is a folded hand thrown in face down; cards still in play show at the seat.
        fold->setHidden(!(player && player->showsCardBacks && player->isFolded));
        // The pile is as thick as the hand: four known cards give four backs. Where the cards are
        // not known, two stand in.
        fold->setCardCount(player && player->cards ? int(player->cards->size()) : 2);
    }
    // Seat 0 is a real seat, so activeIndex_ is tested for being set before its value is compared.
    cell->showLook(seatLookOf(*tableData_, player, activeIndex_ && *activeIndex_ == seatIndex, viewer), again);
}

void TableContainerView::updateSeatVisibility(int count)
{
    // With debugging on, every place shows, whatever the table's seat count.
    const bool all = Debug::shared()->isEnabled;
    // New entries start at -1, which equals neither 0 nor 1, so the first pass counts as a change
    // for each place and sets its opacity.
    placeShown_.resize(playerCells_.size(), -1);
    for (int p = 0; p < playerCells_.size(); ++p) {
        const bool shows = all || playerCells_[p]->tag() < count;
        // The opacities are set when a place comes into use or goes out of it.
        const bool changed = placeShown_[p] != int(shows);
        placeShown_[p] = shows;
        if (changed)
            Animations::setOpacity(playerChipViews_[p], shows ? 1 : 0);
        // A seat and its folded cards decide themselves whether they show; a place the table
        // does not use is hidden as well, so that what hangs off its seat goes with it.
        for (BaseView* v : std::initializer_list<BaseView*>{playerCells_[p], foldCardViews_[p]}) {
            if (changed)
                Animations::setOpacity(v, shows ? 1 : 0);
            // Done on each pass and not just on a change, because updatePlayerCell may have shown
            // the pile again since. A place in use is not shown here, as its views decide that
            // themselves.
            if (!shows)
                v->hide();
        }
    }
}

void TableContainerView::configureSeatChips()
{
    if (!tableData_ || !tableData_->summary)
        return;
    // A table's details come whole (on joining, taking a seat, mid-hand too): each seat shows
    // the bet its player has in front of him, not an empty chip until he bets again.
    const Currency currency = tableData_->tableCurrency();
    // Relies on the tags as they stand and does not renew them; a seat without a chip view is
    // passed over.
    for (int i = 0; i < tableData_->summary->maxPlayers; ++i)
        if (ChipView* chip = tagged(playerChipViews_, i)) {
            const auto player = tableData_->getPlayerByFakeIndex(i);
            chip->setAmount(player ? double(player->betAmount) : 0, currency, bySize(TableSizing::kChipFonts, size_));
        }
}

const PokerPlayerCell* TableContainerView::ownCardsSeat() const
{
    // At the showdown too, when his hand is over.
    const PokerPlayerCell* mine = nullptr;
    // Reads the looks the cells were last given, so the answer is right only after the seats have
    // been drawn. Places without a seat are skipped because their cell can still hold the look of
    // an earlier table.
    for (const PokerPlayerCell* cell : playerCells_)
        if (cell->tag() != noSeatTag && cell->look().ownCards && cell->look().cards.count() > 0)
            mine = cell;
    return mine;
}

PokerPlayerCell* TableContainerView::seatCell(int index) const { return tagged(playerCells_, index); }

PokerPlayerCell* TableContainerView::mySeatCell() const
{
    const auto user = UserManager::shared()->currentUser;
    // Null for an onlooker, without a table or with nobody logged in.
    if (!tableData_ || !tableData_->imPlaying() || !user)
        return nullptr;
    // The cell already showing the player is preferred; the seat index from the table's info,
    // below, helps while no cell shows him yet.
    for (PokerPlayerCell* cell : playerCells_)
        if (cell->player() && cell->player()->playerID == user->id)
            return cell;
    if (!tableData_->info)
        return nullptr;
    const auto seat = tableData_->info->seatIndex(user->id);
    return seat ? tagged(playerCells_, *seat) : nullptr;
}

// ---------------------------------------------------------------- pots and labels

// The pots are made with their views, once the view is set up.
void TableContainerView::refreshPots()
{
    // The table may be null here and is passed on as such, whereas the pot label is refreshed only
    // with a table present.
    if (pots_)
        pots_->refreshPots(tableData_.get(), size_, ownCardsSeat());
}

void TableContainerView::refreshPotLabel()
{
    if (pots_ && tableData_)
        pots_->refreshPotLabel(*tableData_, size_);
}

void TableContainerView::showDealerBounty(const QString& text)
{
    if (pots_)
        pots_->showDealerBounty(text, size_);
}

void TableContainerView::updateTableImage()
{
    if (backgroundImageView_)
        backgroundImageView_->setArt(SkinControllerDataSource::tableArt());
    // While the backdrop is painted with the felt, the table picture's own view is hidden and its
    // repaint shows nothing, so this view has to repaint. The picture's name is part of the key of
    // the shared pixmaps, so a different name leads to a different pixmap.
    if (backdrop_->paints())
        update(); // the felt drawn with the backdrop is the new table picture
}

// ---------------------------------------------------------------- the felt over the backdrop

void TableContainerView::paintEvent(QPaintEvent* event)
{
    // False means the backdrop has drawn nothing, and the view paints itself as usual; after true,
    // its own painting would cover the felt.
    if (!backdrop_->paint(event))
        BaseView::paintEvent(event);
}

void TableContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // A new size can change whether the backdrop covers the view. Before setupView has made the
    // felt picture, the refresh finds no backdrop and changes nothing.
    backdrop_->refresh();
}

bool TableContainerView::event(QEvent* event)
{
    // The helper's event filter watches the backdrop alone, so this view's own moves, showing, new
    // parent and stacking must be reported from here. Resizing is reported by resizeEvent.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        backdrop_->refresh();
        break;
    default:
        break;
    }
    return BaseView::event(event);
}
