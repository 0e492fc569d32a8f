#include "engine/core/ReachabilityManager.h"

#include "engine/core/NetworkModule.h"
#include "engine/core/Socket.h"

ReachabilityManager* ReachabilityManager::shared()
{
    static ReachabilityManager* m = new ReachabilityManager;
    return m;
}

ReachabilityManager::ReachabilityManager()
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, [] {
        if (Socket::exists())
            Socket::shared()->reconnect();
    });
}

void ReachabilityManager::start()
{
    if (running_)
        return;
    running_ = true;
    Socket::connectWhenMade();
    // The system's network watch (its plugins bring in a good part of the desktop's libraries,
    // and the network stack its own) is loaded only for a room reached over the network.
    if (!Socket::exists() || Socket::shared()->crossesNetwork()) {
        if (const NetworkModule::Api* network = NetworkModule::api())
            network->watchReachability(this, [this](bool reachable) { onReachabilityChanged(reachable); });
    }
    if (Socket::exists())
        Socket::shared()->connectToRoom();
}

void ReachabilityManager::onReachabilityChanged(bool reachable)
{
    const bool wasReachable = reachable_;
    reachable_ = reachable;
    if (!Socket::exists())
        return;
    if (!reachable)
        Socket::shared()->setStatus(ConnectionStatus::noInternet);
    else if (!wasReachable)
        Socket::shared()->reconnect();
}

void ReachabilityManager::reconnectionFailed()
{
    if (running_)
        retry_.start(retryDelayMs_);
}
