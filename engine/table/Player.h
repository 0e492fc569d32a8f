#pragma once

#include "engine/protocol/Wire.h"
#include "engine/table/Card.h"
#include "engine/core/Currency.h"
#include "engine/core/Models.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// A seat's status, by the wire's names (wire::SeatStatus): playing, sitting out, disconnected,
// waiting for the big blind, waiting for the next hand, needs chips (buy-in pending), leaving after
// the hand, leave seat (a command only), empty seat. The ordinal is the number the room sent.
struct PlayerStatus {
    using enum wire::SeatStatus;
    wire::SeatStatus ordinal = playing;

    PlayerStatus() = default;
    PlayerStatus(wire::SeatStatus s) : ordinal(s) {} // NOLINT: a status is its name
    PlayerStatus(int o) : ordinal(wire::SeatStatus(o)) {} // NOLINT: as the room's message gives it
    // The status to send with changeTableStatus to toggle: sit out when playing, back otherwise.
    wire::SeatStatus nextMessage() const { return ordinal == playing ? sitOut : playing; }
    bool operator==(const PlayerStatus& o) const { return ordinal == o.ordinal; }
};

// One seat of a table. playerID 0 is an empty seat. Amounts are smallest units of the table currency.
struct Player {
    int playerID = 0;
    QString playerName;
    QString realName;
    QString avatar;
    int seatNumber = 0;
    std::optional<QList<Card>> cards; // nil: face-down cards (two backs)
    qint64 chips = 0;
    qint64 pendingChips = 0; // bought during the hand in play, added to chips after it
    // What he has at the table: his chips and those waiting for the hand to end.
    qint64 chipsAtTable() const { return chips + pendingChips; }
    qint64 betAmount = 0; // put in this betting round
    PlayerStatus status;
    bool runItTwice = false;
    int value = 0; // a number the server keeps per player; the client may write it
    bool showsCardBacks = false;
    bool isDealer = false;
    bool isFolded = false;
    bool isAllIn = false;
    bool isPro = false;
    bool hasNote = false;
    bool isComputer = false;
    int bounty = 0;
    std::optional<HandStrength> handStrength;

    qint64 currentBet() const { return betAmount; }
    bool hasCards() const { return playerID != 0 && !isFolded && (showsCardBacks || (cards && !cards->isEmpty())); }
    bool isEmpty() const { return playerID == 0; }
    // Image name of a seat's frame artwork: "player_frame_active" for the player to act,
    // "player_frame_folded" for a player out of the hand (folded, sitting out, disconnected),
    // else "player_frame_default".
    static QString backgroundImageNameFor(const Player& player, bool isActive);
    double getMoney(const Currency& currency) const { return currency.multiplier > 0 ? double(chips) / currency.multiplier : double(chips); }
    void setCards(const QList<Card>& c) { cards = c; }

    static std::shared_ptr<Player> empty(int seat = 0);
    static std::shared_ptr<Player> createMock(int index);
    static QList<std::shared_ptr<Player>> generate(int num);
};
