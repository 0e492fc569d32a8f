#pragma once

#include "widgets/popups/ClickAbsorbView.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>

class QPainter;

// The panel a popup's content sits on: the skin's two-colour gradient (popup colour at the bottom,
// secondary colour at the top), opaque, a 1-point border in the popup colour, corners
// rounded by 10 when the skin wants them, and a drop shadow.
//
// A widget cannot paint outside its own bounds, so the shadow is painted by the parent behind
// the panel (QivPopup does it) with paintShadow().
class PopupBackgroundView : public ClickAbsorbView {
    Q_OBJECT
public:
    struct Shadow {
        QColor color = Qt::black;
        QPointF offset; // in widget coordinates (y down)
        double opacity = 0;
        double radius = 0;
    };

    explicit PopupBackgroundView(QWidget* parent = nullptr);

    // The gradient's colours, taken from the skin's palette when the panel is made.
    const QList<QColor>& colors() const { return colors_; }
    const Shadow& shadow() const { return shadow_; }

    // True once the gradient has been fitted to the panel by a layout pass.
    bool addedStuff() const { return addedStuff_; }
    void setAddedStuff(bool added) { addedStuff_ = added; }

    // Paints the panel's shadow for the panel placed at `panelRect` (in the painter's coordinates).
    void paintShadow(QPainter& painter, const QRectF& panelRect) const;
    // How far the shadow reaches beyond the panel on each side.
    int shadowMargin() const;

protected:
    void setupView() override;
    virtual void setupShadow();
    virtual void setupGradient();
    void resizeEvent(QResizeEvent* e) override;

private:
    QList<QColor> colors_;
    Shadow shadow_;
    bool addedStuff_ = false;
    mutable QPixmap shadowCache_;
    mutable QSize shadowCacheSize_;
};
