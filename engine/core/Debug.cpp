/*
 * Builds the developer switches once, on the first shared() call, and logs labelled debug lines.
 */
#include "engine/core/Debug.h"

#include "engine/core/EngineLogging.h"

// Any value counts, so POKER_DEBUG=0 also switches this on.
Debug::Debug() : isEnabled(qEnvironmentVariableIsSet("POKER_DEBUG"))
{
    testState.cards = {QStringLiteral("As"), QStringLiteral("Kd"), QStringLiteral("7h"), QStringLiteral("7c"), QStringLiteral("2s")};
}

Debug* Debug::shared()
{
    static Debug d;
    return &d;
}

void debugPrintPretty(const QString& text) { qCDebug(lcEngine).noquote() << "[Debug]:" << text; }
