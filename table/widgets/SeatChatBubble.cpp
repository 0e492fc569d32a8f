#include "table/widgets/SeatChatBubble.h"

#include "chat/ChatBubble.h"
#include "engine/table/CellPosition.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/SeatContext.h"
#include "table/widgets/SeatLook.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"
#include "widgets/OverhangingViews.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QList>
#include <QRectF>
#include <QWidget>

#include <algorithm>
#include <cmath>

SeatChatBubble::SeatChatBubble(QWidget* seat, const SeatContext& context, OverhangingViews* overhang)
    : QObject(seat), seat_(seat), context_(context), overhang_(overhang)
{
    bubble_ = BaseView::make<ChatBubble>();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, bubble_.data(), &QWidget::hide);
}

ChatBubble* SeatChatBubble::view() const { return bubble_; }

bool SeatChatBubble::mirrored() const { return context_.side() && *context_.side() == HorizontalPlayerSide::left; }

void SeatChatBubble::show(const QString& text)
{
    bubble_->lastMessage = text;
    bubble_->lbl()->setText(text);
    timer_.stop();
    Animations::setOpacity(bubble_, 1);
    bubble_->show();
    place();
    bubble_->raise();
    Anchors::layoutIfNeeded(overhang_->host());
}

std::optional<QPointF> SeatChatBubble::freePlace(const QSizeF& size) const
{
    const QWidget* me = seat_;
    QWidget* host = me->parentWidget();
    if (!host || overhang_->host() != host || me->width() <= 0 || me->height() <= 0)
        return std::nullopt;
    // What a bubble must leave readable: every seat shown, the cards it holds or will be dealt,
    // the board and the other seats' bubbles.
    QList<QRectF> taken;
    for (QObject* child : host->children())
        if (auto* board = qobject_cast<PokerTableCardsCollection*>(child); board && board->isVisible())
            taken << QRectF(board->geometry());
    for (const SeatZone& seat : context_.seatZones(true)) {
        taken << seat.seat << seat.cards;
        if (!seat.self && seat.bubble)
            taken << *seat.bubble;
    }
    // And the panels and buttons the window lays over the table (its chat in a lower corner): a
    // bubble under them could not be read.
    taken << overhang_->laidOver();
    // Under the seat (clear of the note tag on the avatar's lower edge), else over its cards;
    // centred on the avatar and kept inside the table view.
    const double x = me->x(), y = me->y(), W = me->width(), H = me->height();
    const double avatarX = mirrored() ? 0.172 * W : W - 0.172 * W;
    const double gap = bySize(SeatLook::kNoteSizes, context_.look().size) / 2 + 2;
    const double above = context_.cardZone().top() - y - gap - size.height();
    for (const double top : {H + gap, above}) {
        const double left = std::clamp(x + avatarX - size.width() / 2, 0.0, std::max(0.0, host->width() - size.width()));
        const QRectF place(left, y + top, size.width(), size.height());
        if (place.top() < 0 || place.bottom() > host->height() || place.right() > host->width())
            continue;
        if (std::none_of(taken.cbegin(), taken.cend(), [&](const QRectF& r) { return r.intersects(place); }))
            return place.topLeft() - QPointF(x, y);
    }
    return std::nullopt;
}

QPointF SeatChatBubble::coveringPlace(const QSizeF& size) const
{
    // Its lower edge 0.4 of the seat's height below the seat's top, centred on the picture, but
    // inside the table view: a seat near the top edge would have the bubble's first lines cut.
    const QWidget* me = seat_;
    const double avatarX = mirrored() ? 0.172 * me->width() : me->width() - 0.172 * me->width();
    QPointF at(me->x() + avatarX - size.width() / 2, me->y() + 0.4 * me->height() - size.height());
    if (const QWidget* host = me->parentWidget(); host && overhang_->host() == host) {
        at.setX(std::clamp(at.x(), 0.0, std::max(0.0, host->width() - size.width())));
        at.setY(std::clamp(at.y(), 0.0, std::max(0.0, host->height() - size.height())));
    }
    return at - me->pos();
}

void SeatChatBubble::place()
{
    if (!bubble_->lastMessage)
        return;
    const QSizeF size = ChatBubble::sizeFor(bubble_->lastMessage.value_or(QString()));
    const std::optional<QPointF> free = freePlace(size);
    const QPointF at = free ? *free : coveringPlace(size);
    Anchors::remakeConstraints(bubble_, [&](ViewAnchors& a) {
        a.left.equalTo(anchors(seat_).left).offset(at.x());
        a.top.equalTo(anchors(seat_).top).offset(at.y());
        a.width.equalTo(size.width());
        a.height.equalTo(size.height());
    });
    // A bubble with a free place stays until the next message; one over a seat or cards goes soon.
    if (free)
        timer_.stop();
    else if (overhang_->isWanted(bubble_) && !timer_.isActive())
        timer_.start(int(std::lround(ChatBubble::coveringSeconds() * 1000)));
}
