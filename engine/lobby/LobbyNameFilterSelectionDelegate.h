#pragma once

// Told of a click on a title of the lobby list's header, with the title's sort tag (a
// FilterType raw value).
class LobbyNameFilterSelectionDelegate {
public:
    virtual ~LobbyNameFilterSelectionDelegate() = default;
    virtual void didSelectFilter(int tag) = 0;
};
