/*
 * Paints a spinner of fading spokes and keeps one shared backdrop that carries it over one view at
 * a time. show() moves the backdrop into the given view, pins and raises it, then starts the
 * spinner; hide() undoes this and leaves the backdrop without a parent for the next show(). Both
 * widgets are held weakly because deleting a covered view deletes them too, and the accessors
 * build a new pair once the backdrop is gone.
 */
#include "widgets/controllers/DialogFactory.h"

#include "widgets/platform/Anchors.h"
#include "widgets/popups/ClickAbsorbView.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {
constexpr int Spokes = 12;
}

ProgressSpinner::ProgressSpinner(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Integer division gives 83 ms, so twelve steps take 996 ms.
    timer_->setInterval(1000 / Spokes); // one turn a second
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % Spokes;
        update();
    });
    hide();
}

void ProgressSpinner::startAnimation()
{
    timer_->start();
    show();
}

void ProgressSpinner::stopAnimation()
{
    timer_->stop();
    hide(); // the platform's spinner is not shown while stopped
}

bool ProgressSpinner::isAnimating() const
{
    return timer_->isActive();
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double outer = std::min(width(), height()) / 2.0 - 1;
    const double inner = outer * 0.45;
    p.translate(c);
    for (int i = 0; i < Spokes; ++i) {
        // The spoke at the current step is darkest; the others fade behind it.
        const int age = (step_ - i + Spokes) % Spokes;
        QColor color(40, 40, 40);
        // Age 0 gives alpha 1.0; age 11, the spoke the next step will reach, gives 0.25.
        color.setAlphaF(float(1.0 - 0.75 * age / double(Spokes - 1)));
        p.setPen(QPen(color, std::max(2.0, outer / 6), Qt::SolidLine, Qt::RoundCap));
        // The quarter turn back puts spoke 0 at the top; y grows downwards, so spoke 3 points
        // right and the steps run clockwise.
        const double a = 2 * M_PI * i / Spokes - M_PI / 2;
        p.drawLine(QPointF(std::cos(a) * inner, std::sin(a) * inner), QPointF(std::cos(a) * outer, std::sin(a) * outer));
    }
}

DialogFactory* DialogFactory::shared()
{
    static DialogFactory* factory = new DialogFactory; // lives for the program; see the destructor note
    return factory;
}

DialogFactory::DialogFactory()
{
    setupLoader();
}

DialogFactory::~DialogFactory()
{
    // Widgets may only be deleted while the application object exists.
    if (QApplication::instance())
        delete backgroundView_.data();
}

void DialogFactory::setupLoader()
{
    auto* backdrop = BaseView::make<ClickAbsorbView>();
    backdrop->setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.5f));
    backdrop->hide();
    auto* spinner = new ProgressSpinner(backdrop);
    anchors(spinner).centerInSuperview();
    anchors(spinner).size(32, 32);
    backgroundView_ = backdrop;
    loader_ = spinner;
}

ClickAbsorbView* DialogFactory::backgroundView()
{
    if (!backgroundView_)
        setupLoader();
    return backgroundView_;
}

ProgressSpinner* DialogFactory::loader()
{
    // The spinner is the backdrop's child and dies with it, so testing the backdrop covers both.
    if (!backgroundView_)
        setupLoader();
    return loader_;
}

void DialogFactory::show(QWidget* view)
{
    if (isShowing_ || !view)
        return;
    ClickAbsorbView* backdrop = backgroundView();
    Anchors::removeConstraints(backdrop);
    backdrop->setParent(view);
    anchors(backdrop).pinEdgesToSuperview();
    // Pinning only posts a layout request, so the size is set here to cover the view at once.
    backdrop->setGeometry(view->rect());
    backdrop->show();
    backdrop->raise();
    // Centres the spinner now instead of when the posted request arrives.
    Anchors::layoutIfNeeded(backdrop);
    loader_->startAnimation();
    isShowing_ = true;
}

void DialogFactory::hide()
{
    if (backgroundView_) {
        Anchors::removeConstraints(backgroundView_);
        backgroundView_->hide();
        backgroundView_->setParent(nullptr);
    }
    if (loader_)
        loader_->stopAnimation();
    // Cleared even when the covered view took the backdrop with it; otherwise every later show()
    // would return early.
    isShowing_ = false;
}
