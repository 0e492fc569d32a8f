#pragma once

// Told by the lobby list of a double click on a row, with the row's index in the list shown.
class LobbyTableDelegate {
public:
    virtual ~LobbyTableDelegate() = default;
    virtual void openTable(int row) = 0;
};
