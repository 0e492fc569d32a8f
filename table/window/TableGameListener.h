#pragma once

// The table window's ear for the game: it listens to the model of the window's table, which says
// what each of the room's messages changed once the engine has updated it, and hands each change
// to the part of the window it concerns (the table view, the controls, the popups, the replay
// bar, the tournament strip) or to the window for what the window composes (the redraw of the
// whole table, the labels, the end of the window); it reaches both through the window's
// TableGameHost. The window owns it and starts it once its view is built; it follows the
// window's table: a tournament move or a new model of the same table (a replay loaded again)
// moves it to the new model.

#include "engine/core/WarningMessage.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "table/window/TableGameHost.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class TableContainerView;
struct HandReplayData;
struct HandWinners;
struct PlayerTurnChange;
struct PlayerTurnCardsReturnChange;

class TableGameListener final : public QObject {
    Q_OBJECT
public:
    explicit TableGameListener(TableGameHost& host);

    // Listens to the window's table from now on, and to the model that takes its place.
    void start();
    // Stops listening (the window left its table).
    void stop();
    // Listens to the model of the window's table as it is now (after a tournament move).
    void followTable();
    // The model listened to; none before the start, after the stop or while the table has none.
    const ActiveTableModel* listenedModel() const { return model_; }
    // The break began, ended or ticked: the controls and the break's veil.
    void pauseChanged();

private:
    void listenTo(const ActiveTableModel* model);
    int windowTableID() const;
    TableContainerView* tableView() const;

    void tableReceived();
    void tableReset();
    void gameStatusChanged(GameStatusType status);
    void turnStarted(const std::shared_ptr<PlayerTurnChange>& turn);
    void drawTurnStarted(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn);
    void turnTimeChanged();
    void playerActed();
    void playerCardsChanged(int playerID);
    // The seating or the players changed: the seats the model named are redrawn.
    void playersChanged();
    void playerStatusChanged(int playerID);
    void boardChanged();
    void potsChanged();
    void handStrengthChanged();
    void variantChanged();
    void betsCollected();
    void moveChipsBetweenPotAndSeat(int playerID, qint64 amount, bool toPot);
    void winnersAnnounced(const std::shared_ptr<HandWinners>& winners);
    void rabbitHuntingRequested(int playerID);
    void chatLineReceived(std::optional<int> playerID, const QString& text);
    void tournamentEnded(int tournamentID);
    void warningReceived(const WarningMessage& warning);
    void replayLoaded(const std::shared_ptr<HandReplayData>& data);
    // The replay's table, drawn again once the replay bar has taken the hand.
    void reloadReplay();

    TableGameHost& host_;
    QPointer<const ActiveTableModel> model_;
    bool started_ = false;
};
