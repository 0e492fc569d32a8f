#pragma once

#include "engine/room/lobby/TableDirectory.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace room::lobby {

// The lobby filters a client sends with getLobbyTables:
//   {"stakes":"micro"|"low"|"mid"|"high", "limit":L, "speed":S, "currencyID":C, "variant":V,
//    "options":"hideFull"|"hideEmpty"|"sixMax"|"fullRing"|"private"|"public"}
// A missing key, or a value this room does not know, filters nothing.
struct Filter {
    QString stakes;
    int limit = -1;
    int speed = -1;
    int currencyID = -1;
    int variant = -1;
    QString options;

    static Filter fromJson(const QJsonObject& o);
    // No filter set at all (every table listed).
    bool isEmpty() const
    {
        return stakes.isEmpty() && limit < 0 && speed < 0 && currencyID < 0 && variant < 0 && options.isEmpty();
    }
    // `multiplier` is the table currency's smallest units per displayed unit.
    bool accepts(const RingTable& t, int multiplier) const;
    bool accepts(const TournamentEntry& e) const;
};

QJsonObject ringJson(const RingTable& t);
QJsonObject tournamentJson(const TournamentEntry& e, const QDateTime& now, std::optional<int> sessionPlayer);
// Every seat, empty ones included (playerID 0).
QJsonObject selectedDetailsJson(const RingTable& t);
QJsonObject mixedDetailsJson(const RingTable& t);
QJsonObject statsJson(const TableDirectory& d);
QJsonObject lobbyTablesJson(const TableDirectory& d, int gameType, const Filter& filter,
                            const std::function<int(int)>& multiplierOf, const QDateTime& now,
                            std::optional<int> sessionPlayer);

} // namespace room::lobby
