#pragma once

#include <QJsonObject>
#include <QObject>

namespace room {

// The local room: a poker server that runs inside the client's process. It receives the
// client's commands as JSON objects and answers with JSON messages, always later on the event
// loop, exactly as a server across the network would.
class Room : public QObject {
    Q_OBJECT
public:
    explicit Room(QObject* parent = nullptr);
    ~Room() override;

    // A client's link came up / went down.
    void clientConnected();
    void clientDisconnected();
    // One command from the client.
    void handle(const QJsonObject& command);

    // Delay in milliseconds of the room's scheduled answers (computer players, clocks); 0 in tests.
    void setActionDelay(int ms) { actionDelayMs_ = ms; }
    int actionDelay() const { return actionDelayMs_; }

signals:
    // A message for the client.
    void message(const QJsonObject& message);

protected:
    // Sends a message later on the event loop.
    void post(const QJsonObject& message);
    void postEvent(int event);
    void postWarning(const QString& title, const QString& text);

private:
    int actionDelayMs_ = 600;
};

} // namespace room
