/*
 * Filters a currency list into a new one, leaving the input untouched.
 */
#include "engine/core/Currency.h"

QList<Currency> withoutTourney(const QList<Currency>& currencies)
{
    QList<Currency> out;
    for (const auto& c : currencies)
        if (!c.isTourney)
            out.append(c);
    return out;
}
