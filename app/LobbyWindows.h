#pragma once

#include "lobby/LobbyWindowHost.h"

#include <QObject>

#include <functional>
#include <memory>

class BaseController;
struct LobbyTable;

// The lobby's way to the application's windows: opens and fronts table and tournament windows
// with the operations the application delegate hands it, takes a seat through a table's window,
// and goes back to the login screen.
class LobbyWindows : public QObject, public LobbyWindowHost {
    Q_OBJECT
public:
    // What the application does with its windows (the application delegate's operations).
    struct Operations {
        // The screen of the table's open window, or null.
        std::function<BaseController*(int tableID)> tableScreen;
        std::function<void(int tableID)> openTableWindow;
        // False when no window of the tournament is open.
        std::function<bool(int tournamentID)> frontTournamentWindow;
        std::function<void(const std::shared_ptr<LobbyTable>& tournament)> openTournamentWindow;
        // The main window shows the login screen.
        std::function<void()> showLogin;
    };

    LobbyWindows(Operations operations, QObject* parent);

    bool hasTableWindow(int tableID) const override;
    void openTableWindow(int tableID) override;
    bool frontTournamentWindow(int tournamentID) override;
    void openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament) override;
    void takeSeat(int tableID, int seatIndex) override;
    void showLogin() override;

private:
    Operations operations_;
};
