#pragma once

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace room::chat {

// A line of a table's dealer chat: what happened, as a dealer would say it. The line is made
// of parts, each of a kind the client colours ("amount", "cards", "win", or plain); a line about
// a player carries his name and id, a line about the table the name "Dealer".
//
// The room words a line in English; each worded part also carries its text key ("DEALER.FOLDS")
// and the values put into it (%1, %2...), so the client can say it in the player's language.
// Names and cards have no key: they read the same in every language. An amount has none either;
// it carries its figure in the table's smallest units, so the client can write it in the player's
// language as the table writes its stacks (its text, in the table's English money, stays for a
// reader that does not know the figure).
struct DealerLine {
    struct Part {
        QString text;
        QString kind; // empty: plain
        QString key;  // the wording's text key; empty for a part that is not worded
        QStringList args;
        std::optional<qint64> units; // an amount's figure
    };
    QString name;
    QString nameKey; // "DEALER.NAME" for a line about the table
    int playerID = 0; // 0: the table
    QList<Part> parts;

    QString text() const;
    // {"name","nameKey"?,"playerID"?,"text","parts":[{"text","kind"?,"key"?,"args"?,"units"?}]},
    // the fields of op "dealerChat".
    QJsonObject toJson() const;
};

// The dealer's lines for one event of a hand (none for the events a dealer does not announce:
// hole cards, turns, bets collected). `money` writes an amount of the table's currency.
QList<DealerLine> dealerLines(const table::TableState& state, const poker::HandEvent& event,
                              const std::function<QString(qint64)>& money);

// Cards as players read them: "A♠ K♥ 7♦".
QString cardsText(std::span<const poker::Card> cards);

} // namespace room::chat
