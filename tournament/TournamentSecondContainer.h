#pragma once

#include "tournament/LobbySubTitleView.h"

#include <memory>

class VirtualTableView;
struct LobbyTable;

// The tournament window's players and prizes panel: the entrants on the left (rank, name and
// chips; a bounty tournament adds the bounty on each head and the bounties won) and the paid
// places on the right (place, share of the pool, amount), each under a caption row that scrolls
// with it. Nothing can be selected; the lists are read again from the tournament's details on
// every update.
class TournamentSecondContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentSecondContainer(QWidget* parent = nullptr);

    static constexpr int rowHeight = 40;

    std::shared_ptr<LobbyTable> tournament() const { return tournament_; }
    void updateTournament(const std::shared_ptr<LobbyTable>& tournament);

    VirtualTableView* leftTable() const { return leftTable_; }
    VirtualTableView* rightTable() const { return rightTable_; }
    int numberOfRows(const VirtualTableView* list) const;

    QString title() const override;
    // The title and the lists' captions and amounts in the new language.
    void localize() override;

protected:
    void setupView() override;

private:
    QWidget* playerRow(int row);
    QWidget* prizeRow(int row);

    std::shared_ptr<LobbyTable> tournament_;
    VirtualTableView* leftTable_ = nullptr;
    VirtualTableView* rightTable_ = nullptr;
};
