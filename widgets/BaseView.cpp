#include "widgets/BaseView.h"

#include "widgets/platform/Animations.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <typeinfo>

BaseView::BaseView(QWidget* parent) : QWidget(parent) {}

BaseView::BaseView(const QRect& frame, QWidget* parent) : BaseView(parent)
{
    setGeometry(frame);
}

BaseView::~BaseView() = default;

void BaseView::finishInit()
{
    if (setUp_)
        return;
    setUp_ = true;
    setupView();
    // After setupView: localize never runs before the children exist.
    addListener(&BaseView::localize, NotificationNames::languageChanged);
}

bool BaseView::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Polish:
        if (!setUp_)
            finishInit();
        break;
    case QEvent::ParentChange:
        // A new parent hides the view; at alpha 0 it stays hidden when shown there.
        if (restsHidden())
            applyAlpha();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // A child widget cannot be faded by the view's own painting.
        if (alpha_ > 0 && alpha_ < 1 && static_cast<QChildEvent*>(e)->child()->isWidgetType())
            applyAlpha();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

double BaseView::alpha() const
{
    // An opacity effect someone else set on the view (a disabled row at half opacity) is its
    // opacity as well.
    if (!ownsEffect_ && alpha_ >= 1)
        if (const auto* e = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect()))
            return e->opacity();
    return alpha_;
}

void BaseView::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_)
        return;
    const bool repaint = paintsOwnAlpha();
    alpha_ = alpha;
    applyAlpha();
    if (repaint && alpha_ > 0)
        update();
}

void BaseView::setHidesAtZeroAlpha(bool on)
{
    if (on == hidesAtZeroAlpha_)
        return;
    const bool wasHidden = restsHidden();
    hidesAtZeroAlpha_ = on;
    if (wasHidden != restsHidden())
        applyAlpha();
}

bool BaseView::paintsOwnAlpha() const
{
    // Two shapes laid over each other (a fill and a border) faded one by one would show the
    // lower one through the upper: only a layer of one shape is painted with the alpha.
    const int shapes = int(layer_.backgroundColor.alpha() > 0) + int(bool(layer_.gradient))
                     + int(layer_.hasBorder());
    return shapes <= 1 && typeid(*this) == typeid(BaseView) && !hasChildWidgets();
}

bool BaseView::hasChildWidgets() const
{
    const QObjectList& list = children();
    return std::any_of(list.cbegin(), list.cend(), [](const QObject* o) { return o->isWidgetType(); });
}

void BaseView::setVisible(bool visible)
{
    if (visible && restsHidden()) {
        // Shows once its alpha rises.
        hiddenByAlpha_ = true;
        if (!isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide))
            QWidget::setVisible(false);
        return;
    }
    if (!visible && hiddenByAlpha_) {
        // Hidden already, so Qt tells nobody; those who follow the view's own show() and hide()
        // (an owner it hangs off) learn that it no longer wants to show.
        hiddenByAlpha_ = false;
        QEvent hidden(QEvent::HideToParent);
        QCoreApplication::sendEvent(this, &hidden);
        return;
    }
    hiddenByAlpha_ = false;
    QWidget::setVisible(visible);
}

void BaseView::applyAlpha()
{
    if (restsHidden()) {
        // Hidden explicitly, so that showing the parent does not show it; it shows again with
        // its alpha unless hidden meanwhile. A view not hidden on purpose would show.
        if (!isHidden() || !testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            hiddenByAlpha_ = true;
            QWidget::setVisible(false);
        }
    } else if (hiddenByAlpha_) {
        hiddenByAlpha_ = false;
        QWidget::setVisible(true);
    }
    // Hidden or painting its own alpha, it needs no effect.
    const double effect = restsHidden() || paintsOwnAlpha() ? 1.0 : alpha_;
    if (effect < 1 || ownsEffect_) {
        if (Animations::setOpacityEffect(this, effect))
            ownsEffect_ = effect < 1;
    }
}

void BaseView::setTag(int tag)
{
    tag_ = tag;
}

void BaseView::setBackgroundColor(const QColor& color)
{
    if (color == layer_.backgroundColor)
        return;
    layer_.backgroundColor = color;
    layerChanged();
    if (alpha_ > 0 && alpha_ < 1)
        applyAlpha(); // the layer may no longer be one it can fade itself
    update();
}

void BaseView::setLayer(const LayerLook& look)
{
    if (look == layer_)
        return;
    layer_ = look;
    applyMask();
    layerChanged();
    if (alpha_ > 0 && alpha_ < 1)
        applyAlpha(); // the layer may no longer be one it can fade itself
    update();
}

void BaseView::setCornerRadius(double radius, bool masksToBounds)
{
    if (radius == layer_.cornerRadius && masksToBounds == layer_.masksToBounds)
        return;
    layer_.cornerRadius = radius;
    layer_.masksToBounds = masksToBounds;
    applyMask();
    layerChanged();
    if (alpha_ > 0 && alpha_ < 1)
        applyAlpha(); // the layer may no longer be one it can fade itself
    update();
}

void BaseView::setBorder(double width, const QColor& color)
{
    if (width == layer_.borderWidth && color == layer_.borderColor)
        return;
    layer_.borderWidth = width;
    layer_.borderColor = color;
    layerChanged();
    if (alpha_ > 0 && alpha_ < 1)
        applyAlpha(); // the layer may no longer be one it can fade itself
    update();
}

QWidget* BaseView::viewWithTag(QWidget* root, int tag)
{
    if (!root)
        return nullptr;
    const QVariant own = root->property("tag");
    if (own.isValid() && own.toInt() == tag)
        return root;
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* w : children) {
        const QVariant v = w->property("tag");
        if (v.isValid() && v.toInt() == tag)
            return w;
    }
    return nullptr;
}

void BaseView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    applyMask();
}

void BaseView::applyMask()
{
    if (layer_.masksToBounds && layer_.cornerRadius > 0 && !size().isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), layer_.cornerRadius, layer_.cornerRadius);
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!mask().isEmpty()) {
        clearMask();
    }
}

void BaseView::paintEvent(QPaintEvent* e)
{
    const bool hasFill = layer_.fills();
    const bool hasBorder = layer_.hasBorder();
    const double opacity = paintsOwnAlpha() ? alpha_ : 1.0;
    if ((!hasFill && !hasBorder) || opacity <= 0)
        return;
    QPainter p(this);
    p.setOpacity(opacity);
    if (!hasBorder && !layer_.gradient) {
        // A plain fill repainted away from its rounded corners (a panel under a changing label)
        // is filled as rectangles, with no path to build and fill.
        const QRect all = rect();
        const int r = int(std::ceil(std::max(0.0, layer_.cornerRadius)));
        const QRegion& dirty = e->region();
        const bool reachesCorner = r > 0
            && (dirty.intersects(QRect(0, 0, r, r)) || dirty.intersects(QRect(all.width() - r, 0, r, r))
                || dirty.intersects(QRect(0, all.height() - r, r, r))
                || dirty.intersects(QRect(all.width() - r, all.height() - r, r, r)));
        if (!reachesCorner) {
            for (const QRect& part : dirty)
                p.fillRect(part & all, layer_.backgroundColor);
            return;
        }
    }
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = hasBorder ? layer_.borderWidth / 2.0 : 0.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    if (layer_.cornerRadius > 0)
        path.addRoundedRect(r, layer_.cornerRadius, layer_.cornerRadius);
    else
        path.addRect(r);
    if (layer_.backgroundColor.alpha() > 0)
        p.fillPath(path, layer_.backgroundColor);
    if (layer_.gradient) {
        QLinearGradient g = *layer_.gradient;
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        p.fillPath(path, g);
    }
    if (hasBorder) {
        p.setPen(QPen(layer_.borderColor, layer_.borderWidth));
        p.drawPath(path);
    }
}
