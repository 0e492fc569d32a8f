#include "table/widgets/PokerPlayerCell.h"

#include "chat/ChatBubble.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/protocol/NotificationNames.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/lobby/LobbyTable.h"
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

#include <cmath>

namespace {
QColor paletteText()
{
    const SkinConfig& skin = Skin::current();
    return skin.palette ? skin.palette->textColor : QColor(Qt::white);
}

// The hand phase of the table: the live one, else the lobby entry's.
std::optional<int> handPhase(const ActiveTableModel& table)
{
    if (table.gameStatus)
        return table.gameStatus->status.rawValue;
    if (table.summary && table.summary->gameStatus)
        return table.summary->gameStatus->status.rawValue;
    return std::nullopt;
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

void setFitImage(AspectFitImage* view, const QPixmap& image)
{
    if (view->image().cacheKey() != image.cacheKey() || view->contents().cacheKey() != image.cacheKey() || view->shouldLoop())
        view->setImage(image);
}
} // namespace

int PokerPlayerCell::drawMarkFor(int gameStatus)
{
    switch (gameStatus) {
    case GameStatusType::firstDraw: return 0;
    case GameStatusType::secondDraw: return 1;
    default: return 2;
    }
}

PokerPlayerCell::PokerPlayerCell(QWidget* parent) : BaseView(parent), overhang_(std::make_unique<OverhangingViews>(this))
{
    setObjectName(QStringLiteral("pokerPlayerCell"));
    cardsView_ = BaseView::make<PlayerCardContainer>();

    drawCardsAmountLabel_ = BaseView::make<ContainerLabelView>();
    drawCardsAmountLabel_->setObjectName(QStringLiteral("drawCardsAmountLabel"));
    Animations::setOpacity(drawCardsAmountLabel_, 0);
    bountyAmountLabelView_ = BaseView::make<BountyLabel>();
    chatBubble_ = BaseView::make<ChatBubble>();

    noteIcon_ = new AspectFitImage(SkinImages::note());
    noteIcon_->setObjectName(QStringLiteral("noteIcon"));
    dealerImage_ = new AspectFitImage();
    dealerImage_->setObjectName(QStringLiteral("dealerImage"));
    dealerImage_->hide();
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
    timeBankLine_ = new BaseView();
    timeBankLine_->setObjectName(QStringLiteral("timeBankLine"));
    timeBankLine_->setBackgroundColor(Qt::white);
    roundCorners(timeBankLine_, 1.8);
    profileImageView_ = new AspectFillImage();
    profileImageView_->setObjectName(QStringLiteral("profileImageView"));
    profileImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

PokerPlayerCell::~PokerPlayerCell()
{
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
        updateTimeBankLine();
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
    updateTimeBankLine();
    if (chatBubble_->lastMessage)
        placeChatBubble();
}

void PokerPlayerCell::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PokerPlayerCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // The table window decides what a click means (taking an empty seat, a note on a player).
    if (onClick)
        onClick();
}

bool PokerPlayerCell::userSeated() const
{
    return tableData_ && tableData_->info && tableData_->info->isSeated();
}

bool PokerPlayerCell::isMine() const
{
    return player_ && player_->playerID != 0 && UserManager::shared()->isMyid(player_->playerID);
}

Qt::Alignment PokerPlayerCell::nameAlignment() const
{
    const Qt::Alignment h = side && *side == HorizontalPlayerSide::right ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

void PokerPlayerCell::setFrameArtwork(const QPixmap& artwork)
{
    frameArtwork_ = artwork;
    QPixmap shown = artwork;
    if (mirrored() && !artwork.isNull()) {
        // The mirrored artwork is made once for each artwork the seat shows.
        if (mirroredSource_.cacheKey() != artwork.cacheKey() || mirroredArtwork_.isNull()) {
            mirroredSource_ = artwork;
            mirroredArtwork_ = artwork.transformed(QTransform::fromScale(-1, 1));
            mirroredArtwork_.setDevicePixelRatio(artwork.devicePixelRatio());
        }
        shown = mirroredArtwork_;
    }
    if (playerFrameBackgroundImage_->image().cacheKey() != shown.cacheKey())
        playerFrameBackgroundImage_->setImage(shown);
}

// ---------------------------------------------------------------- refreshes

void PokerPlayerCell::refresh(const std::shared_ptr<ActiveTableModel>& table, const std::shared_ptr<Player>& player,
                              TableSizeClass size)
{
    if (!isSetUp())
        finishInit();
    if (!table)
        return;
    setSize(size);
    tableData_ = table;
    const auto turn = table->playerTurn;
    totalTimebankTime = turn && turn->totalTime > 0 ? turn->totalTime : GameSpeedType(table->speed).getTimeToPlay();
    player_ = player ? player : Player::empty();
    // The orientation comes from the seat position alone; known before the texts are aligned by it.
    if (cellPosition_ && !side)
        side = cellPosition_->playerSide();
    updateVisibility();
    if (player_->playerID != 0) {
        updatePlayer(*player_);
    } else {
        isEmpty = true;
        configureEmptySeat();
    }
    if (turn && player_->playerID != 0 && turn->playerID == player_->playerID) {
        isTimebank = turn->isTimebank;
        secondsToPlay = turn->secondsToPlay;
    } else {
        secondsToPlay = 0;
        isTimebank = false;
    }
    updateTimeBankLine();
    isReplayer = table->isReplayerTable();
    updateReplayerAppearance();
    if (cellPosition_)
        side = cellPosition_->playerSide();
    applySide();
}

void PokerPlayerCell::setActive(bool active)
{
    isActive = active;
    updateSeatStatus();
}

void PokerPlayerCell::localize()
{
    if (!tableData_)
        return;
    if (userSeated()) {
        // The seats wait for the table's next update while the player sits, but an empty
        // seat's word follows the language at once.
        if (!player_ || player_->playerID == 0)
            setLabelText(playerNameLabel_, String::empty());
        return;
    }
    if (!player_)
        player_ = Player::empty();
    updateVisibility();
    if (player_->playerID != 0) {
        updatePlayer(*player_);
    } else {
        isEmpty = true;
        configureEmptySeat();
    }
}

void PokerPlayerCell::updateVisibility()
{
    if (!tableData_)
        return;
    const bool empty = !player_ || player_->playerID == 0;
    bool hidden = false;
    if (tableData_->isReplayerTable())
        hidden = empty;
    else if (UserDefaults::showEmptySeat())
        hidden = empty && tableData_->isTournament();
    else
        hidden = empty && (tableData_->isTournament() || userSeated());
    setHidden(hidden);
}

void PokerPlayerCell::updatePlayer(const Player& p)
{
    if (!tableData_)
        return;
    setViewFont(detailLabel_, Fonts::customFont(textSize()));
    // The detail text's colour is set below, on every way through.
    isEmpty = false;
    bountyAmountLabelView_->setBounty(p.bounty, tableData_->tourneyCurrency());
    updateDrawCounts();
    markImage_->setVisible(p.isPro);
    dealerImage_->setVisible(p.isDealer);
    noteIcon_->setVisible(p.hasNote);
    applyToolTip(p.realName);

    QList<std::optional<Card>> list;
    if (p.cards) {
        for (const Card& c : *p.cards)
            list.append(c.isBack() ? std::nullopt : std::optional<Card>(c));
        cards_ = list;
    } else {
        cards_.reset();
    }
    cardsView_->setCards(list);

    setLabelColor(playerNameLabel_, Qt::white);
    setLabelAlignment(playerNameLabel_, nameAlignment());
    setLabelText(playerNameLabel_, p.playerName);

    const auto phase = handPhase(*tableData_);
    if (Skin::current().showsOthersShownHands && phase == GameStatusType::showdown && !p.isFolded && p.handStrength
        && !UserManager::shared()->isMyid(p.playerID)) {
        // Another player's shown hand: its name in place of the stack, nothing else refreshed.
        setLabelText(detailLabel_, p.handStrength->name());
        setLabelColor(detailLabel_, Colors::accentText());
        setLabelAlignment(detailLabel_, nameAlignment());
        if (detailLabel_->maximumNumberOfLines() != 0)
            detailLabel_->setMaximumNumberOfLines(0);
        if (detailLabel_->lineBreakMode() != LineBreakMode::WordWrapping)
            detailLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
        return;
    }
    if (p.isAllIn) {
        setLabelText(detailLabel_, String::allIn());
        setLabelColor(detailLabel_, Qt::white);
        setLabelAlignment(detailLabel_, Qt::AlignCenter);
    } else {
        const Currency currency = tableData_->tableCurrency();
        const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
        setLabelText(detailLabel_, CurrencyManager::manager()->formatAmount(double(p.chips) / multiplier, true,
                                                                           tableData_->isTournament(), true, currency));
        setLabelColor(detailLabel_, Qt::white);
        setLabelAlignment(detailLabel_, nameAlignment());
    }
    updateSeatStatus();
    if (profileImageView_->toolTip() != p.realName)
        profileImageView_->setToolTip(p.realName);
}

void PokerPlayerCell::updateSeatStatus()
{
    if (!player_ || player_->playerID == 0 || player_->status.ordinal == PlayerStatus::empty) {
        configureEmptySeat();
        return;
    }
    cardsView_->setVisible(player_->hasCards());
    setFrameArtwork(SkinImages::named(Player::backgroundImageNameFor(*player_, isActive)));
    if (const auto user = UserManager::shared()->currentUser) {
        const int colour = user->playerNotes.colorIndex(player_->playerID);
        setFitImage(noteIcon_, SkinImages::named(QStringLiteral("note_") + QString::number(colour + 1)));
    }
    if (player_->status.ordinal == PlayerStatus::sitOut) {
        QString text = String::sitout();
        text.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        setLabelText(detailLabel_, text.toUpper());
    } else if (player_->status.ordinal == PlayerStatus::disconnected) {
        setLabelText(detailLabel_, String::disconnect());
    }
    updateAvatar();
}

void PokerPlayerCell::configureEmptySeat()
{
    if (!tableData_)
        return;
    updateAvatar();
    secondsToPlay = 0;
    updateTimeBankLine();
    bountyAmountLabelView_->setBounty(0, tableData_->tourneyCurrency());
    if (userSeated()) {
        setFrameArtwork(SkinImages::named(QStringLiteral("player_frame_default")));
        setLabelText(playerNameLabel_, String::empty());
    } else {
        setFrameArtwork(SkinImages::named(QStringLiteral("take_a_seat")));
        setLabelText(playerNameLabel_, tableData_->isTournament() ? QString() : String::takeASeat());
    }
    cards_.reset();
    cardsView_->setCards(QList<std::optional<Card>>{});
    markImage_->hide();
    setLabelText(detailLabel_, QString());
    cardsView_->hide();
    dealerImage_->hide();
    noteIcon_->hide();
}

void PokerPlayerCell::updateAvatar()
{
    if (player_ && player_->playerID != 0) {
        if (player_->avatar.size() < 2)
            setFillImage(profileImageView_, SkinImages::defaultAvatar());
        else
            profileImageView_->loadAvatar(player_->avatar);
    } else if (userSeated() && UserDefaults::showEmptySeat()) {
        setFillImage(profileImageView_, SkinImages::defaultAvatar());
    } else {
        setFillImage(profileImageView_, SkinImages::macAvatarTakeASeat());
    }
}

void PokerPlayerCell::applyToolTip(const QString& text)
{
    const auto apply = [&text](QWidget* w) {
        if (w->toolTip() != text)
            w->setToolTip(text);
    };
    apply(this);
    for (QObject* child : children())
        if (auto* w = qobject_cast<QWidget*>(child))
            apply(w);
    for (QWidget* w : overhang_->views())
        apply(w);
}

void PokerPlayerCell::setHovered(bool hovered)
{
    isHovered = hovered;
    if (isEmpty)
        setFrameArtwork(hovered ? SkinImages::macPlayerFrameActive() : SkinImages::macTakeASeat());
}

// ---------------------------------------------------------------- layout

void PokerPlayerCell::applySide()
{
    if (!side || !isSetUp())
        return;
    const double H = height(), W = width();
    setFrameArtwork(frameArtwork_.isNull() ? playerFrameBackgroundImage_->image() : frameArtwork_);
    if (profileImageView_->layer().cornerRadius != 0.4 * H || !profileImageView_->layer().masksToBounds)
        profileImageView_->setCornerRadius(0.4 * H, true);
    const bool flip = mirrored();
    const bool seated = player_ && !player_->playerName.isEmpty();
    if (!seated)
        setFrameArtwork(isHovered && isEmpty ? SkinImages::macPlayerFrameActive() : SkinImages::macTakeASeat());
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

void PokerPlayerCell::updateTimeBankLine()
{
    if (!isSetUp())
        return;
    const double fraction = secondsToPlay * 100.0 / totalTimebankTime / 100.0;
    double w = (width() - profileImageView_->width() - 16) * fraction;
    if (!(fraction >= 0 && fraction <= 1) || std::isnan(w) || w < 0)
        w = 0;
    const double H = height();
    const bool flip = mirrored();
    const double frameWidth = playerFrameBackgroundImage_->width();
    // A clock that stays as it is keeps its constraints and needs no new layout.
    const TimeBankLayout wanted{w, H, frameWidth, flip};
    if (timeBankLayout_ != wanted) {
        timeBankLayout_ = wanted;
        Anchors::remakeConstraints(timeBankLine_, [&](ViewAnchors& a) {
            if (flip)
                a.left.equalTo(anchors(this).left).offset(0.31 * frameWidth);
            else
                a.right.equalTo(anchors(this).right).offset(-0.31 * frameWidth);
            a.width.equalTo(w);
            a.height.equalTo(0.1 * H);
            a.bottom.equalTo(anchors(playerFrameBackgroundImage_).bottom).offset(-0.14 * H);
        });
        if (isVisible())
            Anchors::layoutAnimated(this, Animations::DefaultSeconds);
    }
    if (timeBankLine_->isHidden() != (secondsToPlay == 0))
        timeBankLine_->setHidden(secondsToPlay == 0);
}

void PokerPlayerCell::updateReplayerAppearance()
{
    Animations::setOpacity(this, isEmpty && isReplayer ? 0 : 1);
    overhang_->syncVisibility();
    if (isReplayer)
        cardsView_->show();
    if (player_ && player_->isFolded)
        cardsView_->hide();
}

// ---------------------------------------------------------------- chat bubble and dealer

void PokerPlayerCell::showChatBubble(const QString& text)
{
    if (!isSetUp())
        finishInit();
    chatBubble_->lastMessage = text;
    chatBubble_->lbl()->setText(text);
    placeChatBubble();
    Animations::setOpacity(chatBubble_, 1);
    chatBubble_->show();
    chatBubble_->raise();
    Anchors::layoutIfNeeded(overhang_->host());
}

void PokerPlayerCell::placeChatBubble()
{
    const QString text = chatBubble_->lastMessage.value_or(QString());
    const QRectF r = QFontMetricsF(Fonts::customBoldFont(11))
                         .boundingRect(QRectF(0, 0, 140, 1000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    const double H = height();
    Anchors::remakeConstraints(chatBubble_, [&](ViewAnchors& a) {
        // Its lower edge 0.4 of the seat's height below the seat's top.
        a.bottom.equalTo(anchors(this).top).offset(0.4 * H);
        a.centerX.equalTo(anchors(profileImageView_).centerX);
        a.width.equalTo(r.width() + 37);
        a.height.equalTo(r.height() + 24);
    });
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
        const bool running = dealerImage_->shouldLoop();
        dealerImage_->loopingImages = frames;
        if (dealerImage_->loopingIndex >= frames.size())
            dealerImage_->loopingIndex = 0;
        dealerImage_->setShouldLoop(true);
        if (!running) // a loop that runs takes the new frames at its next step
            dealerImage_->startLooping();
    } else {
        dealerImage_->setImage(SkinImages::macDealer());
    }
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
    updateTimeBankLine();
    QTimer::singleShot(100, this, &PokerPlayerCell::refreshHoleCards);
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
    const double n = cards_ ? double(cards_->size()) : 0.0;
    const bool mine = isMine();
    const double scale = mine ? bySize(kOwnCardScales, size_) : 1.0;
    const double h = bySize(kHoleCardHeights, size_) * scale;
    const double w = holeCardWidth() * scale;
    // Others' cards reach `lift` and the hang below the seat's top, behind the seat; the
    // player's own end on the seat's top, in front of it.
    const double lift = mine ? 0.0 : bySize(kCardLifts, size_);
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

void PokerPlayerCell::refreshHoleCards()
{
    cardsView_->setCards(cards_.value_or(QList<std::optional<Card>>{}));
}

void PokerPlayerCell::setCardSelection(bool enabled, std::function<void(const QList<int>&)> onChange)
{
    cardsView_->setSelectionEnabled(enabled);
    cardsView_->cardSelectionChange = std::move(onChange);
}

QList<int> PokerPlayerCell::updateDrawCounts()
{
    if (tableData_ && player_ && tableData_->tripleDrawValues.contains(player_->playerID)) {
        if (const auto phase = handPhase(*tableData_)) {
            drawCardsAmountLabel_->setActiveIndex(drawMarkFor(*phase));
            qCDebug(lcWidgets) << "ActiveIndex:" << drawCardsAmountLabel_->activeIndex();
        } else {
            drawCardsAmountLabel_->setActiveIndex(-1);
            qCDebug(lcWidgets) << "Status was not available";
        }
        const QList<int> counts = tableData_->tripleDrawValues.value(player_->playerID);
        drawCardsAmountLabel_->setValues(counts);
        drawCardsAmountLabel_->reloadLabels();
        return counts;
    }
    // No counts, as already shown: nothing to rebuild.
    if (drawCardsAmountLabel_->isSetUp() && drawCardsAmountLabel_->values().isEmpty()
        && drawCardsAmountLabel_->activeIndex() == -1 && drawCardsAmountLabel_->labels().isEmpty()
        && Animations::opacity(drawCardsAmountLabel_) == 0)
        return {};
    drawCardsAmountLabel_->setActiveIndex(-1);
    drawCardsAmountLabel_->setValues({});
    drawCardsAmountLabel_->reloadLabels();
    return {};
}

double PokerPlayerCell::drawCountsWidth()
{
    const QList<int> counts = updateDrawCounts();
    QStringList parts;
    for (int c : counts)
        parts << QString::number(c);
    const QFont font = drawCardsAmountLabel_->labelFont();
    const double p = Fonts::sizeOf(font);
    const double textWidth = QFontMetricsF(font)
                                 .boundingRect(QRectF(0, 0, 100000, p + 8), Qt::AlignLeft | Qt::AlignVCenter, parts.join(QLatin1Char(' ')))
                                 .width();
    return textWidth + p * counts.size();
}
