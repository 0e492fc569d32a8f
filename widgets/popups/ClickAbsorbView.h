#pragma once

#include "widgets/BaseView.h"

// A view that swallows the mouse so that nothing under it can be clicked or hovered: left-button
// presses, releases and double clicks, mouse moves, enter and leave stop here. Other buttons, the
// wheel and the keyboard take their normal path (to the parent, or to the focus widget).
// It is the backdrop of popups, of the connection overlay and of the loading indicator.
class ClickAbsorbView : public BaseView {
    Q_OBJECT
public:
    explicit ClickAbsorbView(QWidget* parent = nullptr);
    explicit ClickAbsorbView(const QRect& frame, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};
