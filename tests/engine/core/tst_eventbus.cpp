/*
 * Exercises the process-wide event bus from both sides: classes derived from ObservableClass
 * register handlers for an event, and postNotification() runs them before it returns, which is why
 * the counters can be checked on the next line. It covers payload types, listener lifetime, and
 * changes to the listener lists while an event is being delivered. The bus outlives each slot, so
 * a listener left behind would disturb the counts of later ones.
 */
#include "engine/core/ObservableClass.h"

#include <QtTest>

namespace {
struct WarningLike {
    QString text;
};
// Serves as a payload of the wrong type, to show that model() does not hand it out as a
// WarningLike.
struct Other {};

// A table window in miniature: acts only on events for its own table.
struct TableListener : ObservableClass {
    explicit TableListener(int id) : tableID(id) { addListener(&TableListener::tick, NotificationNames::tableTick); }
    void tick(const Notification& n)
    {
        ++received;
        // value<int>() is empty when the payload is absent or not an int, so it is tested before
        // use. received counts each delivery, acted just those with this table's id.
        if (auto id = n.value<int>(); id && *id == tableID)
            ++acted;
    }
    int tableID;
    int received = 0;
    int acted = 0;
};

struct WarningListener : ObservableClass {
    WarningListener() { addListener(&WarningListener::warn, NotificationNames::warningMessage); }
    void warn(const Notification& n)
    {
        // Yields nothing for a missing payload, another type or a plain value such as 42, and the
        // warning is then skipped.
        if (auto w = n.model<WarningLike>())
            shown << w->text;
    }
    QStringList shown;
};
} // namespace

class TestEventBus : public QObject {
    Q_OBJECT
private slots:
    void handlerIgnoresAbsentOrOtherTypedObject()
    {
        WarningListener l;
        postNotification(NotificationNames::warningMessage);
        postNotification(NotificationNames::warningMessage, std::make_shared<Other>());
        postNotification(NotificationNames::warningMessage, 42);
        QVERIFY(l.shown.isEmpty());
        postNotification(NotificationNames::warningMessage, std::make_shared<WarningLike>(WarningLike{"hi"}));
        QCOMPARE(l.shown, QStringList{"hi"});
    }

    void destroyedListenerReceivesNothing()
    {
        int calls = 0;
        {
            // The handler writes through a pointer to calls and temp never unregisters, so its
            // destruction alone has to end the deliveries.
            struct Counting : ObservableClass {
                explicit Counting(int* c) { addListener([c](const Notification&) { ++*c; }, NotificationNames::languageChanged); }
            } temp(&calls);
            postNotification(NotificationNames::languageChanged);
            QCOMPARE(calls, 1);
        } // never removed itself
        postNotification(NotificationNames::languageChanged);
        QCOMPARE(calls, 1);
        QCOMPARE(EventBus::shared().listenerCount(NotificationNames::languageChanged), 0);
    }

    void tableEventReachesEveryWindowOnlyOwnActs()
    {
        TableListener a(1), b(2), c(3);
        postNotification(NotificationNames::tableTick, 2);
        // All three get the event, 1 + 1 + 1 = 3; the bus does not filter by table, the handler
        // does.
        QCOMPARE(a.received + b.received + c.received, 3);
        QCOMPARE(a.acted, 0);
        QCOMPARE(b.acted, 1);
        QCOMPARE(c.acted, 0);
    }

    void postingWithoutListenersIsHarmless()
    {
        postNotification(NotificationNames::spinPrizeReceived, 7);
        postNotification(NotificationNames::spinPrizeReceived);
    }

    void listenerReleasedDuringDeliveryGetsNothing()
    {
        struct Victim : ObservableClass {
            explicit Victim(int* c) { addListener([c](const Notification&) { ++*c; }, NotificationNames::tableTick); }
        };
        struct Killer : ObservableClass {
            explicit Killer(std::unique_ptr<Victim>* v)
            {
                // Destroys the other listener in the middle of a delivery, when the bus is still
                // due to call it.
                addListener([v](const Notification&) { v->reset(); }, NotificationNames::tableTick);
            }
        };
        int victimCalls = 0;
        std::unique_ptr<Victim> victim;
        Killer killer(&victim); // called first
        // Order matters: the victim registers after the killer and so comes later in the delivery.
        // The other way round it would be called once before it is destroyed.
        victim = std::make_unique<Victim>(&victimCalls);
        postNotification(NotificationNames::tableTick, 5);
        QVERIFY(!victim);
        QCOMPARE(victimCalls, 0);
    }

    void removeListenerAndListeningList()
    {
        TableListener l(1);
        // The list mirrors what the object is registered for, and removeListener() has to update
        // it along with the bus.
        QCOMPARE(l.notificationsListening, QList<NotificationNames>{NotificationNames::tableTick});
        l.removeListener(NotificationNames::tableTick);
        QVERIFY(l.notificationsListening.isEmpty());
        postNotification(NotificationNames::tableTick, 1);
        QCOMPARE(l.received, 0);
    }

    // A handler that starts listening to other events while one is delivered (the bus's lists
    // grow and new event numbers appear under it): the rest of the listeners still get this one,
    // the new ones only the events posted after.
    void listenersAddedDuringDeliveryForOtherEvents()
    {
        // On the bus itself a shared token stands for the listener: its lifetime bounds the
        // registration, and its address is what removeAll() looks for.
        const auto token = std::make_shared<int>(0);
        int later = 0;
        int added = 0;
        int afterwards = 0;
        // While tableTick is being delivered, this adds one listener to each of the 64 events 1000
        // to 1063 and another to tableTick itself.
        EventBus::shared().addListener(token, NotificationNames::tableTick, [&](const Notification&) {
            for (int name = 0; name < 64; ++name)
                EventBus::shared().addListener(token, NotificationNames(1000 + name),
                                               [&](const Notification&) { ++added; });
            EventBus::shared().addListener(token, NotificationNames::tableTick, [&](const Notification&) { ++later; });
        });
        EventBus::shared().addListener(token, NotificationNames::tableTick, [&](const Notification&) { ++afterwards; });
        postNotification(NotificationNames::tableTick, 1);
        QCOMPARE(afterwards, 1);
        // The new tableTick listener joined the very event being delivered and still has to wait
        // for the next post.
        QCOMPARE(later, 0);
        QCOMPARE(added, 0);
        // 1063 is the last number added and has a single listener, so added goes from 0 to 1.
        postNotification(NotificationNames(1000 + 63));
        QCOMPARE(added, 1);
        // One call clears the token from all events at once, both tableTick and the numbered ones.
        EventBus::shared().removeAll(token.get());
        QCOMPARE(EventBus::shared().listenerCount(NotificationNames::tableTick), 0);
        QCOMPARE(EventBus::shared().listenerCount(NotificationNames(1000)), 0);
    }

    // A listener whose token is let go without removing itself is never called and stops counting.
    void expiredTokenWithoutRemoval()
    {
        int calls = 0;
        auto token = std::make_shared<int>(0);
        EventBus::shared().addListener(token, NotificationNames::languageChanged, [&](const Notification&) { ++calls; });
        postNotification(NotificationNames::languageChanged);
        // Lets go of the only owner here. If the bus kept a strong copy, the second post would
        // still arrive and calls would be 2.
        token.reset();
        postNotification(NotificationNames::languageChanged);
        QCOMPARE(calls, 1);
        QCOMPARE(EventBus::shared().listenerCount(NotificationNames::languageChanged), 0);
    }
};

QTEST_GUILESS_MAIN(TestEventBus)
#include "tst_eventbus.moc"
