// The room's computer player: each decision keeps to the limits of its turn, and whole hands
// of computer players at every game and limit go through the hand engine without a refusal.

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/ComputerPlayer.h"
#include "PokerTestSupport.h"

#include <QTest>

#include <random>

using namespace room::poker;
using room::table::ComputerView;
using room::table::chooseDiscards;
using room::table::decideAction;
using pokertest::cards;

// The data tables below keep these enums in typed columns and QFETCH reads them back by type,
// which goes through Qt's metatype system.
Q_DECLARE_METATYPE(GameType)
Q_DECLARE_METATYPE(LimitType)

class TestComputerPlayer : public QObject {
    Q_OBJECT
private slots:
    // Each row is a hand-made turn with no engine behind it, so its numbers have to agree among
    // themselves: a row that can check has nothing to call, and a row that cannot raise has no
    // room above its call.
    void decisionsKeepToTheLimits_data()
    {
        QTest::addColumn<GameType>("game");
        QTest::addColumn<bool>("canCheck");
        QTest::addColumn<bool>("canRaise");
        QTest::addColumn<bool>("isBet");
        QTest::addColumn<qint64>("callAmount");
        QTest::addColumn<qint64>("pot");
        QTest::addColumn<qint64>("minRaiseTo");
        QTest::addColumn<qint64>("maxRaiseTo");
        QTest::addColumn<qint64>("allInTo");
        QTest::addColumn<QString>("hole");
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("raises"); // a raise (and a shove to the maximum) comes up

        QTest::newRow("no limit, aces facing the big blind")
            << GameType::Holdem << false << true << false << 10LL << 15LL << 20LL << 1000LL << 1000LL << "As Ah" << "" << true;
        // The stack reaches 1000 but the largest raise is 45, so a shove has to come out as a
        // raise to 45.
        QTest::newRow("pot limit, deep stack: a shove stops at the pot")
            << GameType::Omaha << false << true << false << 10LL << 15LL << 20LL << 45LL << 1000LL << "As Ah Ks Kh" << "" << true;
        // The least and the largest raise are both 20, so each raise in this row also counts as a
        // shove.
        QTest::newRow("fixed limit: the raise is the fixed bet")
            << GameType::Holdem << false << true << false << 10LL << 15LL << 20LL << 20LL << 1000LL << "Ks Kh" << "" << true;
        QTest::newRow("checked to with a set: a bet, never a raise")
            << GameType::Holdem << true << true << true << 0LL << 40LL << 10LL << 40LL << 500LL << "7s 7h" << "7d Kc 2s" << true;
        QTest::newRow("checked to, betting closed: only a check")
            << GameType::Omaha5 << true << false << false << 0LL << 40LL << 0LL << 0LL << 500LL << "As Ah Ks Kh Qd" << "" << false;
        // Calling 30 takes the whole stack of 30, so even a set of aces has just a fold or a call
        // to choose from.
        QTest::newRow("short stack: the call is all in, nothing more")
            << GameType::Holdem << false << false << false << 30LL << 200LL << 30LL << 30LL << 30LL << "As Ad" << "Ac Kc 2s" << false;
        QTest::newRow("lowball, a good low against a bet")
            << GameType::TripleDraw27 << false << true << false << 20LL << 60LL << 40LL << 40LL << 400LL << "7s 5h 4d 3c 2s" << "" << true;
    }
    void decisionsKeepToTheLimits()
    {
        QFETCH(GameType, game);
        QFETCH(bool, canCheck);
        QFETCH(bool, canRaise);
        QFETCH(bool, isBet);
        QFETCH(qint64, callAmount);
        QFETCH(qint64, pot);
        QFETCH(qint64, minRaiseTo);
        QFETCH(qint64, maxRaiseTo);
        QFETCH(qint64, allInTo);
        QFETCH(QString, hole);
        QFETCH(QString, board);
        QFETCH(bool, raises);
        ActionLimits l;
        l.canCheck = canCheck;
        l.canRaise = canRaise;
        l.isBet = isBet;
        l.callAmount = callAmount;
        l.toCall = callAmount;
        // Derived here, not given in the rows: in the short stack row 30 equals 30 and the call is
        // all in, while 10 against 1000 in the first row is not.
        l.callIsAllIn = !canCheck && callAmount == allInTo;
        l.pot = pot;
        l.minRaiseTo = minRaiseTo;
        l.maxRaiseTo = maxRaiseTo;
        l.allInTo = allInTo;
        const CardList h = cards(hole);
        const CardList b = board.isEmpty() ? CardList{} : cards(board);
        int raised = 0, shoved = 0;
        // The decision draws on a random generator, so one try proves little. Each seed gets a
        // fresh generator: the limits must hold in all 500 tries, and a failing seed can be run
        // again by itself.
        for (std::uint64_t seed = 1; seed <= 500; ++seed) {
            std::mt19937_64 random(seed);
            const Action a = decideAction(ComputerView{game, l, h, b}, random);
            switch (a.type) {
            case ActionType::Check: QVERIFY(canCheck); break;
            case ActionType::Fold:
            case ActionType::Call: QVERIFY(!canCheck); break;
            // A shove has to arrive as a bet or raise to maxRaiseTo, or as a call when the stack
            // is short. That keeps the amount visible to the range check below.
            case ActionType::AllIn: QFAIL("a computer player goes all in by its amount"); break;
            case ActionType::Bet:
            case ActionType::Raise:
                QVERIFY(canRaise);
                // Compared in both directions: a Raise where the turn is a bet fails just as a Bet
                // over an existing bet does.
                QCOMPARE(a.type == ActionType::Bet, isBet);
                QVERIFY2(a.amount >= minRaiseTo && a.amount <= maxRaiseTo, qPrintable(QString::number(a.amount)));
                ++raised;
                shoved += a.amount == maxRaiseTo ? 1 : 0;
                break;
            }
        }
        // The column binds both ways. A true row must raise at least once and reach the maximum at
        // least once in the 500 tries; a false row must do neither.
        QCOMPARE(raised > 0, raises);
        QCOMPARE(shoved > 0, raises);
    }

    void wholeHandsHaveNoRefusal_data()
    {
        QTest::addColumn<GameType>("game");
        QTest::addColumn<LimitType>("limit");
        const std::pair<GameType, const char *> games[] = {{GameType::Holdem, "hold'em"},
                                                          {GameType::Omaha, "omaha"},
                                                          {GameType::Omaha5, "five-card omaha"},
                                                          {GameType::TripleDraw27, "2-7 triple draw"}};
        const std::pair<LimitType, const char *> limits[] = {
            {LimitType::NoLimit, "no limit"}, {LimitType::PotLimit, "pot limit"}, {LimitType::FixedLimit, "fixed limit"}};
        // Four games by three limits give twelve rows, each named after its pair, as in "omaha pot
        // limit".
        for (const auto &[game, gameName] : games)
            for (const auto &[limit, limitName] : limits)
                QTest::addRow("%s %s", gameName, limitName) << game << limit;
    }
    // Stacks from a few chips to three hundred big blinds, antes, straddles and boards run
    // twice: every move a computer player chooses is accepted.
    void wholeHandsHaveNoRefusal()
    {
        QFETCH(GameType, game);
        QFETCH(LimitType, limit);
        // The seed is built from the row's game and limit, so each row plays its own repeatable
        // series of hands whether or not the other rows run.
        std::mt19937_64 table(int(game) * 16 + int(limit));
        std::array<std::mt19937_64, 6> players;
        // The six generators run on through all the hands of a row, so the choices in a late hand
        // depend on the earlier ones. To repeat a failure, play the row from its first hand.
        for (std::size_t i = 0; i < players.size(); ++i)
            players[i].seed(i + 1);
        int moves = 0;
        for (int hand = 0; hand < 1500; ++hand) {
            TableRules rules;
            rules.game = game;
            rules.limit = limit;
            rules.smallBlind = 5;
            rules.bigBlind = 10;
            rules.ante = table() % 3 == 0 ? 2 : 0;
            HandEngine engine(rules);
            HandSetup setup;
            setup.handNumber = hand + 1;
            setup.button = int(table() % 6);
            setup.seed = table();
            setup.straddle = table() % 4 == 0;
            // Triple draw has no board to run twice. The test on the game comes first, so no
            // number is drawn from the table's generator for that game.
            setup.runItTwice = game != GameType::TripleDraw27 && table() % 2 == 0;
            Chips total = 0;
            for (int i = 0; i < 6; ++i) {
                const bool in = table() % 6 != 0;
                setup.seats[std::size_t(i)].occupied = in;
                // About a third of the stacks are 1 to 40 chips, which puts players all in on
                // blinds and small bets; the rest go up to 3000. The added 1 keeps an occupied
                // seat from having no chips.
                setup.seats[std::size_t(i)].stack = in ? Chips(1 + table() % (table() % 3 == 0 ? 40 : 3000)) : 0;
                total += setup.seats[std::size_t(i)].stack;
            }
            // Seats are filled at random, so some setups cannot be played. They are skipped and
            // add nothing to the moves counted at the end.
            if (!engine.start(setup))
                continue;
            while (engine.inProgress()) {
                // A hand in progress waits either for a bet from actor() or for a draw from
                // drawer(), and the one that does not apply is negative. The setup asks for no
                // pause before a run-out, so a hand with neither is an error.
                if (engine.actor() >= 0) {
                    const int seat = engine.actor();
                    const ActionLimits l = engine.limits();
                    // The computer player sees its own cards, the limits of its turn and the first
                    // board, and draws on its own seat's generator.
                    const Action a = decideAction({game, l, engine.holeCards(seat), engine.board(0)}, players[std::size_t(seat)]);
                    const ActionError error = engine.act(seat, a);
                    QVERIFY2(error == ActionError::None,
                             qPrintable(QStringLiteral("hand %1 seat %2: %3 %4 refused: %5")
                                            .arg(hand)
                                            .arg(seat)
                                            .arg(QString::fromLatin1(actionTypeName(a.type)))
                                            .arg(a.amount)
                                            .arg(QString::fromLatin1(actionErrorText(error)))));
                } else if (engine.drawer() >= 0) {
                    const int seat = engine.drawer();
                    const std::vector<int> discard = chooseDiscards(engine.holeCards(seat));
                    QCOMPARE(engine.draw(seat, discard), ActionError::None);
                } else {
                    QFAIL("a hand in progress with nobody to move");
                }
                ++moves;
                // Checked after each move, not just at the end, so a lost or doubled chip shows up
                // at the move that caused it.
                QCOMPARE(engine.totalChips(), total);
            }
            engine.takeEvents();
        }
        // Skipped hands add no moves, so this fails if the engine refuses to start nearly all of
        // them and the checks above hardly run.
        QVERIFY(moves > 1500);
    }

    // The expected numbers are positions in the hand as written, counted from 0.
    void discardsKeepTheLowUnpairedCards_data()
    {
        QTest::addColumn<QString>("hand");
        QTest::addColumn<QList<int>>("discards");
        QTest::newRow("a made seven low stands pat") << "7s 5h 4d 3c 2s" << QList<int>{};
        QTest::newRow("high cards go") << "Ks 5h Qd 3c 2s" << QList<int>{0, 2};
        QTest::newRow("the second of a pair goes") << "5s 5h 4d 3c 2s" << QList<int>{1};
        // The nine at 0 is too high. Of the fours at 1, 2 and 3 the first one stays, so the hand
        // keeps 4h and 2s.
        QTest::newRow("nine and trips") << "9s 4h 4d 4c 2s" << QList<int>{0, 2, 3};
    }
    void discardsKeepTheLowUnpairedCards()
    {
        QFETCH(QString, hand);
        QFETCH(QList<int>, discards);
        const std::vector<int> chosen = chooseDiscards(cards(hand));
        // Lists are compared in order, so the positions have to come back ascending.
        QCOMPARE(QList<int>(chosen.begin(), chosen.end()), discards);
    }
};

QTEST_APPLESS_MAIN(TestComputerPlayer)
#include "tst_computerplayer.moc"
