#pragma once

#include "engine/core/Currency.h"
#include "engine/protocol/Wire.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The lobby's filter store: the game mode, the search text and the dropdown choices.
// Values are stored as the dropdowns give them (an item of Filters::allFilters(), a
// currency's filter value, a variant name); Filters::createFilterObject() turns them into
// the room's filter request.
class PokerFilters {
public:
    static PokerFilters* shared();

    wire::LobbyMode mode = wire::LobbyMode::ring;
    QString search; // typed text; the lobby filters names by it

    // Key: the English title of a dropdown ("Stakes", "Limit", "Speed", "Table options"),
    // "Currency" or "Variants". A currency chosen for the lobby becomes the player's selected
    // currency as well (the room is asked to select it), so his balances show in it.
    void setFilter(const QString& key, const QString& value);
    QString filter(const QString& key) const { return filters_.value(key); }
    void clear();
    // At a login: a player whose selected currency (the room keeps his last choice) is not the
    // room's first, the one every player starts with, finds the lobby's currency filter on it,
    // as he left it, so the filter and his balances name the same currency. The room is not
    // asked anything.
    void showSelectedCurrency();

private:
    QHash<QString, QString> filters_;
};

struct Filters {
    // Title key ("LABEL.STAKES", "LABEL.LIMIT", "LABEL.SPEED", "LABEL.TABLEOPTIONS") -> the
    // values offered, "All" last.
    static const QHash<QString, QStringList>& allFilters();
    // The lobby request's filters from PokerFilters::shared():
    // {"stakes","limit","speed","options","currencyID","variant"}; "All" and unset are left out.
    static QJsonObject createFilterObject();
};

// The game mode as the room's lobby request names it.
struct LobbyGameModel {
    explicit LobbyGameModel(wire::LobbyMode mode) : mode(mode) {}
    wire::LobbyMode mode = wire::LobbyMode::ring;
    wire::LobbyMode serverGetValue() const { return mode; }
};

