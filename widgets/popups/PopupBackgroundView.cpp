/*
 * Gives a popup panel its gradient, border and corners through the layer look, and renders its
 * drop shadow for the parent to paint. Setup fills shadow_ first and the look second;
 * paintShadow() later reads both. The shadow is a blurred, tinted copy of the panel's outline,
 * kept as a pixmap and made again when the panel's size changes.
 */
#include "widgets/popups/PopupBackgroundView.h"

#include "engine/skin/Skin.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

namespace {
// The order matters: setupGradient() takes the first colour for the bottom and the second for the
// top.
QList<QColor> paletteColors()
{
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        return {skin.palette->popupColor, skin.palette->secondaryColor};
    // A skin without a palette still gets a readable dark panel.
    return {QColor(0x1f, 0x24, 0x2b), QColor(0x35, 0x3c, 0x47)};
}

// Three box-blur passes approximate a gaussian; blurs the alpha channel in place.
void blurAlpha(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            auto px = [&](int i) -> QRgb* {
                return horizontal ? reinterpret_cast<QRgb*>(image.scanLine(o)) + i
                                  : reinterpret_cast<QRgb*>(image.scanLine(i)) + o;
            };
            // The line is copied first, because the loop below overwrites pixels whose old alpha
            // later sums still need.
            for (int i = 0; i < inner; ++i)
                line[i] = qAlpha(*px(i));
            // Starts with the window centred on pixel 0. Positions outside the image count as 0,
            // so the blur fades out at the edges.
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < inner) ? line[i] : 0;
            const int span = 2 * radius + 1;
            // The window slides by one pixel instead of being summed again. With radius 5 the span
            // is 11: going from pixel 0 to 1 drops index -5 and adds index 6. A lone alpha of 255
            // becomes 23 (255 / 11, rounded down) over 11 pixels.
            for (int i = 0; i < inner; ++i) {
                *px(i) = qRgba(0, 0, 0, sum / span);
                const int out = i - radius;
                const int in = i + radius + 1;
                sum -= (out >= 0 && out < inner) ? line[out] : 0;
                sum += (in >= 0 && in < inner) ? line[in] : 0;
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}
} // namespace

PopupBackgroundView::PopupBackgroundView(QWidget* parent) : ClickAbsorbView(parent), colors_(paletteColors()) {}

void PopupBackgroundView::setupView()
{
    setupShadow();
    setupGradient();
}

void PopupBackgroundView::setupShadow()
{
    // Black, 4 points below the panel, 0.7 opacity, radius 10.
    shadow_ = Shadow{Qt::black, QPointF(0, 4), 0.7, 10};
    // The cache is checked against the size only, so any other change to the shadow's shape or
    // colour has to empty it here.
    shadowCache_ = QPixmap();
}

void PopupBackgroundView::setupGradient()
{
    // Opaque: a panel that let a tenth of what lies behind it through showed the text under it.
    const QColor bottom = colors_.value(0);
    const QColor top = colors_.value(1);
    // Runs from y 1 up to y 0 with y pointing down, so stop 0 lies at the lower edge.
    QLinearGradient gradient(QPointF(1, 1), QPointF(1, 0));
    gradient.setColorAt(0, bottom);
    gradient.setColorAt(1, top);

    // Changes a copy of the current look, so that fields not set here keep their values.
    LayerLook look = layer();
    look.gradient = gradient;
    look.gradientName = QStringLiteral("gradijent");
    look.cornerRadius = Skin::current().roundedCorners ? 10 : 0;
    look.masksToBounds = false; // the content is not clipped; only the gradient is rounded
    look.borderWidth = 1;
    look.borderColor = bottom;
    setLayer(look);
}

void PopupBackgroundView::resizeEvent(QResizeEvent* e)
{
    ClickAbsorbView::resizeEvent(e);
    // The painted gradient always fills the panel; the flag only records the first fit.
    if (!addedStuff_ && !size().isEmpty())
        addedStuff_ = true;
}

int PopupBackgroundView::shadowMargin() const
{
    // One margin serves all sides, so the larger offset counts: 2 * 10 + 4 gives 24.
    const double reach = 2 * shadow_.radius + std::max(std::abs(shadow_.offset.x()), std::abs(shadow_.offset.y()));
    return int(std::ceil(reach));
}

void PopupBackgroundView::paintShadow(QPainter& painter, const QRectF& panelRect) const
{
    if (shadow_.opacity <= 0 || panelRect.isEmpty())
        return;
    const int blur = int(std::ceil(shadow_.radius));
    // Room for the blur to spread. With radius 10 the pad is 20, while three passes of radius 5
    // reach 15, so the shadow is not cut off at the image's edge.
    const int pad = 2 * blur;
    const QSize size = panelRect.size().toSize();
    if (shadowCache_.isNull() || shadowCacheSize_ != size) {
        QImage image(size + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before blurAlpha() writes to the pixels directly.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            const double r = layer().cornerRadius;
            path.addRoundedRect(QRectF(pad, pad, size.width(), size.height()), r, r);
            p.fillPath(path, Qt::black);
        }
        blurAlpha(image, std::max(1, blur / 2));
        // Tint: the blurred mask carries only alpha; colour it.
        QPainter p(&image);
        // SourceIn takes the fill's colour and keeps the mask's alpha as its strength.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(image.rect(), shadow_.color);
        p.end();
        shadowCache_ = QPixmap::fromImage(image);
        shadowCacheSize_ = size;
    }
    painter.save();
    // Opacity is applied when drawing and is not part of the cached pixmap; it multiplies what the
    // painter already has.
    painter.setOpacity(painter.opacity() * shadow_.opacity);
    // Steps back by the pad, so the outline lands on the panel plus the offset. For a panel at
    // (100, 100) the pixmap goes to (80, 84).
    painter.drawPixmap(panelRect.topLeft() + shadow_.offset - QPointF(pad, pad), shadowCache_);
    painter.restore();
}
