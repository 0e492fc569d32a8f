/*
 * Keeps two facts, pointer inside and left button down, and picks the background colour from them.
 * The pressed state outranks hovering: enter and leave still record where the pointer is, but
 * leave the colour alone until the release.
 */
#include "widgets/HoverView.h"

#include "engine/skin/Skin.h"

#include <QMouseEvent>

HoverView::HoverView(QWidget* parent) : BaseView(parent)
{
    setAttribute(Qt::WA_Hover);
}

QColor HoverView::hoverColor() { return QColor::fromRgbF(0, 0, 0, 0.69); }

void HoverView::enterEvent(QEnterEvent* event)
{
    BaseView::enterEvent(event);
    // The pointer is followed in the active window only, as over other windows' controls.
    if (!isActiveWindow())
        return;
    mouseInside_ = true;
    if (!mouseDown_)
        setBackgroundColor(hoverColor());
}

void HoverView::leaveEvent(QEvent* event)
{
    BaseView::leaveEvent(event);
    mouseInside_ = false;
    if (!mouseDown_)
        setBackgroundColor(Qt::transparent);
}

void HoverView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons never change the pressed state, here or on release.
    if (event->button() != Qt::LeftButton) {
        BaseView::mousePressEvent(event);
        return;
    }
    mouseDown_ = true;
    setBackgroundColor(Colors::accentGradientTo());
    event->accept();
}

void HoverView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        BaseView::mouseReleaseEvent(event);
        return;
    }
    mouseDown_ = false;
    // Qt sends the release to the pressed view even when the pointer has been dragged off it, so
    // the position is tested afresh: released outside, the view turns clear.
    mouseInside_ = rect().contains(event->position().toPoint());
    setBackgroundColor(mouseInside_ ? hoverColor() : QColor(Qt::transparent));
    event->accept();
}
