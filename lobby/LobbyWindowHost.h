#pragma once

#include <memory>

struct LobbyTable;

// What the lobby asks of the application for the windows it opens: the application owns the
// table and tournament windows.
class LobbyWindowHost {
public:
    virtual ~LobbyWindowHost() = default;
    // Whether a window shows that table.
    virtual bool hasTableWindow(int tableID) const = 0;
    // Opens the table's window, or brings an open one to the front (making a lost one again).
    // Needs the engine to hold the table's model.
    virtual void openTableWindow(int tableID) = 0;
    // Brings the tournament's window to the front; false when none is open.
    virtual bool frontTournamentWindow(int tournamentID) = 0;
    virtual void openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament) = 0;
    // Takes a seat through the table's window.
    virtual void takeSeat(int tableID, int seatIndex) = 0;
    // Back to the login screen, closing every game window.
    virtual void showLogin() = 0;
};
