#include "widgets/BetButton.h"

#include "engine/core/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

BetButton::BetButton(QWidget* parent)
    : ZeltaButton(parent)
    , overlayImageView_(new AspectFillImage)
{
    overlayImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlayImageView_->hide();
    BetButton::setupButton();
}

BetButton::BetButton(int seed, QWidget* parent) : BetButton(parent)
{
    overlaySeed_ = seed;
    updateOverlay();
    addListener(&BetButton::themeUpdated, NotificationNames::themeChanged);
}

BetButton::~BetButton()
{
    delete overlayImageView_.data();
}

QString BetButton::overlayImageName(int seed)
{
    return QStringLiteral("theme_snow_overlay_") + QString::number(seed) + QStringLiteral("_christmas");
}

bool BetButton::isOverlayShown() const
{
    return overlayImageView_ && overlayImageView_->parentWidget() && overlayImageView_->parentWidget() == parentWidget()
        && !overlayImageView_->image().isNull();
}

void BetButton::setupButton()
{
    ZeltaButton::setupButton();
    applyStyle();
    useTheme = true;
    if (isEnabled())
        applyStyle();
    else
        setAlpha(0.5);
    animate = false; // never springs on hover
}

void BetButton::setHovered(bool hovered)
{
    ZeltaButton::setHovered(hovered);
    updateButtonImage();
}

void BetButton::updateButtonImage()
{
    QPixmap image;
    if (isAccented)
        image = useTheme ? SkinImages::ctaAccentThemed() : SkinImages::ctaAccent();
    else if (hovered())
        image = useTheme ? SkinImages::ctaSelectedThemed() : SkinImages::ctaSelected();
    else
        image = useTheme ? SkinImages::ctaMainThemed() : SkinImages::ctaMain();
    setBgImage(image);
}

void BetButton::removeOverlay()
{
    if (!overlayImageView_)
        return;
    overlayImageView_->hide();
    overlayImageView_->setParent(nullptr);
    overlayImageView_->setImage(QPixmap());
}

void BetButton::updateOverlay()
{
    removeOverlay();
    if (!useTheme || !overlayImageView_)
        return;
    // The chosen theme counts only while themes are on: the plain look ("Configuration") keeps
    // the name of the theme last chosen.
    if (!UserDefaults::isUsingTheme())
        return;
    const std::optional<QString> theme = UserDefaults::selectedTheme();
    if (!theme || *theme != QLatin1String("christmas"))
        return;
    const QPixmap image = SkinImages::named(overlayImageName(overlaySeed_));
    if (image.isNull())
        return;
    overlayImageView_->setImage(image);
    placeOverlay();
}

// The overlay may reach past the button's bounds, so it lives beside the button in the button's
// parent, raised over it, and follows the button's frame.
QRect BetButton::overlayFrame(int seed, const QRectF& b, const QSizeF& imageSize)
{
    const double w = imageSize.width() > 0 ? imageSize.width() : 1;
    const double h = imageSize.height() > 0 ? imageSize.height() : 1;
    QRectF o;
    switch (seed) {
    case 1: { // a band across the top edge, centred 2 pt below it
        const double width = b.width() - 16;
        const double height = width * h / w;
        o = QRectF(b.left() + 8, b.top() + 2 - height / 2, width, height);
        break;
    }
    case 2: { // the top right corner
        const double height = 0.45 * b.height();
        const double width = height * w / h;
        o = QRectF(b.right() + 2 - width, b.top() - 2, width, height);
        break;
    }
    case 3: { // a narrower band centred on the top edge
        const double width = b.width() - 36;
        const double height = width * h / w;
        o = QRectF(b.left() + 18, b.top() - height / 2, width, height);
        break;
    }
    default: { // the top left corner
        const double height = 0.475 * b.height();
        const double width = height * w / h;
        o = QRectF(b.left() - 2, b.top() - 2, width, height);
        break;
    }
    }
    const int left = int(std::lround(o.left()));
    const int top = int(std::lround(o.top()));
    return QRect(left, top, std::max(0, int(std::lround(o.right())) - left),
                 std::max(0, int(std::lround(o.bottom())) - top));
}

void BetButton::placeOverlay()
{
    AspectFillImage* overlay = overlayImageView_;
    if (!overlay || overlay->image().isNull())
        return;
    QWidget* host = parentWidget();
    if (!host) {
        overlay->hide();
        overlay->setParent(nullptr);
        return; // placed when the button gets a parent
    }
    if (overlay->parentWidget() != host)
        overlay->setParent(host);
    const QRectF b(geometry());
    overlay->setGeometry(overlayFrame(overlaySeed_, QRectF(b.x(), b.y(), b.width(), b.height()),
                                      overlay->image().deviceIndependentSize()));
    overlay->setVisible(isVisibleTo(host));
    overlay->raise();
}

void BetButton::setVisible(bool visible)
{
    ZeltaButton::setVisible(visible);
    // A button hidden while its window is not shown yet gets no Hide event, so the overlay follows
    // the call itself; being the button's sibling, it shows and hides with the window on its own.
    if (overlayImageView_ && overlayImageView_->parentWidget() && overlayImageView_->parentWidget() == parentWidget())
        overlayImageView_->setVisible(!isHidden() && !overlayImageView_->image().isNull());
}

bool BetButton::event(QEvent* e)
{
    const bool handled = ZeltaButton::event(e);
    const bool worn = overlayImageView_ && !overlayImageView_->image().isNull();
    if (!worn)
        return handled;
    switch (e->type()) {
    case QEvent::ParentChange:
        placeOverlay();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        placeOverlay();
        break;
    case QEvent::ZOrderChange:
        if (overlayImageView_->parentWidget())
            overlayImageView_->raise();
        break;
    default:
        break;
    }
    return handled;
}
