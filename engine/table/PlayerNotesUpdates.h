#pragma once

#include <QString>

#include <optional>

struct PlayerNotes;

// The one place that changes the logged-in player's notes on other players: a change he makes
// (applied at once, before the room has answered, so the next read shows it), the room's answer
// to it, and the whole set the room sends after a login. Each change also sets Player::hasNote
// on the seats of every open table, so a seat shows the tag without waiting for the room.
namespace PlayerNotesUpdates {
// Sets the note and/or the colour tag (0..11, -1 none) kept for a player; an empty note and
// tag -1 forget him. Answers whether anything changed. Nothing happens while logged out.
bool set(int playerID, const std::optional<QString>& note, const std::optional<int>& colour);
// Replaces every note (after a login).
void replaceAll(const PlayerNotes& notes);
// The player changes a note or a tag: kept at once, then sent to the room, whose answer
// confirms it (or puts back what the room kept).
void sendNote(int playerID, const QString& note);
void sendColour(int playerID, int colour);
// True when the logged-in player keeps a note or a tag on the player.
bool hasNote(int playerID);
} // namespace PlayerNotesUpdates
