// The table's dealers: a head-and-shoulders portrait in a round frame of the skin's felt and trim.
// Each dealer comes dressed for the table (waistcoat and bow tie) and, for the tip that strips
// the dealer, in shirt sleeves with the collar open and the bow tie undone.

#include "engine/skin/art/ArtKit.h"

namespace skinart {

namespace {

// Paints dealer portraits from a small table of colours and hair styles, and registers each one
// dressed and casual. One function builds the whole portrait from back to front inside a round
// clip: felt, hair behind, neck, shirt, clothing, head, hair on top, face, light. The frame is
// stroked last, after the clip is gone. The hair, face and bow tie helpers share the head or knot
// position and the scale s, the shorter side of the picture. Several shapes count on the outline
// pen being off, so a step that turns it on must turn it off again.
enum class Hair { Short, Bob, Bun, Visor };

// Sets both the table's length and the number of portraits registered; an entry missing from the
// table would be left with default values.
constexpr int kDealerCount = 4;

// Skin, hair and waistcoat are base tones from which lighter and darker shades are derived while
// painting. The waistcoat is unused in the casual portrait.
struct DealerLook {
    QColor skin;
    QColor hair;
    Hair style;
    QColor waistcoat;
};

// The order fixes the names: the first entry becomes table_dealer_1, so moving entries changes
// which face a name shows.
const DealerLook kDealers[kDealerCount] = {
    {QColor(0xf1, 0xc8, 0xa6), QColor(0x3b, 0x26, 0x18), Hair::Visor, QColor(0x1b, 0x1c, 0x21)},
    {QColor(0xe8, 0xb9, 0x94), QColor(0x9c, 0x4a, 0x1c), Hair::Bob, QColor(0x5a, 0x12, 0x22)},
    {QColor(0x9a, 0x66, 0x45), QColor(0x1a, 0x14, 0x12), Hair::Short, QColor(0x16, 0x2c, 0x4f)},
    {QColor(0xd9, 0xa8, 0x7f), QColor(0xd8, 0xb3, 0x62), Hair::Bun, QColor(0x0f, 0x3d, 0x2a)},
};

void drawHairBehind(QPainter& p, const DealerLook& d, QPointF head, qreal s)
{
    // Only the bob shows behind the head. It is painted before neck, shirt and head, which then
    // cover its middle.
    if (d.style != Hair::Bob)
        return;
    p.setBrush(vertical(QRectF(head.x(), head.y() - s * 0.2, 1, s * 0.42), d.hair.lighter(115), d.hair.darker(120)));
    // The hair is 0.19 s wide on each side and the head 0.152 s, so a strip of 0.038 s stays
    // visible, about 5.3 at a size of 140.
    p.drawRoundedRect(QRectF(head.x() - s * 0.19, head.y() - s * 0.17, s * 0.38, s * 0.36), s * 0.13, s * 0.13);
}

void drawHairOnTop(QPainter& p, const DealerLook& d, QPointF head, qreal s)
{
    p.setBrush(vertical(QRectF(head.x(), head.y() - s * 0.2, 1, s * 0.2), d.hair.lighter(120), d.hair));
    // The crown, parted a little to one side.
    QPainterPath crown;
    crown.moveTo(head.x() - s * 0.158, head.y() + s * 0.01);
    // Over the top from temple to temple. The curve peaks 0.1775 s above the head's centre, almost
    // level with the top of the head at 0.18 s. The next two curves come back along the hairline
    // and meet at the parting.
    crown.cubicTo(head.x() - s * 0.18, head.y() - s * 0.24, head.x() + s * 0.18, head.y() - s * 0.24,
                  head.x() + s * 0.158, head.y() + s * 0.01);
    crown.cubicTo(head.x() + s * 0.13, head.y() - s * 0.08, head.x() + s * 0.03, head.y() - s * 0.10,
                  head.x() - s * 0.04, head.y() - s * 0.12);
    crown.cubicTo(head.x() - s * 0.09, head.y() - s * 0.06, head.x() - s * 0.13, head.y() - s * 0.04,
                  head.x() - s * 0.158, head.y() + s * 0.01);
    p.drawPath(crown);
    // Every style is listed and there is no default, so a compiler can warn when a new one is
    // added and not handled.
    switch (d.style) {
    case Hair::Bun:
        p.drawEllipse(QPointF(head.x(), head.y() - s * 0.205), s * 0.075, s * 0.06);
        break;
    case Hair::Visor: {
        // The dealer's green visor: a band over the brow and a see-through brim.
        const QColor visor(0x1f, 0x9d, 0x5c);
        // The brim is translucent to let hair and forehead show through. It is drawn before the
        // solid band, which covers its upper edge.
        p.setBrush(withAlpha(visor, 0.55));
        QPainterPath brim;
        brim.moveTo(head.x() - s * 0.17, head.y() - s * 0.085);
        brim.lineTo(head.x() + s * 0.17, head.y() - s * 0.085);
        brim.lineTo(head.x() + s * 0.22, head.y() - s * 0.02);
        brim.quadTo(head.x(), head.y() + s * 0.005, head.x() - s * 0.22, head.y() - s * 0.02);
        brim.closeSubpath();
        p.drawPath(brim);
        p.setBrush(visor.darker(130));
        p.drawRoundedRect(QRectF(head.x() - s * 0.168, head.y() - s * 0.115, s * 0.336, s * 0.04), s * 0.015, s * 0.015);
        break;
    }
    case Hair::Short:
    case Hair::Bob:
        break;
    }
}

void drawFace(QPainter& p, const DealerLook& d, QPointF head, qreal s)
{
    // Eyes and brows take a darkened hair colour, so they suit each dealer without another table
    // entry.
    const QColor ink = d.hair.darker(170);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(head.x() - s * 0.055, head.y() + s * 0.005), s * 0.016, s * 0.019);
    p.drawEllipse(QPointF(head.x() + s * 0.055, head.y() + s * 0.005), s * 0.016, s * 0.019);
    // The smile is an open path, and Qt would fill it as if closed if a brush were still set.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, s * 0.011, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(head.x() - s * 0.08, head.y() - s * 0.04), QPointF(head.x() - s * 0.03, head.y() - s * 0.045));
    p.drawLine(QPointF(head.x() + s * 0.03, head.y() - s * 0.045), QPointF(head.x() + s * 0.08, head.y() - s * 0.04));
    // A friendly smile and a little colour in the cheeks.
    QPainterPath smile;
    smile.moveTo(head.x() - s * 0.05, head.y() + s * 0.075);
    smile.quadTo(head.x(), head.y() + s * 0.115, head.x() + s * 0.05, head.y() + s * 0.075);
    p.setPen(QPen(QColor(0x8a, 0x2e, 0x2a), s * 0.013, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(smile);
    // Turns the outline off again for the cheeks, and also for the light that drawTableDealer
    // paints after this returns.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(QColor(0xe0, 0x6a, 0x5a), 0.22));
    p.drawEllipse(QPointF(head.x() - s * 0.09, head.y() + s * 0.055), s * 0.03, s * 0.02);
    p.drawEllipse(QPointF(head.x() + s * 0.09, head.y() + s * 0.055), s * 0.03, s * 0.02);
}

void drawBowTie(QPainter& p, QPointF knot, qreal s, const QColor& colour)
{
    p.setBrush(colour);
    QPainterPath tie;
    // Both wings are triangles that start at the knot, and the small circle drawn last hides the
    // point where they meet.
    tie.moveTo(knot);
    tie.lineTo(knot + QPointF(-s * 0.075, -s * 0.035));
    tie.lineTo(knot + QPointF(-s * 0.075, s * 0.035));
    tie.closeSubpath();
    tie.moveTo(knot);
    tie.lineTo(knot + QPointF(s * 0.075, -s * 0.035));
    tie.lineTo(knot + QPointF(s * 0.075, s * 0.035));
    tie.closeSubpath();
    p.drawPath(tie);
    p.setBrush(colour.lighter(140));
    p.drawEllipse(knot, s * 0.018, s * 0.018);
}

void drawTableDealer(QPainter& p, const QRectF& r, const DealerLook& d, bool casual)
{
    const SkinLook& look = skinLook();
    // Using the shorter side keeps the portrait round and centred in a rectangle of any shape.
    const qreal s = qMin(r.width(), r.height());
    const QPointF c = r.center();
    const qreal R = s * 0.48;
    const qreal ring = s * 0.035;

    QPainterPath disc;
    disc.addEllipse(c, R, R);
    p.setPen(Qt::NoPen);
    p.setBrush(radial(QPointF(c.x(), c.y() - R * 0.3), R * 1.3, look.feltLight, look.feltDark));
    p.drawPath(disc);

    p.save();
    p.setClipPath(disc);
    // Heights below are measured from the top of the centred square, not from r, which may be
    // taller.
    const qreal top = c.y() - s / 2;
    const QPointF head(c.x(), top + s * 0.40);
    p.setPen(Qt::NoPen);
    drawHairBehind(p, d, head, s);

    // Shoulders and shirt.
    const QColor shirt = casual ? QColor(0xf4, 0xf1, 0xea) : QColor(0xfa, 0xfa, 0xf8);
    QPainterPath torso;
    // The torso runs down to 1.02 s, past the disc's end at 0.98 s, so the clip cuts it and no
    // lower edge shows.
    torso.moveTo(c.x() - s * 0.46, top + s * 1.02);
    torso.cubicTo(c.x() - s * 0.45, top + s * 0.78, c.x() - s * 0.30, top + s * 0.70, c.x() - s * 0.10, top + s * 0.675);
    torso.lineTo(c.x() + s * 0.10, top + s * 0.675);
    torso.cubicTo(c.x() + s * 0.30, top + s * 0.70, c.x() + s * 0.45, top + s * 0.78, c.x() + s * 0.46, top + s * 1.02);
    torso.closeSubpath();
    // The neck, then the shirt over its base.
    p.setBrush(d.skin.darker(112));
    // The neck starts under the chin and ends at 0.70 s. The shirt begins at 0.675 s and is drawn
    // over it, so no gap can open between them.
    p.drawRect(QRectF(c.x() - s * 0.062, head.y() + s * 0.1, s * 0.124, s * 0.2));
    p.setBrush(vertical(QRectF(0, top + s * 0.67, 1, s * 0.33), shirt, shirt.darker(118)));
    p.drawPath(torso);

    const QPointF collar(c.x(), top + s * 0.69);
    if (casual) {
        // Collar open: a little of the chest shows, the flaps lie back, the bow tie hangs loose.
        QPainterPath open;
        open.moveTo(c.x() - s * 0.06, top + s * 0.675);
        open.lineTo(c.x() + s * 0.06, top + s * 0.675);
        open.lineTo(c.x(), top + s * 0.80);
        open.closeSubpath();
        p.setBrush(d.skin.darker(106));
        p.drawPath(open);
        p.setPen(QPen(shirt.darker(140), s * 0.008));
        p.setBrush(shirt);
        QPainterPath flaps;
        flaps.moveTo(c.x() - s * 0.065, top + s * 0.665);
        flaps.lineTo(c.x() - s * 0.15, top + s * 0.70);
        flaps.lineTo(c.x() - s * 0.03, top + s * 0.76);
        flaps.closeSubpath();
        flaps.moveTo(c.x() + s * 0.065, top + s * 0.665);
        flaps.lineTo(c.x() + s * 0.15, top + s * 0.70);
        flaps.lineTo(c.x() + s * 0.03, top + s * 0.76);
        flaps.closeSubpath();
        p.drawPath(flaps);
        p.setPen(QPen(QColor(0x1b, 0x1c, 0x21), s * 0.022, Qt::SolidLine, Qt::RoundCap));
        // Without this the two open ribbons would be filled with the shirt colour set above.
        p.setBrush(Qt::NoBrush);
        QPainterPath ribbons;
        ribbons.moveTo(c.x() - s * 0.11, top + s * 0.69);
        // The ribbons end at different heights, 0.92 s and 0.88 s, so the undone tie hangs
        // unevenly.
        ribbons.cubicTo(c.x() - s * 0.12, top + s * 0.78, c.x() - s * 0.08, top + s * 0.84, c.x() - s * 0.1, top + s * 0.92);
        ribbons.moveTo(c.x() + s * 0.11, top + s * 0.69);
        ribbons.cubicTo(c.x() + s * 0.12, top + s * 0.76, c.x() + s * 0.15, top + s * 0.82, c.x() + s * 0.13, top + s * 0.88);
        p.drawPath(ribbons);
        // Buttons and sleeves have no outline, so the ribbon pen has to go first.
        p.setPen(Qt::NoPen);
        p.setBrush(shirt.darker(150));
        for (int i = 0; i < 2; ++i)
            p.drawEllipse(QPointF(c.x(), top + s * (0.85 + 0.07 * i)), s * 0.011, s * 0.011);
        // The sleeves rolled up to the elbow.
        p.setBrush(shirt.darker(108));
        p.drawRoundedRect(QRectF(c.x() - s * 0.47, top + s * 0.86, s * 0.12, s * 0.06), s * 0.02, s * 0.02);
        p.drawRoundedRect(QRectF(c.x() + s * 0.35, top + s * 0.86, s * 0.12, s * 0.06), s * 0.02, s * 0.02);
    } else {
        // The waistcoat over the shirt, open in a V down to its buttons, and the bow tie.
        QPainterPath vest;
        vest.moveTo(c.x() - s * 0.33, top + s * 0.72);
        vest.lineTo(c.x() - s * 0.09, top + s * 0.685);
        vest.lineTo(c.x(), top + s * 0.88);
        vest.lineTo(c.x() + s * 0.09, top + s * 0.685);
        vest.lineTo(c.x() + s * 0.33, top + s * 0.72);
        vest.lineTo(c.x() + s * 0.36, top + s * 1.02);
        vest.lineTo(c.x() - s * 0.36, top + s * 1.02);
        vest.closeSubpath();
        p.setBrush(vertical(QRectF(0, top + s * 0.68, 1, s * 0.34), d.waistcoat.lighter(135), d.waistcoat));
        // Cutting the waistcoat to the torso's outline keeps its shoulders from sticking out over
        // the felt.
        p.drawPath(vest.intersected(torso));
        p.setPen(QPen(withAlpha(look.trim, 0.8), s * 0.008));
        p.setBrush(Qt::NoBrush);
        QPainterPath lapels;
        // The trim line repeats the three points of the waistcoat's V, so both must be changed
        // together.
        lapels.moveTo(c.x() - s * 0.09, top + s * 0.685);
        lapels.lineTo(c.x(), top + s * 0.88);
        lapels.lineTo(c.x() + s * 0.09, top + s * 0.685);
        p.drawPath(lapels);
        p.setPen(Qt::NoPen);
        p.setBrush(look.trim);
        for (int i = 0; i < 2; ++i)
            p.drawEllipse(QPointF(c.x(), top + s * (0.915 + 0.055 * i)), s * 0.012, s * 0.012);
        // Drawn after the lapels so that it lies on top of them, in the same colour as the loose
        // ribbons of the casual version.
        drawBowTie(p, collar, s, QColor(0x1b, 0x1c, 0x21));
        // A name badge in the house metal.
        p.setBrush(trimBrush(QRectF(c.x() + s * 0.15, top + s * 0.80, s * 0.1, s * 0.035)));
        p.drawRoundedRect(QRectF(c.x() + s * 0.15, top + s * 0.80, s * 0.1, s * 0.035), s * 0.008, s * 0.008);
    }

    // Ears, head, hair, face.
    p.setPen(Qt::NoPen);
    p.setBrush(d.skin.darker(108));
    // The ears are centred on the edge of the head, which is drawn next and hides their inner
    // halves.
    p.drawEllipse(QPointF(head.x() - s * 0.152, head.y() + s * 0.02), s * 0.03, s * 0.045);
    p.drawEllipse(QPointF(head.x() + s * 0.152, head.y() + s * 0.02), s * 0.03, s * 0.045);
    p.setBrush(radial(QPointF(head.x() - s * 0.04, head.y() - s * 0.05), s * 0.25, d.skin.lighter(108), d.skin.darker(112)));
    p.drawEllipse(head, s * 0.152, s * 0.18);
    drawHairOnTop(p, d, head, s);
    drawFace(p, d, head, s);
    // A soft light from above.
    p.setBrush(radial(QPointF(c.x(), c.y() - R * 0.6), R * 1.4, withAlpha(Qt::white, 0.08), withAlpha(Qt::black, 0.18)));
    p.drawPath(disc);
    p.restore();

    // The frame in the skin's trim.
    QLinearGradient metal(QPointF(c.x(), c.y() - R), QPointF(c.x(), c.y() + R));
    metal.setColorAt(0, look.trimLight);
    metal.setColorAt(0.5, look.trim);
    metal.setColorAt(1, look.trimDark);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(metal), ring));
    // The radius is reduced by half the pen so that the ring's outer edge meets the disc's. At
    // size 140 the ring covers 62.3 to 67.2 from the centre and hides the clipped edge.
    p.drawEllipse(c, R - ring / 2, R - ring / 2);
}

} // namespace

void addDealerArt(Catalogue& c)
{
    for (int i = 0; i < kDealerCount; ++i) {
        // The look is copied here and again into the lambda, so a stored painter does not depend
        // on this loop.
        const DealerLook d = kDealers[i];
        for (const bool casual : {false, true})
            c.add(QStringLiteral("table_dealer_%1").arg(i + 1) + (casual ? QStringLiteral("_casual") : QString()), QSizeF(140, 140),
                  [d, casual](QPainter& p, const QRectF& r) { drawTableDealer(p, r, d, casual); });
    }
}

} // namespace skinart
