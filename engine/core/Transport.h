#pragma once

#include <QJsonObject>
#include <QObject>

// The one boundary between the engine and a room. Commands go out and messages come back as
// JSON objects; a transport reports its link state with signals. Every signal is emitted
// later on the event loop, never inside the call that caused it.
class Transport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Transport() override = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void send(const QJsonObject& command) = 0;

signals:
    void connecting();
    void connected();
    void disconnected();
    void received(const QJsonObject& message);
};

// A transport for tests: records every command and delivers only what the test injects.
class RecordingTransport : public Transport {
    Q_OBJECT
public:
    using Transport::Transport;

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QJsonObject& command) override { sent_.append(command); }

    const QList<QJsonObject>& sent() const { return sent_; }
    QStringList sentCommands() const;
    // The commands sent under one name, in order.
    QList<QJsonObject> sent(const QString& command) const;
    void clear() { sent_.clear(); }

    // Delivers a message from the "room", later on the event loop.
    void deliver(const QJsonObject& message);
    void dropConnection();

private:
    QList<QJsonObject> sent_;
    bool open_ = false;
    bool opening_ = false;
};
