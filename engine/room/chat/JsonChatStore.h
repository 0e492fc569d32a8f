#pragma once

#include "engine/room/chat/ChatStore.h"

#include <QTimer>

namespace room::chat {

// The chat store in a JSON file of the room's folder (chat.json), written a moment after each
// change (and when the store goes), replaced whole and atomically. The lobby keeps its newest
// kLobbyLinesKept lines.
class JsonChatStore : public ChatStore {
public:
    static constexpr int kLobbyLinesKept = 5000;

    explicit JsonChatStore(const QString& folder);
    ~JsonChatStore() override;

    QString file() const;
    // True when the file did not exist yet (a new room: the seed's lines go in).
    bool isNew() const { return isNew_; }
    bool save();

    LobbyLine appendLobbyLine(LobbyLine line) override;
    QList<LobbyLine> lobbyLines(int beforeID, int limit) const override;
    int lobbyLineCount() const override { return int(lobby_.size()); }
    QHash<int, Note> notes(int ownerID) const override { return notes_.value(ownerID); }
    void setNote(int ownerID, int targetID, const Note& note) override;

private:
    void load();
    void changed();

    QString folder_;
    bool isNew_ = true;
    int nextID_ = 1;
    QList<LobbyLine> lobby_; // id order
    QHash<int, QHash<int, Note>> notes_;
    QTimer saveTimer_;
};

} // namespace room::chat
