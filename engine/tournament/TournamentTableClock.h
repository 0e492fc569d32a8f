#pragma once

// The clocks of the player's open tournament tables. The room says where a table's tournament
// stands (seconds to the next blind level and to the next break, a break running, the player's
// place, the field and the prizes) at each hand's start and when a break begins or ends; in
// between, this counts those seconds down once a second, and each tournament table's window
// hears of every second (tableTick, with the table's id) to redraw its strip and pause veil.
// It runs while a tournament table is open.

#include <QJsonObject>
#include <QObject>
#include <QTimer>

struct LobbyTable;
class ActiveTableModel;

class TournamentTableClock : public QObject {
    Q_OBJECT
public:
    static TournamentTableClock* shared();

    // The room's word on a table ({"tableID", "table": its clocks and the player's place,
    // "pauseTime", "tournament": the field and the prizes}); the table's window hears of it.
    void apply(const QJsonObject& message);
    // One second passes for every open tournament table.
    void tick();
    // One second off a table's clocks: a break that was seconds away is due with the next hand.
    static void countDown(ActiveTableModel& table);

    bool isRunning() const { return timer_.isActive(); }

private:
    explicit TournamentTableClock(QObject* parent);
    QTimer timer_;
};
