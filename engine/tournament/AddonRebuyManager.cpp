/*
 * Holds at most one add-on offer per table; looking one up leaves it stored until clearAddon.
 */
#include "engine/tournament/AddonRebuyManager.h"

AddonRebuyManager* AddonRebuyManager::shared()
{
    static AddonRebuyManager m;
    return &m;
}

std::optional<AddonOffer> AddonRebuyManager::pendingAddon(int tableID) const
{
    const auto it = addons_.constFind(tableID);
    if (it == addons_.constEnd())
        return std::nullopt;
    return *it;
}
