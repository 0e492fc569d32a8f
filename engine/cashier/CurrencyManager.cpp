#include "engine/cashier/CurrencyManager.h"

#include "engine/core/Amount.h"
#include "engine/skin/Skin.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

CurrencyManager* CurrencyManager::manager()
{
    static CurrencyManager m;
    return &m;
}

namespace {
int decimalsOf(const Currency& c)
{
    return Amount::decimals(c.multiplier);
}

// In the player's number conventions, the ones typed amounts are read in (Amount::locale()).
QString grouped(double amount, int decimals)
{
    const QLocale locale = Amount::locale();
    QString s = locale.toString(amount, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (decimals > 0 && s.contains(point)) {
        while (s.endsWith(locale.zeroDigit()))
            s.chop(locale.zeroDigit().size());
        if (s.endsWith(point))
            s.chop(point.size());
    }
    return s;
}
} // namespace

QString CurrencyManager::formatAmount(double amount, bool showSymbol, bool asChips, bool compact,
                                      const Currency& currency) const
{
    if (!std::isfinite(amount))
        amount = 0;
    const bool chips = asChips || currency.chipFormatFlag || currency.isTourney;
    const int decimals = chips ? 0 : decimalsOf(currency);
    QString body;
    const double magnitude = std::fabs(amount);
    if (compact && magnitude >= 1'000'000)
        body = grouped(amount / 1'000'000.0, 2) + QLatin1Char('M');
    else if (compact && magnitude >= 100'000)
        body = grouped(amount / 1'000.0, 1) + QLatin1Char('K');
    else
        body = grouped(chips ? std::trunc(amount) : amount, decimals);
    if (showSymbol && !chips && !currency.symbol.isEmpty()) {
        if (body.startsWith(QLatin1Char('-')))
            return QLatin1Char('-') + currency.symbol + body.mid(1);
        return currency.symbol + body;
    }
    return body;
}

Currency CurrencyManager::currentCurrency() const
{
    return Skin::shared()->selectedCurrency();
}

namespace NumberFormat {

QString withComma(double amount, bool isTournament, const Currency& currency)
{
    return CurrencyManager::manager()->formatAmount(amount, false, isTournament, false, currency);
}

QString stringToShowWholeNumber(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("0+$")));
}

QString showTickerFormat(double seconds)
{
    return countingStringFromSeconds(static_cast<int>(std::max(0.0, std::floor(seconds))));
}

QString countingStringFromSeconds(int total)
{
    total = std::max(0, total);
    const int h = total / 3600, m = (total % 3600) / 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace NumberFormat
