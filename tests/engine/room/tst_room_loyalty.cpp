#include "engine/room/RoomFixture.h"

#include "engine/account/PlayerLevelStatus.h"
#include "engine/cashier/Gift.h"
#include "engine/room/loyalty/LoyaltyScheme.h"
#include "engine/room/store/Database.h"

#include <QJsonArray>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace roomtest;
using room::loyalty::LoyaltyScheme;

// The room's loyalty scheme: ranks that rise with the rake paid in a month, rakeback earned at
// the rank's rate to the smallest unit, and gifts unlocked through the room's ledger.
namespace {
constexpr int alice = 101, bob = 102;
constexpr int dollars = 16; // ranks Bronze 0 (10 %), Silver 1000 (15 %), Gold 5000 (20 %), Platinum 25000 (27.5 %)
constexpr int house = -1;
constexpr qint64 rakebackGift = room::loyalty::rakebackGiftID + dollars;
constexpr qint64 aliceWelcome = 701, bobWelcome = 702; // $25 after $5 of rake; $10 after $2

struct Messages : QObject {
    explicit Messages(room::Room* r) { connect(r, &room::Room::message, this, [this](const QJsonObject& m) { all << m; }); }
    QList<QJsonObject> of(const QString& type) const
    {
        QList<QJsonObject> found;
        for (const auto& m : all)
            if (m.value("type").toString() == type)
                found << m;
        return found;
    }
    QList<QJsonObject> all;
};

room::Room* loggedIn(RoomFixture& f, int playerID)
{
    if (!f.waitConnected())
        return nullptr;
    f.room()->setSessionPlayer(playerID);
    return f.room();
}

QJsonObject unlock(const QJsonValue& giftID)
{
    QJsonObject c{{"cmd", "unlockGift"}};
    if (!giftID.isUndefined())
        c.insert("giftID", giftID);
    return c;
}

// Seconds from the room's clock to the first day of the next month (UTC), plus a day.
qint64 toNextMonth(room::Room* r)
{
    const QDate today = r->now().toUTC().date();
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1).addDays(1);
    return r->now().secsTo(QDateTime(next, QTime(12, 0), QTimeZone::utc()));
}

} // namespace

class TestRoomLoyalty : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    void progressToTheNextRank_data()
    {
        QTest::addColumn<qint64>("rake");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to"); // -1: no rank above
        QTest::addColumn<int>("percent");
        QTest::newRow("nothing yet") << qint64(0) << qint64(0) << qint64(1000) << 0;
        QTest::newRow("partial") << qint64(250) << qint64(0) << qint64(1000) << 25;
        QTest::newRow("just short, rounded down") << qint64(999) << qint64(0) << qint64(1000) << 99;
        QTest::newRow("full") << qint64(1000) << qint64(0) << qint64(1000) << 100;
        QTest::newRow("over") << qint64(1500) << qint64(0) << qint64(1000) << 100;
        QTest::newRow("rank kept from last month, below it") << qint64(200) << qint64(1000) << qint64(5000) << 0;
        QTest::newRow("zero span") << qint64(1000) << qint64(1000) << qint64(1000) << 100;
        QTest::newRow("top rank") << qint64(99999) << qint64(25000) << qint64(-1) << 100;
        QTest::newRow("huge") << std::numeric_limits<qint64>::max() / 2 << qint64(0)
                              << std::numeric_limits<qint64>::max() / 100 << 100;
    }
    void progressToTheNextRank()
    {
        QFETCH(qint64, rake);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        QFETCH(int, percent);
        QCOMPARE(room::loyalty::progressPercent(rake, from, to < 0 ? std::nullopt : std::optional<qint64>(to)), percent);
    }

    // Rakeback at the rate of the rank held while paying, exact to the unit (the rest carried),
    // and a rank kept through the month after it was reached.
    void rakeRaisesTheRankAndEarnsRakebackExactly()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        LoyaltyScheme scheme(*r);
        r->rakePaid(alice, dollars, 333);
        auto s = scheme.standing(alice, dollars);
        QCOMPARE(scheme.ladder(dollars).at(s.level).name, QStringLiteral("Bronze"));
        QCOMPARE(s.rakePaid, 333);
        QCOMPARE(s.rakebackEarned, 33); // 33.3: the 0.3 is carried
        QCOMPARE(s.rakeRequired, 0);
        QCOMPARE(s.progressPercent, 33);

        r->rakePaid(alice, dollars, 667); // still at Bronze's rate: 66.7 + the carried 0.3
        s = scheme.standing(alice, dollars);
        QCOMPARE(scheme.ladder(dollars).at(s.level).name, QStringLiteral("Silver"));
        QCOMPARE(s.rakebackEarned, 100);
        r->rakePaid(alice, dollars, 100); // Silver: 15 %
        s = scheme.standing(alice, dollars);
        QCOMPARE(s.rakePaid, 1100);
        QCOMPARE(s.rakebackEarned, 115);
        QCOMPARE(s.rakebackPending, 115);
        QCOMPARE(s.progressPercent, 2); // 100 of the 4000 to Gold
        const QJsonObject wire = s.toJson(scheme.ladder(dollars));
        QCOMPARE(wire.value("nextLevelName").toString(), QStringLiteral("Gold"));
        QCOMPARE(wire.value("rakebackPercent").toDouble(), 15.0);
        QCOMPARE(wire.value("nextLevelPercent").toDouble(), 20.0);
        // Somebody else's rake, or another currency's, is not hers.
        r->rakePaid(bob, dollars, 5000);
        r->rakePaid(alice, 18, 5000);
        QCOMPARE(scheme.standing(alice, dollars).rakePaid, 1100);

        // Next month: Silver is kept, its rake is still to pay; the month's figures start again.
        r->advanceClock(toNextMonth(r));
        s = scheme.standing(alice, dollars);
        QCOMPARE(scheme.ladder(dollars).at(s.level).name, QStringLiteral("Silver"));
        QCOMPARE(s.rakePaid, 0);
        QCOMPARE(s.rakebackEarned, 0);
        QCOMPARE(s.rakeRequired, 1000);
        QCOMPARE(s.progressPercent, 0);
        QCOMPARE(s.rakebackPending, 115);
        // A month without rake after that: back to the first rank.
        r->advanceClock(toNextMonth(r));
        QCOMPARE(scheme.standing(alice, dollars).level, 0);
    }

    // Unlocks through the room's command, the money through the ledger, to the unit.
    void giftsUnlockThroughTheLedger()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        Messages messages(r);
        room::Wallet& wallet = r->wallet();
        r->wallet().setBalance(house, dollars, 10'000);
        const qint64 start = wallet.balance(alice, dollars);
        const qint64 inflow = wallet.netInflow(dollars);

        // The welcome bonus waits for $5 of rake.
        r->handle(unlock(aliceWelcome));
        QTRY_COMPARE(messages.of("giftUnlockResult").size(), 1);
        QCOMPARE(messages.of("giftUnlockResult").last().value("success").toBool(), false);
        QCOMPARE(messages.of("giftUnlockResult").last().value("reason").toString(),
                 QStringLiteral("This gift unlocks once you have paid $5.00 more in rake."));
        QCOMPARE(wallet.balance(alice, dollars), start);

        r->rakePaid(alice, dollars, 500); // earns 50 of rakeback
        // Rakeback, the welcome bonus, the dinar reload bonus (the login's list had no rakeback).
        QTRY_COMPARE(messages.of("gifts").isEmpty() ? 0 : messages.of("gifts").last().value("gifts").toArray().size(), 3);
        const QJsonArray gifts = messages.of("gifts").last().value("gifts").toArray();
        QCOMPARE(gifts.at(0).toObject().value("giftID").toInteger(), rakebackGift);
        QCOMPARE(gifts.at(0).toObject().value("amount").toInteger(), 50);

        r->handle(unlock(aliceWelcome));
        r->handle(unlock(double(rakebackGift)));
        QTRY_COMPARE(messages.of("giftUnlockResult").size(), 3);
        QCOMPARE(messages.of("giftUnlockResult").at(1).value("success").toBool(), true);
        QCOMPARE(messages.of("giftUnlockResult").at(1).value("amount").toInteger(), 2500);
        QCOMPARE(messages.of("giftUnlockResult").at(2).value("success").toBool(), true);
        QCOMPARE(wallet.balance(alice, dollars), start + 2500 + 50);
        QCOMPARE(wallet.balance(house, dollars), 10'000 - 50); // rakeback is the house's money
        QCOMPARE(wallet.netInflow(dollars), inflow + 2500);    // a bonus comes from outside
        LoyaltyScheme scheme(*r);
        QCOMPARE(scheme.standing(alice, dollars).rakebackPending, 0);
        QCOMPARE(scheme.gifts(alice).size(), 1); // the dinar bonus is left

        // Each gift once.
        r->handle(unlock(aliceWelcome));
        r->handle(unlock(double(rakebackGift)));
        QTRY_COMPARE(messages.of("giftUnlockResult").size(), 5);
        QCOMPARE(messages.of("giftUnlockResult").at(3).value("success").toBool(), false);
        QCOMPARE(messages.of("giftUnlockResult").at(4).value("success").toBool(), false);
        QCOMPARE(wallet.balance(alice, dollars), start + 2550);
    }

    // Rakeback the house cannot pay is refused as a whole: nothing is marked paid.
    void rakebackWithoutTheHousesMoneyChangesNothing()
    {
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        Messages messages(r);
        r->wallet().setBalance(house, dollars, 0);
        r->rakePaid(alice, dollars, 1000);
        const qint64 start = r->wallet().balance(alice, dollars);
        r->handle(unlock(double(rakebackGift)));
        QTRY_COMPARE(messages.of("giftUnlockResult").size(), 1);
        QCOMPARE(messages.of("giftUnlockResult").first().value("success").toBool(), false);
        QCOMPARE(r->wallet().balance(alice, dollars), start);
        QCOMPARE(LoyaltyScheme(*r).standing(alice, dollars).rakebackPending, 100);
    }

    void hostileUnlocksAreRefused_data()
    {
        QTest::addColumn<QJsonValue>("giftID");
        QTest::addColumn<bool>("session");
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << true;
        QTest::newRow("text") << QJsonValue("701") << true;
        QTest::newRow("negative") << QJsonValue(-701) << true;
        QTest::newRow("zero") << QJsonValue(0) << true;
        QTest::newRow("fraction") << QJsonValue(701.5) << true;
        QTest::newRow("huge") << QJsonValue(1e300) << true;
        QTest::newRow("nan as text") << QJsonValue("NaN") << true;
        QTest::newRow("unknown") << QJsonValue(999) << true;
        QTest::newRow("another player's") << QJsonValue(double(bobWelcome)) << true;
        QTest::newRow("another currency's rakeback") << QJsonValue(double(room::loyalty::rakebackGiftID + 18)) << true;
        QTest::newRow("logged out") << QJsonValue(double(aliceWelcome)) << false;
    }
    void hostileUnlocksAreRefused()
    {
        QFETCH(QJsonValue, giftID);
        QFETCH(bool, session);
        RoomFixture f;
        room::Room* r = loggedIn(f, alice);
        QVERIFY(r);
        // Everything would unlock: enough rake everywhere, and the house can pay.
        r->wallet().setBalance(house, dollars, 100'000);
        r->wallet().setBalance(house, 18, 100'000);
        for (int p : {alice, bob})
            for (int c : {dollars, 18})
                r->rakePaid(p, c, 1000);
        if (!session)
            r->setSessionPlayer(std::nullopt);
        Messages messages(r);
        const qint64 total = r->wallet().total(dollars) + r->wallet().total(18);
        const qint64 aliceBefore = r->wallet().balance(alice, dollars);
        r->handle(unlock(giftID));
        QTRY_COMPARE(messages.of("giftUnlockResult").size(), 1);
        QCOMPARE(messages.of("giftUnlockResult").first().value("success").toBool(), false);
        QVERIFY(!messages.of("giftUnlockResult").first().value("reason").toString().isEmpty());
        QCOMPARE(r->wallet().total(dollars) + r->wallet().total(18), total);
        QCOMPARE(r->wallet().balance(alice, dollars), aliceBefore);
        LoyaltyScheme scheme(*r);
        QCOMPARE(scheme.gifts(bob).size(), 2); // bob's welcome bonus and rakeback still there
    }

    // What the engine makes of the room's messages after a real login; every figure is kept in
    // the room's database.
    void levelsAndGiftsReachTheEngineAndAreKept()
    {
        RoomFixture f;
        {
            room::Room* r = f.room();
            QVERIFY(f.waitConnected());
            r->wallet().setBalance(house, dollars, 10'000);
            r->rakePaid(alice, dollars, 1234); // Silver by now, 123 of rakeback
        }
        QVERIFY(f.login("alice", "river-alice-21"));
        auto* um = UserManager::shared();
        QTRY_VERIFY(um->playerLevels.contains(dollars));
        const PlayerLevelStatus s = um->playerLevels.value(dollars);
        QCOMPARE(s.levelName, QStringLiteral("Silver"));
        QCOMPARE(s.levelColor, QColor(0xc0, 0xc0, 0xc0));
        QCOMPARE(s.rakePaid, 1234);
        QCOMPARE(s.rakebackProgress, 123);
        QCOMPARE(s.level.nextLevelString, QStringLiteral("Gold"));
        QCOMPARE(s.nextLevelPercent, 20.0);
        QCOMPARE(s.progressPercent, 5); // 234 of 4000
        QTRY_COMPARE(um->gifts.size(), 3);
        QCOMPARE(um->gifts.first()->type.textLabel, QStringLiteral("Rakeback"));
        QCOMPARE(um->gifts.first()->amount, 123);

        f.recorder->clear();
        Socket::shared()->unlockGift(um->gifts.first()->giftID);
        QTRY_VERIFY(f.recorder->count(NotificationNames::giftUnlockResult) == 1);
        const auto result = f.recorder->notes.at(f.recorder->events.indexOf(NotificationNames::giftUnlockResult))
                                .value<GiftUnlockResult>();
        QVERIFY(result && result->success);
        QCOMPARE(result->amount, 123);
        QTRY_VERIFY(f.recorder->count(NotificationNames::giftsUpdated) >= 1);
        QCOMPARE(um->gifts.size(), 2);

        // Everything is read back from the room's database.
        LoyaltyScheme scheme(*f.room());
        const auto kept = scheme.standing(alice, dollars);
        QCOMPARE(kept.rakePaid, 1234);
        QCOMPARE(kept.rakebackEarned, 123);
        QCOMPARE(kept.rakebackPending, 0);
        QCOMPARE(scheme.lifetimeRake(alice, dollars), 1234);
    }
};

QTEST_MAIN(TestRoomLoyalty)
#include "tst_room_loyalty.moc"
