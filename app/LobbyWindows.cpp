#include "app/LobbyWindows.h"

#include "app/AppDelegate.h"
#include "app/WindowController.h"
#include "engine/core/Socket.h"
#include "table/window/GameViewController.h"
#include "tournament/TournamentViewController.h"

LobbyWindows::LobbyWindows(AppDelegate* delegate) : QObject(delegate), delegate_(delegate) {}

bool LobbyWindows::hasTableWindow(int tableID) const { return delegate_->pokerController(tableID) != nullptr; }

void LobbyWindows::openTableWindow(int tableID) { delegate_->openTableWindow(tableID); }

bool LobbyWindows::frontTournamentWindow(int tournamentID)
{
    TournamentViewController* controller = delegate_->tournamentController(tournamentID);
    if (!controller)
        return false;
    if (controller->isViewLoaded()) {
        QWidget* window = controller->view()->window();
        window->show();
        window->raise();
        window->activateWindow();
    }
    return true;
}

void LobbyWindows::openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament)
{
    delegate_->openTournamentWindow(tournament);
}

void LobbyWindows::takeSeat(int tableID, int seatIndex)
{
    if (delegate_->pokerController(tableID))
        Socket::shared()->takeSeat(tableID, seatIndex);
}

void LobbyWindows::showLogin()
{
    if (WindowController* main = delegate_->mainWindowController())
        main->showLogin();
}
