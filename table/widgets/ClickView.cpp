/*
 * Accepts both press and release, and calls onClick, if set, on release. Accepting the press makes
 * Qt send the release here too.
 */
#include "table/widgets/ClickView.h"

#include <QMouseEvent>

void ClickView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (onClick)
        onClick(tag());
}
