#include "engine/core/CredentialStore.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// Without any secret service the credentials live in memory for the run and never reach a file.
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
