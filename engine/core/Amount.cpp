#include "engine/core/Amount.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace Amount {

ParseResult parse(const QString& rawText, double multiplier)
{
    ParseResult r;
    if (!(multiplier >= 1) || multiplier != std::floor(multiplier) || multiplier > 1e15) {
        r.error = ParseError::OutOfRange;
        return r;
    }
    const qint64 mult = static_cast<qint64>(multiplier);

    QString text = rawText.trimmed();
    text.remove(QLatin1Char(' '));
    if (text.startsWith(QLatin1Char('-'))) {
        // "-0" is no amount either
        r.error = ParseError::Negative;
        return r;
    }
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    if (text.isEmpty()) {
        r.error = ParseError::NotANumber;
        return r;
    }

    qsizetype sep = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (sep >= 0) {
                r.error = ParseError::NotANumber;
                return r;
            }
            sep = i;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            r.error = ParseError::NotANumber;
            return r;
        }
    }
    const QString whole = sep >= 0 ? text.left(sep) : text;
    QString frac = sep >= 0 ? text.mid(sep + 1) : QString();
    if (whole.isEmpty() && frac.isEmpty()) {
        r.error = ParseError::NotANumber;
        return r;
    }
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    // units = whole * mult + frac * mult / 10^len(frac), all in integers with overflow checks.
    qint64 units = 0;
    for (QChar c : whole) {
        const int d = c.digitValue();
        if (units > (kMaxUnits - d) / 10) {
            r.error = ParseError::OutOfRange;
            return r;
        }
        units = units * 10 + d;
    }
    if (units > kMaxUnits / mult) {
        r.error = ParseError::OutOfRange;
        return r;
    }
    units *= mult;

    if (!frac.isEmpty()) {
        if (frac.size() > 18) {
            r.error = ParseError::NotWhole;
            return r;
        }
        qint64 num = 0;
        qint64 den = 1;
        for (QChar c : frac) {
            num = num * 10 + c.digitValue();
            den *= 10;
        }
        // num * mult / den must be whole: num must be a multiple of den / gcd(mult, den).
        // The result is below mult (num < den), so nothing overflows.
        const qint64 g = std::gcd(mult, den);
        const qint64 step = den / g;
        if (num % step != 0) {
            r.error = ParseError::NotWhole;
            return r;
        }
        const qint64 add = (num / step) * (mult / g);
        if (units > kMaxUnits - add) {
            r.error = ParseError::OutOfRange;
            return r;
        }
        units += add;
    }
    r.units = units;
    return r;
}

std::optional<qint64> toUnits(const QString& text, double multiplier)
{
    return parse(text, multiplier).units;
}

double toDisplay(qint64 units, double multiplier)
{
    return multiplier > 0 ? static_cast<double>(units) / multiplier : static_cast<double>(units);
}

qint64 unitsFromDisplay(double amount, double multiplier)
{
    if (!std::isfinite(amount) || !std::isfinite(multiplier))
        return 0;
    const double v = amount * multiplier;
    if (v >= static_cast<double>(kMaxUnits))
        return kMaxUnits;
    if (v <= -static_cast<double>(kMaxUnits))
        return -kMaxUnits;
    const double nearest = std::round(v);
    if (std::fabs(v - nearest) < 1e-9 * std::max(1.0, std::fabs(v)))
        return static_cast<qint64>(nearest);
    return static_cast<qint64>(std::trunc(v));
}

} // namespace Amount
