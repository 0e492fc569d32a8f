/*
 * Makes the outlines, brushes and small painted shapes the skin's art is composed of, and the
 * pixmaps it is painted on. canvas() prepares a painter and hands it to a callback that works in
 * logical units, so painters need not know the pixel ratio. The path helpers fit a shape into the
 * caller's box and return it unpainted; the draw functions paint on the caller's painter and
 * restore its state before they return. Styles and trim colours are read from the current skin on
 * every call, so a pixmap painted earlier keeps the look it was painted with.
 */
#include "engine/skin/art/ArtKit.h"

#include "engine/skin/Skin.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

#include <initializer_list>

namespace skinart {

const SkinLook& skinLook() { return Skin::current().look; }

// Items count from 1 and the array from 0, so item 3 reads styles[2]; items such as 0 or 5 come
// back as they are instead of reading outside the four entries.
static int styleOf(const int (&styles)[4], int item)
{
    return item >= 1 && item <= 4 ? styles[item - 1] : item;
}

int tableStyle(int item) { return styleOf(skinLook().tableStyles, item); }
int backgroundStyle(int item) { return styleOf(skinLook().backgroundStyles, item); }
int cardBackStyle(int item) { return styleOf(skinLook().cardBackStyles, item); }

QLinearGradient trimBrush(const QRectF& r)
{
    const SkinLook& look = skinLook();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, look.trimLight);
    g.setColorAt(0.5, look.trim);
    g.setColorAt(1, look.trimDark);
    return g;
}

qreal paintRatio()
{
    qreal ratio = 1.0;
    // The screen list belongs to QGuiApplication; under a plain QCoreApplication, or before any
    // application exists, the ratio stays 1.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* screen : QGuiApplication::screens())
            ratio = qMax(ratio, screen->devicePixelRatio());
    // Screens at 1 and 1.5 give 1.5; a screen at 3 gives 2, since the drawing holds no finer
    // detail than that.
    return qMin(ratio, kDrawnRatio);
}

QPixmap canvas(QSizeF logical, const PaintFn& fn)
{
    // Drawn at twice the pixels; on screens of a lower ratio that drawing is reduced to their
    // pixels the way a view would draw it (smoothly, at the same size), so it looks as it did
    // and holds only the pixels those screens show.
    const qreal ratio = paintRatio();
    const qreal drawn = kDrawnRatio;
    const auto pixelsAt = [&](qreal r) {
        // Rounding up keeps a fractional edge from being cut off: a width of 33.3 takes 67 pixels
        // at ratio 2 and 50 at 1.5. The minimum of 1 avoids a null pixmap, which cannot be painted
        // on.
        return QSize(qMax(1, qCeil(logical.width() * r)), qMax(1, qCeil(logical.height() * r)));
    };
    QPixmap pm(pixelsAt(drawn));
    pm.setDevicePixelRatio(drawn);
    // A new pixmap's pixels are undefined until filled, and the art may leave parts of it
    // unpainted.
    pm.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is returned or drawn from.
        QPainter p(&pm);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        fn(p, QRectF(QPointF(0, 0), logical));
    }
    if (ratio >= drawn)
        return pm;
    QPixmap reduced(pixelsAt(ratio));
    reduced.setDevicePixelRatio(ratio);
    reduced.fill(Qt::transparent);
    {
        QPainter p(&reduced);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The target is in logical units and the source in pixels. The target is pm's own rounded
        // size, not logical: 67 pixels at ratio 2 are 33.5 units, and squeezing them into 33.3
        // would shift the scale slightly.
        p.drawPixmap(QRectF(QPointF(0, 0), pm.deviceIndependentSize()), pm, QRectF(pm.rect()));
    }
    return reduced;
}

// Blends each channel, alpha included, in a straight line: t 0 gives a, 1 gives b. t is not
// clamped here, so callers keep it within 0..1.
QColor mix(const QColor& a, const QColor& b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// Union of outlines drawn in the unit box. Boolean path operations flatten curves at a fixed
// tolerance, so the union is made at a large scale and brought back down.
static QPainterPath unite(std::initializer_list<QPainterPath> parts)
{
    // Adding the parts to a single path would not do: under the default odd-even fill, overlapping
    // areas would show as holes.
    const QTransform up = QTransform::fromScale(1000, 1000);
    QPainterPath out;
    for (const QPainterPath& part : parts)
        out = out.united(up.map(part));
    return QTransform::fromScale(0.001, 0.001).map(out);
}

// Coordinates run from 0 to 1 with y downwards. The halves of each outline mirror each other
// around x = 0.5, so a change to a point on one side needs its twin on the other.
static QPainterPath unitSuit(int suit)
{
    QPainterPath p;
    switch (suit) {
    case 0: { // clubs
        const qreal r = 0.215;
        QPainterPath lobes;
        lobes.addEllipse(QPointF(0.5, 0.25), r, r);
        QPainterPath left, right, centre;
        left.addEllipse(QPointF(0.255, 0.575), r, r);
        right.addEllipse(QPointF(0.745, 0.575), r, r);
        // The side lobes reach only to x = 0.47 and 0.53, so this small circle closes the gap
        // between them above the stem.
        centre.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
        QPainterPath stem;
        stem.moveTo(0.46, 0.55);
        stem.cubicTo(0.45, 0.78, 0.40, 0.90, 0.28, 1.0);
        stem.lineTo(0.72, 1.0);
        stem.cubicTo(0.60, 0.90, 0.55, 0.78, 0.54, 0.55);
        stem.closeSubpath();
        return unite({lobes, left, right, centre, stem});
    }
    case 1: // diamonds
        p.moveTo(0.5, 0.0);
        // The control point lies just inside the straight edge, whose middle is (0.70, 0.25), so
        // the sides curve slightly inwards.
        p.quadTo(0.70, 0.27, 0.90, 0.5);
        p.quadTo(0.70, 0.73, 0.5, 1.0);
        p.quadTo(0.30, 0.73, 0.10, 0.5);
        p.quadTo(0.30, 0.27, 0.5, 0.0);
        p.closeSubpath();
        return p;
    case 2: // hearts
        p.moveTo(0.5, 0.97);
        p.cubicTo(0.30, 0.78, 0.0, 0.56, 0.0, 0.31);
        p.cubicTo(0.0, 0.13, 0.13, 0.03, 0.28, 0.03);
        p.cubicTo(0.39, 0.03, 0.46, 0.10, 0.5, 0.19);
        p.cubicTo(0.54, 0.10, 0.61, 0.03, 0.72, 0.03);
        p.cubicTo(0.87, 0.03, 1.0, 0.13, 1.0, 0.31);
        p.cubicTo(1.0, 0.56, 0.70, 0.78, 0.5, 0.97);
        p.closeSubpath();
        return p;
    default: { // spades
        QPainterPath body;
        body.moveTo(0.5, 0.0);
        body.cubicTo(0.64, 0.17, 1.0, 0.36, 1.0, 0.59);
        body.cubicTo(1.0, 0.75, 0.88, 0.83, 0.75, 0.83);
        body.cubicTo(0.64, 0.83, 0.55, 0.77, 0.5, 0.68);
        body.cubicTo(0.45, 0.77, 0.36, 0.83, 0.25, 0.83);
        body.cubicTo(0.12, 0.83, 0.0, 0.75, 0.0, 0.59);
        body.cubicTo(0.0, 0.36, 0.36, 0.17, 0.5, 0.0);
        body.closeSubpath();
        QPainterPath stem;
        stem.moveTo(0.45, 0.55);
        stem.lineTo(0.46, 0.70);
        stem.cubicTo(0.45, 0.84, 0.40, 0.93, 0.28, 1.0);
        stem.lineTo(0.72, 1.0);
        stem.cubicTo(0.60, 0.93, 0.55, 0.84, 0.54, 0.70);
        stem.lineTo(0.55, 0.55);
        stem.closeSubpath();
        return unite({body, stem});
    }
    }
}

QPainterPath suitPath(int suit, const QRectF& box)
{
    // Suits are a little narrower than tall.
    const qreal aspect = suit == 1 ? 0.80 : 0.92;
    // Fits by height first and by width only if that overflows: a heart in a box 46 wide and 100
    // high would be 92 wide, so it becomes 46 by 50.
    qreal h = box.height();
    qreal w = h * aspect;
    if (w > box.width()) {
        w = box.width();
        h = w / aspect;
    }
    const QRectF r(box.center().x() - w / 2, box.center().y() - h / 2, w, h);
    // The outlines are made once; every pip is a transformed copy.
    static const QPainterPath unit[4] = {unitSuit(0), unitSuit(1), unitSuit(2), unitSuit(3)};
    QTransform t;
    t.translate(r.x(), r.y());
    t.scale(r.width(), r.height());
    // The transform scales the unit outline first and then moves it. A suit outside 0..3 is
    // clamped to the nearest one, which keeps the index inside the array.
    return t.map(unit[qBound(0, suit, 3)]);
}

QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal rotationDeg)
{
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners alternate, half a point apart: five points give steps of 36
        // degrees. As y grows downwards, a rotation of -90 puts the first tip at the top.
        const qreal a = qDegreesToRadians(rotationDeg + i * 180.0 / points);
        const qreal r = (i % 2) ? inner : outer;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

QFont artFont(bool bold, bool condensed, bool serif)
{
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    // textPath() rescales the outline to its box, so this size does not decide how large the text
    // appears; hinting is off below so that glyph shapes are not bent to a pixel grid at this
    // size.
    f.setPointSizeF(96);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    if (condensed)
        f.setStretch(QFont::Condensed);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& font, const QRectF& box, Qt::Alignment align)
{
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const QRectF ink = raw.boundingRect();
    // Empty or blank text has no ink, and the scale below would divide by zero.
    if (ink.isEmpty())
        return raw;
    // Ink of 200 by 50 in a box of 100 by 40 first gets scale 0.8, which is 160 wide and too much,
    // so 0.5 is used and the text becomes 100 by 25.
    qreal s = box.height() / ink.height();
    if (ink.width() * s > box.width())
        s = box.width() / ink.width();
    const qreal w = ink.width() * s;
    const qreal h = ink.height() * s;
    qreal x = box.x() + (box.width() - w) / 2;
    if (align & Qt::AlignLeft)
        x = box.x();
    else if (align & Qt::AlignRight)
        x = box.right() - w;
    qreal y = box.y() + (box.height() - h) / 2;
    if (align & Qt::AlignTop)
        y = box.y();
    else if (align & Qt::AlignBottom)
        y = box.bottom() - h;
    QTransform t;
    t.translate(x, y);
    t.scale(s, s);
    // Applied first to the points: it brings the ink's corner to the origin, because the outline
    // was laid out from the baseline and its ink mostly lies at negative y.
    t.translate(-ink.x(), -ink.y());
    return t.map(raw);
}

void fillText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, const QBrush& brush, Qt::Alignment align)
{
    p.fillPath(textPath(text, font, box, align), brush);
}

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

QRadialGradient radial(QPointF centre, qreal radius, const QColor& inner, const QColor& outer)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    return g;
}

void drawChip(QPainter& p, const QRectF& r, const QColor& body, const QColor& edge, const QColor& inlay)
{
    p.save();
    const QPointF c = r.center();
    // The smaller side sets the radius, so the chip stays round in a box that is not square.
    const qreal R = qMin(r.width(), r.height()) / 2;
    // Rim with a soft shade.
    p.setPen(Qt::NoPen);
    p.setBrush(radial(c - QPointF(R * 0.3, R * 0.3), R * 1.6, body.lighter(125), body.darker(130)));
    p.drawEllipse(c, R, R);
    // Edge inserts: six blocks around the rim.
    p.setBrush(edge);
    for (int i = 0; i < 6; ++i) {
        QPainterPath seg;
        // Each block covers 26 of its 60 degrees: the first runs from 15 to 41, the next starts at
        // 75.
        const qreal a0 = i * 60.0 + 15.0;
        seg.arcMoveTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), a0);
        seg.arcTo(QRectF(c.x() - R, c.y() - R, 2 * R, 2 * R), a0, 26.0);
        // The inner arc runs backwards, so the path closes as a ring segment rather than crossing
        // itself.
        seg.arcTo(QRectF(c.x() - R * 0.72, c.y() - R * 0.72, 1.44 * R, 1.44 * R), a0 + 26.0, -26.0);
        seg.closeSubpath();
        p.drawPath(seg);
    }
    // Inlay.
    p.setBrush(radial(c - QPointF(R * 0.2, R * 0.25), R * 0.9, inlay.lighter(112), inlay.darker(108)));
    p.drawEllipse(c, R * 0.62, R * 0.62);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(edge, 0.85), qMax(0.5, R * 0.06), Qt::DashLine));
    p.drawEllipse(c, R * 0.52, R * 0.52);
    p.setPen(QPen(withAlpha(Qt::black, 0.35), qMax(0.4, R * 0.05)));
    // Inset by half the pen's proportional width, so that the stroke ends at the rim instead of
    // spilling past it.
    p.drawEllipse(c, R - R * 0.025, R - R * 0.025);
    p.restore();
}

void drawChipSide(QPainter& p, const QRectF& r, const QColor& body, const QColor& edge)
{
    p.save();
    // For a height of 20 the ellipses are 11 high with centres at 5.5 and 14.5, which leaves a
    // band of 9 between them.
    const qreal eh = r.height() * 0.55; // the top and bottom ellipses
    const QRectF top(r.x(), r.y(), r.width(), eh);
    const QRectF bottom(r.x(), r.bottom() - eh, r.width(), eh);
    QPainterPath side;
    side.moveTo(top.left(), top.center().y());
    side.lineTo(bottom.left(), bottom.center().y());
    // From the left end through the lowest point to the right end, so the band gets the rounded
    // front edge of the chip.
    side.arcTo(bottom, 180, 180);
    side.lineTo(top.right(), top.center().y());
    side.closeSubpath();
    p.setPen(QPen(withAlpha(Qt::black, 0.55), 0.6));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, body.darker(135));
    g.setColorAt(0.35, body.lighter(112));
    g.setColorAt(1, body.darker(150));
    p.setBrush(g);
    p.drawPath(side);
    // Edge inserts on the band, clipped to it.
    p.save();
    p.setClipPath(side);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    for (int i = 0; i < 3; ++i) {
        const qreal x = r.x() + r.width() * (0.12 + i * 0.32);
        p.drawRect(QRectF(x, top.center().y(), r.width() * 0.12, r.height()));
    }
    // Drops the clip before the top face is painted, as the upper half of that ellipse lies
    // outside the band. The face then covers the upper ends of the inserts.
    p.restore();
    p.setPen(QPen(withAlpha(Qt::black, 0.35), 0.5));
    p.setBrush(radial(top.center() - QPointF(r.width() * 0.15, 0), r.width() * 0.6, body.lighter(118), body.darker(108)));
    p.drawEllipse(top);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(edge, 0.9), qMax(0.4, eh * 0.1), Qt::DashLine));
    p.drawEllipse(top.adjusted(r.width() * 0.16, eh * 0.18, -r.width() * 0.16, -eh * 0.18));
    p.restore();
}

void drawButtonFace(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
                    const QColor& border, qreal borderWidth)
{
    p.save();
    // A pen straddles its outline, so the outline moves in by half the border: at width 2 the
    // stroke covers 0 to 2 and stays inside r.
    const QRectF outer = r.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    p.setPen(QPen(border, borderWidth));
    p.setBrush(vertical(outer, top, bottom));
    p.drawRoundedRect(outer, radius, radius);
    // A soft sheen on the upper half and a fine highlight line.
    QPainterPath clip;
    clip.addRoundedRect(outer.adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth), radius - 1, radius - 1);
    p.setClipPath(clip);
    QLinearGradient sheen(outer.topLeft(), QPointF(outer.left(), outer.center().y()));
    sheen.setColorAt(0, withAlpha(Qt::white, 0.20));
    sheen.setColorAt(1, withAlpha(Qt::white, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawRect(QRectF(outer.left(), outer.top(), outer.width(), outer.height() / 2));
    p.setPen(QPen(withAlpha(Qt::white, 0.28), 1.0));
    // The line fills the first unit inside the clip and stops a radius short of each side, clear
    // of the rounded corners.
    p.drawLine(QPointF(outer.left() + radius, outer.top() + borderWidth + 0.5),
               QPointF(outer.right() - radius, outer.top() + borderWidth + 0.5));
    p.restore();
}

void drawSilhouette(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    // The proportions come from the width alone. In a square of 100 the head spans y 20.5 to 59.5
    // and the shoulders start at 64, leaving a thin gap; in a taller box only the body would
    // stretch, down to the bottom edge.
    const qreal s = r.width();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(r.center().x(), r.y() + s * 0.40), s * 0.175, s * 0.195);
    QPainterPath body;
    body.moveTo(r.x() + s * 0.16, r.bottom());
    body.cubicTo(r.x() + s * 0.16, r.y() + s * 0.70, r.x() + s * 0.30, r.y() + s * 0.64, r.center().x(), r.y() + s * 0.64);
    body.cubicTo(r.right() - s * 0.30, r.y() + s * 0.64, r.right() - s * 0.16, r.y() + s * 0.70, r.right() - s * 0.16, r.bottom());
    body.closeSubpath();
    p.drawPath(body);
    p.restore();
}

} // namespace skinart
