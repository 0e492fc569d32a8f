/*
 * Routes lobby clicks and engine notifications to the window host. A table's window needs a model
 * in the engine, so the opening path looks first for a window, then for a model, and asks
 * TableManager to open the table when it finds neither. Tables held without a window come back
 * through a delayed openTableRequested, which this object hears itself once listen() has run. The
 * host pointer may be null, so it is tested before each use.
 */
#include "lobby/LobbyWindowOpener.h"

#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyListSource.h"
#include "lobby/LobbyWindowHost.h"

#include <QTimer>

LobbyWindowOpener::LobbyWindowOpener(const LobbyListSource& list, EntryLookup entry, QObject* parent)
    : QObject(parent), list_(list), entry_(std::move(entry))
{
}

void LobbyWindowOpener::listen()
{
    events_.addListener([this](const Notification& n) { handleServerResponseToExlusion(n); },
                        NotificationNames::selfExclusionResponse);
    events_.addListener([this](const Notification& n) { goToTournament(n); }, NotificationNames::openTournamentTableRequested);
    events_.addListener([this](const Notification&) { reopenMissingTableWindows(); }, NotificationNames::activeTablesChanged);
    events_.addListener([this](const Notification& n) { openPokerWindowForTbl(n); }, NotificationNames::openTableRequested);
    events_.addListener([this](const Notification& n) { startReplayerNotification(n); }, NotificationNames::replayerDataReceived);
}

void LobbyWindowOpener::showLogin()
{
    if (windowHost_)
        windowHost_->showLogin();
}

void LobbyWindowOpener::openTable(int row)
{
    const auto entry = list_.entry(row);
    if (!entry)
        return;
    // The lobby's mode picks the road here, not the entry's own type.
    if (PokerFilters::shared()->mode == wire::LobbyMode::ring)
        openRingTable(entry);
    else
        openTournament(entry);
}

void LobbyWindowOpener::openRingTable(const std::shared_ptr<LobbyTable>& entry)
{
    if (!entry || !windowHost_)
        return;
    if (windowHost_->hasTableWindow(entry->tableID)) {
        windowHost_->openTableWindow(entry->tableID); // brings it (or a lost one made again) forward
        return;
    }
    auto* tm = TableManager::shared();
    // A tournament entry is looked up by the tournament's id, while the window goes by the id of
    // the model found: entry 70 whose model has tableID 912 opens window 912.
    const auto model = entry->isTournament() ? tm->getActiveTableForTournament(entry->tableID)
                                             : tm->getActiveTable(entry->tableID);
    if (model) {
        windowHost_->openTableWindow(model->tableID);
        return;
    }
    // The host needs the engine to hold the model, so the table is opened there before its window
    // is asked for.
    tm->openTable(entry);
    windowHost_->openTableWindow(entry->tableID);
}

void LobbyWindowOpener::joinTable(int tableID)
{
    const auto entry = entry_(tableID);
    if (!entry)
        return;
    openRingTable(entry);
    // openRingTable() reports no result, so the window itself shows whether it worked. Without one
    // no seat is asked for.
    if (!windowHost_ || !windowHost_->hasTableWindow(tableID))
        return;
    if (const auto model = TableManager::shared()->getActiveTable(tableID))
        windowHost_->takeSeat(tableID, model->firstEmptySeat());
}

void LobbyWindowOpener::openRingTable(int tableID)
{
    if (const auto entry = entry_(tableID))
        openRingTable(entry);
}

void LobbyWindowOpener::openTournament(int tableID)
{
    if (const auto entry = entry_(tableID))
        openTournament(entry);
}

void LobbyWindowOpener::openTournament(const std::shared_ptr<LobbyTable>& entry)
{
    if (!entry || !windowHost_)
        return;
    // The call both looks for the window and fronts it; a new window is made just when it answers
    // false.
    if (!windowHost_->frontTournamentWindow(entry->tableID))
        windowHost_->openTournamentWindow(entry);
}

void LobbyWindowOpener::reopenMissingTableWindows()
{
    for (const auto& model : TableManager::shared()->activeTables()) {
        // With no host set, a model counts as having no window and is still posted;
        // openPokerWindowForTbl() tests the host again when the request arrives.
        if (!model || (windowHost_ && windowHost_->hasTableWindow(model->tableID)))
            continue;
        // Each table its own delayed post; a second activeTablesChanged posts again (opening is
        // idempotent). A table left meanwhile (a tournament's floor moved the player on) opens nothing.
        QTimer::singleShot(reopenDelayMs, this, [model] {
            // Compares the model itself, not just its id: if another model has taken the same id
            // during the delay, the old one posts nothing.
            if (TableManager::shared()->getActiveTable(model->tableID) == model)
                postNotification(NotificationNames::openTableRequested, model);
        });
    }
}

void LobbyWindowOpener::openPokerWindowForTbl(const Notification& notification)
{
    const auto model = notification.model<const ActiveTableModel>();
    if (model && windowHost_)
        windowHost_->openTableWindow(model->tableID);
}

void LobbyWindowOpener::goToTournament(const Notification& notification)
{
    const auto id = notification.value<int>();
    if (!id)
        return;
    for (const auto& model : TableManager::shared()->activeTables()) {
        // An id that matches no active table opens nothing.
        if (!model || model->tableID != *id)
            continue;
        const int tableID = model->tableID;
        // The opener is the timer's context, so Qt drops the call if the opener is destroyed
        // first. The host is tested when the timer fires, as it may have changed by then.
        QTimer::singleShot(tournamentTableDelayMs, this, [this, tableID] {
            if (windowHost_)
                windowHost_->openTableWindow(tableID);
        });
        return;
    }
}

void LobbyWindowOpener::startReplayerNotification(const Notification& notification)
{
    const auto replay = notification.model<HandReplayData>();
    // Replays share one fixed table id, so a further replay brings the open window forward. A
    // replay without hands opens nothing.
    if (replay && !replay->hands.isEmpty() && windowHost_)
        windowHost_->openTableWindow(TableManager::replayerTableID);
}

void LobbyWindowOpener::handleServerResponseToExlusion(const Notification& notification)
{
    const auto excluded = notification.value<bool>();
    // A missing value and a value of false both leave the player logged in.
    if (!excluded || !*excluded)
        return;
    // The logout runs even without a host; just the change of screen needs one.
    Socket::shared()->logout();
    UserManager::shared()->logout();
    if (windowHost_)
        windowHost_->showLogin();
}
