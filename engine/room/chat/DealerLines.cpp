#include "engine/room/chat/DealerLines.h"

#include "engine/room/poker/HandEvaluator.h"

#include <QJsonArray>

namespace room::chat {

using namespace poker;

namespace {

const QString kDealer = QStringLiteral("Dealer");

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

DealerLine aboutTable(QList<DealerLine::Part> parts) { return DealerLine{kDealer, 0, std::move(parts)}; }

DealerLine::Part plain(const QString& text) { return {text, {}}; }
DealerLine::Part amount(const QString& text) { return {text, QStringLiteral("amount")}; }

QString boardName(Street street, int board)
{
    QString name;
    switch (street) {
    case Street::Flop: name = QStringLiteral("Flop"); break;
    case Street::Turn: name = QStringLiteral("Turn"); break;
    case Street::River: name = QStringLiteral("River"); break;
    default: name = QStringLiteral("Board"); break;
    }
    return board == 1 ? QStringLiteral("Second board, ") + name.toLower() : name;
}

} // namespace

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
        list.append(o);
    }
    QJsonObject line{{"name", name}, {"text", text()}, {"parts", list}};
    if (playerID != 0)
        line.insert(QStringLiteral("playerID"), playerID);
    return line;
}

QString cardsText(std::span<const Card> cards)
{
    static const QChar suits[4] = {QChar(0x2663), QChar(0x2666), QChar(0x2665), QChar(0x2660)};
    QStringList out;
    for (const Card& c : cards) {
        if (!c.isValid())
            continue;
        const QString rank = c.rank == 10 ? QStringLiteral("10") : QString(QLatin1Char(rankChar(c.rank)));
        out << rank + suits[c.suit];
    }
    return out.join(QLatin1Char(' '));
}

QList<DealerLine> dealerLines(const table::TableState& state, const HandEvent& event, const std::function<QString(qint64)>& money)
{
    QList<DealerLine> lines;
    if (const auto* e = std::get_if<HandStartedEvent>(&event)) {
        QList<DealerLine::Part> parts{plain(QStringLiteral("Hand #%1 starts").arg(state.handNumber))};
        if (e->button >= 0 && e->button < int(state.seats.size()) && !state.seats[std::size_t(e->button)].name.isEmpty())
            parts << plain(QStringLiteral(", %1 has the button").arg(state.seats[std::size_t(e->button)].name));
        parts << plain(QStringLiteral("."));
        lines << aboutTable(parts);
    } else if (const auto* e = std::get_if<BlindPostedEvent>(&event)) {
        QString what;
        switch (e->kind) {
        case BlindKind::Ante: what = QStringLiteral("posts an ante of "); break;
        case BlindKind::SmallBlind: what = QStringLiteral("posts the small blind "); break;
        case BlindKind::BigBlind: what = QStringLiteral("posts the big blind "); break;
        case BlindKind::Straddle: what = QStringLiteral("straddles "); break;
        case BlindKind::NewPlayerBlind: what = QStringLiteral("posts a blind of "); break;
        }
        lines << aboutSeat(state, e->seat, {plain(what), amount(money(e->amount))});
    } else if (const auto* e = std::get_if<ActionTakenEvent>(&event)) {
        const AppliedAction& a = e->action;
        QList<DealerLine::Part> parts;
        switch (a.type) {
        case ActionType::Fold: parts << plain(QStringLiteral("folds")); break;
        case ActionType::Check: parts << plain(QStringLiteral("checks")); break;
        case ActionType::Call: parts << plain(QStringLiteral("calls ")) << amount(money(a.added)); break;
        case ActionType::Bet: parts << plain(QStringLiteral("bets ")) << amount(money(a.totalBet)); break;
        case ActionType::Raise:
        case ActionType::AllIn: parts << plain(QStringLiteral("raises to ")) << amount(money(a.totalBet)); break;
        }
        if (a.allIn)
            parts << plain(QStringLiteral(" and is all in"));
        lines << aboutSeat(state, e->seat, parts);
    } else if (const auto* e = std::get_if<UncalledBetReturnedEvent>(&event)) {
        lines << aboutSeat(state, e->seat, {plain(QStringLiteral("takes back ")), amount(money(e->amount)), plain(QStringLiteral(" uncalled"))});
    } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
        lines << aboutTable({plain(boardName(e->street, e->board) + QStringLiteral(": ")),
                             {cardsText(e->cards), QStringLiteral("cards")}});
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        lines << aboutSeat(state, e->seat,
                           {plain(e->indexes.empty() ? QStringLiteral("stands pat")
                                                     : QStringLiteral("draws %1").arg(e->indexes.size()))});
    } else if (const auto* e = std::get_if<HandShownEvent>(&event)) {
        QList<DealerLine::Part> parts{plain(QStringLiteral("shows ")), {cardsText(e->cards), QStringLiteral("cards")}};
        if (!e->values.empty() && e->values.front().valid)
            parts << plain(QStringLiteral(" (%1)").arg(e->values.front().description()));
        lines << aboutSeat(state, e->seat, parts);
    } else if (const auto* e = std::get_if<PotWonEvent>(&event)) {
        for (const Payout& p : e->winners) {
            QList<DealerLine::Part> parts{{QStringLiteral("wins "), QStringLiteral("win")}, amount(money(p.amount))};
            if (e->pot > 0)
                parts << plain(QStringLiteral(" from side pot %1").arg(e->pot));
            if (!e->description.isEmpty())
                parts << plain(QStringLiteral(" with ") + e->description);
            lines << aboutSeat(state, p.seat, parts);
        }
    }
    return lines;
}

} // namespace room::chat
