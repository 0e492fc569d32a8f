#pragma once

// The writer of a table's messages to its players: the table, its seats and the hand in play as
// the client reads them, and each event of a hand as the messages a table window hears. It reads
// the table state and sends through the sink it is given; it changes nothing in the table. (The
// engine's engine/table/TableMessages.cpp reads what this writes.)
//
// The table part of a message, its "info" (infoFor), is either the whole table as the viewer sees
// it, or only what changed since the last message to him:
//   whole:  "tableID", "handNumber", "previousHandNumber" (after the first hand), "variant",
//           "limitType", "smallBlind", "bigBlind", "button", "players" (every seat, in order),
//           "board" (with "board1" and "board2" when the hand runs twice), "pots"
//   change: "seats"  the seats that changed, each whole as in "players", with its "seat"
//           "board"  (with "board1", "board2" as above) when the board changed
//           "pots"   when the pots changed
//           the hand's fields ("tableID" ... "button") when one of them changed
// An info without "players" is a change; a message whose info would be empty carries none. The
// whole table is sent when a window opens on the table ("tableInfo"), with the first message of
// each hand (and its "reset"), to a new viewer, and when the window or the hand's record starts
// hearing the table: a record, and so its replay, starts with the whole table.

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace room::table {

class HandDealer;
struct TableOptions;

// An amount of a currency as players read it ("$1,250.50", "KD 0.025", "1,250" in chips).
struct MoneyFormat {
    QString symbol;
    int multiplier = 1; // smallest units per unit
    QString text(qint64 amount) const;
};

QJsonArray cardsJson(std::span<const poker::Card> cards);
// The wire's action for an engine's action, and for an applied action (an action that put the
// player all in is an all-in).
wire::Action wireAction(poker::ActionType type);
wire::Action wireAction(const poker::AppliedAction& action);
// The wire's game status of a street.
wire::GameStatus statusForStreet(poker::Street street);

class TableBroadcast {
public:
    // One message: its op and its fields (the sink adds the table and its info).
    using Sink = std::function<void(const QString& op, QJsonObject fields)>;

    TableBroadcast(const TableState& state, const HandDealer& dealer, const TableOptions& options);

    void setMoney(MoneyFormat money) { money_ = std::move(money); }
    // The pause the dealer keeps between hands: the offer to show a hand won without a showdown
    // lasts no longer, so that an answer in time finds the hand still the table's last.
    void setPauseBetweenHands(int ms) { pauseMs_ = ms; }
    // The seconds the offer to show runs.
    int showCardsSeconds() const;
    QString moneyText(qint64 amount) const { return money_.text(amount); }

    // The table as its window reads it when it opens.
    QJsonObject tableJson() const;
    // The table's seats, board and pots as the viewer (a player id, 0 for nobody) sees them:
    // his own cards, the others' only once shown.
    QJsonObject infoJson(int viewer) const;
    // Who hears the next message: the table's window, the record of the hand in play.
    struct Hearers {
        bool window = false;
        bool record = false;
    };
    // The info of the next message to the viewer (the whole table or what changed, see above);
    // it is taken as sent.
    QJsonObject infoFor(const QString& op, int viewer, Hearers hearers);
    // An info laid over an earlier one: the table as a player who applied both in turn has it.
    static void mergeInfo(QJsonObject& into, const QJsonObject& later);
    QJsonObject playerJson(int seat, int viewer) const;
    // The turn of the player at seat, with what he may do.
    QJsonObject turnJson(int seat, const poker::ActionLimits& limits, bool draw) const;

    // The messages of one event of the hand for the viewer. The end of the hand sends the
    // showdown's status and the offer to show; winners() follows once the pots are shown paid.
    // Without a sink (nobody hears the table) no message is shaped.
    void handEvent(const poker::HandEvent& event, int viewer, const Sink& send);
    // The winners of the hand, the chips moving to them, and the offer to see the rabbit. The
    // message the windows show names each winner once, with all he won; returns one line per
    // payout for the hand's record: in English ("Ada wins $12.50 with Two Pair, Kings and
    // Sevens") and as its parts ({"name","units","description"?}).
    struct PayoutLines {
        QStringList english;
        QJsonArray parts;
    };
    PayoutLines winners(int viewer, const Sink& send) const;

private:
    // The table as a viewer sees it, in the parts an info sends.
    struct View {
        QJsonObject hand;         // "tableID" ... "button"
        QList<QJsonObject> seats; // every seat, in order
        QJsonObject board;        // "board", and "board1", "board2" when run twice
        QJsonArray pots;
    };
    View viewOf(int viewer) const;
    static QJsonObject wholeInfo(const View& view);

    const TableState& state_;
    const HandDealer& dealer_;
    const TableOptions& options_;
    MoneyFormat money_;
    std::optional<wire::GameStatus> pendingStatus_; // a street's status, sent after its board
    bool atShowdown_ = false;
    int pauseMs_ = 0;
    // The table as the last info showed it, to whom, and who heard it.
    std::optional<View> sent_;
    int sentViewer_ = 0;
    Hearers sentHearers_;
};

} // namespace room::table
