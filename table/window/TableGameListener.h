#pragma once

// The table window's ear for the game: the engine calls it for the window's table only, after
// updating the table's model, and it hands each call to the part of the window it concerns (the
// table view, the controls, the popups, the replay bar, the tournament strip) or to the window's
// controller for what the controller composes (the redraw of the whole table, the labels, the
// end of the window). The window owns it and registers it while the window follows its table;
// it keeps no state of its own: the table is the window's current one at every call.

#include "engine/table/PokerGameHandleDelegate.h"

#include <QJsonObject>

#include <memory>
#include <optional>

class GameViewController;
class TableContainerView;

class TableGameListener final : public PokerGameHandleDelegate {
public:
    explicit TableGameListener(GameViewController* window);

    // The window's table, which a tournament move changes.
    std::optional<int> gameTableID() const override;

    void rabbitHuntingRequested(const ServerMsg& msg) override;
    void communityCardsChanged() override;
    void tableChanged() override;
    void chipsMovedFromPot(const ServerMsg& msg) override;
    void chipsMovedToPot(const ServerMsg& msg) override;
    void playerCardsChanged(const ServerMsg& msg) override;
    void runItTwiceChanged() override;
    void dealerStatusChanged() override;
    void tableInfoReceived(const std::shared_ptr<TableInfo>& info) override;
    void playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn) override;
    void playerActed(const ServerMsg& msg) override;
    void playersUpdated(const ServerMsg& msg) override;
    void potsChanged(const ServerMsg& msg) override;
    void betsCollected(int tableID) override;
    void buyInRequested(const ServerMsg& msg) override;
    void addonOffered(const ServerMsg& msg) override;
    void reEntryOffered(const ServerMsg& msg) override;
    void playerStatusChanged(const QJsonObject& json) override;
    void tableDataChanged(const QJsonObject& json) override;
    void playersUpdated(const QJsonObject& json) override;
    void seatsUpdated(const ServerMsg& msg) override;
    void postBigBlindChanged(const QJsonObject& json) override;
    void seatsUpdated(const QJsonObject& json) override;
    void winnersAnnounced(const std::shared_ptr<HandWinners>& winners) override;
    void tableReset(int tableID) override;
    void tournamentEnded(int tournamentID) override;
    void showCardsRequested(const ServerMsg& msg) override;
    void turnTimeChanged(const ServerMsg& msg) override;
    void playerValueChanged(const ServerMsg& msg) override;
    void gameStatusChanged(const std::shared_ptr<GameStatusChange>& status) override;
    void playerDataChanged(const QJsonObject& json) override;
    void tableDetailsRequested(bool request) override;
    void handStrengthChanged(int tableID) override;
    void replayLoaded(const std::shared_ptr<HandReplayData>& data) override;
    void postBigBlindChanged(int tableID) override;
    void rabbitHuntingChanged(int tableID) override;
    void pauseChanged() override;
    void chatMessageReceived(const ServerMsg& msg) override;
    void activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) override;
    void tableLabelsChanged() override;
    void variantChanged(const ServerMsg& msg) override;
    void warningReceived(const WarningMessage& warning) override;

private:
    int windowTableID() const;
    TableContainerView* tableView() const;
    void moveChipsBetweenPotAndSeat(const ServerMsg& msg, bool toPot);
    // The replay's table, drawn again once the replay bar has taken the hand.
    void reloadReplay();

    GameViewController* window_;
};
