#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace room::chat {

// Where the room keeps what players wrote and noted, so both outlive a restart: the lobby
// chat's history and every player's notes and colour tags on other players.
class ChatStore {
public:
    virtual ~ChatStore() = default;

    struct LobbyLine {
        int id = 0;     // given by the store, rising
        int userID = 0; // 0: the room itself (an administrator's line)
        QString userName;
        QString avatar;
        QString text;
        qint64 time = 0; // milliseconds since the epoch
        bool adminLink = false;
    };
    // Keeps a line and gives it the next id.
    virtual LobbyLine appendLobbyLine(LobbyLine line) = 0;
    // At most `limit` lines with ids below `beforeID` (0: the newest lines), oldest first.
    virtual QList<LobbyLine> lobbyLines(int beforeID, int limit) const = 0;
    virtual int lobbyLineCount() const = 0;

    struct Note {
        QString text;
        int color = -1; // 0..11, -1 none
        bool isEmpty() const { return text.isEmpty() && color < 0; }
    };
    // Every note a player keeps, by the player noted.
    virtual QHash<int, Note> notes(int ownerID) const = 0;
    // Keeps a note; an empty one (no text, no tag) is forgotten.
    virtual void setNote(int ownerID, int targetID, const Note& note) = 0;
};

} // namespace room::chat
