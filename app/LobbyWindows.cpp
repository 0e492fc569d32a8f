#include "app/LobbyWindows.h"

#include "app/AppDelegate.h"
#include "app/WindowController.h"
#include "engine/core/Socket.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"

LobbyWindows::LobbyWindows(AppDelegate* delegate) : QObject(delegate), delegate_(delegate) {}

bool LobbyWindows::hasTableWindow(int tableID) const { return delegate_->pokerController(tableID) != nullptr; }

void LobbyWindows::openTableWindow(int tableID) { delegate_->openTableWindow(tableID); }

bool LobbyWindows::frontTournamentWindow(int tournamentID) { return delegate_->frontTournamentWindow(tournamentID); }

void LobbyWindows::openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament)
{
    delegate_->openTournamentWindow(tournament);
}

void LobbyWindows::takeSeat(int tableID, int seatIndex)
{
    if (!delegate_->pokerController(tableID))
        return;
    // A player already seated at the table takes no second seat.
    const auto table = TableManager::shared()->getActiveTable(tableID);
    if (!table || (table->info && table->info->imSeated()))
        return;
    Socket::shared()->takeSeat(tableID, seatIndex);
}

void LobbyWindows::showLogin()
{
    if (WindowController* main = delegate_->mainWindowController())
        main->showLogin();
}
