/*
 * Resets the corner radius to half the height on each resize.
 */
#include "widgets/CircleView.h"

CircleView::CircleView(QWidget* parent) : BaseView(parent) {}

void CircleView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    setCornerRadius(height() / 2.0, false);
}
