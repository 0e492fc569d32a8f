/*
 * Holds the player's lobby filter choices in one shared store and turns them into the JSON the
 * lobby request carries. Dropdown values go in through setFilter as displayed, and
 * createFilterObject translates them into the room's terms, leaving out what has no match. The
 * currency choice has a second effect: setFilter can also ask the room to make it the player's
 * selected currency, while showSelectedCurrency goes the other way and copies the selected
 * currency into the filter.
 */
#include "engine/lobby/PokerFilters.h"

#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/skin/Skin.h"
#include "engine/core/Strings.h"
#include "engine/table/GameTypes.h"

PokerFilters* PokerFilters::shared()
{
    // Built on first use and kept until the program ends, so callers must not delete the pointer.
    static PokerFilters f;
    return &f;
}

void PokerFilters::setFilter(const QString& key, const QString& value)
{
    // Stored before the checks, so a currency picked while logged out still filters the lobby;
    // just the request to the room is skipped.
    filters_.insert(key, value);
    if (key != QLatin1String("Currency") || !UserManager::shared()->isLoggedIn() || !Socket::exists())
        return;
    // The lobby's currency is the one the player's balances show in: the room keeps the choice and
    // answers with it (currencyChanged). "All" and the currency already chosen change nothing.
    for (const Currency& c : Skin::shared()->currencies())
        if (c.filterValue() == value && !c.isTourney && c.currencyID != Skin::shared()->selectedCurrency().currencyID) {
            // The loop stops at the first match, so one choice sends at most one request.
            Socket::shared()->selectCurrency(c.currencyID);
            break;
        }
}

void PokerFilters::showSelectedCurrency()
{
    // Tourney currencies are taken out first, so a player whose selected currency is one of them
    // keeps the filter he has. An empty list must be ruled out before first() is called on it.
    const QList<Currency> offered = withoutTourney(Skin::shared()->currencies());
    const Currency selected = Skin::shared()->selectedCurrency();
    if (offered.isEmpty() || !offered.contains(selected) || selected == offered.first())
        return;
    // Written straight into the store, past setFilter, which is the path that can send a request
    // to the room.
    filters_.insert(QStringLiteral("Currency"), selected.filterValue());
}

void PokerFilters::clear()
{
    // Resets the choices, the search and the mode together; the player's selected currency is held
    // by Skin and stays as it is.
    filters_.clear();
    search.clear();
    mode = wire::LobbyMode::ring;
}

const QHash<QString, QStringList>& Filters::allFilters()
{
    // These values are also the lookup keys of the tables in createFilterObject, so one renamed
    // here must be renamed there too, or its filter drops out of the request. "All" has no row
    // there, which is how it comes to mean no filter.
    static const QHash<QString, QStringList> all{
        {QStringLiteral("LABEL.STAKES"), {QStringLiteral("Micro"), QStringLiteral("Low"), QStringLiteral("Medium"),
                                          QStringLiteral("High"), QStringLiteral("All")}},
        {QStringLiteral("LABEL.LIMIT"), {QStringLiteral("No Limit"), QStringLiteral("Pot Limit"),
                                         QStringLiteral("Fixed Limit"), QStringLiteral("Mixed"), QStringLiteral("All")}},
        {QStringLiteral("LABEL.SPEED"), {QStringLiteral("Regular"), QStringLiteral("Turbo"), QStringLiteral("Hyper"),
                                         QStringLiteral("All")}},
        {QStringLiteral("LABEL.TABLEOPTIONS"), {QStringLiteral("Hide full"), QStringLiteral("Hide empty"),
                                                QStringLiteral("6 max"), QStringLiteral("Full ring"),
                                                QStringLiteral("Private"), QStringLiteral("All")}},
    };
    return all;
}

QJsonObject Filters::createFilterObject()
{
    const PokerFilters* f = PokerFilters::shared();
    QJsonObject o;
    // From displayed value to the room's word: a stored "Medium" goes out as "mid", while a choice
    // without a row adds no key at all.
    static const QHash<QString, QString> stakes{{QStringLiteral("Micro"), QStringLiteral("micro")},
                                                {QStringLiteral("Low"), QStringLiteral("low")},
                                                {QStringLiteral("Medium"), QStringLiteral("mid")},
                                                {QStringLiteral("High"), QStringLiteral("high")}};
    // Limit and speed are sent as numbers taken from the wire enums, unlike stakes and options,
    // which are sent as words.
    static const QHash<QString, wire::Limit> limits{{QStringLiteral("No Limit"), wire::Limit::noLimit},
                                                    {QStringLiteral("Pot Limit"), wire::Limit::potLimit},
                                                    {QStringLiteral("Fixed Limit"), wire::Limit::fixedLimit},
                                                    {QStringLiteral("Mixed"), wire::Limit::mixed}};
    static const QHash<QString, wire::Speed> speeds{{QStringLiteral("Regular"), wire::Speed::regular},
                                                    {QStringLiteral("Turbo"), wire::Speed::turbo},
                                                    {QStringLiteral("Hyper"), wire::Speed::hyper}};
    static const QHash<QString, QString> options{{QStringLiteral("Hide full"), QStringLiteral("hideFull")},
                                                 {QStringLiteral("Hide empty"), QStringLiteral("hideEmpty")},
                                                 {QStringLiteral("6 max"), QStringLiteral("sixMax")},
                                                 {QStringLiteral("Full ring"), QStringLiteral("fullRing")},
                                                 {QStringLiteral("Private"), QStringLiteral("private")}};
    // The store is keyed by English titles, so the title must be looked up in English whatever
    // language the lobby shows.
    const QString s = f->filter(String::forceEnglish(QStringLiteral("LABEL.STAKES")));
    if (stakes.contains(s))
        o.insert(QStringLiteral("stakes"), stakes.value(s));
    const QString l = f->filter(String::forceEnglish(QStringLiteral("LABEL.LIMIT")));
    if (limits.contains(l))
        o.insert(QStringLiteral("limit"), wire::toInt(limits.value(l)));
    const QString sp = f->filter(String::forceEnglish(QStringLiteral("LABEL.SPEED")));
    if (speeds.contains(sp))
        o.insert(QStringLiteral("speed"), wire::toInt(speeds.value(sp)));
    const QString op = f->filter(String::forceEnglish(QStringLiteral("LABEL.TABLEOPTIONS")));
    if (options.contains(op))
        o.insert(QStringLiteral("options"), options.value(op));
    const QString cur = f->filter(QStringLiteral("Currency"));
    // The store keeps a currency's filter value, so it is mapped back to an id through the skin's
    // currencies. The first match wins, and a value that matches none adds no currencyID.
    if (!cur.isEmpty())
        for (const Currency& c : Skin::shared()->currencies())
            if (c.filterValue() == cur) {
                o.insert(QStringLiteral("currencyID"), c.currencyID);
                break;
            }
    // When fromName finds no variant for the stored name, the key is left out.
    if (const auto variant = Variant2::fromName(f->filter(QStringLiteral("Variants"))))
        o.insert(QStringLiteral("variant"), wire::toInt(*variant));
    return o;
}

