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
    // True when the room is reached over the network, whose going away and coming back is then
    // watched; a room in this process is reached whatever the network does.
    virtual bool crossesNetwork() const { return true; }

signals:
    void connecting();
    void connected();
    void disconnected();
    void received(const QJsonObject& message);
};
