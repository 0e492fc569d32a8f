#pragma once

#include <QList>
#include <QString>

// A game variant. Raw values travel on the wire; above 20 is a mixed game that rotates
// through several variants. The case at position 14 (2-7 triple draw) is a fixed-limit draw
// game with an extra bet. Converts to and from its raw value.
struct Variant2 {
    enum Value : int {
        texasHoldem = 0, omaha = 1, omahaHiLo = 2, omaha5 = 3, omaha5HiLo = 4, omaha6 = 5, shortDeck = 6,
        pineapple = 7, crazyPineapple = 8, sevenCardStud = 9, sevenCardStudHiLo = 10, razz = 11,
        fiveCardDraw = 12, badugi = 13, twoSevenTripleDraw = 14, aceFiveTripleDraw = 15, courchevel = 16,
        irish = 17, fiveCardStud = 18, tahoe = 19, royalHoldem = 20,
        mixedHoldemOmaha = 21, mixedHorse = 22, mixedEightGame = 23
    };
    int rawValue = texasHoldem;

    Variant2() = default;
    Variant2(int raw) : rawValue(raw) {} // NOLINT: variants travel as plain ints
    operator int() const { return rawValue; } // NOLINT

    bool isMixed() const { return rawValue > 20; }
    // The variant's display name ("Texas Hold'em"); empty for an unknown raw value.
    QString getStringName() const;
    // Every variant, in raw-value order.
    static QList<Variant2> allCases();
    // The variant with that display name, if any.
    static int fromName(const QString& name);
};

// Betting limit. Raw values 0 no limit, 1 pot limit, 2 fixed limit, 4 mixed.
struct LimitType {
    enum Value : int { noLimit = 0, potLimit = 1, fixedLimit = 2, mixed = 4 };
    int rawValue = noLimit;

    LimitType() = default;
    LimitType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    // "No Limit", "Pot Limit", "Fixed Limit", "Mixed"; empty for any other raw value.
    QString getString() const;
};

// How fast a table plays. Raw values 0 regular, 1 turbo, 2 hyper.
struct GameSpeedType {
    enum Value : int { regular = 0, turbo = 1, hyper = 2 };
    int rawValue = regular;

    GameSpeedType() = default;
    GameSpeedType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    QString getName() const;
    // Seconds a player has for one decision.
    int getTimeToPlay() const;
};
