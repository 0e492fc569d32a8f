// The table part ("info") of the room's table messages: the whole table where a window opens or a
// hand starts, else only what changed, each player seeing his own cards and no one else's until
// they are shown. The engine applies what comes and ends with the table the room has.
#include "engine/room/Room.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/protocol/Wire.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfoReader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

using room::table::TableBroadcast;
using room::table::TableDealer;

namespace {

constexpr int currency = 1;
constexpr int ann = 7, ben = 8; // the two players the test plays for, at seats 0 and 1

// A table of the room with its messages to the session's player, played through: every human
// turn is checked or called (a draw stands pat), each message's info is applied to the model the
// engine keeps, and a fault of the info is noted.
struct PlayedTable {
    PlayedTable(room::Room& room, const room::table::TableDef& def) : room(room), model(def.id)
    {
        auto* service = room::table::TableService::of(room);
        service->addDefinition(def);
        table = service->table(def.id);
        table->setPaused(true);
        QObject::connect(&room, &room::Room::message, &context, [this](const QJsonObject& m) { heard(m); });
        table->join(viewer, std::nullopt);
    }

    void heard(const QJsonObject& m)
    {
        if (m.value("type").toString() != "game" || m.value("tableID").toInt() != table->definition().id)
            return;
        const QString op = m.value("op").toString();
        const int playerID = m.value("playerID").toInt();
        if (op == "reset")
            shown.clear();
        if (op == "cards" && m.value("shown").toBool())
            shown.insert(playerID);
        const bool hasInfo = m.contains("info");
        const QJsonObject info = m.value("info").toObject();
        const bool whole = info.contains("players");
        if (hasInfo && !whole)
            ++partial;
        if (expectWhole && !whole)
            fault(op + ": the first message to a new viewer is not the whole table");
        expectWhole = false;
        // Nobody sees the cards of another before they are shown.
        for (const auto& v : info.value(whole ? "players" : "seats").toArray()) {
            const QJsonObject seat = v.toObject();
            const int id = seat.value("playerID").toInt();
            if (seat.contains("cards") && id != viewer && !shown.contains(id))
                fault(QStringLiteral("%1: player %2's cards shown to %3").arg(op).arg(id).arg(viewer));
        }
        // A move changes its own seat only (a check not even that; the pots too, when it
        // collects). The room's hand may be a street ahead of its messages: the player's own
        // strength may come early.
        const int acting = model.info ? model.info->seatIndex(playerID).value_or(-1) : -1;
        if (op == "acted" && hasInfo && !whole) {
            QList<int> seats;
            bool others = false;
            for (const auto& v : info.value("seats").toArray()) {
                QJsonObject seat = v.toObject();
                seats.append(seat.value("seat").toInt());
                if (seats.last() == acting)
                    continue;
                QJsonObject was = sent.value(seats.last());
                seat.remove("strength");
                was.remove("strength");
                others = others || seat != was;
            }
            QStringList keys = info.keys();
            keys.removeAll("seats");
            keys.removeAll("pots");
            if (others || !keys.isEmpty())
                fault(QStringLiteral("acted by seat %1: %2")
                          .arg(acting)
                          .arg(QString::fromUtf8(QJsonDocument(info).toJson(QJsonDocument::Compact))));
            ++movesSeen;
        }

        for (const auto& v : info.value(whole ? "players" : "seats").toArray())
            sent.insert(v.toObject().value("seat").toInt(), v.toObject());

        // The table as the room has it, asked for at a turn: the info applied so far is the same.
        const bool check = op == "tableInfo" && std::exchange(checkAsked, false);
        const TableChange change = hasInfo ? TableInfoReader::apply(model, info) : TableChange{};
        if (check) {
            ++checks;
            if (!change.seats.isEmpty() || change.board || change.pots || change.hand)
                fault(QStringLiteral("the table applied differs from the room's in seats %1 board %2 pots %3 hand %4")
                          .arg(QString::number(change.seats.value(0, -1)))
                          .arg(change.board)
                          .arg(change.pots)
                          .arg(change.hand));
            answer();
        }

        if (op == "turn") {
            const QJsonObject turn = m.value("turn").toObject();
            const int id = turn.value("playerID").toInt();
            if (id == ann || id == ben) {
                pending = {id, turn.value("canCheck").toBool() ? wire::Action::check : wire::Action::call, false};
                checkAsked = true;
                table->sendDetails();
            }
        } else if (op == "drawTurn" && (playerID == ann || playerID == ben)) {
            pending = {playerID, wire::Action::check, true};
            checkAsked = true;
            table->sendDetails();
        } else if (op == "winners") {
            ++hands;
        }
    }

    // The human whose turn it is plays (later, as a client's command would come).
    void answer()
    {
        if (!pending.playerID)
            return;
        const Pending p = std::exchange(pending, {});
        const qint64 hand = model.info->handNumber;
        QTimer::singleShot(0, &context, [this, p, hand] {
            if (atTurn)
                atTurn();
            if (p.draw)
                table->returnCards(p.playerID, hand, {});
            else
                table->act(p.playerID, p.action, 0);
        });
    }

    void fault(const QString& f)
    {
        if (faults.size() < 10)
            faults << f;
    }

    struct Pending {
        int playerID = 0;
        wire::Action action = wire::Action::check;
        bool draw = false;
    };

    room::Room& room;
    TableDealer* table = nullptr;
    ActiveTableModel model;
    int viewer = ann;
    QSet<int> shown;             // the players whose cards were shown this hand
    QHash<int, QJsonObject> sent; // each seat as the room last sent it
    bool expectWhole = true;
    bool checkAsked = false;
    Pending pending;
    std::function<void()> atTurn; // runs before a human's move
    int hands = 0, partial = 0, movesSeen = 0, checks = 0;
    QStringList faults;
    QObject context;
};

} // namespace

class TestRoomTableInfo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("POKER_ROOM_DIR", dir.path().toUtf8());
        room = std::make_unique<room::Room>();
        room->setActionDelay(0);
        room->clientConnected();
        room->setSessionPlayer(ann);
    }
    void cleanupTestCase() { room.reset(); }

    // Hands played with two players at the table besides computer players. A move's message
    // carries its seat alone; no message shows anyone the cards of another; the table applied
    // from the messages is the room's at every turn; and when the link's player changes in the
    // middle of a hand, the new one gets the whole table as he sees it.
    void messagesSayWhatChanged_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("seats");
        QTest::addColumn<bool>("switchViewer");
        QTest::newRow("hold'em heads-up") << 0 << 0 << 2 << false;
        QTest::newRow("hold'em six-handed") << 0 << 0 << 6 << false;
        QTest::newRow("omaha") << 1 << 1 << 4 << false;
        QTest::newRow("triple draw") << 14 << 2 << 3 << false;
        QTest::newRow("another player on the link") << 0 << 0 << 4 << true;
    }
    void messagesSayWhatChanged()
    {
        QFETCH(int, variant);
        QFETCH(int, limit);
        QFETCH(int, seats);
        QFETCH(bool, switchViewer);
        room->setSessionPlayer(ann);
        room::table::TableDef def;
        def.id = ++lastTable;
        def.name = QStringLiteral("Info %1").arg(def.id);
        def.variant = variant;
        def.limitType = limit;
        def.seats = seats;
        def.computerPlayers = seats - 2;
        def.smallBlind = 5;
        def.bigBlind = 10;
        def.minBuyIn = 100;
        def.maxBuyIn = 1000;
        def.currencyID = currency;
        PlayedTable t(*room, def);
        for (const int id : {ann, ben}) {
            room->wallet().setBalance(id, currency, 100'000);
            int free = 0;
            while (free < seats && t.table->state().seats[std::size_t(free)].playerID != 0)
                ++free;
            QVERIFY(t.table->takeSeat(id, free));
            QVERIFY(t.table->buyChips(id, 1000));
        }
        if (switchViewer) {
            // At the first turn of a human after changes have been sent (a human has a turn in
            // the first hand, but may be out of chips after it), Ben takes the link: everything
            // after is his view, starting with the whole table.
            t.atTurn = [&t, this] {
                if (t.partial < 1 || t.viewer == ben)
                    return;
                for (int i = 0; i < 20; ++i) // what was sent to Ann reaches her first
                    QCoreApplication::processEvents();
                room->setSessionPlayer(ben);
                t.viewer = ben;
                t.model.info.reset(); // his client has its own table
                t.expectWhole = true;
            };
        }
        t.table->setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT((t.hands >= 4 && (!switchViewer || t.viewer == ben)) || !t.faults.isEmpty(), 20000);
        t.table->setPaused(true);
        QVERIFY2(t.faults.isEmpty(), qPrintable(t.faults.join("; ")));
        QVERIFY(t.partial > 0);
        QVERIFY(t.movesSeen > 0);
        QVERIFY(t.checks > 0);
        QCOMPARE(t.viewer, switchViewer ? ben : ann);
        room->setSessionPlayer(ann);
    }

    // Infos laid one over another make the table a player who applied them in turn has; a replay
    // keeps only the messages it plays and tells what the others changed with the next one.
    void mergedInfoIsTheTableAfterBoth()
    {
        const auto seat = [](int i, int id, qint64 chips) {
            return QJsonObject{{"seat", i}, {"playerID", id}, {"chips", chips}};
        };
        const QJsonObject pot{{"amount", 10}, {"index", 0}};
        const QJsonObject whole{{"handNumber", 5},
                                {"button", 0},
                                {"players", QJsonArray{seat(0, 7, 100), seat(1, 8, 100), seat(2, 0, 0)}},
                                {"board", QJsonArray{}},
                                {"board1", QJsonArray{"As"}},
                                {"board2", QJsonArray{"Ks"}},
                                {"pots", QJsonArray{}}};
        QJsonObject merged;
        TableBroadcast::mergeInfo(merged, QJsonObject{{"seats", QJsonArray{seat(1, 8, 90)}}});
        TableBroadcast::mergeInfo(merged, QJsonObject{{"seats", QJsonArray{seat(2, 9, 50), seat(1, 8, 80)}}});
        QCOMPARE(merged.value("seats").toArray(), (QJsonArray{seat(1, 8, 80), seat(2, 9, 50)}));

        QJsonObject live = whole;
        TableBroadcast::mergeInfo(live, merged);
        TableBroadcast::mergeInfo(live, QJsonObject{{"board", QJsonArray{"2c", "3c", "4c"}}, {"pots", QJsonArray{pot}}});
        TableBroadcast::mergeInfo(live, QJsonObject{{"handNumber", 6}, {"button", 1}});
        QCOMPARE(live.value("players").toArray(), (QJsonArray{seat(0, 7, 100), seat(1, 8, 80), seat(2, 9, 50)}));
        QCOMPARE(live.value("board").toArray(), (QJsonArray{"2c", "3c", "4c"}));
        QVERIFY(!live.contains("board1") && !live.contains("board2")); // one board now
        QCOMPARE(live.value("handNumber").toInt(), 6);
        QCOMPARE(live.value("pots").toArray(), QJsonArray{pot});

        // The engine reads the changes one by one as it reads the table they make.
        ActiveTableModel stepwise(3), atOnce(3);
        TableInfoReader::apply(stepwise, whole);
        const TableChange change = TableInfoReader::apply(stepwise, merged);
        QCOMPARE(change.seats, (QList<int>{1, 2}));
        QVERIFY(!change.board && !change.pots && !change.hand);
        TableInfoReader::apply(stepwise, QJsonObject{{"board", QJsonArray{"2c", "3c", "4c"}}, {"pots", QJsonArray{pot}}});
        TableInfoReader::apply(stepwise, QJsonObject{{"handNumber", 6}, {"button", 1}});
        TableInfoReader::apply(atOnce, live);
        const TableChange none = TableInfoReader::apply(stepwise, live);
        QVERIFY(none.seats.isEmpty() && !none.board && !none.pots && !none.hand);
        QCOMPARE(stepwise.info->players.size(), 3);
        QCOMPARE(stepwise.info->players[2]->playerID, 9);
        QCOMPARE(stepwise.info->players[1]->chips, 80);
        QVERIFY(stepwise.info->communityT1Cards.isEmpty());
        QCOMPARE(stepwise.info->buttonSeat, 1);

        // A hand's record: a seat changed on a message the replay skips reaches the next it plays.
        const auto message = [](const QString& op, const QJsonObject& info) {
            return QJsonObject{{"type", "game"}, {"op", op}, {"info", info}};
        };
        const QJsonArray record{message("reset", whole),
                                message("playerStatus", QJsonObject{{"seats", QJsonArray{seat(2, 9, 50)}}}),
                                message("acted", QJsonObject{{"seats", QJsonArray{seat(0, 7, 90)}}}),
                                message("chat", QJsonObject{{"pots", QJsonArray{pot}}})};
        const QJsonArray replayed = room::table::TableService::unpackReplay(
                                        room::table::TableService::packReplay(QJsonObject{}, record))
                                        .second;
        QCOMPARE(replayed.size(), 2);
        QCOMPARE(replayed[0].toObject().value("info").toObject(), whole);
        QCOMPARE(replayed[1].toObject().value("info").toObject(),
                 (QJsonObject{{"seats", QJsonArray{seat(2, 9, 50), seat(0, 7, 90)}}}));
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<room::Room> room;
    int lastTable = 9100;
};

QTEST_GUILESS_MAIN(TestRoomTableInfo)
#include "tst_room_tableinfo.moc"
