#include "widgets/ImageViews.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageLoader.h"
#include "widgets/WidgetsLogging.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kFrameStepMs = 100;

QSizeF logicalSize(const QPixmap& p) { return p.isNull() ? QSizeF() : p.deviceIndependentSize(); }

void logError(const QString& error, const QString& line)
{
    qCInfo(lcWidgets).noquote() << QStringLiteral("[Error]: ") + error;
    qCInfo(lcWidgets).noquote() << line;
}

// Paints a pixmap into `target` (scaled), with the layer's fill, clip and border around it.
void paintLayered(QWidget* w, const LayerLook& look, double alpha, double scale, const QPixmap& pixmap,
                  const QRectF& target)
{
    QPainter p(w);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(std::clamp(alpha, 0.0, 1.0));
    if (scale != 1.0)
        p.setTransform(centreScaleTransform(QSizeF(w->size()), scale));
    const QRectF bounds(w->rect());
    ViewLayer::paintBackground(p, bounds, look);
    if (!pixmap.isNull() && !target.isEmpty()) {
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
    contents_ = contents;
    update();
}

void AspectFitImage::loadImage(const QString& url)
{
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
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    update();
}

void AspectFitImage::setScale(double scale)
{
    scale_ = scale;
    update();
}

void AspectFitImage::setViewLayer(const LayerLook& look)
{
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

void AspectFitImage::paintEvent(QPaintEvent*)
{
    paintLayered(this, layer_, alpha_, scale_, contents_, fitRect(logicalSize(contents_), QRectF(rect())));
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
    image_ = image;
    contents_ = image;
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
        self->contents_ = image;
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

void AspectFillImage::paintEvent(QPaintEvent*)
{
    const QRectF bounds(rect());
    const QRectF target = fillRect(logicalSize(contents_), bounds);
    if (contents_.isNull() || target.isEmpty()) {
        paintLayered(this, layer(), 1.0, 1.0, contents_, target);
        return;
    }
    // The image as scaled to the view is kept: most repaints cover a part of the view (under
    // something that changed above it), and copying that part costs far less than scaling anew.
    const qreal dpr = devicePixelRatioF();
    if (scaledFrom_ != contents_.cacheKey() || scaled_.size() != size() * dpr || scaled_.devicePixelRatio() != dpr) {
        scaled_ = QPixmap(size() * dpr);
        scaled_.setDevicePixelRatio(dpr);
        scaled_.fill(Qt::transparent);
        QPainter p(&scaled_);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setClipRect(bounds);
        p.drawPixmap(target, contents_, QRectF(contents_.rect()));
        scaledFrom_ = contents_.cacheKey();
    }
    paintLayered(this, layer(), 1.0, 1.0, scaled_, bounds);
}

// ---------------------------------------------------------------------------------------------
// PokerImageView

PokerImageView::PokerImageView(QWidget* parent) : QWidget(parent) {}

void PokerImageView::setImage(const QPixmap& image)
{
    image_ = image;
    updateGeometry();
    update();
}

QSize PokerImageView::sizeHint() const
{
    return image_.isNull() ? QSize() : logicalSize(image_).toSize();
}

void PokerImageView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QSizeF s = logicalSize(image_);
    const QRectF bounds(rect());
    if (s.width() > bounds.width() || s.height() > bounds.height())
        s = s.scaled(bounds.size(), Qt::KeepAspectRatio); // only ever scaled down
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(bounds.center() - QPointF(s.width() / 2, s.height() / 2), s), image_, QRectF(image_.rect()));
}

void PokerImageView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PokerImageView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (tapAction)
        tapAction();
}
