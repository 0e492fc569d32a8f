#pragma once

#include "engine/table/ChipsScreenModel.h"
#include "engine/core/Currency.h"
#include "engine/core/WarningMessage.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/Message.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/GameTypes.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/core/Models.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableOffers.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

struct TournamentInfo;

// What a table's chips are counted in: the money `currencyID` names at a cash table, tournament
// chips (whole numbers, one unit a chip) at a tournament table.
Currency tableChipsCurrency(int currencyID, bool tournament);
// An amount of a table's chips (smallest units) in the player's language, as a seat writes its
// stack; `compact` shortens it from 100,000 on ("$125K"), as a seat has room for.
QString tableChipsText(qint64 units, int currencyID, bool tournament, bool compact = false);

// What the engine knows of one table the player has open (ActiveTableModel holds it and says
// what changed).
struct ActiveTableState {
    int tableID = 0;
    std::optional<int> tournamentID;
    std::shared_ptr<LobbyTable> summary;
    std::shared_ptr<TableInfo> info;

    // The table's definition, as the room described it with the table's info.
    QString tableName;
    Variant2 variant;      // the table's game (a mixed rotation: the variant is mixed)
    LimitType limitType;   // a mixed rotation's limit is mixed
    int currencyID = 0;
    int maxPlayers = 0;
    GameSpeedType speed;
    qint64 minBuyInUnits = 0;
    qint64 maxBuyInUnits = 0;
    bool straddleAllowed = true;

    // Game state.
    bool postBigBlind = false;
    std::shared_ptr<PlayerTurnChange> playerTurn;
    std::shared_ptr<PlayerTurnCardsReturnChange> playerReturnCardsTurn;
    std::optional<PlayerStatus> myPlayerStatus;
    bool pickedCardThisDrawingRound = false;
    int pauseTime = 0;
    QHash<int, qint64> amounts;
    std::shared_ptr<GameStatusChange> gameStatus;
    bool rabbitHuntingAvailable = false;
    bool straddleOn = false;
    QHash<int, QList<int>> tripleDrawValues;
    // A choice the user made for his next turn; the engine plays it when the turn comes.
    PreAction pendingPreAction = PreAction::none;
    qint64 pendingPreActionBetToMatch = 0;

    // Chat and dealer.
    QList<Message> chatMessages;              // the players' lines, oldest first
    QList<DealerChatItem> dealerChatMessages; // the dealer's log of the game, oldest first
    std::shared_ptr<DealerStatus> dealerStatus;

    // Texts.
    QString tableHandStrength;
    QString handStrengthString;
    QString notEnoughtFundsMessage = QStringLiteral("You do not have enough funds to sit at this table.");

    // What the table's chips are counted in: the table's money at a cash table, tournament chips
    // (whole numbers, one unit a chip) at a tournament table.
    Currency tableCurrency() const;
    // An amount of the table's chips (smallest units) in the player's language, as a seat writes
    // its stack; `compact` shortens it from 100,000 on ("$125K"), as a seat has room for.
    QString chipsText(qint64 units, bool compact = false) const;
    // The money of the table: its cash, or the tournament's buy-ins, prizes and bounties.
    Currency tourneyCurrency() const;
    // A tournament table's field and prizes, as the room last told them (none at a cash table).
    std::shared_ptr<TournamentInfo> tourneyInfo;

    // Derived flags.
    bool isReplayerTable() const { return tableID == TableIDs::replay; }
    bool isTournament() const { return tournamentID.has_value(); }
    bool isBreak() const { return pauseTime > 0; }
    bool isFixedLimit() const { return currentLimit() == LimitType::fixedLimit; }
    bool isPotLimit() const { return currentLimit() == LimitType::potLimit; }
    // The game and limit of the hand being dealt (they change at a mixed table).
    Variant2 currentVariant() const { return info ? info->variant : variant; }
    LimitType currentLimit() const { return info ? info->limitType : limitType; }
    bool isDrawCardGame() const { return currentVariant() == Variant2::twoSevenTripleDraw; }
    bool imPlaying() const;
    bool imFolded() const;
    bool isMyTurn() const { return playerTurn && playerTurn->isMyTurn; }
    bool handInProgress() const;
    bool showBettingButtons() const;
    bool showPreBettingButtons() const;
    bool showBlindButtons() const; // presets in big blinds (pre-flop) instead of pot fractions
    bool showStraddleButton() const;
    bool showTotalPotAmountOnTable() const;
    bool showAddChipsButton() const;
    bool showLeaveSeatButton() const;
    bool showBackOrSitoutBtn() const;
    bool showR2T() const;
    bool isR2TActive() const;
    bool showRabbitHunting() const { return rabbitHuntingAvailable && !isReplayerTable(); }
    bool showDealerTip() const;
    bool showWaitingList() const;
    bool showTripleDrawButtons() const;
    bool tripleDrawSelectionEnabled() const { return showTripleDrawButtons() && !pickedCardThisDrawingRound; }
    bool showHandID() const { return info && info->handNumber > 0; }
    bool showPreviousHandID() const { return info && info->previousHandNumber.has_value(); }

    // Operations.
    std::shared_ptr<Player> getPlayerByFakeIndex(int index) const; // seat index, or nothing
    ChipsScreenModel getChipModel() const;
    double getMyMoney() const; // the user's chips in display units
    void updateRabbitHuntingAvailableTo(bool available) { rabbitHuntingAvailable = available; }
    // Empties every seat's hand (cards, backs, strength); the engine does it when the hand is over.
    void removeCardsFromPlayers();
    // Sets the value the room gave a seated player (nothing for a player not seated here).
    void setPlayerValue(int playerID, int value);
    int firstEmptySeat() const; // -1 when full or without info
    QString totalPotAmountString() const;
};

// One table the player has open. The engine owns it (TableManager keeps it while the table is
// open) and writes it where it reads the room's table messages; then it says what changed, each
// signal once per message, after the state is updated. The table's window listens to its own
// table's model.
class ActiveTableModel : public QObject, public ActiveTableState {
    Q_OBJECT
public:
    ActiveTableModel() = default;
    explicit ActiveTableModel(const std::shared_ptr<LobbyTable>& summary);
    explicit ActiveTableModel(int tableID) { this->tableID = tableID; }
    Q_DISABLE_COPY_MOVE(ActiveTableModel)

    // Whether a window listens to the room's refusals at this table (else the lobby says them).
    bool hearsWarnings() const;

signals:
    // ---- The table's state.
    // The seats whose player changed (seated or left, stack, bet, cards, status, marks), by index;
    // said before what the message says besides.
    void seatsChanged(const QList<int>& seats);
    // The table and its definition arrived (the table is known from now on).
    void tableReceived();
    // The hand is over: no turn, no offers; the seats keep their players.
    void tableReset();
    void gameStatusChanged(GameStatusType status);
    // The player to act, or the player who answers a draw.
    void turnStarted(const std::shared_ptr<PlayerTurnChange>& turn);
    void drawTurnStarted(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn);
    // The turn of this player got more time (his time bank).
    void turnTimeChanged(int playerID);
    // A player acted, putting in `added` chips.
    void playerActed(std::optional<int> playerID, qint64 added);
    void playerCardsChanged(int playerID);
    // The seating changed (players came or went): the seats named since are redrawn.
    void seatingChanged(std::optional<int> playerID);
    void playersChanged(std::optional<int> playerID);
    void playerStatusChanged(int playerID);
    void boardChanged();
    void potsChanged();
    void handStrengthChanged();
    // What the player may do at the table changed (his status, straddle, the table's options).
    void controlsChanged();
    void postBigBlindChanged();
    void rabbitHuntingChanged();
    void runItTwiceChanged();
    void dealerStatusChanged();
    void pauseChanged();
    // A mixed game moved on to its next variant.
    void variantChanged();

    // ---- What happened, for the window to show or answer.
    void betsCollected();
    void chipsMovedToPot(int playerID, qint64 amount);
    void chipsMovedFromPot(int playerID, qint64 amount);
    void winnersAnnounced(const std::shared_ptr<HandWinners>& winners);
    void rabbitHuntingRequested(int playerID);
    // A line of the players' chat (kept in chatMessages).
    void chatLineReceived(std::optional<int> playerID, const QString& text);
    // The dealer's log (dealerChatMessages) changed: a line came, or it started afresh.
    void dealerChatChanged();
    // The room's offers and questions (engine/table/TableOffers.h).
    void buyInRequested(const BuyInRequest& request);
    void addonOffered(const AddonOffer& offer);
    void showCardsRequested(const ShowCardsRequest& request);
    void reEntryOffered();
    void tournamentEnded(int tournamentID);
    // A command of the player at this table that the room refused.
    void warningReceived(const WarningMessage& warning);
    // The player folds where checking is free and wants to be asked first: the window asks, its
    // yes folds (nothing was sent).
    void foldConfirmationAsked();
    // The player's own turn came and he wants its table brought forward.
    void jumpRequested();
    // A recorded hand was loaded on this (the replay) table.
    void replayLoaded(const std::shared_ptr<HandReplayData>& data);
    // The replay played its last step.
    void replayEnded();
};
