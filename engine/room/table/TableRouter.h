#pragma once

#include <QObject>

#include <functional>

namespace room {
class Room;
}

namespace room::table {

class SeatedTable;

// The room's table commands: each is read from its JSON once, here, and handed to its table
// whatever the table's kind (a cash table, a tournament's table) through SeatedTable. Each kind
// of table tells the router how to find its tables (addTables). A table the client knows alone
// (the replay table) is left to it; a table no kind knows is refused with a warning.
//
// Commands (the client's; "tableID" in each):
//   joinTable {password?}, getTableDetails, leaveTable, takeSeat {seat}, buyChips {amount},
//   changeTableStatus {status}, playerAction {action, amount}, returnCards {handNumber, cards},
//   showCards {handNumber, value}, setRunItTwice {active}, setStraddle {value},
//   postBigBlind {handNumber}, askRabbitHunting {handNumber}, tipUpgrade {value},
//   tipChange {value}, setPreAction (kept by the client; accepted, nothing more)
// A number the wire does not use (an action, a status) is refused here, before any table sees it.
class TableRouter : public QObject {
    Q_OBJECT
public:
    explicit TableRouter(Room& room);
    ~TableRouter() override;
    static TableRouter* of(Room& room);

    // The table of an id among one kind's tables, or null; `open`: a cash table not yet open
    // opens for it.
    using Finder = std::function<SeatedTable*(int tableID, bool open)>;
    // A kind of table; the kinds added later are asked first.
    void addTables(Finder finder);
    SeatedTable* table(int tableID, bool open = true) const;
    // Hooks run after a player took a seat (the options he plays with follow him to it).
    void onSeatTaken(std::function<void(SeatedTable& table, int playerID)> hook) { seatHooks_.append(std::move(hook)); }

private:
    void install();

    Room& room_;
    QList<Finder> finders_;
    QList<std::function<void(SeatedTable&, int)>> seatHooks_;
};

} // namespace room::table
