#pragma once

#include <QObject>
#include <QPointer>

#include <cstddef>

// A guarded pointer to an object an event filter watches, used like a QPointer<T>. Qt still sends
// a widget's filters events from ~QWidget, when the object is no longer a T; a QPointer<T> compared
// with the watched object there casts it down to T first (undefined behaviour, which the sanitizer
// build stops on). This one holds and compares the object as a QObject, and casts only where a T
// is used; testing it for null casts nothing either.
template <class T>
class WatchedPointer {
public:
    WatchedPointer() = default;
    WatchedPointer(T* object) : object_(object) {}
    WatchedPointer& operator=(T* object)
    {
        object_ = object;
        return *this;
    }

    T* data() const { return static_cast<T*>(object_.data()); }
    T* operator->() const { return data(); }
    T& operator*() const { return *data(); }
    operator T*() const { return data(); }
    explicit operator bool() const { return !object_.isNull(); }
    bool isNull() const { return object_.isNull(); }

    // The object as a QObject, for comparing with what a filter watches.
    QObject* object() const { return object_.data(); }

    template <class U>
    friend bool operator==(const WatchedPointer& p, U* other)
    {
        return p.object_.data() == static_cast<const QObject*>(other);
    }
    friend bool operator==(const WatchedPointer& p, std::nullptr_t) { return p.object_.isNull(); }

private:
    QPointer<QObject> object_;
};
