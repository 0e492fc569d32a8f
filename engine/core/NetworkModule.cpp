#include "engine/core/NetworkModule.h"

#include "engine/core/EngineLogging.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace NetworkModule {

QString modulePath()
{
    const QString besideExecutable = QCoreApplication::applicationDirPath() + QStringLiteral("/poker_network");
#ifdef POKER_NETWORK_BUILT_AT
    // A program of the build tree (a test, a benchmark) runs from a folder of its own.
    if (!QFileInfo::exists(besideExecutable + QStringLiteral(".so")))
        return QStringLiteral(POKER_NETWORK_BUILT_AT);
#endif
    return besideExecutable;
}

const Api* api()
{
    // Loaded once and kept for the rest of the process: the downloads and the watch live in it.
    static const Api* const loaded = []() -> const Api* {
        QLibrary module(modulePath());
        using Entry = const Api* (*)();
        if (const auto entry = reinterpret_cast<Entry>(module.resolve(POKER_NETWORK_ENTRY)))
            return entry();
        qCWarning(lcEngine) << "no network module:" << module.errorString();
        return nullptr;
    }();
    return loaded;
}

} // namespace NetworkModule
