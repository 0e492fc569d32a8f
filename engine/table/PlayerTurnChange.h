#pragma once

#include "engine/core/Currency.h"
#include "engine/core/Models.h"

#include <QString>

#include <functional>

// A choice made in advance for the user's next turn.
enum class PreAction : int { callAny = 0, fold = 1, checkElseFold = 2, check = 3, call = 4, none = 5 };

// A player's turn to bet. Amounts are smallest units; bet amounts are "raise to" totals for the
// betting round (what the player will have in front of him).
struct PlayerTurnChange {
    int tableID = 0;
    int playerID = 0;
    qint64 handNumber = 0;
    int secondsToPlay = 0; // counts down with every tick
    int totalTime = 0;
    bool isTimebank = false;
    bool isMyTurn = false;
    std::function<void()> onTick; // set by the client; called on every tick

    // What the player may do (filled for every turn, meaningful for the user's).
    bool foldHidden = false;  // nothing to call: folding is not offered
    bool allInOnly = false;
    bool callOnly = false;
    bool callOrAllIn = false;
    bool isBet = false;       // the aggressive action is a bet, not a raise
    bool showsMax = false;    // pot limit: the pot is more than the stack... see BetManager
    bool showsAllIn = false;
    bool canCheck = false;
    bool canRaise = false;
    qint64 minBet = 0;        // smallest bet or raise-to
    qint64 maxRaise = 0;      // largest raise-to (no limit: all in)
    qint64 maxPotBet = 0;     // pot-size raise-to
    qint64 amountCeiling = 0; // typed amounts at or above it are refused
    qint64 allInTo = 0;
    qint64 callAmount = 0;    // chips a call puts in
    qint64 playerBet = 0;     // what the player has in front of him
    qint64 pot = 0;           // chips in the middle, bets included
    qint64 bigBlind = 0;
    qint64 betUnit = 0;
    int extraBetCount = 0;    // fixed limit: bets left before the cap
    qint64 betToMatch = 0;    // the bet to match this round

    PreAction preAction = PreAction::none;
    qint64 preActionBetToMatch = 0;
    void setPreAction(PreAction a) { preAction = a; }
    void setPreAction(int a) { preAction = (a >= 0 && a <= 5) ? PreAction(a) : PreAction::none; }
    void setPreActionBetToMatch(qint64 v) { preActionBetToMatch = v; }
    // The amount still to call for a player who has `playerBet` in, formatted.
    QString callAmountText(const Currency& currency, qint64 playerBet) const;
};

// A player's turn to return cards (draw games).
struct PlayerTurnCardsReturnChange {
    int tableID = 0;
    int playerID = 0;
    qint64 handNumber = 0;
    int secondsToPlay = 0;
    bool isMyTurn = false;
    std::function<void()> onTick;
    bool finished = false;
    void finish() { finished = true; onTick = nullptr; }
};
