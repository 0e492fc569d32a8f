/*
 * Loads a screen's view on demand, watches it for its first paint, and shows alerts, overlays and
 * the loader over it. view() drives the loading: loadView, the event filter, then viewDidLoad,
 * which ends in setupController. Showing an alert, an overlay or the loader goes through view()
 * and so loads it if need be, while hideOverlay and showConnectionStatus do nothing until it is
 * loaded.
 */
#include "widgets/controllers/BaseController.h"

#include "engine/core/UserDefaults.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/OverlayManager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

std::function<void()>& BaseController::displaySync()
{
    static std::function<void()> sync = [] { QGuiApplication::sync(); };
    return sync;
}

void BaseController::setDisplaySync(std::function<void()> sync)
{
    displaySync() = sync ? std::move(sync) : [] { QGuiApplication::sync(); };
}

BaseController::BaseController(QObject* parent) : QObject(parent), alertManager_(std::make_shared<AlertManager>())
{
    notificationsListening.clear();
}

BaseController::~BaseController()
{
    // view_ is null when the window has already deleted the view, and deleting null does nothing.
    delete view_.data();
}

QWidget* BaseController::view()
{
    if (!view_) {
        // Set before viewDidLoad, so a subclass that calls view() while building its screen gets
        // this view instead of loading another.
        view_ = loadView();
        view_->installEventFilter(this);
        viewDidLoad();
    }
    return view_;
}

bool BaseController::eventFilter(QObject* watched, QEvent* event)
{
    // drawn_ is set at once, so further paints before the timer fires queue nothing. It is not
    // reset, so a view loaded again after the first was drawn does not emit viewDrawn a second
    // time.
    if (!drawn_ && watched == view_ && event->type() == QEvent::Paint) {
        drawn_ = true;
        // The frame being painted reaches the screen once the display has everything sent so far.
        // Waiting for the display runs the event loop, which may delete this controller: the call
        // is the application's (a call on a receiver deleted during it is not safe), and the
        // controller is asked for again afterwards.
        QTimer::singleShot(0, qApp, [self = QPointer<BaseController>(this)] {
            displaySync()();
            if (self)
                emit self->viewDrawn();
        });
    }
    return QObject::eventFilter(watched, event);
}

QWidget* BaseController::loadView()
{
    return new QWidget;
}

void BaseController::viewDidLoad()
{
    removeListener(NotificationNames::languageChanged); // a reloaded view listens once
    addListener(&BaseController::localize, NotificationNames::languageChanged);
    setupController();
}

void BaseController::showWarningNotification(const Notification& notification)
{
    const auto warning = notification.model<WarningMessage>();
    if (!warning)
        return;
    auto alert = QivAlertView::create();
    alert->popupTitle = warning->title;
    alert->descriptionText = warning->message;
    alertManager_->present(alert, view());
}

void BaseController::showAlert(const QString& title, const QString& description, std::function<void()> completion)
{
    auto alert = QivAlertView::create(title, description);
    alert->defaultCompletionHandler = std::move(completion);
    alertManager_->present(alert, view());
}

void BaseController::showOverlay(const QString& text, bool autoHide)
{
    OverlayManager::showOverlay(view(), text, autoHide, this);
}

void BaseController::hideOverlay(bool animated)
{
    if (isViewLoaded())
        OverlayManager::hideOverlay(view_, animated);
}

bool BaseController::isConnectedStatus(ConnectionStatus status)
{
    // With a login in force, connected alone does not count as up, so showConnectionStatus leaves
    // its overlay standing until the state is loggedIn.
    return status == (UserDefaults::appStateLoggedIn() ? ConnectionStatus::loggedIn : ConnectionStatus::connected);
}

void BaseController::showConnectionStatus(ConnectionStatus status)
{
    if (!isViewLoaded())
        return;
    showOverlay(stringToShow(status), isConnectedStatus(status));
}

void BaseController::showLoader()
{
    DialogFactory::shared()->show(view());
}

void BaseController::hideLoader()
{
    DialogFactory::shared()->hide();
}
