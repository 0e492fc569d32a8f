#pragma once

#include "engine/room/RoomText.h"

#include <QDateTime>
#include <QSet>

#include <functional>

namespace room {
class Room;
}

namespace room::tournament {

class Tournament;

// The client's tournament commands, and what this link's session gave with them (the
// tournaments it follows, the passwords of private ones), which go with the session:
//   subscribeTournament {tournamentID, password?, subscribe}  -> tournamentInfo, live ones after;
//                                                               a private one without the right
//                                                               password: the event
//                                                               tournamentPasswordRequired (the id)
//   getBlindSchedule {tournamentID}                           -> blindSchedule
//   toggleRegistration {tournamentID, value}                  -> value 1 registers, 0 unregisters;
//                                                               the lobby entry and the balance
//                                                               follow, a refusal is a warning
// The tables of a running tournament take the table commands (table::TableRouter).
class TournamentCommands {
public:
    // What the commands ask of the room's tournaments (TournamentService).
    struct Tournaments {
        std::function<QDateTime()> now;
        std::function<Tournament*(int tournamentID)> find;
        std::function<void(int tournamentID)> unsubscribed;
        std::function<void(int tournamentID)> startPlay;
        std::function<RoomText(int tournamentID, int playerID)> registerPlayer;
        std::function<RoomText(int tournamentID, int playerID)> unregisterPlayer;
    };
    TournamentCommands(Room& room, Tournaments tournaments);

    // The session follows the tournament's details.
    bool isSubscribed(int tournamentID) const { return subscribed_.contains(tournamentID); }
    // The session gave the private tournament's password.
    bool passwordGiven(int tournamentID) const { return passwordAccepted_.contains(tournamentID); }

private:
    void install();
    // The tournament's lobby entry as the session's player sees it.
    void postLobbyEntry(int tournamentID);

    Room& room_;
    Tournaments service_;
    QSet<int> subscribed_;
    QSet<int> passwordAccepted_;
};

} // namespace room::tournament
