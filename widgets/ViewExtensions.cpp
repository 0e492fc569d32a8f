/*
 * Gives widgets a layer look (fill, gradient, corners, border, mask) and builds the corner, border
 * and gradient helpers on it. Those helpers read the look, change it and write it back through
 * ViewLayer, which finds it in one of three places: a BaseView, a LayerBacked widget, or a
 * LayerPainter attached to a plain widget. The scale animations choose in a similar way, between a
 * widget's own scale property and a snapshot. Layout helpers and image tinting complete the set.
 */
#include "widgets/ViewExtensions.h"

#include "engine/skin/Skin.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace {

const char* const kLayerObjectName = "viewLayer";

// The layer of a widget that is neither a BaseView nor LayerBacked: paints the fill before the
// widget draws itself and the border after it.
class LayerPainter : public QObject {
public:
    // The widget is the parent and so owns its painter, which is destroyed with it.
    explicit LayerPainter(QWidget* view) : QObject(view), view_(view)
    {
        setObjectName(QLatin1String(kLayerObjectName));
        view->installEventFilter(this);
    }

    LayerLook look;

    void applyMask() { ViewLayer::applyMask(view_, look); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != view_)
            return false;
        // A mask fits one size only, so it is rebuilt here. The widget already has its new size,
        // and returning false lets it handle the event as well.
        if (event->type() == QEvent::Resize) {
            applyMask();
            return false;
        }
        // While the widget paints itself below, a paint event that comes through here again is
        // left to it, so fill and border are not drawn a second time.
        if (event->type() != QEvent::Paint || painting_)
            return false;
        // A painter only for a part the look draws: beginning one on the window's buffer costs
        // as much as a small view's whole drawing.
        if (look.fills()) {
            QPainter p(view_);
            ViewLayer::paintBackground(p, QRectF(view_->rect()), look);
        }
        painting_ = true;
        // QWidget::event is protected but QObject::event is public, hence the cast; the virtual
        // call still reaches the widget's own override. Calling it directly also bypasses the
        // event filters, this one included.
        static_cast<QObject*>(view_)->event(event); // the widget's own drawing
        painting_ = false;
        if (look.hasBorder()) {
            QPainter p(view_);
            ViewLayer::paintBorder(p, QRectF(view_->rect()), look);
        }
        // Stops the normal delivery: the widget has already drawn itself, and a second pass would
        // paint over the border.
        return true;
    }

private:
    QWidget* view_;
    bool painting_ = false;
};

LayerPainter* painterOf(const QWidget* view)
{
    // LayerPainter has no Q_OBJECT, so findChild cannot tell it from other QObjects by type. The
    // object name does that, and no other direct child may use it. Nested children are not
    // searched, as their painters belong to other widgets.
    return view ? view->findChild<LayerPainter*>(QLatin1String(kLayerObjectName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

QPainterPath layerPath(const QRectF& rect, const LayerLook& look, double inset)
{
    return ViewLayer::shape(rect, look, inset);
}

bool hasScaleProperty(const QWidget* view)
{
    // Finds properties declared with Q_PROPERTY; one added at run time with setProperty does not
    // count.
    return view && view->metaObject()->indexOfProperty("scale") >= 0;
}

template <class Change>
void changeLayer(QWidget* view, Change change)
{
    // Starting from the present look keeps what the change does not touch. A plain widget without
    // a layer starts from a default look and gets its painter in setLook.
    LayerLook look = ViewLayer::look(view);
    change(look);
    ViewLayer::setLook(view, look);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Layer

bool ViewLayer::hasLayer(const QWidget* view)
{
    if (!view)
        return false;
    return dynamic_cast<const BaseView*>(view) || dynamic_cast<const LayerBacked*>(view) || painterOf(view);
}

void ViewLayer::makeLayerBacked(QWidget* view)
{
    // The test keeps it to one painter per widget; a second would filter the same paint events.
    // The widget owns the new object, so the pointer is not stored.
    if (view && !hasLayer(view))
        new LayerPainter(view);
}

LayerLook ViewLayer::look(const QWidget* view)
{
    if (auto* b = dynamic_cast<const BaseView*>(view))
        return b->layer();
    if (auto* l = dynamic_cast<const LayerBacked*>(view))
        return l->viewLayer();
    if (auto* p = painterOf(view))
        return p->look;
    return {};
}

void ViewLayer::setLook(QWidget* view, const LayerLook& look)
{
    if (!view)
        return;
    // Tests in the same order as look(), so a widget that is both a BaseView and LayerBacked is
    // read and written in the same place.
    if (auto* b = dynamic_cast<BaseView*>(view)) {
        b->setLayer(look);
        return;
    }
    if (auto* l = dynamic_cast<LayerBacked*>(view)) {
        l->setViewLayer(look);
        return;
    }
    makeLayerBacked(view);
    // Not null here: the widget is of neither class above, so it either had a painter or has just
    // been given one.
    LayerPainter* p = painterOf(view);
    p->look = look;
    p->applyMask();
    view->update();
}

void ViewLayer::paintBackground(QPainter& painter, const QRectF& rect, const LayerLook& look)
{
    if (!look.fills())
        return;
    const bool fill = look.backgroundColor.alpha() > 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = layerPath(rect, look, 0);
    if (fill)
        painter.fillPath(path, look.backgroundColor);
    // Drawn over the colour, which shows through where the gradient is transparent. In
    // ObjectBoundingMode the coordinates run from 0 to 1 across the shape, so one gradient fits
    // every size.
    if (look.gradient) {
        QLinearGradient g = *look.gradient;
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        painter.fillPath(path, g);
    }
    painter.restore();
}

void ViewLayer::paintBorder(QPainter& painter, const QRectF& rect, const LayerLook& look)
{
    if (!look.hasBorder())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.borderColor, look.borderWidth));
    // A pen is centred on its path, so the path moves in by half the width to keep the border
    // inside the rectangle: a border of 4 is drawn along a path 2 points in.
    painter.drawPath(layerPath(rect, look, look.borderWidth / 2.0));
    painter.restore();
}

QPainterPath ViewLayer::shape(const QRectF& rect, const LayerLook& look, double inset)
{
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    if (look.cornerRadius > 0)
        path.addRoundedRect(r, look.cornerRadius, look.cornerRadius);
    else
        path.addRect(r);
    return path;
}

void ViewLayer::applyMask(QWidget* view, const LayerLook& look)
{
    if (!view)
        return;
    // A widget without a size falls through to the other branch and gets its mask once a resize
    // calls this again.
    if (look.masksToBounds && look.cornerRadius > 0 && !view->size().isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(view->rect()), look.cornerRadius, look.cornerRadius);
        // The region consists of whole pixels, so the clipped corners are not antialiased.
        view->setMask(QRegion(path.toFillPolygon().toPolygon()));
    } else if (!view->mask().isEmpty()) {
        // Clears whatever mask the widget has, also one that was not set here.
        view->clearMask();
    }
}

QTransform centreScaleTransform(const QSizeF& size, double scale)
{
    QTransform t;
    // The steps apply to a point from the last to the first: centre to origin, scale, and back.
    // For a size of 100 x 50 and a scale of 0.5, the corner (0, 0) goes to (25, 12.5) while the
    // centre stays put.
    t.translate(size.width() / 2, size.height() / 2);
    t.scale(scale, scale);
    t.translate(-size.width() / 2, -size.height() / 2);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Corners and border

void roundCorners(QWidget* view)
{
    // On a skin without rounded corners the look is left alone; an earlier radius is not reset.
    if (!view || !Skin::current().roundedCorners)
        return;
    changeLayer(view, [](LayerLook& l) {
        l.cornerRadius = 10;
        l.masksToBounds = true;
    });
}

QWidget* roundCorners(QWidget* view, double radius)
{
    if (view && Skin::current().roundedCorners) {
        changeLayer(view, [radius](LayerLook& l) {
            l.cornerRadius = radius;
            l.masksToBounds = true;
        });
    }
    // Returned in every case, null included, so calls can be nested.
    return view;
}

QWidget* setBorder(QWidget* view, const QColor& color, double width)
{
    if (view) {
        changeLayer(view, [&](LayerLook& l) {
            l.borderColor = color;
            l.borderWidth = width;
        });
    }
    return view;
}

BaseView* addSeparatorLine(QWidget* view)
{
    // Each call adds another line, owned by the view.
    auto* line = new BaseView(view);
    line->setObjectName(QStringLiteral("separatorLine"));
    line->setBackgroundColor(Qt::black);
    line->raise();
    anchors(line).left.equalToSuperview().offset(8);
    anchors(line).right.equalToSuperview().offset(-8);
    anchors(line).bottom.equalToSuperview();
    anchors(line).height.equalTo(1);
    return line;
}

// ---------------------------------------------------------------------------------------------
// Gradient

GradientLayer makeGradientLayer(QWidget* view, const QString& name, bool inverted)
{
    // Building the layer already changes the view: a gradient named kGradientName is taken off it.
    // The result is not attached until insertGradientLayer gets it.
    removeGradient(view, kGradientName);
    GradientLayer layer;
    layer.name = name;
    layer.colors = {Colors::navigationSolid(), Colors::inactiveText()};
    if (inverted)
        std::reverse(layer.colors.begin(), layer.colors.end());
    // Location 0 is the bottom edge, location 1 the top.
    layer.gradient = QLinearGradient(QPointF(0.5, 1.0), QPointF(0.5, 0.0));
    layer.gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    layer.gradient.setColorAt(0.0, layer.colors[0]);
    layer.gradient.setColorAt(1.0, layer.colors[1]);
    return layer;
}

void addGradient(QWidget* view, const QString& name, bool inverted)
{
    if (!view)
        return;
    if (!ViewLayer::hasLayer(view))
        ViewLayer::makeLayerBacked(view);
    else if (gradientName(view) == name)
        removeGradient(view, kGradientName);
    insertGradientLayer(view, makeGradientLayer(view, name, inverted));
}

void insertGradientLayer(QWidget* view, const GradientLayer& layer)
{
    if (!view)
        return;
    // A look holds a single gradient, so this replaces the present one whatever its name.
    changeLayer(view, [&](LayerLook& l) {
        l.gradient = layer.gradient;
        l.gradientName = layer.name;
    });
}

void removeGradient(QWidget* view, const QString& name)
{
    // Nothing happens for null, without a gradient, or when the gradient has another name, so a
    // caller removes only the one it names.
    if (!ViewLayer::hasLayer(view) || !ViewLayer::look(view).gradient || gradientName(view) != name)
        return;
    changeLayer(view, [](LayerLook& l) {
        l.gradient.reset();
        l.gradientName.clear();
    });
}

QString gradientName(const QWidget* view)
{
    const LayerLook l = ViewLayer::look(view);
    return l.gradient ? l.gradientName : QString();
}

// ---------------------------------------------------------------------------------------------
// Constraints

QList<ConstraintPtr> relatedConstraints(const QWidget* view) { return Anchors::relatedConstraints(view); }

QList<ConstraintPtr> heightConstraints(const QWidget* view) { return Anchors::heightConstraints(view); }

QList<ConstraintPtr> pinEdgesToSuperview(QWidget* view, double inset)
{
    return anchors(view).pinEdgesToSuperview(inset);
}

// ---------------------------------------------------------------------------------------------
// Animations

AnimationGroup* springScale(QWidget* view, double scale, double duration)
{
    // Null also lands here; the caller then gets a group with nothing in it and the same duration.
    if (!hasScaleProperty(view))
        return Animations::group(duration, {});
    // A lightly damped spring: it overshoots and settles within the duration.
    return Animations::spring(view, "scale", scale, duration, 0.2);
}

AnimationGroup* animateScale(QWidget* view, std::optional<double> from, double to, double duration)
{
    if (!view)
        return Animations::group(duration, {});
    if (hasScaleProperty(view)) {
        std::optional<QVariant> start;
        if (from)
            start = QVariant(*from);
        return Animations::property(view, "scale", start, QVariant(to), duration);
    }
    // The same opacity at both ends leaves only the size to change. In the snapshot a missing
    // start counts as 1.0.
    const double opacity = Animations::opacity(view);
    return Animations::snapshotScale(view, {from.value_or(1.0), to, opacity, opacity, false}, duration);
}

AnimationGroup* animateScaleIn(QWidget* view, double from, double duration)
{
    if (!view)
        return Animations::group(duration, {});
    if (QWidget* parent = view->parentWidget())
        Anchors::layoutSubtree(parent); // current bounds first
    if (hasScaleProperty(view))
        return Animations::property(view, "scale", QVariant(from), QVariant(1.0), duration);
    const double opacity = Animations::opacity(view);
    return Animations::snapshotScale(view, {from, 1.0, opacity, opacity, false}, duration);
}

AnimationGroup* animateOpacity(QWidget* view, std::optional<double> from, std::optional<double> to, bool scale,
                               std::function<void()> completion)
{
    const double seconds = 0.4;
    // The block captures the locals and parameters by reference, so it has to run before this
    // function returns.
    return Animations::group(
        seconds,
        [&] {
            if (!view)
                return;
            const double start = from.value_or(Animations::opacity(view));
            const double end = to.value_or(Animations::opacity(view));
            // Only an explicit 0 counts. With no target given, even an invisible view is treated
            // as appearing and scales up from 0.5.
            const bool fadingOut = to && *to == 0;
            if (scale && !hasScaleProperty(view)) {
                // One snapshot carries both the scale and the fade.
                Animations::SnapshotScale s;
                s.fromScale = fadingOut ? 1.0 : 0.5;
                s.toScale = fadingOut ? 0.5 : 1.0;
                s.fromOpacity = start;
                s.toOpacity = end;
                Animations::snapshotScale(view, s, seconds);
                return;
            }
            Animations::fade(view, start, end, seconds);
            // With a scale property, fade and scale are two animations of the same 0.4 seconds.
            if (scale) {
                if (fadingOut)
                    animateScale(view, std::nullopt, 0.5, seconds);
                else
                    animateScaleIn(view, 0.5, seconds);
            }
        },
        std::move(completion));
}

void animateLayoutChanges(QWidget* view)
{
    if (view)
        Anchors::layoutAnimated(view, 0.3);
}

// ---------------------------------------------------------------------------------------------
// Images

QImage tinted(const QImage& image, const QColor& color)
{
    if (image.isNull())
        return image;
    // Painting detaches the copy from any data shared with the argument, which stays unchanged.
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&copy);
    // SourceAtop keeps the alpha of the image: transparent pixels stay transparent, and an opaque
    // colour replaces the colour of the others.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(copy.rect(), color);
    p.end();
    return copy;
}

QPixmap tinted(const QPixmap& image, const QColor& color)
{
    if (image.isNull())
        return image;
    QPixmap out = QPixmap::fromImage(tinted(image.toImage(), color));
    // Keeps the size on screen: 84 x 54 pixels at a ratio of 2 still cover 42 x 27.
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}
