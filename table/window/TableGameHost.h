#pragma once

// What a table window's game listener (TableGameListener) reaches of its window: the window's
// table and its model, the view and the parts each change of the table is handed to, and the
// redraws the window composes of several parts. The window's controller implements it.

#include <memory>

class ActiveTableModel;
class AlertManager;
class LabelText;
class QWidget;
class TableChatController;
class TableContainerView;
class TableControlsBar;
class TablePopups;
class TableReplayBar;
class TableTournamentStrip;

class TableGameHost {
public:
    virtual ~TableGameHost() = default;

    // The table the window shows; another one once a tournament moved the player.
    virtual int currentTableID() const = 0;
    // The table's model while the window follows the table; none once it has left.
    virtual std::shared_ptr<const ActiveTableModel> model() const = 0;

    // The window's view once it has loaded, null before; the alerts shown over it.
    virtual QWidget* loadedView() = 0;
    virtual AlertManager& windowAlerts() = 0;
    // The window's parts; null until the view has loaded them.
    virtual TableContainerView* gameContainerView() const = 0;
    virtual TableControlsBar* controls() const = 0;
    virtual TablePopups* popups() const = 0;
    virtual TableReplayBar* replayBar() const = 0;
    virtual TableTournamentStrip* tournamentStrip() const = 0;
    virtual TableChatController* tableChat() const = 0;
    virtual LabelText* handStrengthLabel() const = 0;

    // The redraws of several parts together.
    virtual void refreshControls() = 0;
    virtual void refreshLabels() = 0;
    virtual void refreshHandIDViews() = 0;
    virtual void refreshTurnState() = 0;
    virtual void updateCommunityCards() = 0;
    // The active seat moves to seat index `seat`.
    virtual void moveActiveSeat(int seat) = 0;
    // The whole table from the model's info.
    virtual void refreshTableFromModel() = 0;

    // Leaves the table; the window closes shortly after.
    virtual void leaveTable() = 0;
};
