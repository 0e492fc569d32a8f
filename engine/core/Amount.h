#pragma once

#include <QString>

#include <optional>

// Exact conversion of typed decimal amounts into integer smallest units.
// "2.30" with multiplier 100 is 230 (binary floating point would give 229).
namespace Amount {

// Largest amount in smallest units that any command accepts.
inline constexpr qint64 kMaxUnits = 1'000'000'000'000'000LL;

enum class ParseError { None, NotANumber, Negative, OutOfRange, NotWhole };

struct ParseResult {
    std::optional<qint64> units;
    ParseError error = ParseError::None;
    explicit operator bool() const { return units.has_value(); }
};

// Parses text such as "12", "12.5", "0,29", " 1 250.00 " into smallest units. Refuses text that is not a plain
// decimal number, negative numbers, values over kMaxUnits, and values with more decimals than the
// multiplier resolves (0.005 with multiplier 100). The multiplier must be a whole number >= 1.
ParseResult parse(const QString& text, double multiplier);

// Convenience: the units or nothing.
std::optional<qint64> toUnits(const QString& text, double multiplier);

// The display value of smallest units (units / multiplier).
double toDisplay(qint64 units, double multiplier);

// Rounds a display amount to smallest units exactly when it is within 1e-9 of a whole unit;
// otherwise truncates towards zero. For amounts that already are doubles (sliders, presets).
qint64 unitsFromDisplay(double displayAmount, double multiplier);

} // namespace Amount
