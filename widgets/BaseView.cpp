#include "widgets/BaseView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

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
    if (e->type() == QEvent::Polish && !setUp_)
        finishInit();
    return QWidget::event(e);
}

void BaseView::setTag(int tag)
{
    tag_ = tag;
}

void BaseView::setBackgroundColor(const QColor& color)
{
    layer_.backgroundColor = color;
    layerChanged();
    update();
}

void BaseView::setLayer(const LayerLook& look)
{
    layer_ = look;
    applyMask();
    layerChanged();
    update();
}

void BaseView::setCornerRadius(double radius, bool masksToBounds)
{
    layer_.cornerRadius = radius;
    layer_.masksToBounds = masksToBounds;
    applyMask();
    layerChanged();
    update();
}

void BaseView::setBorder(double width, const QColor& color)
{
    layer_.borderWidth = width;
    layer_.borderColor = color;
    layerChanged();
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

void BaseView::paintEvent(QPaintEvent*)
{
    const bool hasFill = layer_.backgroundColor.alpha() > 0 || layer_.gradient;
    const bool hasBorder = layer_.borderWidth > 0 && layer_.borderColor.alpha() > 0;
    if (!hasFill && !hasBorder)
        return;
    QPainter p(this);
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
