#pragma once

#include "engine/room/table/HandRecord.h"
#include "engine/room/table/TableDefs.h"
#include "engine/room/table/TableHost.h"
#include "engine/room/table/TableOptions.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace room {
class Room;
}

namespace room::table {

class HandArchive;
class TableDealer;

// The cash tables of the room: one dealer per table, opened when first used, and the hand history.
// The table commands reach a table through the TableRouter, whatever its kind. Its dealers call
// back through TableHost.
class TableService : public QObject, public TableHost {
    Q_OBJECT
public:
    explicit TableService(Room& room);
    ~TableService() override;
    static TableService* of(Room& room);

    TableOptions options;
    const TableOptions& tableOptions() const override { return options; }

    // Tables. A table is opened (with its computer players) when it is first used. Definitions
    // come from the lobby directory; added ones (tests, benchmarks) take precedence.
    void setDefinitions(const QList<TableDef>& definitions);
    void addDefinition(const TableDef& definition);
    std::optional<TableDef> definition(int tableID) const;
    TableDealer* table(int tableID, bool open = true);
    // Hooks run with each table as it opens, before its first hand (the chat's dealer lines).
    void onTableOpened(std::function<void(TableDealer*)> hook) { openHooks_.append(std::move(hook)); }
    QList<TableDealer*> openTables() const;
    // The same by table id, without a list made for the caller (read after every hand).
    const QHash<int, TableDealer*>& openTablesByID() const { return tables_; }

    // Hand numbers go on from the last run's: a number is never given to two hands.
    qint64 nextHandNumber() override;
    // The deals of a run follow from options.seed and the hands dealt in this run, not from the
    // hand numbers (those go on from the last run's).
    std::uint64_t nextSeed() override { return options.seed + std::uint64_t(100000 + handsThisRun_) * 0x9E3779B97F4A7C15ull; }

    // Names of players; computer players are named by their dealer.
    std::function<QString(int playerID)> playerName;
    QString nameOf(int playerID) const override;
    Room& room() const override { return room_; }

    // Hand history of the logged-in player. A record keeps the hand's actions (what a replay
    // plays), each with the table's info only where it changed, packed; the oldest records go
    // beyond options.historyHands per player or options.historyBytes in all. The records are
    // kept in the room's database and read back when the room starts.
    void recordHand(int playerID, HandRecord record) override;
    QList<const HandRecord*> history(int playerID) const; // newest first
    const HandRecord* hand(qint64 handNumber) const;
    qsizetype historyBytes() const { return historyBytes_; }
    // The packed form of a hand and back: the table at the start and the messages a replay plays.
    static QByteArray packReplay(const QJsonObject& startInfo, const QJsonArray& messages);
    static std::pair<QJsonObject, QJsonArray> unpackReplay(const QByteArray& packed);

    // The tables the logged-in player watches or sits at, in table order. The client hears
    // them as its active tables after a login, a resumed session and a join.
    QList<TableDealer*> activeTables() const;
    void postActiveTables() override;

    // Chips sitting at tables in a currency (stacks and chips in play), for the money audit.
    qint64 chipsOnTables(int currencyID) const;
    // What a player would get back in a currency if every table closed now.
    qint64 chipsOwed(int playerID, int currencyID) const;
    // The room closes: every table gives its chips back to the wallets.
    void closeTables();

private:
    Room& room_;
    QHash<int, TableDef> definitions_;
    QHash<int, TableDealer*> tables_;
    QList<std::function<void(TableDealer*)>> openHooks_;
    void forgetHand(qint64 handNumber);

    qint64 handCounter_ = 100000;
    qint64 handsReserved_ = 100000; // numbers up to this one are written as taken
    qint64 handsThisRun_ = 0;
    std::unique_ptr<HandArchive> archive_; // the records below, in the room's database
    QMap<qint64, HandRecord> hands_;       // oldest first
    QHash<int, QList<qint64>> historyByPlayer_;
    qsizetype historyBytes_ = 0;
};

} // namespace room::table
