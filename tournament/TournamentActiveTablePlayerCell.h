#pragma once

#include "engine/tournament/TournamentInfo.h"
#include "widgets/Cells.h"

#include <optional>

class TwoLabelView;

// A row of the selected table's players: name and chips.
class TournamentActiveTablePlayerCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit TournamentActiveTablePlayerCell(QWidget* parent = nullptr);

    std::optional<TournamentPlayer> player;
    TwoLabelView* mainView() const { return mainView_; }
    void showPlayer();

protected:
    void setupView() override;

private:
    TwoLabelView* mainView_ = nullptr;
};
