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
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/TableCardBack.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/ViewExtensions.h"
#include "widgets/WidgetsLogging.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {
QColor paletteText()
{
    const SkinConfig& skin = Skin::current();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

// Setters that leave a view alone when it already shows the value: a seat is redrawn on most
// game messages, and each needless set costs a repaint, some a new layout of the table.
void setLabelText(LabelText* label, const QString& text)
{
    if (label->text() != text || !label->attributedText().isEmpty())
        label->setText(text);
}

void setLabelColor(LabelText* label, const QColor& color)
{
    const QPalette& pal = label->palette();
    if (pal.color(QPalette::Text) != color || pal.color(QPalette::WindowText) != color)
        label->setTextColor(color);
}

void setLabelAlignment(LabelText* label, Qt::Alignment alignment)
{
    if (label->alignment() != alignment)
        label->setAlignment(alignment);
}

// Hides or shows a view unless it already is so by its own wish (a view never shown nor hidden
// yet follows its parent: it is hidden for good only by hide()).
void setViewHidden(QWidget* view, bool hidden)
{
    if (view->isHidden() != hidden || !view->testAttribute(Qt::WA_WState_ExplicitShowHide))
        view->setHidden(hidden);
}

void setViewFont(QWidget* view, const QFont& font)
{
    if (view->font() != font)
        view->setFont(font);
}

void setFillImage(AspectFillImage* view, const QPixmap& image)
{
    if (view->image().cacheKey() != image.cacheKey() || view->contents().cacheKey() != image.cacheKey())
        view->setImage(image);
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

void setFitImage(AspectFitImage* view, const QPixmap& image)
{
    if (view->image().cacheKey() != image.cacheKey() || view->contents().cacheKey() != image.cacheKey() || view->shouldLoop())
        view->setImage(image);
}
} // namespace

PokerPlayerCell::PokerPlayerCell(QWidget* parent) : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("pokerPlayerCell"));
    cardsView_ = BaseView::make<PlayerCardContainer>();

    drawCardsAmountLabel_ = BaseView::make<ContainerLabelView>();
    drawCardsAmountLabel_->setObjectName(QStringLiteral("drawCardsAmountLabel"));
    Animations::setOpacity(drawCardsAmountLabel_, 0);
    bountyAmountLabelView_ = BaseView::make<BountyLabel>();
    chatBubble_ = BaseView::make<ChatBubble>();
    bubbleTimer_.setSingleShot(true);
    connect(&bubbleTimer_, &QTimer::timeout, chatBubble_.data(), &QWidget::hide);

    noteIcon_ = new AspectFitImage(SkinImages::note());
    noteIcon_->setObjectName(QStringLiteral("noteIcon"));
    dealerImage_ = new AspectFitImage();
    dealerImage_->setObjectName(QStringLiteral("dealerImage"));
    dealerImage_->hide();
    dealerImage_->installEventFilter(this); // the glint runs while the button shows
    markImage_ = new AspectFitImage(SkinImages::macProMark());
    markImage_->setObjectName(QStringLiteral("markImage"));

    const SkinConfig& skin = Skin::current();
    playerNameLabel_ = new LabelText();
    playerNameLabel_->setObjectName(QStringLiteral("playerNameLabel"));
    if (skin.palette)
        playerNameLabel_->setTextColor(skin.useAltTextColor ? skin.palette->secondaryColor : skin.palette->textColor);
    playerNameLabel_->setAlignment(Qt::AlignCenter);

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
}

PokerPlayerCell::~PokerPlayerCell()
{
    // The views this cell watches may outlive this body (the overhanging ones go with their
    // host): the events of their end must not reach a cell half destroyed.
    if (dealerImage_)
        dealerImage_->removeEventFilter(this);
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
    overhang_->add(chatBubble_, OverhangingViews::Stacking::top);
    chatBubble_->hide(); // until the first message
    overhang_->add(cardsView_, OverhangingViews::Stacking::below, true);
    makeStartingConstraints();
    setupDealerImage();
    if (!listensToTheme_) {
        listensToTheme_ = true;
        addListener(&PokerPlayerCell::themeUpdated, NotificationNames::themeChanged);
    }
}

void PokerPlayerCell::makeStartingConstraints()
{
    // These views' constraints are made anew below; the clock's and the cards' are remade next.
    sideLayout_.reset();
    cardsLayout_.reset();
    timeBankLayout_.reset();
    Anchors::remakeConstraints(playerFrameBackgroundImage_, [this](ViewAnchors& a) {
        a.left.equalTo(anchors(this).left);
        a.top.equalTo(anchors(this).top);
        a.right.equalTo(anchors(this).right);
        a.bottom.equalTo(anchors(this).bottom);
    });
    Anchors::remakeConstraints(markImage_, [this](ViewAnchors& a) {
        a.centerY.equalTo(anchors(detailLabel_).centerY);
        a.left.equalTo(anchors(this).left);
        a.width.equalTo(33);
        a.height.equalTo(33);
    });
    Anchors::remakeConstraints(noteIcon_, [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(profileImageView_).centerX);
        a.centerY.equalTo(anchors(profileImageView_).bottom);
        a.width.equalTo(30);
        a.height.equalTo(30);
    });
    Anchors::remakeConstraints(drawCardsAmountLabel_, [this](ViewAnchors& a) {
        a.centerX.equalTo(anchors(this).centerX);
        a.top.equalTo(anchors(this).top);
        a.width.equalTo(19);
        a.height.equalTo(19);
    });
}

bool PokerPlayerCell::event(QEvent* e)
{
    const bool handled = BaseView::event(e);
    if (e->type() == QEvent::ParentChange && !parentWidget())
        detachCards();
    if (overhang_->ownerEvent(e)) {
        // The items' constraints to the seat were dropped with the move: make them again.
        makeStartingConstraints();
        applySide();
        showClock();
        if (chatBubble_->lastMessage)
            placeChatBubble();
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
    if (chatBubble_->lastMessage)
        placeChatBubble();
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

void PokerPlayerCell::refresh(const std::shared_ptr<ActiveTableModel>& table, const std::shared_ptr<Player>& player,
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
    setViewHidden(this, look.hidden);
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
    case SeatLook::Avatar::placeholder: setFillImage(profileImageView_, SkinImages::defaultAvatar()); break;
    case SeatLook::Avatar::takeASeat: setFillImage(profileImageView_, SkinImages::macAvatarTakeASeat()); break;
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
    setLabelText(playerNameLabel_, look_.name);
    setLabelColor(playerNameLabel_, Qt::white);
    setLabelAlignment(playerNameLabel_, nameAlignment());
    setViewFont(detailLabel_, Fonts::customFont(textSize()));
    setLabelText(detailLabel_, look_.detail);
    // Another player's shown hand may take two lines; the stack and statuses one.
    const bool shownHand = look_.detailKind == SeatLook::Detail::shownHand;
    setLabelColor(detailLabel_, shownHand ? Colors::accentText() : QColor(Qt::white));
    setLabelAlignment(detailLabel_, look_.detailKind == SeatLook::Detail::allIn ? Qt::AlignCenter : nameAlignment());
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
        setFitImage(noteIcon_, SkinImages::named(QStringLiteral("note_") + QString::number(look_.noteColour + 1)));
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
    const double H = height(), W = width();
    setFrameArtwork(frameFor(hovered_));
    if (profileImageView_->layer().cornerRadius != 0.4 * H || !profileImageView_->layer().masksToBounds)
        profileImageView_->setCornerRadius(0.4 * H, true);
    const bool flip = mirrored();
    const bool seated = !look_.empty && !look_.name.isEmpty();
    setViewFont(playerNameLabel_, Fonts::customFont(textSize()));
    const double drawHeight = Fonts::sizeOf(drawCardsAmountLabel_->labelFont()) + 8;
    const SideLayout wanted{H, W, seated ? std::max(drawHeight, drawCountsWidth()) : 0, seated ? drawHeight : 0, flip, seated};
    if (sideLayout_ != wanted) {
        sideLayout_ = wanted;
        Anchors::remakeConstraints(profileImageView_, [&](ViewAnchors& a) {
            a.width.equalTo(anchors(playerFrameBackgroundImage_).height).offset(-0.14 * H);
            a.height.equalTo(anchors(playerFrameBackgroundImage_).height).offset(-0.14 * H);
            a.centerY.equalTo(anchors(playerFrameBackgroundImage_).centerY);
            if (flip)
                a.centerX.equalTo(anchors(playerFrameBackgroundImage_).left).offset(0.172 * W);
            else
                a.centerX.equalTo(anchors(playerFrameBackgroundImage_).right).offset(-0.172 * W);
        });
        if (seated) {
            layoutSeatedPlayer();
        } else {
            Anchors::remakeConstraints(playerNameLabel_, [&](ViewAnchors& a) {
                a.top.equalTo(anchors(playerFrameBackgroundImage_).top).offset(H / 15);
                if (flip) {
                    a.right.equalTo(anchors(playerFrameBackgroundImage_).right);
                    a.left.equalTo(anchors(profileImageView_).right);
                } else {
                    a.left.equalTo(anchors(playerFrameBackgroundImage_).left);
                    a.right.equalTo(anchors(profileImageView_).left);
                }
            });
        }
    }
    layoutCards();
}

void PokerPlayerCell::layoutSeatedPlayer()
{
    const double H = height();
    const bool flip = mirrored();
    Anchors::remakeConstraints(playerNameLabel_, [&](ViewAnchors& a) {
        if (flip) {
            a.right.equalTo(anchors(this).right).offset(-6);
            a.left.equalTo(anchors(profileImageView_).right).offset(6);
        } else {
            a.left.equalTo(anchors(this).left).offset(6);
            // Reaches 6 points into the avatar, under the ring.
            a.right.equalTo(anchors(profileImageView_).left).offset(6);
        }
        a.height.equalTo(0.3 * H);
        a.top.equalTo(anchors(playerFrameBackgroundImage_).top).offset(0.15 * H);
    });
    Anchors::remakeConstraints(markImage_, [&](ViewAnchors& a) {
        a.centerY.equalTo(anchors(detailLabel_).centerY);
        if (flip)
            a.right.equalTo(anchors(this).right);
        else
            a.left.equalTo(anchors(this).left);
        a.width.equalTo(anchors(playerFrameBackgroundImage_).height).multipliedBy(0.45);
        a.height.equalTo(anchors(playerFrameBackgroundImage_).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(detailLabel_, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(playerNameLabel_).left);
        a.right.equalTo(anchors(playerNameLabel_).right);
        a.top.equalTo(anchors(playerNameLabel_).bottom);
        a.height.equalTo(0.3 * H);
    });
    // The seats on the table's sides have their bet level with them, toward the middle: their
    // button sits on the seat's top edge, above the bet.
    const bool sideSeat = cellPosition_ && (*cellPosition_ == 2 || *cellPosition_ == 3 || *cellPosition_ == 7 || *cellPosition_ == 8);
    Anchors::remakeConstraints(dealerImage_, [&](ViewAnchors& a) {
        if (flip)
            a.right.equalTo(anchors(this).right).offset(10);
        else
            a.left.equalTo(anchors(this).left).offset(-10);
        if (sideSeat)
            a.bottom.equalTo(anchors(this).top).offset(0.45 * 0.25 * H);
        else
            a.top.equalTo(anchors(this).top).offset(7);
        a.width.equalTo(anchors(playerFrameBackgroundImage_).height).multipliedBy(0.45);
        a.height.equalTo(anchors(playerFrameBackgroundImage_).height).multipliedBy(0.45);
    });
    Anchors::remakeConstraints(bountyAmountLabelView_, [&](ViewAnchors& a) {
        a.height.equalTo(18);
        a.centerY.equalTo(anchors(profileImageView_).bottom);
        a.right.equalTo(anchors(profileImageView_).right).offset(8);
    });
    const double h = Fonts::sizeOf(drawCardsAmountLabel_->labelFont()) + 8;
    const double w = std::max(h, drawCountsWidth());
    Anchors::remakeConstraints(drawCardsAmountLabel_, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(this).centerX);
        a.top.equalTo(anchors(profileImageView_).bottom);
        a.height.equalTo(h);
        a.width.equalTo(w);
    });
}

void PokerPlayerCell::showClock()
{
    if (!isSetUp())
        return;
    // The bar's full length; the bar shows the clock's fraction of it.
    double full = width() - profileImageView_->width() - 16;
    if (!std::isfinite(full) || full < 0)
        full = 0;
    const double H = height();
    const bool flip = mirrored();
    const double frameWidth = playerFrameBackgroundImage_->width();
    // The bar's place changes with the seat alone: the running clock needs no layout.
    const TimeBankLayout wanted{full, H, frameWidth, flip};
    if (timeBankLayout_ != wanted) {
        timeBankLayout_ = wanted;
        Anchors::remakeConstraints(timeBankLine_, [&](ViewAnchors& a) {
            if (flip)
                a.left.equalTo(anchors(this).left).offset(0.31 * frameWidth);
            else
                a.right.equalTo(anchors(this).right).offset(-0.31 * frameWidth);
            a.width.equalTo(full);
            a.height.equalTo(0.1 * H);
            a.bottom.equalTo(anchors(playerFrameBackgroundImage_).bottom).offset(-0.14 * H);
        });
    }
    // It shrinks toward the avatar, on its own until the room's next tick.
    timeBankLine_->setAnchoredRight(!flip);
    timeBankLine_->run(look_.clockFraction(), look_.clockFraction(SeatLook::kClockTickSeconds),
                        int(SeatLook::kClockTickSeconds * 1000));
    const bool running = look_.clockSeconds != 0;
    setViewHidden(timeBankLine_, !running);
}

// ---------------------------------------------------------------- chat bubble and dealer

void PokerPlayerCell::showChatBubble(const QString& text)
{
    if (!isSetUp())
        finishInit();
    chatBubble_->lastMessage = text;
    chatBubble_->lbl()->setText(text);
    bubbleTimer_.stop();
    Animations::setOpacity(chatBubble_, 1);
    chatBubble_->show();
    placeChatBubble();
    chatBubble_->raise();
    Anchors::layoutIfNeeded(overhang_->host());
}

QRectF PokerPlayerCell::cardZone() const
{
    // A row of at least two cards, as layoutCards() places it, above the seat.
    const double h = bySize(kHoleCardHeights, size_) * look_.cardScale;
    const double w = holeCardWidth() * look_.cardScale;
    const double n = std::max(2.0, double(look_.cards.count()));
    const double rowWidth = w / 2 + n * w / 2, rowHeight = h * (1 + PlayerCardContainer::kHang);
    const double bottom = y() + (look_.ownCards ? 0.0 : look_.cardLift + h * PlayerCardContainer::kHang);
    QRectF zone(x() + width() / 2.0 - rowWidth / 2, bottom - rowHeight, rowWidth, rowHeight);
    if (overhang_->isWanted(cardsView_) && cardsView_->parentWidget() == parentWidget())
        zone |= QRectF(cardsView_->geometry());
    return zone;
}

std::optional<QPointF> PokerPlayerCell::freeChatBubblePlace(const QSizeF& size) const
{
    QWidget* host = parentWidget();
    if (!host || overhang_->host() != host || width() <= 0 || height() <= 0)
        return std::nullopt;
    // What a bubble must leave readable: every seat shown, the cards it holds or will be dealt,
    // and the other seats' bubbles.
    QList<QRectF> taken;
    for (QObject* child : host->children()) {
        auto* seat = qobject_cast<PokerPlayerCell*>(child);
        if (!seat || seat->isHidden() || Animations::opacity(seat) <= 0 || !seat->shown_)
            continue;
        taken << QRectF(seat->geometry()) << seat->cardZone();
        if (seat != this && seat->overhang_->isWanted(seat->chatBubble_) && seat->chatBubble_->width() > 0)
            taken << QRectF(seat->chatBubble_->geometry());
    }
    // Under the seat (clear of the note tag on the avatar's lower edge), else over its cards;
    // centred on the avatar and kept inside the table view.
    const double W = width(), H = height();
    const double avatarX = mirrored() ? 0.172 * W : W - 0.172 * W;
    const double gap = bySize(kNoteSizes, size_) / 2 + 2;
    const double above = cardZone().top() - y() - gap - size.height();
    for (const double top : {H + gap, above}) {
        const double left = std::clamp(x() + avatarX - size.width() / 2, 0.0, std::max(0.0, host->width() - size.width()));
        const QRectF place(left, y() + top, size.width(), size.height());
        if (place.top() < 0 || place.bottom() > host->height() || place.right() > host->width())
            continue;
        if (std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF& r) { return r.intersects(place); }))
            return place.topLeft() - QPointF(x(), y());
    }
    return std::nullopt;
}

void PokerPlayerCell::placeChatBubble()
{
    const QSizeF size = ChatBubble::sizeFor(chatBubble_->lastMessage.value_or(QString()));
    const double H = height();
    const std::optional<QPointF> free = freeChatBubblePlace(size);
    Anchors::remakeConstraints(chatBubble_, [&](ViewAnchors& a) {
        if (free) {
            a.left.equalTo(anchors(this).left).offset(free->x());
            a.top.equalTo(anchors(this).top).offset(free->y());
        } else {
            // Its lower edge 0.4 of the seat's height below the seat's top.
            a.bottom.equalTo(anchors(this).top).offset(0.4 * H);
            a.centerX.equalTo(anchors(profileImageView_).centerX);
        }
        a.width.equalTo(size.width());
        a.height.equalTo(size.height());
    });
    // A bubble with a free place stays until the next message; one over a seat or cards goes soon.
    if (free)
        bubbleTimer_.stop();
    else if (overhang_->isWanted(chatBubble_) && !bubbleTimer_.isActive())
        bubbleTimer_.start(int(std::lround(ChatBubble::coveringSeconds() * 1000)));
}

void PokerPlayerCell::setupDealerImage()
{
    const auto frameName = [](int i) {
        return SkinImages::themed(SkinImages::custom(QStringLiteral("dealer_%1").arg(i)));
    };
    if (!SkinImages::named(frameName(1)).isNull()) {
        QList<QPixmap> frames;
        for (int i = 1; i <= 21; ++i) {
            const QPixmap frame = SkinImages::named(frameName(i));
            if (!frame.isNull()) // a theme without some frames loops over those it has
                frames.append(frame);
        }
        // The seat steps the frames itself (see glintDealerButton): the button's own loop stays off.
        dealerImage_->loopingImages = frames;
        dealerImage_->setShouldLoop(true);
        dealerFrames_ = heldFrames(frames);
        if (dealerFrame_ >= dealerFrames_.size())
            dealerFrame_ = 0;
        dealerImage_->setContents(dealerFrames_.at(dealerFrame_).image); // a running glint goes on in the new frames
    } else {
        dealerFrames_.clear();
        dealerImage_->setImage(SkinImages::macDealer());
    }
    glintDealerButton();
}

QList<PokerPlayerCell::DealerFrame> PokerPlayerCell::heldFrames(const QList<QPixmap>& frames)
{
    // The same two frames are compared once (the seats share the skin's pictures).
    static QHash<QPair<qint64, qint64>, bool> sameFrames;
    const auto same = [](const QPixmap& a, const QPixmap& b) {
        const QPair<qint64, qint64> key(a.cacheKey(), b.cacheKey());
        auto it = sameFrames.constFind(key);
        if (it == sameFrames.cend()) {
            if (sameFrames.size() >= 256)
                sameFrames.clear();
            it = sameFrames.insert(key, a.cacheKey() == b.cacheKey() || a.toImage() == b.toImage());
        }
        return *it;
    };
    QList<DealerFrame> held;
    for (const QPixmap& frame : frames) {
        if (!held.isEmpty() && same(held.last().image, frame))
            held.last().ms += kDealerFrameMs;
        else
            held.append({frame, kDealerFrameMs});
    }
    return held;
}

void PokerPlayerCell::glintDealerButton()
{
    // Only a button on screen glints, and only when it has more than one picture to show.
    const bool glints = dealerImage_->shouldLoop() && dealerFrames_.size() > 1 && dealerImage_->isVisible();
    if (!glints) {
        dealerTimer_.stop();
        return;
    }
    if (!dealerTimer_.isActive())
        dealerTimer_.start(dealerFrames_.at(dealerFrame_).ms, this);
}

void PokerPlayerCell::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != dealerTimer_.timerId())
        return BaseView::timerEvent(event);
    dealerTimer_.stop();
    if (dealerFrames_.isEmpty() || !dealerImage_->shouldLoop())
        return;
    dealerFrame_ = (dealerFrame_ + 1) % int(dealerFrames_.size());
    dealerImage_->setContents(dealerFrames_.at(dealerFrame_).image);
    glintDealerButton();
}

bool PokerPlayerCell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dealerImage_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        glintDealerButton();
    else if (watched == profileImageView_ && event->type() == QEvent::Resize && shown_)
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
    if (bountyAmountLabelView_->textLabel())
        bountyAmountLabelView_->textLabel()->setFont(Fonts::customBoldFont(t));
    layoutCards();
    showClock();
    QTimer::singleShot(100, this, &PokerPlayerCell::showCards);
}

// ---------------------------------------------------------------- hole cards and draw counts

double PokerPlayerCell::holeCardWidth() const
{
    // A missing card back gives the placeholder, always 2 : 3.
    const QSizeF back = TableCardBack::image().deviceIndependentSize();
    const double h = bySize(kHoleCardHeights, size_);
    return back.height() > 0 ? back.width() / back.height() * h : h * 2.0 / 3.0;
}

void PokerPlayerCell::layoutCards()
{
    if (!isSetUp())
        return;
    const double n = double(look_.cards.count());
    const bool mine = look_.ownCards;
    const double scale = look_.cardScale;
    const double h = bySize(kHoleCardHeights, size_) * scale;
    const double w = holeCardWidth() * scale;
    // Others' cards reach `lift` and the hang below the seat's top, behind the seat; the
    // player's own end on the seat's top, in front of it.
    const double lift = look_.cardLift;
    if (cardsView_->cardHeight() != h)
        cardsView_->setCardHeight(h);
    const double note = bySize(kNoteSizes, size_);
    // The same row and note as last time keep their constraints (and the table its layout).
    const CardsLayout wanted{n, h, w, lift, note, mine};
    if (cardsLayout_ == wanted)
        return;
    if (!cardsLayout_ || cardsLayout_->mine != mine)
        overhang_->setStacking(cardsView_, mine ? OverhangingViews::Stacking::above : OverhangingViews::Stacking::below);
    cardsLayout_ = wanted;
    Anchors::remakeConstraints(cardsView_, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(playerFrameBackgroundImage_).centerX);
        a.height.equalTo(h * (1 + PlayerCardContainer::kHang));
        a.width.equalTo(w / 2 + n * w / 2);
        a.bottom.equalTo(anchors(this).top).offset(mine ? 0.0 : lift + h * PlayerCardContainer::kHang);
    });
    Anchors::remakeConstraints(noteIcon_, [&](ViewAnchors& a) {
        a.centerX.equalTo(anchors(profileImageView_).centerX);
        a.centerY.equalTo(anchors(profileImageView_).bottom);
        a.width.equalTo(note);
        a.height.equalTo(note);
    });
}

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
    QStringList parts;
    for (int c : look_.draws)
        parts << QString::number(c);
    const QFont font = drawCardsAmountLabel_->labelFont();
    const double p = Fonts::sizeOf(font);
    const double textWidth = QFontMetricsF(font)
                                 .boundingRect(QRectF(0, 0, 100000, p + 8), Qt::AlignLeft | Qt::AlignVCenter, parts.join(QLatin1Char(' ')))
                                 .width();
    return textWidth + p * look_.draws.size();
}
