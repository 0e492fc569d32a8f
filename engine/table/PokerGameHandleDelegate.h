#pragma once

#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Models.h"

#include <QJsonObject>

#include <memory>
#include <optional>

struct ServerMsg;
struct WarningMessage;
struct PlayerTurnCardsReturnChange;

// The game callbacks of the table windows. A delegate that names its table (gameTableID) hears
// only the calls that table's messages cause, those without a table argument included, so they
// always concern its own table; one that names none hears every table's. A delegate still checks
// the table of the calls that carry one. The engine has updated the models before each call. A
// delegate removes itself from ServerMessageHandler when destroyed.
class PokerGameHandleDelegate {
public:
    virtual ~PokerGameHandleDelegate()
    {
        if (ServerMessageHandler::exists())
            ServerMessageHandler::shared()->removeGameDelegate(this);
    }

    // The table whose calls this delegate wants, asked at every call (a tournament move changes
    // it); none for every table.
    virtual std::optional<int> gameTableID() const { return std::nullopt; }
    bool wantsCallsOf(int tableID) const
    {
        const std::optional<int> mine = gameTableID();
        return !mine || *mine == tableID;
    }

    virtual void rabbitHuntingRequested(const ServerMsg&) {}                                   // 1
    virtual void communityCardsChanged() {}                                                    // 2
    virtual void tableChanged() {}                                                             // 3
    virtual void chipsMovedFromPot(const ServerMsg&) {}                                        // 4
    virtual void chipsMovedToPot(const ServerMsg&) {}                                          // 5
    virtual void playerCardsChanged(const ServerMsg&) {}                                       // 6
    virtual void runItTwiceChanged() {}                                                        // 7
    virtual void dealerStatusChanged() {}                                                      // 8
    virtual void tableInfoReceived(const std::shared_ptr<TableInfo>&) {}                       // 9
    virtual void playerTurnStarted(const std::shared_ptr<PlayerTurnChange>&) {}                // 10
    virtual void playerActed(const ServerMsg&) {}                                              // 11
    virtual void playersUpdated(const ServerMsg&) {}                                           // 12
    virtual void potsChanged(const ServerMsg&) {}                                              // 13
    virtual void betsCollected(int /*tableID*/) {}                                             // 14
    virtual void buyInRequested(const ServerMsg&) {}                                           // 15
    virtual void addonOffered(const ServerMsg&) {}                                             // 16
    virtual void reEntryOffered(const ServerMsg&) {}                                           // 17
    virtual void playerStatusChanged(const QJsonObject& /*json*/) {}                           // 18
    virtual void tableDataChanged(const QJsonObject& /*json*/) {}                              // 19
    virtual void playersUpdated(const QJsonObject& /*json*/) {}                                // 20
    virtual void seatsUpdated(const ServerMsg&) {}                                             // 21
    virtual void postBigBlindChanged(const QJsonObject& /*json*/) {}                           // 22
    virtual void seatsUpdated(const QJsonObject& /*json*/) {}                                  // 23
    virtual void winnersAnnounced(const std::shared_ptr<HandWinners>&) {}                      // 24
    virtual void tableReset(int /*tableID*/) {}                                                // 25
    virtual void tournamentEnded(int /*tournamentID*/) {}                                      // 26
    virtual void showCardsRequested(const ServerMsg&) {}                                       // 27
    virtual void turnTimeChanged(const ServerMsg&) {}                                          // 28
    virtual void playerValueChanged(const ServerMsg&) {}                                       // 29
    virtual void gameStatusChanged(const std::shared_ptr<GameStatusChange>&) {}                // 30
    virtual void playerDataChanged(const QJsonObject& /*json*/) {}                             // 31
    virtual void reserved32() {}                                                               // 32
    virtual void tableDetailsRequested(bool) {}                                                // 33
    virtual void handStrengthChanged(int /*tableID*/) {}                                       // 34
    virtual void replayLoaded(const std::shared_ptr<HandReplayData>&) {}                       // 35
    virtual void postBigBlindChanged(int /*tableID*/) {}                                       // 36
    virtual void rabbitHuntingChanged(int /*tableID*/) {}                                      // 37
    virtual void pauseChanged() {}                                                             // 38
    virtual void chatMessageReceived(const ServerMsg&) {}                                      // 39
    virtual void reserved40() {}                                                               // 40
    virtual void activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>&) {}   // 41
    virtual void tableLabelsChanged() {}                                                       // 42
    virtual void variantChanged(const ServerMsg&) {}                                           // 43
    // The room refused a command at this table (only to a delegate that names the table).
    virtual void warningReceived(const WarningMessage&) {}
};
