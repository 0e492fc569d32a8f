#include "table/widgets/PokerPlayerCell.h"

#include "chat/ChatBubble.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/protocol/NotificationNames.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinHeaderSection.h"
#include "table/widgets/BountyLabel.h"
#include "table/widgets/ContainerLabelView.h"
#include "table/widgets/DealerButtonGlint.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/QuietSetters.h"
#include "table/widgets/SeatChatBubble.h"
#include "table/widgets/SeatItemsLayout.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/ViewExtensions.h"
#include "widgets/WidgetsLogging.h"

#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
QColor paletteText()
{
    const SkinConfig& skin = Skin::current();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

// An artwork mirrored for the seats on the table's left, made once for all of them: a seat's
// frame changes with every turn.
QPixmap mirroredArtwork(const QPixmap& artwork)
{
    static QHash<qint64, QPixmap> made;
    const auto it = made.constFind(artwork.cacheKey());
    if (it != made.cend())
        return *it;
    if (made.size() >= 64) // a few frames per skin and theme
        made.clear();
    QPixmap mirrored = artwork.transformed(QTransform::fromScale(-1, 1));
    mirrored.setDevicePixelRatio(artwork.devicePixelRatio());
    made.insert(artwork.cacheKey(), mirrored);
    return mirrored;
}
// The seat shows at its table: it has a look and is neither hidden nor faded out.
bool shownAtTable(const PokerPlayerCell& seat)
{
    return !seat.isHidden() && Animations::opacity(&seat) > 0 && seat.hasLook();
}
} // namespace

PokerPlayerCell::PokerPlayerCell(QWidget* parent)
    : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("pokerPlayerCell"));
    cardsView_ = BaseView::make<PlayerCardContainer>();

    drawCardsAmountLabel_ = BaseView::make<ContainerLabelView>();
    drawCardsAmountLabel_->setObjectName(QStringLiteral("drawCardsAmountLabel"));
    Animations::setOpacity(drawCardsAmountLabel_, 0);
    bountyAmountLabelView_ = BaseView::make<BountyLabel>();
    bubble_ = new SeatChatBubble(this, *this, overhang_.get());

    noteIcon_ = new AspectFitImage(SkinImages::note());
    noteIcon_->setObjectName(QStringLiteral("noteIcon"));
    dealerImage_ = new AspectFitImage();
    dealerImage_->setObjectName(QStringLiteral("dealerImage"));
    dealerImage_->hide();
    dealerGlint_ = new DealerButtonGlint(dealerImage_, this);
    markImage_ = new AspectFitImage(SkinImages::macProMark());
    markImage_->setObjectName(QStringLiteral("markImage"));

    const SkinConfig& skin = Skin::current();
    playerNameLabel_ = new LabelText();
    playerNameLabel_->setObjectName(QStringLiteral("playerNameLabel"));
    if (skin.palette)
        playerNameLabel_->setTextColor(skin.useAltTextColor ? skin.palette->secondaryColor : skin.palette->textColor);
    playerNameLabel_->setAlignment(Qt::AlignCenter);
    // One line beside the picture; a name too long for it ends in an ellipsis.
    playerNameLabel_->setMaximumNumberOfLines(1);
    playerNameLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);

    detailLabel_ = new LabelText();
    detailLabel_->setObjectName(QStringLiteral("detailLabel"));
    detailLabel_->setTextColor(paletteText());
    detailLabel_->setFont(Fonts::customBoldFont(10));
    detailLabel_->setMaximumNumberOfLines(1);
    detailLabel_->setLineBreakMode(LineBreakMode::TruncatingTail);

    playerFrameBackgroundImage_ = new PokerImageView();
    playerFrameBackgroundImage_->setObjectName(QStringLiteral("playerFrameBackgroundImage"));
    playerFrameBackgroundImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    timeBankLine_ = new ClockBar();
    timeBankLine_->setBackgroundColor(Qt::white);
    roundCorners(timeBankLine_, 1.8);
    profileImageView_ = new AspectFillImage();
    profileImageView_->setObjectName(QStringLiteral("profileImageView"));
    profileImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    profileImageView_->installEventFilter(this); // the clock bar's length follows the avatar's width

    SeatItemsLayout::Items items;
    items.playerFrameBackgroundImage = playerFrameBackgroundImage_;
    items.profileImageView = profileImageView_;
    items.playerNameLabel = playerNameLabel_;
    items.detailLabel = detailLabel_;
    items.markImage = markImage_;
    items.dealerImage = dealerImage_;
    items.noteIcon = noteIcon_;
    items.bountyAmountLabelView = bountyAmountLabelView_;
    items.drawCardsAmountLabel = drawCardsAmountLabel_;
    items.timeBankLine = timeBankLine_;
    items.cardsView = cardsView_;
    layout_ = std::make_unique<SeatItemsLayout>(this, *this, items, overhang_.get());
}

PokerPlayerCell::~PokerPlayerCell()
{
    // The views this cell watches may outlive this body (the overhanging ones go with their
    // host): the events of their end must not reach a cell half destroyed.
    if (profileImageView_)
        profileImageView_->removeEventFilter(this);
    detachCards();
}

void PokerPlayerCell::setupView()
{
    // Drawn in this order, later ones above earlier ones; the overhanging ones above the seat.
    profileImageView_->setParent(this);
    playerFrameBackgroundImage_->setParent(this);
    overhang_->add(noteIcon_);
    overhang_->add(bountyAmountLabelView_);
    overhang_->add(drawCardsAmountLabel_);
    overhang_->add(dealerImage_);
    playerNameLabel_->setParent(this);
    overhang_->add(markImage_);
    detailLabel_->setParent(this);
    timeBankLine_->setParent(this);
    overhang_->add(bubble_->view(), OverhangingViews::Stacking::top);
    bubble_->view()->hide(); // until the first message
    overhang_->add(cardsView_, OverhangingViews::Stacking::below, true);
    layout_->reset();
    setupDealerImage();
    if (!listensToTheme_) {
        listensToTheme_ = true;
        addListener(&PokerPlayerCell::themeUpdated, NotificationNames::themeChanged);
    }
}

bool PokerPlayerCell::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    if (e->type() == QEvent::ParentChange && !parentWidget())
        detachCards();
    if (overhang_->ownerEvent(e)) {
        // The items' constraints to the seat were dropped with the move: make them again.
        layout_->reset();
        applySide();
        showClock();
        bubble_->place();
    }
    return handled;
}

void PokerPlayerCell::detachCards()
{
    if (!cardsView_)
        return;
    cardsView_->cardSelectionChange = nullptr;
    cardsView_->setCards(QList<std::optional<Card>>{});
}

bool PokerPlayerCell::itemShown(const QWidget* item) const
{
    if (!item)
        return false;
    if (overhang_->views().contains(const_cast<QWidget*>(item)))
        return overhang_->isWanted(item);
    return !item->isHidden();
}

void PokerPlayerCell::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // The seat's items are placed from its size.
    applySide();
    showClock();
    bubble_->place();
}

QList<PokerPlayerCell*> PokerPlayerCell::shownSeats(const QWidget* table)
{
    QList<PokerPlayerCell*> out;
    if (table)
        for (QObject* child : table->children())
            if (auto* seat = qobject_cast<PokerPlayerCell*>(child); seat && shownAtTable(*seat))
                out << seat;
    return out;
}

void PokerPlayerCell::placeCardsSoon()
{
    if (cardsReplaceQueued_)
        return;
    cardsReplaceQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
        cardsReplaceQueued_ = false;
        layout_->placeCards();
    }, Qt::QueuedConnection);
}

void PokerPlayerCell::moveEvent(QMoveEvent* event)
{
    BaseView::moveEvent(event);
    // The player's own cards find their room again once every seat has moved.
    if (look_.ownCards)
        placeCardsSoon();
}

void PokerPlayerCell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    pressed_ = event->button() == Qt::LeftButton;
}

void PokerPlayerCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: its first click was answered already, here or by a
    // popup that has gone since (confirming a buy-in over the seat). It starts no click.
    event->accept();
    pressed_ = false;
}

void PokerPlayerCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    // The table window decides what a click means (taking an empty seat, a note on a player).
    if (click && onClick)
        onClick();
}

Qt::Alignment PokerPlayerCell::nameAlignment() const
{
    const Qt::Alignment h = side_ && *side_ == HorizontalPlayerSide::right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

void PokerPlayerCell::setFrameArtwork(const QPixmap& artwork)
{
    frameArtwork_ = artwork;
    QPixmap shown = artwork;
    if (mirrored() && !artwork.isNull())
        shown = mirroredArtwork(artwork);
    if (playerFrameBackgroundImage_->image().cacheKey() != shown.cacheKey())
        playerFrameBackgroundImage_->setImage(shown);
}

// The frame the look names; an empty seat under the pointer shows the hover frame.
QPixmap PokerPlayerCell::frameFor(bool hovered) const
{
    if (!shown_)
        return QPixmap();
    if (look_.empty)
        return hovered ? SkinImages::named(QStringLiteral("player_frame_active")) : SkinImages::macTakeASeat();
    return SkinImages::named(look_.frame);
}

// ---------------------------------------------------------------- the look

void PokerPlayerCell::refresh(const std::shared_ptr<const ActiveTableModel>& table, const std::shared_ptr<Player>& player,
                              TableSizeClass size, bool acting)
{
    if (!table)
        return;
    showLook(seatLookOf(*table, player, acting, SeatViewer::current(size)));
}

void PokerPlayerCell::showLook(const SeatLook& look, bool again)
{
    if (!isSetUp())
        finishInit();
    // Only the parts that differ from the look shown are drawn again: most redraws of a seat
    // change its stack or its clock alone.
    const bool all = again || !shown_;
    const unsigned parts = all ? ~0u : look.partsDifferentFrom(look_);
    if (!all && parts == 0) {
        look_.player = look.player;
        return;
    }
    if (again)
        shownAvatar_.clear(); // drawn anew: the avatar is loaded again too
    shown_ = true;
    look_ = look;
    const auto changed = [parts](unsigned part) { return (parts & part) != 0; };
    setSize(look.size);
    // The orientation comes from the seat position alone; known before the texts are aligned by it.
    const std::optional<HorizontalPlayerSide> sideWas = side_;
    if (cellPosition_)
        side_ = cellPosition_->playerSide();
    const bool sideChanged = all || side_ != sideWas;
    quiet::setViewHidden(this, look.hidden);
    if (changed(SeatLook::avatarPart))
        showAvatar();
    if (changed(SeatLook::toolTipPart))
        applyToolTips();
    if (sideChanged || changed(SeatLook::textsPart))
        showTexts();
    if (changed(SeatLook::badgesPart))
        showBadges();
    if (changed(SeatLook::drawsPart))
        showDrawCounts();
    if (changed(SeatLook::cardsPart))
        showCards();
    if (sideChanged || changed(SeatLook::framePart))
        setFrameArtwork(frameFor(hovered_));
    if (sideChanged || changed(SeatLook::clockPart))
        showClock();
    if (changed(SeatLook::visibilityPart)) {
        Animations::setOpacity(this, look.faded ? 0 : 1);
        overhang_->syncVisibility();
    }
    // The items' places: the side's constraints, else the cards' row alone.
    if (sideChanged || changed(SeatLook::placesPart))
        applySide();
}

void PokerPlayerCell::localize()
{
    // The texts come with the look: the table view draws its seats again in the new language.
}

void PokerPlayerCell::showAvatar()
{
    switch (look_.avatarKind) {
    case SeatLook::Avatar::player:
        // Loaded once for each avatar the seat shows (a load repaints the seat).
        if (shownAvatar_ != look_.avatar || profileImageView_->contents().isNull()) {
            shownAvatar_ = look_.avatar;
            profileImageView_->loadAvatar(look_.avatar);
        }
        return;
    case SeatLook::Avatar::placeholder: quiet::setFillImage(profileImageView_, SkinImages::defaultAvatar()); break;
    case SeatLook::Avatar::takeASeat: quiet::setFillImage(profileImageView_, SkinImages::macAvatarTakeASeat()); break;
    }
    shownAvatar_.clear();
}

void PokerPlayerCell::applyToolTips()
{
    if (profileImageView_->toolTip() != look_.toolTip)
        profileImageView_->setToolTip(look_.toolTip);
    const auto apply = [this](QWidget* w) {
        if (w->toolTip() != look_.toolTip)
            w->setToolTip(look_.toolTip);
    };
    apply(this);
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child))
            apply(w);
    for (QWidget* w : overhang_->views())
        apply(w);
}

void PokerPlayerCell::showTexts()
{
    quiet::setLabelText(playerNameLabel_, look_.name);
    quiet::setLabelColor(playerNameLabel_, Qt::white);
    quiet::setLabelAlignment(playerNameLabel_, nameAlignment());
    quiet::setViewFont(detailLabel_, Fonts::customFont(textSize()));
    quiet::setLabelText(detailLabel_, look_.detail);
    // Another player's shown hand may take two lines; the stack and statuses one.
    const bool shownHand = look_.detailKind == SeatLook::Detail::shownHand;
    quiet::setLabelColor(detailLabel_, shownHand ? Colors::accentText() : QColor(Qt::white));
    quiet::setLabelAlignment(detailLabel_, look_.detailKind == SeatLook::Detail::allIn ? Qt::AlignCenter : nameAlignment());
    if (detailLabel_->maximumNumberOfLines() != (shownHand ? 0 : 1))
        detailLabel_->setMaximumNumberOfLines(shownHand ? 0 : 1);
    const LineBreakMode mode = shownHand ? LineBreakMode::WordWrapping : LineBreakMode::TruncatingTail;
    if (detailLabel_->lineBreakMode() != mode)
        detailLabel_->setLineBreakMode(mode);
}

void PokerPlayerCell::showBadges()
{
    // Whether a badge shows is set as the seat's wish, also while the seat is hidden: a hidden
    // item's own hide() would leave no trace, and a seat shown later would show it.
    bountyAmountLabelView_->setBounty(look_.bounty, look_.currency);
    overhang_->setWanted(bountyAmountLabelView_, look_.bounty != 0);
    overhang_->setWanted(markImage_, look_.pro);
    overhang_->setWanted(dealerImage_, look_.dealer);
    overhang_->setWanted(noteIcon_, look_.note);
    if (!look_.empty && UserManager::shared()->currentUser)
        quiet::setFitImage(noteIcon_, SkinImages::named(QStringLiteral("note_") + QString::number(look_.noteColour + 1)));
}

void PokerPlayerCell::showCards()
{
    cardsView_->setCards(look_.cards.list.value_or(QList<std::optional<Card>>{}));
    overhang_->setWanted(cardsView_, look_.cardsShown);
}

void PokerPlayerCell::setHovered(bool hovered)
{
    hovered_ = hovered;
    if (look_.empty)
        setFrameArtwork(frameFor(hovered));
}

// ---------------------------------------------------------------- layout

void PokerPlayerCell::applySide()
{
    if (!side_ || !isSetUp())
        return;
    setFrameArtwork(frameFor(hovered_));
    layout_->placeSide();
}

void PokerPlayerCell::showClock()
{
    if (!isSetUp())
        return;
    layout_->placeClock();
    const bool flip = mirrored();
    // It shrinks toward the avatar, on its own until the room's next tick.
    timeBankLine_->setAnchoredRight(!flip);
    timeBankLine_->run(look_.clockFraction(), look_.clockFraction(SeatLook::kClockTickSeconds),
                        int(SeatLook::kClockTickSeconds * 1000));
    const bool running = look_.clockSeconds != 0;
    quiet::setViewHidden(timeBankLine_, !running);
}

// ---------------------------------------------------------------- chat bubble, cards' zone, dealer

void PokerPlayerCell::showChatBubble(const QString& text)
{
    if (!isSetUp())
        finishInit();
    bubble_->show(text);
}

QRectF PokerPlayerCell::cardZone() const
{
    // A row of at least two cards, as layoutCards() places it, above the seat.
    QRectF zone = layout_->cardRow(look_.cards.count());
    if (overhang_->isWanted(cardsView_) && cardsView_->parentWidget() == parentWidget())
        zone |= QRectF(cardsView_->geometry());
    return zone;
}

QList<SeatZone> PokerPlayerCell::seatZones(bool bubbles) const
{
    QList<SeatZone> zones;
    if (const QWidget* table = parentWidget())
        for (QObject* child : table->children())
            if (auto* seat = qobject_cast<const PokerPlayerCell*>(child); seat && shownAtTable(*seat)) {
                SeatZone zone;
                zone.seat = QRectF(seat->geometry());
                zone.cards = seat->cardZone();
                zone.self = seat == this;
                if (const ChatBubble* bubble = seat->chatBubble(); bubbles && seat->itemShown(bubble) && bubble->width() > 0)
                    zone.bubble = QRectF(bubble->geometry());
                zones << zone;
            }
    return zones;
}

void PokerPlayerCell::setupDealerImage() { dealerGlint_->loadFrames(); }

bool PokerPlayerCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == profileImageView_ && event->type() == QEvent::Resize && shown_)
        showClock();
    return BaseView::eventFilter(watched, event);
}

void PokerPlayerCell::themeUpdated() { setupDealerImage(); }

// ---------------------------------------------------------------- size class

void PokerPlayerCell::setSize(TableSizeClass size)
{
    if (size == size_)
        return;
    size_ = size;
    const double t = textSize();
    playerNameLabel_->setFont(Fonts::customFont(t));
    detailLabel_->setFont(Fonts::customFont(t));
    drawCardsAmountLabel_->setLabelFont(Fonts::customFont(t));
    for (LabelText* label : drawCardsAmountLabel_->labels()) {
        label->setFont(Fonts::customFont(t));
        label->setAlignment(Qt::AlignCenter);
    }
    bountyAmountLabelView_->setTextFont(Fonts::customBoldFont(t));
    layoutCards();
    showClock();
    QTimer::singleShot(100, this, &PokerPlayerCell::showCards);
}

// ---------------------------------------------------------------- hole cards and draw counts

double PokerPlayerCell::holeCardWidth() const { return SeatItemsLayout::holeCardWidth(size_); }

void PokerPlayerCell::layoutCards() { layout_->placeCards(); }

void PokerPlayerCell::setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange)
{
    cardsView_->setSelectionEnabled(enabled);
    cardsView_->cardSelectionChange = std::move(onChange);
}

void PokerPlayerCell::showDrawCounts()
{
    if (!look_.draws.isEmpty()) {
        drawCardsAmountLabel_->setActiveIndex(look_.drawMark);
        qCDebug(lcWidgets) << "ActiveIndex:" << drawCardsAmountLabel_->activeIndex();
        drawCardsAmountLabel_->setValues(look_.draws);
        drawCardsAmountLabel_->reloadLabels();
        return;
    }
    // No counts, as already shown: nothing to rebuild.
    if (drawCardsAmountLabel_->isSetUp() && drawCardsAmountLabel_->values().isEmpty()
        && drawCardsAmountLabel_->activeIndex() == -1 && drawCardsAmountLabel_->labels().isEmpty()
        && Animations::opacity(drawCardsAmountLabel_) == 0)
        return;
    drawCardsAmountLabel_->setActiveIndex(-1);
    drawCardsAmountLabel_->setValues({});
    drawCardsAmountLabel_->reloadLabels();
}

double PokerPlayerCell::drawCountsWidth() const
{
    return SeatItemsLayout::drawCountsWidth(look_.draws, drawCardsAmountLabel_->labelFont());
}
