#pragma once

// The one beat the table windows' moving things step on: the dealer button's glint and the seat
// clocks follow it instead of timers of their own, so their steps in all the windows fall in the
// same pass of the event loop and each window draws them in one frame. It ticks every kBeatMs
// while anything follows it and sleeps otherwise.

#include <QBasicTimer>
#include <QObject>

#include <functional>
#include <vector>

class QTimerEvent;

class TableBeat : public QObject {
    Q_OBJECT
public:
    static constexpr int kBeatMs = 100;

    // The process's beat (lives as long as the application).
    static TableBeat* shared();

    // `onBeat` runs on each beat until the follower stops following (a follower follows once: a
    // second call only replaces its call). Followers stop following before they go.
    void follow(const QObject* follower, std::function<void()> onBeat);
    // These two do not bring the beat about (a follower may go after the application).
    static void unfollow(const QObject* follower);
    static bool isFollowedBy(const QObject* follower);
    bool isTicking() const { return timer_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    explicit TableBeat(QObject* parent);
    static TableBeat* existing();
    struct Follower {
        const QObject* follower;
        std::function<void()> onBeat;
    };
    std::vector<Follower> followers_;
    QBasicTimer timer_;
};
