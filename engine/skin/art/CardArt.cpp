// Card faces and card backs.

#include "engine/skin/art/ArtKit.h"
#include "engine/protocol/Wire.h"

#include <QtMath>

namespace skinart {

// Draws card faces and backs as vector shapes scaled from the card's width and height, and
// registers them in a catalogue under names built from deck, rank, suit and size. The drawing
// functions work on a painter and a rectangle, so the same code serves single pixmaps, catalogue
// entries, fans of cards and other pictures. Faces go from paper to court frame to index and large
// pip; backs go from paper to a clipped pattern, then trim and medallion. Both save the painter on
// entry and restore it before returning, so callers get their own state back.
static QColor suitInk(int suit, int deck)
{
    // Deck 2 gives each suit its own ink. Any other deck number falls through to the two-colour
    // rule below, where suits 1 and 2 are red.
    if (deck == 2) {
        switch (suit) {
        case 0: return pal::cardGreen;
        case 1: return pal::cardBlue;
        case 2: return pal::cardRed;
        default: return pal::cardBlack;
        }
    }
    return (suit == 1 || suit == 2) ? pal::cardRed : pal::cardBlack;
}

static QString rankText(int rank)
{
    switch (rank) {
    case 14: return QStringLiteral("A");
    case 13: return QStringLiteral("K");
    case 12: return QStringLiteral("Q");
    case 11: return QStringLiteral("J");
    // The ten is the one rank with two characters, which is why drawCardFace gives it a wider box.
    case 10: return QStringLiteral("10");
    default: return QString::number(rank);
    }
}

static void drawPaper(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    const qreal w = r.width();
    const qreal radius = w * 0.09;
    // The outline is thinner on cards under 40 wide. Half of it is taken off each side so the
    // stroke stays inside r: at width 50 the pen is 0.7 and the inset 0.35.
    const qreal bw = w < 40 ? 0.5 : 0.7;
    const QRectF card = r.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    p.setPen(QPen(QColor(0xa9, 0xab, 0xb0), bw));
    p.setBrush(vertical(card, top, bottom));
    p.drawRoundedRect(card, radius, radius);
}

// A small mark naming the court: a crown for the king, a tiara for the queen, a shield for the jack.
static void drawCourtMark(QPainter& p, QPointF c, qreal s, int rank, const QColor& ink)
{
    // The point c is the middle of the mark and s is half the crown's width. Ranks other than 13
    // and 12 get the shield, and the caller passes court cards only.
    QPainterPath m;
    if (rank == 13) {
        m.moveTo(c.x() - s, c.y() + s * 0.55);
        m.lineTo(c.x() - s, c.y() - s * 0.35);
        m.lineTo(c.x() - s * 0.5, c.y() + s * 0.05);
        m.lineTo(c.x(), c.y() - s * 0.65);
        m.lineTo(c.x() + s * 0.5, c.y() + s * 0.05);
        m.lineTo(c.x() + s, c.y() - s * 0.35);
        m.lineTo(c.x() + s, c.y() + s * 0.55);
        m.closeSubpath();
        // The comparison with 0.0 is exact because dx comes straight from the literals; the middle
        // ball sits on the taller point.
        for (qreal dx : {-1.0, 0.0, 1.0})
            m.addEllipse(QPointF(c.x() + dx * s, c.y() - (dx == 0.0 ? s * 0.65 : s * 0.35)), s * 0.16, s * 0.16);
    } else if (rank == 12) {
        m.moveTo(c.x() - s, c.y() + s * 0.55);
        m.quadTo(c.x() - s * 0.9, c.y() - s * 0.1, c.x() - s * 0.55, c.y() - s * 0.15);
        m.quadTo(c.x() - s * 0.3, c.y() - s * 0.7, c.x(), c.y() - s * 0.6);
        m.quadTo(c.x() + s * 0.3, c.y() - s * 0.7, c.x() + s * 0.55, c.y() - s * 0.15);
        m.quadTo(c.x() + s * 0.9, c.y() - s * 0.1, c.x() + s, c.y() + s * 0.55);
        m.closeSubpath();
        m.addEllipse(QPointF(c.x(), c.y() - s * 0.78), s * 0.17, s * 0.17);
    } else {
        m.moveTo(c.x() - s * 0.75, c.y() - s * 0.6);
        m.lineTo(c.x() + s * 0.75, c.y() - s * 0.6);
        m.lineTo(c.x() + s * 0.75, c.y());
        m.quadTo(c.x() + s * 0.7, c.y() + s * 0.5, c.x(), c.y() + s * 0.75);
        m.quadTo(c.x() - s * 0.7, c.y() + s * 0.5, c.x() - s * 0.75, c.y());
        m.closeSubpath();
    }
    // The balls overlap the outline. With the default odd-even rule those overlaps would become
    // holes, and filling one path keeps a translucent ink even where shapes meet.
    m.setFillRule(Qt::WindingFill);
    p.fillPath(m, ink);
}

void drawCardFace(QPainter& p, const QRectF& r, int rank, int suit, int deck)
{
    p.save();
    const qreal w = r.width();
    const qreal h = r.height();
    // The ace, rank 14, is not a court card and gets the plain white paper.
    const bool court = rank >= 11 && rank <= 13;
    const QColor ink = suitInk(suit, deck);
    drawPaper(p, r, court ? QColor(0xfe, 0xfb, 0xf2) : QColor(0xff, 0xff, 0xff),
              court ? QColor(0xf3, 0xea, 0xd4) : QColor(0xee, 0xef, 0xec));

    // Of the registered forms, the preview at 30 wide takes the reduced layout, while 50 and 70
    // take the full one.
    const bool tiny = w < 40;
    const QString text = rankText(rank);
    const bool ten = rank == 10;
    const QFont f = artFont(true, ten, false);

    if (tiny) {
        // Preview: a large index and a large pip, nothing else.
        const QRectF rankBox(r.x() + w * 0.10, r.y() + h * 0.07, w * (ten ? 0.80 : 0.62), h * 0.40);
        fillText(p, text, f, rankBox, ink, Qt::AlignLeft | Qt::AlignTop);
        const qreal s = w * 0.62;
        p.fillPath(suitPath(suit, QRectF(r.right() - w * 0.09 - s, r.bottom() - h * 0.07 - s, s, s)), ink);
        // The early return needs its own restore to match the save at the top.
        p.restore();
        return;
    }

    // Index: rank over a small pip in the top-left corner; a large pip bottom right.
    const qreal small = w * 0.27;
    const QPainterPath pip = suitPath(suit, QRectF(r.x() + w * 0.08, r.y() + h * 0.38, small, small));
    // Suit shapes differ in real width, so the pip is moved by its bounds to sit in the middle of
    // a column 0.2 w wide. At width 50 the column runs from 4 to 14, so every suit is centred on
    // 9.
    const QRectF pipBounds = pip.boundingRect();
    p.fillPath(pip.translated(r.x() + w * 0.08 - pipBounds.x() + (w * 0.2 - pipBounds.width()) / 2, 0), ink);

    const qreal big = w * 0.56;
    // At 50 by 70 this is a square of 28, with margins of 4 at the right and 4.2 at the bottom.
    const QRectF bigBox(r.right() - w * 0.08 - big, r.bottom() - h * 0.06 - big, big, big);
    if (court) {
        // A fine frame gives the court cards their own look without hurting the index.
        p.setPen(QPen(withAlpha(pal::goldDark, 0.55), qMax(0.5, w * 0.012)));
        p.setBrush(Qt::NoBrush);
        // The frame shares the large pip's left, right and bottom edges: both run from 0.36 w to
        // 0.92 w and end at 0.94 h. Move them together.
        const QRectF inner(r.x() + w * 0.36, r.y() + h * 0.06, w * 0.56, h * 0.88);
        p.drawRoundedRect(inner, w * 0.05, w * 0.05);
        drawCourtMark(p, QPointF(inner.center().x(), inner.top() + h * 0.12), w * 0.085, rank, withAlpha(pal::goldDark, 0.8));
    }
    // The index goes over the court frame with a ring of paper around it, so the frame never cuts it.
    const QRectF rankBox(r.x() + w * 0.08, r.y() + h * 0.055, w * (ten ? 0.62 : 0.50), h * 0.28);
    const QPainterPath rankPath = textPath(text, f, rankBox, Qt::AlignLeft | Qt::AlignTop);
    // The pen is centred on the glyph outline, so half of its 0.06 w shows outside, 1.5 at width
    // 50. The ink filled afterwards covers the inner half, so the order matters.
    if (court)
        p.strokePath(rankPath, QPen(QColor(0xfe, 0xfb, 0xf2), w * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(rankPath, ink);
    QLinearGradient g(bigBox.topLeft(), bigBox.bottomRight());
    g.setColorAt(0, ink.lighter(118));
    g.setColorAt(1, ink.darker(112));
    p.fillPath(suitPath(suit, bigBox), g);
    p.restore();
}

QPixmap paintCardFace(int rank, int suit, QSizeF size, int deck)
{
    // The lambda captures by reference, so it must run before this call returns. The catalogue
    // lambdas further down capture by value instead.
    return canvas(size, [&](QPainter& p, const QRectF& r) { drawCardFace(p, r, rank, suit, deck); });
}

// A further back needs a higher count here, a case in backStyle, a pattern in drawCardBack and an
// entry in its emblem choice; otherwise it comes out as the default one.
int cardBackCount() { return 4; }

// The base colour lights the middle, deep darkens the edges, and trim is used for pattern lines
// and borders.
struct BackStyle {
    QColor base;
    QColor deep;
    QColor trim;
};

static BackStyle backStyle(int index)
{
    switch (index) {
    case 2: return {QColor(0x17, 0x6b, 0x45), QColor(0x0a, 0x3b, 0x25), pal::gold};
    case 3: return {QColor(0x1f, 0x3f, 0x7a), QColor(0x0f, 0x1f, 0x44), QColor(0xd9, 0xc0, 0x7a)};
    case 4: return {QColor(0x30, 0x32, 0x38), QColor(0x12, 0x13, 0x16), pal::gold};
    // Index 1 has no case of its own: it and any number outside 2 to 4 get this style.
    default: return {QColor(0x9a, 0x1f, 0x33), QColor(0x55, 0x0c, 0x18), pal::gold};
    }
}

void drawCardBack(QPainter& p, const QRectF& r, int index)
{
    p.save();
    const qreal w = r.width();
    const qreal h = r.height();
    const BackStyle st = backStyle(index);
    drawPaper(p, r, QColor(0xfb, 0xfa, 0xf6), QColor(0xec, 0xea, 0xe3));

    const qreal m = w * 0.075;
    const QRectF inner = r.adjusted(m, m, -m, -m);
    const qreal ir = w * 0.05;
    QPainterPath clip;
    clip.addRoundedRect(inner, ir, ir);
    // The patterns below overshoot the panel on purpose and rely on this clip to cut them at its
    // rounded edge.
    p.setClipPath(clip);
    p.fillRect(inner, radial(inner.center(), inner.height() * 0.7, st.base, st.deep));

    // The lower limit keeps lines visible on small cards: width 30 would give 0.36 and gets 0.45,
    // while width 50 gives 0.6.
    const qreal lw = qMax(0.45, w * 0.012);
    switch (index) {
    case 2: { // concentric diamonds
        p.setPen(QPen(withAlpha(st.trim, 0.35), lw));
        // drawPaper left its gradient brush set, and without this each diamond would be filled and
        // hide the ones before.
        p.setBrush(Qt::NoBrush);
        const QPointF c = inner.center();
        // A diamond touches the middle of the panel's sides at k 0.5 but reaches its corners only
        // at k 1, so the loop has to go well past 0.5.
        for (qreal k = 0.08; k < 1.3; k += 0.085) {
            QPolygonF d;
            d << QPointF(c.x(), c.y() - inner.height() * k) << QPointF(c.x() + inner.width() * k, c.y())
              << QPointF(c.x(), c.y() + inner.height() * k) << QPointF(c.x() - inner.width() * k, c.y());
            p.drawPolygon(d);
        }
        break;
    }
    case 3: { // a field of small diamonds
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(st.trim, 0.30));
        const qreal step = w * 0.13;
        int row = 0;
        for (qreal y = inner.top(); y < inner.bottom() + step; y += step * 0.5, ++row) {
            // Odd rows shift by half a step, which staggers the diamonds. Starting x a full step
            // early keeps the left edge covered in both kinds of row.
            const qreal off = (row % 2) ? step / 2 : 0;
            for (qreal x = inner.left() - step + off; x < inner.right() + step; x += step) {
                const qreal s = step * 0.16;
                QPolygonF d;
                d << QPointF(x, y - s) << QPointF(x + s, y) << QPointF(x, y + s) << QPointF(x - s, y);
                p.drawPolygon(d);
            }
        }
        break;
    }
    case 4: { // fans of rays from top and bottom
        p.setPen(QPen(withAlpha(st.trim, 0.32), lw));
        for (int end = 0; end < 2; ++end) {
            const QPointF o(inner.center().x(), end ? inner.bottom() + h * 0.02 : inner.top() - h * 0.02);
            for (int i = 0; i <= 16; ++i) {
                // Seventeen rays stand 11.25 degrees apart. Ray 8 is at 90 degrees and goes
                // straight in; the sign in the next lines turns the top fan downwards and the
                // bottom fan upwards.
                const qreal a = qDegreesToRadians(180.0 / 16 * i);
                const qreal len = h * 0.9;
                const QPointF to(o.x() + len * qCos(a), o.y() + (end ? -1 : 1) * len * qSin(a));
                p.drawLine(o, to);
            }
            p.setBrush(Qt::NoBrush);
            for (qreal k = 0.12; k < 0.5; k += 0.1)
                p.drawEllipse(o, w * k * 1.4, w * k * 1.4);
        }
        break;
    }
    default: { // lattice
        p.setPen(QPen(withAlpha(st.trim, 0.30), lw));
        const qreal step = w * 0.12;
        // Each line moves sideways by the panel's height as it crosses it, so x starts that far to
        // the left to fill the corners too.
        for (qreal x = inner.left() - inner.height(); x < inner.right() + inner.height(); x += step) {
            p.drawLine(QPointF(x, inner.top()), QPointF(x + inner.height(), inner.bottom()));
            p.drawLine(QPointF(x, inner.bottom()), QPointF(x + inner.height(), inner.top()));
        }
        break;
    }
    }

    // A vignette, then the gold trim and the medallion.
    QRadialGradient v(inner.center(), inner.height() * 0.75);
    // The shade stays clear up to half the radius, 0.375 of the panel's height from its centre,
    // and then darkens.
    v.setColorAt(0.5, withAlpha(Qt::black, 0.0));
    v.setColorAt(1.0, withAlpha(Qt::black, 0.35));
    p.fillRect(inner, v);
    // The border is stroked along the edge of the clip; with clipping still on, its outer half
    // would be cut away.
    p.setClipping(false);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(st.trim, qMax(0.6, w * 0.018)));
    p.drawRoundedRect(inner, ir, ir);
    p.setPen(QPen(withAlpha(st.trim, 0.6), qMax(0.4, w * 0.008)));
    const qreal m2 = w * 0.05;
    p.drawRoundedRect(inner.adjusted(m2, m2, -m2, -m2), ir * 0.6, ir * 0.6);

    const QPointF c = inner.center();
    const qreal R = w * 0.20;
    p.setPen(QPen(st.trim, qMax(0.6, w * 0.02)));
    p.setBrush(radial(c - QPointF(R * 0.3, R * 0.3), R * 1.4, st.base.lighter(115), st.deep));
    p.drawEllipse(c, R, R);
    // Backs 1 to 4 get suits 2, 0, 1 and 3, so no two share an emblem.
    const int emblem = index == 2 ? 0 : index == 3 ? 1 : index == 4 ? 3 : 2;
    QLinearGradient gg(c - QPointF(R, R), c + QPointF(R, R));
    gg.setColorAt(0, pal::goldLight);
    gg.setColorAt(1, pal::goldDark);
    p.fillPath(suitPath(emblem, QRectF(c.x() - R * 0.55, c.y() - R * 0.55, R * 1.1, R * 1.1)), gg);
    p.restore();
}

QPixmap paintCardBack(int index, QSizeF size)
{
    // The index is used as given, whereas the catalogue entries pass theirs through cardBackStyle
    // first.
    return canvas(size, [&](QPainter& p, const QRectF& r) { drawCardBack(p, r, index); });
}

// A small fan of cards, used by the deck and size pickers.
static void drawFan(QPainter& p, const QRectF& r, const QList<QPair<int, int>>& cards, int deck, qreal cardH, qreal spreadDeg)
{
    const qreal cw = cardH * 50.0 / 70.0;
    const int n = int(cards.size());
    for (int i = 0; i < n; ++i) {
        // Spreads k evenly from -0.5 to 0.5, and the test avoids dividing by zero for a single
        // card. Four cards over 28 degrees stand at about -14, -4.7, 4.7 and 14; an empty list
        // draws nothing.
        const qreal k = n > 1 ? qreal(i) / (n - 1) - 0.5 : 0.0;
        const qreal a = spreadDeg * k;
        // Each card steps right far enough to leave the index of the one below it in view.
        const QPointF foot(r.center().x() + k * (n - 1) * cw * 0.40, r.center().y() + cardH * 0.5 + qAbs(k) * cardH * 0.06);
        p.save();
        p.translate(foot);
        p.rotate(a);
        const QRectF cr(-cw / 2, -cardH, cw, cardH);
        // Soft shadow to the lower right.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 0.25));
        p.drawRoundedRect(cr.translated(cw * 0.03, cw * 0.04), cw * 0.09, cw * 0.09);
        // Always the full corner index, even where the fan is small.
        p.translate(cr.topLeft());
        // The face is always drawn as 50 by 70 and scaled. In a deck preview 84 high a card is
        // only about 39.6 wide, which would otherwise fall under the limit of 40 and lose its full
        // layout.
        p.scale(cardH / 70.0, cardH / 70.0);
        drawCardFace(p, QRectF(0, 0, 50, 70), cards[i].first, cards[i].second, deck);
        p.restore();
    }
}

void addCardArt(Catalogue& c)
{
    const QSizeF normal(50, 70), big(70, 98), preview(30, 42);
    struct Form {
        const char* suffix;
        QSizeF size;
    };
    // Two decks of 52 cards in three forms make 312 face entries, and the backs add 12.
    const Form forms[] = {{"", normal}, {"_big", big}, {"_preview", preview}};
    for (int deck = 1; deck <= 2; ++deck) {
        const QString prefix = deck == 1 ? QStringLiteral("card_") : QStringLiteral("card4_");
        for (const Form& f : forms)
            for (int suit = 0; suit < 4; ++suit)
                for (int rank = 2; rank <= 14; ++rank) {
                    const QString name = prefix + QLatin1Char(wire::rankLetter(rank))
                                         + QLatin1Char(wire::suitLetter(suit)) + QLatin1String(f.suffix);
                    // Captured by value because the loop variables are gone by the time a stored
                    // painter runs.
                    c.add(name, f.size, [=](QPainter& p, const QRectF& r) { drawCardFace(p, r, rank, suit, deck); });
                }
    }
    for (int b = 1; b <= cardBackCount(); ++b) {
        for (const Form& f : forms)
            c.add(QStringLiteral("card_back_%1").arg(b) + QLatin1String(f.suffix), f.size,
                  [=](QPainter& p, const QRectF& r) { drawCardBack(p, r, cardBackStyle(b)); });
    }

    // Skin picker: the card faces shown in the preview, the decks and the card sizes.
    c.add(QStringLiteral("s11_1"), QSizeF(120, 84), [](QPainter& p, const QRectF& r) {
        drawFan(p, r, {{14, 3}, {13, 2}}, 1, r.height() * 0.80, 14);
    });
    for (int deck = 1; deck <= 2; ++deck) {
        // Sizes come from r alone, so one lambda serves the full picture and the half-size
        // preview.
        const auto fan = [deck](QPainter& p, const QRectF& r) {
            drawFan(p, r, {{14, 0}, {14, 1}, {14, 2}, {14, 3}}, deck, r.height() * 0.66, 28);
        };
        c.add(QStringLiteral("deck_%1").arg(deck), QSizeF(240, 168), fan);
        c.add(QStringLiteral("deck_%1_preview").arg(deck), QSizeF(120, 84), fan);
    }
    for (int s = 1; s <= 3; ++s) {
        const auto sized = [s](QPainter& p, const QRectF& r) {
            // The steps 1, 2 and 3 fill 0.62, 0.78 and 0.94 of the height, so the largest still
            // leaves a margin.
            const qreal h = r.height() * (0.46 + 0.16 * s);
            const qreal w = h * 50.0 / 70.0;
            const QRectF cr(r.center().x() - w / 2, r.center().y() - h / 2, w, h);
            drawCardFace(p, cr, 14, 3, 1);
        };
        c.add(QStringLiteral("card_size_%1").arg(s), QSizeF(240, 168), sized);
        c.add(QStringLiteral("card_size_%1_preview").arg(s), QSizeF(120, 84), sized);
    }
}

} // namespace skinart
