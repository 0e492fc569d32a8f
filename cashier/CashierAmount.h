#pragma once

#include <QString>

#include <optional>

class QLineEdit;
struct Currency;

// The cashier's typed amounts (deposit, withdrawal, transfer): read by the one amount parser in
// the player's number conventions, exactly, in the currency's smallest unit, and above zero.
namespace CashierAmount {
// The units, or nothing with `why` set: the parser's own reason for a separator it cannot read,
// a negative sign, too many decimals or an amount too large; that it is no number for text that
// is none ("abc"); `fallback` (the form's own request for an amount) for empty text, and for zero
// unless the form names zero's refusal in `tooSmall`.
std::optional<qint64> read(const QString& text, double multiplier, const QString& fallback, QString* why,
                           const QString& tooSmall = QString());

// Names the currency an amount field moves beside what is typed, at the field's right edge, with
// the mark the balance and the history write ("$", "KD"): a child label "currencyMark", made on
// the first call and given the currency's mark on each (nothing for chips). The typed text stops
// short of it.
void showCurrency(QLineEdit* field, const Currency& currency);
} // namespace CashierAmount
