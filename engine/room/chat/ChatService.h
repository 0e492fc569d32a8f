#pragma once

#include "engine/room/chat/ChatRules.h"
#include "engine/room/chat/ChatStore.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace room {
class Room;
}
namespace room::table {
class SeatedTable;
}

namespace room::chat {

struct ChatHub;
class TableChatter;

// What players write to one another and keep on one another, for one link of the room: table
// chat (checked here, then said at the table by its dealer), the lobby chat with its history,
// and the players' private notes and colour tags on other players.
//
// Lines and notes are kept in the room's database. The rules (length, characters, the rate
// limit) are shared by every link of the room's folder, so a line in the lobby reaches every
// logged-in player of the process and a player cannot escape the rate limit by writing from two
// links.
//
// Commands:
//   {"cmd":"chat","tableID":T,"text":S}           a line at a table the player sits or watches at
//   {"cmd":"getChatLobby"}                         the newest lines of the lobby chat
//   {"cmd":"getChatLobby","before":ID}             the lines before ID (paging back)
//   {"cmd":"chatLobby","text":S}                   a line in the lobby
//   {"cmd":"setNote","playerID":P,"value":S}       the note on a player ("" removes it)
//   {"cmd":"setNoteColor","playerID":P,"index":I}  his colour tag, 0..11, -1 none
// Messages: lobbyChat, playerNotes (after each login) and playerNote (the answer to a note
// command: what the room now keeps); refusals are warnings titled "Chat" or "Notes".
class ChatService : public QObject {
    Q_OBJECT
public:
    explicit ChatService(Room& room);
    ~ChatService() override;
    static ChatService* of(Room& room);

    // The server's switches, from the seed's settings (the ones the client is told at login).
    struct Settings {
        bool chatEnabled = true;      // isChatEnabled: players may chat at all
        bool lobbyChatEnabled = true; // lobbyChatEnabled: the lobby chat exists
        bool lobbyReadOnly = false;   // isLobbyChatReadOnly: players may only read the lobby
    };
    Settings settings;

    ChatRules& rules();
    RateLimiter& limiter();
    ChatStore& store();

    // A lobby line from the room itself (userID 0) or from a computer player, to every
    // logged-in player of the folder's links.
    ChatStore::LobbyLine postLobbyLine(ChatStore::LobbyLine line);

private:
    void tableChat(const QJsonObject& c);
    // The dealer's and the computer players' talk at a table, which owns it.
    TableChatter* chatterFor(table::SeatedTable& table, std::uint64_t seed);
    void getLobby(const QJsonObject& c);
    // The wire form of a lobby line, with the other languages of the room's own announcements.
    QJsonObject lineJson(const ChatStore::LobbyLine& line) const;
    void lobbyChat(const QJsonObject& c);
    void setNote(const QJsonObject& c, bool colour);
    void sendNotes();
    // The line to the client of this link, when a player is logged in on it.
    void deliverLobbyLine(const ChatStore::LobbyLine& line);
    // Checks a player's line: cleaned, within the rate limit; otherwise the player is told why.
    std::optional<QString> accepted(int playerID, const QString& typed);
    bool knowsPlayer(int ownerID, int playerID);
    void refuse(const RoomText& text, const RoomText& title = RoomText("ROOM.TITLE_CHAT"));

    Room& room_;
    std::shared_ptr<ChatHub> hub_;
    std::unique_ptr<ChatStore> store_;
    // The seed's announcements in other languages: English text -> {"de": ...}.
    QHash<QString, QJsonObject> announcementTexts_;
};

// The wire form of a lobby line: {"id","userID","userName","avatar","text","time","adminLink"},
// and for a line of the room's own (userID 0) that the seed gives in other languages, "texts":
// {"de": ...} beside the English "text".
QJsonObject lobbyLineJson(const ChatStore::LobbyLine& line);

} // namespace room::chat
