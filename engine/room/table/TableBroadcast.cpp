/*
 * Turns the table's state and the hand's events into the JSON messages of the table, as one viewer
 * may see them. handEvent() gives each event to a sink as named messages and winners() does so for
 * the payouts, while infoFor() returns the table itself, whole or as its difference from the view
 * it returned last. Both forms start from the snapshot of viewOf(), and mergeInfo() folds a later
 * result into an earlier one. pendingStatus_ and atShowdown_ carry facts from one event to a later
 * one, so handEvent() needs the events in table order, even while nobody listens.
 */
#include "engine/room/table/TableBroadcast.h"

#include "engine/room/table/HandDealer.h"
#include "engine/room/table/TableOptions.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace room::table {

using namespace room::poker;

QString MoneyFormat::text(qint64 amount) const
{
    // A multiplier of zero or less counts as 1, which gives no decimals and keeps the division
    // below away from zero.
    const int m = std::max(1, multiplier);
    int decimals = 0;
    // One decimal for each factor of ten: multiplier 100 passes 100 and 10 and gives 2, so 150
    // units read 1.50; multiplier 1000 gives 3, so 25 units read 0.025.
    for (int k = m; k >= 10; k /= 10)
        ++decimals;
    // The locale is fixed, so the text does not follow the machine's settings: 1234567 reads
    // 1,234,567 everywhere.
    const QLocale english(QLocale::English);
    const QString number = decimals == 0 ? english.toString(amount) : english.toString(double(amount) / m, 'f', decimals);
    // A symbol of letters stands apart from the number ("KD 0.025"), a sign does not ("$1.50").
    return symbol.size() > 1 ? symbol + QLatin1Char(' ') + number : symbol + number;
}

QJsonArray cardsJson(std::span<const Card> cards)
{
    QJsonArray a;
    for (const Card& c : cards)
        a.append(c.toString());
    return a;
}

wire::Action wireAction(ActionType type)
{
    switch (type) {
    case ActionType::Fold: return wire::Action::fold;
    case ActionType::Check: return wire::Action::check;
    case ActionType::Call: return wire::Action::call;
    case ActionType::Bet: return wire::Action::bet;
    case ActionType::Raise: return wire::Action::raise;
    case ActionType::AllIn: return wire::Action::allIn;
    }
    return wire::Action::fold;
}

wire::Action wireAction(const AppliedAction& a)
{
    // A bet, call or raise that takes the last chips is told as allIn, and its own kind is not
    // told. Fold and check keep their names even for a seat marked all-in.
    return a.allIn && a.type != ActionType::Fold && a.type != ActionType::Check ? wire::Action::allIn : wireAction(a.type);
}

wire::GameStatus statusForStreet(Street s)
{
    using wire::GameStatus;
    switch (s) {
    case Street::Preflop: return GameStatus::preflop;
    case Street::Flop: return GameStatus::flop;
    case Street::Turn: return GameStatus::turn;
    case Street::River: return GameStatus::river;
    case Street::FirstDraw: return GameStatus::firstDraw;
    case Street::SecondBet: return GameStatus::secondBet;
    case Street::SecondDraw: return GameStatus::secondDraw;
    case Street::ThirdBet: return GameStatus::thirdBet;
    case Street::ThirdDraw: return GameStatus::thirdDraw;
    case Street::FinalBet: return GameStatus::finalBet;
    case Street::Showdown: return GameStatus::showdown;
    }
    return GameStatus::waiting;
}

TableBroadcast::TableBroadcast(const TableState& state, const HandDealer& dealer, const TableOptions& options)
    : state_(state), dealer_(dealer), options_(options)
{
}

QJsonObject TableBroadcast::tableJson() const
{
    const TableDef& def = state_.def;
    // These are the values of the table's definition. The variant and limit in play now, which
    // change at a mixed table, are told by viewOf().
    return {{"name", def.name},
            {"variant", def.variant},
            {"limitType", def.limitType},
            {"currencyID", def.currencyID},
            {"seats", def.seats},
            {"minBuyIn", def.minBuyIn},
            {"maxBuyIn", def.maxBuyIn},
            {"speed", def.speed},
            {"smallBlind", def.smallBlind},
            {"bigBlind", def.bigBlind},
            {"straddle", def.limitType != wire::toInt(wire::Limit::fixedLimit)}};
}

// Makes one seat's object as the viewer may see it. infoFor() compares and sends these objects
// whole and mergeInfo() replaces them whole, so a key left out here means the thing is gone, not
// that it is unchanged. An empty seat is therefore just its number and playerID 0, which wipes the
// player who sat there.
QJsonObject TableBroadcast::playerJson(int seat, int viewer) const
{
    const SeatState& s = state_.seats[std::size_t(seat)];
    QJsonObject p{{"seat", seat}, {"playerID", s.playerID}};
    if (s.playerID == 0)
        return p;
    const SeatInHand& h = state_.hand[std::size_t(seat)];
    p.insert(QStringLiteral("name"), s.name);
    if (!s.avatar.isEmpty())
        p.insert(QStringLiteral("avatar"), s.avatar);
    // A seat dealt in tells the hand's stack, with its bet told apart under "bet"; a seat out of
    // the hand tells its own chips and a bet of 0.
    p.insert(QStringLiteral("chips"), h.dealt ? h.stack : s.chips);
    // Chips bought during the hand join the stack when it ends; until then they count towards
    // the table's largest buy-in.
    if (s.pendingChips > 0)
        p.insert(QStringLiteral("pendingChips"), s.pendingChips);
    p.insert(QStringLiteral("bet"), h.dealt ? h.bet : 0);
    p.insert(QStringLiteral("status"), wire::toInt(s.status));
    p.insert(QStringLiteral("r2t"), s.runItTwice);
    p.insert(QStringLiteral("dealer"), seat == state_.button);
    if (s.computer)
        p.insert(QStringLiteral("computer"), true);
    if (h.dealt) {
        p.insert(QStringLiteral("folded"), h.folded);
        p.insert(QStringLiteral("allIn"), h.allIn);
        // Decides who learns the cards: their owner, or everybody once the hand is shown. Other
        // viewers get only their number, such as "backs" 2, and no strength, which would give the
        // hand away.
        const bool visible = h.shown || (s.playerID == viewer && s.playerID != 0);
        // A folded hand stays on the table face down until the hand ends.
        if (!h.hole.empty()) {
            if (visible)
                p.insert(QStringLiteral("cards"), cardsJson(h.hole));
            else
                p.insert(QStringLiteral("backs"), int(h.hole.size()));
        }
        if (visible && !h.hole.empty()) {
            QString strength = h.strength;
            const HandEngine& engine = dealer_.engine();
            // A strength already kept in the state goes first. Otherwise it is worked out from the
            // first board, and only while the hand runs with at least three board cards; before
            // the flop and in TripleDraw27 the key is left out.
            if (strength.isEmpty() && engine.inProgress() && state_.currentGame() != GameType::TripleDraw27 && engine.board(0).size() >= 3)
                strength = engine.handValue(seat, 0).description();
            if (!strength.isEmpty())
                p.insert(QStringLiteral("strength"), strength);
        }
    }
    return p;
}

// Takes the snapshot in four parts (hand, seats, board, pots) so that infoFor() can compare and
// send each on its own. The seats list has an entry for each seat of the table, empty ones too, so
// an index in it is the seat's number.
TableBroadcast::View TableBroadcast::viewOf(int viewer) const
{
    View v;
    v.hand = {{"tableID", state_.def.id},
              {"handNumber", state_.handNumber},
              {"variant", state_.currentVariant()},
              {"limitType", state_.currentLimit()},
              {"smallBlind", state_.def.smallBlind},
              {"bigBlind", state_.def.bigBlind},
              {"button", state_.button}};
    // Left out when there is no previous hand, so a merge has to drop an older value by itself;
    // mergeInfo() does.
    if (state_.previousHandNumber > 0)
        v.hand.insert(QStringLiteral("previousHandNumber"), state_.previousHandNumber);
    v.seats.reserve(state_.def.seats);
    for (int i = 0; i < state_.def.seats; ++i)
        v.seats.append(playerJson(i, viewer));
    const CardList& b0 = state_.board[0];
    const CardList& b1 = state_.board[1];
    if (state_.boardCount == 2) {
        // The cards both runs share, then each run's board.
        std::size_t common = 0;
        // Counts the cards the two runs have in common from the start. Two boards of five cards
        // that part after the flop stop at 3, so "board" holds the flop while "board1" and
        // "board2" hold all five each. Testing both sizes matters while one run is a card ahead of
        // the other.
        while (common < b0.size() && common < b1.size() && b0[common] == b1[common])
            ++common;
        v.board.insert(QStringLiteral("board"), cardsJson(std::span<const Card>(b0.data(), common)));
        v.board.insert(QStringLiteral("board1"), cardsJson(b0));
        v.board.insert(QStringLiteral("board2"), cardsJson(b1));
    } else {
        v.board.insert(QStringLiteral("board"), cardsJson(b0));
    }
    for (const PotLine& line : state_.pots) {
        QJsonObject pot{{"amount", line.amount}, {"index", line.index}};
        // Only a paid line says which run it belongs to; before that the keys are absent, not
        // false.
        if (line.paid) {
            pot.insert(QStringLiteral("r2t"), line.twice);
            pot.insert(QStringLiteral("second"), line.second);
        }
        v.pots.append(pot);
    }
    return v;
}

// Joins the parts of a view into one object. The seats go under "players" here and under "seats"
// in a difference, and mergeInfo() tells a whole table from a difference by that key alone. Empty
// pots are written as well, so that a whole table clears the old ones.
QJsonObject TableBroadcast::wholeInfo(const View& v)
{
    QJsonObject info = v.hand;
    QJsonArray players;
    for (const QJsonObject& seat : v.seats)
        players.append(seat);
    info.insert(QStringLiteral("players"), players);
    info.insert(QStringLiteral("pots"), v.pots);
    for (auto it = v.board.begin(); it != v.board.end(); ++it)
        info.insert(it.key(), it.value());
    return info;
}

QJsonObject TableBroadcast::infoJson(int viewer) const { return wholeInfo(viewOf(viewer)); }

// Each call makes its snapshot the base of the next difference, so a result must be delivered or
// merged into the one that is. A result dropped on the way is missed by the differences after it,
// until a whole table is sent again.
QJsonObject TableBroadcast::infoFor(const QString& op, int viewer, Hearers hearers)
{
    View now = viewOf(viewer);
    // The whole table where the hearer may hold no table yet, or another's view of it; and at
    // each new hand, where a record of the hand starts.
    const auto handNumber = QStringLiteral("handNumber");
    // The test of sent_ must stay first, since the later ones read through it. A window or record
    // that was not listening at the last call asks for the whole table; one that stops listening
    // does not. Equal seat counts are also what lets the loop below use one index for both lists.
    const bool whole = !sent_ || viewer != sentViewer_ || (hearers.window && !sentHearers_.window)
                       || (hearers.record && !sentHearers_.record) || op == QLatin1String("tableInfo")
                       || op == QLatin1String("reset") || now.seats.size() != sent_->seats.size()
                       || now.hand.value(handNumber) != sent_->hand.value(handNumber);
    // Kept on every call, also when only a difference follows: a window that closes and opens
    // again is then seen as new.
    sentViewer_ = viewer;
    sentHearers_ = hearers;
    if (whole) {
        // The view has been moved from, so the whole table is built from the kept copy.
        sent_ = std::move(now);
        return wholeInfo(*sent_);
    }
    View& was = *sent_;
    QJsonObject info;
    QJsonArray seats;
    for (qsizetype i = 0; i < now.seats.size(); ++i) {
        // Seats are sent one by one: when only seat 3 changed, the list holds a single object. It
        // is copied into the message before it is moved into the kept view.
        if (now.seats[i] != was.seats[i]) {
            seats.append(now.seats[i]);
            was.seats[i] = std::move(now.seats[i]);
        }
    }
    if (!seats.isEmpty())
        info.insert(QStringLiteral("seats"), seats);
    // The hand, the board and the pots each go in full when anything in them changed. When nothing
    // changed anywhere, the result is an empty object.
    if (now.hand != was.hand) {
        for (auto it = now.hand.begin(); it != now.hand.end(); ++it)
            info.insert(it.key(), it.value());
        was.hand = std::move(now.hand);
    }
    // The "board" key is there for one run and for two, and mergeInfo() relies on that to notice
    // that a board part came.
    if (now.board != was.board) {
        for (auto it = now.board.begin(); it != now.board.end(); ++it)
            info.insert(it.key(), it.value());
        was.board = std::move(now.board);
    }
    if (now.pots != was.pots) {
        info.insert(QStringLiteral("pots"), now.pots);
        was.pots = std::move(now.pots);
    }
    return info;
}

// Folds a later result of infoFor() into an earlier one, so that one message can stand for both. A
// later whole table replaces everything before it. A difference laid on a whole table leaves a
// whole table, and one laid on another difference leaves a difference.
void TableBroadcast::mergeInfo(QJsonObject& into, const QJsonObject& later)
{
    if (later.contains(QStringLiteral("players")) || into.isEmpty()) {
        into = later;
        return;
    }
    const QJsonArray seats = later.value(QStringLiteral("seats")).toArray();
    if (!seats.isEmpty()) {
        // The seats are put under the key the earlier object already uses, so a whole table does
        // not end up with both lists.
        const QString key = into.contains(QStringLiteral("players")) ? QStringLiteral("players") : QStringLiteral("seats");
        QJsonArray list = into.value(key).toArray();
        for (const auto& v : seats) {
            const int seat = v.toObject().value(QStringLiteral("seat")).toInt(-1);
            qsizetype at = -1;
            // Matched by seat number, since the place in a difference says nothing: with seats 2
            // and 4 in the list, a later seat 4 takes the second place and a later seat 6 is added
            // at the end.
            for (qsizetype i = 0; i < list.size() && at < 0; ++i)
                if (list[i].toObject().value(QStringLiteral("seat")).toInt(-1) == seat)
                    at = i;
            if (at >= 0)
                list[at] = v;
            else
                list.append(v);
        }
        into.insert(key, list);
    }
    // After a hand run twice, a later single board brings only "board"; without the removal, the
    // old runs would stay beside it. When the later part has two runs, the loop below puts them
    // back.
    if (later.contains(QStringLiteral("board"))) { // the board keys go together
        into.remove(QStringLiteral("board1"));
        into.remove(QStringLiteral("board2"));
    }
    // A hand number means that the whole hand part came. If it has no previous hand, the older
    // number must not outlive it.
    if (later.contains(QStringLiteral("handNumber")))
        into.remove(QStringLiteral("previousHandNumber"));
    // The seats were merged above. Copying the key as well would replace a merged list by the
    // later seats alone, or add a second list to a whole table.
    for (auto it = later.begin(); it != later.end(); ++it)
        if (it.key() != QLatin1String("seats"))
            into.insert(it.key(), it.value());
}

// The amounts go out in the table's units as numbers, not as the text of MoneyFormat.
QJsonObject TableBroadcast::turnJson(int seat, const ActionLimits& l, bool draw) const
{
    QJsonObject t{{"playerID", state_.seats[std::size_t(seat)].playerID},
                  {"handNumber", state_.handNumber},
                  {"seconds", options_.turnSeconds},
                  {"draw", draw}};
    t.insert(QStringLiteral("canCheck"), l.canCheck);
    t.insert(QStringLiteral("canRaise"), l.canRaise);
    t.insert(QStringLiteral("isBet"), l.isBet);
    t.insert(QStringLiteral("callIsAllIn"), l.callIsAllIn);
    t.insert(QStringLiteral("currentBet"), l.currentBet);
    t.insert(QStringLiteral("playerBet"), l.playerBet);
    t.insert(QStringLiteral("stack"), l.stack);
    t.insert(QStringLiteral("callAmount"), l.callAmount);
    t.insert(QStringLiteral("minRaiseTo"), l.minRaiseTo);
    t.insert(QStringLiteral("maxRaiseTo"), l.maxRaiseTo);
    t.insert(QStringLiteral("allInTo"), l.allInTo);
    t.insert(QStringLiteral("potRaiseTo"), l.potRaiseTo);
    t.insert(QStringLiteral("pot"), l.pot);
    t.insert(QStringLiteral("betUnit"), l.betUnit);
    t.insert(QStringLiteral("raisesLeft"), l.raisesLeft);
    t.insert(QStringLiteral("allInOnly"), l.allInOnly());
    t.insert(QStringLiteral("callOnly"), l.callOnly());
    t.insert(QStringLiteral("callOrAllIn"), l.callOrAllIn());
    return t;
}

void TableBroadcast::handEvent(const HandEvent& event, int viewer, const Sink& send)
{
    // The state is kept so that a listener who comes in the middle of a hand gets the right
    // messages. Between a street's start and its board the status is still due; after the board it
    // is cleared here, so no later board repeats it. atShowdown_ is kept for the status at the
    // hand's end.
    if (!send) { // nobody hears the table: only the street's status is kept in step
        if (std::get_if<HandStartedEvent>(&event)) {
            pendingStatus_.reset();
            atShowdown_ = false;
        } else if (const auto* e = std::get_if<StreetStartedEvent>(&event)) {
            if (e->street == Street::Flop || e->street == Street::Turn || e->street == Street::River)
                pendingStatus_ = statusForStreet(e->street);
            else if (e->street == Street::Showdown)
                atShowdown_ = true;
        } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
            // As when sending, only the first board settles the street.
            if (e->board == 0)
                pendingStatus_.reset();
        }
        return;
    }
    auto idAt = [this](int seat) { return state_.seats[std::size_t(seat)].playerID; };
    if (std::get_if<HandStartedEvent>(&event)) {
        pendingStatus_.reset();
        atShowdown_ = false;
        send(QStringLiteral("reset"), {});
    } else if (const auto* e = std::get_if<StreetStartedEvent>(&event)) {
        const wire::GameStatus status = statusForStreet(e->street);
        // The flop, turn and river are held back until the cards are out: the flop's start sends
        // nothing, then its board sends "board" followed by "gameStatus". The showdown is only
        // remembered here and told when the hand ends. The other streets have no board to wait for
        // and are told at once.
        if (e->street == Street::Flop || e->street == Street::Turn || e->street == Street::River)
            pendingStatus_ = status; // sent after the board
        else if (e->street == Street::Showdown)
            atShowdown_ = true;
        else
            send(QStringLiteral("gameStatus"), {{"status", wire::toInt(status)}});
    } else if (const auto* e = std::get_if<BlindPostedEvent>(&event)) {
        // Indexed by the event's kind, so the order must follow that enumeration, and a new kind
        // needs its entry here.
        static constexpr wire::Action forced[] = {wire::Action::ante, wire::Action::smallBlind, wire::Action::bigBlind,
                                                  wire::Action::straddle, wire::Action::deadBlind};
        send(QStringLiteral("acted"),
             {{"playerID", idAt(e->seat)}, {"value", e->amount}, {"action", wire::toInt(forced[int(e->kind)])}});
    } else if (const auto* e = std::get_if<HoleCardsDealtEvent>(&event)) {
        // Names only the player. The cards themselves are told through playerJson(), which checks
        // who may see them.
        send(QStringLiteral("cards"), {{"playerID", idAt(e->seat)}});
    } else if (const auto* e = std::get_if<TurnToActEvent>(&event)) {
        send(QStringLiteral("turn"), {{"turn", turnJson(e->seat, e->limits, false)}});
    } else if (const auto* e = std::get_if<ActionTakenEvent>(&event)) {
        // "value" is what this move put in and "amount" the seat's bet after it: a raise from 20
        // to 60 gives 40 and 60.
        send(QStringLiteral("acted"), {{"playerID", idAt(e->seat)},
                                       {"value", e->action.added},
                                       {"amount", e->action.totalBet},
                                       {"action", wire::toInt(wireAction(e->action))}});
    } else if (const auto* e = std::get_if<UncalledBetReturnedEvent>(&event)) {
        send(QStringLiteral("players"), {{"playerID", idAt(e->seat)}, {"value", e->amount}});
    } else if (std::get_if<BetsCollectedEvent>(&event)) {
        send(QStringLiteral("collected"), {});
        send(QStringLiteral("pots"), {});
    } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
        send(QStringLiteral("board"), {});
        // The second run's board sends only "board" and leaves a held status alone, so a street's
        // status is told once.
        if (pendingStatus_ && e->board == 0) {
            send(QStringLiteral("gameStatus"), {{"status", wire::toInt(*pendingStatus_)}});
            pendingStatus_.reset();
        }
        // The viewer's strength may change with each board card, but it matters only to a viewer
        // who was dealt in and still holds his hand. A viewer without a seat gives -1 and is
        // passed over.
        const int vs = state_.seatOf(viewer);
        if (vs >= 0 && state_.hand[std::size_t(vs)].dealt && !state_.hand[std::size_t(vs)].folded)
            send(QStringLiteral("strength"), {});
    } else if (const auto* e = std::get_if<DrawRequestedEvent>(&event)) {
        send(QStringLiteral("drawTurn"), {{"playerID", idAt(e->seat)}, {"seconds", options_.turnSeconds}});
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        send(QStringLiteral("cards"), {{"playerID", idAt(e->seat)}, {"value", int(e->indexes.size())}, {"draw", true}});
    } else if (const auto* e = std::get_if<HandShownEvent>(&event)) {
        send(QStringLiteral("cards"), {{"playerID", idAt(e->seat)}, {"shown", true}});
    } else if (const auto* e = std::get_if<HandEndedEvent>(&event)) {
        // A hand won without a showdown still ends: the tables stop counting it as running.
        const wire::GameStatus end = atShowdown_ ? wire::GameStatus::showdown : wire::GameStatus::handOver;
        send(QStringLiteral("gameStatus"), {{"status", wire::toInt(end)}});
        const int vs = state_.seatOf(viewer);
        // With no showdown, the seat that has not folded is the one that took the pot, so this
        // offers only the winner the choice to show. A player who set autoMuck is not asked.
        if (vs >= 0 && !e->showdown && state_.hand[std::size_t(vs)].dealt && !state_.hand[std::size_t(vs)].folded
            && !state_.seats[std::size_t(vs)].autoMuck)
            send(QStringLiteral("showCards"), {{"playerID", viewer}, {"value", showCardsSeconds()}});
    }
    // RunOutPendingEvent: not used, run-outs are dealt at once. PotWonEvent: told by winners().
}

// The offer must end within the pause before the next hand. The pause is cut to full seconds: 5500
// ms with an option of 8 gives 5, and with an option of 3 gives 3. Below 1000 ms the cut would
// give 0, so the option is used as it is.
int TableBroadcast::showCardsSeconds() const
{
    // A table dealing flat out (no pause) leaves no time to fit: the offer keeps its length.
    return pauseMs_ >= 1000 ? std::min(options_.showCardsSeconds, pauseMs_ / 1000) : options_.showCardsSeconds;
}

// Tells the payouts held in state_.shares, which must be filled before the call. The message sent
// has one line for each winner, while the lines returned have one for each payout, in English and
// as parts at matching places.
TableBroadcast::PayoutLines TableBroadcast::winners(int viewer, const Sink& send) const
{
    QJsonArray winners;
    PayoutLines lines;
    const auto winsLine = [this](const QString& name, qint64 amount, const QString& description) {
        QString line = QStringLiteral("%1 wins %2").arg(name, moneyText(amount));
        if (!description.isEmpty())
            line += QStringLiteral(" with ") + description;
        return line;
    };
    const auto lineParts = [](const SeatState& seat, qint64 amount, const QString& description) {
        QJsonObject line{{"playerID", seat.playerID}, {"name", seat.name}, {"units", amount}};
        if (!description.isEmpty())
            line.insert(QStringLiteral("description"), description);
        return line;
    };
    // The message names each winner once, with the sum of his shares: a pot split between two
    // boards or into side pots would otherwise repeat him, line after line alike, in a message
    // the windows have two lines for. His hand is told when he won every share with the same.
    struct Won {
        int seat;
        qint64 amount;
        QString description;
    };
    QList<Won> byWinner;
    int index = 0;
    for (const PotShare& s : state_.shares) {
        // If seat 2 wins 300 and then 100, both with the same hand, two lines are returned but
        // byWinner holds one entry of 400 with that hand.
        for (const Payout& p : s.winners) {
            const SeatState& seat = state_.seats[std::size_t(p.seat)];
            // "pot" counts the entries of state_.shares, so winners who split one share carry the
            // same number; "second" marks a share won on the second board.
            winners.append(QJsonObject{{"playerID", seat.playerID}, {"amount", p.amount}, {"pot", index}, {"second", s.board == 1}});
            lines.english << winsLine(seat.name, p.amount, s.description);
            lines.parts.append(lineParts(seat, p.amount, s.description));
            const auto known = std::find_if(byWinner.begin(), byWinner.end(), [&p](const Won& w) { return w.seat == p.seat; });
            if (known == byWinner.end()) {
                byWinner.append({p.seat, p.amount, s.description});
            } else {
                known->amount += p.amount;
                // Once cleared, the hand stays untold: a further share either has a description,
                // which differs from the empty one and clears it again, or has none.
                if (known->description != s.description)
                    known->description.clear();
            }
        }
        ++index;
    }
    // The same lines again as their parts, for a window that words them in its player's language.
    QStringList message;
    QJsonArray wonLines;
    for (const Won& w : std::as_const(byWinner)) {
        const SeatState& seat = state_.seats[std::size_t(w.seat)];
        message << winsLine(seat.name, w.amount, w.description);
        wonLines.append(lineParts(seat, w.amount, w.description));
    }
    // "winners" lists every payout; "message" and "lines" list every winner, in the same order as
    // each other. They go out before the chips move, and the chips below move by payout: the 400
    // of one line arrives as 300 and 100.
    send(QStringLiteral("winners"), {{"winners", winners}, {"message", message.join(QStringLiteral("\n"))}, {"lines", wonLines}});
    // Each payout as chips moving from the pot to the winner's seat.
    for (const PotShare& s : state_.shares)
        for (const Payout& p : s.winners)
            send(QStringLiteral("chipsFromPot"), {{"playerID", state_.seats[std::size_t(p.seat)].playerID}, {"value", p.amount}});
    // Says only that there are cards to ask for, not which ones, and only to a viewer who has a
    // seat.
    if (!state_.rabbit.empty() && state_.seatOf(viewer) >= 0)
        send(QStringLiteral("rabbitAvailable"), {{"value", true}});
    return lines;
}

} // namespace room::table
