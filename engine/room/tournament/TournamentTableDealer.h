#pragma once

#include "engine/room/table/HandDealer.h"
#include "engine/room/table/SeatedTable.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableService.h"
#include "engine/room/table/TableState.h"
#include "engine/room/table/TurnClock.h"
#include "engine/room/tournament/TournamentDefs.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <array>

namespace room {
class Room;
}

namespace room::tournament {

struct Entrant;
class TournamentTableHost;

// One table of a running tournament: its seats and the dealing of its hands (the room's hand
// dealer), its computer players' moves, the turn clock of the players who are not computers, and
// the messages the client hears while its player sits here or watches. It moves no money: chips
// here are tournament chips. What happens between hands (bust-outs, moves, the next hand, breaks)
// is the tournament's (TournamentPlay), which the table reaches through its host
// (TournamentTableHost). A player reaches it as any table (table::SeatedTable): he follows it,
// moves, shows his cards and chats; he takes no seat himself and tips no dealer here.
class TournamentTableDealer : public QObject, public table::HandObserver, private table::TurnClockTable, public table::SeatedTable {
    Q_OBJECT
public:
    TournamentTableDealer(TournamentTableHost& host, int tableID, int seats, QObject* parent = nullptr);
    ~TournamentTableDealer() override;

    const table::TableState& state() const override { return state_; }
    QObject* tableObject() override { return this; }
    const table::HandDealer& dealer() const { return dealer_; }
    bool inHand() const { return dealer_.inProgress(); }
    int playerCount() const;
    QList<int> playerIDs() const;
    int freeSeats() const { return state_.def.seats - playerCount(); }
    qint64 chipsOf(int playerID) const;
    qint64 chipsAtTable() const { return dealer_.chipsAtTable(); }
    // The chips each player had when the hand in play (or the last one) began.
    qint64 startChipsOf(int seat) const { return startChips_[std::size_t(seat)]; }

    // Seats a player with his chips at a free seat; the seat, or -1 when the table is full.
    int seat(const Entrant& entrant);
    // Takes a player from his seat between hands; his chips, which go with him.
    qint64 unseat(int playerID);
    // Adds chips to a seat between hands (rebuy, add-on).
    void addChips(int playerID, qint64 chips);

    // Deals the next hand at the level's blinds; false when fewer than two players have chips.
    bool startHand(const BlindLevel& level, qint64 handNumber, std::uint64_t seed);
    // Plays the computer players' moves (and those of players who are away) until a player who is
    // here is to move or the hand is over. With `now` they move at once, else after the room's
    // action delay.
    void playOn(bool now);
    // True once after each hand's end: the tournament takes the table between hands.
    bool takeHandEnded() { return std::exchange(handEnded_, false); }

    // The commands of a player from the client. Opening the table's window follows it; closing
    // it leaves the tournament to nobody: a player stays in it, a watcher stops following.
    void join(int playerID, const std::optional<QString>& password) override;
    void requestDetails(int playerID) override;
    void leave(int playerID) override;
    // Refused: the tournament seats its players.
    bool takeSeat(int playerID, int seat) override;
    bool buyChips(int playerID, qint64 amount) override;
    // Back (playing) or away (sit out); the other statuses are not a tournament player's to set.
    void changeStatus(int playerID, std::optional<wire::SeatStatus> status) override;
    // A draw; the hand number is not asked for.
    bool returnCards(int playerID, qint64 handNumber, const QList<int>& indexes) override;
    bool showCards(int playerID, qint64 handNumber, int value) override;
    // Run it twice, straddles, posting early and rabbit hunting are not played here.
    void setRunItTwice(int, bool) override {}
    void setStraddle(int, bool) override {}
    void postBigBlind(int, qint64) override {}
    void askRabbitHunting(int, qint64) override {}
    // Refused: the dealer of a tournament table takes no tips.
    void tip(int playerID, qint64 value, bool upgrade) override;
    void chat(int playerID, const QString& text) override;
    void sayDealerLine(QJsonObject line) override { send(QStringLiteral("dealerChat"), std::move(line)); }
    // The player is back (sits in again) or away (his moves are made for him).
    void setAway(int playerID, bool away);
    bool isAway(int playerID) const;

    // The session's player watches this table (or sits here): he hears its messages.
    bool isWatched() const override { return watched_; }
    bool isHeard() const override { return watched_; }
    void setWatched(bool watched) { watched_ = watched; }
    void sendDetails();
    void send(const QString& op, QJsonObject fields = {});
    // Listens to the table's hands (the dealer's chat), after the table's own messages.
    void addHandObserver(table::HandObserver* observer) { dealer_.addObserver(observer); }
    // An amount of tournament chips as players read it.
    QString moneyText(qint64 amount) const override { return messages_.moneyText(amount); }
    // The table as the lobby's active tables list names it for the client.
    QJsonObject activeEntryJson() const;
    // Tells the watching client where the tournament stands (blinds, breaks, his place, the
    // field and the prizes): at each hand's start, when he sits down and when a break begins or
    // ends. The client counts the seconds down in between.
    void sendClock();

    void handStarting(const table::TableState& state, std::uint16_t dealt) override;
    void handEvent(const table::TableState& state, const poker::HandEvent& event) override;

private:
    const poker::HandEngine& handEngine() const override { return dealer_.engine(); }
    poker::ActionError take(int seat, const poker::Action& action) override;
    void warn(int playerID, const RoomText& text) override;
    // A move or draw the hand took: the turn clock stops and the hand goes on.
    void turnEnded();
    void turnStarted(int seat, bool draw);
    void computerMove(int seat, bool draw);
    bool turnStillRuns(int seat) const override;
    void turnTicked(int seat, int secondsLeft, bool timeBank) override;
    void turnTimedOut(int seat, bool draw) override;
    int viewer() const;
    void sendPlayerStatus(int seat);

    TournamentTableHost& host_;
    Room& room_;
    table::TableState state_;
    table::HandDealer dealer_;
    table::TableBroadcast messages_;
    std::array<qint64, poker::kMaxSeats> startChips_{};
    std::array<bool, poker::kMaxSeats> away_{};
    bool handEnded_ = false;
    bool watched_ = false;
    // The hand of the logged-in player at this table, kept in his hand history as a cash
    // table's is (dealt in: from the hand's start to its end).
    bool recording_ = false;
    int recordSeat_ = -1;
    int recordPlayer_ = 0;
    qint64 recordStartChips_ = 0;
    table::HandRecord record_;
    qint64 turnSerial_ = 0;
    int turnSeat_ = -1;
    table::TurnClock clock_{*this};
};

} // namespace room::tournament
