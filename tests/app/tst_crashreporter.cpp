/*
 * Forks a child process for each crash, starts the reporter inside it and judges the outcome from
 * the parent. The crash therefore never touches the test process or its signal handling. The
 * parent looks at the report folder only after waitpid() has returned, when the child is gone.
 */
#include "app/CrashReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestCrashReporter : public QObject {
    Q_OBJECT

    // Runs `crash` in a child process with the reporter started; returns the signal it died of.
    static int crashChild(const QString& folder, void (*crash)())
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            CrashReporter::start(folder);
            crash();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // 0 means the child exited by itself; no signal has that number.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private slots:
    void fatalSignalWritesOneReportAndStillEndsTheProcess_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("segmentation fault") << int(SIGSEGV);
        QTest::newRow("abort") << int(SIGABRT);
        QTest::newRow("arithmetic") << int(SIGFPE);
    }
    void fatalSignalWritesOneReportAndStillEndsTheProcess()
    {
        QFETCH(int, signal);
        QTemporaryDir dir;
        // Neither folder level exists yet, so the path has to be created in the child.
        const QString folder = dir.filePath("reports/crashes");
        // A lambda passed as a plain function pointer cannot capture, so the signal travels in a
        // static, which fork() copies into the child.
        static int wanted;
        wanted = signal;
        const int died = crashChild(folder, [] { std::raise(wanted); });
        QCOMPARE(died, signal);

        const QStringList reports = QDir(folder).entryList({"crash-*.txt"}, QDir::Files);
        QCOMPARE(reports.size(), 1);
        QFile file(QDir(folder).filePath(reports.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("Crash report\nsignal: " + QByteArray::number(signal)));
        QVERIFY(text.contains("backtrace:\n"));
        // the backtrace has frames after its heading
        QVERIFY(text.mid(text.indexOf("backtrace:\n") + 11).count('\n') >= 2);
        // Masking leaves just the group and other read bits, and both must be clear.
        QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void noCrashNoReport()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("crashes");
        QCOMPARE(crashChild(folder, [] {}), 0);
        QVERIFY(QDir(folder).exists());
        QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCrashReporter)
#include "tst_crashreporter.moc"
