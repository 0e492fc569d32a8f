#pragma once

#include "engine/core/Transport.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTimer>

// A transport for tests: records every command and delivers only what the test injects. Like
// every transport it reports its link state later on the event loop.
class RecordingTransport : public Transport {
public:
    using Transport::Transport;

    void open() override
    {
        if (open_ || opening_)
            return;
        opening_ = true;
        QTimer::singleShot(0, this, [this] {
            opening_ = false;
            emit connecting();
            open_ = true;
            emit connected();
        });
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void send(const QJsonObject& command) override { sent_.append(command); }

    const QList<QJsonObject>& sent() const { return sent_; }
    QStringList sentCommands() const
    {
        QStringList out;
        for (const auto& c : sent_)
            out << c.value(QStringLiteral("cmd")).toString();
        return out;
    }
    // The commands sent under one name, in order.
    QList<QJsonObject> sent(const QString& command) const
    {
        QList<QJsonObject> out;
        for (const auto& c : sent_)
            if (c.value(QStringLiteral("cmd")).toString() == command)
                out.append(c);
        return out;
    }
    void clear() { sent_.clear(); }

    // Delivers a message from the "room", later on the event loop.
    void deliver(const QJsonObject& message)
    {
        QTimer::singleShot(0, this, [this, message] { emit received(message); });
    }
    void dropConnection()
    {
        QTimer::singleShot(0, this, [this] {
            open_ = false;
            emit disconnected();
        });
    }

private:
    QList<QJsonObject> sent_;
    bool open_ = false;
    bool opening_ = false;
};
