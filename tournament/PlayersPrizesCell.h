#pragma once

#include "engine/core/Currency.h"
#include "engine/tournament/TournamentInfo.h"
#include "widgets/Cells.h"

#include <QStringList>
#include <optional>

class ThreeLabelView;

// A row of the players list (rank, name, chips) or of the prizes list (place, share of the pool,
// amount in the tournament's currency).
class PlayersPrizesCell : public BaseTableCell {
    Q_OBJECT
public:
    explicit PlayersPrizesCell(QWidget* parent = nullptr);

    ThreeLabelView* baseView() const { return baseView_; }
    std::optional<TournamentPrize> prize;
    std::optional<TournamentPlayer> player;
    // Currency of the prize amounts; set before showPrize().
    std::optional<Currency> currency;

    virtual void showPrize();
    void showPlayer();

    // The texts of a player's row and of a prize's row. Ranks, places, shares and chips are plain
    // numbers with no grouping; a prize's amount reads as every amount does (Amount::format).
    static QStringList playerTexts(const TournamentPlayer& player);
    static QStringList prizeTexts(const TournamentPrize& prize, const Currency& currency);
    // A number as the shortest text that reads back to the same value, a whole one with ".0"
    // (25.0, 0.5, 1e+16).
    static QString shortestText(double value);

protected:
    void setupView() override;

private:
    void setTexts(const QStringList& texts);
    ThreeLabelView* baseView_ = nullptr;
};
