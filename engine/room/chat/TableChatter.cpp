/*
 * Gives a table its voices: hand events become dealer lines at once, while computer players'
 * remarks and answers go through say(), which delays them. Both kinds of computer talk draw from
 * the one generator seeded at construction.
 */
#include "engine/room/chat/TableChatter.h"

#include "engine/room/Room.h"
#include "engine/room/chat/ComputerChat.h"
#include "engine/room/chat/DealerLines.h"

#include <QTimer>

namespace room::chat {

// The QObject base is initialised first, so table.owner is read before the table is moved from.
// The owner, as parent, deletes the chatter.
TableChatter::TableChatter(Table table, const ChatRules& rules, Room& room, std::uint64_t seed)
    : QObject(table.owner), table_(std::move(table)), rules_(rules), room_(room), random_(seed)
{
}

TableChatter::~TableChatter() = default;

void TableChatter::handEvent(const table::TableState& state, const poker::HandEvent& event)
{
    // Without a heard callback the lines are always made. The check covers only the dealer;
    // computer talk below is drawn either way.
    if (!table_.heard || table_.heard())
        for (const DealerLine& line : dealerLines(state, event, table_.money))
            table_.sayDealerLine(line.toJson());
    if (const auto line = computerLineAfter(state, event, rules_.computerChatPercent, random_))
        say(line->seat, line->text);
}

void TableChatter::heard(int playerID, const QString& text)
{
    if (const auto line = computerReplyTo(*table_.state, playerID, text, rules_.computerChatPercent, random_))
        say(line->seat, line->text);
}

// A moment later, as someone typing would; only while the same player still sits there.
void TableChatter::say(int seat, const QString& text)
{
    const int playerID = table_.state->seats[std::size_t(seat)].playerID;
    room_.schedule(room_.actionDelay() * 2, this, [this, seat, playerID, text] {
        if (table_.state->seats[std::size_t(seat)].playerID == playerID)
            table_.sayPlayerLine(playerID, text);
    });
}

} // namespace room::chat
