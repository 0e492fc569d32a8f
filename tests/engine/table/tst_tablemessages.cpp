// The room's chip moves and tournament messages reach a table window through the engine's game
// delegate: each becomes its callback, with its table, player and amount, for the windows of that
// table only. The tournament's pause is kept in the table's model before the callback, and the
// seats a table's info changed are named in it.
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/ServerMsg.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PokerGameHandleDelegate.h"
#include "engine/table/TableManager.h"
#include "support/GameMessages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

class Window : public PokerGameHandleDelegate {
public:
    explicit Window(int table) : table(table) { ServerMessageHandler::shared()->addGameDelegate(this); }
    std::optional<int> gameTableID() const override { return table; }

    int table;
    QStringList heard;

    static QString of(const ServerMsg& m)
    {
        return QStringLiteral("%1 %2 %3").arg(m.tableID.value_or(-1)).arg(m.playerID.value_or(-1)).arg(m.value);
    }
    void chipsMovedFromPot(const ServerMsg& m) override { heard << QStringLiteral("fromPot ") + of(m); }
    void chipsMovedToPot(const ServerMsg& m) override { heard << QStringLiteral("toPot ") + of(m); }
    void addonOffered(const ServerMsg& m) override { heard << QStringLiteral("addon ") + of(m); }
    void reEntryOffered(const ServerMsg& m) override { heard << QStringLiteral("reEntry ") + of(m); }
    void tournamentEnded(int tournamentID) override { heard << QStringLiteral("ended %1").arg(tournamentID); }
    void pauseChanged() override
    {
        const auto model = TableManager::shared()->getActiveTable(table);
        heard << QStringLiteral("pause %1 %2").arg(model->pauseTime).arg(model->info->pauseViewSuppressed);
    }
};

void send(int tableID, const QString& op, QJsonObject extra = {}) { testsupport::sendGameMessage(tableID, op, std::move(extra)); }

} // namespace

class TestTableMessages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TableManager::shared()->clear();
        for (int id : {5, 7})
            TableManager::shared()->addActiveTable(std::make_shared<ActiveTableModel>(id));
    }

    void messageBecomesItsCallback_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("heard");
        QTest::newRow("chips from the pot") << "chipsFromPot" << QJsonObject{{"playerID", 41}, {"value", 250}} << "fromPot 5 41 250";
        QTest::newRow("chips to the pot") << "chipsToPot" << QJsonObject{{"playerID", 41}, {"value", 30}} << "toPot 5 41 30";
        QTest::newRow("add-on offered") << "addon" << QJsonObject{{"playerID", 7}, {"value", 20}} << "addon 5 7 20";
        QTest::newRow("re-entry offered") << "reEntry" << QJsonObject{{"playerID", 7}} << "reEntry 5 7 0";
        QTest::newRow("tournament ended") << "tournamentEnded" << QJsonObject{{"tournamentID", 3001}} << "ended 3001";
        QTest::newRow("break") << "pause" << QJsonObject{{"value", 300}} << "pause 300 0";
        QTest::newRow("break during a hand") << "pause" << QJsonObject{{"value", 300}, {"suppressed", true}} << "pause 300 1";
        QTest::newRow("break over") << "pause" << QJsonObject{{"value", 0}} << "pause 0 0";
    }
    void messageBecomesItsCallback()
    {
        QFETCH(QString, op);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, heard);
        Window five(5), seven(7);
        send(5, op, fields);
        QCOMPARE(five.heard, QStringList{heard});
        QVERIFY(seven.heard.isEmpty());
    }

    // The engine says which seats a table's info changed, and keeps them until the table's view
    // takes them: a stack, a new occupant, a seat emptied; a seat as it was is not named.
    void changedSeatsAreNamed()
    {
        const auto seat = [](int id, qint64 chips) {
            return id ? QJsonObject{{"playerID", id}, {"name", QStringLiteral("P%1").arg(id)}, {"chips", chips}}
                      : QJsonObject{{"playerID", 0}};
        };
        const auto info = [&](const QList<QJsonObject>& seats) {
            QJsonArray players;
            for (const QJsonObject& o : seats)
                players.append(o);
            ServerMessageHandler::shared()->handle(QJsonObject{
                {"type", "game"}, {"op", "players"}, {"tableID", 5}, {"info", QJsonObject{{"players", players}}}});
        };
        const auto model = TableManager::shared()->getActiveTable(5);
        QVERIFY(model);
        info({seat(11, 100), seat(12, 100), seat(0, 0)});
        QCOMPARE(model->changedSeats, (QList<int>{0, 1, 2})); // a new seating: every seat
        model->changedSeats.clear(); // the view drew them
        info({seat(11, 100), seat(12, 100), seat(0, 0)});
        QCOMPARE(model->changedSeats, QList<int>{});
        info({seat(11, 90), seat(12, 100), seat(0, 0)});
        info({seat(11, 90), seat(0, 0), seat(13, 50)}); // still kept: seat 0 from before
        QCOMPARE(model->changedSeats, (QList<int>{0, 1, 2}));
    }

    // A table without a model in the engine is not called at all.
    void unknownTableIsNotCalled()
    {
        Window nine(9);
        send(9, QStringLiteral("chipsFromPot"), {{"playerID", 41}, {"value", 250}});
        send(9, QStringLiteral("tournamentEnded"), {{"tournamentID", 3001}});
        QVERIFY(nine.heard.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTableMessages)
#include "tst_tablemessages.moc"
