#pragma once

#include "widgets/BaseView.h"

#include <memory>

struct LobbyTable;

// The side panel beside the lobby list that shows the selected entry. This holds the entry and
// the requests its previews make; the previews themselves fill it.
class LobbySectionContainerView : public BaseView {
    Q_OBJECT
public:
    explicit LobbySectionContainerView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> table() const { return table_; }
    // The entry shown; null shows none.
    void setTable(const std::shared_ptr<LobbyTable>& table);

signals:
    void tableChanged();
    // The ring preview's join and open buttons, the tournament preview's open button.
    void joinTableRequested(int tableID);
    void openRingTableRequested(int tableID);
    void openTournamentRequested(int tableID);

private:
    std::shared_ptr<LobbyTable> table_;
};
