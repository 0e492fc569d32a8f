#pragma once

// Operations every view of the client can use: skin-dependent rounded corners, borders, the
// named background gradient, constraint lookups, and the spring, fade and scale animations.
//
// A view's "layer" is the painted surface look of widgets/BaseView.h (LayerLook). BaseView and
// the kit's own controls (LayerBacked) carry one; any other widget gets one the first time an
// operation needs it (it is then painted behind the widget's own drawing, the border above it).
//
// Scale animations act on a view's "scale" property when it has one (the kit's buttons and
// image views paint themselves scaled about their centre); a view without it is scaled through a
// painted snapshot while the animation runs.

#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

#include <QColor>
#include <QLinearGradient>
#include <QPixmap>
#include <QString>
#include <QTransform>

#include <functional>
#include <optional>

class QPainter;
class QPainterPath;
class QWidget;

// Implemented by the kit's controls that paint their own layer (buttons, fields).
class LayerBacked {
public:
    virtual ~LayerBacked() = default;
    virtual LayerLook viewLayer() const = 0;
    virtual void setViewLayer(const LayerLook& look) = 0;
};

namespace ViewLayer {
// True when the view carries a layer (BaseView, LayerBacked, or one added by makeLayerBacked).
bool hasLayer(const QWidget* view);
// Gives the view a layer if it has none.
void makeLayerBacked(QWidget* view);
// The view's layer look; a default look when it has none.
LayerLook look(const QWidget* view);
// Replaces the layer look (making the view layer-backed) and repaints.
void setLook(QWidget* view, const LayerLook& look);
// Paints a layer look: the fill and gradient, or only the border.
void paintBackground(QPainter& painter, const QRectF& rect, const LayerLook& look);
void paintBorder(QPainter& painter, const QRectF& rect, const LayerLook& look);
// Clips the view (and its children) to the rounded shape when the look masks to its bounds.
void applyMask(QWidget* view, const LayerLook& look);
// The rounded shape of the look within rect (inset by `inset` on every side).
QPainterPath shape(const QRectF& rect, const LayerLook& look, double inset = 0);
} // namespace ViewLayer

// The name every caller gives the background gradient.
inline const QString kGradientName = QStringLiteral("gradijent");

// A gradient made for a view, for the caller to place.
struct GradientLayer {
    QString name;
    QLinearGradient gradient; // in the unit square of the view it is placed on
    QList<QColor> colors;
};

// The centre-scale transform S(s) for a view of size `size`: scales by s about the centre.
QTransform centreScaleTransform(const QSizeF& size, double scale);

// Corners and border ---------------------------------------------------------------------------

// Radius 10, masking the children, when the skin rounds corners; otherwise nothing at all.
void roundCorners(QWidget* view);
// The same with the given radius; returns the view either way.
QWidget* roundCorners(QWidget* view, double radius);
QWidget* setBorder(QWidget* view, const QColor& color, double width);
// A black line 1 point high along the bottom of the view, 8 points in from each side (list
// headers); it follows the view's size.
BaseView* addSeparatorLine(QWidget* view);

// Gradient -------------------------------------------------------------------------------------

// Removes the view's "gradijent" and makes a new gradient (navigationSolid at the bottom edge,
// inactiveText at the top; the other way round when inverted).
GradientLayer makeGradientLayer(QWidget* view, const QString& name, bool inverted);
// Makes the gradient and puts it on the view's layer; a view carries at most one.
void addGradient(QWidget* view, const QString& name, bool inverted);
// Puts a gradient made by makeGradientLayer on the view's layer.
void insertGradientLayer(QWidget* view, const GradientLayer& layer);
// Removes the view's gradient when it carries that name.
void removeGradient(QWidget* view, const QString& name);
// The name of the gradient the view carries (empty when none).
QString gradientName(const QWidget* view);

// Constraints ----------------------------------------------------------------------------------

// Every active constraint in which the view takes part, nearest holder first.
QList<ConstraintPtr> relatedConstraints(const QWidget* view);
// Those that fix the view's height.
QList<ConstraintPtr> heightConstraints(const QWidget* view);
QList<ConstraintPtr> pinEdgesToSuperview(QWidget* view, double inset = 0);

// Animations -----------------------------------------------------------------------------------

// A damped spring of the view's scale to `scale`; the end scale stays. A view without a scale
// property is left alone.
AnimationGroup* springScale(QWidget* view, double scale, double duration);
// A 0.4 s fade of the view; with `scale`, shrinking to 0.5 when fading out to 0, else growing from
// 0.5. The end opacity stays. The completion runs once, after every animation has ended.
AnimationGroup* animateOpacity(QWidget* view, std::optional<double> from, std::optional<double> to, bool scale,
                               std::function<void()> completion = {});
// Scale from `from` (or the current scale) to `to`; the end scale stays on views with a scale
// property.
AnimationGroup* animateScale(QWidget* view, std::optional<double> from, double to, double duration);
// Grows from `from` to full size.
AnimationGroup* animateScaleIn(QWidget* view, double from, double duration);
// Lays the view's children out again in a 0.3 s animation.
void animateLayoutChanges(QWidget* view);

// Images ---------------------------------------------------------------------------------------

// A copy of the image painted in one colour; transparent pixels stay transparent.
QPixmap tinted(const QPixmap& image, const QColor& color);
QImage tinted(const QImage& image, const QColor& color);
