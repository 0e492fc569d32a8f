#pragma once

// The lobby's opening of windows: a double click on a row and the side panel's buttons open the
// table's or the tournament's window (or bring an open one forward), joining takes the first empty
// seat through the table's window, and the engine's requests open windows too (openTableRequested,
// openTournamentTableRequested, replayerDataReceived; the tables the engine holds without a window
// on activeTablesChanged). A self-exclusion the room confirms logs the player out to the login
// screen. The windows are the application's (LobbyWindowHost, held weakly).
//
// Built with the lobby's list (a row's entry) and a lookup of an entry by table id (the side
// panel's, listed or not); it follows the engine's requests once listen() is called.

#include "engine/core/ObservableClass.h"
#include "lobby/LobbyTableDelegate.h"

#include <QObject>

#include <functional>
#include <memory>

class LobbyListSource;
class LobbyWindowHost;
struct LobbyTable;

class LobbyWindowOpener : public QObject, public LobbyTableDelegate {
    Q_OBJECT
public:
    using EntryLookup = std::function<std::shared_ptr<LobbyTable>(int tableID)>;
    // Delays of the opening road, in milliseconds.
    static constexpr int reopenDelayMs = 500;
    static constexpr int tournamentTableDelayMs = 500;

    LobbyWindowOpener(const LobbyListSource& list, EntryLookup entry, QObject* parent);

    void setWindowHost(LobbyWindowHost* host) { windowHost_ = host; }
    // Follows the engine's requests from now on.
    void listen();

    // LobbyTableDelegate: the row's entry opened, by the mode in force.
    void openTable(int row) override;
    void openRingTable(const std::shared_ptr<LobbyTable>& entry);
    void joinTable(int tableID);
    void openRingTable(int tableID);
    void openTournament(int tableID);
    void openTournament(const std::shared_ptr<LobbyTable>& entry);
    void reopenMissingTableWindows();
    // Back to the login screen (the logout popup's).
    void showLogin();

private:
    void openPokerWindowForTbl(const Notification& notification);
    void goToTournament(const Notification& notification);
    void startReplayerNotification(const Notification& notification);
    void handleServerResponseToExlusion(const Notification& notification);

    const LobbyListSource& list_;
    EntryLookup entry_;
    LobbyWindowHost* windowHost_ = nullptr;
    ObservableClass events_;
};
