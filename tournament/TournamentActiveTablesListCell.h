#pragma once

#include "engine/tournament/TournamentTable.h"
#include "widgets/Cells.h"

#include <optional>

class FourLabelView;
class ZeltaButton;

// A row of the active tables list: the table's id, its number of players, its smallest and
// largest stack, and a button to open it ("My Table" on the player's own table).
class TournamentActiveTablesListCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit TournamentActiveTablesListCell(QWidget* parent = nullptr);

    std::optional<TournamentTable> tourneyTable;
    int index = 0;
    FourLabelView* mainView() const { return mainView_; }
    ZeltaButton* openTableButton() const { return openTableButton_; }

    void showTable();
    void showIndex();
    // Whether the logged-in player sits at the table.
    static bool isMyTable(const TournamentTable& table);

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The id's font steps down until the id fits its column on one line.
    void fitIndex();

    FourLabelView* mainView_ = nullptr;
    ZeltaButton* openTableButton_ = nullptr;
};
