#pragma once

#include "engine/protocol/Wire.h"

#include <QList>
#include <QString>

#include <optional>

// A game variant, named as the wire names it (wire::Variant): Variant2::omaha is
// wire::Variant::omaha. Above 20 a mixed game that rotates through several variants;
// twoSevenTripleDraw is a fixed-limit draw game with an extra bet. Holds the number the room
// sent, so a variant this client does not know is kept (it has no name).
struct Variant2 {
    using enum wire::Variant;
    int rawValue = wire::toInt(texasHoldem);

    Variant2() = default;
    Variant2(wire::Variant v) : rawValue(wire::toInt(v)) {} // NOLINT: a variant is its name
    Variant2(int raw) : rawValue(raw) {} // NOLINT: as the room's message gives it
    wire::Variant value() const { return wire::Variant(rawValue); }
    bool operator==(const Variant2& o) const { return rawValue == o.rawValue; }

    bool isMixed() const { return wire::isMixed(value()); }
    // The variant's display name ("Texas Hold'em"); empty for an unknown raw value.
    QString getStringName() const;
    // Every variant, in raw-value order.
    static QList<Variant2> allCases();
    // The variant with that display name, if any.
    static std::optional<wire::Variant> fromName(const QString& name);
};

// A betting limit, named as the wire names it (wire::Limit): no limit, pot limit, fixed limit,
// mixed. Holds the number the room sent.
struct LimitType {
    using enum wire::Limit;
    int rawValue = wire::toInt(noLimit);

    LimitType() = default;
    LimitType(wire::Limit l) : rawValue(wire::toInt(l)) {} // NOLINT: a limit is its name
    LimitType(int raw) : rawValue(raw) {} // NOLINT: as the room's message gives it
    wire::Limit value() const { return wire::Limit(rawValue); }
    bool operator==(const LimitType& o) const { return rawValue == o.rawValue; }

    // "No Limit", "Pot Limit", "Fixed Limit", "Mixed"; empty for any other raw value.
    QString getString() const;
};

// How fast a table plays, named as the wire names it (wire::Speed): regular, turbo, hyper. Holds
// the number the room sent.
struct GameSpeedType {
    using enum wire::Speed;
    int rawValue = wire::toInt(regular);

    GameSpeedType() = default;
    GameSpeedType(wire::Speed s) : rawValue(wire::toInt(s)) {} // NOLINT: a speed is its name
    GameSpeedType(int raw) : rawValue(raw) {} // NOLINT: as the room's message gives it
    wire::Speed value() const { return wire::Speed(rawValue); }
    bool operator==(const GameSpeedType& o) const { return rawValue == o.rawValue; }

    QString getName() const;
    // Seconds a player has for one decision.
    int getTimeToPlay() const;
};
