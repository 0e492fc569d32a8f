/*
 * Keeps the players' tournament tickets: the kinds come from the account seed and stay in memory,
 * the counts and the refundable entries live in the database. enter() and giveBack() both go
 * through change(), which puts the ticket's move and the wallet's into one transaction and posts
 * the new counts after the commit. When either returns false, refusal_ holds the reason. An entry
 * row lasts until giveBack() returns the ticket or entriesUsed() drops the row; rows still there
 * at construction are given back.
 */
#include "engine/room/tickets/TicketBook.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/store/Database.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace room::tickets {

namespace {

// More of one kind than anybody is given: a seed count past it is left out.
constexpr qint64 mostHeld = 1000000;

QMap<int, TicketKind> kindsFrom(const QJsonArray& entries)
{
    QMap<int, TicketKind> kinds;
    for (const auto& v : entries) {
        const QJsonObject o = v.toObject();
        TicketKind k;
        k.id = o.value(QStringLiteral("id")).toInt(0);
        k.name = o.value(QStringLiteral("name")).toString();
        k.currencyID = o.value(QStringLiteral("currencyID")).toInt(0);
        k.value = o.value(QStringLiteral("value")).toInteger(-1);
        // A missing value reads as -1 and drops the entry, while 0 is accepted. Of two entries
        // with the same id the first is kept.
        if (k.id <= 0 || k.name.isEmpty() || k.currencyID <= 0 || k.value < 0 || kinds.contains(k.id))
            continue; // a broken entry is left out
        kinds.insert(k.id, k);
    }
    return kinds;
}

} // namespace

TicketBook::TicketBook(Room& room) : QObject(&room), room_(room)
{
    setObjectName(QStringLiteral("ticketBook"));
    const QJsonObject seed = room.accountStore().seed();
    kinds_ = kindsFrom(seed.value(QStringLiteral("tickets")).toArray());
    const QJsonArray accounts = seed.value(QStringLiteral("accounts")).toArray();
    // Copied into the migration step along with the accounts, so the step does not depend on this
    // object.
    const QMap<int, TicketKind> kinds = kinds_;
    room.database().migrate(
        QStringLiteral("tickets"),
        {{1,
          {QStringLiteral("CREATE TABLE tickets_held (player_id INTEGER NOT NULL, ticket_id INTEGER NOT NULL,"
                          " quantity INTEGER NOT NULL CHECK (quantity >= 0), PRIMARY KEY (player_id, ticket_id))"),
           // A ticket entered into a tournament that has not started: given back if it is left.
           QStringLiteral("CREATE TABLE tickets_entries (tournament_id INTEGER NOT NULL, player_id INTEGER NOT NULL,"
                          " ticket_id INTEGER NOT NULL, PRIMARY KEY (tournament_id, player_id))")},
          [accounts, kinds](store::Database& db) {
              for (const auto& a : accounts) {
                  const QJsonObject account = a.toObject();
                  const int playerID = account.value(QStringLiteral("id")).toInt(0);
                  const QJsonObject held = account.value(QStringLiteral("tickets")).toObject();
                  for (auto it = held.begin(); it != held.end(); ++it) {
                      // A key that is not a number reads as 0, which no kind has, so the check
                      // below drops it.
                      const int ticketID = it.key().toInt();
                      const qint64 count = it.value().toInteger(0);
                      // A count of 1000000 is still taken, 1000001 is left out.
                      if (playerID <= 0 || !kinds.contains(ticketID) || count <= 0 || count > mostHeld)
                          continue;
                      if (!db.exec(QStringLiteral("INSERT INTO tickets_held (player_id, ticket_id, quantity) VALUES (?, ?, ?)"),
                                   {playerID, ticketID, count}))
                          return false;
                  }
              }
              return true;
          }}});

    // Tickets entered into tournaments by a room that ended before they started are their
    // players' again (the tournaments' money went back outside when the room started).
    store::Database& db = room.database();
    // The rows are read out and the query finished before the transaction below changes the same
    // table.
    QList<QPair<int, int>> left;
    QSqlQuery& q = db.query(QStringLiteral("SELECT player_id, ticket_id FROM tickets_entries"));
    while (q.next())
        left.append({q.value(0).toInt(), q.value(1).toInt()});
    q.finish();
    if (!left.isEmpty()) {
        // Giving back and deleting succeed or fail together: otherwise a ticket could be given
        // back again at the next start, or lost. A player with two entries of one kind gets 1
        // added twice.
        const bool ok = db.transaction([&] {
            for (const auto& [playerID, ticketID] : left)
                if (!addQuantity(playerID, ticketID, 1))
                    return false;
            return db.exec(QStringLiteral("DELETE FROM tickets_entries"));
        });
        if (!ok)
            qCWarning(lcRoom) << "tickets left in tournaments not given back" << db.lastError();
    }

    room.onSessionChanged([this] {
        if (const auto me = room_.sessionPlayerID())
            room_.post(message(*me));
    });
}

TicketBook* TicketBook::of(Room& room)
{
    return room.findChild<TicketBook*>(QStringLiteral("ticketBook"), Qt::FindDirectChildrenOnly);
}

std::optional<TicketKind> TicketBook::kind(int ticketID) const
{
    const auto it = kinds_.constFind(ticketID);
    return it == kinds_.constEnd() ? std::nullopt : std::optional<TicketKind>(*it);
}

int TicketBook::quantity(int playerID, int ticketID)
{
    return room_.database()
        .value(QStringLiteral("SELECT quantity FROM tickets_held WHERE player_id = ? AND ticket_id = ?"), {playerID, ticketID}, 0)
        .toInt();
}

bool TicketBook::addQuantity(int playerID, int ticketID, int delta)
{
    store::Database& db = room_.database();
    // Adding creates the row when the player has none of this kind; excluded.quantity is the count
    // the insert brought.
    if (delta > 0)
        return db.exec(QStringLiteral("INSERT INTO tickets_held (player_id, ticket_id, quantity) VALUES (?, ?, ?)"
                                      " ON CONFLICT (player_id, ticket_id) DO UPDATE SET quantity = quantity + excluded.quantity"),
                       {playerID, ticketID, delta});
    // The condition keeps the count from going below zero. Taking 1 (delta -1) from 1 leaves a row
    // with 0; taking 1 from 0 matches no row, so the result is false.
    QSqlQuery& q = db.query(QStringLiteral("UPDATE tickets_held SET quantity = quantity + ? WHERE player_id = ? AND ticket_id = ?"
                                           " AND quantity >= ?"),
                            {delta, playerID, ticketID, -delta});
    const bool changed = q.isActive() && q.numRowsAffected() == 1;
    q.finish();
    return changed;
}

bool TicketBook::enter(int playerID, int ticketID, int tournamentID, bool refundable, const QList<store::Movement>& moves)
{
    // Cleared first, because change() puts in its general text only when no reason is set.
    refusal_.clear();
    if (!kinds_.contains(ticketID) || quantity(playerID, ticketID) < 1) {
        refusal_ = QStringLiteral("You have no ticket for this tournament.");
        return false;
    }
    store::Database& db = room_.database();
    return change(playerID, moves, QStringLiteral("The ticket could not be used."), [&] {
        // Only a refundable entry leaves a row, so giveBack() refuses the others. The row's key is
        // tournament and player: a second refundable entry fails, and the ticket just taken is
        // restored with the rollback.
        return addQuantity(playerID, ticketID, -1)
               && (!refundable
                   || db.exec(QStringLiteral("INSERT INTO tickets_entries (tournament_id, player_id, ticket_id) VALUES (?, ?, ?)"),
                              {tournamentID, playerID, ticketID}));
    });
}

bool TicketBook::giveBack(int playerID, int tournamentID, const QList<store::Movement>& moves)
{
    refusal_.clear();
    store::Database& db = room_.database();
    const int ticketID = db.value(QStringLiteral("SELECT ticket_id FROM tickets_entries WHERE tournament_id = ? AND player_id = ?"),
                                  {tournamentID, playerID}, 0)
                             .toInt();
    // Kinds have ids from 1 up, so 0 can stand for no entry.
    if (ticketID == 0) {
        refusal_ = QStringLiteral("No ticket was entered.");
        return false;
    }
    return change(playerID, moves, QStringLiteral("The ticket could not be given back."), [&] {
        return db.exec(QStringLiteral("DELETE FROM tickets_entries WHERE tournament_id = ? AND player_id = ?"), {tournamentID, playerID})
               && addQuantity(playerID, ticketID, 1);
    });
}

bool TicketBook::change(int playerID, const QList<store::Movement>& moves, const QString& failure,
                        const std::function<bool()>& tickets)
{
    const bool ok = room_.database().transaction([&] {
        // The ticket moves first; if the wallet then refuses, returning false undoes that as well,
        // and the wallet's reason is kept for the caller.
        if (!tickets())
            return false;
        if (!moves.isEmpty() && !room_.wallet().move(moves)) {
            refusal_ = room_.wallet().refusal();
            return false;
        }
        return true;
    });
    if (!ok) {
        if (refusal_.isEmpty())
            refusal_ = failure;
        return false;
    }
    // Waits for the commit, since the message reads the counts from the database and must not show
    // a change that is later rolled back.
    room_.database().afterCommit([this, playerID] { postTo(playerID); });
    return true;
}

void TicketBook::entriesUsed(int tournamentID)
{
    // Deletes the rows without adding to the counts: the tickets are spent, and the next start
    // finds nothing to give back.
    if (!room_.database().exec(QStringLiteral("DELETE FROM tickets_entries WHERE tournament_id = ?"), {tournamentID}))
        qCWarning(lcRoom) << "tournament" << tournamentID << "tickets not marked used" << room_.database().lastError();
}

QJsonObject TicketBook::message(int playerID)
{
    QJsonArray list;
    QSqlQuery& q = room_.database().query(
        QStringLiteral("SELECT ticket_id, quantity FROM tickets_held WHERE player_id = ? AND quantity > 0 ORDER BY ticket_id"),
        {playerID});
    QList<QPair<int, int>> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toInt()});
    q.finish();
    for (const auto& [ticketID, count] : rows) {
        const auto k = kind(ticketID);
        // A held ticket whose kind the seed does not list keeps its row but is not shown.
        if (!k)
            continue;
        list.append(QJsonObject{{"id", k->id},
                                {"name", k->name},
                                {"quantity", count},
                                {"currencyID", k->currencyID},
                                {"value", k->value}});
    }
    return {{"type", "tickets"}, {"tickets", list}};
}

void TicketBook::postTo(int playerID)
{
    // Without a session the optional is empty and equals no id, so nothing is posted; the same
    // goes for a player other than the logged-in one.
    if (room_.sessionPlayerID() == playerID)
        room_.post(message(playerID));
}

} // namespace room::tickets
