#pragma once

#include "engine/table/Card.h"
#include "engine/core/Models.h"
#include "engine/table/GameTypes.h"
#include "engine/table/Player.h"
#include "engine/table/PotDetail.h"

#include <QList>

#include <memory>
#include <optional>

// The live state of a table: seats, boards and pots of the hand being played.
struct TableInfo {
    int tableID = 0;
    qint64 handNumber = 0;
    std::optional<qint64> previousHandNumber;
    std::optional<int> tournamentID;
    Variant2 variant;    // the game being dealt (changes at mixed tables)
    LimitType limitType;
    qint64 smallBlind = 0;
    qint64 bigBlind = 0;
    int buttonSeat = -1;

    QList<std::shared_ptr<Player>> players; // one per seat, empty seats with playerID 0
    QList<Card> communityCards;
    QList<Card> communityT1Cards; // run it twice: first board
    QList<Card> communityT2Cards; // run it twice: second board
    QList<PotDetail> pots;
    int bounty = 0;
    bool pauseViewSuppressed = false;

    void setPlayers(const QList<std::shared_ptr<Player>>& list) { players = list; }
    std::shared_ptr<Player> player(int userID) const;
    std::optional<int> seatIndex(int playerID) const;
    // The logged-in user's seat, if he sits here.
    std::shared_ptr<Player> myPlayer() const;
    std::optional<QList<Card>> myCards() const;
    bool imSeated() const { return myPlayer() != nullptr; }
    bool isSeated() const { return imSeated(); }
    int playersCount() const;
    qint64 totalPot() const;
};
