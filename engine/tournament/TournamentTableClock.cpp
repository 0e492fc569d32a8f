/*
 * Keeps the clocks of open tournament tables moving between the room's messages. apply overwrites
 * a table's figures with those of the room and starts the one-second timer; tick then counts the
 * tables down until none is left. Both post tableTick after changing the figures, so a listener
 * finds the new values in the table.
 */
#include "engine/tournament/TournamentTableClock.h"

#include "engine/core/ObservableClass.h"
#include "engine/protocol/Wire.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/TournamentInfo.h"

#include <QCoreApplication>
#include <QPointer>

TournamentTableClock* TournamentTableClock::shared()
{
    // The application object owns the clock and deletes it. QPointer then turns null, so a later
    // call makes a new clock instead of returning a dangling pointer.
    static QPointer<TournamentTableClock> clock;
    if (!clock)
        clock = new TournamentTableClock(QCoreApplication::instance());
    return clock;
}

TournamentTableClock::TournamentTableClock(QObject* parent) : QObject(parent)
{
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TournamentTableClock::tick);
}

void TournamentTableClock::apply(const QJsonObject& m)
{
    const int tableID = m.value(QStringLiteral("tableID")).toInt();
    const auto table = TableManager::shared()->writableTable(tableID);
    if (!table || !table->isTournament())
        return;
    const QJsonObject t = m.value(QStringLiteral("table")).toObject();
    if (!table->summary)
        table->summary = std::make_shared<LobbyTable>();
    LobbyTable& s = *table->summary;
    // Missing seconds become 0 and negative ones are raised to 0, which countDown takes as a
    // stopped clock.
    s.secondsToBlindIncrease = qMax(0, t.value(QStringLiteral("secondsToBlindIncrease")).toInt());
    s.secondsToBreak = qMax(0, t.value(QStringLiteral("secondsToBreak")).toInt());
    s.breakState = t.value(QStringLiteral("breakState")).toInt();
    // These three fall back to the present value, so a message without them does not wipe what is
    // known.
    s.totalPlayers = t.value(QStringLiteral("totalPlayers")).toInt(s.totalPlayers);
    s.playersCount = t.value(QStringLiteral("playersCount")).toInt(s.playersCount);
    s.status = wire::TournamentStatus(t.value(QStringLiteral("status")).toInt(wire::toInt(s.status)));
    // A message without a place clears the old one, since an unset myPosition means that no place
    // is known.
    if (t.value(QStringLiteral("myPosition")).isDouble())
        s.myPosition = t.value(QStringLiteral("myPosition")).toInt();
    else
        s.myPosition.reset();
    table->pauseTime = qMax(0, m.value(QStringLiteral("pauseTime")).toInt());
    if (m.value(QStringLiteral("tournament")).isObject())
        table->tourneyInfo = TournamentInfo::fromJson(m.value(QStringLiteral("tournament")).toObject());
    // Starting a running QTimer begins its interval again, which would delay the next second for
    // the other tables.
    if (!timer_.isActive())
        timer_.start();
    postNotification(NotificationNames::tableTick, tableID);
}

void TournamentTableClock::countDown(ActiveTableModel& table)
{
    if (table.summary) {
        LobbyTable& s = *table.summary;
        if (s.secondsToBlindIncrease > 0)
            --s.secondsToBlindIncrease;
        // Acts just on the step from 1 to 0, and leaves a breakState that is already set as it is.
        if (s.secondsToBreak > 0 && --s.secondsToBreak == 0 && s.breakState == 0)
            s.breakState = -1;
    }
    if (table.pauseTime > 0)
        --table.pauseTime;
}

void TournamentTableClock::tick()
{
    // A window that hears of the tick may close its table: go over a copy.
    const QList<std::shared_ptr<ActiveTableModel>> tables = TableManager::shared()->writableTables();
    bool any = false;
    for (const auto& table : tables) {
        if (!table || !table->isTournament())
            continue;
        any = true;
        countDown(*table);
        postNotification(NotificationNames::tableTick, table->tableID);
    }
    // The next apply for an open tournament table starts it again.
    if (!any)
        timer_.stop();
}
