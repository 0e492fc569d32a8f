// The lobby's banners: a long one for the cash tables (a royal flush on the house felt between
// stacks of chips) and a shorter one for the tournaments (a trophy in a spotlight). Both in the
// skin's felt and trim, without words, so they read the same in every language.

#include "engine/skin/art/ArtKit.h"

namespace skinart {

namespace {

// Paints two banner pictures with QPainter and registers them by name in a catalogue, each with a
// size and a painter function. Each banner first draws a filled frame, then saves the painter and
// clips to a slightly smaller rounded rectangle, so later shapes can run past the edges without
// covering the frame. Inside the clip the layers go from back to front, so the order of calls
// decides what hides what. Most positions are fractions of the rectangle's width and height. The
// helpers change pen and brush without putting them back, so a caller sets what it needs before
// drawing on.
void drawStack(QPainter& p, QPointF base, qreal width, int chips, const QColor& body, const QColor& edge)
{
    // A chip is 0.32 of its width high and the next one sits 0.42 of that height further up. At
    // width 34 this gives 10.88 and about 4.57, so six chips rise about 33.7 above the base.
    const qreal h = width * 0.32;
    const qreal step = h * 0.42;
    // Painted from the bottom up, so each chip covers part of the one beneath it. The base point
    // is the middle of the stack's lower edge.
    for (int i = 0; i < chips; ++i)
        drawChipSide(p, QRectF(base.x() - width / 2, base.y() - h - i * step, width, h), body, edge);
}

void drawFrame(QPainter& p, const QRectF& r, const QBrush& fill)
{
    const qreal radius = qMin(r.width(), r.height()) * 0.08;
    p.setPen(QPen(trimBrush(r), 1.6));
    p.setBrush(fill);
    // The inset of 0.8 is half the pen's width, which keeps the whole stroke inside r.
    p.drawRoundedRect(r.adjusted(0.8, 0.8, -0.8, -0.8), radius, radius);
}

void drawSparkles(QPainter& p, const QRectF& r, int count, quint32 seed)
{
    const SkinLook& look = skinLook();
    // Values are taken in sequence, so adding or removing one draw changes every sparkle after it.
    Rng rng(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom()));
        const qreal size = rng.range(1.5, 4.0);
        p.setBrush(withAlpha(look.trimLight, rng.range(0.35, 0.9)));
        p.drawPath(starPath(at, size, size * 0.35, 4, 0));
    }
}

void drawCashGames(QPainter& p, const QRectF& r)
{
    const SkinLook& look = skinLook();
    const qreal W = r.width(), H = r.height();
    QLinearGradient back(r.topLeft(), r.topRight());
    back.setColorAt(0, look.feltDark);
    back.setColorAt(0.5, look.felt);
    back.setColorAt(1, look.feltDark);
    drawFrame(p, r, back);

    p.save();
    QPainterPath inside;
    // The inset of 2 clears the frame's stroke, which ends 1.6 in from the edge.
    inside.addRoundedRect(r.adjusted(2, 2, -2, -2), H * 0.07, H * 0.07);
    p.setClipPath(inside);
    // The rim of a table seen from its side, with the board on its felt.
    const QRectF table(r.left() + W * 0.2, r.top() + H * 0.16, W * 0.6, H * 1.5);
    // At 600 by 100 the ellipse runs from y 16 to y 166, so the clip leaves only its upper part in
    // view.
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(table, QColor(0x3a, 0x24, 0x18), QColor(0x14, 0x0b, 0x06)));
    p.drawEllipse(table);
    p.setPen(QPen(trimBrush(table), H * 0.025));
    p.setBrush(radial(QPointF(table.center().x(), table.top() + H * 0.45), table.width() * 0.5, look.feltLight, look.feltDark));
    // The smaller ellipse leaves a brown band of the first one showing around the felt.
    p.drawEllipse(table.adjusted(H * 0.08, H * 0.08, -H * 0.08, -H * 0.08));
    const qreal cardH = H * 0.46;
    const qreal cardW = cardH * 0.714;
    const qreal gap = cardW * 0.12;
    // Centres five cards and four gaps. With H at 100 a card is about 32.8 wide and a gap 3.9, 180
    // in all, so the row starts at x 210 of 600.
    const qreal boardLeft = r.center().x() - (5 * cardW + 4 * gap) / 2;
    const int ranks[5] = {14, 13, 12, 11, 10};
    for (int i = 0; i < 5; ++i) {
        const QRectF card(boardLeft + i * (cardW + gap), r.top() + H * 0.36, cardW, cardH);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::black, 0.3));
        p.drawRoundedRect(card.translated(1.5, 2), cardW * 0.1, cardW * 0.1);
        // At that width the card is under 40, so drawCardFace takes its reduced form with just a
        // rank and one large pip.
        drawCardFace(p, card, ranks[i], 3, 1);
    }
    // Stacks of chips at both ends.
    const QColor red(0xb3, 0x22, 0x30), black(0x22, 0x23, 0x28), blue(0x1c, 0x4f, 0x9c);
    const qreal chipW = H * 0.34;
    drawStack(p, QPointF(r.left() + W * 0.07, r.bottom() - H * 0.12), chipW, 5, red, Qt::white);
    // The factor 1.05 leaves a gap of a twentieth of a chip between neighbouring stacks.
    drawStack(p, QPointF(r.left() + W * 0.07 + chipW * 1.05, r.bottom() - H * 0.12), chipW, 3, black, look.trim);
    drawStack(p, QPointF(r.right() - W * 0.07 - chipW * 1.05, r.bottom() - H * 0.12), chipW, 4, blue, Qt::white);
    drawStack(p, QPointF(r.right() - W * 0.07, r.bottom() - H * 0.12), chipW, 6, red, Qt::white);
    drawSparkles(p, QRectF(r.left() + W * 0.02, r.top() + H * 0.08, W * 0.96, H * 0.3), 16, 7);
    // A sheen along the top.
    p.setPen(Qt::NoPen);
    // The gradient reaches zero alpha exactly at the rectangle's lower edge, so no line shows
    // halfway down the banner.
    p.setBrush(vertical(QRectF(r.left(), r.top(), W, H * 0.5), withAlpha(Qt::white, 0.12), withAlpha(Qt::white, 0.0)));
    p.drawRect(QRectF(r.left(), r.top(), W, H * 0.5));
    p.restore();
}

void drawTrophy(QPainter& p, const QRectF& box)
{
    const SkinLook& look = skinLook();
    const qreal w = box.width(), h = box.height();
    const qreal cx = box.center().x();
    // One gradient spans the whole box, so handles, cup and foot are shaded as a single piece of
    // metal.
    QLinearGradient metal(box.topLeft(), box.topRight());
    metal.setColorAt(0, look.trimDark);
    metal.setColorAt(0.35, look.trimLight);
    metal.setColorAt(0.6, look.trim);
    metal.setColorAt(1, look.trimDark);

    // Handles behind the cup.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(metal), w * 0.06, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
    // 90 and sweeping 180 gives the left half; the right handle starts at -90. The arcs end 0.18 w
    // in from the box's sides while the cup begins at 0.16 w, so the cup drawn next hides the
    // ends.
    p.drawArc(QRectF(box.left(), box.top() + h * 0.08, w * 0.36, h * 0.34), 90 * 16, 180 * 16);
    p.drawArc(QRectF(box.right() - w * 0.36, box.top() + h * 0.08, w * 0.36, h * 0.34), -90 * 16, 180 * 16);

    p.setPen(QPen(look.trimDark, 1));
    p.setBrush(metal);
    QPainterPath cup;
    // The outline runs clockwise from the top left, down the right side of bowl and stem, then
    // back up as a mirror image. A change to one side needs the same change on the other.
    cup.moveTo(cx - w * 0.34, box.top());
    cup.lineTo(cx + w * 0.34, box.top());
    cup.cubicTo(cx + w * 0.34, box.top() + h * 0.42, cx + w * 0.16, box.top() + h * 0.55, cx + w * 0.06, box.top() + h * 0.58);
    cup.lineTo(cx + w * 0.06, box.top() + h * 0.74);
    cup.lineTo(cx - w * 0.06, box.top() + h * 0.74);
    cup.lineTo(cx - w * 0.06, box.top() + h * 0.58);
    cup.cubicTo(cx - w * 0.16, box.top() + h * 0.55, cx - w * 0.34, box.top() + h * 0.42, cx - w * 0.34, box.top());
    cup.closeSubpath();
    p.drawPath(cup);
    p.drawRoundedRect(QRectF(cx - w * 0.2, box.top() + h * 0.74, w * 0.4, h * 0.08), 2, 2);
    p.setBrush(QColor(0x26, 0x1c, 0x14));
    p.drawRoundedRect(QRectF(cx - w * 0.28, box.top() + h * 0.82, w * 0.56, h * 0.16), 3, 3);
    p.setBrush(metal);
    p.drawRect(QRectF(cx - w * 0.14, box.top() + h * 0.87, w * 0.28, h * 0.05));
    // The cup's rim and a star on its front.
    p.setBrush(look.trimLight);
    // The rim is centred on the box's top edge, so it rises 0.03 h above the box.
    p.drawEllipse(QRectF(cx - w * 0.34, box.top() - h * 0.03, w * 0.68, h * 0.06));
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.85));
    p.drawPath(starPath(QPointF(cx, box.top() + h * 0.24), w * 0.12, w * 0.05));
}

void drawTournaments(QPainter& p, const QRectF& r)
{
    const SkinLook& look = skinLook();
    const qreal W = r.width(), H = r.height();
    drawFrame(p, r, vertical(r, pal::panel, pal::bgDark));
    p.save();
    QPainterPath inside;
    inside.addRoundedRect(r.adjusted(2, 2, -2, -2), W * 0.07, W * 0.07);
    p.setClipPath(inside);
    // A spotlight on the felt, the trophy in it, confetti falling.
    p.setPen(Qt::NoPen);
    p.setBrush(radial(QPointF(r.center().x(), r.top() + H * 0.45), W * 0.6, withAlpha(look.trimLight, 0.35), withAlpha(look.trim, 0.0)));
    p.drawRect(r);
    p.setBrush(radial(QPointF(r.center().x(), r.bottom()), W * 0.7, look.feltLight, look.feltDark));
    // The ellipse is centred on the bottom edge, so its upper half forms a curved floor. At a
    // height of 140 the floor begins at y 112, and confetti centres stay above y 105.
    p.drawEllipse(QRectF(r.left() - W * 0.2, r.bottom() - H * 0.2, W * 1.4, H * 0.4));
    Rng rng(23);
    const QColor confetti[4] = {look.trimLight, QColor(0xd2, 0x3a, 0x4a), QColor(0x3a, 0x8e, 0xd8), Qt::white};
    for (int i = 0; i < 40; ++i) {
        // Each piece moves the origin to its own centre and turns about it. Without the save and
        // restore, the shifts and turns would add up from piece to piece.
        p.save();
        p.translate(rng.range(r.left(), r.right()), rng.range(r.top(), r.bottom() - H * 0.25));
        p.rotate(rng.range(0, 180));
        p.setBrush(withAlpha(confetti[i % 4], rng.range(0.5, 0.95)));
        p.drawRect(QRectF(-W * 0.012, -W * 0.006, W * 0.024, W * 0.012));
        p.restore();
    }
    // The smaller limit wins, so the trophy fits both wide and tall banners. At 320 by 140 that is
    // 84 rather than 160, giving a box 84 by 105.
    const qreal tw = qMin(W * 0.5, H * 0.6);
    drawTrophy(p, QRectF(r.center().x() - tw / 2, r.top() + H * 0.1, tw, tw * 1.25));
    const qreal chipW = qMin(W * 0.16, H * 0.3);
    const QColor red(0xb3, 0x22, 0x30), black(0x22, 0x23, 0x28), blue(0x1c, 0x4f, 0x9c);
    drawStack(p, QPointF(r.left() + W * 0.14, r.bottom() - H * 0.08), chipW, 6, red, Qt::white);
    drawStack(p, QPointF(r.left() + W * 0.14 + chipW * 1.05, r.bottom() - H * 0.08), chipW, 3, blue, Qt::white);
    drawStack(p, QPointF(r.right() - W * 0.14, r.bottom() - H * 0.08), chipW, 4, black, look.trim);
    drawSparkles(p, QRectF(r.left() + W * 0.08, r.top() + H * 0.06, W * 0.84, H * 0.5), 14, 11);
    p.restore();
}

} // namespace

void addBannerArt(Catalogue& c)
{
    // The painters are passed as function pointers, so they can stay in the unnamed namespace and
    // still be called from outside.
    c.add(QStringLiteral("banner_cash_games"), QSizeF(600, 100), drawCashGames);
    c.add(QStringLiteral("banner_tournaments"), QSizeF(320, 140), drawTournaments);
}

} // namespace skinart
