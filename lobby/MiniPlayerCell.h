#pragma once

#include "engine/core/Currency.h"
#include "table/widgets/Designable.h"
#include "widgets/BaseView.h"
#include "widgets/platform/Anchors.h"

#include <memory>

class AspectFillImage;
class LabelText;
struct Player;

// One seat of the lobby's mini table: a seat picture with the player's name and money over it,
// or "Empty". The preview decides which table seat it shows (its tag) and whether it shows.
class MiniPlayerCell : public BaseView, public Designable {
    Q_OBJECT
public:
    explicit MiniPlayerCell(QWidget* parent = nullptr);

    std::optional<CellPosition> cellPosition() const override { return cellPosition_; }
    void setCellPosition(std::optional<CellPosition> position) { cellPosition_ = position; }
    QWidget* view() override { return this; }

    std::shared_ptr<Player> player() const { return player_; }
    void setPlayer(const std::shared_ptr<Player>& player) { player_ = player; }
    // Shows the player: name and money in the table's currency, or "Empty" for an empty seat.
    void updatePlayer(const Currency& currency);

    LabelText* mainLabel() const { return mainLabel_; }

    // The side of the seat picture (64 until the table gives less room).
    static constexpr double defaultPictureSide = 64;
    double pictureSide() const { return pictureSide_; }
    void setPictureSide(double side);

protected:
    void setupView() override;

private:
    LabelText* mainLabel_;
    AspectFillImage* bgImageView_;
    std::optional<CellPosition> cellPosition_;
    std::shared_ptr<Player> player_;
    double pictureSide_ = defaultPictureSide;
    QList<ConstraintPtr> pictureSize_;
};
