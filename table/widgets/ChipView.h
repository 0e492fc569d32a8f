#pragma once

// A chip picture followed by a formatted amount: a player's bet in front of his seat, a pot in
// the middle (highlighted: tinted, rounded and wider), chips flying between seats and pots.

#include "engine/core/Currency.h"
#include "table/widgets/Designable.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>

class ChipView : public BaseView, public Designable {
    Q_OBJECT
public:
    // Chip height used when the owner gave the view no height.
    static constexpr double kDefaultHeight = 18;

    explicit ChipView(QWidget* parent = nullptr);

    std::optional<CellPosition> cellPosition() const override { return cellPosition_; }
    void setCellPosition(std::optional<CellPosition> position) { cellPosition_ = position; }
    QWidget* view() override { return this; }

    // Shows an amount in the currency's smallest unit with the amount font size; an amount not
    // above 0 leaves the view in place with no width, picture or text.
    virtual void setAmount(double amount, const Currency& currency, double fontSize);
    // Makes the view a pot chip: the pot picture and the highlighted look, for good.
    virtual void updateChipImage();
    // Places the picture and the amount for the view's height now and keeps them there: a chip
    // that flies at one height (its place and width changing) needs no layout on its way. The
    // view then draws the two from one picture of them, made here: each step of a flight repaints
    // the chip, and its items do not change on the way.
    void holdItems();
    // Lays its items out by its size again and drops their picture (after holdItems).
    void releaseItems();
    bool holdsItems() const { return itemsHeld_; }

    double moneyAmount() const { return moneyAmount_; }
    bool isHighlight() const { return isHighlight_; }
    ConstraintPtr widthConstraint() const { return widthConstraint_; }
    AspectFitImage* chipIcon() const { return chipIcon_; }
    LabelText* moneyAmountLabel() const { return moneyAmountLabel_; }

protected:
    void setupView() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The picture on the left, the amount beside it, both by the view's height.
    void placeItems();

    std::optional<CellPosition> cellPosition_;
    QPointer<AspectFitImage> chipIcon_;
    QPointer<LabelText> moneyAmountLabel_;
    double moneyAmount_ = 0;
    ConstraintPtr widthConstraint_;
    bool isHighlight_ = false;
    // The last text measured for the width, in its font.
    QString measuredText_;
    QFont measuredFont_;
    double measuredWidth_ = 0;
    // The held items' picture, where it goes in the view, and which of the items showed.
    bool itemsHeld_ = false;
    QPixmap heldPicture_;
    QPoint heldPictureAt_;
    bool heldIconShown_ = false;
    bool heldLabelShown_ = false;
};
