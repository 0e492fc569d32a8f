#include "engine/room/table/TableDefs.h"

namespace room::table {

QList<TableDef> defaultTableDefinitions()
{
    QList<TableDef> list;
    auto add = [&list](int id, const char* name, int variant, int limit, qint64 sb, qint64 bb, int seats, int currency,
                       int bots) {
        TableDef d;
        d.id = id;
        d.name = QString::fromLatin1(name);
        d.variant = variant;
        d.limitType = limit;
        d.smallBlind = sb;
        d.bigBlind = bb;
        d.seats = seats;
        d.currencyID = currency;
        d.minBuyIn = bb * 20;
        d.maxBuyIn = bb * 100;
        d.computerPlayers = bots;
        list.append(d);
        return &list.last();
    };
    add(101, "Amber", game::holdem, limits::noLimit, 5, 10, 6, 1, 4);
    add(102, "Birch", game::holdem, limits::noLimit, 25, 50, 9, 1, 6);
    add(103, "Cobalt", game::holdem, limits::fixedLimit, 10, 20, 6, 1, 4);
    add(104, "Dune", game::omaha, limits::potLimit, 10, 20, 6, 1, 4);
    add(105, "Ember", game::holdem, limits::noLimit, 1, 2, 2, 2, 1);
    add(106, "Fjord", game::tripleDraw27, limits::fixedLimit, 10, 20, 6, 1, 3);
    add(107, "Garnet", game::omaha5, limits::potLimit, 5, 10, 6, 2, 4);
    TableDef* mix = add(108, "Harbor Mix", game::mixed, limits::mixed, 10, 20, 6, 1, 4);
    mix->rotation = {{game::holdem, limits::noLimit}, {game::omaha, limits::potLimit}, {game::tripleDraw27, limits::fixedLimit}};
    mix->rotationHands = 6;
    return list;
}

} // namespace room::table
