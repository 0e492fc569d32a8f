#pragma once

#include "engine/protocol/Wire.h"
#include "engine/room/RoomText.h"
#include "engine/room/poker/BettingRound.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace room::poker {
class HandEngine;
}

namespace room::table {

struct TableState;

// A table a player sits at or watches, whatever its kind: a cash table (TableDealer) or a table
// of a running tournament (TournamentTableDealer). The room's table commands reach a table
// through this interface (TableRouter), and so does the chat. Each kind answers a command in its
// own way (a tournament table has no seat to take and no tip for the dealer); a player's move is
// checked here, once for every kind, and each fault is told with one text wherever it happens.
// A refused command changes nothing and is told to the player who sent it.
class SeatedTable {
public:
    virtual ~SeatedTable();

    // The largest amount a command may carry (a move, a buy-in, a tip), in the table's units.
    static constexpr qint64 maxAmount = 1'000'000'000'000'000LL;

    // What the table holds and shows.
    virtual const TableState& state() const = 0;
    int tableID() const;
    // The seat of a player, -1 when he does not sit here.
    int seatOf(int playerID) const;
    // The table as a Qt object: the parent of what lives as long as the table (its chatter).
    virtual QObject* tableObject() = 0;
    // An amount of the table's chips as players read it.
    virtual QString moneyText(qint64 amount) const = 0;

    // The session's client follows the table (its window is open, or he sits here).
    virtual bool isWatched() const = 0;
    // Whether the table's messages go anywhere now (to a follower, or into a hand record).
    virtual bool isHeard() const = 0;
    // The seat whose move the hand waits for, -1 when none (no hand, or a draw).
    int seatToMove() const;
    // A player who sits here or follows the table may write in its chat.
    bool isPresent(int playerID) const { return seatOf(playerID) >= 0 || isWatched(); }

    // The commands of a player (the logged-in one, or a test's scripted one).
    virtual void join(int playerID, const std::optional<QString>& password) = 0;
    // The client asks for the whole table (it opens or redraws its window).
    virtual void requestDetails(int playerID) = 0;
    virtual void leave(int playerID) = 0;
    virtual bool takeSeat(int playerID, int seat) = 0;
    // Chips for a cash table's seat; at a tournament table the answer to its rebuy or add-on
    // offer (-1 declines, 1 or 2 the number taken).
    virtual bool buyChips(int playerID, qint64 amount) = 0;
    // Sit out, back, leave the seat; nothing for a status the wire does not use.
    virtual void changeStatus(int playerID, std::optional<wire::SeatStatus> status) = 0;
    // A player's move from the client: checked here, then handed to the hand.
    bool act(int playerID, wire::Action action, qint64 amount);
    virtual bool returnCards(int playerID, qint64 handNumber, const QList<int>& indexes) = 0;
    // The winner of a pot taken without a showdown shows his hand (value 1) while the hand he
    // was offered it for is still the table's last.
    virtual bool showCards(int playerID, qint64 handNumber, int value) = 0;
    virtual void setRunItTwice(int playerID, bool on) = 0;
    virtual void setStraddle(int playerID, bool on) = 0;
    virtual void postBigBlind(int playerID, qint64 handNumber) = 0;
    virtual void askRabbitHunting(int playerID, qint64 handNumber) = 0;
    virtual void tip(int playerID, qint64 value, bool upgrade) = 0;
    // A player's line in the table's chat (checked by the chat service), a computer player's
    // too, and a line of the dealer's: the fields of op "dealerChat" ({"name","playerID","parts"}).
    virtual void chat(int playerID, const QString& text) = 0;
    virtual void sayDealerLine(QJsonObject line) = 0;

    // Why a move is refused before the hand sees it: one text for each fault, at every table.
    enum class Fault { notSeated, notYourTurn, invalidAmount, unknownAction };
    static RoomText refusal(Fault fault);
    static RoomText refusal(poker::ActionError error);

protected:
    // A move the table makes for a player (a computer player's decision, a fold for a player
    // whose time ran out or who left): checked as the player's own moves are.
    bool move(int playerID, const poker::Action& action);

    virtual const poker::HandEngine& handEngine() const = 0;
    // The hand takes a checked move of the player at `seat`; an error leaves it unchanged.
    virtual poker::ActionError take(int seat, const poker::Action& action) = 0;
    // Tells a refusal to the player who sent the command (only when his client is on this link).
    virtual void warn(int playerID, const RoomText& text) = 0;

private:
    bool move(int playerID, std::optional<poker::ActionType> type, qint64 amount);
};

} // namespace room::table
