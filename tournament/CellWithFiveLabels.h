#pragma once

#include "engine/tournament/TournamentInfo.h"
#include "widgets/Cells.h"

#include <QStringList>
#include <memory>
#include <optional>

class FiveLabelView;
struct Currency;
struct LobbyTable;

// A row of a bounty tournament's players list: rank, name, chips, the bounty on the player's
// head and the bounties he won, in the tournament's currency.
class CellWithFiveLabels : public BaseTableCell {
    Q_OBJECT
public:
    explicit CellWithFiveLabels(QWidget* parent = nullptr);

    FiveLabelView* fiveLabelView() const { return fiveLabelView_; }
    std::shared_ptr<LobbyTable> tourney;
    std::optional<TournamentPlayer> player;

    void showPlayer();
    static QStringList texts(const TournamentPlayer& player, const Currency& currency);

protected:
    void setupView() override;

private:
    FiveLabelView* fiveLabelView_ = nullptr;
};
