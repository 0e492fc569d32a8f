#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One entrant of a tournament as the room reports it. Chips are tournament chips; the two bounty
// amounts are in the smallest unit of the tournament's currency. A player who is out has 0 chips
// and the place he finished in as his rank.
struct TournamentPlayer {
    int playerID = 0;
    int tableID = 0;  // the table he sits at; 0 before the start and once he is out
    QString name;
    qint64 chips = 0;
    int rank = 0;
    qint64 bounty = 0;    // the bounty on his head
    qint64 bountyWon = 0; // the bounties he has collected

    static TournamentPlayer fromJson(const QJsonObject& json);
};

// One paid place: its share of the pool in whole percent and the amount it pays, in the smallest
// unit of the tournament's currency.
struct TournamentPrize {
    int place = 0;
    int percent = 0;
    qint64 amount = 0;

    static TournamentPrize fromJson(const QJsonObject& json);
};

// What the room tells a subscriber about one tournament (tournamentInfoReceived): its entrants in
// the room's order (by chips while it runs, then the players who are out by their place) and its
// prize places, when the room has a payout table for it.
struct TournamentInfo {
    int tournamentID = 0;
    QList<TournamentPlayer> players;
    std::optional<QList<TournamentPrize>> prizes;

    // The room's live figures that come with the details.
    qint64 prizePool = 0;     // smallest units
    int level = 0;            // the blind level being played, 1-based; 0 before the start
    int playersLeft = 0;

    static std::shared_ptr<TournamentInfo> fromJson(const QJsonObject& json);
    // Entrants with chips.
    int playersWithChips() const;
};
