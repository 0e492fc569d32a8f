#pragma once

#include <QString>

#include <optional>

// The sender of a lobby chat line as the room describes him: id 0 for the room itself (an
// administrator's or a system line).
struct ChatUser {
    int id = 0;
    QString name;
    QString avatar;
};

// One chat message, at a table or in the lobby. Everything in it came from other players: it is
// shown as plain text, never read as markup (attributedText() escapes it).
struct Message {
    std::optional<ChatUser> user;  // lobby lines: the sender's record
    std::optional<QString> sender; // the sender's name as sent with the message
    std::optional<int> playerID;   // table lines: the sender's player id
    std::optional<QString> text;
    QString dateToShow; // the time as the engine formats it ("14:05", "3 Mar 14:05")
    bool isAdminLink = false;
    int id = 0; // the room's number of a lobby line; 0 at tables
    qint64 time = 0; // milliseconds since the epoch; 0 when unknown

    // An administrator's line: no sender record, or the room's id 0.
    bool isAdminLine() const { return !user || user->id == 0; }
    // The text as rich text for a label: every character escaped, line breaks kept; the web
    // addresses of an administrator's link message become links, nothing else does.
    QString attributedText() const;
};
