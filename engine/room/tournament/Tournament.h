#pragma once

#include "engine/room/tournament/TournamentDefs.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace room::tournament {

// One entrant of a tournament. A player enters once; a re-entry after a bust-out counts as a
// further entry of the same entrant.
struct Entrant {
    int playerID = 0;
    QString name;
    bool computer = false;
    // What the entries took: a ticket, or money from the wallet (buy-in and fee); kept for a refund.
    bool paidWithTicket = false;
    qint64 paid = 0;
    qint64 chips = 0;
    int tableID = 0;     // 0 when not seated
    int seat = -1;
    int place = 0;       // finishing place once out; 0 while in
    qint64 bounty = 0;   // on his head, smallest units
    qint64 bountyWon = 0;
    int entries = 1;
    int rebuys = 0;
    bool addOnTaken = false;
    bool isOut() const { return place > 0; }
};

// The state of one tournament: its definition, its clock, its entrants and the money it holds.
// Plain bookkeeping with no side effects: the service moves the money and tells the lobby.
class Tournament {
public:
    explicit Tournament(TournamentDef def) : def_(std::move(def)) {}

    const TournamentDef& def() const { return def_; }
    int id() const { return def_.id; }

    int status = status::registering;
    QDateTime registrationOpens; // scheduled tournaments; invalid: open
    QDateTime startTime;         // scheduled: the planned start; then when it started
    QDateTime lateRegistrationEnd;
    bool cancelled = false;      // called off before the start (too few entrants)

    // Money held, in the smallest unit of the currency: the prize pool still to pay and the
    // bounties still on heads. `overlay` is what the house added to reach the guarantee.
    qint64 prizePool = 0;
    qint64 overlay = 0;
    qint64 bounties = 0;
    qint64 held() const { return prizePool + bounties; }
    // The pool the places were paid from, kept once the tournament has finished: its details and
    // lobby entry go on showing the prizes it paid, though the money has left it.
    std::optional<qint64> paidPool;
    int vaziZaMultiplier = 0; // Vazi&Za: drawn at the start
    QSet<int> prizeReelShownTo; // Vazi&Za: the players whose table window has turned the reel

    const QList<Entrant>& entrants() const { return entrants_; }
    Entrant* entrant(int playerID);
    const Entrant* entrant(int playerID) const;
    bool isRegistered(int playerID) const { return entrant(playerID) != nullptr; }
    void addEntrant(const Entrant& e);
    // Removes a registration before the start; the entrant as it was, for the refund.
    std::optional<Entrant> removeEntrant(int playerID);
    int entrantCount() const { return int(entrants_.size()); }
    int entryCount() const;       // re-entries included
    int playersLeft() const;      // entrants still in with chips (or not started)
    bool isFull() const { return def_.maxEntries > 0 && entrantCount() >= def_.maxEntries; }
    bool hasStarted() const { return status >= status::lateRegistration; }
    bool isRegistrationOpen() const { return status == status::registering || status == status::lateRegistration; }

    // The pool the payout table shares out: what was paid in, or the guarantee when higher; once
    // finished, what was paid out.
    qint64 shownPrizePool() const;
    QList<Prize> prizes() const;
    // Blind level being played (0-based) at `now`, and the seconds to the next level or break.
    int levelAt(const QDateTime& now) const;

    // Entrants in standing order: those in by chips (then registration), then those out by place.
    QList<const Entrant*> standings() const;

    // The details a subscriber gets (tournamentInfo) and the blind schedule (blindSchedule).
    QJsonObject infoJson(const QDateTime& now) const;
    QJsonObject scheduleJson() const;
    // The tournament's fields for its lobby entry, beyond the directory's own.
    QJsonObject lobbyExtraJson(const QDateTime& now) const;

private:
    TournamentDef def_;
    QList<Entrant> entrants_;
    QHash<int, int> index_; // player id -> entrants_ index
};

} // namespace room::tournament
