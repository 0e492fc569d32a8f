/*
 * Gives game variants, limits and speeds their English names and each speed its time to play. The
 * variant functions share one list, in which a name's position is its raw value, so lookups in
 * both directions depend on its order.
 */
#include "engine/table/GameTypes.h"

#include <QStringList>

// Variants, limits and speeds.

namespace {
const QStringList& variantNames()
{
    // Inserting or moving a name changes the value of those after it, and with it what fromName()
    // returns.
    static const QStringList names{
        QStringLiteral("Texas Hold'em"), QStringLiteral("Omaha"), QStringLiteral("Omaha Hi-Lo"),
        QStringLiteral("5 Card Omaha"), QStringLiteral("5 Card Omaha Hi-Lo"), QStringLiteral("6 Card Omaha"),
        QStringLiteral("Short Deck Hold'em"), QStringLiteral("Pineapple"), QStringLiteral("Crazy Pineapple"),
        QStringLiteral("7 Card Stud"), QStringLiteral("7 Card Stud Hi-Lo"), QStringLiteral("Razz"),
        QStringLiteral("5 Card Draw"), QStringLiteral("Badugi"), QStringLiteral("2-7 Triple Draw"),
        QStringLiteral("A-5 Triple Draw"), QStringLiteral("Courchevel"), QStringLiteral("Irish"),
        QStringLiteral("5 Card Stud"), QStringLiteral("Tahoe"), QStringLiteral("Royal Hold'em"),
        QStringLiteral("Mixed Hold'em/Omaha"), QStringLiteral("H.O.R.S.E."), QStringLiteral("8-Game Mix")};
    return names;
}
} // namespace

QString Variant2::getStringName() const
{
    // A value outside the list gives an empty string.
    return rawValue >= 0 && rawValue < variantNames().size() ? variantNames().at(rawValue) : QString();
}

QList<Variant2> Variant2::allCases()
{
    QList<Variant2> all;
    for (int i = 0; i < variantNames().size(); ++i)
        all.append(Variant2(i));
    return all;
}

std::optional<wire::Variant> Variant2::fromName(const QString& name)
{
    // The match is exact and case-sensitive. An unknown name has index -1, which is passed to
    // wire::fromInt() like any other value.
    return wire::fromInt<wire::Variant>(int(variantNames().indexOf(name)));
}

QString LimitType::getString() const
{
    switch (value()) {
    case noLimit: return QStringLiteral("No Limit");
    case potLimit: return QStringLiteral("Pot Limit");
    case fixedLimit: return QStringLiteral("Fixed Limit");
    case mixed: return QStringLiteral("Mixed");
    }
    // Reached when the value matches none of the cases.
    return {};
}

QString GameSpeedType::getName() const
{
    switch (value()) {
    case regular: return QStringLiteral("Regular");
    case turbo: return QStringLiteral("Turbo");
    case hyper: return QStringLiteral("Hyper");
    }
    return {};
}

int GameSpeedType::getTimeToPlay() const
{
    switch (value()) {
    case turbo: return 12;
    case hyper: return 8;
    // Regular leaves the switch to share the 20 below with values that match no case.
    case regular: break;
    }
    return 20;
}
