#pragma once

// Drawing helpers shared by the skin's painted artwork. Internal to engine/skin/art.

#include "engine/skin/Skin.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace skinart {

// The house palette: deep green felt, gold trim, dark graphite.
namespace pal {
inline const QColor feltLight {0x1c, 0x7a, 0x4e};
inline const QColor felt {0x11, 0x5c, 0x3a};
inline const QColor feltDark {0x07, 0x33, 0x21};
inline const QColor gold {0xd4, 0xaf, 0x37};
inline const QColor goldLight {0xf3, 0xdc, 0x8a};
inline const QColor goldDark {0x8f, 0x6b, 0x1c};
inline const QColor ink {0x14, 0x15, 0x18};
inline const QColor bgDark {0x16, 0x18, 0x1c};
inline const QColor bg {0x1f, 0x22, 0x27};
inline const QColor panel {0x2a, 0x2d, 0x34};
inline const QColor panelLight {0x3a, 0x3e, 0x47};
inline const QColor line {0x4a, 0x4f, 0x5a};
inline const QColor textLight {0xec, 0xec, 0xee};
inline const QColor textMuted {0x9a, 0x9e, 0xa8};
inline const QColor emerald {0x2f, 0xa8, 0x6e};
inline const QColor emeraldDark {0x16, 0x62, 0x3f};
inline const QColor burgundy {0xa3, 0x2a, 0x3a};
inline const QColor burgundyDark {0x66, 0x14, 0x20};
inline const QColor cardRed {0xc4, 0x12, 0x2f};
inline const QColor cardBlack {0x17, 0x18, 0x1b};
inline const QColor cardGreen {0x1b, 0x7a, 0x36};
inline const QColor cardBlue {0x12, 0x5c, 0xc0};
inline const QColor cardPaper {0xfc, 0xfc, 0xfa};
} // namespace pal

// The art is drawn at this pixel ratio, and kept at paintRatio(): the highest of the screens'
// ratios up to this one (1 on a plain display, 2 on a double-density one), so that it is as sharp
// as before on every screen and holds no more pixels than a screen shows; 1 before there is one.
constexpr qreal kDrawnRatio = 2.0;
qreal paintRatio();

// The look of the skin in use (Skin::current().look).
const SkinLook& skinLook();
// Catalogue item 1..4 -> style index 1..4 for the skin in use (out of range: unchanged).
int tableStyle(int item);
int backgroundStyle(int item);
int cardBackStyle(int item);
// A brush of the skin's trim metal across r, light at the top.
QLinearGradient trimBrush(const QRectF& r);

using PaintFn = std::function<void(QPainter&, const QRectF&)>;

// A transparent pixmap of the given logical size at the art's pixel ratio, painted by fn
// with antialiasing on, in logical coordinates.
QPixmap canvas(QSizeF logical, const PaintFn& fn);

QColor mix(const QColor& a, const QColor& b, qreal t);
QColor withAlpha(QColor c, qreal alpha);

// Suit outlines in a unit box, scaled into box (aspect kept, centred). suit: 0 clubs, 1 diamonds, 2 hearts, 3 spades.
QPainterPath suitPath(int suit, const QRectF& box);
QPainterPath starPath(QPointF centre, qreal outer, qreal inner, int points = 5, qreal rotationDeg = -90);

QFont artFont(bool bold, bool condensed = false, bool serif = false);
// Text as an outline whose ink (tight glyph bounds) fills box's height (or width when the text is
// wider than box), aligned inside box by align.
QPainterPath textPath(const QString& text, const QFont& font, const QRectF& box, Qt::Alignment align = Qt::AlignCenter);
void fillText(QPainter& p, const QString& text, const QFont& font, const QRectF& box, const QBrush& brush,
              Qt::Alignment align = Qt::AlignCenter);

QLinearGradient vertical(const QRectF& r, const QColor& top, const QColor& bottom);
QRadialGradient radial(QPointF centre, qreal radius, const QColor& inner, const QColor& outer);

// A casino chip seen from above.
void drawChip(QPainter& p, const QRectF& r, const QColor& body, const QColor& edge, const QColor& inlay);
// A chip seen from the side (one layer of a stack), ellipse height h.
void drawChipSide(QPainter& p, const QRectF& r, const QColor& body, const QColor& edge);

// A glossy rounded button face.
void drawButtonFace(QPainter& p, const QRectF& r, qreal radius, const QColor& top, const QColor& bottom,
                    const QColor& border, qreal borderWidth = 1.0);

// A head-and-shoulders silhouette inside r (square).
void drawSilhouette(QPainter& p, const QRectF& r, const QColor& colour);

// Deterministic pseudo-random numbers for textures and sprinkles.
class Rng {
public:
    explicit Rng(quint32 seed) : s_(seed ? seed : 1u) {}
    quint32 next()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    qreal unit() { return (next() % 1000000u) / 1000000.0; }
    qreal range(qreal a, qreal b) { return a + (b - a) * unit(); }

private:
    quint32 s_;
};

// Painters of the art families (CardArt.cpp, TableArt.cpp, IconArt.cpp).
// deck: 1 classic two colours, 2 four colours.
QPixmap paintCardFace(int rank, int suit, QSizeF size, int deck);
QPixmap paintCardBack(int index, QSizeF size);
void drawCardFace(QPainter& p, const QRectF& r, int rank, int suit, int deck);
void drawCardBack(QPainter& p, const QRectF& r, int index);
int cardBackCount();

void drawTable(QPainter& p, const QRectF& r, int index, bool withLogo);
void drawBackground(QPainter& p, const QRectF& r, int index);
void drawLogo(QPainter& p, const QRectF& r, const QColor& ink, bool withWords);
int tableCount();
int backgroundCount();

// The catalogue of named images: each name maps to a logical size and a painter.
class Catalogue {
public:
    struct Entry {
        QSizeF size;
        PaintFn paint;
    };
    void add(const QString& name, QSizeF size, PaintFn paint)
    {
        if (!entries.contains(name))
            order.append(name);
        entries.insert(name, Entry {size, std::move(paint)});
    }
    QStringList order;
    QHash<QString, Entry> entries;
};

void addCardArt(Catalogue& c);
void addTableArt(Catalogue& c);
void addIconArt(Catalogue& c);
void addSeatArt(Catalogue& c);
void addDealerArt(Catalogue& c);
void addBannerArt(Catalogue& c);

} // namespace skinart
