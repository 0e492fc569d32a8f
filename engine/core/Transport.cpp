/*
 * Plays the link to a room in memory: it opens, delivers messages and drops on request, and gives
 * back the recorded commands by name. Zero-delay timers emit its signals after the caller has
 * returned.
 */
#include "engine/core/Transport.h"

#include <QTimer>

void RecordingTransport::open()
{
    if (open_ || opening_)
        return;
    // Until the timer fires, this makes another open() do nothing, so connected is not emitted
    // twice.
    opening_ = true;
    QTimer::singleShot(0, this, [this] {
        opening_ = false;
        emit connecting();
        open_ = true;
        emit connected();
    });
}

void RecordingTransport::close()
{
    open_ = false;
}

QStringList RecordingTransport::sentCommands() const
{
    QStringList out;
    for (const auto& c : sent_)
        out << c.value(QStringLiteral("cmd")).toString();
    return out;
}

QList<QJsonObject> RecordingTransport::sent(const QString& command) const
{
    QList<QJsonObject> out;
    for (const auto& c : sent_)
        if (c.value(QStringLiteral("cmd")).toString() == command)
            out.append(c);
    return out;
}

void RecordingTransport::deliver(const QJsonObject& message)
{
    QTimer::singleShot(0, this, [this, message] { emit received(message); });
}

void RecordingTransport::dropConnection()
{
    QTimer::singleShot(0, this, [this] {
        open_ = false;
        emit disconnected();
    });
}
