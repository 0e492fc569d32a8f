/*
 * Turns display amounts and seconds into the texts the screens show. Money goes back to whole
 * smallest units before Amount::format words it, while plain numbers and countdowns are built
 * here.
 */
#include "engine/cashier/CurrencyManager.h"

#include "engine/core/Amount.h"
#include "engine/skin/Skin.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

CurrencyManager* CurrencyManager::manager()
{
    static CurrencyManager m;
    return &m;
}

// Rounding hides binary fractions: 19.99 times 100 is slightly under 1999 and truncating would
// lose a unit. Chip counts are truncated instead, so 1500.9 gives 1500. A multiplier below 1
// counts as 1.
QString CurrencyManager::formatAmount(double amount, bool showSymbol, bool asChips, bool compact,
                                      const Currency& currency) const
{
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (!std::isfinite(amount))
        amount = 0;
    Amount::Look look;
    look.symbol = showSymbol;
    look.chips = asChips;
    look.compact = compact;
    // A chip count is whole; money is read to the nearest smallest unit.
    const double units = asChips || currency.chipFormatFlag || currency.isTourney
                             ? std::trunc(amount)
                             : std::round(amount * (currency.multiplier >= 1 ? currency.multiplier : 1.0));
    // Clamped while still a double, since casting one outside the qint64 range is undefined.
    const double limit = double(Amount::kMaxUnits);
    return Amount::format(qint64(std::clamp(units, -limit, limit)), currency, look);
}

Currency CurrencyManager::currentCurrency() const
{
    return Skin::shared()->selectedCurrency();
}

namespace NumberFormat {

QString withComma(double amount, bool isTournament, const Currency& currency)
{
    return CurrencyManager::manager()->formatAmount(amount, true, isTournament, false, currency);
}

QString stringToShowWholeNumber(double value)
{
    const QLocale locale = Amount::locale();
    if (!std::isfinite(value))
        value = 0;
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return locale.toString(static_cast<qint64>(value));
    QString s = locale.toString(value, 'f', 2);
    // With two decimals always present, the loop stops at the decimal point at the latest: 12.50
    // becomes 12.5, and 12.004 becomes 12.00, then 12.
    while (s.endsWith(locale.zeroDigit()))
        s.chop(locale.zeroDigit().size());
    if (s.endsWith(locale.decimalPoint()))
        s.chop(locale.decimalPoint().size());
    return s;
}

QString showTickerFormat(double seconds)
{
    return countingStringFromSeconds(static_cast<int>(std::max(0.0, std::floor(seconds))));
}

QString countingStringFromSeconds(int total)
{
    total = std::max(0, total);
    // For example, 3909 gives 1, 5 and 9, shown as 1:05:09, and 309 gives 05:09.
    const int h = total / 3600, m = (total % 3600) / 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace NumberFormat
