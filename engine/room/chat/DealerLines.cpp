/*
 * Turns one hand event into the dealer's lines. dealerLines tests the event against the types it
 * knows and gives an empty list for others; small helpers build the parts, and aboutSeat or
 * aboutTable put the name on them. Each part holds finished English beside its key and values or
 * its figure, so toJson only copies what is there. Nothing is kept between calls: names and the
 * hand number are read from the state as it stands at the call, so it must still describe the hand
 * of the event.
 */
#include "engine/room/chat/DealerLines.h"

#include "engine/room/poker/HandEvaluator.h"

#include <QJsonArray>

namespace room::chat {

using namespace poker;

namespace {

const QString kDealer = QStringLiteral("Dealer");

// A seat outside the table gives a line with an empty name and playerID 0 instead of reading past
// the list.
DealerLine aboutSeat(const table::TableState& state, int seat, QList<DealerLine::Part> parts)
{
    DealerLine line;
    if (seat >= 0 && seat < int(state.seats.size())) {
        line.name = state.seats[std::size_t(seat)].name;
        line.playerID = state.seats[std::size_t(seat)].playerID;
    }
    line.parts = std::move(parts);
    return line;
}

DealerLine aboutTable(QList<DealerLine::Part> parts) { return DealerLine{kDealer, QStringLiteral("DEALER.NAME"), 0, std::move(parts)}; }

DealerLine::Part plain(const QString& text) { return {text, {}, {}, {}, {}}; }
// A worded part: its English with the values filled in, its key and the values.
DealerLine::Part worded(const char* key, const QString& english, const QStringList& args = {}, const QString& kind = {})
{
    // Each arg() fills the lowest-numbered marker still in the text, so args must be listed in the
    // order of %1, %2 and so on.
    QString text = english;
    for (const QString& a : args)
        text = text.arg(a);
    return {text, kind, QLatin1String(key), args, {}};
}
// An amount of the table's money: its text in the table's English money and its figure.
DealerLine::Part amount(const std::function<QString(qint64)>& money, qint64 units)
{
    return {money(units), QStringLiteral("amount"), {}, {}, units};
}

DealerLine::Part boardName(Street street, int board)
{
    // Boards count from 0, so 1 is the second; any other number is worded as the first.
    const bool second = board == 1;
    switch (street) {
    case Street::Flop: return second ? worded("DEALER.SECOND_FLOP", QStringLiteral("Second board, flop: ")) : worded("DEALER.FLOP", QStringLiteral("Flop: "));
    case Street::Turn: return second ? worded("DEALER.SECOND_TURN", QStringLiteral("Second board, turn: ")) : worded("DEALER.TURN", QStringLiteral("Turn: "));
    case Street::River: return second ? worded("DEALER.SECOND_RIVER", QStringLiteral("Second board, river: ")) : worded("DEALER.RIVER", QStringLiteral("River: "));
    default: return second ? worded("DEALER.SECOND_BOARD", QStringLiteral("Second board, board: ")) : worded("DEALER.BOARD", QStringLiteral("Board: "));
    }
}

} // namespace

// The parts are joined with nothing between them, so each wording carries its own spaces: "raises
// to ", the amount, " and is all in".
QString DealerLine::text() const
{
    QString out;
    for (const Part& p : parts)
        out += p.text;
    return out;
}

QJsonObject DealerLine::toJson() const
{
    QJsonArray list;
    for (const Part& p : parts) {
        QJsonObject o{{"text", p.text}};
        if (!p.kind.isEmpty())
            o.insert(QStringLiteral("kind"), p.kind);
        // Values are written only beside a key, as they mean nothing without the wording they
        // belong to.
        if (!p.key.isEmpty()) {
            o.insert(QStringLiteral("key"), p.key);
            if (!p.args.isEmpty())
                o.insert(QStringLiteral("args"), QJsonArray::fromStringList(p.args));
        }
        // This asks whether a figure is present, not whether it is non-zero, so an amount of 0
        // still gets its "units".
        if (p.units)
            o.insert(QStringLiteral("units"), *p.units);
        list.append(o);
    }
    QJsonObject line{{"name", name}, {"text", text()}, {"parts", list}};
    if (!nameKey.isEmpty())
        line.insert(QStringLiteral("nameKey"), nameKey);
    if (playerID != 0)
        line.insert(QStringLiteral("playerID"), playerID);
    return line;
}

QString cardsText(std::span<const Card> cards)
{
    // Indexed by the card's suit: 0 clubs, 1 diamonds, 2 hearts, 3 spades. Another order of suits
    // in Card would show wrong symbols.
    static const QChar suits[4] = {QChar(0x2663), QChar(0x2666), QChar(0x2665), QChar(0x2660)};
    QStringList out;
    for (const Card& c : cards) {
        // Invalid cards are left out, which also keeps their suit from being used as an index; if
        // none is valid the text is empty.
        if (!c.isValid())
            continue;
        // The ten is written with two digits, which a single rank character cannot hold.
        const QString rank = c.rank == 10 ? QStringLiteral("10") : QString(QLatin1Char(rankChar(c.rank)));
        out << rank + suits[c.suit];
    }
    return out.join(QLatin1Char(' '));
}

QList<DealerLine> dealerLines(const table::TableState& state, const HandEvent& event, const std::function<QString(qint64)>& money)
{
    QList<DealerLine> lines;
    if (const auto* e = std::get_if<HandStartedEvent>(&event)) {
        // The full stop is a part of its own because the button part may be missing: without a
        // button in range, or with no name at its seat, the line is just "Hand #12 starts."
        QList<DealerLine::Part> parts{worded("DEALER.HAND_STARTS", QStringLiteral("Hand #%1 starts"), {QString::number(state.handNumber)})};
        if (e->button >= 0 && e->button < int(state.seats.size()) && !state.seats[std::size_t(e->button)].name.isEmpty())
            parts << worded("DEALER.HAS_BUTTON", QStringLiteral(", %1 has the button"), {state.seats[std::size_t(e->button)].name});
        parts << plain(QStringLiteral("."));
        lines << aboutTable(parts);
    } else if (const auto* e = std::get_if<BlindPostedEvent>(&event)) {
        DealerLine::Part what = plain({});
        switch (e->kind) {
        case BlindKind::Ante: what = worded("DEALER.POSTS_ANTE", QStringLiteral("posts an ante of ")); break;
        case BlindKind::SmallBlind: what = worded("DEALER.POSTS_SMALL_BLIND", QStringLiteral("posts the small blind ")); break;
        case BlindKind::BigBlind: what = worded("DEALER.POSTS_BIG_BLIND", QStringLiteral("posts the big blind ")); break;
        case BlindKind::Straddle: what = worded("DEALER.STRADDLES", QStringLiteral("straddles ")); break;
        case BlindKind::NewPlayerBlind: what = worded("DEALER.POSTS_BLIND", QStringLiteral("posts a blind of ")); break;
        }
        lines << aboutSeat(state, e->seat, {what, amount(money, e->amount)});
    } else if (const auto* e = std::get_if<ActionTakenEvent>(&event)) {
        const AppliedAction& a = e->action;
        QList<DealerLine::Part> parts;
        switch (a.type) {
        case ActionType::Fold: parts << worded("DEALER.FOLDS", QStringLiteral("folds")); break;
        case ActionType::Check: parts << worded("DEALER.CHECKS", QStringLiteral("checks")); break;
        // A call names the chips added now, while a bet or raise names the total: a player with 50
        // in who raises to 200 is announced with 200, not with the 150 he adds.
        case ActionType::Call: parts << worded("DEALER.CALLS", QStringLiteral("calls ")) << amount(money, a.added); break;
        case ActionType::Bet: parts << worded("DEALER.BETS", QStringLiteral("bets ")) << amount(money, a.totalBet); break;
        case ActionType::Raise:
        // An action of type AllIn is worded as a raise.
        case ActionType::AllIn: parts << worded("DEALER.RAISES_TO", QStringLiteral("raises to ")) << amount(money, a.totalBet); break;
        }
        // The flag is separate from the action's type, so a call can also end in "and is all in".
        if (a.allIn)
            parts << worded("DEALER.ALL_IN", QStringLiteral(" and is all in"));
        lines << aboutSeat(state, e->seat, parts);
    } else if (const auto* e = std::get_if<UncalledBetReturnedEvent>(&event)) {
        lines << aboutSeat(state, e->seat, {worded("DEALER.TAKES_BACK", QStringLiteral("takes back ")), amount(money, e->amount),
                                            worded("DEALER.UNCALLED", QStringLiteral(" uncalled"))});
    } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
        // The cards travel as a part of kind "cards" without a key, since they read the same in
        // every language.
        lines << aboutTable({boardName(e->street, e->board), {cardsText(e->cards), QStringLiteral("cards"), {}, {}, {}}});
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        // No replaced cards means the player stands pat; otherwise only their number is told, so
        // three indexes give "draws 3".
        lines << aboutSeat(state, e->seat,
                           {e->indexes.empty() ? worded("DEALER.STANDS_PAT", QStringLiteral("stands pat"))
                                               : worded("DEALER.DRAWS", QStringLiteral("draws %1"), {QString::number(e->indexes.size())})});
    } else if (const auto* e = std::get_if<HandShownEvent>(&event)) {
        QList<DealerLine::Part> parts{worded("DEALER.SHOWS", QStringLiteral("shows ")), {cardsText(e->cards), QStringLiteral("cards"), {}, {}, {}}};
        // Only the first value is put into words, and only when it is valid; otherwise the line
        // ends after the cards.
        if (!e->values.empty() && e->values.front().valid)
            parts << worded("DEALER.SHOWS_HAND", QStringLiteral(" (%1)"), {e->values.front().description()});
        lines << aboutSeat(state, e->seat, parts);
    } else if (const auto* e = std::get_if<PotWonEvent>(&event)) {
        // Each winner gets a line with his own share, so a pot of 300 split evenly between two
        // gives two lines of 150.
        for (const Payout& p : e->winners) {
            QList<DealerLine::Part> parts{worded("DEALER.WINS", QStringLiteral("wins "), {}, QStringLiteral("win")), amount(money, p.amount)};
            // Pot 0 is the main pot and goes unnamed; pot 1 reads "from side pot 1".
            if (e->pot > 0)
                parts << worded("DEALER.FROM_SIDE_POT", QStringLiteral(" from side pot %1"), {QString::number(e->pot)});
            if (!e->description.isEmpty())
                parts << worded("DEALER.WITH", QStringLiteral(" with %1"), {e->description});
            lines << aboutSeat(state, p.seat, parts);
        }
    }
    return lines;
}

} // namespace room::chat
