#include "engine/core/ReachabilityManager.h"

#include "engine/core/Socket.h"

#include <QNetworkInformation>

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
    // The system's network watch (its plugins bring in a good part of the desktop's libraries)
    // is loaded only for a room reached over the network.
    if ((!Socket::exists() || Socket::shared()->crossesNetwork())
        && (QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))) {
        if (auto* info = QNetworkInformation::instance()) {
            connect(info, &QNetworkInformation::reachabilityChanged, this, [this](QNetworkInformation::Reachability r) {
                onReachabilityChanged(r != QNetworkInformation::Reachability::Disconnected);
            });
        }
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
