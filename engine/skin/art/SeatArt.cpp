// Seat frames. The avatar sits under the frame at its right end (the seat mirrors the artwork for
// the other side): centre 0.172 x width in from the right edge, 0.86 x height across, so the frame
// leaves a round window there.

#include "engine/skin/art/ArtKit.h"

namespace skinart {

// Draws the pill-shaped plate of a table seat with a round avatar window, and registers it under
// six names in five looks, next to two small pictures that go in an avatar's place. addSeatArt
// only stores sizes and painters in the catalogue; a painter runs later, when its image is wanted,
// and hands its look to drawSeatFrame. The trim colours are read from skinLook() at that moment,
// so one registration serves every skin.
enum class SeatLook { Default, Active, Hover, Folded, TakeASeat };

static void drawSeatFrame(QPainter& p, const QRectF& r, SeatLook look)
{
    const qreal W = r.width(), H = r.height();
    const QPointF ac(r.right() - 0.172 * W, r.center().y());
    const qreal hole = 0.43 * H;
    // On a 202 x 70 seat the window's radius is 30.1 and the ring reaches min(35, 34.74) - 0.5 =
    // 34.24, so the disc stays half a unit inside the nearest edge.
    const qreal ringOuter = qMin(0.5 * H, 0.172 * W) - 0.5;

    QPainterPath body;
    // The pill runs 0.1 x height past the avatar's centre, so its rounded right end falls inside
    // the window and is cut away with it.
    const QRectF pill(r.left() + 1, r.top() + H * 0.08, (ac.x() - r.left()) + H * 0.1, H * 0.84);
    body.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    QPainterPath ring;
    ring.addEllipse(ac, ringOuter, ringOuter);
    body = body.united(ring);
    QPainterPath window;
    window.addEllipse(ac, hole, hole);
    const QPainterPath frame = body.subtracted(window);

    const bool gold = look == SeatLook::Active || look == SeatLook::Hover;
    // This opacity applies to the plate's fill alone; the edge and the avatar ring have their own.
    qreal alpha = 0.94;
    if (look == SeatLook::Folded)
        alpha = 0.62;
    else if (look == SeatLook::TakeASeat)
        alpha = 0.72;

    const SkinLook& skin = skinLook();
    if (look == SeatLook::Active) {
        // Outer glow for the player to act.
        for (int i = 4; i >= 1; --i) {
            // From i = 4 to 1 the strokes narrow from 6.4 to 1.6 while their alpha grows from 0.07
            // to 0.28, so the glow fades outwards. The plate is painted afterwards and covers most
            // of the inner half.
            p.setPen(QPen(withAlpha(skin.trim, 0.07 * (5 - i)), i * 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(body);
        }
    }
    const QColor top = look == SeatLook::Hover ? QColor(0x3a, 0x3e, 0x47) : QColor(0x30, 0x33, 0x3b);
    const QColor bottom = look == SeatLook::Hover ? QColor(0x22, 0x25, 0x2b) : QColor(0x16, 0x18, 0x1c);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(r, withAlpha(top, alpha), withAlpha(bottom, alpha)));
    p.drawPath(frame);
    // Top sheen.
    p.save();
    // The clip keeps the sheen out of the avatar window. It must be dropped again before the edge
    // is stroked, or the outer half of that line would be lost.
    p.setClipPath(frame);
    QLinearGradient sheen(r.topLeft(), QPointF(r.left(), r.center().y()));
    sheen.setColorAt(0, withAlpha(Qt::white, 0.10));
    sheen.setColorAt(1, withAlpha(Qt::white, 0.0));
    p.fillRect(QRectF(r.left(), r.top(), W, H / 2), sheen);
    p.restore();

    QPen edge(gold ? skin.trim : withAlpha(QColor(0x5a, 0x5f, 0x6a), look == SeatLook::Folded ? 0.6 : 1.0), gold ? 1.4 : 1.0);
    if (look == SeatLook::TakeASeat) {
        edge = QPen(withAlpha(skin.trim, 0.65), 1.1, Qt::DashLine);
        // Dash lengths count in pen widths: at 1.1 wide, dashes of 4.4 and gaps of 3.3.
        edge.setDashPattern({4, 3});
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(edge);
    // The edge follows the body, not the frame, so no line is drawn round the window here; the
    // avatar ring covers that rim.
    p.drawPath(body);
    // The avatar ring.
    QLinearGradient rg(ac - QPointF(hole, hole), ac + QPointF(hole, hole));
    if (gold || look == SeatLook::TakeASeat) {
        rg.setColorAt(0, skin.trimLight);
        rg.setColorAt(1, skin.trimDark);
    } else {
        rg.setColorAt(0, QColor(0x8a, 0x8f, 0x99));
        rg.setColorAt(1, QColor(0x3e, 0x42, 0x4a));
    }
    p.setPen(QPen(QBrush(rg), H * 0.045));
    // At a height of 70 the stroke spans radii 29.9 to 33.1 and so hides the window's rim at 30.1.
    // The brush is still off, which leaves the window clear.
    p.drawEllipse(ac, hole + H * 0.02, hole + H * 0.02);
}

void addSeatArt(Catalogue& c)
{
    // The proportions of a seat cell at every table size (about 2.885 : 1).
    const QSizeF seat(202, 70);
    const struct {
        const char* name;
        SeatLook look;
    } frames[] = {{"player_frame_default", SeatLook::Default}, {"player_frame_active", SeatLook::Active},
                  {"player_frame_folded", SeatLook::Folded},   {"macPlayerFrameActive", SeatLook::Hover},
                  {"take_a_seat", SeatLook::TakeASeat},        {"macTakeASeat", SeatLook::TakeASeat}};
    for (const auto& f : frames) {
        // The painter outlives this loop and its array, so it captures a copy of the look.
        const SeatLook look = f.look;
        c.add(QLatin1String(f.name), seat, [look](QPainter& p, const QRectF& r) { drawSeatFrame(p, r, look); });
    }
    c.add(QStringLiteral("macAvatarTakeASeat"), QSizeF(128, 128), [](QPainter& p, const QRectF& r) {
        const SkinLook& skin = skinLook();
        p.fillRect(r, radial(QPointF(r.center().x(), r.top() + r.height() * 0.4), r.width() * 0.75, skin.feltLight, skin.feltDark));
        const QPointF ct = r.center();
        const qreal s = r.width();
        p.setPen(QPen(withAlpha(skin.trimLight, 0.9), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(ct.x() - s * 0.16, ct.y()), QPointF(ct.x() + s * 0.16, ct.y()));
        p.drawLine(QPointF(ct.x(), ct.y() - s * 0.16), QPointF(ct.x(), ct.y() + s * 0.16));
    });
    c.add(QStringLiteral("custom_lobby_preview_player"), QSizeF(64, 64), [](QPainter& p, const QRectF& r) {
        const QPointF ct = r.center();
        const qreal R = r.width() / 2 - 2;
        QPainterPath clip;
        clip.addEllipse(ct, R, R);
        p.save();
        p.setClipPath(clip);
        p.fillRect(r, radial(QPointF(ct.x(), r.top() + r.height() * 0.35), r.width() * 0.8, QColor(0x46, 0x4b, 0x55), QColor(0x1e, 0x20, 0x25)));
        drawSilhouette(p, r, QColor(0x8e, 0x94, 0x9e));
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(pal::gold, 2));
        // Stroked after the restore, since the clip has the same radius and would cut off the
        // outer half of the ring.
        p.drawEllipse(ct, R, R);
    });
}

} // namespace skinart
