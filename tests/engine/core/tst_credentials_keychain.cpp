/*
 * Stores a login in the real secret service, reads it back through a separate store, removes it,
 * and then shows that the settings path leaves no trace of the password on disk. The store works
 * asynchronously, so each step waits for the loaded signal or for isBusy() to clear before the
 * next one looks at the result.
 */
#include "engine/core/CredentialStore.h"
#include "engine/core/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

// Runs inside a private D-Bus session with an unlocked keyring (see scripts/with-keyring.sh).
class TestCredentialsKeychain : public QObject {
    Q_OBJECT

    static void waitIdle(CredentialStore& s)
    {
        // qWaitFor() keeps the event loop running, so queued answers can arrive while this waits,
        // for up to 20 seconds.
        if (s.isBusy())
            QVERIFY(QTest::qWaitFor([&] { return !s.isBusy(); }, 20000));
    }

    // Every file below HOME whose bytes contain the text.
    static QStringList filesContaining(const QByteArray& needle)
    {
        QStringList hits;
        QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle))
                hits << path;
        }
        return hits;
    }

private slots:
    void roundTripThroughSecretService()
    {
        // The process id in the service name keeps runs that share a keyring from reading each
        // other's entries.
        const QString service = QStringLiteral("poker-test-%1").arg(QCoreApplication::applicationPid());
        {
            // The writer is destroyed at the end of this block, so what the reader finds cannot
            // come from the writer's memory.
            CredentialStore writer(service);
            writer.saveCredentials({QStringLiteral("alice"), QStringLiteral("s3cret-Pass!")});
            waitIdle(writer);
            QVERIFY2(writer.isBackendAvailable(), "the test keyring did not answer");
        }
        CredentialStore reader(service);
        // The spy has to be in place before load(), or an early signal would be missed.
        QSignalSpy loaded(&reader, &CredentialStore::loaded);
        reader.load();
        QVERIFY(loaded.wait(20000));
        const auto c = reader.credentials();
        QVERIFY(c.has_value());
        QCOMPARE(c->first, QStringLiteral("alice"));
        QCOMPARE(c->second, QStringLiteral("s3cret-Pass!"));

        reader.removeCredentials();
        waitIdle(reader);
        // A third store shows that the removal reached the service and not just the reader's own
        // copy.
        CredentialStore again(service);
        QSignalSpy loadedAgain(&again, &CredentialStore::loaded);
        again.load();
        QVERIFY(loadedAgain.wait(20000));
        QVERIFY(!again.credentials().has_value());
    }

    void settingsNeverHoldTheSecret()
    {
        const QString ini = QDir::home().filePath(QStringLiteral("settings.ini"));
        UserDefaults::setPath(ini);
        UserDefaults::setRememberMe(true);
        UserDefaults::saveCredentials({QStringLiteral("bob"), QStringLiteral("zebra-PASSWORD-42")});
        waitIdle(CredentialStore::shared());
        // Flushes the settings to disk, so the search below sees their final content.
        UserDefaults::store().sync();
        QCOMPARE(UserDefaults::credentials()->second, QStringLiteral("zebra-PASSWORD-42"));
        // Without this check the search could succeed merely because no settings file was written.
        QVERIFY(QFile::exists(ini));
        QCOMPARE(filesContaining("zebra-PASSWORD-42"), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestCredentialsKeychain)
#include "tst_credentials_keychain.moc"
