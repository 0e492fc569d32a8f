#pragma once

#include "engine/core/ObservableClass.h"

#include <QColor>
#include <QGradient>
#include <QWidget>

#include <optional>

// How a view's own surface looks: the fill, rounded corners, a border and an optional gradient,
// painted behind its children.
struct LayerLook {
    QColor backgroundColor = Qt::transparent;
    double cornerRadius = 0;
    bool masksToBounds = false; // clip the children to the rounded shape
    double borderWidth = 0;
    QColor borderColor = Qt::transparent;
    std::optional<QLinearGradient> gradient; // in the 0..1 unit square of the view (objectBoundingMode)
    QString gradientName;                    // lets the gradient be found and replaced by name

    // Whether the look draws a fill (colour or gradient) and a border.
    bool fills() const { return backgroundColor.alpha() > 0 || gradient.has_value(); }
    bool hasBorder() const { return borderWidth > 0 && borderColor.alpha() > 0; }

    bool operator==(const LayerLook&) const = default;
};

// The base of the client's views. It gives every view a settable tag (default -1) that tag
// lookups find, a painted background, a setup hook in which subclasses build their children,
// and re-localization on the language event.
//
// setupView() runs once, before the view is first polished or shown. Create views with
// BaseView::make<T>(...) to have it run right after construction (C++ cannot reach an
// override from the base constructor).
//
// Its opacity is the `alpha` property (Animations::setOpacity and fade set it). A plain view
// without child widgets paints its layer with the alpha itself; any other view below 1 is faded
// by an opacity effect. A view that hides at alpha 0 (setHidesAtZeroAlpha) is hidden inside its
// parent while its alpha is 0, so Qt's paint walk passes it by (a table window holds many views
// that rest at 0, such as the cards' dim overlays), and shows again when its alpha rises; show()
// and hide() meanwhile say whether it shows then. Views that must stay visible while they fade
// in from 0 (a popup taking the focus) keep the default.
class BaseView : public QWidget, public ObservableClass {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
public:
    explicit BaseView(QWidget* parent = nullptr);
    explicit BaseView(const QRect& frame, QWidget* parent = nullptr);
    ~BaseView() override;

    template <class T, class... Args>
    static T* make(Args&&... args)
    {
        T* view = new T(std::forward<Args>(args)...);
        view->finishInit();
        return view;
    }

    int tag() const { return tag_; }
    virtual void setTag(int tag);

    QColor backgroundColor() const { return layer_.backgroundColor; }
    virtual void setBackgroundColor(const QColor& color);

    const LayerLook& layer() const { return layer_; }
    LayerLook& mutableLayer() { return layer_; }
    void setLayer(const LayerLook& look);
    void setCornerRadius(double radius, bool masksToBounds = true);
    void setBorder(double width, const QColor& color);

    // The opacity (0..1); see the class comment.
    double alpha() const;
    virtual void setAlpha(double alpha);
    bool hidesAtZeroAlpha() const { return hidesAtZeroAlpha_; }
    void setHidesAtZeroAlpha(bool on);
    // Whether it is hidden only because its alpha is 0 (it shows when the alpha rises).
    bool isHiddenByAlpha() const { return hiddenByAlpha_; }

    void setVisible(bool visible) override;

    // Re-reads every text of the view from the engine; called on the language event.
    virtual void localize() {}

    // Runs setupView and starts listening to the language event, once.
    void finishInit();
    bool isSetUp() const { return setUp_; }

    // The first widget at or below root whose tag is `tag` (BaseView tag or "tag" property).
    static QWidget* viewWithTag(QWidget* root, int tag);

protected:
    // Builds the view's children and constraints; empty here.
    virtual void setupView() {}

    // Told when the layer's look changes, before the view repaints.
    virtual void layerChanged() {}

    // Whether paintEvent draws everything the view shows with alpha() (no opacity effect needed
    // below 1 while it has no child widgets): true for a plain BaseView, which paints its layer.
    virtual bool paintsOwnAlpha() const;

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyMask();
    // Hides the view at alpha 0 (inside a parent) and shows it again above; fades it by an
    // opacity effect where it cannot paint its alpha itself.
    void applyAlpha();
    bool restsHidden() const { return hidesAtZeroAlpha_ && alpha_ <= 0 && !isWindow(); }
    bool hasChildWidgets() const;

    int tag_ = -1;
    LayerLook layer_;
    bool setUp_ = false;
    double alpha_ = 1;
    bool hidesAtZeroAlpha_ = false;
    bool hiddenByAlpha_ = false; // hidden at alpha 0 while it should show
    bool ownsEffect_ = false;    // the opacity effect on it is the one applyAlpha set
};
