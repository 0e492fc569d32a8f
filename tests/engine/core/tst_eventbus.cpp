#include "engine/core/ObservableClass.h"

#include <QtTest>

namespace {
struct WarningLike {
    QString text;
};
struct Other {};

// A table window in miniature: acts only on events for its own table.
struct TableListener : ObservableClass {
    explicit TableListener(int id) : tableID(id) { addListener(&TableListener::tick, NotificationNames::tableTick); }
    void tick(const Notification& n)
    {
        ++received;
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
        QCOMPARE(a.received + b.received + c.received, 3);
        QCOMPARE(a.acted, 0);
        QCOMPARE(b.acted, 1);
        QCOMPARE(c.acted, 0);
    }

    void postingWithoutListenersIsHarmless()
    {
        postNotification(NotificationNames::promoPopupRegisterTapped, 7);
        postNotification(NotificationNames::promoPopupRegisterTapped);
    }

    void listenerReleasedDuringDeliveryGetsNothing()
    {
        struct Victim : ObservableClass {
            explicit Victim(int* c) { addListener([c](const Notification&) { ++*c; }, NotificationNames::tableTick); }
        };
        struct Killer : ObservableClass {
            explicit Killer(std::unique_ptr<Victim>* v)
            {
                addListener([v](const Notification&) { v->reset(); }, NotificationNames::tableTick);
            }
        };
        int victimCalls = 0;
        std::unique_ptr<Victim> victim;
        Killer killer(&victim); // called first
        victim = std::make_unique<Victim>(&victimCalls);
        postNotification(NotificationNames::tableTick, 5);
        QVERIFY(!victim);
        QCOMPARE(victimCalls, 0);
    }

    void removeListenerAndListeningList()
    {
        TableListener l(1);
        QCOMPARE(l.notificationsListening, QList<NotificationNames>{NotificationNames::tableTick});
        l.removeListener(NotificationNames::tableTick);
        QVERIFY(l.notificationsListening.isEmpty());
        postNotification(NotificationNames::tableTick, 1);
        QCOMPARE(l.received, 0);
    }
};

QTEST_GUILESS_MAIN(TestEventBus)
#include "tst_eventbus.moc"
