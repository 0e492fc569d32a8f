#include "engine/core/ObservableClass.h"

EventBus& EventBus::shared()
{
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const std::shared_ptr<void>& alive, NotificationNames name, NotificationHandler handler)
{
    byName_[int(name)].append(Entry{alive, alive.get(), std::move(handler), nextSerial_++});
}

void EventBus::removeListener(const void* owner, NotificationNames name)
{
    const auto list = byName_.find(int(name));
    if (list == byName_.end())
        return;
    for (auto& e : list->second) {
        if (e.owner == owner) {
            e.alive.reset();
            released_ = true;
        }
    }
    compact();
}

void EventBus::removeAll(const void* owner)
{
    for (auto& [name, list] : byName_) {
        for (auto& e : list) {
            if (e.owner == owner) {
                e.alive.reset();
                released_ = true;
            }
        }
    }
    compact();
}

void EventBus::compact()
{
    if (depth_ > 0 || !released_)
        return; // never reshape the lists while they are being delivered
    released_ = false;
    for (auto it = byName_.begin(); it != byName_.end();) {
        it->second.removeIf([](const Entry& e) { return e.alive.expired(); });
        if (it->second.isEmpty())
            it = byName_.erase(it);
        else
            ++it;
    }
}

void EventBus::post(NotificationNames name, std::any object)
{
    const auto found = byName_.find(int(name));
    if (found == byName_.end())
        return;
    const Notification note(name, std::move(object));
    // Only the listeners registered before the post are called; each is checked for
    // liveness right before its call, so one handler may release another listener.
    QList<Entry>& list = found->second;
    const quint64 lastSerial = nextSerial_;
    ++depth_;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].serial >= lastSerial)
            continue;
        auto keep = list[i].alive.lock();
        if (!keep) {
            released_ = true;
            continue;
        }
        NotificationHandler handler = list[i].handler; // the list may grow during the call
        handler(note);
    }
    --depth_;
    compact();
}

int EventBus::listenerCount(NotificationNames name) const
{
    const auto list = byName_.find(int(name));
    if (list == byName_.end())
        return 0;
    int n = 0;
    for (const auto& e : list->second)
        if (!e.alive.expired())
            ++n;
    return n;
}

void postNotification(NotificationNames name, std::any object)
{
    EventBus::shared().post(name, std::move(object));
}

ObservableClass::ObservableClass() : alive_(std::make_shared<int>(0)) {}

ObservableClass::~ObservableClass()
{
    EventBus::shared().removeAll(alive_.get());
}

void ObservableClass::addListener(NotificationHandler handler, NotificationNames name)
{
    EventBus::shared().addListener(alive_, name, std::move(handler));
    if (!notificationsListening.contains(name))
        notificationsListening.append(name);
}

void ObservableClass::removeListener(NotificationNames name)
{
    EventBus::shared().removeListener(alive_.get(), name);
    notificationsListening.removeAll(name);
}

void ObservableClass::removeListeners(const QList<NotificationNames>& names)
{
    for (auto n : names)
        removeListener(n);
}

void ObservableClass::removeAddedListeners()
{
    EventBus::shared().removeAll(alive_.get());
    notificationsListening.clear();
}
