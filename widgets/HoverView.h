#pragma once

#include "widgets/BaseView.h"

// A view that answers the pointer: black at 0.69 alpha while the pointer is over it (in the
// active window), the accent colour while the mouse button is down on it, clear otherwise. Subclasses that act on mouse-up
// call the base mouseReleaseEvent first, which ends the pressed state.
class HoverView : public BaseView {
    Q_OBJECT
public:
    explicit HoverView(QWidget* parent = nullptr);

    bool isTracking() const { return tracking_; }
    bool mouseInside() const { return mouseInside_; }
    bool isMouseDown() const { return mouseDown_; }

    static QColor hoverColor();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool tracking_ = true;
    bool mouseInside_ = false;
    bool mouseDown_ = false;
};
