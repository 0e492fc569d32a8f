#pragma once

#include "lobby/LobbyWindowHost.h"

#include <QObject>

class AppDelegate;

// The lobby's way to the application's windows: opens and fronts table and tournament windows
// through the application delegate, and goes back to the login screen.
class LobbyWindows : public QObject, public LobbyWindowHost {
    Q_OBJECT
public:
    explicit LobbyWindows(AppDelegate* delegate);

    bool hasTableWindow(int tableID) const override;
    void openTableWindow(int tableID) override;
    bool frontTournamentWindow(int tournamentID) override;
    void openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament) override;
    void takeSeat(int tableID, int seatIndex) override;
    void showLogin() override;

private:
    AppDelegate* delegate_;
};
