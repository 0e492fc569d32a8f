#pragma once

#include "engine/protocol/NotificationNames.h"

#include <QList>

#include <any>
#include <functional>
#include <memory>
#include <unordered_map>
#include <optional>
#include <type_traits>

// One delivered event: its number and the one optional object it carries.
// Engine models travel as std::shared_ptr<Model>; plain values (a table id, a flag) as themselves.
class Notification {
public:
    Notification(NotificationNames name, std::any object) : name_(name), object_(std::move(object)) {}

    NotificationNames name() const { return name_; }
    bool hasObject() const { return object_.has_value(); }
    const std::any& object() const { return object_; }

    // The carried model when it is a T, else null. Handlers do nothing on null.
    template <class T>
    std::shared_ptr<T> model() const
    {
        if (auto p = std::any_cast<std::shared_ptr<T>>(&object_))
            return *p;
        return nullptr;
    }

    // The carried plain value when it is exactly a T, else nothing.
    template <class T>
    std::optional<T> value() const
    {
        if (auto p = std::any_cast<T>(&object_))
            return *p;
        return std::nullopt;
    }

private:
    NotificationNames name_;
    std::any object_;
};

using NotificationHandler = std::function<void(const Notification&)>;

// The engine's event bus. Delivery is synchronous, in registration order, on the calling
// (GUI) thread. A handler may register or remove listeners while an event is delivered.
class EventBus {
public:
    static EventBus& shared();

    // `alive` is the listener's lifetime token: once it expires the handler is never called again.
    void addListener(const std::shared_ptr<void>& alive, NotificationNames name, NotificationHandler handler);
    void removeListener(const void* owner, NotificationNames name);
    void removeAll(const void* owner);
    void post(NotificationNames name, std::any object = {});

    int listenerCount(NotificationNames name) const;

private:
    struct Entry {
        std::weak_ptr<void> alive;
        const void* owner;
        int name;
        NotificationHandler handler;
        quint64 serial;
        bool removed = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    // The listeners of each event number, in registration order. A post walks only its own
    // number's list; the map's nodes stay where they are while a handler registers a new number.
    std::unordered_map<int, QList<EntryPtr>> byName_;
    // The same entries by owner: a listener going away marks only its own.
    std::unordered_map<const void*, QList<EntryPtr>> byOwner_;
    quint64 nextSerial_ = 1;
    int depth_ = 0;
    qsizetype entries_ = 0;
    qsizetype gone_ = 0; // entries removed or expired and still in the lists
    void release(Entry& e);
    // Drops the entries that went from the lists once they are a good share of them (never while
    // an event is delivered): a window closing, or a view going, costs no walk over every listener.
    void compact();
};

// Posting, as any object of the program does it.
void postNotification(NotificationNames name, std::any object = {});

// The listener side of the bus. A class adopts it, registers handlers in its setup, and
// receives nothing once destroyed, whether or not it removed itself.
class ObservableClass {
public:
    ObservableClass();
    virtual ~ObservableClass();
    ObservableClass(const ObservableClass&) = delete;
    ObservableClass& operator=(const ObservableClass&) = delete;

    // The event numbers this object listens to; kept by the registration operations.
    QList<NotificationNames> notificationsListening;

    void addListener(NotificationHandler handler, NotificationNames name);

    template <class Obj>
    void addListener(void (Obj::*selector)(), NotificationNames name)
    {
        Obj* self = static_cast<Obj*>(this);
        addListener([self, selector](const Notification&) { (self->*selector)(); }, name);
    }

    template <class Obj>
    void addListener(void (Obj::*selector)(const Notification&), NotificationNames name)
    {
        Obj* self = static_cast<Obj*>(this);
        addListener([self, selector](const Notification& n) { (self->*selector)(n); }, name);
    }

    void removeListener(NotificationNames name);
    void removeListeners(const QList<NotificationNames>& names);
    void removeAddedListeners();

private:
    std::shared_ptr<int> alive_;
};
