#include "widgets/controllers/Window.h"

#include "widgets/controllers/BaseController.h"
#include "widgets/controllers/WindowDelegate.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QVBoxLayout>

#include <cmath>

namespace {
QList<QPointer<Window>>& registry()
{
    static QList<QPointer<Window>> list;
    return list;
}

int points(double value) { return int(std::lround(value)); }

// The time the windows have spent drawing since the GUI thread's event loop last turned, and
// when it turned.
struct DrawingPass {
    qint64 drawnNs = 0;
    QElapsedTimer since;
    void restart()
    {
        drawnNs = 0;
        since.start();
    }
    // A pass that seems to last a second was never seen to end (no loop turning that told
    // us): nothing is put off then, so a window can never wait on a count that is not kept.
    bool overBudget(qint64 budgetNs)
    {
        if (!since.isValid() || since.elapsed() > 1000) {
            restart();
            return false;
        }
        return drawnNs >= budgetNs;
    }
};

DrawingPass& drawingPass()
{
    static DrawingPass pass;
    return pass;
}

// Starts the count again at each turn of the loop: before it waits for events (or, asked not to
// wait, before it looks for them) and when it wakes. Each window asks as it is made.
void countDrawingByPass()
{
    // The loop watched; a new application (tests make one after another) has a loop of its own.
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    if (!loop || loop == watched)
        return;
    watched = loop;
    drawingPass().restart();
    const auto restart = [] { drawingPass().restart(); };
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, QCoreApplication::instance(), restart);
    QObject::connect(loop, &QAbstractEventDispatcher::awake, QCoreApplication::instance(), restart);
}
} // namespace

Window::Window(BaseController* content, QWidget* parent) : QWidget(parent, Qt::Window)
{
    registry().append(this);
    countDrawingByPass();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content)
        setContentViewController(content);
}

Window::~Window()
{
    registry().removeAll(this);
    registry().removeAll(nullptr);
    takeContentView();
}

QList<Window*> Window::allWindows()
{
    QList<Window*> out;
    for (const auto& w : registry())
        if (w)
            out.append(w);
    return out;
}

void Window::takeContentView()
{
    if (!content_)
        return;
    BaseController* old = content_;
    content_ = nullptr;
    if (old->parent() == this) {
        delete old; // deletes its view too
        return;
    }
    if (old->isViewLoaded()) {
        QWidget* v = old->view();
        layout()->removeWidget(v);
        v->hide();
        v->setParent(nullptr);
    }
}

BaseController* Window::releaseContentViewController()
{
    BaseController* old = content_;
    content_ = nullptr;
    if (!old)
        return nullptr;
    if (old->parent() == this)
        old->setParent(nullptr);
    if (old->isViewLoaded() && old->view()->parentWidget() == this) {
        QWidget* v = old->view();
        layout()->removeWidget(v);
        v->hide();
        v->setParent(nullptr);
    }
    return old;
}

void Window::setContentViewController(BaseController* controller)
{
    if (controller == content_)
        return;
    takeContentView();
    content_ = controller;
    if (!controller)
        return;
    if (!controller->parent())
        controller->setParent(this);
    QWidget* v = controller->view();
    layout()->addWidget(v);
    v->show();
    // On a window already on the screen, the view takes its size now, before the next frame.
    if (isVisible())
        layout()->activate();
}

void Window::setContentSize(const QSizeF& size)
{
    const QSize s(points(size.width()), points(size.height()));
    if (!resizable_)
        setFixedSize(s);
    else
        resize(s);
}

void Window::setContentMinSize(const QSizeF& size)
{
    // A minimum of a fraction of a point still needs the whole point.
    setMinimumSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void Window::setResizable(bool resizable)
{
    resizable_ = resizable;
    if (!resizable)
        setFixedSize(size());
    else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Window::makeKeyAndOrderFront()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

int Window::frameExtraHeight() const
{
    const int extra = frameGeometry().height() - geometry().height();
    return extra > 0 ? extra : 0;
}

bool Window::closeWindow()
{
    forceClose_ = true;
    const bool closed = close();
    forceClose_ = false;
    return closed;
}

bool Window::event(QEvent* e)
{
    if (e->type() != QEvent::UpdateRequest || thread()->loopLevel() == 0)
        return QWidget::event(e);
    if (drawingPass().overBudget(qint64(kDrawingBudgetMs) * 1'000'000)) {
        // Drawn in the next pass, behind the windows put off before it: the region to draw
        // stays marked until then.
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
        return true;
    }
    QElapsedTimer drawing;
    drawing.start();
    const bool done = QWidget::event(e);
    drawingPass().drawnNs += drawing.nsecsElapsed();
    return done;
}

void Window::closeEvent(QCloseEvent* e)
{
    if (closing_) {
        e->accept();
        return;
    }
    if (!forceClose_ && delegate_ && !delegate_->windowShouldClose(this)) {
        e->ignore();
        return;
    }
    closing_ = true;
    if (delegate_)
        delegate_->windowWillClose(this);
    e->accept();
    emit windowClosed(this);
}

void Window::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (delegate_)
        delegate_->windowDidResize(this);
}

void Window::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    if (delegate_)
        delegate_->windowDidMove(this);
}

void Window::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && delegate_)
        delegate_->windowDidBecomeKey(this);
}

void Window::showEvent(QShowEvent* e)
{
    closing_ = false;
    QWidget::showEvent(e);
}
