#pragma once

#include "engine/room/RoomText.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentTableDealer.h"
#include "engine/room/tournament/TournamentTableHost.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace room {
class Room;
}
namespace room::table {
struct TableOptions;
}

namespace room::tournament {

class TournamentPlayHost;

// The play of one tournament from its start to its winner: the tables seated at the start, the
// blinds and antes rising with the room's clock, the breaks, the players moved to keep the tables
// even and the tables broken as the field shrinks down to the final table, the bust-outs in order
// with the bounties they pay, and the offers of a re-entry, a rebuy and an add-on where the
// tournament has them. Money is the service's: the play tells it (bounty won, rebuy bought, the
// end with its places) through its host (TournamentPlayHost, the TournamentService). Its tables
// call back through TournamentTableHost.
//
// It runs in one of two ways: live, on the event loop (computer players move after the room's
// action delay, players who are here have their turn clock), or to the end at once (runToEnd(),
// for a field of computer players: every hand synchronously, the caller's clock moving on).
class TournamentPlay : public QObject, public TournamentTableHost {
    Q_OBJECT
public:
    TournamentPlay(TournamentPlayHost& host, Tournament& tournament, QObject* parent = nullptr);
    ~TournamentPlay() override;

    Tournament& tournament() override { return tournament_; }
    Room& room() const override;
    const table::TableOptions& tableOptions() const override;
    // The room's clock, and the session's client following one of the tables (the service's).
    QDateTime now() const override;
    void follow(TournamentTableDealer& table, int playerID) override;

    // Seats every entrant at tables of the tournament's size, as evenly as they go.
    void seatEveryone();
    // Live play: every table deals.
    void startLive();
    // Plays every hand at once until one player is left; `afterRound` runs after each round of
    // hands (the caller moves its clock on). False when a player who is not a computer holds up a
    // hand. Hands dealt so far: handsPlayed().
    bool runToEnd(const std::function<void()>& afterRound = {});
    bool isFinished() const { return finished_; }
    qint64 handsPlayed() const { return handsPlayed_; }

    const std::map<int, std::unique_ptr<TournamentTableDealer>>& tables() const { return tables_; }
    TournamentTableDealer* table(int tableID) const;
    TournamentTableDealer* tableOf(int playerID) const;

    // A new entry (late registration, re-entry) takes a seat where there is most room.
    void seatEntrant(int playerID);
    // The blind level being played (0-based) and its blinds.
    int level() const override;
    BlindLevel blinds() const;
    // Seconds until the blinds rise, the break's seconds left when on a break (0 otherwise),
    // and the seconds to the next break (0: none).
    int secondsToNextLevel() const override;
    int breakSecondsLeft() const override;
    int secondsToBreak() const override;

    // Chips in play (at tables), for the audit of chips.
    qint64 chipsInPlay() const;

    // The floor moves a player to another of the tournament's tables: at once between hands,
    // else when his table's hand is over. A reason when he does not sit at a table, the table is
    // his own, not the tournament's or full.
    QString movePlayer(int playerID, int tableID);

    // The client's part: a rebuy or add-on answered (1 takes it, -1 declines it; no double
    // rebuy is offered). Another answer buys nothing and leaves an offer standing.
    RoomText buyChips(int playerID, int value) override;

    // A table's hand ended (called by the table, between hands).
    void afterHand(TournamentTableDealer& table) override;
    // A table is ready for its next hand (live play).
    void nextHand(TournamentTableDealer& table);

signals:
    // A player was moved to another table (to even the tables, or by the floor).
    void playerMoved(int playerID, int oldTableID, int newTableID);

private:
    TournamentTableDealer* makeTable();
    void bustOuts(TournamentTableDealer& table);
    void balance(TournamentTableDealer& table);
    void move(int playerID, TournamentTableDealer& from, TournamentTableDealer& to);
    void movesAfterHand(TournamentTableDealer& table);
    void breakTable(TournamentTableDealer& table);
    void finish();
    void scheduleNextHand(TournamentTableDealer& table, int delayMs);
    void offerAddOns();
    void syncEntrant(int playerID);
    qint64 elapsedSeconds() const;

    TournamentPlayHost& host_;
    Tournament& tournament_;
    std::map<int, std::unique_ptr<TournamentTableDealer>> tables_;
    QHash<int, int> tableOfPlayer_;
    // Players out of chips offered a rebuy, each with the number of his offer: a lapse is for
    // the offer it was set for, not a later one.
    QHash<int, quint64> awaitingRebuy_;
    quint64 rebuyOffers_ = 0;
    QSet<int> addOnOffered_;
    QHash<int, int> pendingMoves_; // player -> table, at his table's next hand end
    int nextTableNumber_ = 1;
    qint64 handsPlayed_ = 0;
    bool live_ = false;
    bool finished_ = false;
    bool breakAnnounced_ = false;
    QTimer breakTimer_;
};

} // namespace room::tournament
