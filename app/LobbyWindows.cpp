#include "app/LobbyWindows.h"

#include "engine/core/Socket.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "widgets/controllers/BaseController.h"

#include <utility>

namespace {

// Takes the first empty seat of a table once its window has the table's state: a table opened
// just now holds only the lobby's summary, which knows no seats. Goes with the table's window.
class SeatOnArrival : public QObject {
public:
    SeatOnArrival(const std::shared_ptr<const ActiveTableModel>& table, QObject* screen) : QObject(screen), tableID_(table->tableID)
    {
        connect(table.get(), &ActiveTableModel::tableReceived, this, [this] {
            if (done_)
                return;
            done_ = true;
            takeFirstEmptySeat(tableID_);
            deleteLater();
        });
    }

    static void takeFirstEmptySeat(int tableID)
    {
        const auto table = TableManager::shared()->getActiveTable(tableID);
        // A player already seated at the table takes no second seat.
        if (table && table->info && !table->info->imSeated())
            Socket::shared()->takeSeat(tableID, table->firstEmptySeat());
    }

private:
    int tableID_;
    bool done_ = false;
};

} // namespace

LobbyWindows::LobbyWindows(Operations operations, QObject* parent) : QObject(parent), operations_(std::move(operations)) {}

bool LobbyWindows::hasTableWindow(int tableID) const { return operations_.tableScreen(tableID) != nullptr; }

void LobbyWindows::openTableWindow(int tableID) { operations_.openTableWindow(tableID); }

bool LobbyWindows::frontTournamentWindow(int tournamentID) { return operations_.frontTournamentWindow(tournamentID); }

void LobbyWindows::openTournamentWindow(const std::shared_ptr<LobbyTable>& tournament)
{
    operations_.openTournamentWindow(tournament);
}

void LobbyWindows::takeSeat(int tableID, int seatIndex)
{
    BaseController* screen = operations_.tableScreen(tableID);
    if (!screen)
        return;
    const auto table = TableManager::shared()->getActiveTable(tableID);
    if (!table)
        return;
    if (table->info) {
        if (!table->info->imSeated())
            Socket::shared()->takeSeat(tableID, seatIndex);
        return;
    }
    // The window has just opened: the seat is chosen when the table's state arrives.
    new SeatOnArrival(table, screen);
}

void LobbyWindows::showLogin() { operations_.showLogin(); }
