#pragma once

#include <QObject>
#include <QTimer>

// Watches whether the network can be reached and keeps the socket connected: it starts the
// first connection and retries after the socket gave up.
class ReachabilityManager : public QObject {
    Q_OBJECT
public:
    static ReachabilityManager* shared();

    void start();
    bool isRunning() const { return running_; }
    // The socket gave up reconnecting: try again later, or as soon as the network returns.
    void reconnectionFailed();
    bool isReachable() const { return reachable_; }
    void setRetryDelay(int ms) { retryDelayMs_ = ms; }

private:
    ReachabilityManager();
    void onReachabilityChanged(bool reachable);

    bool running_ = false;
    bool reachable_ = true;
    int retryDelayMs_ = 30000;
    QTimer retry_;
};
