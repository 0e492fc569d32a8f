#include "engine/core/Debug.h"

#include <QDebug>

Debug::Debug() : isEnabled(qEnvironmentVariableIsSet("POKER_DEBUG"))
{
    testState.cards = {QStringLiteral("As"), QStringLiteral("Kd"), QStringLiteral("7h"), QStringLiteral("7c"), QStringLiteral("2s")};
}

Debug* Debug::shared()
{
    static Debug d;
    return &d;
}

void debugPrintPretty(const QString& text)
{
    if (Debug::shared()->isEnabled)
        qDebug().noquote() << "[Debug]:" << text;
}
