#pragma once

#include "engine/room/tournament/Tournament.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace room {
class Room;
}

namespace room::tournament {

// The money of the room's tournaments, through the room's wallet: a registration takes the
// buy-in and the fee from the player's wallet (or one ticket of the tournament's kind), the fee
// goes to the house and the buy-in is held by the tournament (prize pool and bounties) until it
// is paid out; unregistering before the start gives back exactly what was taken. Computer players
// play on the house's money: their buy-ins come from the house and what they win goes back to
// it. A running tournament keeps with the room's money what the orderly close would give from
// its pool, so a room that is killed gives the same on its next start.
class TournamentPurse {
public:
    explicit TournamentPurse(Room& room);

    static constexpr int houseAccount = -1;

    // A registration (or a re-entry) pays: false when the player cannot, and nothing moved.
    bool takeEntry(Tournament& t, Entrant& e);
    // What the entry took goes back (unregistering, a tournament called off before its start):
    // false when the room could not record it, and then nothing moved and the pool is as it was.
    bool refund(Tournament& t, const Entrant& e);
    // The tournament starts: the buy-ins held for each entrant become its pool.
    void collectPool(Tournament& t);
    // The house puts `-units` into the tournament's pool (units < 0) or takes `units` out of it.
    void moveHouse(Tournament& t, qint64 units);
    // Registration is over: the house makes the pool up to the guarantee.
    void addOverlay(Tournament& t);
    // A bounty goes to the player who won it (a computer player's to the house).
    void payBounty(Tournament& t, const Entrant* winner, qint64 amount);
    // Rebuy and add-on: the price into the prize pool; false when the player cannot pay.
    bool buyMoreChips(Tournament& t, const Entrant& e, qint64 price);
    // The winner is known: the prizes go out by place, what is left to the house.
    void payPrizes(Tournament& t);

    // What a running tournament owes each player if the room closes now: his share of the prize
    // pool by his chips, and the bounty on his head. `chips` are the chips owed to each player at
    // the tournament's tables (none before its play began).
    using Chips = std::optional<QHash<int, qint64>>;
    QHash<int, qint64> closingShares(const Tournament& t, const Chips& chips) const;
    // Those shares, kept with the room's money (the computer players' part, and the whole pool
    // of a tournament without a player of flesh, goes to the house).
    void keepClosingShares(Tournament& t, const Chips& chips);
    // What a player would get back from a tournament if the room closed now.
    qint64 moneyOwed(const Tournament& t, const Chips& chips, int playerID) const;
    // The room closes: a tournament that has not started gives every entry back; a running one
    // is called off and shares its pool by the players' chips.
    void closeDown(Tournament& t, const Chips& chips);

private:
    // Money out of the tournament's pool: to a player's wallet, or to the house when a computer
    // player (or nobody) takes it.
    void payOut(Tournament& t, int playerID, bool computer, qint64 units, const QString& kind);

    Room& room_;
};

} // namespace room::tournament
