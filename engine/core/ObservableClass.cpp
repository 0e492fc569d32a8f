#include "engine/core/ObservableClass.h"

EventBus& EventBus::shared()
{
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const std::shared_ptr<void>& alive, NotificationNames name, NotificationHandler handler)
{
    entries_.append(Entry{alive, alive.get(), name, std::move(handler), nextSerial_++});
}

void EventBus::removeListener(const void* owner, NotificationNames name)
{
    for (auto& e : entries_)
        if (e.owner == owner && e.name == name)
            e.alive.reset();
    compact();
}

void EventBus::removeAll(const void* owner)
{
    for (auto& e : entries_)
        if (e.owner == owner)
            e.alive.reset();
    compact();
}

void EventBus::compact()
{
    if (depth_ > 0)
        return; // never reshape the list while it is being delivered
    entries_.removeIf([](const Entry& e) { return e.alive.expired(); });
}

void EventBus::post(NotificationNames name, std::any object)
{
    const Notification note(name, std::move(object));
    // Only the listeners registered before the post are called; each is checked for
    // liveness right before its call, so one handler may release another listener.
    const quint64 lastSerial = nextSerial_;
    ++depth_;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name != name || entries_[i].serial >= lastSerial)
            continue;
        auto keep = entries_[i].alive.lock();
        if (!keep)
            continue;
        NotificationHandler handler = entries_[i].handler; // the list may grow during the call
        handler(note);
    }
    --depth_;
    compact();
}

int EventBus::listenerCount(NotificationNames name) const
{
    int n = 0;
    for (const auto& e : entries_)
        if (e.name == name && !e.alive.expired())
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
