/*
 * Sends commands that the room turns down through the client's socket and compares the German text
 * that arrives with the expected sentence. The texts come back by different ways: warnings and the
 * gift result are read from the fixture's recorder, while cashier results go to a listener
 * registered with the message handler. Each test run builds its own RoomFixture, switches the
 * language to German before sending its command, then polls for the answer, and switches back to
 * English at the end.
 */
#include "engine/room/RoomFixture.h"

#include "engine/cashier/CashierListenerDelegate.h"
#include "engine/cashier/Gift.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/core/WarningMessage.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"

#include <QJsonObject>

using namespace roomtest;
using enum NotificationNames;

namespace {

// Must be the ID behind the login "alice": the buyChips command carries only a table and an
// amount, so the seat taken here has to belong to the player who is logged in.
constexpr int kAlice = 101;
constexpr int kChips = 18;
constexpr int kTable = 961;

// A table of two where alice sits without chips, so a buy-in out of its limits is refused.
room::table::TableDealer* seatAlice(RoomFixture& f)
{
    auto* tables = room::table::TableService::of(*f.room());
    room::table::TableDef d;
    d.id = kTable;
    d.seats = 2;
    d.smallBlind = 5;
    d.bigBlind = 10;
    // The test buys in for 1, below this minimum of 100. These limits are repeated as numbers
    // where the test builds the expected sentence, so change both together.
    d.minBuyIn = 100;
    d.maxBuyIn = 1000;
    d.currencyID = kChips;
    tables->addDefinition(d);
    room::table::TableDealer* t = tables->table(d.id);
    // Null stands for a missing table or a seat that was not given, and the caller checks for it
    // before sending anything.
    return t && t->takeSeat(kAlice, 0) ? t : nullptr;
}

// The cashier's answers as its screens hear them.
struct CashierAnswers : CashierListenerDelegate {
    // The handler is given this object's own address, so the destructor has to take it out again
    // before the object is gone.
    CashierAnswers() { ServerMessageHandler::shared()->addCashierDelegate(this); }
    ~CashierAnswers() override { ServerMessageHandler::shared()->removeCashierDelegate(this); }
    void openDepositPage(const QString&, bool) override {}
    void showCashierResult(const CashierResult& result) override { texts << result.text; }
    void showWithdrawalResult(const WithdrawalResult&) override {}
    QStringList texts;
};

} // namespace

// The room's refusals reach a player in the language he chose: the room sends each with its key
// and values beside the English, and the engine reads the key in the player's language.
class TestRoomTexts : public QObject {
    Q_OBJECT

    static QStringList warnings(const RoomFixture& f)
    {
        // Title and message are joined into one string, so a single comparison covers both, as in
        // "Chat: ..." or "Fehler: ...".
        QStringList out;
        for (const auto& note : f.recorder->notes)
            if (note.name() == warningMessage && note.model<WarningMessage>())
                out << note.model<WarningMessage>()->title + QStringLiteral(": ") + note.model<WarningMessage>()->message;
        return out;
    }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    void refusalsReadInThePlayersLanguage_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("wrong password") << false << "login" << QJsonObject{{"user", "alice"}, {"password", "nope"}, {"type", 1}}
                                        << "Fehler: Falscher Benutzername oder falsches Passwort.";
        QTest::newRow("unknown command, named") << true << "noSuchCommand" << QJsonObject{}
                                                << "Fehler: Unbekannter Befehl: noSuchCommand";
        QTest::newRow("tournament registration") << true << "toggleRegistration"
                                                 << QJsonObject{{"tournamentID", 999999}, {"value", 1}}
                                                 << "Registrierung: Unbekanntes Turnier.";
        // One character over the limit, the shortest line that is too long. The expected text
        // takes its number from the same constant, so the row still holds if the limit changes.
        QTest::newRow("lobby chat line too long")
            << true << "chatLobby" << QJsonObject{{"text", QString(ChatLimits::maxMessageLength + 1, QLatin1Char('x'))}}
            << QStringLiteral("Chat: Eine Nachricht darf höchstens %1 Zeichen haben.").arg(ChatLimits::maxMessageLength);
        // A refusal at a table, with the limits as the table writes its amounts.
        QTest::newRow("buy-in out of the table's limits") << true << "buyChips" << QJsonObject{{"tableID", kTable}, {"amount", 1}}
                                                          << "Fehler: Das Buy-in muss zwischen %1 und %2 liegen.";
    }
    void refusalsReadInThePlayersLanguage()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, command);
        QFETCH(QJsonObject, arguments);
        QFETCH(QString, told);
        RoomFixture f;
        String::setLanguage(QStringLiteral("de"));
        QVERIFY(f.waitConnected());
        // The wrong-password row stays logged out, because its own command is the login being
        // tested.
        if (loggedIn)
            QVERIFY(f.login("alice", "river-alice-21"));
        if (command == QLatin1String("buyChips")) {
            const room::table::TableDealer* t = seatAlice(f);
            QVERIFY(t);
            // The row holds %1 and %2 because the amounts are written by the table, which exists
            // only once the test runs. Both are filled in one call, 100 first and then 1000.
            told = told.arg(t->moneyText(100), t->moneyText(1000));
        }
        // Drops what connecting and logging in recorded, since the comparison below wants exactly
        // one warning in the list.
        f.recorder->clear();
        Socket::shared()->send(command, arguments);
        QTRY_COMPARE(warnings(f), QStringList{told});
        String::setLanguage(QStringLiteral("en"));
    }

    // The cashier's and the loyalty scheme's answers are read the same way; a name the player
    // typed stays as he typed it.
    void answersReadInThePlayersLanguage()
    {
        RoomFixture f;
        String::setLanguage(QStringLiteral("de"));
        QVERIFY(f.login("alice", "river-alice-21"));
        // Declared after the fixture and so destroyed before it, which ends the listening while
        // the fixture still exists.
        CashierAnswers cashier;
        // The name itself contains a place marker. It must come out unchanged as "%1 Nobody", so
        // text filled in from a value must not be searched for markers again.
        Socket::shared()->send(QStringLiteral("sendMoney"), {{"amount", 100}, {"playerName", "%1 Nobody"}});
        QTRY_COMPARE(cashier.texts, QStringList{"Es gibt keinen Spieler namens %1 Nobody."});
        f.recorder->clear();
        Socket::shared()->send(QStringLiteral("unlockGift"), {{"giftID", 999999}});
        QTRY_COMPARE(f.recorder->count(giftUnlockResult), 1);
        // The position found in events is used to index notes, so the two lists must run in step.
        // The count of 1 checked above ensures that indexOf finds an entry and does not return -1.
        const auto result = f.recorder->notes.at(f.recorder->events.indexOf(giftUnlockResult)).value<GiftUnlockResult>();
        QVERIFY(result);
        QCOMPARE(result->reason, QStringLiteral("Dieses Geschenk gibt es nicht zum Freischalten."));
        String::setLanguage(QStringLiteral("en"));
    }
};

QTEST_MAIN(TestRoomTexts)
#include "tst_room_texts.moc"
