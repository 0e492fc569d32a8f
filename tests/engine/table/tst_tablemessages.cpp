// The room's table messages read through the engine's real message path: each says on its table's
// model what changed, with its arguments, after the model holds the change, and only on that
// table's model. The seats a table part changed are named first; a table without a model, or
// without its table part yet, says nothing; a refusal goes to the table's window when one listens
// to the table, else to the lobby.
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/core/WarningMessage.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "support/GameMessages.h"
#include "support/TableSignals.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

void send(int tableID, const QString& op, QJsonObject extra = {}) { testsupport::sendGameMessage(tableID, op, std::move(extra)); }

QJsonObject seat(int id, qint64 chips)
{
    return id ? QJsonObject{{"playerID", id}, {"name", QStringLiteral("P%1").arg(id)}, {"chips", chips}} : QJsonObject{{"playerID", 0}};
}

// A table part of these seats, in a message of table 5.
void sendSeats(const QString& op, const QList<QJsonObject>& seats, QJsonObject extra = {})
{
    QJsonArray players;
    for (const QJsonObject& o : seats)
        players.append(o);
    extra.insert(QStringLiteral("type"), QStringLiteral("game"));
    extra.insert(QStringLiteral("op"), op);
    extra.insert(QStringLiteral("tableID"), 5);
    extra.insert(QStringLiteral("info"), QJsonObject{{"players", players}});
    ServerMessageHandler::shared()->handle(extra);
}

std::shared_ptr<ActiveTableModel> table(int id) { return TableManagerTestAccess::writable(id); }

} // namespace

class TestTableMessages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        TableManager::shared()->clear();
        for (int id : {5, 7})
            TableManagerTestAccess::add(std::make_shared<ActiveTableModel>(id));
        // The tables are known (a table part came) before each case.
        send(5, QStringLiteral("tableInfo"));
        send(7, QStringLiteral("tableInfo"));
    }

    void messageSaysWhatChanged_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QStringList>("said");
        const auto row = [](const char* name, const char* op, const QJsonObject& fields, const QStringList& said) {
            QTest::newRow(name) << QString::fromLatin1(op) << fields << said;
        };
        row("table", "tableInfo", {{"table", QJsonObject{{"name", "Oak"}, {"seats", 6}}}}, {"tableReceived"});
        row("hand over", "reset", {}, {"tableReset"});
        row("phase", "gameStatus", {{"status", 2}}, {"gameStatusChanged 2"});
        row("acted", "acted", {{"playerID", 41}, {"value", 20}, {"amount", 40}}, {"playerActed 41 20"});
        row("acted, nobody named", "acted", {}, {"playerActed - 0"});
        row("cards", "cards", {{"playerID", 41}}, {"playerCardsChanged 41"});
        row("hand strength", "strength", {}, {"handStrengthChanged"});
        row("turn", "turn", {{"turn", QJsonObject{{"playerID", 41}, {"seconds", 15}}}}, {"turnStarted 41 other"});
        row("time bank", "turnTime", {{"playerID", 41}, {"value", 30}}, {"turnTimeChanged 41"});
        row("clock tick", "tick", {{"playerID", 41}, {"value", 3}}, {});
        row("bets collected", "collected", {}, {"betsCollected"});
        row("pots", "pots", {}, {"potsChanged"});
        row("board", "board", {}, {"boardChanged"});
        row("show cards?", "showCards", {{"value", 10}}, {"showCardsRequested 10"});
        row("winners", "winners",
            {{"message", "P41 wins"},
             {"winners", QJsonArray{QJsonObject{{"playerID", 41}, {"amount", 250}, {"pot", 1}, {"second", true}}}}},
            {"winnersAnnounced 5 [41:250@1b] P41 wins"});
        row("seating", "seats", {{"playerID", 41}}, {"seatingChanged 41"});
        row("players", "players", {}, {"playersChanged -"});
        row("player status", "playerStatus", {{"playerID", 41}, {"status", 2}}, {"playerStatusChanged 41", "controlsChanged"});
        row("buy-in asked", "buyIn", {{"playerIDs", QJsonArray{7, 8}}, {"amount", 30}}, {"buyInRequested [7,8] 30"});
        // An offer the engine cannot read whole is dropped: a player or the seconds out of range.
        row("buy-in, a player out of range", "buyIn", {{"playerIDs", QJsonArray{7, 1e12}}, {"amount", 30}}, {});
        row("buy-in, a player not a number", "buyIn", {{"playerIDs", QJsonArray{7, "8"}}, {"amount", 30}}, {});
        row("buy-in, seconds out of range", "buyIn", {{"playerIDs", QJsonArray{7}}, {"amount", -1e12}}, {});
        row("run it twice", "runItTwice", {}, {"runItTwiceChanged"});
        row("dealer", "dealer", {{"tips", 3}}, {"dealerStatusChanged"});
        row("dealer's log line", "dealerChat", {{"text", "Flop"}}, {"dealerChatChanged"});
        row("post the big blind", "postBigBlind", {{"playerID", 41}, {"value", true}}, {"postBigBlindChanged"});
        row("rabbit offered", "rabbitAvailable", {{"value", true}}, {"rabbitHuntingChanged"});
        row("rabbit asked", "rabbitRequested", {{"playerID", 41}}, {"rabbitHuntingRequested 41"});
        row("chat", "chat", {{"playerID", 41}, {"text", "hi"}}, {"chatLineReceived 41 hi"});
        row("draw turn", "drawTurn", {{"playerID", 41}, {"seconds", 12}}, {"drawTurnStarted 41 12"});
        row("next variant", "variant", {}, {"variantChanged"});
        row("straddle", "straddle", {{"playerID", 41}, {"value", true}}, {"controlsChanged"});
        row("table's options", "tableChanged", {}, {"controlsChanged"});
        row("chips from the pot", "chipsFromPot", {{"playerID", 41}, {"value", 250}}, {"chipsMovedFromPot 41 250"});
        row("chips to the pot", "chipsToPot", {{"playerID", 41}, {"value", 30}}, {"chipsMovedToPot 41 30"});
        row("add-on offered", "addon", {{"playerID", 7}, {"value", 20}}, {"addonOffered 7 20"});
        row("add-on offered to nobody", "addon", {{"value", 20}}, {});
        row("re-entry offered", "reEntry", {{"playerID", 7}}, {"reEntryOffered"});
        row("tournament ended", "tournamentEnded", {{"tournamentID", 3001}}, {"tournamentEnded 3001"});
        row("break", "pause", {{"value", 300}}, {"pauseChanged"});
        row("unknown", "noSuchThing", {}, {});
    }
    void messageSaysWhatChanged()
    {
        QFETCH(QString, op);
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, said);
        testsupport::TableSignalLog five(table(5).get()), seven(table(7).get());
        send(5, op, fields);
        QCOMPARE(five.lines, said);
        QVERIFY(seven.lines.isEmpty());
    }

    // The player's own turn asks for its table's window to come forward when he wants that; the
    // turn of another, or with the wish turned off, does not.
    void ownTurnAsksForTheWindow_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("wanted");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("own turn") << 41 << true << QStringList{"turnStarted 41 mine", "jumpRequested"};
        QTest::newRow("own turn, not wanted") << 41 << false << QStringList{"turnStarted 41 mine"};
        QTest::newRow("another's turn") << 42 << true << QStringList{"turnStarted 42 other"};
    }
    void ownTurnAsksForTheWindow()
    {
        QFETCH(int, player);
        QFETCH(bool, wanted);
        QFETCH(QStringList, said);
        auto me = std::make_shared<User>();
        me->id = 41;
        UserManager::shared()->currentUser = me;
        UserDefaults::setJumpToTableTo(wanted);
        testsupport::TableSignalLog five(table(5).get());
        send(5, QStringLiteral("turn"), {{"turn", QJsonObject{{"playerID", player}, {"seconds", 15}}}});
        UserDefaults::setJumpToTableTo(true);
        UserManager::shared()->currentUser.reset();
        QCOMPARE(five.lines, said);
    }

    // The model holds the change when it says it: the break's length and whether its view waits.
    void breakIsKeptBeforeItIsSaid_data()
    {
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("heard");
        QTest::newRow("break") << QJsonObject{{"value", 300}} << "pause 300 0";
        QTest::newRow("break during a hand") << QJsonObject{{"value", 300}, {"suppressed", true}} << "pause 300 1";
        QTest::newRow("break over") << QJsonObject{{"value", 0}} << "pause 0 0";
    }
    void breakIsKeptBeforeItIsSaid()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, heard);
        const auto model = table(5);
        QStringList said;
        QObject context;
        connect(model.get(), &ActiveTableModel::pauseChanged, &context, [&] {
            said << QStringLiteral("pause %1 %2").arg(model->pauseTime).arg(model->info->pauseViewSuppressed);
        });
        send(5, QStringLiteral("pause"), fields);
        QCOMPARE(said, QStringList{heard});
    }

    // A hand over takes every seat's hand (cards, backs, strength) before the table says so.
    void handOverTakesTheSeatsCardsBeforeItIsSaid()
    {
        QJsonObject shown = seat(41, 500), backs = seat(42, 500);
        shown.insert(QStringLiteral("cards"), QJsonArray{"As", "Kd"});
        shown.insert(QStringLiteral("strength"), QStringLiteral("Ace high"));
        backs.insert(QStringLiteral("backs"), 2);
        const auto model = table(5);
        QStringList heard;
        QObject context;
        connect(model.get(), &ActiveTableModel::tableReset, &context, [&] {
            for (const auto& p : model->info->players)
                heard << QStringLiteral("%1 %2 %3 %4").arg(p->playerID).arg(p->cards.has_value()).arg(p->showsCardBacks).arg(p->handStrength.has_value());
        });
        sendSeats(QStringLiteral("reset"), {shown, backs}); // the seats as the hand left them
        QCOMPARE(heard, (QStringList{"41 0 0 0", "42 0 0 0"}));
    }

    // The engine names the seats a table part changed, before what the message says besides: a
    // stack, a new occupant, a seat emptied; a seat as it was is not named.
    void changedSeatsAreNamed()
    {
        TableManagerTestAccess::add(std::make_shared<ActiveTableModel>(5)); // no seats yet
        testsupport::TableSignalLog log(table(5).get());
        sendSeats(QStringLiteral("players"), {seat(11, 100), seat(12, 100), seat(0, 0)});
        QCOMPARE(log.lines, (QStringList{"seatsChanged 0,1,2", "playersChanged -"})); // a new seating: every seat
        log.lines.clear();
        sendSeats(QStringLiteral("players"), {seat(11, 100), seat(12, 100), seat(0, 0)});
        QCOMPARE(log.lines, QStringList{"playersChanged -"});
        log.lines.clear();
        sendSeats(QStringLiteral("acted"), {seat(11, 90), seat(12, 100), seat(0, 0)}, {{"playerID", 11}});
        sendSeats(QStringLiteral("seats"), {seat(11, 90), seat(0, 0), seat(13, 50)});
        QCOMPARE(log.lines, (QStringList{"seatsChanged 0", "playerActed 11 0", "seatsChanged 1,2", "seatingChanged -"}));
    }

    // A table without a model in the engine is not read; one without its table part yet says
    // nothing until the part comes.
    void unknownTableSaysNothing()
    {
        send(9, QStringLiteral("chipsFromPot"), {{"playerID", 41}, {"value", 250}});
        QVERIFY(!table(9));
        TableManagerTestAccess::add(std::make_shared<ActiveTableModel>(9));
        testsupport::TableSignalLog nine(table(9).get());
        ServerMessageHandler::shared()->handle(QJsonObject{{"type", "game"}, {"op", "board"}, {"tableID", 9}});
        QVERIFY(nine.lines.isEmpty());
    }

    // A refusal at a table is said in the table's window when one listens, else in the lobby.
    void warningGoesToTheTablesWindowElseTheLobby()
    {
        auto alive = std::make_shared<int>(0);
        QStringList lobby;
        EventBus::shared().addListener(alive, NotificationNames::warningMessage, [&](const Notification& n) {
            if (const auto w = n.model<WarningMessage>())
                lobby << w->message;
        });
        QStringList window;
        QObject context;
        connect(table(5).get(), &ActiveTableModel::warningReceived, &context,
                [&](const WarningMessage& w) { window << w.title + QLatin1Char('/') + w.message; });
        const auto warn = [](int tableID, const char* text) {
            ServerMessageHandler::shared()->handle(
                QJsonObject{{"type", "game"}, {"op", "warning"}, {"tableID", tableID}, {"title", "Table"}, {"message", text}});
        };
        warn(5, "It is not your turn.");
        warn(7, "Invalid amount.");
        warn(9, "No such table.");
        QCOMPARE(window, QStringList{"Table/It is not your turn."});
        QCOMPARE(lobby, (QStringList{"Invalid amount.", "No such table."}));
    }

    // A dealer line's amount with its figure is written as the table's seats write a stack, in
    // the player's language and the table's money or tournament chips; a line without a figure
    // keeps the room's text ("erhöht auf $60.27" stood beside stacks of "38,93 $").
    void dealerAmountsReadAsTheSeats_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<QJsonObject>("part");
        QTest::addColumn<QString>("shown");
        const QJsonObject raise{{"text", "$1,260.27"}, {"kind", "amount"}, {"units", 126027}};
        const QJsonObject chips{{"text", "1150"}, {"kind", "amount"}, {"units", 1150}};
        QTest::newRow("English") << "en" << false << raise << "$1,260.27";
        QTest::newRow("German") << "de" << false << raise << "1.260,27 $";
        QTest::newRow("German tournament chips") << "de" << true << chips << "1.150";
        QTest::newRow("English tournament chips") << "en" << true << chips << "1,150";
        QTest::newRow("no figure: the room's text") << "de" << false << QJsonObject{{"text", "$60.27"}, {"kind", "amount"}} << "$60.27";
        QTest::newRow("a figure on cards is not an amount")
            << "de" << false << QJsonObject{{"text", "A\u2660"}, {"kind", "cards"}, {"units", 5}} << "A\u2660";
    }
    void dealerAmountsReadAsTheSeats()
    {
        QFETCH(QString, language);
        QFETCH(bool, tournament);
        QFETCH(QJsonObject, part);
        QFETCH(QString, shown);
        const auto model = tableInDollars(tournament);
        String::setLanguage(language);
        send(5, QStringLiteral("dealerChat"), {{"name", "Ann"}, {"playerID", 41}, {"parts", QJsonArray{part}}});
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(model->dealerChatMessages.size(), 1);
        QCOMPARE(model->dealerChatMessages.first().plainText(), shown);
    }

    // The winners' toast words its lines as the dealer does, in the player's language; without
    // the lines' parts it shows the room's own message.
    void winnersMessageReadsAsTheDealer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<QJsonArray>("lines");
        QTest::addColumn<QString>("shown");
        const QJsonArray ann{QJsonObject{{"playerID", 41}, {"name", "Ann"}, {"units", 126027}, {"description", "Two Pair, Aces and Queens"}}};
        const QJsonArray split{QJsonObject{{"playerID", 41}, {"name", "Ann"}, {"units", 1150}},
                               QJsonObject{{"playerID", 42}, {"name", "Bo"}, {"units", 575}}};
        QTest::newRow("English") << "en" << false << ann << "Ann wins $1,260.27 with Two Pair, Aces and Queens";
        QTest::newRow("German") << "de" << false << ann << "Ann gewinnt 1.260,27 $ mit zwei Paaren, Asse und Damen";
        QTest::newRow("German tournament chips, two winners") << "de" << true << split << "Ann gewinnt 1.150\nBo gewinnt 575";
        QTest::newRow("no lines: the room's message") << "de" << false << QJsonArray{} << "Ann wins $60.27";
        QTest::newRow("a line without its figure: the room's message")
            << "de" << false << QJsonArray{QJsonObject{{"playerID", 41}, {"name", "Ann"}}} << "Ann wins $60.27";
    }
    void winnersMessageReadsAsTheDealer()
    {
        QFETCH(QString, language);
        QFETCH(bool, tournament);
        QFETCH(QJsonArray, lines);
        QFETCH(QString, shown);
        const auto model = tableInDollars(tournament);
        QString message;
        connect(model.get(), &ActiveTableModel::winnersAnnounced, this,
                [&message](const std::shared_ptr<HandWinners>& w) { message = w->message; });
        String::setLanguage(language);
        send(5, QStringLiteral("winners"), {{"message", "Ann wins $60.27"}, {"lines", lines}});
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(message, shown);
    }

    // A hand of the history words its winners' lines the same way, one after the other; a hand
    // recorded before the room kept the lines' parts reads as the room wrote it.
    void historyReadsAsTheDealer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("tournament");
        QTest::addColumn<QJsonArray>("lines");
        QTest::addColumn<QString>("shown");
        const QJsonArray split{QJsonObject{{"playerID", 41}, {"name", "Ann"}, {"units", 126027}, {"description", "Two Pair, Aces and Queens"}},
                               QJsonObject{{"playerID", 42}, {"name", "Bo"}, {"units", 575}}};
        QTest::newRow("German") << "de" << false << split << "Ann gewinnt 1.260,27 $ mit zwei Paaren, Asse und Damen; Bo gewinnt 5,75 $";
        QTest::newRow("German tournament chips") << "de" << true << split << "Ann gewinnt 126.027 mit zwei Paaren, Asse und Damen; Bo gewinnt 575";
        QTest::newRow("English") << "en" << false << split << "Ann wins $1,260.27 with Two Pair, Aces and Queens; Bo wins $5.75";
        QTest::newRow("recorded before") << "de" << false << QJsonArray{} << "Ann wins $60.27; Bo wins $5.75";
    }
    void historyReadsAsTheDealer()
    {
        QFETCH(QString, language);
        QFETCH(bool, tournament);
        QFETCH(QJsonArray, lines);
        QFETCH(QString, shown);
        tableInDollars(tournament); // the room's money
        const QVariantMap hand{{"handNumber", 100042},
                               {"details", "Ann wins $60.27; Bo wins $5.75"},
                               {"lines", lines.toVariantList()},
                               {"currencyID", 1},
                               {"tournament", tournament}};
        String::setLanguage(language);
        const QString text = HandHistory(hand).detailsText();
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(text, shown);
    }

private:
    // Table 5 counted in dollars (cents on the wire), or a tournament's chips.
    static std::shared_ptr<ActiveTableModel> tableInDollars(bool tournament)
    {
        Currency dollar;
        dollar.currencyID = 1;
        dollar.code = QStringLiteral("USD");
        dollar.symbol = QStringLiteral("$");
        dollar.multiplier = 100;
        Skin::shared()->setCurrencies({dollar});
        const auto model = table(5);
        model->currencyID = 1;
        if (tournament)
            model->tournamentID = 9;
        return model;
    }
};

QTEST_GUILESS_MAIN(TestTableMessages)
#include "tst_tablemessages.moc"
