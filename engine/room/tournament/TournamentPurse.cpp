#include "engine/room/tournament/TournamentPurse.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/store/Ledger.h"
#include "engine/room/store/Wallet.h"
#include "engine/room/tickets/TicketBook.h"

#include <QList>

#include <algorithm>

namespace room::tournament {

TournamentPurse::TournamentPurse(Room& room) : room_(room) {}

// Money out of the tournament's pool: to a player's wallet, or to the house when a computer
// player (or nobody) takes it.
void TournamentPurse::payOut(Tournament& t, int playerID, bool computer, qint64 units, const QString& kind)
{
    if (units <= 0)
        return;
    if (computer || playerID == 0) {
        moveHouse(t, units);
        return;
    }
    using store::Holder;
    if (!room_.wallet().move(store::Movement{Holder::inTournament(t.id(), 0), Holder::walletOf(playerID), t.def().currencyID,
                                             units, kind, t.id(), t.def().name}))
        qCWarning(lcRoom) << "tournament" << t.id() << "could not pay player" << playerID << room_.wallet().refusal();
}

void TournamentPurse::payBounty(Tournament& t, const Entrant* winner, qint64 amount)
{
    if (amount <= 0 || amount > t.bounties)
        return;
    t.bounties -= amount;
    payOut(t, winner ? winner->playerID : 0, !winner || winner->computer, amount, QStringLiteral("tournamentBounty"));
}

bool TournamentPurse::buyMoreChips(Tournament& t, const Entrant& e, qint64 price)
{
    if (price <= 0)
        return false;
    if (e.computer) {
        moveHouse(t, -price);
    } else {
        using store::Holder;
        if (!room_.wallet().move(store::Movement{Holder::walletOf(e.playerID), Holder::inTournament(t.id(), 0),
                                                 t.def().currencyID, price, QStringLiteral("tournamentRebuy"), t.id(), t.def().name}))
            return false;
    }
    t.prizePool += price;
    return true;
}

QHash<int, qint64> TournamentPurse::closingShares(const Tournament& t, const Chips& owed) const
{
    QHash<int, qint64> shares;
    if (!owed)
        return shares;
    const QHash<int, qint64>& chips = *owed;
    qint64 total = 0;
    int leader = 0;
    for (auto it = chips.cbegin(); it != chips.cend(); ++it) {
        total += it.value();
        if (leader == 0 || it.value() > chips.value(leader) || (it.value() == chips.value(leader) && it.key() < leader))
            leader = it.key();
    }
    qint64 given = 0;
    __extension__ typedef __int128 Wide;
    if (total > 0)
        for (auto it = chips.cbegin(); it != chips.cend(); ++it) {
            // pool * chips / total without overflow: chips and pool both stay well below 2^53.
            const qint64 share = qint64((static_cast<Wide>(t.prizePool) * it.value()) / total);
            shares[it.key()] += share;
            given += share;
        }
    if (leader != 0)
        shares[leader] += t.prizePool - given;
    for (const Entrant& e : t.entrants())
        if (!e.isOut() && e.bounty > 0)
            shares[e.playerID] += e.bounty;
    return shares;
}

bool TournamentPurse::takeEntry(Tournament& t, Entrant& e)
{
    const TournamentDef& d = t.def();
    tickets::TicketBook* book = d.ticketID ? tickets::TicketBook::of(room_) : nullptr;
    if (e.computer) {
        moveHouse(t, -d.buyIn);
    } else if (book && book->quantity(e.playerID, *d.ticketID) > 0) {
        // One of the player's tickets enters him: the house puts the buy-in into the pool in the
        // same transaction, and takes no fee. Until the start the ticket can come back.
        using store::Holder;
        QList<store::Movement> entry;
        if (d.buyIn > 0)
            entry.append({Holder::world(), Holder::inTournament(t.id(), 0), d.currencyID, d.buyIn,
                          QStringLiteral("tournamentTicket"), t.id(), d.name});
        if (!book->enter(e.playerID, *d.ticketID, t.id(), !t.hasStarted(), entry))
            return false;
        e.paid = 0;
        e.paidWithTicket = true;
    } else {
        // The buy-in is held for the player until the tournament pays it out or gives it back;
        // the fee is the house's. One transaction: both or neither.
        using store::Holder;
        // Once it has started, entries go straight into the pool (they can no longer be refunded).
        const Holder held = Holder::inTournament(t.id(), t.hasStarted() ? 0 : e.playerID);
        QList<store::Movement> entry{{Holder::walletOf(e.playerID), held, d.currencyID, d.buyIn,
                                      QStringLiteral("tournamentBuyIn"), t.id(), d.name}};
        if (d.fee > 0)
            entry.append({Holder::walletOf(e.playerID), Holder::walletOf(houseAccount), d.currencyID, d.fee,
                          QStringLiteral("tournamentFee"), t.id(), d.name});
        if (d.buyIn <= 0)
            entry.removeFirst();
        if (!entry.isEmpty() && !room_.wallet().move(entry))
            return false;
        e.paid = d.buyIn + d.fee;
    }
    t.prizePool += d.buyIn - d.bounty;
    t.bounties += d.bounty;
    return true;
}

bool TournamentPurse::refund(Tournament& t, const Entrant& e)
{
    const TournamentDef& d = t.def();
    const auto lowerPool = [&t, &d] {
        t.prizePool -= d.buyIn - d.bounty;
        t.bounties -= d.bounty;
    };
    if (e.computer) {
        lowerPool();
        moveHouse(t, d.buyIn);
        return true;
    }
    using store::Holder;
    if (e.paidWithTicket) {
        // The ticket back to the player, the buy-in back to the house.
        QList<store::Movement> back;
        if (d.buyIn > 0)
            back.append({Holder::inTournament(t.id(), 0), Holder::world(), d.currencyID, d.buyIn,
                         QStringLiteral("tournamentTicketRefund"), t.id(), d.name});
        tickets::TicketBook* book = tickets::TicketBook::of(room_);
        if (!book || !book->giveBack(e.playerID, t.id(), back)) {
            qCWarning(lcRoom) << "tournament" << t.id() << "could not give the ticket back to" << e.playerID
                              << (book ? book->refusal() : QString());
            return false;
        }
        lowerPool();
        return true;
    }
    QList<store::Movement> back;
    if (d.buyIn > 0)
        back.append({Holder::inTournament(t.id(), e.playerID), Holder::walletOf(e.playerID), d.currencyID, d.buyIn,
                     QStringLiteral("tournamentRefund"), t.id(), d.name});
    if (e.paid - d.buyIn > 0)
        back.append({Holder::walletOf(houseAccount), Holder::walletOf(e.playerID), d.currencyID, e.paid - d.buyIn,
                     QStringLiteral("tournamentRefund"), t.id(), d.name});
    if (!back.isEmpty() && !room_.wallet().move(back)) {
        qCWarning(lcRoom) << "tournament" << t.id() << "could not refund player" << e.playerID << room_.wallet().refusal();
        return false;
    }
    lowerPool();
    return true;
}

// The tournament starts: the buy-ins held for each entrant become its pool (player 0), from
// which the house's share and the prizes are paid.
void TournamentPurse::collectPool(Tournament& t)
{
    using store::Holder;
    QList<store::Movement> moves;
    for (const Entrant& e : t.entrants()) {
        const Holder held = Holder::inTournament(t.id(), e.playerID);
        const qint64 units = e.computer ? 0 : room_.wallet().held(held, t.def().currencyID);
        if (units > 0)
            moves.append({held, Holder::inTournament(t.id(), 0), t.def().currencyID, units, QStringLiteral("tournamentPool"), t.id()});
    }
    if (!moves.isEmpty() && !room_.wallet().move(moves))
        qCWarning(lcRoom) << "tournament" << t.id() << "pool not collected" << room_.wallet().refusal();
    if (tickets::TicketBook* book = tickets::TicketBook::of(room_))
        book->entriesUsed(t.id());
}

// The house puts `-units` into the tournament's pool (units < 0) or takes `units` out of it.
// The house's money is outside the room's books: it comes from and goes to outside.
void TournamentPurse::moveHouse(Tournament& t, qint64 units)
{
    if (units == 0)
        return;
    using store::Holder;
    const Holder pool = Holder::inTournament(t.id(), 0);
    const int currencyID = t.def().currencyID;
    if (!room_.wallet().move(units < 0 ? store::Movement{Holder::world(), pool, currencyID, -units, QStringLiteral("houseToTournament"), t.id()}
                                       : store::Movement{pool, Holder::world(), currencyID, units, QStringLiteral("tournamentToHouse"), t.id()}))
        qCWarning(lcRoom) << "tournament" << t.id() << "house money not moved" << room_.wallet().refusal();
}

// What the orderly close would give from a running tournament's pool, kept with the room's
// money: a room that is killed gives the same on its next start (the computer players' part,
// and the whole pool of a tournament without a player of flesh, goes to the house).
void TournamentPurse::keepClosingShares(Tournament& t, const Chips& chips)
{
    QHash<int, qint64> shares;
    const auto& entrants = t.entrants();
    const bool playerInIt = std::any_of(entrants.cbegin(), entrants.cend(), [](const Entrant& e) { return !e.computer && !e.isOut(); });
    if (playerInIt && t.hasStarted() && t.status < status::finished) {
        const QHash<int, qint64> byPlayer = closingShares(t, chips);
        for (auto it = byPlayer.cbegin(); it != byPlayer.cend(); ++it) {
            const Entrant* e = t.entrant(it.key());
            shares[e && !e->computer ? it.key() : 0] += it.value();
        }
        if (shares.size() == 1 && shares.contains(0))
            shares.clear();
    }
    room_.wallet().setClosingShares(store::Holder::inTournament(t.id(), 0), t.def().currencyID, shares);
}

void TournamentPurse::addOverlay(Tournament& t)
{
    if (t.def().guaranteed() > t.prizePool) {
        const qint64 overlay = t.def().guaranteed() - t.prizePool;
        moveHouse(t, -overlay);
        t.prizePool += overlay;
        t.overlay += overlay;
    }
}

void TournamentPurse::payPrizes(Tournament& t)
{
    const QList<Prize> prizes = t.prizes();
    t.paidPool = t.shownPrizePool();
    for (const Prize& p : prizes) {
        const Entrant* winner = nullptr;
        for (const Entrant& e : t.entrants())
            if (e.place == p.place)
                winner = &e;
        const qint64 amount = qMin(p.amount, t.prizePool);
        t.prizePool -= amount;
        payOut(t, winner ? winner->playerID : 0, !winner || winner->computer, amount, QStringLiteral("tournamentPrize"));
    }
    // What is left (no entrant took a paid place, a bounty no one could win) goes to the house.
    moveHouse(t, t.prizePool + t.bounties);
    t.prizePool = 0;
    t.bounties = 0;
}

qint64 TournamentPurse::moneyOwed(const Tournament& t, const Chips& chips, int playerID) const
{
    if (t.status >= status::finished)
        return 0;
    const Entrant* e = t.entrant(playerID);
    if (!e || e->computer)
        return 0;
    if (!t.hasStarted())
        return e->paidWithTicket ? 0 : e->paid;
    return closingShares(t, chips).value(playerID);
}

void TournamentPurse::closeDown(Tournament& t, const Chips& chips)
{
    if (t.status >= status::finished)
        return;
    if (!t.hasStarted()) {
        for (const Entrant& e : QList<Entrant>(t.entrants()))
            if (const std::optional<Entrant> removed = t.removeEntrant(e.playerID))
                refund(t, *removed);
        return;
    }
    const QHash<int, qint64> shares = closingShares(t, chips);
    for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
        const Entrant* e = t.entrant(it.key());
        payOut(t, it.key(), !e || e->computer, it.value(), QStringLiteral("tournamentCalledOff"));
    }
    t.prizePool = 0;
    t.bounties = 0;
    t.cancelled = true;
    t.status = status::finished;
}

} // namespace room::tournament
