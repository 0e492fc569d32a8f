#pragma once

#include "engine/core/Currency.h"

#include <QLocale>
#include <QString>

#include <optional>

// Amounts the player types and the texts amount fields are filled with.
//
// Amounts are integers in the currency's smallest unit; `multiplier` smallest units make one
// displayed unit (100 for dollars and cents, 1000 for a currency with three decimals, 1 for
// chips). Every typed amount (a bet, a buy-in, a deposit, a withdrawal, a transfer) is read by
// parse(), and every amount written into a field for the player to edit comes from toText(), so
// what the client writes it reads back exactly.
//
// Both follow the player's number conventions, locale(): its decimal point and its group
// separator ("1,250.50" in English, "1.250,50" in German). parse() accepts the group separator
// (and spaces) only where it groups the digits in threes, and refuses text it cannot read one way
// only: in English "1,25" (a group of two) and "1.250.5", in German "1.5"; never is a separator
// guessed. It reads decimal text exactly (2.30 at multiplier 100 is 230, where binary floating
// point gives 229.99...) and allows no more decimals than the currency has (0.005 dollars is
// refused, 0.005 of a three-decimal currency is 5 units).
//
//   const auto r = Amount::parse(field->text(), currency.multiplier);
//   if (!r) showWhy(r.error);            // nothing is sent
//   else send(*r.units);
//   field->setText(Amount::toText(units, currency.multiplier));
//
// Every amount the client shows to the player comes from format(): the currency's symbol (its
// code where it has none), placed where the player's language puts it, grouping, and the
// currency's decimals whenever the amount is not whole ("$1,250.50", "$12", "KD 1.250",
// "1.250,50 $" in German). Chips show as a whole count with no symbol.
namespace Amount {

// Largest amount in smallest units that any command accepts.
inline constexpr qint64 kMaxUnits = 1'000'000'000'000'000LL;

enum class ParseError {
    None,
    NotANumber, // empty, letters, signs in the middle, two decimal points
    Negative,
    OutOfRange, // above kMaxUnits (or a multiplier that is no whole number >= 1)
    NotWhole,   // finer than the currency's smallest unit
    Ambiguous,  // separators that do not group the digits in threes, read no single way
};

struct ParseResult {
    std::optional<qint64> units;
    ParseError error = ParseError::None;
    explicit operator bool() const { return units.has_value(); }
};

// The player's number conventions: the default QLocale, which the player's language sets
// (String::setLanguage), or English (United States) when that is the C locale, which is also how
// the room writes amounts.
QLocale locale();

// The decimals of a currency: 2 at multiplier 100, 3 at 1000, 0 at 1 (at most 9).
int decimals(double multiplier);

// Typed text into smallest units. Spaces around the text are ignored.
ParseResult parse(const QString& text, double multiplier, const QLocale& locale = Amount::locale());

// Convenience: the units or nothing.
std::optional<qint64> toUnits(const QString& text, double multiplier, const QLocale& locale = Amount::locale());

// The text of an amount for a field: the locale's grouping, and the currency's decimals unless
// the amount is whole ("1,250", "1,250.50", "10.010" at multiplier 1000).
QString toText(qint64 units, double multiplier, const QLocale& locale = Amount::locale());

// How format() writes an amount.
struct Look {
    bool symbol = true;   // the currency's symbol, or its code when it has none (never on chips)
    bool chips = false;   // a chip count: whole, grouped, no symbol, whatever the currency
    bool compact = false; // from 100,000 on shortened: "$125K", "2.5M"
    bool sign = false;    // "+" before an amount above zero, as a record of money in and out
};

// The text of an amount for the player to read, in the player's language.
QString format(qint64 units, const Currency& currency, Look look = {}, const QLocale& locale = Amount::locale());

// A count of chips as format() writes it: whole and grouped ("18,087", "18.087" in German).
QString chips(qint64 count, const QLocale& locale = Amount::locale());

// The mark format() writes beside a currency's amounts: its symbol, or its code where it has
// none ("$", "KD"); empty for chips. A form that moves money names its currency with it.
QString sign(const Currency& currency);

// The display value of smallest units (units / multiplier).
double toDisplay(qint64 units, double multiplier);

// Rounds a display amount to smallest units exactly when it is within 1e-9 of a whole unit;
// otherwise truncates towards zero. For amounts that already are doubles (sliders, presets).
qint64 unitsFromDisplay(double displayAmount, double multiplier);

} // namespace Amount
