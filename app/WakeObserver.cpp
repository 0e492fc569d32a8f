/*
 * Turns the login manager's sleep signal into didWake(), subscribing once at construction.
 */
#include "app/WakeObserver.h"

#include <QDBusConnection>

WakeObserver::WakeObserver(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // SLOT() is matched as text at run time, so it must follow a change to prepareForSleep's name
    // or parameter.
    watching_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                            this, SLOT(prepareForSleep(bool)));
}

void WakeObserver::prepareForSleep(bool goingToSleep)
{
    if (!goingToSleep)
        emit didWake();
}
