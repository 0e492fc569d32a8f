#include "tst_room_table_support.h"

#include "engine/table/BuyChipsManager.h"
#include "engine/table/HandReplayer.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/table/HandReplayData.h"
#include "engine/protocol/Wire.h"
#include "engine/room/poker/Deck.h"
#include "engine/room/table/TableBroadcast.h"
#include "support/TestShard.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <random>

using room::table::TableDealer;

namespace {
constexpr wire::Action kFold = wire::Action::fold, kCheck = wire::Action::check, kCall = wire::Action::call,
                       kRaise = wire::Action::raise, kAllIn = wire::Action::allIn;

// Counts warnings.
struct Warnings : ObservableClass {
    Warnings()
    {
        addListener([this](const Notification&) { ++count; }, NotificationNames::warningMessage);
    }
    int count = 0;
};

// The ops of one hand: from its tableReset to its winners.
QList<GameOp> oneHand(const QList<GameOp>& ops)
{
    const int from = ops.indexOf(GameOp::tableReset);
    const int to = ops.indexOf(GameOp::winnersAnnounced, from);
    return (from < 0 || to < 0) ? QList<GameOp>{} : ops.mid(from, to - from + 1);
}

// Seats scripted player `id` at `seat` with `chips` (no hand starts while the dealer is paused).
void seat(RoomFixture& f, TableDealer* t, int id, int seat, qint64 chips)
{
    if (id != RoomFixture::me)
        f.room->wallet().setBalance(id, RoomFixture::currency, 100'000);
    QVERIFY(t->takeSeat(id, seat));
    QVERIFY(t->buyChips(id, chips));
}

room::poker::CardList deck(const char* text) { return *room::poker::parseCards(text); }
} // namespace

class TestRoomTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }
    // The rows run in two halves side by side (tests/CMakeLists.txt).
    void init() { testsupport::skipOtherShards(); }

    // Each start of the room shuffles from a seed of its own: a start that dealt what the last one
    // did would tell a player who starts the client again the cards to come. A fixed seed is
    // asked for by name (the tests' rooms are given one).
    void eachStartDealsFromItsOwnSeed()
    {
        const QByteArray given = qgetenv("POKER_ROOM_DEAL_SEED");
        const auto restore = qScopeGuard([&] { qputenv("POKER_ROOM_DEAL_SEED", given); });
        qunsetenv("POKER_ROOM_DEAL_SEED");
        RoomFixture f;
        QVERIFY(f.connect());
        const std::uint64_t first = f.service->options.seed;
        QVERIFY(f.restart());
        const std::uint64_t second = f.service->options.seed;
        qputenv("POKER_ROOM_DEAL_SEED", "1234");
        QVERIFY(f.restart());
        QCOMPARE(f.service->options.seed, std::uint64_t(1234));
        QVERIFY(first != second);
    }

    void handCallbacksComeInOrder_data()
    {
        QTest::addColumn<int>("seats");
        QTest::addColumn<int>("bots");
        QTest::addColumn<bool>("folds");
        QTest::newRow("heads-up") << 2 << 1 << false;
        QTest::newRow("six-handed") << 6 << 5 << false;
        // The hand is won without a showdown: its end is still told.
        QTest::newRow("heads-up, he folds") << 2 << 1 << true;
    }
    void handCallbacksComeInOrder()
    {
        QFETCH(int, seats);
        QFETCH(int, bots);
        QFETCH(bool, folds);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 900 + seats;
        f.service->addDefinition(f.def(id, seats, bots));
        auto* table = f.service->table(id);
        table->setPaused(true);
        auto model = f.openModel(id);
        RecordingWindow w(id);
        bool done = false;
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn && model->playerTurn == turn)
                Socket::shared()->playerAction(id, folds ? kFold : turn->canCheck ? kCheck : kCall, 0);
        };
        w.onWinners = [&] {
            if (!done && model->info->myPlayer() && w.ops().contains(GameOp::handStrengthChanged)) {
                table->setPaused(true);
                done = true;
            }
        };
        Socket::shared()->joinTable(id);
        QTRY_VERIFY(model->info);
        Socket::shared()->takeSeat(id, 0);
        QTRY_COMPARE(w.count(GameOp::buyInRequested), 1); // the buy-in is asked for
        Socket::shared()->buyChips(id, 500, -1);
        QTRY_COMPARE(table->stackOf(0), 500);
        QTRY_VERIFY(model->myPlayerStatus && model->myPlayerStatus->ordinal == wire::SeatStatus::playing);
        table->setPaused(false);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);

        const QList<GameOp> all = w.ops();
        QVERIFY(all.indexOf(GameOp::tableInfoReceived) < all.indexOf(GameOp::tableReset));
        const QList<GameOp> hand = oneHand(all);
        QVERIFY2(!hand.isEmpty(), qPrintable(QString::number(all.size())));
        // Reset, status, the two blinds, then the cards of every seat (the user's strength after his).
        QString text;
        for (GameOp op : hand)
            text += QString::number(toInt(op)) + ' ';
        QVERIFY2(hand.mid(0, 4) == (QList<GameOp>{GameOp::tableReset, GameOp::gameStatusChanged, GameOp::playerActed, GameOp::playerActed}),
                 qPrintable(text));
        QVERIFY2(hand.mid(4, seats + 1).count(GameOp::playerCardsChanged) == seats, qPrintable(text));
        QCOMPARE(hand.mid(4, seats + 1).count(GameOp::handStrengthChanged), 1);
        QCOMPARE(hand.at(5 + seats), GameOp::playerTurnStarted);
        QCOMPARE(hand.last(), GameOp::winnersAnnounced);
        for (int i = 0; i < hand.size(); ++i) {
            if (hand[i] == GameOp::betsCollected)
                QCOMPARE(hand.value(i + 1), GameOp::potsChanged); // bets collected, then pots
            if (hand[i] == GameOp::playerTurnStarted)
                QVERIFY(hand.value(i + 1) == GameOp::playerActed || hand.value(i + 1) == GameOp::playerTurnStarted
                        || hand.value(i + 1) == GameOp::turnTimeChanged);
        }
        // Every board is followed by its status.
        for (int i = 0; i < hand.size(); ++i)
            if (hand[i] == GameOp::communityCardsChanged)
                QCOMPARE(hand.value(i + 1), GameOp::gameStatusChanged);
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));
        QVERIFY(!model->info->pots.isEmpty());
        QVERIFY(model->info->previousHandNumber || model->info->handNumber > 0);
        QVERIFY(!model->handInProgress());
    }

    void threeAllInsMakeSidePots()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 910;
        WatchedTable table(f, f.def(id, 4, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        seat(f, t, RoomFixture::me, 0, 50);
        seat(f, t, 11, 1, 100);
        seat(f, t, 12, 2, 150);
        seat(f, t, 13, 3, 200);
        const qint64 money = f.money();
        // Dealt from the left of the button (seat 0): seats 1, 2, 3, 0, then the board.
        t->setNextDeck(deck("Kc Kd Qc Qd 7h 2s Ac Ad 3h 4s 8d 9c Js"));
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, kAllIn, 0);
            else
                t->act(turn->playerID, kAllIn, 0);
        };
        w.onWinners = [&] { t->setPaused(true); }; // before the next hand begins
        t->setPaused(false);
        QTRY_VERIFY(w.lastWinners);

        QList<qint64> pots;
        for (const auto& p : w.potsAtWinners)
            pots << p.amount;
        QCOMPARE(pots, (QList<qint64>{200, 150, 100}));
        QList<QPair<int, qint64>> paid;
        for (const auto& pw : w.lastWinners->winners)
            paid.append({pw.playerID, pw.amount.value_or(0)});
        QCOMPARE(paid, (QList<QPair<int, qint64>>{{7, 200}, {11, 150}, {12, 100}}));
        QCOMPARE(t->stackOf(0), 200);
        QCOMPARE(t->stackOf(3), 50); // the uncalled part came back
        QCOMPARE(f.money(), money);
        QCOMPARE(model->info->myPlayer()->chips, 200);
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));
    }

    void splitPotGivesTheOddChipLeftOfTheButton()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 911;
        WatchedTable table(f, f.def(id, 3, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        seat(f, t, RoomFixture::me, 0, 500);
        seat(f, t, 11, 1, 500);
        seat(f, t, 12, 2, 500);
        // Seat 1 (small blind) folds; the others check down and play the board's straight.
        t->setNextDeck(deck("2c 3c 4d 5d 6s 7s Ah Kd Qs Jc Th"));
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            const wire::Action action = turn->playerID == 11 ? kFold : (turn->canCheck ? kCheck : kCall);
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, action, 0);
            else
                t->act(turn->playerID, action, 0);
        };
        w.onWinners = [&] { t->setPaused(true); }; // before the next hand begins
        t->setPaused(false);
        QTRY_VERIFY(w.lastWinners);
        QCOMPARE(w.potsAtWinners.size(), 1);
        QCOMPARE(w.potsAtWinners[0].amount, 25);
        QList<QPair<int, qint64>> paid;
        for (const auto& pw : w.lastWinners->winners)
            paid.append({pw.playerID, pw.amount.value_or(0)});
        QCOMPARE(paid, (QList<QPair<int, qint64>>{{12, 13}, {7, 12}}));
        QCOMPARE(model->info->communityCards.size(), 5);
        QVERIFY(w.lastWinners->message.contains("Straight"));
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));
    }

    void fixedLimitCapsTheRaises()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 912;
        WatchedTable table(f, f.def(id, 3, 0, /*fixed limit*/ 2));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        seat(f, t, RoomFixture::me, 0, 1000);
        seat(f, t, 11, 1, 1000);
        seat(f, t, 12, 2, 1000);
        struct Seen {
            int status;
            bool canRaise;
            qint64 betToMatch, minBet, unit;
        };
        QList<Seen> seen;
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            seen.append({model->gameStatus ? model->gameStatus->status.rawValue : -1, turn->canRaise, turn->betToMatch,
                         turn->minBet, turn->betUnit});
            const wire::Action action = turn->canRaise ? kRaise : kCall;
            const qint64 amount = turn->canRaise ? turn->minBet : 0;
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, action, amount);
            else
                t->act(turn->playerID, action, amount);
        };
        w.onWinners = [&] { t->setPaused(true); }; // before the next hand begins
        t->setPaused(false);
        QTRY_VERIFY(w.lastWinners);
        QSet<int> cappedStreets;
        for (const auto& s : seen) {
            const qint64 cap = 4 * s.unit; // a bet and three raises
            QVERIFY(s.betToMatch <= cap);
            if (s.canRaise)
                QCOMPARE(s.minBet, s.betToMatch + s.unit);
            else if (s.betToMatch == cap)
                cappedStreets.insert(s.status);
        }
        QCOMPARE(cappedStreets, (QSet<int>{1, 2, 3, 4}));
        QCOMPARE(seen.first().unit, 10);
        QCOMPARE(seen.last().unit, 20);
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));
    }

    // All in before the flop, on the flop or on the turn: each run has its own cards past the
    // board both share, and no card shows twice.
    void runItTwicePaysBothBoards_data()
    {
        QTest::addColumn<int>("allInAt"); // the board's cards when the player goes all in
        QTest::newRow("before the flop") << 0;
        QTest::newRow("on the flop") << 3;
        QTest::newRow("on the turn") << 4;
    }
    void runItTwicePaysBothBoards()
    {
        QFETCH(int, allInAt);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 913;
        WatchedTable table(f, f.def(id, 2, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        seat(f, t, RoomFixture::me, 0, 300);
        seat(f, t, 11, 1, 300);
        const qint64 money = f.money();
        t->setRunItTwice(11, true);
        Socket::shared()->setRunItTwice(id, true);
        QTRY_VERIFY(model->isR2TActive());
        QVERIFY(w.count(GameOp::runItTwiceChanged) >= 2);
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            const bool street = model->info && model->info->communityCards.size() >= allInAt;
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, street ? kAllIn : turn->callAmount > 0 ? kCall : kCheck, 0);
            else
                t->act(turn->playerID, turn->callAmount > 0 ? kCall : kCheck, 0);
        };
        w.onWinners = [&] { t->setPaused(true); }; // before the next hand begins
        t->setPaused(false);
        QTRY_VERIFY(w.lastWinners);
        const TableInfo& info = *model->info;
        QCOMPARE(int(info.communityCards.size()), allInAt);
        QCOMPARE(int(info.communityT1Cards.size()), 5 - allInAt);
        QCOMPARE(int(info.communityT2Cards.size()), 5 - allInAt);
        QSet<QString> shown;
        for (const QList<Card>* cards : {&info.communityCards, &info.communityT1Cards, &info.communityT2Cards})
            for (const Card& card : *cards)
                shown.insert(card.text());
        QCOMPARE(int(shown.size()), allInAt + 2 * (5 - allInAt));
        QCOMPARE(w.potsAtWinners.size(), 2);
        QVERIFY(w.potsAtWinners[0].isRunItTwice && !w.potsAtWinners[0].isSecondBoard);
        QVERIFY(w.potsAtWinners[1].isSecondBoard);
        QCOMPARE(w.potsAtWinners[0].amount + w.potsAtWinners[1].amount, 600);
        qint64 paid = 0;
        bool first = false, second = false;
        for (const auto& pw : w.lastWinners->winners) {
            paid += pw.amount.value_or(0);
            (pw.isSecondBoard ? second : first) = true;
        }
        QVERIFY(first && second);
        QCOMPARE(paid, 600);
        // The message the window shows names each winner once, whatever the two boards paid him.
        QSet<int> winnerIDs;
        for (const auto& pw : w.lastWinners->winners)
            winnerIDs.insert(pw.playerID);
        const QStringList lines = w.lastWinners->message.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), winnerIDs.size());
        QCOMPARE(QSet<QString>(lines.cbegin(), lines.cend()).size(), lines.size());
        // Each line is one winner's, with the sum of what the two boards paid him.
        QMap<int, qint64> won;
        for (const auto& pw : w.lastWinners->winners)
            won[pw.playerID] += pw.amount.value_or(0);
        for (auto it = won.cbegin(); it != won.cend(); ++it) {
            const QString start = info.player(it.key())->playerName + QStringLiteral(" wins ") + model->chipsText(it.value());
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&start](const QString& line) { return line.startsWith(start); }),
                     qPrintable(start + QStringLiteral(" in ") + lines.join(QLatin1Char('|'))));
        }
        QCOMPARE(t->stackOf(0) + t->stackOf(1), 600);
        QCOMPARE(f.money(), money);
    }

    // Run it twice and auto-muck as the settings send them (defaults kept by the room for the
    // player): a seat taken afterwards has them, a change reaches the seat he holds, and
    // auto-muck decides whether a pot won without a showdown offers to show the cards.
    void playerOptionsApplyAtHisSeat()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 919;
        WatchedTable table(f, f.def(id, 2, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        Socket::shared()->setRunItTwice(1);
        Socket::shared()->setAutoMuck(1);
        Socket::shared()->takeSeat(id, 0);
        QTRY_VERIFY(t->seatOf(RoomFixture::me) == 0);
        QVERIFY(t->buyChips(RoomFixture::me, 500));
        seat(f, t, 11, 1, 500);
        const auto myPlayer = [&] { return model->info ? model->info->player(RoomFixture::me) : nullptr; };
        QTRY_VERIFY(myPlayer() && myPlayer()->runItTwice);

        // The other player folds each hand to the user: a pot won without a showdown.
        int hands = 0;
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, turn->callAmount > 0 ? kCall : kCheck, 0);
            else
                t->act(turn->playerID, kFold, 0);
        };
        w.onWinners = [&] {
            ++hands;
            t->setPaused(true);
        };
        t->setPaused(false);
        QTRY_COMPARE(hands, 1);
        QTest::qWait(0);
        QCOMPARE(w.count(GameOp::showCardsRequested), 0); // mucked without asking

        Socket::shared()->setAutoMuck(0);
        Socket::shared()->setRunItTwice(0);
        QTRY_VERIFY(myPlayer() && !myPlayer()->runItTwice);
        // The offer runs no longer than the pause before the next hand (here two seconds).
        f.room->setActionDelay(400);
        QList<int> offered;
        QObject listening;
        connect(f.room, &room::Room::message, &listening, [&offered](const QJsonObject& m) {
            if (m.value("op").toString() == QLatin1String("showCards"))
                offered << m.value("value").toInt();
        });
        t->setPaused(false);
        QTRY_COMPARE(hands, 2);
        QTRY_COMPARE(w.count(GameOp::showCardsRequested), 1);
        QCOMPARE(offered, QList<int>{2});
    }

    void replayPlaysTheHandAgain()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 914;
        WatchedTable table(f, f.def(id, 2, 1));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        seat(f, t, RoomFixture::me, 0, 500);
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn && model->playerTurn == turn)
                Socket::shared()->playerAction(id, turn->canCheck ? kCheck : kCall, 0);
        };
        qint64 handNumber = 0;
        QList<Card> board;
        w.onWinners = [&] {
            if (handNumber == 0) {
                t->setPaused(true);
                handNumber = model->info->handNumber;
                board = model->info->communityCards;
            }
        };
        t->setPaused(false);
        QTRY_VERIFY(handNumber > 0);
        QTest::qWait(20);
        const QList<GameOp> live = oneHand(w.ops());

        // The hand history lists it.
        QList<QVariantMap> history;
        int replayEnded = 0;
        std::shared_ptr<HandReplayData> loaded;
        ObservableClass listener;
        listener.addListener([&](const Notification& n) { history = n.value<QList<QVariantMap>>().value_or(history); },
                             NotificationNames::handHistoryReceived);
        listener.addListener([&](const Notification& n) { loaded = n.model<HandReplayData>(); }, NotificationNames::replayerDataReceived);
        // Each replay registers the replay table's model anew; it says when its hand was played to the end.
        QObject replayWatch;
        QObject::connect(TableManager::shared(), &TableManager::tableOpened, &replayWatch,
                         [&](const std::shared_ptr<const ActiveTableModel>& table) {
                             if (table && table->tableID == TableIDs::replay)
                                 QObject::connect(table.get(), &ActiveTableModel::replayEnded, &replayWatch, [&] { ++replayEnded; });
                         });
        Socket::shared()->getHandHistory();
        QTRY_COMPARE(history.size(), 1);
        QCOMPARE(HandHistory(history.first()).handNumber, handNumber);
        QCOMPARE(HandHistory(history.first()).tableID, id);
        // Its winners' lines read in the player's language, from their parts.
        const auto inGerman = [](const HandHistory& h) {
            String::setLanguage(QStringLiteral("de"));
            const QString text = h.detailsText();
            String::setLanguage(QStringLiteral("en"));
            return text;
        };
        const HandHistory recorded(history.first());
        QVERIFY(recorded.details.contains(QStringLiteral(" wins ")));
        QCOMPARE(recorded.winnerLines.size(), recorded.details.count(QStringLiteral(" wins ")));
        const QString german = inGerman(recorded);
        QVERIFY2(german.contains(QStringLiteral(" gewinnt ")) && !german.contains(QStringLiteral(" wins ")), qPrintable(german));

        const int mark = int(w.calls.size());
        Socket::shared()->getReplayerForHand(handNumber);
        QTRY_COMPARE(replayEnded, 1);
        QVERIFY(loaded && !loaded->hands.isEmpty());
        QVERIFY(TableManager::shared()->replayer);
        QVERIFY(!TableManager::shared()->replayer->isPlaying());
        QList<GameOp> replayed;
        for (int i = mark; i < w.calls.size(); ++i)
            if (w.calls[i].tableID == TableIDs::replay || w.calls[i].tableID == 0)
                replayed << w.calls[i].op;
        QCOMPARE(replayed.first(), GameOp::replayLoaded);
        replayed.removeFirst();
        // The calls of the live hand that a replay does not repeat.
        const QList<GameOp> liveOnly{GameOp::showCardsRequested, GameOp::turnTimeChanged, GameOp::buyInRequested,
                                     GameOp::playerStatusChanged, GameOp::tableChanged, GameOp::rabbitHuntingChanged,
                                     GameOp::postBigBlindChanged, GameOp::dealerStatusChanged, GameOp::chatMessageReceived};
        QList<GameOp> expected;
        for (GameOp op : live)
            if (!liveOnly.contains(op))
                expected << op;
        QCOMPARE(replayed, expected);
        auto replayModel = TableManager::shared()->getActiveTable(TableIDs::replay);
        QVERIFY(replayModel && replayModel->info);
        QCOMPARE(replayModel->info->communityCards, board);
        QCOMPARE(replayModel->info->handNumber, handNumber);
        QVERIFY(!replayModel->showBettingButtons());
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));

        // Unknown hands and the replay table's own commands change nothing.
        Warnings warnings;
        Socket::shared()->getReplayerForHand(424242);
        Socket::shared()->leaveTable(TableIDs::replay, false);
        Socket::shared()->getTableDetails(TableIDs::replay);
        QTest::qWait(20);
        QCOMPARE(warnings.count, 0);
        QCOMPARE(w.count(GameOp::replayLoaded), 1);

        // After a restart of the room the history still lists the hand and its replay plays;
        // the next hand takes a new number.
        t = nullptr;
        QVERIFY(f.restart());
        history.clear();
        loaded.reset();
        int unavailable = 0;
        listener.addListener([&](const Notification&) { ++unavailable; }, NotificationNames::replayUnavailable);
        Socket::shared()->getHandHistory();
        QTRY_COMPARE(history.size(), 1);
        QCOMPARE(HandHistory(history.first()).handNumber, handNumber);
        QCOMPARE(HandHistory(history.first()).tableID, id);
        QCOMPARE(inGerman(HandHistory(history.first())), german);
        Socket::shared()->getReplayerForHand(handNumber);
        QTRY_VERIFY(loaded || unavailable > 0);
        QCOMPARE(unavailable, 0);
        QCOMPARE(loaded->hands.size(), TableManager::shared()->replayer->data()->hands.size());
        QTRY_COMPARE(replayEnded, 2);
        QCOMPARE(TableManager::shared()->getActiveTable(TableIDs::replay)->info->communityCards, board);
        QVERIFY(f.service->nextHandNumber() > handNumber);
    }

    // A history an older room kept (its winners' lines in English only) is read on after the
    // room's database takes the lines' parts: the hand is listed with the room's English.
    void olderHistoryReadsOn()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const QString file = qEnvironmentVariable("POKER_ROOM_DIR") + QStringLiteral("/room.sqlite");
        Socket::resetShared(); // the room closes and writes its data
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The records as the older room wrote them.
            for (const char* column : {"winner_lines", "currency_id", "tournament"})
                QVERIFY2(q.exec(QStringLiteral("ALTER TABLE hand_records DROP COLUMN %1").arg(QLatin1String(column))),
                         qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("UPDATE schema_versions SET version = 2 WHERE feature = 'hands'")));
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO hand_records (hand_number, player_id, table_id, table_name, variant,"
                                             " max_players, cards, board, result, details, time, replay)"
                                             " VALUES (100007, ?, 915, 'Test 915', 0, 2, 'As Kd', '2c 7d 9h Jc Qs', 20,"
                                             " 'tester wins $0.20 with High Card, Ace', 1, x'00')")));
            q.addBindValue(RoomFixture::me);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("older"));
        QVERIFY(f.restart());
        QList<QVariantMap> history;
        ObservableClass listener;
        listener.addListener([&](const Notification& n) { history = n.value<QList<QVariantMap>>().value_or(history); },
                             NotificationNames::handHistoryReceived);
        Socket::shared()->getHandHistory();
        QTRY_COMPARE(history.size(), 1);
        const HandHistory older(history.first());
        QCOMPARE(older.handNumber, 100007);
        QVERIFY(older.winnerLines.isEmpty());
        String::setLanguage(QStringLiteral("de"));
        const QString shown = older.detailsText();
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(shown, QStringLiteral("tester wins $0.20 with High Card, Ace"));
    }

    void refusedCommandsChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QJsonObject>("args");
        QTest::newRow("raise below the minimum") << "playerAction" << QJsonObject{{"action", wire::toInt(kRaise)}, {"amount", 15}};
        QTest::newRow("raise beyond the stack") << "playerAction" << QJsonObject{{"action", wire::toInt(kRaise)}, {"amount", 1e12}};
        QTest::newRow("negative amount") << "playerAction" << QJsonObject{{"action", wire::toInt(kRaise)}, {"amount", -5}};
        QTest::newRow("huge amount") << "playerAction" << QJsonObject{{"action", wire::toInt(kRaise)}, {"amount", 1e30}};
        QTest::newRow("unknown action") << "playerAction" << QJsonObject{{"action", 99}, {"amount", 0}};
        QTest::newRow("forced bet") << "playerAction" << QJsonObject{{"action", wire::toInt(wire::Action::bigBlind)}, {"amount", 10}};
        QTest::newRow("check facing a bet") << "playerAction" << QJsonObject{{"action", wire::toInt(kCheck)}, {"amount", 0}};
        QTest::newRow("unknown table") << "playerAction" << QJsonObject{{"tableID", 4242}, {"action", wire::toInt(kCall)}, {"amount", 0}};
        QTest::newRow("seat beyond the table") << "takeSeat" << QJsonObject{{"seat", 99}};
        QTest::newRow("negative seat") << "takeSeat" << QJsonObject{{"seat", -1}};
        QTest::newRow("second seat") << "takeSeat" << QJsonObject{{"seat", 1}};
        QTest::newRow("negative buy-in") << "buyChips" << QJsonObject{{"amount", -100}, {"tournamentID", -1}};
        QTest::newRow("buy-in over the maximum") << "buyChips" << QJsonObject{{"amount", 600}, {"tournamentID", -1}};
        QTest::newRow("huge buy-in") << "buyChips" << QJsonObject{{"amount", 1e17}, {"tournamentID", -1}};
        QTest::newRow("unknown status") << "changeTableStatus" << QJsonObject{{"status", 42}};
        QTest::newRow("draw in hold'em") << "returnCards" << QJsonObject{{"handNumber", 0}, {"cards", QJsonArray{0}}};
        QTest::newRow("tip during the hand") << "tipChange" << QJsonObject{{"value", 10}};
    }
    void refusedCommandsChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QJsonObject, args);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 915;
        WatchedTable table(f, f.def(id, 2, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        seat(f, t, RoomFixture::me, 0, 500);
        seat(f, t, 11, 1, 500);
        t->setPaused(false);
        QTRY_VERIFY(model->isMyTurn()); // heads-up, the button acts first
        const qint64 money = f.money();
        const qint64 wallet = f.room->wallet().balance(RoomFixture::me, RoomFixture::currency);
        const qint64 stack = t->stackOf(0);
        Warnings warnings;
        if (!args.contains("tableID"))
            args.insert("tableID", id);
        Socket::shared()->send(command, args);
        QTRY_COMPARE(warnings.count, 1);
        QTest::qWait(10);
        QCOMPARE(warnings.count, 1);
        QCOMPARE(t->stackOf(0), stack);
        QCOMPARE(f.room->wallet().balance(RoomFixture::me, RoomFixture::currency), wallet);
        QCOMPARE(f.money(), money);
        QVERIFY(model->isMyTurn());
        QCOMPARE(t->seatOf(RoomFixture::me), 0);

        // Out of turn: after the user's call it is the other player's turn.
        Socket::shared()->playerAction(id, kCall, 0);
        QTRY_VERIFY(!model->isMyTurn() && model->playerTurn);
        Socket::shared()->playerAction(id, kFold, 0);
        QTRY_COMPARE(warnings.count, 2);
        QVERIFY(!model->info->myPlayer()->isFolded);
        QCOMPARE(f.money(), money);

        // The other player's refused move is told to him alone: the user's next refusal is
        // the only one that reaches the user.
        QVERIFY(!t->act(11, kRaise, 1'000'000));
        Socket::shared()->playerAction(id, kFold, 0);
        QTRY_VERIFY(warnings.count >= 3);
        QCOMPARE(warnings.count, 3);
    }

    void preActionIsPlayedWhenTheTurnComes()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 916;
        WatchedTable table(f, f.def(id, 3, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        seat(f, t, 11, 0, 500);
        seat(f, t, RoomFixture::me, 1, 500); // small blind: acts after the button
        seat(f, t, 12, 2, 500);
        t->setPaused(false);
        QTRY_VERIFY(model->playerTurn && model->playerTurn->playerID == 11);
        model->playerTurn->setPreAction(PreAction::callAny);
        model->playerTurn->setPreActionBetToMatch(model->playerTurn->betToMatch);
        t->act(11, kRaise, 30);
        // The user's stored choice calls the raise without a click.
        QTRY_COMPARE(t->stackOf(1), 470);
        QTRY_VERIFY(model->playerTurn && model->playerTurn->playerID == 12);
        QCOMPARE(model->playerTurn->preAction, PreAction::none);
    }

    void sitOutAndBackAlwaysTellTheStatus()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 917;
        WatchedTable table(f, f.def(id, 6, 2));
        QVERIFY(table.ready());
        auto& model = table.model;
        RecordingWindow& w = table.window;
        Socket::shared()->takeSeat(id, 0);
        QTRY_COMPARE(w.count(GameOp::buyInRequested), 1);
        QCOMPARE(model->myPlayerStatus->ordinal, wire::SeatStatus::needsChips);
        Socket::shared()->buyChips(id, 200, -1);
        QTRY_COMPARE(model->myPlayerStatus->ordinal, wire::SeatStatus::playing);
        const int before = w.count(GameOp::playerStatusChanged);
        Socket::shared()->changeTableStatus(wire::SeatStatus::sitOut, id);
        QTRY_COMPARE(w.count(GameOp::playerStatusChanged), before + 1);
        QCOMPARE(model->myPlayerStatus->ordinal, wire::SeatStatus::sitOut);
        QCOMPARE(model->myPlayerStatus->nextMessage(), wire::SeatStatus::playing);
        Socket::shared()->changeTableStatus(wire::SeatStatus::sitOut, id); // again: still answered
        QTRY_COMPARE(w.count(GameOp::playerStatusChanged), before + 2);
        Socket::shared()->changeTableStatus(wire::SeatStatus::playing, id);
        QTRY_COMPARE(model->myPlayerStatus->ordinal, wire::SeatStatus::playing);
        // Leaving the seat gives the chips back.
        const qint64 wallet = f.room->wallet().balance(RoomFixture::me, RoomFixture::currency);
        Socket::shared()->changeTableStatus(wire::SeatStatus::leaveSeat, id);
        QTRY_VERIFY(!model->myPlayerStatus);
        QCOMPARE(f.room->wallet().balance(RoomFixture::me, RoomFixture::currency), wallet + 200);
        QVERIFY(!model->info->imSeated());
        QVERIFY(w.faults.isEmpty());
    }

    // A player who folds and leaves his seat while the others play on gets back what he has
    // behind, and the hand's history counts only what he put in.
    void leavingAfterFoldingKeepsTheHandsResult_data()
    {
        QTest::addColumn<int>("mySeat");
        QTest::addColumn<qint64>("paid");
        QTest::newRow("button, nothing in") << 0 << qint64(0);
        QTest::newRow("small blind") << 1 << qint64(5);
    }
    void leavingAfterFoldingKeepsTheHandsResult()
    {
        QFETCH(int, mySeat);
        QFETCH(qint64, paid);
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 918;
        WatchedTable table(f, f.def(id, 3, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        int others[2] = {11, 12};
        for (int i = 0, o = 0; i < 3; ++i)
            seat(f, t, i == mySeat ? RoomFixture::me : others[o++], i, 500);
        const qint64 wallet = f.room->wallet().balance(RoomFixture::me, RoomFixture::currency);
        const qint64 money = f.money();
        t->setPaused(false);
        const auto idAt = [&](int s) { return s == mySeat ? RoomFixture::me : others[s < mySeat ? s : s - 1]; };
        QTRY_VERIFY(t->seatToMove() >= 0);
        if (mySeat != 0)
            QVERIFY(t->act(idAt(0), kCall, 0));
        QTRY_VERIFY(model->isMyTurn());
        Socket::shared()->playerAction(id, kFold, 0);
        QTRY_VERIFY(model->info->myPlayer() && model->info->myPlayer()->isFolded);
        Socket::shared()->changeTableStatus(wire::SeatStatus::leaveSeat, id);
        QTRY_COMPARE(t->seatOf(RoomFixture::me), -1);
        QCOMPARE(f.room->wallet().balance(RoomFixture::me, RoomFixture::currency), wallet + 500 - paid);

        // The two others play the hand out.
        for (int guard = 0; guard < 200 && f.service->history(RoomFixture::me).isEmpty(); ++guard) {
            const int s = t->seatToMove();
            if (s >= 0 && !t->act(idAt(s), kCheck, 0))
                QVERIFY(t->act(idAt(s), kCall, 0));
            QTest::qWait(5);
        }
        const auto history = f.service->history(RoomFixture::me);
        QCOMPARE(history.size(), 1);
        QCOMPARE(history.first()->result, -paid);
        QCOMPARE(f.money(), money);
    }

    // A refused buy-in names the table's limits as money, not as smallest units.
    void buyInRefusalNamesTheLimitsInMoney()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        room::table::TableDef d = f.def(919, 2, 0);
        d.currencyID = 16; // dollars, in cents
        d.minBuyIn = 4000;
        d.maxBuyIn = 20000;
        f.room->wallet().setBalance(RoomFixture::me, d.currencyID, 100'000);
        WatchedTable table(f, d);
        QVERIFY(table.ready());
        QString text;
        ObservableClass listener;
        listener.addListener(
            [&](const Notification& n) {
                if (const auto w = n.model<WarningMessage>())
                    text = w->message;
            },
            NotificationNames::warningMessage);
        Socket::shared()->takeSeat(d.id, 0);
        QTRY_VERIFY(table.model->info->imSeated());
        Socket::shared()->buyChips(d.id, 30000, -1);
        QTRY_VERIFY(!text.isEmpty());
        QCOMPARE(text, QStringLiteral("The buy-in must be between $40.00 and $200.00."));
    }

    // A seat taken and not bought into is given up a little after the buy-in offer runs out;
    // one bought into stays. No money moves either way.
    void unboughtSeatIsGivenUp_data()
    {
        QTest::addColumn<bool>("buys");
        QTest::newRow("nothing bought") << false;
        QTest::newRow("bought") << true;
    }
    void unboughtSeatIsGivenUp()
    {
        QFETCH(bool, buys);
        RoomFixture f;
        QVERIFY(f.connect());
        f.service->options.buyInSeconds = 1;
        const int id = 922;
        WatchedTable table(f, f.def(id, 2, 0));
        QVERIFY(table.ready());
        const qint64 money = f.money();
        Socket::shared()->takeSeat(id, 0);
        QTRY_VERIFY(table.model->info->imSeated());
        if (buys) {
            Socket::shared()->buyChips(id, 100, -1);
            QTRY_COMPARE(table.dealer->state().seats[0].chips, 100);
        }
        QTest::qWait(1000);
        QCOMPARE(table.dealer->seatOf(RoomFixture::me), 0); // the offer's time is his
        QTest::qWait(3000);
        QCOMPARE(table.dealer->seatOf(RoomFixture::me), buys ? 0 : -1);
        QTRY_COMPARE(table.model->info->imSeated(), buys);
        QCOMPARE(f.money(), money);
    }

    // Chips bought during a hand wait for its end, and the buy-chips limits count them at once:
    // the popup never offers more than the table takes, and the add-chips button goes at the top.
    void chipsBoughtDuringTheHandCountAtOnce()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        UserManager::shared()->setLoggedIn(true); // the engine takes balances for a logged-in user
        const int id = 921;
        WatchedTable table(f, f.def(id, 2, 0));
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        seat(f, t, RoomFixture::me, 0, 300);
        seat(f, t, 11, 1, 500);
        t->setPaused(false);
        QTRY_VERIFY(model->isMyTurn()); // heads-up, the button has posted the small blind
        const auto me = [&] { return model->info->myPlayer(); };
        QCOMPARE(me()->chips, 295);
        QVERIFY(model->showAddChipsButton());

        Socket::shared()->buyChips(id, 400, -1);
        QTRY_COMPARE(me()->pendingChips, 400);
        QCOMPARE(me()->chips, 295);
        QTRY_COMPARE(BuyChipsManager(model).maxUnits(), 1000 - 295 - 400);
        QVERIFY(model->showAddChipsButton());

        Socket::shared()->buyChips(id, 305, -1);
        QTRY_COMPARE(me()->pendingChips, 705);
        QVERIFY(!model->showAddChipsButton());

        // The hand ends: the chips join the stack.
        table.window.onWinners = [t] { t->setPaused(true); };
        Socket::shared()->playerAction(id, kFold, 0);
        QTRY_COMPARE(me()->pendingChips, 0);
        QTRY_COMPARE(me()->chips, 295 + 705);
    }

    // A private table seats a player only once he has joined it with its password.
    void privateTableSeatsOnlyWithThePassword()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        room::table::TableDef d = f.def(922, 6, 0);
        d.password = QStringLiteral("iris-club");
        f.service->addDefinition(d);
        TableDealer* t = f.service->table(d.id);
        t->setPaused(true);
        int asked = 0;
        ObservableClass listener;
        listener.addListener([&](const Notification&) { ++asked; }, NotificationNames::tablePasswordRequired);
        const qint64 wallet = f.room->wallet().balance(RoomFixture::me, RoomFixture::currency);

        Socket::shared()->takeSeat(d.id, 0);
        Socket::shared()->buyChips(d.id, 500, -1);
        QTRY_COMPARE(asked, 1);
        QTest::qWait(10);
        QCOMPARE(t->seatOf(RoomFixture::me), -1);
        QCOMPARE(f.room->wallet().balance(RoomFixture::me, RoomFixture::currency), wallet);

        Socket::shared()->joinTable(d.id, QStringLiteral("wrong"));
        Socket::shared()->takeSeat(d.id, 0);
        QTRY_COMPARE(asked, 3);
        QCOMPARE(t->seatOf(RoomFixture::me), -1);

        Socket::shared()->joinTable(d.id, QStringLiteral("iris-club"));
        Socket::shared()->takeSeat(d.id, 0);
        QTRY_COMPARE(t->seatOf(RoomFixture::me), 0);
        QCOMPARE(asked, 3);
    }

    // Amounts in the table's messages read as everywhere else in the room.
    void tableMoneyReadsAsTheRoomWritesIt_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("dollars") << "$" << 100 << qint64(125050) << "$1,250.50";
        QTest::newRow("dinars") << "KD" << 1000 << qint64(521) << "KD 0.521";
        QTest::newRow("chips") << "" << 1 << qint64(1250) << "1,250";
    }
    void tableMoneyReadsAsTheRoomWritesIt()
    {
        QFETCH(QString, symbol);
        QFETCH(int, multiplier);
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        QCOMPARE((room::table::MoneyFormat{symbol, multiplier}.text(amount)), text);
    }

    // The room's dealer: the pictures of the dealer at the table and of what each tip brings,
    // and their prices. Stripping takes the strip offer away; replacing brings the next dealer
    // dressed again. Only the price on offer is taken.
    void dealerPicturesAndTips()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 919;
        f.service->addDefinition(f.def(id, 2, 0));
        auto* t = f.service->table(id);
        t->setPaused(true);
        auto model = f.openModel(id);
        RecordingWindow w(id);
        Socket::shared()->joinTable(id);
        QTRY_VERIFY(model->info && model->dealerStatus);
        const auto status = [&] { return model->dealerStatus; };
        QCOMPARE(status()->imageURL, QStringLiteral("table_dealer_1"));
        QCOMPARE(status()->dealerImage.value_or(QString()), QStringLiteral("table_dealer_1"));
        QCOMPARE(status()->upgradeImage, QStringLiteral("table_dealer_1_casual"));
        QCOMPARE(status()->changeImage, QStringLiteral("table_dealer_2"));
        QCOMPARE(status()->upgradeTip, std::optional<qint64>(10)); // a big blind
        QCOMPARE(status()->changeTip, std::optional<qint64>(20));
        seat(f, t, RoomFixture::me, 0, 500);
        seat(f, t, 11, 1, 500);
        const int dealerOps = w.count(GameOp::dealerStatusChanged);

        // Another price than the one on offer (an old popup, a made-up figure) takes nothing.
        Warnings warnings;
        Socket::shared()->tipUpgradeForTableID(id, 20);
        QTRY_COMPARE(warnings.count, 1);
        QCOMPARE(t->stackOf(0), 500);

        Socket::shared()->tipUpgradeForTableID(id, 10);
        QTRY_COMPARE(w.count(GameOp::dealerStatusChanged), dealerOps + 1);
        QCOMPARE(t->stackOf(0), 490);
        QCOMPARE(status()->imageURL, QStringLiteral("table_dealer_1_casual"));
        QCOMPARE(status()->upgradeTip, std::optional<qint64>(0));
        QCOMPARE(status()->changeImage, QStringLiteral("table_dealer_2"));
        Socket::shared()->tipUpgradeForTableID(id, 10); // no longer offered
        QTRY_COMPARE(warnings.count, 2);
        QCOMPARE(t->stackOf(0), 490);

        Socket::shared()->tipChangeForTableID(id, 20);
        QTRY_COMPARE(w.count(GameOp::dealerStatusChanged), dealerOps + 2);
        QCOMPARE(t->stackOf(0), 470);
        QCOMPARE(status()->imageURL, QStringLiteral("table_dealer_2"));
        QCOMPARE(status()->upgradeImage, QStringLiteral("table_dealer_2_casual"));
        QCOMPARE(status()->changeImage, QStringLiteral("table_dealer_3"));
        QCOMPARE(status()->upgradeTip, std::optional<qint64>(10));
        QCOMPARE(status()->tipsReceived, qint64(30));
        QVERIFY(w.faults.isEmpty());
    }

    void chatTipsAndRabbitHunt()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        const int id = 918;
        f.service->addDefinition(f.def(id, 2, 0));
        auto* t = f.service->table(id);
        t->setPaused(true);
        auto model = f.openModel(id);
        RecordingWindow w(id);
        Socket::shared()->joinTable(id);
        QTRY_VERIFY(model->info && model->dealerStatus);
        seat(f, t, RoomFixture::me, 0, 500);
        seat(f, t, 11, 1, 500);
        Socket::shared()->sendChatMessage(QStringLiteral("  hello  "), id);
        QTRY_COMPARE(model->chatMessages.size(), 1);
        QCOMPARE(model->chatMessages.first().text.value_or(QString()), QStringLiteral("hello"));
        const qint64 money = f.money();
        int dealerChat = 0;
        QObject dealerWatch;
        QObject::connect(model.get(), &ActiveTableModel::dealerChatChanged, &dealerWatch, [&] { ++dealerChat; });
        Socket::shared()->tipChangeForTableID(id, 20);
        QTRY_COMPARE(dealerChat, 1);
        QCOMPARE(t->stackOf(0), 480);
        QCOMPARE(model->dealerStatus->tipsReceived, 20);
        QCOMPARE(f.money(), money); // the tip went to the house

        // The user folds pre-flop: the board was never dealt, so it can be hunted.
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (turn->isMyTurn)
                Socket::shared()->playerAction(id, kFold, 0);
        };
        w.onWinners = [&] { t->setPaused(true); };
        t->setPaused(false);
        QTRY_VERIFY(model->showRabbitHunting());
        Socket::shared()->askRabbitHunting(id, model->info->handNumber);
        QTRY_COMPARE(model->info->communityCards.size(), 5);
        QVERIFY(model->info->communityCards.first().isRabbitHunting);
        QCOMPARE(w.count(GameOp::rabbitHuntingRequested), 1);
        QVERIFY(!model->showRabbitHunting());
    }

    // The new balance comes after the seat it paid for, and after the seat it was paid from:
    // what the player has at the tables, counted from his seats, agrees with it at once.
    void balanceComesAfterTheSeat()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        UserManager::shared()->setLoggedIn(true); // the engine takes balances for a logged-in user
        WatchedTable table(f, f.def(941, 6, 0));
        QVERIFY(table.ready());
        struct AtTableOnBalance : ObservableClass {
            QList<qint64> seen;
        } heard;
        heard.addListener(
            [&](const Notification&) {
                const auto me = table.model->info ? table.model->info->myPlayer() : nullptr;
                heard.seen << (me ? me->chips : -1);
            },
            NotificationNames::balanceChanged);
        Socket::shared()->takeSeat(941, 0);
        QTRY_VERIFY(table.model->info->imSeated());
        heard.seen.clear(); // the empty stack he sat down with is heard too
        // The room may tell the balance more than once (a late word about the buy-in can come
        // after the next request is sent): what counts is that the last one heard agrees.
        const auto lastHeard = [&] { return heard.seen.value(heard.seen.size() - 1, -2); };
        Socket::shared()->buyChips(941, 500, -1);
        QTRY_COMPARE(lastHeard(), 500);
        heard.seen.clear();
        Socket::shared()->leaveTable(941, false);
        QTRY_COMPARE(lastHeard(), -1);
    }

    // Computer players can act at once while the dealer keeps the room's pace between hands.
    void computerThinkTimeLeavesTheDealersPause()
    {
        RoomFixture f;
        QVERIFY(f.connect());
        f.room->setActionDelay(60'000);
        f.room->setComputerThinkTime(0);
        WatchedTable table(f, f.def(940, 6, 6));
        QVERIFY(table.ready());
        table.dealer->setPaused(false);
        QTRY_COMPARE(table.window.count(GameOp::winnersAnnounced), 1);
        QTest::qWait(300);
        QVERIFY(!table.dealer->handInProgress());
        QCOMPARE(table.window.count(GameOp::winnersAnnounced), 1);

        // Following the room's pace again, they wait for it.
        f.room->setComputerThinkTime(-1);
        QCOMPARE(f.room->computerThinkTime(), 60'000);
    }

    void computerPlayersKeepTheMoney_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("limit");
        QTest::newRow("hold'em no limit") << 0 << 0;
        QTest::newRow("omaha pot limit") << 1 << 1;
        QTest::newRow("triple draw fixed limit") << 14 << 2;
        QTest::newRow("mixed") << 21 << 4;
    }
    // A user who does random legal and illegal things among computer players, for many hands.
    void computerPlayersKeepTheMoney()
    {
        QFETCH(int, variant);
        QFETCH(int, limit);
        RoomFixture f;
        QVERIFY(f.connect());
        f.service->options.turnSeconds = 1;
        f.service->options.timeBankSeconds = 1;
        f.service->options.tickMs = 2;
        const int id = 930 + variant;
        auto def = f.def(id, 6, 5, limit, variant);
        def.rotation = {{0, 0}, {1, 1}, {14, 2}};
        def.rotationHands = 3;
        WatchedTable table(f, def);
        QVERIFY(table.ready());
        auto* t = table.dealer;
        auto& model = table.model;
        RecordingWindow& w = table.window;
        const qint64 money = f.money();
        std::mt19937 rng(variant * 7 + 1);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto randomAmount = [&](const PlayerTurnChange& turn) -> qint64 {
            switch (pick(5)) {
            case 0: return -pick(100);
            case 1: return qint64(1) << (40 + pick(20));
            default: return turn.minBet + pick(int(std::max<qint64>(1, turn.maxRaise - turn.minBet + 20))) - 10;
            }
        };
        w.onTurn = [&](const std::shared_ptr<PlayerTurnChange>& turn) {
            if (!turn->isMyTurn || pick(10) == 0) { // sometimes out of turn, sometimes let the clock run
                if (pick(3) == 0)
                    Socket::shared()->playerAction(id, wire::Action(pick(7) - 1), randomAmount(*turn));
                return;
            }
            Socket::shared()->playerAction(id, wire::Action(pick(7) - 1), randomAmount(*turn));
            if (pick(3) == 0) // and a proper answer in case the first was refused
                Socket::shared()->playerAction(id, turn->canCheck ? kCheck : kCall, 0);
        };
        w.onDraw = [&](const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) {
            QList<int> idx;
            for (int i = pick(4); i > 0; --i)
                idx << pick(7) - 1;
            if (turn->isMyTurn || pick(4) == 0)
                Socket::shared()->sendReturnCards(id, turn->handNumber, idx);
        };
        int hands = 0;
        QStringList broken;
        w.onWinners = [&] {
            ++hands;
            qint64 pots = 0, paid = 0;
            for (const auto& p : w.potsAtWinners)
                pots += p.amount;
            for (const auto& pw : w.lastWinners->winners)
                paid += pw.amount.value_or(0);
            if (pots != paid && broken.size() < 5)
                broken << QStringLiteral("hand %1: pots %2 paid %3").arg(model->info->handNumber).arg(pots).arg(paid);
            if (f.money() != money && broken.size() < 5)
                broken << QStringLiteral("hand %1: money %2 != %3").arg(model->info->handNumber).arg(f.money()).arg(money);
            // Between hands: the other commands, valid or not.
            switch (pick(14)) {
            case 0: Socket::shared()->changeTableStatus(pick(3) == 0 ? wire::SeatStatus::leaveSeat : wire::SeatStatus(pick(2)), id); break;
            case 1: Socket::shared()->buyChips(id, pick(1200) - 100, -1); break;
            case 2: Socket::shared()->setRunItTwice(id, pick(2)); break;
            case 3: Socket::shared()->tipChangeForTableID(id, pick(30) - 5); break;
            case 4: Socket::shared()->setStraddleForTable(id, pick(2)); break;
            case 5: Socket::shared()->takeSeat(id, pick(8) - 1); break;
            case 6: Socket::shared()->askRabbitHunting(id, model->info->handNumber); break;
            case 7: Socket::shared()->sendShowCardsForTableWithID(id, model->info->handNumber, pick(2)); break;
            case 8: Socket::shared()->postBigBlind(id, model->info->handNumber); break;
            case 9: Socket::shared()->sendChatMessage(QStringLiteral("gg"), id); break;
            default: break;
            }
            if (!model->info->imSeated() && pick(2) == 0) {
                Socket::shared()->takeSeat(id, 0);
                Socket::shared()->buyChips(id, 100 + pick(900), -1);
            }
        };
        Socket::shared()->takeSeat(id, 0);
        Socket::shared()->buyChips(id, 500, -1);
        QTRY_COMPARE(t->stackOf(0), 500);
        t->setPaused(false);
        // The wait ends as soon as the hands are played; the long limit is for sanitizer builds,
        // which play them several times slower.
        QTRY_VERIFY_WITH_TIMEOUT(hands >= 400, 900'000);
        // The hand in play ends and no other starts.
        t->setPaused(true);
        QTRY_VERIFY(!t->handInProgress());
        qInfo("%d hands, %d calls, last %s", hands, int(w.calls.size()), qPrintable(QString::number(w.calls.isEmpty() ? -1 : toInt(w.calls.last().op))));
        QVERIFY(hands >= 50);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
        QCOMPARE(f.money(), money);
        QVERIFY2(w.faults.isEmpty(), qPrintable(w.faults.join("; ")));
        QCOMPARE(w.count(GameOp::tableDataChanged), 0);
    }
};

QTEST_MAIN(TestRoomTable)
#include "tst_room_table.moc"
