#pragma once

#include "engine/room/chat/ChatRules.h"
#include "engine/room/table/HandDealer.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <random>

namespace room {
class Room;
}

namespace room::chat {

// The talk of one table besides the players': the dealer announcing each move of a hand (op
// "dealerChat", dealerChatChanged of the table's model at the client), and the computer players saying a word now and
// then (as players' lines, which show in the chat and over their seats). It listens to the table's
// hands and lives as long as the table (a cash table or a tournament table), whose child it is.
class TableChatter : public QObject, public table::HandObserver {
    Q_OBJECT
public:
    // How it speaks at its table: the table's state, its money, and its two voices.
    struct Table {
        QObject* owner = nullptr;
        const table::TableState* state = nullptr;
        std::function<QString(qint64)> money;
        std::function<void(QJsonObject line)> sayDealerLine;
        std::function<void(int playerID, const QString& text)> sayPlayerLine;
        // Whether anybody hears the table now (its messages are posted or recorded): the
        // dealer's lines are not written for nobody.
        std::function<bool()> heard;
    };
    // `rules` are the room's chat rules (how often computer players speak), which outlive it.
    TableChatter(Table table, const ChatRules& rules, Room& room, std::uint64_t seed);
    ~TableChatter() override;

    // A player wrote at the table: a computer player may answer.
    void heard(int playerID, const QString& text);

    void handEvent(const table::TableState& state, const poker::HandEvent& event) override;

private:
    void say(int seat, const QString& text);

    Table table_;
    const ChatRules& rules_;
    Room& room_;
    std::mt19937_64 random_;
};

} // namespace room::chat
