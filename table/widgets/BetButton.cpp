/*
 * Draws a bet button whose face follows its accented, hovered and themed state, and lays a
 * seasonal picture over it while the selected theme is "christmas". updateOverlay picks or clears
 * the picture, placeOverlay gives it a parent and constraints, and event makes it follow the
 * button's parent, visibility, geometry and stacking. The overlay's image doubles as the state:
 * while it is null the overlay counts as not worn and event leaves it alone. The seed decides both
 * the picture and its placement.
 */
#include "table/widgets/BetButton.h"

#include "engine/UserDefaults.h"
#include "engine/skin/art/SkinImages.h"

#include <QEvent>

BetButton::BetButton(QWidget* parent)
    : ZeltaButton(parent)
    , overlayImageView_(new AspectFillImage)
{
    // The overlay lies above the button, so without this it would take the clicks meant for the
    // button.
    overlayImageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlayImageView_->hide();
    BetButton::setupButton();
}

BetButton::BetButton(int seed, QWidget* parent) : BetButton(parent)
{
    // The seed has to be stored before updateOverlay, which builds the picture's name from it.
    overlaySeed_ = seed;
    updateOverlay();
    addListener(&BetButton::themeUpdated, NotificationNames::themeChanged);
}

BetButton::~BetButton()
{
    // Once placed, the overlay is a child of the host, which may have destroyed it first; hence
    // the check before its constraints and the overlay itself are released.
    if (overlayImageView_) {
        Anchors::removeConstraints(overlayImageView_);
        delete overlayImageView_.data();
    }
}

QString BetButton::overlayImageName(int seed)
{
    return QStringLiteral("theme_snow_overlay_") + QString::number(seed) + QStringLiteral("_christmas");
}

// Tells whether the overlay is placed with a picture, not whether it can be seen: the overlay of a
// hidden button still counts.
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
    // The base takes the new state first, because updateButtonImage reads it back through
    // hovered().
    ZeltaButton::setHovered(hovered);
    updateButtonImage();
}

// Accent is tested before hover, so an accented button keeps its look under the pointer.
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
    Anchors::deactivate(overlayConstraints_);
    overlayConstraints_.clear();
    Anchors::removeConstraints(overlayImageView_);
    overlayImageView_->hide();
    overlayImageView_->setParent(nullptr);
    overlayImageView_->setImage(QPixmap());
}

void BetButton::updateOverlay()
{
    // Starting from a bare button means that each early return below leaves no picture of the
    // former theme behind.
    removeOverlay();
    if (!useTheme || !overlayImageView_)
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
// parent, raised over it and tied to it by constraints.
void BetButton::placeOverlay()
{
    AspectFillImage* overlay = overlayImageView_;
    if (!overlay || overlay->image().isNull())
        return;
    Anchors::deactivate(overlayConstraints_);
    overlayConstraints_.clear();
    Anchors::removeConstraints(overlay);
    QWidget* host = parentWidget();
    if (!host) {
        // The image stays set, so the later ParentChange finds the overlay worn and places it.
        overlay->hide();
        overlay->setParent(nullptr);
        return; // placed when the button gets a parent
    }
    overlay->setParent(host);
    const QSizeF size = overlay->image().deviceIndependentSize();
    const double w = size.width() > 0 ? size.width() : 1;
    const double h = size.height() > 0 ? size.height() : 1;
    const ViewAnchors o = anchors(overlay);
    const ViewAnchors b = anchors(this);
    QList<ConstraintPtr>& c = overlayConstraints_;
    // Seeds 1 and 3 span the button's width and derive the height from the picture; the others
    // scale with the button's height. For seed 1, a button 100 wide and a picture 200 by 50 give
    // an overlay 84 wide and 21 high.
    switch (overlaySeed_) {
    case 1:
        c << ConstraintPtr(o.left.equalTo(b.left).offset(8));
        c << ConstraintPtr(o.right.equalTo(b.right).offset(-8));
        c << ConstraintPtr(o.height.equalTo(o.width).multipliedBy(h / w));
        c << ConstraintPtr(o.centerY.equalTo(b.top).offset(2));
        break;
    case 2:
        c << ConstraintPtr(o.top.equalTo(b.top).offset(-2));
        c << ConstraintPtr(o.right.equalTo(b.right).offset(2));
        c << ConstraintPtr(o.height.equalTo(b.height).multipliedBy(0.45));
        c << ConstraintPtr(o.width.equalTo(o.height).multipliedBy(w / h));
        break;
    case 3:
        c << ConstraintPtr(o.left.equalTo(b.left).offset(18));
        c << ConstraintPtr(o.right.equalTo(b.right).offset(-18));
        c << ConstraintPtr(o.height.equalTo(o.width).multipliedBy(h / w));
        c << ConstraintPtr(o.centerY.equalTo(b.top));
        break;
    default:
        c << ConstraintPtr(o.top.equalTo(b.top).offset(-2));
        c << ConstraintPtr(o.left.equalTo(b.left).offset(-2));
        c << ConstraintPtr(o.height.equalTo(b.height).multipliedBy(0.475));
        c << ConstraintPtr(o.width.equalTo(o.height).multipliedBy(w / h));
        break;
    }
    // Changing the parent hides a widget, so visibility is set again here, from the button's own
    // state even if the host is not on screen yet.
    overlay->setVisible(isVisibleTo(host));
    overlay->raise();
    Anchors::setNeedsLayout(host);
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
    case QEvent::Show:
    case QEvent::Hide:
        if (overlayImageView_->parentWidget())
            overlayImageView_->setVisible(e->type() == QEvent::Show);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (QWidget* host = overlayImageView_->parentWidget())
            Anchors::setNeedsLayout(host);
        break;
    case QEvent::ZOrderChange:
        // A raised button would cover its overlay, so the overlay goes back on top.
        if (overlayImageView_->parentWidget())
            overlayImageView_->raise();
        break;
    default:
        break;
    }
    return handled;
}
