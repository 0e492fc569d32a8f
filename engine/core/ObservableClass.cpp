/*
 * Delivers numbered events to listeners, keeping each registration as one shared entry in two
 * lists: by event number for posting, by owner for removal. Removing only marks an entry, and
 * compact() takes the marked ones out later, so the list a post is walking never shrinks under it.
 * ObservableClass registers under its own lifetime token, whose address is the owner key, and its
 * destructor withdraws whatever is left.
 */
#include "engine/core/ObservableClass.h"

EventBus& EventBus::shared()
{
    static EventBus bus;
    return bus;
}

void EventBus::addListener(const std::shared_ptr<void>& alive, NotificationNames name, NotificationHandler handler)
{
    auto entry = std::make_shared<Entry>(Entry{alive, alive.get(), int(name), std::move(handler), nextSerial_++});
    byName_[int(name)].append(entry);
    byOwner_[alive.get()].append(std::move(entry));
    ++entries_;
}

// Marks an entry once, so gone_ counts it a single time however many paths reach it. The handler
// stays stored until the entry itself is destroyed, because release() may run from inside that
// very handler.
void EventBus::release(Entry& e)
{
    if (e.removed)
        return;
    e.removed = true;
    e.alive.reset();
    ++gone_;
}

void EventBus::removeListener(const void* owner, NotificationNames name)
{
    const auto mine = byOwner_.find(owner);
    if (mine == byOwner_.end())
        return;
    for (const EntryPtr& e : std::as_const(mine->second))
        if (e->name == int(name))
            release(*e);
    // The owner's list is stripped at once, while the list by event number keeps the marked
    // entries until compact().
    mine->second.removeIf([](const EntryPtr& e) { return e->removed; });
    if (mine->second.isEmpty())
        byOwner_.erase(mine);
    compact();
}

void EventBus::removeAll(const void* owner)
{
    const auto mine = byOwner_.find(owner);
    if (mine == byOwner_.end())
        return;
    for (const EntryPtr& e : std::as_const(mine->second))
        release(*e);
    byOwner_.erase(mine);
    compact();
}

void EventBus::compact()
{
    // With 300 entries, 64 gone are too few (256 < 300) and 75 are enough.
    if (depth_ > 0 || gone_ < 64 || gone_ * 4 < entries_)
        return; // never reshape the lists while they are being delivered
    const auto dead = [](const EntryPtr& e) { return e->removed || e->alive.expired(); };
    for (auto it = byName_.begin(); it != byName_.end();) {
        it->second.removeIf(dead);
        it = it->second.isEmpty() ? byName_.erase(it) : std::next(it);
    }
    // Recounted from the owner lists, because expired entries leave too and gone_ misses those
    // that no post has met.
    entries_ = 0;
    for (auto it = byOwner_.begin(); it != byOwner_.end();) {
        it->second.removeIf(dead);
        entries_ += it->second.size();
        it = it->second.isEmpty() ? byOwner_.erase(it) : std::next(it);
    }
    gone_ = 0;
}

void EventBus::post(NotificationNames name, std::any object)
{
    const auto found = byName_.find(int(name));
    if (found == byName_.end())
        return;
    const Notification note(name, std::move(object));
    // Only the listeners registered before the post are called; each is checked for
    // liveness right before its call, so one handler may release another listener.
    QList<EntryPtr>& list = found->second;
    const quint64 lastSerial = nextSerial_;
    ++depth_;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const EntryPtr entry = list[i]; // the list may grow during the call
        if (entry->serial >= lastSerial || entry->removed)
            continue;
        auto keep = entry->alive.lock();
        if (!keep) {
            release(*entry); // its owner went without a word
            continue;
        }
        entry->handler(note);
    }
    --depth_;
    // In a nested post depth_ is still above zero here, so only the outermost one compacts.
    compact();
}

int EventBus::listenerCount(NotificationNames name) const
{
    const auto list = byName_.find(int(name));
    if (list == byName_.end())
        return 0;
    int n = 0;
    for (const EntryPtr& e : list->second)
        if (!e->removed && !e->alive.expired())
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
    // The bus gets an entry for each call, so registering twice for one event means two
    // deliveries, while this list names the event once.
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
