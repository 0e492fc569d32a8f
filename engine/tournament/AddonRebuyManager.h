#pragma once

#include "engine/core/Models.h"
#include "engine/table/TableOffers.h"

#include <QHash>

#include <optional>

// Add-on offers of tournament tables that arrived while no window could show them.
class AddonRebuyManager {
public:
    static AddonRebuyManager* shared();
    std::optional<AddonOffer> pendingAddon(int tableID) const;
    void setPendingAddon(int tableID, const AddonOffer& offer) { addons_.insert(tableID, offer); }
    void clearAddon(int tableID) { addons_.remove(tableID); }
    // An add-on was accepted at this table.
    void addonAccepted(int tableID) { clearAddon(tableID); }

private:
    QHash<int, AddonOffer> addons_;
};
