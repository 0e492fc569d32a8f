/*
 * Prepares before a crash what the report will need, then writes the report from inside the signal
 * handler. start() turns the folder and the version into plain char buffers and only then installs
 * onFatalSignal(), which builds a path by hand, writes the file and raises the signal again. The
 * handler reads gFolder and gVersion but not gFolderText, since working with a QString may
 * allocate.
 */
#include "app/CrashReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Filled by start(); read by the handler. Fixed buffers: the handler must not allocate.
char gFolder[1024];
char gVersion[64];
// sig_atomic_t is the integer type a handler can read or write without being caught halfway
// through.
volatile sig_atomic_t gStarted = 0;
volatile sig_atomic_t gHandling = 0;
QString gFolderText;

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Cuts `from` to size - 1 bytes and ends it with a zero: a version of 70 bytes keeps its first 63
// in gVersion. `size` must be at least 1, or size - 1 wraps round.
void copyText(char* to, size_t size, const QByteArray& from)
{
    const size_t n = std::min(size - 1, size_t(from.size()));
    std::memcpy(to, from.constData(), n);
    to[n] = '\0';
}

void writeText(int fd, const char* text)
{
    size_t left = std::strlen(text);
    // write() may take only part of the text, so the loop goes on from where it stopped; an error
    // drops the rest.
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= size_t(n);
    }
}

// Decimal digits of a non-negative number, without the C library's formatting.
void writeNumber(int fd, long long value)
{
    // Filled from the end backwards, because the remainder yields the last digit first: 139 puts
    // down 9, 3, 1. The longest value, 19 digits with a minus sign and the closing zero, takes 21
    // places.
    char digits[24];
    int i = sizeof digits - 1;
    digits[i] = '\0';
    if (value == 0)
        digits[--i] = '0';
    bool negative = value < 0;
    // Negating the smallest long long directly would overflow, so 1 is added first and given back
    // after the cast: -5 becomes -4, then 4, then 5.
    unsigned long long v = negative ? (unsigned long long)(-(value + 1)) + 1 : (unsigned long long)value;
    while (v > 0 && i > 0) {
        digits[--i] = char('0' + v % 10);
        v /= 10;
    }
    if (negative && i > 0)
        digits[--i] = '-';
    writeText(fd, digits + i);
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    }
    return "fatal signal";
}

void onFatalSignal(int sig)
{
    if (gHandling) { // a crash inside the handler: give up at once
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    // Stays set: a different fatal signal raised while the report is being written enters the
    // handler again and must find it. A repeat of the same signal gets its default action, which
    // SA_RESETHAND has already restored.
    gHandling = 1;

    const long long now = (long long)std::time(nullptr);
    const long long pid = (long long)::getpid();

    // <folder>/crash-<time>-<pid>.txt, put together by hand.
    char path[sizeof gFolder + 64];
    // The 64 spare bytes of the path cover 7 for the prefix, at most 20 for each number with its
    // separator, and 4 for the ending: 51 in all.
    size_t len = std::strlen(gFolder);
    std::memcpy(path, gFolder, len);
    const char* prefix = "/crash-";
    std::memcpy(path + len, prefix, std::strlen(prefix));
    len += std::strlen(prefix);
    char number[24];
    // Time 1700000000 and process 42 give crash-1700000000-42.txt; the dot after the second number
    // already begins the extension.
    for (long long v : {now, pid}) {
        int i = sizeof number;
        long long x = v;
        do {
            number[--i] = char('0' + x % 10);
            x /= 10;
        } while (x > 0 && i > 0);
        const size_t n = sizeof number - size_t(i);
        std::memcpy(path + len, number + i, n);
        len += n;
        path[len++] = v == now ? '-' : '.';
    }
    // Four bytes, so that the closing zero open() needs is copied too.
    std::memcpy(path + len, "txt", 4);

    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        writeText(fd, "Crash report\n");
        writeText(fd, "signal: ");
        writeNumber(fd, sig);
        writeText(fd, " ");
        writeText(fd, signalName(sig));
        writeText(fd, "\ntime: ");
        writeNumber(fd, now);
        writeText(fd, " (seconds since 1970)\nversion: ");
        writeText(fd, gVersion);
        writeText(fd, "\nprocess: ");
        writeNumber(fd, pid);
        writeText(fd, "\n\nbacktrace:\n");
        void* frames[128];
        const int count = ::backtrace(frames, 128);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
    }

    // Let the signal end the process as it would have without us.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
} // namespace

QString CrashReporter::defaultFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share/PokerRoom");
    return base + QStringLiteral("/crashes");
}

void CrashReporter::start(const QString& folder)
{
    gFolderText = folder.isEmpty() ? defaultFolder() : folder;
    QDir().mkpath(gFolderText);
    copyText(gFolder, sizeof gFolder, QFile::encodeName(QDir::cleanPath(gFolderText)));
    copyText(gVersion, sizeof gVersion, QCoreApplication::applicationVersion().toUtf8());

    // backtrace() loads its unwinder on first use; do that now, not inside the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    for (int sig : kSignals) {
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        // SA_NODEFER leaves the signal unblocked while its handler runs, so the raise() at the
        // handler's end takes effect there instead of waiting for the handler to return.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(sig, &action, nullptr);
    }
    gStarted = 1;
}

bool CrashReporter::isStarted() { return gStarted != 0; }
QString CrashReporter::reportsFolder() { return gFolderText; }
