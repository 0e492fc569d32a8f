#pragma once

#include "engine/room/store/Wallet.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace room {
class Room;
}

namespace room::tickets {

// A kind of tournament ticket: what one entry of a tournament that accepts it is worth, in the
// smallest units of its currency (the tournament's buy-in; the fee is the house's).
struct TicketKind {
    int id = 0;
    QString name;
    int currencyID = 0;
    qint64 value = 0;
};

// The players' tournament tickets. The kinds come from the seed ("tickets"); how many of each a
// player holds is kept in the room's database (the seed's demo accounts start with theirs).
//
// A ticket is not money: the house issued it. A registration with a ticket takes one and, in the
// same transaction, the house puts the tournament's buy-in into it (from outside the room's
// books, like the house's other money); unregistering reverses both. The ticket stays recorded
// against the tournament until it starts, so a room killed before the start gives it back on its
// next run (the money went back outside with the tournament's pool).
//
// Message to the client, after a login and after every change of the player's tickets:
//   {"type":"tickets","tickets":[{"id":K,"name":..,"quantity":N,"currencyID":C,"value":U}]}
// (kinds the player holds none of are left out).
class TicketBook : public QObject {
    Q_OBJECT
public:
    explicit TicketBook(Room& room);
    static TicketBook* of(Room& room);

    const QMap<int, TicketKind>& kinds() const { return kinds_; }
    std::optional<TicketKind> kind(int ticketID) const;
    int quantity(int playerID, int ticketID);

    // A tournament entry paid with one ticket of the kind, the money of `moves` moving with it
    // (all in one transaction). `refundable`: kept against the tournament until it starts, so
    // giveBack() can return it. False (nothing changed, refusal() says why) when the player
    // holds none or the money cannot move.
    bool enter(int playerID, int ticketID, int tournamentID, bool refundable, const QList<store::Movement>& moves);
    // Undoes a refundable entry: the ticket back to the player, `moves` moving with it.
    bool giveBack(int playerID, int tournamentID, const QList<store::Movement>& moves);
    // The tournament started: its tickets are used for good.
    void entriesUsed(int tournamentID);

    QString refusal() const { return refusal_; }
    QJsonObject message(int playerID);
    // Tells the logged-in player about his tickets if he is `playerID`.
    void postTo(int playerID);

private:
    bool addQuantity(int playerID, int ticketID, int delta);
    // Changes the player's tickets (`tickets`) and moves `moves` in one transaction, then tells
    // him; false (nothing changed, refusal() says why; `failure` when nothing else does) else.
    bool change(int playerID, const QList<store::Movement>& moves, const QString& failure,
                const std::function<bool()>& tickets);

    Room& room_;
    QMap<int, TicketKind> kinds_;
    QString refusal_;
};

} // namespace room::tickets
