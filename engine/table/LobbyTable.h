#pragma once

#include "engine/table/GameTypes.h"
#include "engine/table/Player.h"
#include "engine/core/Models.h"
#include "engine/protocol/TournamentKinds.h"
#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The seats of the selected ring table, for the lobby's preview: one Player per seat, empty
// seats included (playerID 0).
struct LobbyTableDetails {
    QList<std::shared_ptr<Player>> players;
    int maxPlayers = 0;
    int seatedCount = 0;
};

// One game of a mixed table's rotation. Amounts in smallest units.
struct MixTableRotation {
    Variant2 variant;
    LimitType limit;
    qint64 smallBlind = 0;
    qint64 ante = 0;
    qint64 bringIn = 0;
};

// The rotation of a mixed table.
struct MixTableDetails {
    int rotationHands = 0; // hands per game
    QList<MixTableRotation> games;
    Variant2 currentVariant;
};

// One row of the lobby: a cash table, sit & go, tournament or Vazi&Za game. Built by the
// engine from the room's lobby lists and patched by the live lobby updates.
// Amounts are integers in the smallest unit of the entry's currency.
struct LobbyTable {
    // Identity and kind.
    int tableID = 0;   // a tournament id for tournament entries
    QString name;
    wire::LobbyMode gameType = wire::LobbyMode::ring;
    bool isPrivate = false;
    bool isRegistered = false;
    int colorIndex = 0;

    // Game.
    Variant2 variant;
    LimitType limitType;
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
    // The tournament's state as the room sent it; no enumerator (0) for a ring table.
    wire::TournamentStatus status{};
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

    bool isTournament() const { return gameType != wire::LobbyMode::ring; }
    // What the entry's kind of tournament does; none for a cash table.
    const wire::TournamentKind* kind() const { return wire::tournamentKind(gameType); }
    // A tournament that starts at a set time, not when full: it counts down to its start.
    bool startsAtSetTime() const { return kind() && kind()->start == wire::TournamentStart::atSetTime; }
    // The tab a lobby entry's "gameType" names: a number below the tabs reads as the cash
    // tables', one past them as the last kind's.
    static wire::LobbyMode gameTypeOf(qint64 n);
    // A ring table with every seat taken, which the lobby offers a waiting list for. A tournament
    // keeps no waiting list: its entries taken are `entriesTaken`.
    bool isFull() const { return gameType == wire::LobbyMode::ring && maxPlayers > 0 && playersCount >= maxPlayers; }
    bool entriesTaken() const { return isTournament() && maxEntries > 0 && registeredCount >= maxEntries; }
    bool isMixed() const { return variant.isMixed(); }
    // Seconds to the next moment of the entry's state: registration opening, the start, the
    // end of late registration. 0 when there is none. Counts down by itself.
    int secondsToStart() const;
    int countdown() const;
    // The words under a tournament's countdown (what it counts down to), in the player's language.
    std::optional<QString> countdownText() const;
    QString startCountdownText() const;
    QString lateRegistrationCountdownText() const;
    QString registrationOpensCountdownText() const;

    // Registration (tournament entries).
    // Registration is open to the player (not registered, not full, registering or late).
    bool registrationOpen() const { return isTournament() && !isRegistered && (status == wire::TournamentStatus::registering || status == wire::TournamentStatus::lateRegistration)
                                                  && !entriesTaken(); }
    // Open, and the player's balance covers the buy-in and the fee.
    bool canRegister() const;
    bool canUnregister() const { return isTournament() && isRegistered && status == wire::TournamentStatus::registering; }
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
