#pragma once

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace room::chat {

// A line of a table's dealer chat: what happened, as a dealer would say it. The line is made
// of parts, each of a kind the client colours ("amount", "cards", "win", or plain); a line about
// a player carries his name and id, a line about the table the name "Dealer".
struct DealerLine {
    struct Part {
        QString text;
        QString kind; // empty: plain
    };
    QString name;
    int playerID = 0; // 0: the table
    QList<Part> parts;

    QString text() const;
    // {"name","playerID"?,"text","parts":[{"text","kind"?}]}, the fields of op "dealerChat".
    QJsonObject toJson() const;
};

// The dealer's lines for one event of a hand (none for the events a dealer does not announce:
// hole cards, turns, bets collected). `money` writes an amount of the table's currency.
QList<DealerLine> dealerLines(const table::TableState& state, const poker::HandEvent& event,
                              const std::function<QString(qint64)>& money);

// Cards as players read them: "A♠ K♥ 7♦".
QString cardsText(std::span<const poker::Card> cards);

} // namespace room::chat
