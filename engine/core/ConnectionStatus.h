#pragma once

#include <QString>

#include <functional>
#include <utility>

// The state of the link to the room, as shown to the player.
enum class ConnectionStatus : int {
    notConnected = 0,
    noInternet = 1,
    connecting = 2,
    connectionFailed = 3,
    disconnected = 4,
    reconnecting = 5,
    connected = 6,  // connected, nobody logged in
    loggingIn = 7,
    loggedIn = 8,   // connected with a logged-in player
};

QString stringToShow(ConnectionStatus status);

// Implemented by screens that show the link state. The socket holds its delegates weakly:
// a delegate that is destroyed drops out by itself.
class ConnectionStatusDelegate {
public:
    virtual ~ConnectionStatusDelegate();
    virtual void connectionStatusChanged(ConnectionStatus status) = 0;
};

// A delegate that hands each change to a function, for an owner that follows the link without
// being a delegate itself (it keeps the relay as a member and registers it).
class ConnectionStatusRelay : public ConnectionStatusDelegate {
public:
    explicit ConnectionStatusRelay(std::function<void(ConnectionStatus)> changed) : changed_(std::move(changed)) {}
    void connectionStatusChanged(ConnectionStatus status) override
    {
        if (changed_)
            changed_(status);
    }

private:
    std::function<void(ConnectionStatus)> changed_;
};
