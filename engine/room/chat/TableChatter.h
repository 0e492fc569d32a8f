#pragma once

#include "engine/room/table/HandDealer.h"

#include <QObject>
#include <QString>

#include <random>

namespace room {
class Room;
}
namespace room::table {
class TableDealer;
}

namespace room::chat {

class ChatService;

// The talk of one table besides the players': the dealer announcing each move of a hand (op
// "dealerChat", event 54 at the client), and the computer players saying a word now and then
// (as players' lines, which show in the chat and over their seats). It listens to the table's
// hands and lives as long as the table.
class TableChatter : public QObject, public table::HandObserver {
    Q_OBJECT
public:
    TableChatter(table::TableDealer& table, ChatService& service, Room& room, std::uint64_t seed);
    ~TableChatter() override;

    // A player wrote at the table: a computer player may answer.
    void heard(int playerID, const QString& text);

    void handEvent(const table::TableState& state, const poker::HandEvent& event) override;

private:
    void say(int seat, const QString& text);

    table::TableDealer& table_;
    ChatService& service_;
    Room& room_;
    std::mt19937_64 random_;
};

} // namespace room::chat
