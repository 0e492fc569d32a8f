#include "engine/core/Amount.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace Amount {

QLocale locale()
{
    QLocale l;
    if (l.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return l;
}

int decimals(double multiplier)
{
    if (!(multiplier >= 1) || multiplier > 1e15)
        return 0;
    const qint64 m = static_cast<qint64>(multiplier);
    qint64 power = 1;
    for (int d = 0; d <= 9; ++d, power *= 10)
        if (power % m == 0)
            return d;
    // A multiplier whose units are no decimal fraction (3, 7): as many decimals as it has digits.
    int d = 0;
    for (qint64 x = m - 1; x > 0; x /= 10)
        ++d;
    return std::min(d, 9);
}

namespace {

ParseResult failed(ParseError e)
{
    ParseResult r;
    r.error = e;
    return r;
}

// Digits grouped in threes from the right: "1", "12", "123", then groups of exactly three.
bool groupedInThrees(const QList<int>& groupLengths)
{
    if (groupLengths.isEmpty() || groupLengths.first() < 1 || groupLengths.first() > 3)
        return false;
    for (qsizetype i = 1; i < groupLengths.size(); ++i)
        if (groupLengths.at(i) != 3)
            return false;
    return true;
}

} // namespace

ParseResult parse(const QString& rawText, double multiplier, const QLocale& locale)
{
    if (!(multiplier >= 1) || multiplier != std::floor(multiplier) || multiplier > 1e15)
        return failed(ParseError::OutOfRange);
    const qint64 mult = static_cast<qint64>(multiplier);

    QString text = rawText.trimmed();
    if (text.isEmpty())
        return failed(ParseError::NotANumber);
    const QString minus = locale.negativeSign();
    const QString plus = locale.positiveSign();
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QChar(0x2212)) || (!minus.isEmpty() && text.startsWith(minus)))
        return failed(ParseError::Negative); // "-0" is no amount either
    if (text.startsWith(QLatin1Char('+')))
        text.remove(0, 1);
    else if (!plus.isEmpty() && text.startsWith(plus))
        text.remove(0, plus.size());

    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    QString whole;          // the digits before the decimal point
    QString frac;           // and after it
    QList<int> groups{0};   // the lengths of the digit groups before the decimal point
    QString wholeAsTyped;   // the whole part with its separators, for the locale's own grouping
    bool seenPoint = false;
    bool seenGroup = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isDigit()) {
            const QChar digit = QChar(u'0' + c.digitValue());
            if (seenPoint) {
                frac += digit;
            } else {
                whole += digit;
                wholeAsTyped += c;
                ++groups.last();
            }
            ++i;
        } else if (!point.isEmpty() && QStringView(text).mid(i).startsWith(point)) {
            if (seenPoint)
                return failed(ParseError::NotANumber);
            seenPoint = true;
            i += point.size();
        } else if ((!group.isEmpty() && QStringView(text).mid(i).startsWith(group)) || c.isSpace()) {
            // A separator after the decimal point, or two in a row, groups nothing.
            if (seenPoint || groups.last() == 0)
                return failed(ParseError::Ambiguous);
            seenGroup = true;
            wholeAsTyped += group.isEmpty() ? c : group.at(0);
            groups.append(0);
            i += c.isSpace() ? 1 : group.size();
        } else {
            return failed(ParseError::NotANumber);
        }
    }
    if (whole.isEmpty() && frac.isEmpty())
        return failed(seenGroup ? ParseError::Ambiguous : ParseError::NotANumber);
    if (seenGroup && !groupedInThrees(groups)) {
        // The locale may group otherwise (1,00,000): its own writing of the number is fine.
        bool ok = false;
        const qlonglong value = whole.toLongLong(&ok);
        if (!ok || locale.toString(value) != wholeAsTyped)
            return failed(ParseError::Ambiguous);
    }
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    // units = whole * mult + frac * mult / 10^len(frac), all in integers with overflow checks.
    qint64 units = 0;
    for (QChar c : std::as_const(whole)) {
        const int d = c.digitValue();
        if (units > (kMaxUnits - d) / 10)
            return failed(ParseError::OutOfRange);
        units = units * 10 + d;
    }
    if (units > kMaxUnits / mult)
        return failed(ParseError::OutOfRange);
    units *= mult;

    if (!frac.isEmpty()) {
        if (frac.size() > 18)
            return failed(ParseError::NotWhole);
        qint64 num = 0;
        qint64 den = 1;
        for (QChar c : std::as_const(frac)) {
            num = num * 10 + c.digitValue();
            den *= 10;
        }
        // num * mult / den must be whole: num must be a multiple of den / gcd(mult, den).
        // The result is below mult (num < den), so nothing overflows.
        const qint64 g = std::gcd(mult, den);
        const qint64 step = den / g;
        if (num % step != 0)
            return failed(ParseError::NotWhole);
        const qint64 add = (num / step) * (mult / g);
        if (units > kMaxUnits - add)
            return failed(ParseError::OutOfRange);
        units += add;
    }
    ParseResult r;
    r.units = units;
    return r;
}

std::optional<qint64> toUnits(const QString& text, double multiplier, const QLocale& locale)
{
    return parse(text, multiplier, locale).units;
}

QString toText(qint64 units, double multiplier, const QLocale& locale)
{
    const qint64 m = multiplier >= 1 && multiplier <= 1e15 ? static_cast<qint64>(multiplier) : 1;
    const bool negative = units < 0;
    // |units| without overflow at the smallest value.
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    const quint64 whole = magnitude / quint64(m);
    const quint64 rest = magnitude % quint64(m);
    QString text = locale.toString(qulonglong(whole));
    if (rest != 0) {
        const int d = decimals(double(m));
        quint64 power = 1;
        for (int i = 0; i < d; ++i)
            power *= 10;
        // rest / m as d decimal digits: exact when 10^d is a multiple of m, as for every decimal
        // currency; rounded down otherwise.
        const quint64 scaled = power % quint64(m) == 0
                                   ? rest * (power / quint64(m))
                                   : quint64(std::floor(static_cast<long double>(rest) * power / m));
        QLocale plain = locale;
        plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        QString digits = plain.toString(qulonglong(scaled));
        const QString zero = locale.zeroDigit();
        while (digits.size() < d * zero.size())
            digits.prepend(zero);
        text += locale.decimalPoint() + digits;
    }
    return negative ? locale.negativeSign() + text : text;
}

namespace {

// A number with the currency's sign where the language writes it: before it in English ("$5"),
// after it with a space in German ("5 $"). A sign of letters ("KD") is kept apart by a space.
QString withCurrencySign(const QString& number, const QString& sign, const QLocale& locale)
{
    static const QString marker = QStringLiteral("\u00A4");
    const QString pattern = locale.toCurrencyString(qlonglong(1), marker);
    const QString one = locale.toString(1);
    const qsizetype at = pattern.indexOf(marker);
    const qsizetype digit = pattern.indexOf(one);
    const bool before = at < 0 || digit < 0 || at < digit;
    const QString between = at < 0 || digit < 0 ? QString()
                            : before            ? pattern.mid(at + marker.size(), digit - at - marker.size())
                                                : pattern.mid(digit + one.size(), at - digit - one.size());
    const bool letters = sign.front().isLetter() && sign.back().isLetter();
    const QString gap = between.isEmpty() && !letters ? QString() : QStringLiteral(" ");
    return before ? sign + gap + number : number + gap + sign;
}

// A display value shortened to `decimals` places, its trailing zeros dropped.
QString shortened(double value, int decimals, const QLocale& locale)
{
    QString s = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (s.contains(point)) {
        while (s.endsWith(locale.zeroDigit()))
            s.chop(locale.zeroDigit().size());
        if (s.endsWith(point))
            s.chop(point.size());
    }
    return s;
}

} // namespace

QString format(qint64 units, const Currency& currency, Look look, const QLocale& locale)
{
    const bool chips = look.chips || currency.chipFormatFlag || currency.isTourney;
    const double multiplier = chips ? 1.0 : (currency.multiplier >= 1 ? currency.multiplier : 1.0);
    const bool negative = units < 0;
    const quint64 magnitude = negative ? quint64(-(units + 1)) + 1 : quint64(units);
    const double display = double(magnitude) / multiplier;
    QString number;
    // From 999,950 on the thousands would read "1,000K": a million it is.
    if (look.compact && display >= 999'950)
        number = shortened(display / 1'000'000.0, 2, locale) + QLatin1Char('M');
    else if (look.compact && display >= 100'000)
        number = shortened(display / 1'000.0, 1, locale) + QLatin1Char('K');
    else
        number = toText(qint64(std::min<quint64>(magnitude, quint64(std::numeric_limits<qint64>::max()))), multiplier, locale);

    QString text = number;
    if (look.symbol && !chips) {
        if (const QString mark = sign(currency); !mark.isEmpty())
            text = withCurrencySign(number, mark, locale);
    }
    if (negative && magnitude != 0)
        return locale.negativeSign() + text;
    if (look.sign && magnitude != 0)
        return locale.positiveSign() + text;
    return text;
}

QString chips(qint64 count, const QLocale& locale)
{
    Look look;
    look.chips = true;
    return format(count, Currency{}, look, locale);
}

QString sign(const Currency& currency)
{
    if (currency.chipFormatFlag || currency.isTourney)
        return {};
    return !currency.symbol.isEmpty() ? currency.symbol : currency.code;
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
