/*
 * Keeps one timer for the process and calls each follower's function when it fires. shared() makes
 * the beat on first use as a child of the application object, while unfollow() and isFollowedBy()
 * only look for one that exists. The list of followers drives the timer: the first to join starts
 * it and the last to leave stops it.
 */
#include "table/widgets/TableBeat.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>

TableBeat::TableBeat(QObject* parent) : QObject(parent) {}

namespace {
QPointer<TableBeat>& theBeat()
{
    // The guarded pointer turns null when the application deletes the beat, so existing() then
    // returns null and not a dangling pointer.
    static QPointer<TableBeat> beat;
    return beat;
}
} // namespace

TableBeat* TableBeat::existing() { return theBeat(); }

TableBeat* TableBeat::shared()
{
    QPointer<TableBeat>& beat = theBeat();
    if (!beat)
        beat = new TableBeat(QCoreApplication::instance());
    return beat;
}

void TableBeat::follow(const QObject* follower, std::function<void()> onBeat)
{
    const auto it = std::find_if(followers_.begin(), followers_.end(),
                                 [follower](const Follower& f) { return f.follower == follower; });
    if (it != followers_.end())
        it->onBeat = std::move(onBeat);
    else
        followers_.push_back({follower, std::move(onBeat)});
    // A running timer is left alone, as a restart would put off the next beat for those already
    // following.
    if (!timer_.isActive())
        timer_.start(kBeatMs, Qt::CoarseTimer, this);
}

void TableBeat::unfollow(const QObject* follower)
{
    TableBeat* beat = existing();
    if (!beat)
        return;
    std::erase_if(beat->followers_, [follower](const Follower& f) { return f.follower == follower; });
    if (beat->followers_.empty())
        beat->timer_.stop();
}

bool TableBeat::isFollowedBy(const QObject* follower)
{
    const TableBeat* beat = existing();
    if (!beat)
        return false;
    return std::any_of(beat->followers_.cbegin(), beat->followers_.cend(),
                       [follower](const Follower& f) { return f.follower == follower; });
}

void TableBeat::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId())
        return QObject::timerEvent(event);
    // A follower may stop following (or another start) during its call: each of those following
    // when the beat came is called once, while it still follows.
    std::vector<const QObject*> now;
    now.reserve(followers_.size());
    for (const Follower& f : followers_)
        now.push_back(f.follower);
    for (const QObject* follower : now) {
        // Looked up afresh for each call, because an earlier callback may have changed the vector.
        // The saved pointers are only compared, never dereferenced.
        const auto it = std::find_if(followers_.begin(), followers_.end(),
                                     [follower](const Follower& f) { return f.follower == follower; });
        if (it != followers_.end()) {
            const std::function<void()> onBeat = it->onBeat; // the call may end its own following
            onBeat();
        }
    }
}
