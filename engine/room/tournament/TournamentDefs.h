#pragma once

#include "engine/protocol/TournamentKinds.h"
#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace room::tournament {

// A tournament's state on the wire.
namespace status {
inline constexpr int notOpen = wire::toInt(wire::TournamentStatus::notOpen);
inline constexpr int registering = wire::toInt(wire::TournamentStatus::registering);
inline constexpr int lateRegistration = wire::toInt(wire::TournamentStatus::lateRegistration);
inline constexpr int running = wire::toInt(wire::TournamentStatus::running);
inline constexpr int finished = wire::toInt(wire::TournamentStatus::finished);
}

// One level of a blind structure, in tournament chips.
struct BlindLevel {
    qint64 smallBlind = 0;
    qint64 bigBlind = 0;
    qint64 ante = 0;
};

// How the blinds rise: levels of `levelSeconds` each, and a break of `breakSeconds` after every
// `breakEvery` levels (0: no breaks). Past the last level the blinds keep doubling.
struct BlindStructure {
    QString name;
    int levelSeconds = 600;
    int breakEvery = 0;
    int breakSeconds = 0;
    QList<BlindLevel> levels;

    // The level to play at 0-based index i (doubled past the table).
    BlindLevel level(int index) const;
    // Seconds from the start of the tournament to the start of level i, breaks included.
    qint64 secondsBefore(int index) const;
    bool isValid() const { return levelSeconds > 0 && !levels.isEmpty(); }
};

// Shares of a prize pool by place, in hundredths of a percent (they add up to 10000), for a
// field of at most `upTo` entries.
struct PayoutTier {
    int upTo = 0;
    QList<int> shares; // place 1 first
};

// A payout table: the first tier whose `upTo` holds the field is used.
struct PayoutTable {
    QString name;
    QList<PayoutTier> tiers;

    // The shares for a field; the last tier's beyond every `upTo`; empty without tiers.
    QList<int> sharesFor(int entries) const;
    bool isValid() const;
};

// One paid place.
struct Prize {
    int place = 0;
    int shareHundredths = 0; // hundredths of a percent of the pool
    qint64 amount = 0;       // smallest units
};

// The prize places of a pool: each place gets its share of the pool rounded down, and the units
// left over go one each to the best places, so the amounts add up to the pool exactly. No more
// places are paid than there are entries.
QList<Prize> prizesFor(qint64 pool, int entries, const PayoutTable& table);

// An option of more chips for money during the tournament (rebuy, add-on).
struct ChipOffer {
    qint64 price = 0;   // smallest units of the currency, all into the prize pool
    qint64 chips = 0;   // tournament chips
    int untilLevel = 0; // 1-based level after which it is no longer offered
    bool isValid() const { return price > 0 && chips > 0; }
};

// What the room needs to run a tournament. Amounts in the smallest unit of currencyID; chips,
// blinds and antes are tournament chips.
struct TournamentDef {
    int id = 0;
    QString name;
    // What its kind does (when it starts, late entry, the pool): never null, one of
    // wire::tournamentKinds.
    const wire::TournamentKind* kind = wire::tournamentKind(wire::LobbyMode::tournaments);
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
    int speed = wire::toInt(wire::Speed::regular);
    int currencyID = 0;
    qint64 buyIn = 0;       // into the pool (the bounty part included)
    qint64 fee = 0;         // to the house
    qint64 bounty = 0;      // part of the buy-in put on each entrant's head (bounty tournaments)
    qint64 guarantee = 0;   // the house makes the pool up to this
    int maxEntries = 0;     // a sit & go starts when full
    int minEntries = 2;     // fewer at the start: the tournament is called off and refunded
    qint64 startingChips = 1500;
    int seatsPerTable = 9;
    QString password;       // empty: public
    std::optional<int> ticketID; // a ticket of this kind enters instead of the buy-in and fee
    int reEntries = 0;      // entries after a bust-out, during late registration
    ChipOffer rebuy;
    ChipOffer addOn;
    BlindStructure structure;
    PayoutTable payouts;
    QList<int> vaziZaMultipliers; // a kind with a prize draw: the pool is the buy-in times one of these
    int computerPlayers = 0;      // computer players registered when the room starts
    // Scheduled tournaments: times relative to the room's start.
    std::optional<qint64> registrationOpensIn; // seconds; none: open at once
    std::optional<qint64> startsIn;            // seconds
    qint64 lateRegistrationSeconds = 0;         // after the start; 0: none
    int seedStatus = status::registering;       // the state the seed puts it in

    bool startsWhenFull() const { return kind->start == wire::TournamentStart::whenFull; }
    // The guarantee the house makes the pool up to: none for a kind that takes none.
    qint64 guaranteed() const { return kind->guarantee ? guarantee : 0; }
    bool isBounty() const { return bounty > 0; }
    bool isPrivate() const { return !password.isEmpty(); }
};

// The room's tournaments from its seed: "blindStructures", "payoutTables" and "tournaments".
// An entry whose structure or payouts are unknown or broken, or whose amounts do not add up, is
// left out rather than offered.
QList<TournamentDef> tournamentsFromSeed(const QJsonObject& seed);
std::optional<BlindStructure> structureFromJson(const QString& name, const QJsonObject& json);
std::optional<PayoutTable> payoutTableFromJson(const QString& name, const QJsonArray& json);

} // namespace room::tournament
