#pragma once

// The numbers that cross the transport between the room and the engine, each declared once:
// player actions, game variants and betting limits, the hand's status, seat statuses, table
// speeds, the lobby's game modes and the cards' letters. Plain C++ with no Qt, so the room (Qt
// Core only, never linked to the engine) and the engine share it. The enumerators' values are the wire form;
// toInt() gives it, fromInt() reads it back and refuses numbers the wire does not use.

#include <optional>
#include <type_traits>

namespace wire {

// A player's move (playerAction's "action", and the "acted" message's). Forced bets are only
// told, never sent.
enum class Action : int {
    fold = 0,
    check = 1,
    call = 2,
    bet = 3,
    raise = 4,
    allIn = 5,
    smallBlind = 10,
    bigBlind = 11,
    ante = 12,
    straddle = 13,
    deadBlind = 14,
};

// A game variant. Above 20 a mixed game that rotates through several variants.
enum class Variant : int {
    texasHoldem = 0,
    omaha = 1,
    omahaHiLo = 2,
    omaha5 = 3,
    omaha5HiLo = 4,
    omaha6 = 5,
    shortDeck = 6,
    pineapple = 7,
    crazyPineapple = 8,
    sevenCardStud = 9,
    sevenCardStudHiLo = 10,
    razz = 11,
    fiveCardDraw = 12,
    badugi = 13,
    twoSevenTripleDraw = 14,
    aceFiveTripleDraw = 15,
    courchevel = 16,
    irish = 17,
    fiveCardStud = 18,
    tahoe = 19,
    royalHoldem = 20,
    mixedHoldemOmaha = 21,
    mixedHorse = 22,
    mixedEightGame = 23,
};
constexpr bool isMixed(Variant v) { return static_cast<int>(v) > 20; }

// A betting limit (3 is not used).
enum class Limit : int { noLimit = 0, potLimit = 1, fixedLimit = 2, mixed = 4 };

// The phase of the hand (gameStatus's "status"; 11 is not used).
enum class GameStatus : int {
    waiting = 0,
    preflop = 1, // also the first betting round of a draw game
    flop = 2,
    turn = 3,
    river = 4,
    showdown = 5,
    handOver = 6,
    secondBet = 7,
    firstDraw = 8,
    thirdBet = 9,
    secondDraw = 10,
    thirdDraw = 12,
    finalBet = 13,
};

// A seat's status. leaveSeat is only sent (changeTableStatus), never told.
enum class SeatStatus : int {
    playing = 0,
    sitOut = 1,
    disconnected = 2,
    waitingBigBlind = 3,
    waitingNextHand = 4,
    needsChips = 5,
    leaving = 6,
    leaveSeat = 7,
    empty = 8,
};

// A player's status in a player-data update (the table window's player-data callback), numbered
// apart from the seat statuses; "needs chips" is the one the client acts on (it offers chips).
enum class PlayerDataStatus : int {
    needsChips = 6,
};

// How fast a table plays.
enum class Speed : int { regular = 0, turbo = 1, hyper = 2 };

// The lobby's game modes (its tabs), as the lobby request names them. A lobby entry's "gameType"
// is the mode it is listed under.
enum class LobbyMode : int { ring = 0, sitAndGo = 1, tournaments = 2, special = 3 };

// A tournament's state (its lobby entry's "status").
enum class TournamentStatus : int {
    notOpen = 1,          // registration not open yet
    registering = 2,      // registration open, not started
    lateRegistration = 3, // running, late registration open
    running = 4,
    finished = 5,
    closed = 6,           // no longer played, without a finish
};

// A row of the player's cashier history as far as the request behind it went (its "status"): a
// deposit through a payment page or a withdrawal is pending until it is done or cancelled; every
// other row is done.
enum class TransactionStatus : int { done = 1, pending = 2, cancelled = 3 };

// A card travels as text, its rank's letter then its suit's ("As", "Td", "2c"; "??" for a card
// not shown): ranks 2..14 (14 the ace) are 2..9, T, J, Q, K, A; suits 0 clubs, 1 diamonds,
// 2 hearts, 3 spades are c, d, h, s. '?' for a number out of range.
constexpr char rankLetter(int rank) { return rank >= 2 && rank <= 14 ? "23456789TJQKA"[rank - 2] : '?'; }
constexpr char suitLetter(int suit) { return suit >= 0 && suit <= 3 ? "cdhs"[suit] : '?'; }
// The rank of a rank letter in either case (2..14), or 0 for any other character.
constexpr int rankOfLetter(char c)
{
    const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    for (int rank = 2; rank <= 14; ++rank)
        if (rankLetter(rank) == upper)
            return rank;
    return 0;
}
// The suit of a suit letter in either case (0..3), or -1 for any other character.
constexpr int suitOfLetter(char c)
{
    const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    for (int suit = 0; suit <= 3; ++suit)
        if (suitLetter(suit) == lower)
            return suit;
    return -1;
}

template <typename E>
    requires std::is_enum_v<E>
constexpr int toInt(E value)
{
    return static_cast<int>(value);
}

namespace detail {
constexpr bool valid(Action, int n) { return (n >= 0 && n <= 5) || (n >= 10 && n <= 14); }
constexpr bool valid(Variant, int n) { return n >= 0 && n <= 23; }
constexpr bool valid(Limit, int n) { return (n >= 0 && n <= 2) || n == 4; }
constexpr bool valid(GameStatus, int n) { return n >= 0 && n <= 13 && n != 11; }
constexpr bool valid(SeatStatus, int n) { return n >= 0 && n <= 8; }
constexpr bool valid(PlayerDataStatus, int n) { return n == 6; }
constexpr bool valid(Speed, int n) { return n >= 0 && n <= 2; }
constexpr bool valid(LobbyMode, int n) { return n >= 0 && n <= 3; }
constexpr bool valid(TournamentStatus, int n) { return n >= 1 && n <= 6; }
constexpr bool valid(TransactionStatus, int n) { return n >= 1 && n <= 3; }
} // namespace detail

// The enumerator of a wire number, or nothing for a number the wire does not use.
template <typename E>
constexpr std::optional<E> fromInt(int n)
{
    if (!detail::valid(E{}, n))
        return std::nullopt;
    return static_cast<E>(n);
}

} // namespace wire
