#include "widgets/ImageViews.h"

#include "engine/core/AppLifetime.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageLoader.h"
#include "widgets/WidgetsLogging.h"

#include <QEnterEvent>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int kFrameStepMs = 100;

QSizeF logicalSize(const QPixmap& p) { return p.isNull() ? QSizeF() : p.deviceIndependentSize(); }

void logError(const QString& error, const QString& line)
{
    qCInfo(lcWidgets).noquote() << QStringLiteral("[Error]: ") + error;
    qCInfo(lcWidgets).noquote() << line;
}

// A picture as a view of `viewSize` shows it: `source` drawn scaled into `target`, clipped to the
// view (round corners of `clipRadius` when > 0), on a transparent view-sized pixmap. Shared
// between the views that show the same picture at the same size (a card face at one seat's size
// in twelve windows): a repaint then copies pixels instead of scaling the source again. An entry
// no view holds any more is let go when another is made.
struct ViewPictureKey {
    qint64 source = 0;
    QSize viewSize;
    qreal dpr = 1;
    QRectF target;
    double clipRadius = 0;
    bool antialiased = true;
    bool operator==(const ViewPictureKey&) const = default;
};

size_t qHash(const ViewPictureKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.source, k.viewSize.width(), k.viewSize.height(), k.dpr, k.target.x(), k.target.y(),
                      k.target.width(), k.target.height(), k.clipRadius, k.antialiased);
}

// Larger views paint the source directly (a veil over a whole window is not worth a copy).
constexpr qint64 kMaxViewPicturePixels = 256 * 256;

QPixmap viewPicture(const QPixmap& source, const QSize& viewSize, qreal dpr, const QRectF& target, double clipRadius,
                    bool antialiased)
{
    const QSize pixels = viewSize * dpr;
    if (source.isNull() || pixels.isEmpty() || qint64(pixels.width()) * pixels.height() > kMaxViewPicturePixels)
        return {};
    static QHash<ViewPictureKey, QPixmap> shared;
    const ViewPictureKey key{source.cacheKey(), viewSize, dpr, target, clipRadius, antialiased};
    if (const auto hit = shared.constFind(key); hit != shared.constEnd())
        return *hit;
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
    QPixmap picture(pixels);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        const QRectF bounds(QPointF(0, 0), QSizeF(viewSize));
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        if (clipRadius > 0) {
            QPainterPath path;
            path.addRoundedRect(bounds, clipRadius, clipRadius);
            p.setClipPath(path);
        } else {
            p.setClipRect(bounds);
        }
        p.drawPixmap(target, source, QRectF(source.rect()));
    }
    clearWithTheApplication([] { shared.clear(); });
    shared.insert(key, picture);
    return picture;
}

// Paints a pixmap into `target` (scaled), with the layer's fill, clip and border around it.
// `picture`, when not null, is that pixmap already drawn at the view's size (viewPicture).
// `exposed` is the part of the view to paint (the paint event's region).
void paintLayered(QWidget* w, const LayerLook& look, double alpha, double scale, const QPixmap& pixmap,
                  const QRectF& target, const QRegion& exposed, const QPixmap& picture = QPixmap())
{
    QPainter p(w);
    p.setOpacity(std::clamp(alpha, 0.0, 1.0));
    const QRectF bounds(w->rect());
    const bool fill = look.backgroundColor.alpha() > 0;
    const bool border = look.hasBorder();
    // What covers the view pixel for pixel: the picture, or a pixmap made at the view's size and
    // pixel ratio (one of another ratio is scaled, smoothly, on the way).
    const QPixmap& atSize = !picture.isNull() ? picture : pixmap;
    const bool pixelForPixel = atSize.isNull()
        || ((!picture.isNull() || (target == bounds && !(look.masksToBounds && look.cornerRadius > 0)))
            && atSize.deviceIndependentSize() == bounds.size() && atSize.devicePixelRatio() == w->devicePixelRatioF());
    if (scale == 1.0 && !border && !look.gradient && (!fill || look.cornerRadius <= 0) && pixelForPixel) {
        // The common case (a backdrop, a card, a veil): square, unscaled, no border. Only the
        // exposed part is copied or filled, with no clip, transform or smoothing to set up: a
        // table window repaints its backdrop under every change above it.
        const QRect all = w->rect();
        const qreal dpr = atSize.isNull() ? 1.0 : atSize.devicePixelRatio();
        for (const QRect& r : exposed) {
            const QRect part = r & all;
            if (part.isEmpty())
                continue;
            if (fill)
                p.fillRect(part, look.backgroundColor);
            if (!atSize.isNull())
                p.drawPixmap(part.topLeft(), atSize, QRectF(QPointF(part.topLeft()) * dpr, QSizeF(part.size()) * dpr));
        }
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (scale != 1.0)
        p.setTransform(centreScaleTransform(QSizeF(w->size()), scale));
    if (scale == 1.0 && look.cornerRadius <= 0 && !look.gradient) {
        // A plain square fill: no path to build and fill.
        if (fill)
            p.fillRect(bounds, look.backgroundColor);
    } else {
        ViewLayer::paintBackground(p, bounds, look);
    }
    if (!picture.isNull()) {
        p.drawPixmap(QPointF(0, 0), picture);
    } else if (!pixmap.isNull() && !target.isEmpty()) {
        p.save();
        if (look.masksToBounds && look.cornerRadius > 0)
            p.setClipPath(ViewLayer::shape(bounds, look));
        else
            p.setClipRect(bounds);
        p.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
        p.restore();
    }
    ViewLayer::paintBorder(p, bounds, look);
}

// Images scaled to fill a view's size, shared between the views of that size: an entry no view
// holds any more is let go when another is made.
QPixmap scaledToFill(const QPixmap& source, const QSize& viewSize, qreal dpr)
{
    if (source.isNull() || viewSize.isEmpty())
        return {};
    static QHash<QString, QPixmap> shared;
    const QSize pixels = viewSize * dpr;
    const QString key = QStringLiteral("%1@%2x%3x%4").arg(source.cacheKey()).arg(pixels.width()).arg(pixels.height()).arg(dpr);
    if (const auto hit = shared.constFind(key); hit != shared.constEnd())
        return *hit;
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
    QPixmap scaled(pixels);
    scaled.setDevicePixelRatio(dpr);
    scaled.fill(Qt::transparent);
    {
        const QRectF bounds(QPointF(0, 0), QSizeF(viewSize));
        QPainter p(&scaled);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(bounds);
        p.drawPixmap(AspectFillImage::fillRect(logicalSize(source), bounds), source, QRectF(source.rect()));
    }
    clearWithTheApplication([] { shared.clear(); });
    shared.insert(key, scaled);
    return scaled;
}

// A view's picture with no transparent pixel (a backdrop filling its view), copied once into a
// format without alpha and shared by the views showing it: painting it then copies pixels instead
// of blending them, and a backdrop is painted again under every change above it.
QPixmap solidCopy(const QString& from, const QPixmap& picture)
{
    if (picture.isNull() || !picture.hasAlphaChannel())
        return picture;
    static QHash<QString, QPixmap> shared;
    static QSet<QString> notSolid;
    if (const auto hit = shared.constFind(from); hit != shared.constEnd())
        return *hit;
    if (notSolid.contains(from))
        return picture;
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) {
                notSolid.insert(from);
                return picture;
            }
    }
    for (auto it = shared.begin(); it != shared.end();)
        it = it->isDetached() ? shared.erase(it) : std::next(it);
    QPixmap solid = QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
    solid.setDevicePixelRatio(picture.devicePixelRatio());
    clearWithTheApplication([] { shared.clear(); });
    shared.insert(from, solid);
    return solid;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// AspectFitImage

AspectFitImage::AspectFitImage(const QPixmap& image, const QRect& frame, QWidget* parent)
    : QWidget(parent)
    , contents_(image)
{
    if (frame.isValid())
        setGeometry(frame);
}

void AspectFitImage::startLooping()
{
    if (!shouldLoop_)
        return;
    if (loopingImages.isEmpty() || loopingIndex < 0 || loopingIndex >= loopingImages.size()) {
        shouldLoop_ = false; // nothing (left) to show: the loop ends here
        return;
    }
    setContents(loopingImages[loopingIndex]);
    loopingIndex = loopingIndex == loopingImages.size() - 1 ? 0 : loopingIndex + 1;
    QTimer::singleShot(kFrameStepMs, this, &AspectFitImage::startLooping);
}

void AspectFitImage::setImage(const QPixmap& image)
{
    image_ = image;
    shouldLoop_ = false;
    setContents(image);
}

void AspectFitImage::setContents(const QPixmap& contents)
{
    if (contents.cacheKey() == contents_.cacheKey())
        return; // shown already (the same pixels: a pixmap changed gets a new key)
    contents_ = contents;
    picture_ = QPixmap();
    update();
}

void AspectFitImage::loadImage(const QString& url)
{
    if (SkinImages::isArtName(url)) {
        // A picture the skin paints, named by the room like the rest of the skin's art.
        const QPixmap art = SkinImages::named(url);
        if (art.isNull())
            logError(QStringLiteral("The skin has no such picture."), QStringLiteral("Failed to load image with name: ") + url);
        else
            setImage(art);
        return;
    }
    const QPixmap cached = ImageLoader::shared()->cachedImage(url);
    if (!cached.isNull()) {
        setImage(cached);
        return;
    }
    QPointer<AspectFitImage> self(this);
    ImageLoader::shared()->loadImage(QUrl(url, QUrl::StrictMode), this,
                                     [self, url](const QPixmap& image, const QString& error) {
                                         if (!self)
                                             return;
                                         if (image.isNull()) {
                                             logError(error, QStringLiteral("Failed to load image with name: ") + url);
                                             return;
                                         }
                                         ImageLoader::shared()->storeImage(url, image);
                                         self->setContents(image);
                                     });
}

void AspectFitImage::setAlpha(double alpha)
{
    const double painted = paintedAlpha();
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    if (paintedAlpha() != painted)
        update();
}

void AspectFitImage::setAlphaSteps(int steps)
{
    const double painted = paintedAlpha();
    alphaSteps_ = std::max(0, steps);
    if (paintedAlpha() != painted)
        update();
}

double AspectFitImage::paintedAlpha() const
{
    return alphaSteps_ > 0 ? std::round(alpha_ * alphaSteps_) / alphaSteps_ : alpha_;
}

void AspectFitImage::setScale(double scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    update();
}

void AspectFitImage::setViewLayer(const LayerLook& look)
{
    if (look == layer_)
        return;
    layer_ = look;
    ViewLayer::applyMask(this, layer_);
    update();
}

QRectF AspectFitImage::fitRect(const QSizeF& imageSize, const QRectF& bounds)
{
    if (imageSize.isEmpty() || bounds.isEmpty())
        return QRectF();
    const QSizeF s = imageSize.scaled(bounds.size(), Qt::KeepAspectRatio);
    return QRectF(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

void AspectFitImage::paintEvent(QPaintEvent* event)
{
    const double alpha = paintedAlpha();
    if (alpha <= 0)
        return; // nothing to see
    const QRectF target = fitRect(logicalSize(contents_), QRectF(rect()));
    // Scaled once for its size (and kept while shown), not on every repaint.
    if (scale_ == 1.0 && !target.isEmpty() && target.size() != logicalSize(contents_)) {
        const double radius = layer_.masksToBounds ? layer_.cornerRadius : 0.0;
        const qreal dpr = devicePixelRatioF();
        if (picture_.isNull() || pictureFrom_ != contents_.cacheKey()
            || picture_.deviceIndependentSize() != QSizeF(size()) || picture_.devicePixelRatio() != dpr
            || pictureRadius_ != radius) {
            picture_ = viewPicture(contents_, size(), dpr, target, radius, true);
            pictureFrom_ = contents_.cacheKey();
            pictureRadius_ = radius;
        }
    } else {
        picture_ = QPixmap();
    }
    paintLayered(this, layer_, alpha, scale_, contents_, target, event->region(), picture_);
}

void AspectFitImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ViewLayer::applyMask(this, layer_);
}

// ---------------------------------------------------------------------------------------------
// ClickableAspectImage

ClickableAspectImage::ClickableAspectImage(const QPixmap& image, const QRect& frame, QWidget* parent)
    : AspectFitImage(image, frame, parent)
{
    setMouseTracking(true);
}

void ClickableAspectImage::updateCursor()
{
    setCursor(inside_ && action ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ClickableAspectImage::enterEvent(QEnterEvent* event)
{
    AspectFitImage::enterEvent(event);
    inside_ = true;
    updateCursor();
}

void ClickableAspectImage::leaveEvent(QEvent* event)
{
    AspectFitImage::leaveEvent(event);
    inside_ = false;
    updateCursor();
}

void ClickableAspectImage::mouseMoveEvent(QMouseEvent* event)
{
    AspectFitImage::mouseMoveEvent(event);
    updateCursor();
}

void ClickableAspectImage::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickableAspectImage::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (action && rect().contains(event->position().toPoint()))
        action();
}

// ---------------------------------------------------------------------------------------------
// AspectFillImage

AspectFillImage::AspectFillImage(const QPixmap& image, const QRect& frame, QWidget* parent)
    : BaseView(parent)
    , contents_(image)
{
    if (frame.isValid())
        setGeometry(frame);
}

void AspectFillImage::setImage(const QPixmap& image)
{
    if (image.cacheKey() == image_.cacheKey() && image.cacheKey() == contents_.cacheKey())
        return; // shown already
    setOpaque(false); // until the new picture is painted
    image_ = image;
    contents_ = image;
    artName_ = SkinImages::nameOf(image);
    update();
}

void AspectFillImage::setArt(const QString& name)
{
    if (name == artName_ && image_.isNull() && contents_.isNull())
        return; // shown already
    setOpaque(false);
    image_ = QPixmap();
    contents_ = QPixmap();
    artName_ = name;
    update();
}

QPixmap AspectFillImage::defaultAvatar()
{
    QPixmap avatar = SkinImages::named(QStringLiteral("default_avatar"));
    if (!avatar.isNull())
        return avatar;
    // A neutral grey disc of the avatar's size.
    static const QPixmap placeholder = [] {
        QPixmap p(100, 100);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0x6B, 0x70, 0x78));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(0, 0, 100, 100));
        return p;
    }();
    return placeholder;
}

QUrl AspectFillImage::avatarURL(const QString& name) { return avatarURL(name, Skin::current().imageBaseURL); }

QUrl AspectFillImage::avatarURL(const QString& name, const QString& imageBaseURL)
{
    const QUrl base(imageBaseURL, QUrl::StrictMode);
    if (name.isEmpty() || !base.isValid() || base.host().isEmpty())
        return QUrl();
    if (name.contains(QLatin1String("://"))) {
        // A full address: https on the skin's own image host only.
        const QUrl url(name, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || !url.userInfo().isEmpty()
            || url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port(443) != base.port(443))
            return QUrl();
        return url;
    }
    // A bare name: one path segment, never a way up or out of the avatar folder.
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return QUrl();
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QUrl();
    }
    QString root = imageBaseURL;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    const QUrl url(root + QStringLiteral("avatar/") + QString::fromLatin1(QUrl::toPercentEncoding(name)),
                   QUrl::StrictMode);
    return ImageLoader::isFetchable(url) ? url : QUrl();
}

void AspectFillImage::loadAvatar(const QString& name) { loadAvatar(name, Skin::current().imageBaseURL); }

void AspectFillImage::loadAvatar(const QString& name, const QString& imageBaseURL)
{
    const QUrl url = avatarURL(name, imageBaseURL);
    if (!url.isValid()) {
        logError(QStringLiteral("The avatar address is not allowed."),
                 QStringLiteral("Failed to load avatar with name: ") + name);
        setImage(defaultAvatar());
        return;
    }
    const QString address = url.toString(QUrl::FullyEncoded);
    const QPixmap cached = ImageLoader::shared()->cachedImage(address);
    if (!cached.isNull()) {
        setImage(cached);
        return;
    }
    QPointer<AspectFillImage> self(this);
    ImageLoader::shared()->loadImage(url, this, [self, name, address](const QPixmap& image, const QString& error) {
        if (!self)
            return;
        if (image.isNull()) {
            logError(error, QStringLiteral("Failed to load avatar with name: ") + name);
            const QPixmap fallback = defaultAvatar();
            self->setImage(fallback);
            // Remembered, so the missing avatar is not fetched on every refresh.
            ImageLoader::shared()->storeImage(address, fallback);
            return;
        }
        ImageLoader::shared()->storeImage(address, image);
        self->setOpaque(false);
        self->contents_ = image;
        self->artName_.clear();
        self->update();
    });
}

QRectF AspectFillImage::fillRect(const QSizeF& imageSize, const QRectF& bounds)
{
    if (imageSize.isEmpty() || bounds.isEmpty())
        return QRectF();
    const QSizeF s = imageSize.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s);
}

void AspectFillImage::paintEvent(QPaintEvent* event)
{
    const double alpha = this->alpha();
    if (alpha <= 0)
        return; // nothing to see
    const QRectF bounds(rect());
    const qreal dpr = devicePixelRatioF();
    ShownFrom current{artName_, artName_.isEmpty() ? contents_.cacheKey() : 0, size(), dpr};
    if (!(current == shownFrom_)) {
        const QString from = (artName_.isEmpty() ? QString::number(contents_.cacheKey()) : artName_)
                           + QStringLiteral("@%1x%2x%3").arg(width()).arg(height()).arg(dpr);
        // Made once per image and size for every view that shows it; a repaint of a part of the
        // view copies that part.
        if (!artName_.isEmpty())
            shown_ = SkinImages::namedForView(artName_, bounds.size(), dpr, Qt::KeepAspectRatioByExpanding);
        else
            shown_ = scaledToFill(contents_, size(), dpr);
        shown_ = solidCopy(from, shown_);
        shownFrom_ = std::move(current);
    }
    LayerLook look = layer();
    QPixmap picture = shown_;
    if (look.masksToBounds && look.cornerRadius > 0 && !shown_.isNull()) {
        if (rounded_.isNull() || roundedFrom_ != shown_.cacheKey() || roundedRadius_ != look.cornerRadius) {
            rounded_ = QPixmap(shown_.size());
            rounded_.setDevicePixelRatio(shown_.devicePixelRatio());
            rounded_.fill(Qt::transparent);
            QPainter p(&rounded_);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setClipPath(ViewLayer::shape(bounds, look));
            p.drawPixmap(bounds, shown_, QRectF(shown_.rect()));
            roundedFrom_ = shown_.cacheKey();
            roundedRadius_ = look.cornerRadius;
        }
        picture = rounded_;
        look.masksToBounds = false; // cut already
    }
    // A picture that covers the whole view with no transparent pixel hides what lies beneath:
    // Qt then paints nothing under the view (a window's backdrop lies under every change).
    const QSizeF pictureSize = logicalSize(picture);
    setOpaque(alpha >= 1 && !picture.isNull() && !picture.hasAlphaChannel() && pictureSize.width() >= width()
              && pictureSize.height() >= height());
    paintLayered(this, look, alpha, 1.0, picture, picture.isNull() ? QRectF() : bounds, event->region());
}

void AspectFillImage::setOpaque(bool opaque)
{
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void AspectFillImage::setAlpha(double alpha)
{
    if (alpha < 1)
        setOpaque(false); // what lies beneath shows through
    BaseView::setAlpha(alpha);
}

// ---------------------------------------------------------------------------------------------
// PokerImageView

PokerImageView::PokerImageView(QWidget* parent) : QWidget(parent) {}

void PokerImageView::setImage(const QPixmap& image)
{
    if (image.cacheKey() == image_.cacheKey())
        return; // shown already
    image_ = image;
    picture_ = QPixmap();
    updateGeometry();
    update();
}

QSize PokerImageView::sizeHint() const
{
    return image_.isNull() ? QSize() : logicalSize(image_).toSize();
}

void PokerImageView::paintEvent(QPaintEvent* event)
{
    if (image_.isNull())
        return;
    QSizeF s = logicalSize(image_);
    const QRectF bounds(rect());
    const bool scaled = s.width() > bounds.width() || s.height() > bounds.height();
    if (scaled)
        s = s.scaled(bounds.size(), Qt::KeepAspectRatio); // only ever scaled down
    const QRectF target(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s);
    QPainter p(this);
    if (scaled) {
        // Scaled once for this size, not on every repaint.
        const qreal dpr = devicePixelRatioF();
        if (picture_.isNull() || pictureFrom_ != image_.cacheKey() || picture_.deviceIndependentSize() != bounds.size()
            || picture_.devicePixelRatio() != dpr) {
            picture_ = viewPicture(image_, size(), dpr, target, 0, false); // drawn without antialiasing
            pictureFrom_ = image_.cacheKey();
        }
        if (!picture_.isNull()) {
            // Only the exposed part (a seat's frame lies under its changing labels).
            const qreal pictureDpr = picture_.devicePixelRatio();
            for (const QRect& r : event->region()) {
                const QRect part = r & rect();
                if (!part.isEmpty())
                    p.drawPixmap(part.topLeft(), picture_,
                                 QRectF(QPointF(part.topLeft()) * pictureDpr, QSizeF(part.size()) * pictureDpr));
            }
            return;
        }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, image_, QRectF(image_.rect()));
}

void PokerImageView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PokerImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (tapAction)
        tapAction();
}
