#include "cashier/CashierAmount.h"

#include "engine/core/Amount.h"
#include "engine/core/Strings.h"

#include <algorithm>

std::optional<qint64> CashierAmount::read(const QString& text, double multiplier, const QString& fallback, QString* why,
                                          const QString& tooSmall)
{
    const Amount::ParseResult parsed = Amount::parse(text, multiplier);
    QString reason;
    if (parsed && *parsed.units > 0)
        return parsed.units;
    switch (parsed.error) {
    case Amount::ParseError::Negative: reason = String::amountNegative(); break;
    case Amount::ParseError::NotWhole: reason = String::amountTooFine(); break;
    case Amount::ParseError::OutOfRange: reason = String::amountToBig(); break;
    case Amount::ParseError::Ambiguous: {
        // How the player's numbers write 1,250 and a half in this currency.
        const qint64 m = std::max<qint64>(1, qint64(multiplier));
        reason = String::amountUnclear().arg(Amount::toText(1250 * m + m / 2, multiplier));
        break;
    }
    case Amount::ParseError::NotANumber:
        reason = text.trimmed().isEmpty() ? fallback : String::amountNotANumber();
        break;
    case Amount::ParseError::None: reason = tooSmall.isEmpty() ? fallback : tooSmall; break; // zero
    }
    if (why)
        *why = reason;
    return std::nullopt;
}
