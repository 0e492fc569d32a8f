#include "web/WebModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QPointer>
#include <QThread>

#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcWeb, "poker.web", QtWarningMsg)

// Qt's own, exported by Qt Gui: the context the web engine shares its drawing with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace WebModule {

namespace {

QString& pathOverride()
{
    static QString path;
    return path;
}

// The web engine draws through a context shared with the application's. An application that
// links it gets one made before its first window; this one loads it later, so it makes the
// context itself, just before the engine's library comes in. Where no context can be made the
// engine draws in software.
void prepareSharedContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) {
        delete context;
        return;
    }
    qt_gl_set_global_share_context(context);
}

// The engine reports its set-up on the "qt.webenginecontext" category at the info level; a normal
// run prints nothing, so that is off unless QT_LOGGING_RULES asks for it.
QLoggingCategory::CategoryFilter previousFilter = nullptr;
void quietEngineContext(QLoggingCategory* category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "qt.webenginecontext") == 0
        && !qEnvironmentVariable("QT_LOGGING_RULES").contains(QLatin1String("webengine")))
        category->setEnabled(QtInfoMsg, false);
}

// The engine's sandbox refuses to run for the superuser and ends the whole process; there the
// pages stay away unless the sandbox has been switched off on purpose.
bool sandboxCanRun()
{
#ifdef Q_OS_UNIX
    if (::geteuid() == 0)
        return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")
            || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
#endif
    return true;
}

enum class State { notTried, loading, loaded, unavailable };
State state = State::notTried;
CreateWebView entryPoint = nullptr;
QList<std::pair<QPointer<QObject>, std::function<void()>>> waiting;
QPointer<QThread> loaderThread;

// An application that ends while the library is still coming in waits for it: static data
// must not go away under a thread that is running the library's initialisers.
void waitForLoader()
{
    if (loaderThread)
        loaderThread->wait();
}

// What must happen on this thread before the library comes in; false when there will be no pages.
bool prepareOnThisThread()
{
    const QString file = modulePath();
    if (!QFileInfo::exists(file) && !QFileInfo::exists(file + QStringLiteral(".so"))) {
        qCInfo(lcWeb) << "no web module at" << file;
        return false;
    }
    if (!sandboxCanRun()) {
        qCInfo(lcWeb) << "no web pages for the superuser without QTWEBENGINE_DISABLE_SANDBOX";
        return false;
    }
    previousFilter = QLoggingCategory::installFilter(quietEngineContext);
    // The engine's own log (its processes write to the terminal) is kept to fatal errors.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        flags.append(flags.isEmpty() ? "--log-level=3" : " --log-level=3");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    prepareSharedContext();
    return true;
}

// Loads the library (on any thread) and finds its entry point. The module stays loaded for the
// rest of the process: the views' code lives in it.
CreateWebView loadLibrary()
{
    QLibrary module(modulePath());
    const auto found = reinterpret_cast<CreateWebView>(module.resolve(POKER_WEB_VIEW_ENTRY));
    if (!found)
        qCInfo(lcWeb) << "no web module:" << module.errorString();
    return found;
}

void finishLoading(CreateWebView found)
{
    entryPoint = found;
    state = found ? State::loaded : State::unavailable;
    for (const auto& [context, ready] : std::exchange(waiting, {}))
        if (context)
            ready();
}

} // namespace

QString modulePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/poker_web");
}

void setModulePath(const QString& path) { pathOverride() = path; }

bool isLoaded() { return state == State::loaded; }

void prepare(QObject* context, std::function<void()> ready)
{
    switch (state) {
    case State::loaded:
    case State::unavailable:
        ready();
        return;
    case State::loading:
        waiting.append({context, std::move(ready)});
        return;
    case State::notTried:
        break;
    }
    QElapsedTimer took;
    took.start();
    if (!prepareOnThisThread()) {
        state = State::unavailable;
        ready();
        return;
    }
    state = State::loading;
    waiting.append({context, std::move(ready)});
    qCDebug(lcWeb) << "shared context made in" << took.restart() << "ms";
    // The library (some 150 MB) is mapped and relocated on a thread of its own meanwhile.
    auto found = std::make_shared<CreateWebView>(nullptr);
    QThread* loader = QThread::create([found] { *found = loadLibrary(); });
    QObject::connect(loader, &QThread::finished, QCoreApplication::instance(), [loader, found, took] {
        qCDebug(lcWeb) << "module loaded in" << took.elapsed() << "ms";
        loader->deleteLater();
        finishLoading(*found);
    });
    loaderThread = loader;
    static const bool waitsAtExit = [] {
        qAddPostRoutine(waitForLoader);
        return true;
    }();
    Q_UNUSED(waitsAtExit);
    loader->start();
}

WebView* create(const WebViewOptions& options, QWidget* parent)
{
    if (state == State::notTried) {
        // Made at once: everything on this thread.
        if (!prepareOnThisThread()) {
            state = State::unavailable;
            return nullptr;
        }
        finishLoading(loadLibrary());
    } else if (state == State::loading) {
        return nullptr; // asked while preparing: prepare() tells when
    }
    return entryPoint ? entryPoint(options, parent) : nullptr;
}

void createForOwner(QObject* owner, const WebViewOptions& options, QWidget* parent,
                    std::function<void(WebView*)> made)
{
    const QPointer<QWidget> into(parent);
    prepare(owner, [owner = QPointer<QObject>(owner), into, options, made = std::move(made)] {
        if (!owner)
            return;
        const QPointer<WebView> view = into ? create(options, into) : nullptr;
        if (!owner) {
            delete view.data();
            return;
        }
        made(view);
    });
}

} // namespace WebModule
