#pragma once

#include "engine/core/Models.h"
#include "engine/core/ServerMsg.h"

#include <QHash>

#include <optional>

// Add-on offers of tournament tables that arrived while no window could show them.
class AddonRebuyManager {
public:
    static AddonRebuyManager* shared();
    std::optional<ServerMsg> pendingAddon(int tableID) const;
    void setPendingAddon(int tableID, const ServerMsg& offer) { addons_.insert(tableID, offer); }
    void clearAddon(int tableID) { addons_.remove(tableID); }
    // An add-on was accepted at this table.
    void addonAccepted(int tableID) { clearAddon(tableID); }

private:
    QHash<int, ServerMsg> addons_;
};
