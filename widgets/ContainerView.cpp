/*
 * Holds one owned content view inside a padded container and reports clicks by that view's tag.
 * Changes of view, padding or size go through placeView(), which alone decides geometry and
 * visibility.
 */
#include "widgets/ContainerView.h"

#include <QMouseEvent>
#include <QVariant>

ContainerView::ContainerView(QWidget* parent) : BaseView(parent) {}

int ContainerView::tagOf(const QWidget* view)
{
    if (!view)
        return -1;
    if (auto* base = qobject_cast<const BaseView*>(view))
        return base->tag();
    const QVariant tag = view->property("tag");
    return tag.isValid() ? tag.toInt() : -1;
}

void ContainerView::setView(QWidget* view)
{
    // Without this check, setting the current view again would delete it and then use it.
    if (view == view_)
        return;
    if (view_)
        delete view_.data();
    view_ = view;
    if (view_) {
        view_->setParent(this);
        placeView();
    }
}

void ContainerView::setPadding(double padding)
{
    padding_ = padding;
    placeView();
}

void ContainerView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    placeView();
}

void ContainerView::placeView()
{
    if (!view_)
        return;
    // The content takes its place once the container has a size.
    if (width() <= 0 || height() <= 0) {
        view_->hide();
        return;
    }
    const int p = qRound(padding_);
    // A 100 by 40 container with padding 4 gives the content a 92 by 32 rectangle at (4, 4).
    view_->setGeometry(rect().adjusted(p, p, -p, -p));
    view_->show();
}

void ContainerView::mousePressEvent(QMouseEvent* event)
{
    if (!onClick || !view_ || event->button() != Qt::LeftButton) {
        pressed_ = false;
        event->ignore();
        return;
    }
    pressed_ = true;
    event->accept();
}

void ContainerView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    event->accept();
    // Checked again because onClick or the view may have gone since the press.
    if (onClick && view_)
        onClick(tagOf(view_));
}
