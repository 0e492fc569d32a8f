#pragma once

// A seat's chat bubble: the player's last chat message, under the seat or over its cards where it
// covers no seat, no cards and no other bubble, and there it stays; where there is no such place
// it lies over the seat's upper edge and goes after ChatBubble::coveringSeconds(). The bubble
// reaches beyond the seat and lives among the seat's overhanging views (the seat adds it). It
// reads the seat and its neighbours through the seat's SeatContext.

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <optional>

class ChatBubble;
class OverhangingViews;
class QWidget;
class SeatContext;

class SeatChatBubble : public QObject {
    Q_OBJECT
public:
    // `seat` is the seat's view (and the bubble's parent), which `context` describes.
    SeatChatBubble(QWidget* seat, const SeatContext& context, OverhangingViews* overhang);

    ChatBubble* view() const;
    // Shows `text` and places the bubble.
    void show(const QString& text);
    // Places the bubble again (the seat moved or changed its size); nothing before a message.
    void place();
    // The bubble covers something and goes soon.
    bool leaves() const { return timer_.isActive(); }

private:
    std::optional<QPointF> freePlace(const QSizeF& size) const;
    // Where a bubble with no free place goes, from the seat's top left.
    QPointF coveringPlace(const QSizeF& size) const;

    bool mirrored() const;

    QWidget* seat_;
    const SeatContext& context_;
    OverhangingViews* overhang_;
    QPointer<ChatBubble> bubble_;
    QTimer timer_;
};
