// Table felts, room backgrounds and the house logo.

#include "engine/skin/art/ArtKit.h"
#include "engine/skin/SkinControllerDataSource.h"

#include <QtMath>

namespace skinart {

// Paints the tables, room backgrounds, logo and related pictures in layers from back to front, and
// registers them by name with a fixed logical size. addTableArt stores painters that run later, so
// the skin's colours and the style numbers are looked up when an image is painted. The larger
// scenes are put together from the same parts: a mockup calls drawBackground and drawTable, and
// drawTable can call drawLogo. Most measures are fractions of the target rectangle, which lets one
// routine serve full pictures and thumbnails, with minimum pen widths for the small ones.
// Scattered details come from generators with fixed seeds.
int tableCount() { return 4; }
int backgroundCount() { return 4; }

// The three stops of the felt's radial gradient, from the lit centre to the rim. feltStyle fills
// them by position, so the order of the fields matters.
struct FeltStyle {
    QColor light;
    QColor mid;
    QColor dark;
};

// Style 1 has no case of its own: it and any number outside 2 to 4 get the palette's house felt.
static FeltStyle feltStyle(int index)
{
    switch (index) {
    case 2: return {QColor(0x2a, 0x6d, 0xa3), QColor(0x17, 0x47, 0x73), QColor(0x0a, 0x22, 0x3d)};
    case 3: return {QColor(0x9e, 0x2c, 0x3e), QColor(0x6e, 0x17, 0x26), QColor(0x36, 0x08, 0x10)};
    case 4: return {QColor(0x4d, 0x53, 0x5d), QColor(0x32, 0x36, 0x3d), QColor(0x15, 0x17, 0x1a)};
    default: return {pal::feltLight, pal::felt, pal::feltDark};
    }
}

// The corner radius is half the shorter side, so the short ends become half circles: 100 x 40 gets
// a radius of 20. Insetting a rectangle equally on all sides gives a parallel outline, which
// drawTable uses for its inlay, felt and betting line.
static QPainterPath stadium(const QRectF& r)
{
    QPainterPath p;
    const qreal rad = qMin(r.width(), r.height()) / 2;
    p.addRoundedRect(r, rad, rad);
    return p;
}

// Fits an emblem and, if asked, the skin's two word lines into r. The words stand beside the
// emblem when r is wider than 2.2 times its height, and below it as one line otherwise. The ink
// may be translucent; the painter's state is restored at the end.
void drawLogo(QPainter& p, const QRectF& r, const QColor& ink, bool withWords)
{
    p.save();
    const qreal h = r.height();
    const bool wide = withWords && r.width() > h * 2.2;
    // Stacked, the emblem takes at most 0.68 of the height, and the words run from 0.05 below it
    // for another 0.16, so everything ends at 0.89 or higher. Without words the emblem may use the
    // full height.
    const qreal e = wide ? h : qMin(r.width(), h * (withWords ? 0.68 : 1.0));
    const QRectF emblem = wide ? QRectF(r.x(), r.y(), e, e) : QRectF(r.center().x() - e / 2, r.y(), e, e);
    const QPointF c = emblem.center();
    const qreal R = e / 2;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, R * 0.07));
    p.drawEllipse(c, R * 0.93, R * 0.93);
    // Scales the ink's own alpha, so the inner ring stays fainter than the outer one for
    // translucent ink too: 0.13 becomes 0.078.
    p.setPen(QPen(withAlpha(ink, ink.alphaF() * 0.6), R * 0.025));
    p.drawEllipse(c, R * 0.78, R * 0.78);
    const SkinLook& look = skinLook();
    p.fillPath(suitPath(look.emblemSuit, QRectF(c.x() - R * 0.42, c.y() - R * 0.45, R * 0.84, R * 0.84)), ink);
    for (int i = 0; i < 4; ++i) {
        // Angles start at the top and go clockwise, as y grows downwards: top, right, bottom,
        // left.
        const qreal a = qDegreesToRadians(-90.0 + 90.0 * i);
        const QPointF pc(c.x() + R * 0.78 * qCos(a), c.y() + R * 0.78 * qSin(a));
        const qreal s = R * 0.20;
        p.setPen(Qt::NoPen);
        // The top mark repeats the central suit and the others follow in turn: an emblem suit of 3
        // gives 3, 0, 1, 2.
        const int suit = (i + look.emblemSuit) % 4;
        p.fillPath(suitPath(suit, QRectF(pc.x() - s / 2, pc.y() - s / 2, s, s)), ink);
    }
    if (withWords) {
        const QFont serif = artFont(true, false, true);
        QFont thin = artFont(false);
        thin.setLetterSpacing(QFont::PercentageSpacing, 140);
        if (wide) {
            // For a 224 x 64 area the emblem takes 64, the gap 14.1, and the words get the
            // remaining 145.9.
            const QRectF words(emblem.right() + h * 0.22, r.y() + h * 0.12, r.width() - e - h * 0.22, h * 0.46);
            fillText(p, look.wordsTop, serif, words, ink, Qt::AlignLeft | Qt::AlignVCenter);
            fillText(p, look.wordsBottom, thin, QRectF(words.x(), r.y() + h * 0.66, words.width(), h * 0.20), ink,
                     Qt::AlignLeft | Qt::AlignVCenter);
        } else {
            const QRectF words(r.x(), emblem.bottom() + h * 0.05, r.width(), h * 0.16);
            fillText(p, look.wordsTop + QLatin1Char(' ') + look.wordsBottom, serif, words, ink);
        }
    }
    p.restore();
}

// Paints shadow, rail, inlay, felt, betting line and optional logo in that order; each later layer
// covers the middle of the one before, so the rail is simply what the felt leaves showing. The
// brush and pen are set anew along the way and restored for the caller.
void drawTable(QPainter& p, const QRectF& r, int index, bool withLogo)
{
    p.save();
    const FeltStyle st = feltStyle(index);
    // The table keeps its proportions inside r.
    qreal w = r.width();
    // Width leads unless the height runs out. In 880 x 463 the height would be 463.2, so it is
    // capped at 463 and the width becomes 879.7; in a 112 x 76 thumbnail the table is 112 x 58.9,
    // centred.
    qreal h = w / 1.9;
    if (h > r.height()) {
        h = r.height();
        w = h * 1.9;
    }
    const QRectF outer(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
    const qreal shadow = h * 0.035;
    // The margin below is larger than the one above (1.4 against 0.6 shadow widths), because the
    // shadow falls downwards.
    const QRectF table = outer.adjusted(shadow, shadow * 0.6, -shadow, -shadow * 1.4);

    // Soft shadow.
    for (int i = 6; i >= 1; --i) {
        // The layers shrink from i = 6 to 1 and add up. Where all six overlap the black reaches 1
        // - 0.93^6, about 0.35, and it thins to 0.07 at the outermost rim.
        const qreal g = shadow * i / 6.0;
        p.fillPath(stadium(table.adjusted(-g, -g * 0.4, g, g * 1.2).translated(0, shadow * 0.5)), withAlpha(Qt::black, 0.07));
    }

    // Padded rail.
    const qreal rail = h * 0.075;
    QLinearGradient rg(table.topLeft(), table.bottomLeft());
    rg.setColorAt(0, QColor(0x3a, 0x2c, 0x24));
    rg.setColorAt(0.12, QColor(0x24, 0x1a, 0x15));
    rg.setColorAt(0.88, QColor(0x16, 0x10, 0x0d));
    rg.setColorAt(1, QColor(0x0a, 0x07, 0x06));
    p.fillPath(stadium(table), rg);
    // Rail highlight along the top.
    p.setPen(QPen(withAlpha(Qt::white, 0.10), rail * 0.18));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stadium(table.adjusted(rail * 0.35, rail * 0.3, -rail * 0.35, -rail * 0.4)));
    // Brass inlay between rail and felt.
    const QRectF inlay = table.adjusted(rail, rail, -rail, -rail);
    const SkinLook& look = skinLook();
    // The minimum widths hold the inlay visible in thumbnails: with a rail of 4.4 the line would
    // be 0.6 wide and is raised to 1.
    p.setPen(QPen(look.trimDark, qMax(1.0, rail * 0.14)));
    p.drawPath(stadium(inlay));
    p.setPen(QPen(withAlpha(look.trimLight, 0.55), qMax(0.5, rail * 0.04)));
    p.drawPath(stadium(inlay.adjusted(-rail * 0.05, -rail * 0.05, rail * 0.05, rail * 0.05)));

    // Felt with light falling from above and a little cloth grain.
    const QRectF felt = inlay.adjusted(rail * 0.08, rail * 0.08, -rail * 0.08, -rail * 0.08);
    // The radius is 0.55 of the width while the felt's ends lie at 0.5, so the ends come close to
    // the darkest stop without quite reaching it.
    QRadialGradient fg(QPointF(felt.center().x(), felt.top() + felt.height() * 0.42), felt.width() * 0.55);
    fg.setColorAt(0, st.light);
    fg.setColorAt(0.55, st.mid);
    fg.setColorAt(1, st.dark);
    p.fillPath(stadium(felt), fg);
    p.save();
    p.setClipPath(stadium(felt));
    // The table's number is part of the seed, so each style has its own grain. Adding or removing
    // a draw from the generator shifts every speck after it.
    Rng rng(0x5eed + quint32(index));
    p.setPen(Qt::NoPen);
    // One speck per 40 square units keeps the density equal at any size: about 6,900 on the 880 x
    // 463 table, about 110 on its thumbnail.
    const int grains = int(felt.width() * felt.height() / 40);
    for (int i = 0; i < grains; ++i) {
        const QPointF pt(rng.range(felt.left(), felt.right()), rng.range(felt.top(), felt.bottom()));
        p.setBrush(rng.unit() < 0.5 ? withAlpha(Qt::black, 0.05) : withAlpha(Qt::white, 0.035));
        p.drawEllipse(pt, 0.6, 0.6);
    }
    // Inner shadow under the rail.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Each stroke moves in by half its width and gets fainter, from 0.10 down to 0.028, so
        // they blend into one soft edge. The felt's clip cuts off the part of the first one that
        // would lie on the inlay.
        p.setPen(QPen(withAlpha(Qt::black, 0.10 - i * 0.018), rail * 0.12));
        p.drawPath(stadium(felt.adjusted(rail * 0.06 * i, rail * 0.06 * i, -rail * 0.06 * i, -rail * 0.06 * i)));
    }
    p.restore();

    // Betting line.
    const QRectF bet = felt.adjusted(felt.height() * 0.16, felt.height() * 0.16, -felt.height() * 0.16, -felt.height() * 0.16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(look.trimLight, 0.22), qMax(0.6, h * 0.004)));
    p.drawPath(stadium(bet));

    if (withLogo) {
        const qreal lh = felt.height() * 0.17;
        // The logo's area is 3.2 times as wide as high, above drawLogo's limit of 2.2, so the
        // words stand beside the emblem. It starts a tenth of the felt's height below the centre.
        drawLogo(p, QRectF(felt.center().x() - lh * 1.6, felt.center().y() + felt.height() * 0.10, lh * 3.2, lh),
                 withAlpha(look.trimLight, 0.13), true);
    }
    p.restore();
}

// Fills r with one of four room styles and darkens the corners. Numbers other than 2, 3 and 4 take
// the graphite style, which is how style 1 is reached.
void drawBackground(QPainter& p, const QRectF& r, int index)
{
    p.save();
    // The patterns below deliberately run past r to leave no gaps at its edges; this clip cuts off
    // the excess.
    p.setClipRect(r);
    // Pattern steps and line widths are fractions of the longer side, so a preview shows the same
    // pattern as the full picture, only smaller.
    const qreal d = qMax(r.width(), r.height());
    switch (index) {
    case 2: { // midnight blue with a diamond weave
        p.fillRect(r, radial(r.center(), d * 0.7, QColor(0x1e, 0x2f, 0x4d), QColor(0x06, 0x0a, 0x14)));
        p.setPen(QPen(withAlpha(QColor(0x9f, 0xb8, 0xe0), 0.045), qMax(0.5, d * 0.0012)));
        const qreal step = d * 0.04;
        // Each diagonal moves sideways by the full height of r. Starting one height to the left
        // fills the corner that would otherwise stay empty: for 1000 x 625 the first line starts
        // at -625, and they follow every 40.
        for (qreal x = r.left() - r.height(); x < r.right() + r.height(); x += step) {
            p.drawLine(QPointF(x, r.top()), QPointF(x + r.height(), r.bottom()));
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        }
        break;
    }
    case 3: { // mahogany panels
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x3d, 0x22, 0x16));
        g.setColorAt(1, QColor(0x19, 0x0d, 0x08));
        p.fillRect(r, g);
        Rng rng(77);
        const qreal plank = d * 0.09;
        // With a longer side of 1000 the planks are 90 wide, so twelve are drawn and the last one
        // is cut at the right edge.
        for (qreal x = r.left(); x < r.right(); x += plank) {
            p.fillRect(QRectF(x, r.top(), plank, r.height()), withAlpha(rng.unit() < 0.5 ? Qt::black : Qt::white, rng.range(0.0, 0.05)));
            p.setPen(QPen(withAlpha(Qt::black, 0.35), qMax(0.6, d * 0.0015)));
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            p.setPen(QPen(withAlpha(QColor(0xff, 0xd8, 0xb0), 0.03), qMax(0.5, d * 0.001)));
            for (int k = 0; k < 7; ++k) {
                const qreal gx = x + rng.range(plank * 0.1, plank * 0.9);
                QPainterPath grain;
                grain.moveTo(gx, r.top());
                // Each grain line ends at the x it started from and bows by at most a fifth of a
                // plank in between.
                grain.cubicTo(gx + rng.range(-plank * 0.2, plank * 0.2), r.top() + r.height() * 0.3,
                              gx + rng.range(-plank * 0.2, plank * 0.2), r.top() + r.height() * 0.7, gx, r.bottom());
                p.drawPath(grain);
            }
        }
        break;
    }
    case 4: { // black lacquer with gold deco fans
        p.fillRect(r, radial(r.center(), d * 0.7, QColor(0x1d, 0x1c, 0x1a), QColor(0x04, 0x04, 0x04)));
        p.setPen(QPen(withAlpha(pal::gold, 0.07), qMax(0.6, d * 0.0012)));
        p.setBrush(Qt::NoBrush);
        const qreal step = d * 0.12;
        int row = 0;
        // Rows lie half a step apart, and every other row is shifted by half a step. The loop goes
        // one step beyond the bottom, because the fans rise from their base line and the tops of
        // rows below the edge still show.
        for (qreal y = r.top(); y < r.bottom() + step; y += step * 0.5, ++row) {
            const qreal off = (row % 2) ? step / 2 : 0;
            for (qreal x = r.left() - step + off; x < r.right() + step; x += step) {
                for (int k = 1; k <= 3; ++k) {
                    const qreal rr = step * 0.16 * k;
                    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so
                    // this is the upper half circle. The largest radius is 0.48 of a step, which
                    // keeps neighbours in a row from touching.
                    p.drawArc(QRectF(x - rr, y - rr, 2 * rr, 2 * rr), 0, 180 * 16);
                }
            }
        }
        break;
    }
    default: { // graphite with a faint pinstripe
        p.fillRect(r, radial(QPointF(r.center().x(), r.top() + r.height() * 0.45), d * 0.7, QColor(0x2f, 0x33, 0x3a),
                             QColor(0x0c, 0x0d, 0x0f)));
        p.setPen(QPen(withAlpha(Qt::white, 0.025), qMax(0.5, d * 0.001)));
        const qreal step = d * 0.012;
        for (qreal x = r.left() - r.height(); x < r.right(); x += step)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        break;
    }
    }
    // Shared by all styles. At 1000 x 625 the radius is 720: the picture is untouched up to 324
    // from the centre, and the corners, 590 away, are darkened by about 0.37.
    QRadialGradient v(r.center(), d * 0.72);
    v.setColorAt(0.45, withAlpha(Qt::black, 0.0));
    v.setColorAt(1.0, withAlpha(Qt::black, 0.55));
    p.fillRect(r, v);
    p.restore();
}

// The gradient spans the height of r, so pass the bounds of the shape being filled; with a larger
// rectangle the shape would show just part of the range from light to dark.
static QLinearGradient goldBrush(const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, pal::goldLight);
    g.setColorAt(0.5, pal::gold);
    g.setColorAt(1, pal::goldDark);
    return g;
}

// The clip stays on the painter after the call. A caller that goes on to draw outside it has to
// wrap the call in save() and restore(), as drawMockup does.
static void roundedClip(QPainter& p, const QRectF& r, qreal radius)
{
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    p.setClipPath(clip);
}

// A small room scene: background, table and a ring of seats.
static void drawMockup(QPainter& p, const QRectF& r, int background, int table, bool snow)
{
    p.save();
    roundedClip(p, r, r.height() * 0.08);
    drawBackground(p, r, background);
    const QRectF tr = r.adjusted(r.width() * 0.12, r.height() * 0.16, -r.width() * 0.12, -r.height() * 0.16);
    drawTable(p, tr, table, false);
    const qreal sw = r.width() * 0.13;
    const qreal sh = sw * 0.34;
    const QPointF c = tr.center();
    for (int i = 0; i < 6; ++i) {
        // Six seats, 60 degrees apart, clockwise from the top. The ellipse they sit on follows the
        // table's area, so they straddle the rail.
        const qreal a = qDegreesToRadians(-90.0 + 60.0 * i);
        const QPointF sc(c.x() + tr.width() * 0.47 * qCos(a), c.y() + tr.height() * 0.42 * qSin(a));
        const QRectF seat(sc.x() - sw / 2, sc.y() - sh / 2, sw, sh);
        p.setPen(QPen(withAlpha(skinLook().trim, 0.8), qMax(0.5, sh * 0.08)));
        p.setBrush(pal::panel);
        p.drawRoundedRect(seat, sh / 2, sh / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::textMuted);
        p.drawEllipse(QPointF(seat.right() - sh / 2, seat.center().y()), sh * 0.38, sh * 0.38);
    }
    // Board cards.
    const qreal ch = tr.height() * 0.2;
    const qreal cw = ch * 50.0 / 70.0;
    for (int i = 0; i < 3; ++i) {
        // Three cards with gaps of a tenth of a card reach from -1.6 to +1.6 card widths, which
        // centres them on the table.
        const QRectF card(c.x() - cw * 1.6 + i * cw * 1.1, c.y() - ch * 0.75, cw, ch);
        p.setPen(Qt::NoPen);
        p.setBrush(pal::cardPaper);
        p.drawRoundedRect(card, cw * 0.12, cw * 0.12);
        p.fillPath(suitPath(i == 1 ? 2 : 3, card.adjusted(cw * 0.2, ch * 0.25, -cw * 0.2, -ch * 0.25)),
                   i == 1 ? pal::cardRed : pal::cardBlack);
    }
    if (snow) {
        Rng rng(1225);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 70; ++i) {
            // Flake sizes are given for a width of 160 and scale with the mockup. The snow comes
            // last inside the clip, so it falls over seats and cards too.
            const qreal rad = rng.range(0.4, 1.6) * r.width() / 160.0;
            p.setBrush(withAlpha(Qt::white, rng.range(0.35, 0.9)));
            p.drawEllipse(QPointF(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom())), rad, rad);
        }
    }
    p.restore();
    p.setPen(QPen(withAlpha(Qt::white, 0.12), 1));
    p.setBrush(Qt::NoBrush);
    // Drawn after the restore, free of the clip. The inset of 0.5 places the one-unit line fully
    // inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), r.height() * 0.08, r.height() * 0.08);
}

// Draws one of two alternating pictures of the reel's frame. Bulb i is lit when i + phase is even,
// so phase 1 lights the odd bulbs and phase 2 the even ones; showing them in turn makes the lights
// swap.
static void drawBulbFrame(QPainter& p, const QRectF& r, int phase)
{
    const qreal t = r.height() * 0.09;
    const QRectF outer = r.adjusted(t * 0.2, t * 0.2, -t * 0.2, -t * 0.2);
    // Gold frame with a dark inner plate.
    QPainterPath frame;
    frame.addRoundedRect(outer, t * 1.6, t * 1.6);
    QPainterPath hole;
    const QRectF inner = outer.adjusted(t, t, -t, -t);
    hole.addRoundedRect(inner, t * 0.8, t * 0.8);
    // The reel turns behind the frame: the plate leaves its window (260 x 64 of 300 x 200, 44
    // above the bottom) clear so the multipliers read at full strength.
    const QRectF reel(r.left() + r.width() * 20 / 300, r.top() + r.height() * 92 / 200, r.width() * 260 / 300,
                      r.height() * 64 / 200);
    QPainterPath window;
    window.addRect(reel);
    // At 300 x 200 the window is slightly wider than the plate (20 to 280 against 21.6 to 278.4),
    // so the plate is left as two separate strips, above and below the reel.
    p.fillPath(hole.subtracted(window), withAlpha(QColor(0x0e, 0x10, 0x13), 0.92));
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setColorAt(0, pal::goldLight);
    g.setColorAt(0.45, pal::gold);
    g.setColorAt(0.55, pal::goldDark);
    g.setColorAt(1, pal::gold);
    p.fillPath(frame.subtracted(hole), g);
    p.setPen(QPen(withAlpha(Qt::black, 0.5), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hole);
    p.setPen(QPen(withAlpha(pal::goldDark, 0.8), 1.5));
    p.drawRect(reel);
    // Marquee bulbs along the frame, every other one lit, swapping with the phase.
    const QRectF track = outer.adjusted(t / 2, t / 2, -t / 2, -t / 2);
    QPainterPath path;
    path.addRoundedRect(track, t * 1.1, t * 1.1);
    // The count must be even, or two bulbs in the same state would meet where the path closes.
    // Dividing by it, not by one less, keeps the last bulb off the first.
    const int bulbs = 36;
    for (int i = 0; i < bulbs; ++i) {
        const QPointF pt = path.pointAtPercent(qreal(i) / bulbs);
        const bool lit = (i + phase) % 2 == 0;
        const qreal br = t * 0.26;
        if (lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(radial(pt, br * 2.6, withAlpha(QColor(0xff, 0xf3, 0xc0), 0.8), withAlpha(QColor(0xff, 0xe0, 0x80), 0.0)));
            p.drawEllipse(pt, br * 2.6, br * 2.6);
            p.setBrush(radial(pt - QPointF(br * 0.3, br * 0.3), br * 1.2, QColor(0xff, 0xff, 0xf4), QColor(0xff, 0xd0, 0x5a)));
        } else {
            p.setPen(QPen(withAlpha(Qt::black, 0.4), 0.5));
            p.setBrush(radial(pt - QPointF(br * 0.3, br * 0.3), br * 1.2, QColor(0xb0, 0x8a, 0x3a), QColor(0x6a, 0x4c, 0x14)));
        }
        p.drawEllipse(pt, br, br);
    }
}

// Registers names, logical sizes and painters; nothing is painted here. The painters outlive this
// call, so they capture loop numbers by value. Names and sizes are what the look-ups by name rely
// on, and tableStyle and backgroundStyle are asked when a painter runs.
void addTableArt(Catalogue& c)
{
    const QSizeF thumb(120, 84);
    for (int i = 1; i <= tableCount(); ++i) {
        // No logo printed on the felt: the table view lays its own (table_logo) where the pots
        // and the board leave room.
        c.add(QStringLiteral("table_%1").arg(i), QSizeF(880, 463),
              [i](QPainter& p, const QRectF& r) { drawTable(p, r, tableStyle(i), false); });
        c.add(QStringLiteral("table_%1_preview").arg(i), thumb, [i](QPainter& p, const QRectF& r) {
            drawTable(p, r.adjusted(4, 4, -4, -4), tableStyle(i), false);
        });
    }
    for (int i = 1; i <= backgroundCount(); ++i) {
        c.add(QStringLiteral("background_%1").arg(i), QSizeF(1000, 625),
              [i](QPainter& p, const QRectF& r) { drawBackground(p, r, backgroundStyle(i)); });
        c.add(QStringLiteral("background_%1_preview").arg(i), thumb, [i](QPainter& p, const QRectF& r) {
            roundedClip(p, r, 8);
            drawBackground(p, r, backgroundStyle(i));
        });
    }
    c.add(QStringLiteral("table_logo"), QSizeF(240, 80), [](QPainter& p, const QRectF& r) {
        // The area left is 224 x 64, wide enough for drawLogo to set the words beside the emblem.
        drawLogo(p, r.adjusted(8, 8, -8, -8), withAlpha(skinLook().trimLight, 0.38), true);
    });
    // Each theme's thumbnail shows the table and background it dresses the table in.
    for (const char* name : {"default", "classic", "dark", "christmas"}) {
        // A theme without a look falls back to a default one. This look-up happens once, at
        // registration, unlike the style look-ups inside the painter.
        const auto look = SkinControllerDataSource::themeLook(QLatin1String(name)).value_or(SkinControllerDataSource::ThemeLook{});
        // The theme's numbers count from 0 and the styles from 1.
        const int bg = look.background + 1, tb = look.table + 1;
        const bool snow = qstrcmp(name, "christmas") == 0;
        c.add(QStringLiteral("theme_mockup_") + QLatin1String(name), QSizeF(160, 100),
              [=](QPainter& p, const QRectF& r) { drawMockup(p, r, backgroundStyle(bg), tableStyle(tb), snow); });
    }
    c.add(QStringLiteral("custom_lobby_preview_table"), QSizeF(320, 180), [](QPainter& p, const QRectF& r) {
        drawBackground(p, r, backgroundStyle(1));
        // The logo is printed on the felt here, unlike in the table_<n> pictures. The 288 x 152
        // left by the margins fits the table almost exactly, at 288 x 151.6.
        drawTable(p, r.adjusted(16, 14, -16, -14), tableStyle(1), true);
    });

    c.add(QStringLiteral("macLoginBg"), QSizeF(900, 600), [](QPainter& p, const QRectF& r) {
        const SkinLook& look = skinLook();
        drawBackground(p, r, backgroundStyle(1));
        p.fillRect(r, radial(QPointF(r.center().x(), r.height() * 0.38), r.width() * 0.55, withAlpha(look.feltLight, 0.42),
                             withAlpha(look.feltDark, 0.0)));
        // Large faint suits drifting across the room, none on top of another.
        Rng rng(4242);
        QList<QPair<QPointF, qreal>> placed;
        // Stops at twelve suits or after 200 tries, whichever comes first, so a crowded draw may
        // end with fewer and the loop cannot run on.
        for (int tries = 0; tries < 200 && placed.size() < 12; ++tries) {
            const qreal s = rng.range(40, 110);
            const QPointF c0(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
            bool clear = true;
            for (const auto& [pc, ps] : placed)
                clear = clear && QLineF(pc, c0).length() > (ps + s) * 0.75;
            if (!clear)
                continue;
            // A square of size s reaches 0.707 s from its centre to a corner. Spacing of more than
            // 0.75 times the summed sizes therefore keeps two suits apart at any rotation.
            placed.append({c0, s});
            p.save();
            // Moving first and rotating second turns the suit about its own centre, as its square
            // is laid around the origin.
            p.translate(c0);
            p.rotate(rng.range(-25, 25));
            p.fillPath(suitPath(int(placed.size() % 4), QRectF(-s / 2, -s / 2, s, s)), withAlpha(look.trimLight, rng.range(0.03, 0.06)));
            p.restore();
        }
    });
    c.add(QStringLiteral("tournamentBg"), QSizeF(900, 240), [](QPainter& p, const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0x12, 0x16, 0x1c));
        g.setColorAt(1, QColor(0x1d, 0x22, 0x2a));
        p.fillRect(r, g);
        p.fillRect(r, radial(QPointF(r.right() - r.width() * 0.18, r.top()), r.width() * 0.45, withAlpha(pal::gold, 0.22),
                             withAlpha(pal::gold, 0.0)));
        p.setPen(QPen(withAlpha(pal::goldLight, 0.05), 1));
        for (qreal x = r.left() - r.height(); x < r.right(); x += 14)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
        // A trophy outline at the right.
        const qreal h = r.height() * 0.62;
        // The middle of the trophy's foot, from which every point below is measured. At a height
        // of 240 the cup is 148.8 high and centred, from 45.6 to 194.4.
        const QPointF base(r.right() - r.width() * 0.14, r.center().y() + h * 0.5);
        QPainterPath cup;
        // The outline goes from the rim down the right side, across the foot and back up the left.
        // The left points mirror the right ones, so a change to one side needs the same change on
        // the other.
        cup.moveTo(base.x() - h * 0.30, base.y() - h);
        cup.lineTo(base.x() + h * 0.30, base.y() - h);
        cup.cubicTo(base.x() + h * 0.30, base.y() - h * 0.55, base.x() + h * 0.12, base.y() - h * 0.40, base.x() + h * 0.05, base.y() - h * 0.38);
        cup.lineTo(base.x() + h * 0.05, base.y() - h * 0.14);
        cup.lineTo(base.x() + h * 0.18, base.y() - h * 0.06);
        cup.lineTo(base.x() + h * 0.18, base.y());
        cup.lineTo(base.x() - h * 0.18, base.y());
        cup.lineTo(base.x() - h * 0.18, base.y() - h * 0.06);
        cup.lineTo(base.x() - h * 0.05, base.y() - h * 0.14);
        cup.lineTo(base.x() - h * 0.05, base.y() - h * 0.38);
        cup.cubicTo(base.x() - h * 0.12, base.y() - h * 0.40, base.x() - h * 0.30, base.y() - h * 0.55, base.x() - h * 0.30, base.y() - h);
        cup.closeSubpath();
        p.setBrush(withAlpha(pal::gold, 0.10));
        p.setPen(QPen(withAlpha(pal::goldLight, 0.22), 2));
        p.drawPath(cup);
        // The handles are open curves, and a brush would fill the area between their ends.
        p.setBrush(Qt::NoBrush);
        for (int side : {-1, 1}) {
            QPainterPath handle;
            handle.moveTo(base.x() + side * h * 0.29, base.y() - h * 0.93);
            handle.cubicTo(base.x() + side * h * 0.50, base.y() - h * 0.95, base.x() + side * h * 0.48, base.y() - h * 0.60,
                           base.x() + side * h * 0.18, base.y() - h * 0.52);
            p.drawPath(handle);
        }
    });

    c.add(QStringLiteral("loginLogo"), QSizeF(280, 84), [](QPainter& p, const QRectF& r) {
        drawLogo(p, r.adjusted(4, 4, -4, -4), skinLook().trim, true);
        // SourceAtop recolours only what is already painted and keeps its alpha, so the trim
        // gradient runs across emblem and words as one. It needs a transparent ground: on an
        // opaque one the fill would cover the whole area.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(r, trimBrush(r));
    });
    c.add(QStringLiteral("lobbyLogo"), QSizeF(200, 56), [](QPainter& p, const QRectF& r) {
        drawLogo(p, r.adjusted(3, 3, -3, -3), skinLook().trim, true);
        // Recoloured in the same way as loginLogo, with the gradient spanning this smaller
        // picture.
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(r, trimBrush(r));
    });

    // The prize reel.
    c.add(QStringLiteral("spin_logo"), QSizeF(180, 64), [](QPainter& p, const QRectF& r) {
        QFont f = artFont(true, false, true);
        f.setItalic(true);
        const QPainterPath text = textPath(QStringLiteral("SPIN"), f, r.adjusted(22, 8, -22, -8));
        p.setPen(QPen(withAlpha(QColor(0x3a, 0x22, 0x05), 0.9), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The dark outline goes down first, shifted right and down, so the gold letters painted
        // over it leave it showing as a shadow.
        p.drawPath(text.translated(1.5, 2));
        p.fillPath(text, goldBrush(text.boundingRect()));
        p.setPen(QPen(withAlpha(Qt::white, 0.5), 0.8));
        p.drawPath(text);
        for (const QPointF& s : {QPointF(r.left() + 12, r.top() + 16), QPointF(r.right() - 12, r.bottom() - 14)})
            p.fillPath(starPath(s, 8, 1.8, 4, 0), QColor(0xff, 0xf6, 0xd2));
    });
    for (int i = 1; i <= 2; ++i)
        c.add(QStringLiteral("spin_slot_frame_%1").arg(i), QSizeF(300, 200), [i](QPainter& p, const QRectF& r) { drawBulbFrame(p, r, i); });
    c.add(QStringLiteral("spin_rays"), QSizeF(300, 300), [](QPainter& p, const QRectF& r) {
        const QPointF c0 = r.center();
        const qreal R = r.width() / 2;
        QRadialGradient fade(c0, R);
        fade.setColorAt(0, withAlpha(QColor(0xff, 0xe6, 0x99), 0.55));
        fade.setColorAt(0.6, withAlpha(QColor(0xf0, 0xc0, 0x50), 0.22));
        fade.setColorAt(1, withAlpha(QColor(0xf0, 0xc0, 0x50), 0.0));
        const int rays = 18;
        QPainterPath fan;
        for (int i = 0; i < rays; ++i) {
            const qreal a0 = qDegreesToRadians(360.0 / rays * i);
            // Each ray fills half of its 20-degree share: 10 degrees of light, then 10 of gap.
            const qreal a1 = qDegreesToRadians(360.0 / rays * (i + 0.5));
            fan.moveTo(c0);
            fan.lineTo(c0.x() + R * qCos(a0), c0.y() + R * qSin(a0));
            fan.lineTo(c0.x() + R * qCos(a1), c0.y() + R * qSin(a1));
            fan.closeSubpath();
        }
        // All rays are one path, filled once. The gradient reaches zero alpha at R, so their
        // straight outer ends are not visible.
        p.fillPath(fan, fade);
        p.setPen(Qt::NoPen);
        p.setBrush(radial(c0, R * 0.45, withAlpha(QColor(0xff, 0xf4, 0xcc), 0.45), withAlpha(QColor(0xff, 0xf4, 0xcc), 0.0)));
        p.drawEllipse(c0, R * 0.45, R * 0.45);
    });
}

} // namespace skinart
