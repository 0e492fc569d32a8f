// Betting rules of one round: the limits offered to the player to act and the checks on
// actions, for no-limit, pot-limit and fixed-limit.

#include "engine/room/poker/BettingRound.h"

#include <QTest>

using namespace room::poker;

namespace {

// A round on seats 0..n-1. Preflop: seat 0 posts the small blind (1), seat 1 the big blind
// (2), action starts at seat 2. Otherwise action starts at seat 0 with `dead` in the pot.
// `script` lists actions as "seat:what": f fold, k check, c call, a all in, b<n> bet to n,
// r<n> raise to n. Returns the seat that acted last (or where the action starts from).
struct Built {
    BettingRound round;
    // Passed to nextToAct() as the seat after which the search starts. It moves on with every step
    // of the script, so after build() it gives the next player to act.
    int last = -1;
    // Empty when the whole script was applied. Otherwise it names the step that went wrong, and
    // the round is left as it stood at that step, so tests check this before anything else.
    QString failure;
};

// Turns one line of test data into a round in progress. The stacks text sets how many seats play,
// and its first number belongs to seat 0; the blinds are paid out of these stacks. The script then
// runs through the same apply() that the tests examine.
Built build(LimitType limit, bool preflop, Chips unit, Chips dead, const QString &stacks, const QString &script)
{
    Built b;
    BettingConfig config;
    config.limit = limit;
    config.bigBlind = 2;
    config.betUnit = unit;
    b.round = BettingRound(config, dead);
    const QStringList s = stacks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < s.size(); ++i) {
        b.round.seats()[std::size_t(i)].stack = s[i].toLongLong();
        b.round.seats()[std::size_t(i)].inHand = true;
    }
    if (preflop) {
        b.round.post(0, 1);
        b.round.post(1, 2);
        // The blinds are posted before the round is opened. The unit only matters here for fixed
        // limit, where it replaces the big blind as the size of a raise.
        b.round.open(2, limit == LimitType::FixedLimit ? unit : 2, 1);
        b.last = 1;
    } else {
        // Naming the last seat makes the search wrap round to seat 0: with three stacks this is 2,
        // and the next seat is 0.
        b.last = int(s.size()) - 1;
    }
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // For "2:r6" the part before the colon gives seat 2 and the part after it "r6": the letter
        // picks the action and the rest is the total to raise to, not the amount added.
        const int seat = step.section(QLatin1Char(':'), 0, 0).toInt();
        const QString what = step.section(QLatin1Char(':'), 1);
        Action a;
        switch (what.at(0).toLatin1()) {
        case 'f': a.type = ActionType::Fold; break;
        case 'k': a.type = ActionType::Check; break;
        case 'c': a.type = ActionType::Call; break;
        case 'a': a.type = ActionType::AllIn; break;
        case 'b': a = {ActionType::Bet, what.mid(1).toLongLong()}; break;
        case 'r': a = {ActionType::Raise, what.mid(1).toLongLong()}; break;
        default: b.failure = QStringLiteral("bad step ") + step; return b;
        }
        // A script that plays out of turn would set up another situation than the row describes,
        // so it stops here with its own message instead of a puzzling mismatch later.
        if (b.round.nextToAct(b.last) != seat) {
            b.failure = QStringLiteral("out of order: ") + step;
            return b;
        }
        const ActionError e = b.round.apply(seat, a);
        if (e != ActionError::None) {
            b.failure = step + QStringLiteral(": ") + QString::fromLatin1(actionErrorText(e));
            return b;
        }
        b.last = seat;
    }
    return b;
}

// Puts the yes-or-no answers of the limits into one text that a row can state. The words come in
// the fixed order below, so a row must write "check bet" and not "bet check"; an empty text means
// that none of them holds.
QString flagsOf(const ActionLimits &l)
{
    QStringList f;
    if (l.allInOnly())
        f << QStringLiteral("allInOnly");
    if (l.callOnly())
        f << QStringLiteral("callOnly");
    if (l.callOrAllIn())
        f << QStringLiteral("callOrAllIn");
    if (l.canCheck)
        f << QStringLiteral("check");
    if (l.isBet)
        f << QStringLiteral("bet");
    return f.join(QLatin1Char(' '));
}

// These six columns come first in every table, in the order build() takes them. Each test adds its
// own after them, and every row must fill the columns in that same order.
void addScenarioColumns()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("preflop");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<qint64>("dead");
    QTest::addColumn<QString>("stacks");
    QTest::addColumn<QString>("script");
}

// A row's values must have exactly the type of their column. The limit column is an int, so the
// enum is converted here, and the amounts in the rows carry LL to match qint64.
constexpr int NL = int(LimitType::NoLimit);
constexpr int PL = int(LimitType::PotLimit);
constexpr int FL = int(LimitType::FixedLimit);

} // namespace

// Each data-driven test plays a script with build() and then tries one thing on the result: the
// limits offered, an action that must be refused, or an action that is accepted but recorded under
// another name or size. roundClosing() asks when nobody is left to act.
class TestPokerBetting : public QObject {
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void illegalActionsChangeNothing_data();
    void illegalActionsChangeNothing();
    void normalizedActions_data();
    void normalizedActions();
    void roundClosing();
};

// Raise limits are totals for the round, not amounts added. Where canRaise is false, limits() does
// not compare the two raise columns, so their values in those rows have no effect.
void TestPokerBetting::limits_data()
{
    addScenarioColumns();
    QTest::addColumn<int>("actor");
    QTest::addColumn<qint64>("toCall");
    QTest::addColumn<qint64>("minRaiseTo");
    QTest::addColumn<qint64>("maxRaiseTo");
    QTest::addColumn<bool>("canRaise");
    QTest::addColumn<QString>("flags");

    // No limit.
    QTest::newRow("nl preflop open") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << 2LL << 4LL << 200LL
                                     << true << "";
    // The raise from 2 to 6 was worth 4, so the next goes to at least 10. Seat 0 already has 1 in
    // as small blind and owes 5.
    QTest::newRow("nl reraise is at least the last raise")
        << NL << true << 2LL << 0LL << "200 200 200" << "2:r6" << 0 << 5LL << 10LL << 200LL << true << "";
    QTest::newRow("nl postflop bet minimum is the big blind")
        << NL << false << 2LL << 20LL << "200 200" << "" << 0 << 0LL << 2LL << 200LL << true << "check bet";
    // Everyone has matched the 2, so the big blind owes nothing and may check. A raise of his is
    // still a raise and not a bet, since the blind counts as one; it starts at 4.
    QTest::newRow("nl big blind option") << NL << true << 2LL << 0LL << "200 200 200" << "2:c 0:c" << 1 << 0LL << 4LL
                                         << 200LL << true << "check";
    // The all-in to 130 adds 30 to a bet of 100, which is no full raise. Seat 0 has already acted,
    // so he may call the 30 or fold but not raise again.
    QTest::newRow("nl incomplete all-in does not reopen")
        << NL << false << 2LL << 20LL << "200 200 130" << "0:b100 1:c 2:a" << 0 << 30LL << 200LL << 200LL << false
        << "callOnly";
    // Seat 2 has not acted yet, so he may raise. The minimum adds the last full raise of 100 to
    // the current 130, which gives 230.
    QTest::newRow("nl incomplete all-in: next raise from the last full raise")
        << NL << false << 2LL << 20LL << "200 130 500" << "0:b100 1:a" << 2 << 130LL << 230LL << 500LL << true << "";
    // The two all-ins add 50 and 70. Neither is a full raise, but seat 0 now faces 120 more than
    // the 100 he put in, so he may raise again, to at least 220 + 100 = 320.
    QTest::newRow("nl incomplete all-ins adding up to a full raise reopen")
        << NL << false << 2LL << 20LL << "500 150 220 500" << "0:b100 1:a 2:a 3:c" << 0 << 120LL << 320LL << 500LL
        << true << "";
    QTest::newRow("nl short stack: call is all in") << NL << true << 2LL << 0LL << "200 200 1" << "" << 2 << 2LL
                                                    << 1LL << 1LL << false << "allInOnly";
    // A normal raise would go to 4, but the stack holds 3. The only raise left is all in, so
    // minimum and maximum are both 3.
    QTest::newRow("nl short stack: raise only all in")
        << NL << true << 2LL << 0LL << "200 200 3" << "" << 2 << 2LL << 3LL << 3LL << true << "callOrAllIn";
    // The only opponent is all in, so a raise could not be called by anyone, however large the
    // stack behind it.
    QTest::newRow("nl nobody left to raise") << NL << false << 2LL << 20LL << "100 500" << "0:a" << 1 << 100LL
                                             << 200LL << 500LL << false << "callOnly";
    // The bet of 1 is below the minimum of 2, yet seat 0 had only checked and may still raise. The
    // minimum is 1 + 2 = 3.
    QTest::newRow("nl short all-in bet lets checkers raise")
        << NL << false << 2LL << 20LL << "200 1 200" << "0:k 1:a 2:c" << 0 << 1LL << 3LL << 200LL << true << "";

    // Pot limit.
    QTest::newRow("pl preflop pot raise") << PL << true << 2LL << 0LL << "200 200 200" << "" << 2 << 2LL << 4LL << 7LL
                                          << true << "";
    // Calling 6 brings the pot of 1 + 2 + 7 to 16, and the largest raise adds that to the current
    // 7, giving 23. The smallest adds the last raise of 5, giving 12.
    QTest::newRow("pl pot raise after a raise")
        << PL << true << 2LL << 0LL << "200 200 200" << "2:r7" << 0 << 6LL << 12LL << 23LL << true << "";
    QTest::newRow("pl postflop pot bet") << PL << false << 2LL << 20LL << "200 200" << "" << 0 << 0LL << 2LL << 20LL
                                         << true << "check bet";
    // The pot would allow a raise to 7, but the stack ends at 5.
    QTest::newRow("pl pot capped by the stack") << PL << true << 2LL << 0LL << "200 200 5" << "" << 2 << 2LL << 4LL
                                                << 5LL << true << "";

    // Fixed limit, bet + 3 raises.
    QTest::newRow("fl preflop raise") << FL << true << 2LL << 0LL << "100 100 100 100" << "" << 2 << 2LL << 4LL << 4LL
                                      << true << "";
    // The big blind counts as the first bet, so the raises to 4, 6 and 8 use up all three and seat
    // 1 can only call the 6 he owes.
    QTest::newRow("fl capped") << FL << true << 2LL << 0LL << "100 100 100 100" << "2:r4 3:r6 0:r8" << 1 << 6LL << 8LL
                               << 8LL << false << "callOnly";
    QTest::newRow("fl big bet street") << FL << false << 4LL << 10LL << "100 100" << "" << 0 << 0LL << 4LL << 4LL
                                       << true << "check bet";
    QTest::newRow("fl raise after a bet") << FL << false << 4LL << 10LL << "100 100" << "0:b4" << 1 << 4LL << 8LL
                                          << 8LL << true << "";
    // The all-in to 6 adds 2, exactly half the unit of 4, and that is enough to let seat 0 raise
    // again. The next raise adds a whole unit to the 6.
    QTest::newRow("fl half-bet all-in reopens") << FL << false << 4LL << 10LL << "100 100 6" << "0:b4 1:c 2:a" << 0
                                                << 2LL << 10LL << 10LL << true << "";
    // Here the all-in adds 3 to a unit of 10, less than half, so seat 0 may not raise.
    QTest::newRow("fl small all-in does not reopen") << FL << false << 10LL << 10LL << "100 100 13" << "0:b10 1:c 2:a"
                                                     << 0 << 3LL << 20LL << 20LL << false << "callOnly";
}

void TestPokerBetting::limits()
{
    QFETCH(int, limit);
    QFETCH(bool, preflop);
    QFETCH(qint64, unit);
    QFETCH(qint64, dead);
    QFETCH(QString, stacks);
    QFETCH(QString, script);
    QFETCH(int, actor);
    QFETCH(qint64, toCall);
    QFETCH(qint64, minRaiseTo);
    QFETCH(qint64, maxRaiseTo);
    QFETCH(bool, canRaise);
    QFETCH(QString, flags);

    Built b = build(LimitType(limit), preflop, unit, dead, stacks, script);
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    QCOMPARE(b.round.nextToAct(b.last), actor);
    const ActionLimits l = b.round.limits(actor);
    QCOMPARE(l.toCall, toCall);
    // A player never calls for more than he has: with 1 chip against a bet of 2 he owes 2 but
    // calls 1.
    QCOMPARE(l.callAmount, std::min<Chips>(toCall, l.stack));
    QCOMPARE(l.canRaise, canRaise);
    if (canRaise) {
        QCOMPARE(l.minRaiseTo, minRaiseTo);
        QCOMPARE(l.maxRaiseTo, maxRaiseTo);
        // The limits are what apply() accepts: min and max pass, one chip outside fails.
        QCOMPARE(b.round.validate(actor, {ActionType::Raise, l.minRaiseTo}), ActionError::None);
        QCOMPARE(b.round.validate(actor, {ActionType::Raise, l.maxRaiseTo}), ActionError::None);
        if (l.minRaiseTo < l.allInTo)
            QVERIFY(b.round.validate(actor, {ActionType::Raise, l.minRaiseTo - 1}) != ActionError::None);
        // When the maximum is the whole stack, one chip more is refused as an invalid amount
        // instead, so AboveMaximum is asked for only where the betting rule and not the stack sets
        // the limit.
        if (l.maxRaiseTo < l.allInTo)
            QCOMPARE(b.round.validate(actor, {ActionType::Raise, l.maxRaiseTo + 1}), ActionError::AboveMaximum);
    } else {
        // Where raising is not allowed, naming the whole stack still passes if it does not exceed
        // the current bet, because it then amounts to a call: 1 chip against a bet of 2 passes,
        // 200 against 130 does not.
        QCOMPARE(b.round.validate(actor, {ActionType::Raise, l.allInTo}),
                 l.allInTo <= l.currentBet ? ActionError::None : ActionError::RaiseNotAllowed);
    }
    QCOMPARE(flagsOf(l), flags);
}

// The error column states which rule must refuse the action, so a row also fails when the action
// is refused for another reason.
void TestPokerBetting::illegalActionsChangeNothing_data()
{
    addScenarioColumns();
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("error");
    const int raise = int(ActionType::Raise), bet = int(ActionType::Bet), check = int(ActionType::Check),
              allIn = int(ActionType::AllIn), call = int(ActionType::Call);
    QTest::newRow("check facing a bet") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << check << 0LL
                                        << int(ActionError::CannotCheck);
    QTest::newRow("raise below the minimum") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << raise << 3LL
                                             << int(ActionError::BelowMinimum);
    QTest::newRow("raise to the current bet") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << raise << 2LL
                                              << int(ActionError::BelowMinimum);
    QTest::newRow("raise above the stack") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << raise << 201LL
                                           << int(ActionError::InvalidAmount);
    QTest::newRow("negative bet") << NL << false << 2LL << 20LL << "200 200" << "" << 0 << bet << -5LL
                                  << int(ActionError::InvalidAmount);
    // The amount still fits into a qint64 and is refused for exceeding the stack, as 201 is
    // against 200 in the row above.
    QTest::newRow("huge bet") << NL << false << 2LL << 20LL << "200 200" << "" << 0 << bet << 4000000000000000000LL
                              << int(ActionError::InvalidAmount);
    QTest::newRow("seat that already folded") << NL << true << 2LL << 0LL << "200 200 200" << "2:f" << 2 << call
                                              << 0LL << int(ActionError::NotYourTurn);
    QTest::newRow("pot limit above the pot") << PL << true << 2LL << 0LL << "200 200 200" << "" << 2 << raise << 8LL
                                             << int(ActionError::AboveMaximum);
    // An all-in beyond the pot is refused, not cut down to the largest raise allowed, which is 7
    // here.
    QTest::newRow("pot limit all in above the pot") << PL << true << 2LL << 0LL << "200 200 200" << "" << 2 << allIn
                                                    << 0LL << int(ActionError::AboveMaximum);
    QTest::newRow("fixed limit other amount") << FL << true << 2LL << 0LL << "100 100 100" << "" << 2 << raise << 5LL
                                              << int(ActionError::AboveMaximum);
    QTest::newRow("fixed limit after the cap") << FL << true << 2LL << 0LL << "100 100 100 100" << "2:r4 3:r6 0:r8"
                                               << 1 << raise << 10LL << int(ActionError::RaiseNotAllowed);
    QTest::newRow("not reopened by an incomplete all-in")
        << NL << false << 2LL << 20LL << "200 200 130" << "0:b100 1:c 2:a" << 0 << raise << 200LL
        << int(ActionError::RaiseNotAllowed);
    // Going all in for 200 against a bet of 130 would be a raise, and it is refused as one rather
    // than turned into a call.
    QTest::newRow("all in when not reopened") << NL << false << 2LL << 20LL << "200 200 130" << "0:b100 1:c 2:a" << 0
                                              << allIn << 0LL << int(ActionError::RaiseNotAllowed);
}

void TestPokerBetting::illegalActionsChangeNothing()
{
    QFETCH(int, limit);
    QFETCH(bool, preflop);
    QFETCH(qint64, unit);
    QFETCH(qint64, dead);
    QFETCH(QString, stacks);
    QFETCH(QString, script);
    QFETCH(int, seat);
    QFETCH(int, type);
    QFETCH(qint64, amount);
    QFETCH(int, error);

    Built b = build(LimitType(limit), preflop, unit, dead, stacks, script);
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    // A copy and not a reference, since auto drops the reference; it keeps the old state to
    // compare with after apply().
    const auto before = b.round.seats();
    const Chips betBefore = b.round.currentBet();
    QCOMPARE(int(b.round.apply(seat, {ActionType(type), amount})), error);
    // All seats are compared, the empty ones too, so a refused action that touched another
    // player's seat would be noticed.
    for (int i = 0; i < kMaxSeats; ++i) {
        const BettingSeat &x = before[std::size_t(i)], &y = b.round.seats()[std::size_t(i)];
        QCOMPARE(y.stack, x.stack);
        QCOMPARE(y.bet, x.bet);
        QCOMPARE(y.inHand, x.inHand);
        QCOMPARE(y.acted, x.acted);
    }
    QCOMPARE(b.round.currentBet(), betBefore);
}

// The applied column holds the action as the round recorded it, which may differ from the one
// asked for. The added column holds the chips that left the stack.
void TestPokerBetting::normalizedActions_data()
{
    addScenarioColumns();
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("applied");
    QTest::addColumn<qint64>("added");
    QTest::addColumn<bool>("allIn");
    QTest::addColumn<bool>("fullRaise");
    const int raise = int(ActionType::Raise), call = int(ActionType::Call), allIn = int(ActionType::AllIn),
              bet = int(ActionType::Bet);
    QTest::newRow("call with nothing to call checks") << NL << false << 2LL << 20LL << "200 200" << "" << 0 << call
                                                      << 0LL << int(ActionType::Check) << 0LL << false << false;
    QTest::newRow("short call is all in") << NL << true << 2LL << 0LL << "200 200 1" << "" << 2 << call << 0LL
                                          << int(ActionType::Call) << 1LL << true << false;
    QTest::newRow("all in below a call is a call") << NL << true << 2LL << 0LL << "200 200 1" << "" << 2 << allIn << 0LL
                                                   << int(ActionType::Call) << 1LL << true << false;
    // Raising to 2 when the bet is already 2 raises nothing. Because it is the whole stack, it is
    // taken as a call and not refused as below the minimum.
    QTest::newRow("raise to the whole short stack is a call") << NL << true << 2LL << 0LL << "200 200 2" << "" << 2
                                                              << raise << 2LL << int(ActionType::Call) << 2LL << true
                                                              << false;
    // The raise to 3 adds only 1 to the bet of 2. It is accepted because it is all in, but it does
    // not count as a full raise.
    QTest::newRow("incomplete all-in raise") << NL << true << 2LL << 0LL << "200 200 3" << "" << 2 << raise << 3LL
                                             << int(ActionType::Raise) << 3LL << true << false;
    QTest::newRow("bet named raise is a bet") << NL << false << 2LL << 20LL << "200 200" << "" << 0 << raise << 10LL
                                              << int(ActionType::Bet) << 10LL << false << true;
    QTest::newRow("all in no limit") << NL << true << 2LL << 0LL << "200 200 200" << "" << 2 << allIn << 0LL
                                     << int(ActionType::Raise) << 200LL << true << true;
    // A single chip is far below the unit of 4, but as the opening bet of the round it still
    // counts as full.
    QTest::newRow("fixed limit short all-in bet") << FL << false << 4LL << 10LL << "1 100" << "" << 0 << bet << 1LL
                                                  << int(ActionType::Bet) << 1LL << true << true;
}

void TestPokerBetting::normalizedActions()
{
    QFETCH(int, limit);
    QFETCH(bool, preflop);
    QFETCH(qint64, unit);
    QFETCH(qint64, dead);
    QFETCH(QString, stacks);
    QFETCH(QString, script);
    QFETCH(int, seat);
    QFETCH(int, type);
    QFETCH(qint64, amount);
    QFETCH(int, applied);
    QFETCH(qint64, added);
    QFETCH(bool, allIn);
    QFETCH(bool, fullRaise);

    Built b = build(LimitType(limit), preflop, unit, dead, stacks, script);
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    AppliedAction out;
    // Read before apply() changes it, so the last check can show that exactly the added chips left
    // the stack.
    const Chips stackBefore = b.round.seats()[std::size_t(seat)].stack;
    QCOMPARE(b.round.apply(seat, {ActionType(type), amount}, &out), ActionError::None);
    QCOMPARE(int(out.type), applied);
    QCOMPARE(out.added, added);
    QCOMPARE(out.allIn, allIn);
    QCOMPARE(out.fullRaise, fullRaise);
    QCOMPARE(b.round.seats()[std::size_t(seat)].stack, stackBefore - added);
}

void TestPokerBetting::roundClosing()
{
    // Everyone checks: closed.
    Built b = build(LimitType::NoLimit, false, 2, 20, QStringLiteral("200 200 200"), QStringLiteral("0:k 1:k 2:k"));
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    // A result of -1 means that nobody has anything left to decide.
    QCOMPARE(b.round.nextToAct(b.last), -1);

    // A bet is called around: closed; a raise sends the action back.
    b = build(LimitType::NoLimit, false, 2, 20, QStringLiteral("200 200 200"), QStringLiteral("0:b10 1:c 2:r30"));
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    // Seat 0 has 10 in and faces 30, so the turn comes back to him although he was the first to
    // act.
    QCOMPARE(b.round.nextToAct(b.last), 0);

    // Big blind short all in heads-up with the small blind matched: nobody has anything to decide.
    BettingConfig config;
    // These rounds are set up by hand because both players post blinds out of chosen stacks and
    // the question arises before any action.
    BettingRound r(config, 0);
    r.seats()[0] = BettingSeat{100, 0, true};
    r.seats()[1] = BettingSeat{1, 0, true};
    r.post(0, 1);
    // The stack holds 1, so only that much is posted, and it equals the small blind already in.
    // Seat 0 owes nothing although the big blind is 2.
    r.post(1, 2);
    r.open(2, 2, 1);
    QCOMPARE(r.seats()[1].stack, Chips(0));
    QCOMPARE(r.nextToAct(1), -1);
    // The same with the small blind short of the big blind's all-in: he still has to decide,
    // and once he calls, nobody has.
    r = BettingRound(config, 0);
    r.seats()[0] = BettingSeat{100, 0, true};
    // With 2 chips the big blind is posted in full, so seat 0 with his 1 still owes 1 and has to
    // act.
    r.seats()[1] = BettingSeat{2, 0, true};
    r.post(0, 1);
    r.post(1, 2);
    r.open(2, 2, 1);
    QCOMPARE(r.nextToAct(1), 0);
    QCOMPARE(r.apply(0, {ActionType::Call, 0}), ActionError::None);
    QCOMPARE(r.nextToAct(0), -1);

    // Everybody folds to one player: closed.
    b = build(LimitType::NoLimit, true, 2, 0, QStringLiteral("200 200 200"), QStringLiteral("2:f 0:f"));
    QVERIFY2(b.failure.isEmpty(), qPrintable(b.failure));
    // The search starts after seat 0, and the big blind in seat 1 has not acted. He is still not
    // asked, because he is the only one left in the hand.
    QCOMPARE(b.round.nextToAct(b.last), -1);
    QCOMPARE(b.round.playersInHand(), 1);
}

// The betting rules need no window system, so the test runs with a plain core application.
QTEST_GUILESS_MAIN(TestPokerBetting)
#include "tst_bettinground.moc"
