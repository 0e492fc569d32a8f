#pragma once

#include <QObject>

// Tells when the computer wakes from sleep. It listens to the login manager's PrepareForSleep
// signal on the system bus: the signal with false means the sleep is over. Without a system
// bus or login manager nothing is ever reported.
class WakeObserver : public QObject {
    Q_OBJECT
public:
    explicit WakeObserver(QObject* parent = nullptr);

    // True when the system bus accepted the subscription.
    bool isWatching() const { return watching_; }

signals:
    void didWake();

public slots:
    // The login manager's signal: true before sleep, false after waking.
    void prepareForSleep(bool goingToSleep);

private:
    bool watching_ = false;
};
