#pragma once

#include "engine/table/GameTypes.h"
#include "engine/core/Models.h"
#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct LobbyTableDetails;
struct MixTableDetails;

// One row of the lobby: a cash table, sit & go, tournament or Vazi&Za game. Built by the
// engine from the room's lobby lists and patched by the live lobby updates.
// Amounts are integers in the smallest unit of the entry's currency.
struct LobbyTable {
    // Identity and kind.
    int tableID = 0;   // a tournament id for tournament entries
    QString name;
    int gameType = wire::toInt(wire::LobbyMode::ring); // a wire::LobbyMode
    bool isPrivate = false;
    bool isRegistered = false;
    int colorIndex = 0;

    // Game.
    Variant2 variant;
    int limitType = 0; // LimitType raw value
    GameSpeedType speed;
    std::optional<int> currencyID;
    qint64 smallBlind = 0;
    qint64 bigBlind = 0;
    qint64 ante = 0;
    qint64 averagePot = 0;
    int handsPerHour = 0;
    qint64 minBuyIn = 0; // ring tables
    qint64 maxBuyIn = 0;
    QString stakesText;  // "$0.25/$0.50"
    QString blindsTitle; // stakes with the ante when there is one
    QString buyInText;   // tournaments "$5 + $0.50"; ring tables the range
    QString buyInRange;  // ring tables "$20 - $100"
    QString guaranteeText;

    // Seats and players.
    int maxPlayers = 0;
    int playersCount = 0;
    int waitingCount = 0;
    QStringList waitingList; // user names
    bool joinDisabled = false;
    QList<int> seatPositions; // seat index -> position 0..9, distinct
    // The positions round the table of a table with that many seats, spread over the ten places.
    static QList<int> seatPositionsFor(int seats);
    int registeredCount = 0;
    int totalPlayers = 0;
    int maxEntries = 0;

    // Tournaments.
    qint64 buyIn = 0;
    qint64 fee = 0;
    qint64 guarantee = 0;
    int startingChips = 0;
    // 1 registration not open, 2 registering, 3 running with late registration, 4 running,
    // 5 finished.
    int status = 0;
    bool isPasswordProtected = false;
    bool isBounty = false;
    std::optional<int> ticketID;
    QString reEntryDescription;
    std::optional<int> myPosition;
    int secondsToBlindIncrease = 0;
    int secondsToBreak = 0;
    int breakState = 0; // 0 none, < 0 at the next hand, > 0 on a break now
    QDateTime startTime;               // tournaments: when it starts (or started)
    QDateTime lateRegistrationEnd;
    QDateTime registrationOpens;
    std::shared_ptr<TournamentInfo> details;
    std::optional<int> myTable;        // tournaments: the table the player sits at, if any
    qint64 prizePool = 0;              // the pool the payouts share (the guarantee when higher)
    qint64 bountyAmount = 0;           // bounty tournaments: on each entrant's head
    int levelMinutes = 0;
    int lateRegistrationMinutes = 0;
    int reEntries = 0;
    int vaziZaMultiplier = 0;          // Vazi&Za: the drawn multiplier once started
    int level = 0;                     // running: the blind level, 1-based
    bool paidWithTicket = false;       // the player's entry was a ticket

    // Add-on and rebuy (tournament tables).
    int addonPrice = 0;
    QString addonPriceText;
    int rebuyPrice = 0;
    QString rebuyPriceText;
    bool allowsDoubleRebuy = false;

    // Live and extra data.
    std::shared_ptr<GameStatusChange> gameStatus;
    std::shared_ptr<MixTableDetails> mixRotation;
    std::shared_ptr<LobbyTableDetails> selectedDetails;

    bool isTournament() const { return gameType != wire::toInt(wire::LobbyMode::ring); }
    bool isFull() const
    {
        return gameType == wire::toInt(wire::LobbyMode::ring) ? maxPlayers > 0 && playersCount >= maxPlayers
                                                              : maxEntries > 0 && registeredCount >= maxEntries;
    }
    bool isMixed() const { return variant.isMixed(); }
    // Seconds to the next moment of the entry's state: registration opening, the start, the
    // end of late registration. 0 when there is none. Counts down by itself.
    int secondsToStart() const;
    int countdown() const;
    std::optional<QString> countdownText() const;
    QString startCountdownText() const;
    QString lateRegistrationCountdownText() const;
    QString registrationOpensCountdownText() const;

    // Registration (tournament entries).
    // Registration is open to the player (not registered, not full, registering or late).
    bool registrationOpen() const { return isTournament() && !isRegistered && (status == wire::toInt(wire::TournamentStatus::registering) || status == wire::toInt(wire::TournamentStatus::lateRegistration))
                                                  && !isFull(); }
    // Open, and the player's balance covers the buy-in and the fee.
    bool canRegister() const;
    bool canUnregister() const { return isTournament() && isRegistered && status == wire::toInt(wire::TournamentStatus::registering); }
    int registrationValue() const { return isRegistered ? 0 : 1; } // 1: the next toggle registers
    bool registerButtonEnabled() const { return registrationOpen() || canUnregister(); }
    QString registerButtonTitle() const;
    // 1 registration not open, 2 the player can register, 3 registered and can unregister,
    // 4 registered and playing (or out), 5 nothing to change (closed, full, finished).
    int registrationState() const;
    // The next toggle registers with one of the player's tickets of the tournament's kind.
    bool registersWithTicket() const;

    // Texts the tournament screens show, as rich text (HTML), in the entry's currency: the
    // tournament window's information, the lobby preview's description and the registration
    // popup's confirmation.
    QString infoText() const;
    QString previewText() const;
    QString registerConfirmText() const;
    // Takes the room's details of the tournament (tournamentInfoReceived).
    void update(const TournamentInfo& info);
    // Readies the details for the players and prizes lists: ranks the room left out are the
    // list's order.
    void prepareDetails();

    // Amount texts made while reading one list, by (units, currency id): a list repeats few
    // stakes many times.
    using AmountTexts = QHash<QPair<qint64, int>, QString>;

    // The entry from the room's lobby list, its texts formatted in the entry's currency. The
    // tournaments' times count from `received` (now when invalid).
    static std::shared_ptr<LobbyTable> fromJson(const QJsonObject& json, AmountTexts* texts = nullptr,
                                                const QDateTime& received = {});
    // What a live update changed in an entry, by what the lobby's orders and rows read.
    enum Change : unsigned {
        noChange = 0,
        nameChanged = 1u << 0,
        playersChanged = 1u << 1,  // seated or registered players, the seats
        waitingChanged = 1u << 2,  // the waiting list
        averagePotChanged = 1u << 3,
        amountsChanged = 1u << 4,  // stakes, buy-in, fee, guarantee
        stateChanged = 1u << 5,    // a tournament's state, times or registration
        otherChanged = 1u << 6,    // anything else a row or the side panel shows
    };
    using Changes = unsigned;
    // What differs in this entry from `before`, an earlier state of it.
    Changes changesSince(const LobbyTable& before) const;

    // Takes the fields a live update carries; says what changed.
    Changes update(const LiveLobbyRing& ring);
    Changes update(const LiveLobbyRingSelected& selected);
    // Re-formats the texts (after a currency list change).
    void refreshTexts(AmountTexts* texts = nullptr);
};

// A count (players, seats, entries, waiting) as the room sends it; a negative count, or one past
// an int, is refused and reads as none.
int lobbyCountFrom(const QJsonValue& value, int fallback = 0);

// The lobby's column sorts. Raw values are the tags of the list header's titles (1 name,
// 3 players, 5 average pot, 7 waiting, 9 stakes, 11 speed, 13 buy-in, 15 status, 17 limit,
// 19 scheduled start, 21 guarantee); the first case is no sort. Each sortable column has an
// ascending case and a reversed case (the tag + 1).
struct FilterType {
    enum Value : int {
        none = 0,
        name = 1, nameReversed = 2,
        players = 3, playersReversed = 4,
        averagePot = 5, averagePotReversed = 6,
        waiting = 7, waitingReversed = 8,
        stakes = 9, stakesReversed = 10,
        speed = 11, speedReversed = 12,
        buyIn = 13, buyInReversed = 14,
        status = 15, statusReversed = 16,
        limit = 17, limitReversed = 18,
        start = 19, startReversed = 20,
        guarantee = 21, guaranteeReversed = 22,
    };
    int rawValue = none;

    FilterType() = default;
    FilterType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    bool isValid() const { return rawValue >= 0 && rawValue <= 22; }
    bool isReversed() const { return rawValue > 0 && rawValue % 2 == 0; }
    // The column's ascending case (itself for none).
    FilterType column() const { return rawValue > 0 && isReversed() ? FilterType(rawValue - 1) : *this; }
    // A click on the header tag `tag`: the same column sorted ascending turns to reversed,
    // anything else sorts by the clicked column ascending.
    FilterType toggledBy(FilterType tag) const;
};

class LobbyTableList;

// The lobby's default order: ring tables with players first (most players, then the higher
// stakes), then empty tables; tournaments by state (running late registration, registering,
// not open, running, finished) and then by start time. A stable permutation of the input.
LobbyTableList sortedByPoker(const LobbyTableList& tables);
QList<std::shared_ptr<LobbyTable>> sortedByPoker(const QList<std::shared_ptr<LobbyTable>>& tables);
// The order of a column sort; the default order for none. A stable permutation of the input.
LobbyTableList sortRingByFilter(const LobbyTableList& tables, FilterType filter);
QList<std::shared_ptr<LobbyTable>> sortRingByFilter(const QList<std::shared_ptr<LobbyTable>>& tables, FilterType filter);
// Whether a change of an entry can move it in the order of `filter` (the default order for none).
bool orderDependsOn(FilterType filter, LobbyTable::Changes changes);
// The list with the entry at `index` moved to its place in the order of `filter` (the default order
// for none), the rest of the list being in that order already; `placedAt` gets its new position.
// A change of one entry costs a few comparisons, not a sort.
LobbyTableList placedInOrder(const LobbyTableList& tables, qsizetype index, FilterType filter, qsizetype* placedAt = nullptr);
