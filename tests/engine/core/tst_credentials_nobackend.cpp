#include "engine/core/CredentialStore.h"

#include <QDirIterator>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>

// Without any secret service the credentials live in memory for the run and never reach a file.
// A secret service that takes its time (a keyring prompt the player has not answered) holds up
// nothing, and a login it did not keep is reported.

namespace {
// A secret service whose answers the test decides: every operation ends with `outcome`, after
// the test releases it when `holding` (its thread waits meanwhile, as on an open prompt).
class ScriptedSecretService : public CredentialStoreBackend {
public:
    std::atomic<int> outcome{int(Outcome::done)};
    std::atomic<bool> holding{false};
    std::atomic<int> started{0};
    QSemaphore release;

    void start(quint64 id, Operation, const QString&, const QString&) override
    {
        ++started;
        if (holding)
            release.acquire();
        emit finished(id, outcome, QString());
    }
};
} // namespace
class TestCredentialsNoBackend : public QObject {
    Q_OBJECT
    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home_.path().toLocal8Bit());
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    }

    void aWaitingSecretServiceHoldsUpNothing()
    {
        auto owned = std::make_unique<ScriptedSecretService>();
        ScriptedSecretService* service = owned.get();
        service->holding = true;
        CredentialStore store(std::move(owned));
        QSignalSpy notSaved(&store, &CredentialStore::credentialsNotSaved);
        store.saveCredentials({QStringLiteral("dave"), QStringLiteral("deal-dave-89")});
        QCOMPARE(store.credentials()->first, QStringLiteral("dave")); // at once, from memory
        QTRY_COMPARE(service->started.load(), 1);

        // The caller's event loop runs on while the service waits.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(5);
        QTRY_VERIFY(ticks >= 5);
        QVERIFY(store.isBusy());

        service->release.release();
        QTRY_VERIFY(!store.isBusy());
        QCOMPARE(notSaved.size(), 0);
    }

    // A login the secret service did not keep is reported once; a service that refused or is
    // gone is not asked again this run, and each later login is reported too.
    void aLoginNotKeptIsReported_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("kept") << int(CredentialStoreBackend::Outcome::done) << 0 << true;
        QTest::newRow("prompt cancelled or no service") << int(CredentialStoreBackend::Outcome::noService) << 1 << false;
        QTest::newRow("failed") << int(CredentialStoreBackend::Outcome::failed) << 1 << true;
    }

    void aLoginNotKeptIsReported()
    {
        QFETCH(int, outcome);
        QFETCH(int, reports);
        QFETCH(bool, askedAgain);
        auto owned = std::make_unique<ScriptedSecretService>();
        ScriptedSecretService* service = owned.get();
        service->outcome = outcome;
        CredentialStore store(std::move(owned));
        QSignalSpy notSaved(&store, &CredentialStore::credentialsNotSaved);
        store.saveCredentials({QStringLiteral("carol"), QStringLiteral("flop-carol-55")});
        QTRY_VERIFY(!store.isBusy());
        QTRY_COMPARE(notSaved.size(), reports);
        store.write(QStringLiteral("tourney.3001.try"), QStringLiteral("club-2026")); // not the login: not reported
        store.saveCredentials({QStringLiteral("carol"), QStringLiteral("flop-carol-55")});
        QTRY_VERIFY(!store.isBusy());
        QTRY_COMPARE(notSaved.size(), 2 * reports);
        QCOMPARE(service->started.load(), askedAgain ? 3 : 1);
        QCOMPARE(store.credentials()->second, QStringLiteral("flop-carol-55"));
    }

    // While held (a password prompt of the client is up) nothing is asked of the secret service:
    // writes and removes are known at once and go, in order, when the last hold is let go.
    void heldWritesWaitForTheLastRelease()
    {
        auto owned = std::make_unique<ScriptedSecretService>();
        ScriptedSecretService* service = owned.get();
        CredentialStore store(std::move(owned));
        store.holdWrites();
        store.holdWrites(); // two prompts
        store.write(QStringLiteral("tourney.3006.accepted"), QStringLiteral("club-2026"));
        store.write(QStringLiteral("gone"), QStringLiteral("soon"));
        store.remove(QStringLiteral("gone"));
        QCOMPARE(store.read(QStringLiteral("tourney.3006.accepted")), std::optional<QString>(QStringLiteral("club-2026")));
        QVERIFY(!store.read(QStringLiteral("gone")));
        QTest::qWait(50);
        QCOMPARE(service->started.load(), 0);
        store.releaseWrites();
        QTest::qWait(50);
        QCOMPARE(service->started.load(), 0);
        store.releaseWrites();
        QTRY_COMPARE(service->started.load(), 3);
        QTRY_VERIFY(!store.isBusy());
        store.releaseWrites(); // one too many changes nothing
        store.write(QStringLiteral("later"), QStringLiteral("at once"));
        QTRY_COMPARE(service->started.load(), 4);
    }

    void memoryOnlyAndNothingOnDisk()
    {
        CredentialStore store(QStringLiteral("poker-nobackend"));
        QSignalSpy loaded(&store, &CredentialStore::loaded);
        store.load();
        QVERIFY(loaded.wait(20000));
        QVERIFY(!store.isBackendAvailable());

        store.saveCredentials({QStringLiteral("carol"), QStringLiteral("plain-TEXT-never")});
        if (store.isBusy())
            QVERIFY(QTest::qWaitFor([&] { return !store.isBusy(); }, 20000));
        QCOMPARE(store.credentials()->first, QStringLiteral("carol"));

        QDirIterator it(home_.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("plain-TEXT-never"), qPrintable(f.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(TestCredentialsNoBackend)
#include "tst_credentials_nobackend.moc"
