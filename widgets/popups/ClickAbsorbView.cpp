#include "widgets/popups/ClickAbsorbView.h"

#include <QMouseEvent>

ClickAbsorbView::ClickAbsorbView(QWidget* parent) : BaseView(parent)
{
    setMouseTracking(true); // moves without a button reach us, and stop here
}

ClickAbsorbView::ClickAbsorbView(const QRect& frame, QWidget* parent) : ClickAbsorbView(parent)
{
    setGeometry(frame);
}

namespace {
void absorbLeftButton(QMouseEvent* e)
{
    // The right and middle buttons go on to the view underneath, as the platform would send them.
    if (e->button() == Qt::LeftButton)
        e->accept();
    else
        e->ignore();
}
} // namespace

void ClickAbsorbView::mousePressEvent(QMouseEvent* e)
{
    absorbLeftButton(e);
}

void ClickAbsorbView::mouseReleaseEvent(QMouseEvent* e)
{
    absorbLeftButton(e);
}

void ClickAbsorbView::mouseDoubleClickEvent(QMouseEvent* e)
{
    absorbLeftButton(e);
}

void ClickAbsorbView::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

void ClickAbsorbView::enterEvent(QEnterEvent* e)
{
    e->accept();
}

void ClickAbsorbView::leaveEvent(QEvent* e)
{
    e->accept();
}
