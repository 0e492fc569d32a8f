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
    bool accepts(const TournamentEntry& e) const;
};

// A filter made ready for many ring tables: its texts read once, each table read from its
// RingKey.
class RingMatch {
public:
    explicit RingMatch(const Filter& filter);
    bool readsStakes() const { return stakes_ >= 0; }
    // `multiplier` is the table currency's smallest units per displayed unit.
    bool operator()(const RingKey& k, int multiplier) const;

private:
    enum class Option { any, hideFull, hideEmpty, sixMax, fullRing, privateOnly, publicOnly };
    Filter filter_;
    int stakes_ = -1; // the stakes tier asked for (0 micro .. 3 high), -1 any
    Option option_ = Option::any;
};

QJsonObject tournamentJson(const TournamentEntry& e, const QDateTime& now, std::optional<int> sessionPlayer);
// Every seat, empty ones included (playerID 0).
QJsonObject selectedDetailsJson(const RingTable& t);
QJsonObject mixedDetailsJson(const RingTable& t);
QJsonObject statsJson(const TableDirectory& d);
// The answer to getLobbyTables:
//   {"type":"lobbyTables","gameType":G,"blocks":[[entry...],[entry...],...],"picked":[P...]}
// The blocks' entries one after the other (each block at most TableDirectory::ringBlockSize
// entries long) are the list, or, with "picked", the pool the list is taken from: the list is
// then the entries at the places P (0 is the first entry of the first block), in that order.
// A filtered ring list is the room's whole kept list and the places of the tables kept.
QJsonObject lobbyTablesJson(const TableDirectory& d, wire::LobbyMode mode, const Filter& filter,
                            const std::function<int(int)>& multiplierOf, const QDateTime& now,
                            std::optional<int> sessionPlayer);

} // namespace room::lobby
