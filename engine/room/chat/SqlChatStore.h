#pragma once

#include "engine/room/chat/ChatStore.h"

namespace room::store {
class Database;
}

namespace room::chat {

// The chat store in the room's database, in the "chat" feature's own tables:
//   chat_lobby    the lobby's lines, ids rising
//   chat_notes    each player's note and colour tag on another player
class SqlChatStore : public ChatStore {
public:
    explicit SqlChatStore(store::Database& db);

    // True when the chat tables were made just now (a new room: the seed's lines go in).
    bool isNew() const { return isNew_; }

    LobbyLine appendLobbyLine(LobbyLine line) override;
    QList<LobbyLine> lobbyLines(int beforeID, int limit) const override;
    int lobbyLineCount() const override;
    QHash<int, Note> notes(int ownerID) const override;
    void setNote(int ownerID, int targetID, const Note& note) override;

private:
    store::Database& db_;
    bool isNew_ = false;
};

} // namespace room::chat
