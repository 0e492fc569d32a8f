#pragma once

#include "widgets/popups/QivPopup.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QTimer;
class QivAlertView;

// Told when an alert closes.
class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void alertDismissed(QivAlertView* alert) = 0;
};

// The client's alert: a popup 250 points wide with a title, an optional countdown, a
// description, optional text fields and a row of buttons (one OK button when none was added).
// A countdown closes the alert when it runs out; Esc closes it as the cancel and OK buttons do
// (the default completion handler runs). The alert is not a widget: it owns its popup
// and builds the popup's content when shown.
//
// Alerts live in shared pointers (create()); whoever shows one keeps it alive in an AlertManager
// until it is dismissed; a running countdown also holds it. A creator:
//   auto alert = QivAlertView::create(title, description);
//   alert->defaultCompletionHandler = ...;          // optional
//   alert->textfields.append(field);                // optional
//   alert->addCancelButton(); alert->addButton(b, action);
//   manager->present(alert, view);                   // keep, show, and be told of the dismissal
class QivAlertView : public QObject, public std::enable_shared_from_this<QivAlertView> {
    Q_OBJECT
public:
    using Action = std::function<void(QivAlertView&)>;

    static constexpr double Width = 250;
    // The content's inset from the panel's edges; the texts wrap at Width - 2 x Inset.
    static constexpr int Inset = 10;

    static std::shared_ptr<QivAlertView> create();
    static std::shared_ptr<QivAlertView> create(const QString& title, const QString& description,
                                                std::optional<int> expireDuration = std::nullopt);
    ~QivAlertView() override;

    QivPopup* blurView() const { return blurView_; }
    QTimer* timer() const { return timer_; }
    QLabel* timeLabel() const;

    std::optional<QString> popupTitle;
    std::optional<QString> descriptionText;

    // Seconds left; none: no countdown. Every change shows in the time label.
    std::optional<int> expireDuration() const { return expireDuration_; }
    void setExpireDuration(std::optional<int> seconds);

    std::weak_ptr<AlertDelegate> alertDelegate;
    bool isDismissing() const { return isDismissing_; }

    // Height of the panel, computed at the first use and kept. The texts are measured at the
    // width they are laid out in, inside the panel's insets.
    double effectiveHeight();

    // Run by the built-in OK and cancel buttons before the alert closes.
    std::function<void()> defaultCompletionHandler;

    // Fields added by the creator (40 points high each), shown between the texts and the buttons.
    QList<QPointer<QWidget>> textfields;
    QWidget* textfieldVStack() const { return textfieldVStack_; }
    QWidget* actionHStack() const { return actionHStack_; }

    // The buttons, left to right.
    QList<QPointer<QAbstractButton>> actionButtons;

    // A button with the title that runs the handler with the alert (it does not close it).
    QAbstractButton* addAction(const QString& title, Action handler);
    // A creator's own button: a click runs `action`, then closes the alert (runActionAndDismiss).
    void addButton(QAbstractButton* button, Action action);
    void addCancelButton();
    void addOkButton();
    // Runs the action with the alert, then closes the alert.
    void runActionAndDismiss(const Action& action);

    // Builds the content and shows the popup over `view`. Shown once. Deleting the view deletes
    // the popup with it and closes the alert.
    void show(QWidget* view);
    // Closes the alert (once): the fields and buttons are let go, the buttons go inert, the
    // delegate is told, the countdown stops and the popup leaves.
    void dismiss();
    // The countdown's second.
    void tickTime();

    // The width of each button in a row of `count` buttons: 200 for one, else 250 div n - 12 n
    // while that leaves at least 40 points, else the widest that fits in the row (at least 1).
    static int buttonWidth(int count);

signals:
    void dismissed();

private:
    QivAlertView();
    QMetaObject::Connection connectButton(QAbstractButton* button, std::function<void()> onClick);
    void stopTimer();
    void popupDestroyed();

    QPointer<QivPopup> blurView_;
    QTimer* timer_ = nullptr;
    // The content lives in the popup, which goes with the view it covers.
    QPointer<QLabel> timeLabel_;
    std::optional<int> expireDuration_;
    bool isDismissing_ = false;
    bool shown_ = false;
    std::optional<double> effectiveHeight_;
    QPointer<QWidget> textfieldVStack_;
    QPointer<QWidget> actionHStack_;
    QList<QMetaObject::Connection> buttonConnections_;
    std::shared_ptr<QivAlertView> countdownHold_; // a running countdown keeps the alert
};
