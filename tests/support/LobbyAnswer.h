#pragma once

// Reading the room's answer to a lobby list in tests and benches.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace testsupport {

// The entries of a lobby list as the room sends it: its blocks' entries one after the other, or
// those at the places picked.
inline QJsonArray entriesOf(const QJsonObject& answer)
{
    QJsonArray all;
    for (const auto& block : answer.value(QStringLiteral("blocks")).toArray())
        for (const auto& v : block.toArray())
            all.append(v);
    if (!answer.contains(QStringLiteral("picked")))
        return all;
    QJsonArray out;
    for (const auto& place : answer.value(QStringLiteral("picked")).toArray())
        out.append(all.at(place.toInt()));
    return out;
}

} // namespace testsupport
