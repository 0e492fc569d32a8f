#pragma once

#include <memory>

struct CasinoInfo;

// What the lobby header asks of its owner, the lobby root.
class LobbySelectionDelegate {
public:
    virtual ~LobbySelectionDelegate() = default;
    virtual int selectedIndex() const = 0;
    virtual void setSelectedIndex(int index) = 0;
    virtual void switchToSelectedTab() = 0;
    // A casino game was chosen in the header.
    virtual void launchCasinoItem(const std::shared_ptr<CasinoInfo>&) {}
};
