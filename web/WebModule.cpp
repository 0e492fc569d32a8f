#include "web/WebModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QOpenGLContext>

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
// context itself, just before the engine starts. Where no context can be made the engine draws
// in software.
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

CreateWebView entry()
{
    static std::optional<CreateWebView> create;
    if (create)
        return *create;
    create = nullptr;
    const QString file = modulePath();
    if (!QFileInfo::exists(file) && !QFileInfo::exists(file + QStringLiteral(".so"))) {
        qCInfo(lcWeb) << "no web module at" << file;
        return nullptr;
    }
    if (!sandboxCanRun()) {
        qCInfo(lcWeb) << "no web pages for the superuser without QTWEBENGINE_DISABLE_SANDBOX";
        return nullptr;
    }
    previousFilter = QLoggingCategory::installFilter(quietEngineContext);
    // The engine's own log (its processes write to the terminal) is kept to fatal errors.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level")) {
        flags.append(flags.isEmpty() ? "--log-level=3" : " --log-level=3");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    prepareSharedContext();
    // The module stays loaded for the rest of the process: the views' code lives in it.
    QLibrary module(file);
    create = reinterpret_cast<CreateWebView>(module.resolve(POKER_WEB_VIEW_ENTRY));
    if (!*create)
        qCInfo(lcWeb) << "no web module:" << module.errorString();
    return *create;
}

bool loaded = false;

} // namespace

QString modulePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/poker_web");
}

void setModulePath(const QString& path) { pathOverride() = path; }

bool isLoaded() { return loaded; }

WebView* create(const WebViewOptions& options, QWidget* parent)
{
    const CreateWebView make = entry();
    loaded = make != nullptr;
    return make ? make(options, parent) : nullptr;
}

} // namespace WebModule
