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
};

// The base of the client's views. It gives every view a settable tag (default -1) that tag
// lookups find, a painted background, a setup hook in which subclasses build their children,
// and re-localization on the language event.
//
// setupView() runs once, before the view is first polished or shown. Create views with
// BaseView::make<T>(...) to have it run right after construction (C++ cannot reach an
// override from the base constructor).
class BaseView : public QWidget, public ObservableClass {
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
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

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyMask();

    int tag_ = -1;
    LayerLook layer_;
    bool setUp_ = false;
};
