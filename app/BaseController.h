#pragma once

#include "engine/core/ObservableClass.h"
#include "engine/core/WarningMessage.h"
#include "widgets/popups/AlertManager.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

// The base of the client's screen controllers (lobby root, casino window, login, lobby,
// tournament and table windows). A controller is a QObject that owns one view, made on first
// use of view(): loadView() makes it (a plain widget here), then viewDidLoad() starts listening
// to the language event and calls setupController(), where subclasses build their screen.
//
// The controller owns its view: deleting the controller deletes the view, wherever it has been
// put. A view deleted by its window first is let go; the next view() makes a new one.
// Server warnings (event 0, registered by the screens that want them) and the engine's alert
// requests are shown as alerts in the view and kept alive by alertManager() until dismissed.
class BaseController : public QObject, public ObservableClass, public Alertable {
    Q_OBJECT
public:
    explicit BaseController(QObject* parent = nullptr);
    ~BaseController() override;

    // The controller's view, loaded on first use.
    QWidget* view();
    bool isViewLoaded() const { return !view_.isNull(); }
    void loadViewIfNeeded() { view(); }

    const std::shared_ptr<AlertManager>& alertManager() const { return alertManager_; }

    // Re-reads the screen's texts; runs on the language event once the view has loaded.
    virtual void localize() {}

    // Event 0: shows the WarningMessage as an alert; any other object shows nothing.
    virtual void showWarningNotification(const Notification& notification);

    // The engine's alert request: an alert whose OK runs `completion` before it closes.
    void showAlert(const QString& title, const QString& description, std::function<void()> completion) override;

    // The connection overlay over the view (see OverlayManager).
    void showOverlay(const QString& text, bool autoHide);
    void hideOverlay(bool animated);

protected:
    // Makes the view; a plain widget here.
    virtual QWidget* loadView();
    // Runs once the view exists: listens to event 13, then setupController().
    virtual void viewDidLoad();
    // Builds the screen; empty here.
    virtual void setupController() {}

private:
    QPointer<QWidget> view_;
    std::shared_ptr<AlertManager> alertManager_;
};
