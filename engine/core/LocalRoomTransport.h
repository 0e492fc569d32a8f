#pragma once

#include "engine/core/Transport.h"

#include <memory>

namespace room {
class Room;
}

// The transport to the local room in this process.
class LocalRoomTransport : public Transport {
    Q_OBJECT
public:
    explicit LocalRoomTransport(QObject* parent = nullptr);
    ~LocalRoomTransport() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void send(const QJsonObject& command) override;

    room::Room* room() const { return room_.get(); }
    // Time the link takes to come up, in milliseconds.
    void setConnectDelay(int ms) { connectDelayMs_ = ms; }

private:
    std::unique_ptr<room::Room> room_;
    bool open_ = false;
    bool opening_ = false;
    int connectDelayMs_ = 150;
};
