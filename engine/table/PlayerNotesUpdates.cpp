/*
 * Edits the notes and colour tags in the current user's playerNotes and copies the outcome onto
 * the open tables' seats. set() and replaceAll() change the stored notes first and then run
 * markSeats(), which asks hasNote() about each occupied seat. sendNote() and sendColour() go
 * through set() before handing the change to the Socket.
 */
#include "engine/table/PlayerNotesUpdates.h"

#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/Player.h"
#include "engine/table/TableManager.h"

namespace PlayerNotesUpdates {

// The seats of the open tables follow the notes.
void markSeats()
{
    for (const auto& table : TableManager::shared()->writableTables())
        if (table && table->info)
            for (const auto& p : table->info->players)
                if (p && p->playerID != 0)
                    p->hasNote = hasNote(p->playerID);
}

bool hasNote(int playerID)
{
    const auto user = UserManager::shared()->currentUser;
    if (!user || playerID == 0)
        return false;
    // Colour 0 is a real tag, so only a negative index counts as none; a tag without any text is
    // enough.
    return !user->playerNotes.note(playerID).isEmpty() || user->playerNotes.colorIndex(playerID) >= 0;
}

bool set(int playerID, const std::optional<QString>& note, const std::optional<int>& colour)
{
    const auto user = UserManager::shared()->currentUser;
    if (!user || playerID == 0)
        return false;
    PlayerNotes& notes = user->playerNotes;
    bool changed = false;
    if (note && *note != notes.note(playerID)) {
        if (note->isEmpty())
            notes.notes.remove(playerID);
        else
            notes.notes.insert(playerID, *note);
        changed = true;
    }
    if (colour) {
        // Anything outside 0..11 means no tag: 12 becomes -1, which removes the stored entry.
        const int c = (*colour >= 0 && *colour <= 11) ? *colour : -1;
        if (c != notes.colorIndex(playerID)) {
            if (c < 0)
                notes.colors.remove(playerID);
            else
                notes.colors.insert(playerID, c);
            changed = true;
        }
    }
    if (changed)
        markSeats();
    return changed;
}

void replaceAll(const PlayerNotes& notes)
{
    const auto user = UserManager::shared()->currentUser;
    if (!user)
        return;
    user->playerNotes = notes;
    // Runs after the assignment, because hasNote() reads the stored set; seats whose note is gone
    // lose their mark too.
    markSeats();
}

void sendNote(int playerID, const QString& note)
{
    set(playerID, note, std::nullopt);
    Socket::shared()->setNotesForPlayer(playerID, note);
}

void sendColour(int playerID, int colour)
{
    set(playerID, std::nullopt, colour);
    Socket::shared()->setColorForPlayerID(playerID, colour);
}

} // namespace PlayerNotesUpdates
