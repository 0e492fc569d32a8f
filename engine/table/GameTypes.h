#pragma once

#include "engine/protocol/Wire.h"

#include <QList>
#include <QString>

// A game variant. Raw values travel on the wire; above 20 is a mixed game that rotates
// through several variants. The case at position 14 (2-7 triple draw) is a fixed-limit draw
// game with an extra bet. Converts to and from its raw value.
struct Variant2 {
    enum Value : int {
        texasHoldem = wire::toInt(wire::Variant::texasHoldem), omaha = wire::toInt(wire::Variant::omaha),
        omahaHiLo = wire::toInt(wire::Variant::omahaHiLo), omaha5 = wire::toInt(wire::Variant::omaha5),
        omaha5HiLo = wire::toInt(wire::Variant::omaha5HiLo), omaha6 = wire::toInt(wire::Variant::omaha6),
        shortDeck = wire::toInt(wire::Variant::shortDeck), pineapple = wire::toInt(wire::Variant::pineapple),
        crazyPineapple = wire::toInt(wire::Variant::crazyPineapple),
        sevenCardStud = wire::toInt(wire::Variant::sevenCardStud),
        sevenCardStudHiLo = wire::toInt(wire::Variant::sevenCardStudHiLo), razz = wire::toInt(wire::Variant::razz),
        fiveCardDraw = wire::toInt(wire::Variant::fiveCardDraw), badugi = wire::toInt(wire::Variant::badugi),
        twoSevenTripleDraw = wire::toInt(wire::Variant::twoSevenTripleDraw),
        aceFiveTripleDraw = wire::toInt(wire::Variant::aceFiveTripleDraw),
        courchevel = wire::toInt(wire::Variant::courchevel), irish = wire::toInt(wire::Variant::irish),
        fiveCardStud = wire::toInt(wire::Variant::fiveCardStud), tahoe = wire::toInt(wire::Variant::tahoe),
        royalHoldem = wire::toInt(wire::Variant::royalHoldem),
        mixedHoldemOmaha = wire::toInt(wire::Variant::mixedHoldemOmaha),
        mixedHorse = wire::toInt(wire::Variant::mixedHorse),
        mixedEightGame = wire::toInt(wire::Variant::mixedEightGame)
    };
    int rawValue = texasHoldem;

    Variant2() = default;
    Variant2(int raw) : rawValue(raw) {} // NOLINT: variants travel as plain ints
    operator int() const { return rawValue; } // NOLINT

    bool isMixed() const { return wire::isMixed(wire::Variant(rawValue)); }
    // The variant's display name ("Texas Hold'em"); empty for an unknown raw value.
    QString getStringName() const;
    // Every variant, in raw-value order.
    static QList<Variant2> allCases();
    // The variant with that display name, if any.
    static int fromName(const QString& name);
};

// Betting limit. Raw values 0 no limit, 1 pot limit, 2 fixed limit, 4 mixed.
struct LimitType {
    enum Value : int {
        noLimit = wire::toInt(wire::Limit::noLimit), potLimit = wire::toInt(wire::Limit::potLimit),
        fixedLimit = wire::toInt(wire::Limit::fixedLimit), mixed = wire::toInt(wire::Limit::mixed)
    };
    int rawValue = noLimit;

    LimitType() = default;
    LimitType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    // "No Limit", "Pot Limit", "Fixed Limit", "Mixed"; empty for any other raw value.
    QString getString() const;
};

// How fast a table plays. Raw values 0 regular, 1 turbo, 2 hyper.
struct GameSpeedType {
    enum Value : int {
        regular = wire::toInt(wire::Speed::regular), turbo = wire::toInt(wire::Speed::turbo), hyper = wire::toInt(wire::Speed::hyper)
    };
    int rawValue = regular;

    GameSpeedType() = default;
    GameSpeedType(int raw) : rawValue(raw) {} // NOLINT
    operator int() const { return rawValue; } // NOLINT

    QString getName() const;
    // Seconds a player has for one decision.
    int getTimeToPlay() const;
};
