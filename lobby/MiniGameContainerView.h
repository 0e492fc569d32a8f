#pragma once

#include "widgets/BaseView.h"

#include <QList>
#include <QSizeF>

class AspectFillImage;
class ChipView;
class LabelText;
class MiniPlayerCell;

// A small picture of a ten-seat poker table for the lobby's ring preview: the table image, ten
// seats placed round it by the table window's seat layout in its mini mode, and the buy-in range
// in the middle. The chip views only give the layout its anchors; they never show an amount.
// Which seat shows which table seat, and which seats show, is the preview's (tags and opacity).
//
// The layout's distances are a table window's, and the lobby's side panel is far smaller than a
// table window: at their full 64 points the seat pictures would lie over one another. So the
// pictures take the largest side (at most 64) at which none touches another or leaves the table,
// worked out from the seats' places at every resize.
class MiniGameContainerView : public BaseView {
    Q_OBJECT
public:
    explicit MiniGameContainerView(QWidget* parent = nullptr);

    const QList<MiniPlayerCell*>& playerCells() const { return playerCells_; }
    const QList<ChipView*>& chips() const { return chips_; }
    LabelText* centerLabel() const { return centerLabel_; }
    AspectFillImage* backgroundImageView() const { return backgroundImageView_; }

    // "Buy in range" (in the player's language) over the range text.
    void setBuyInRange(const QString& range);

    // The side of the seat pictures in a container of that size: the largest, up to 64, at which
    // the ten pictures keep apart and inside the container.
    static double seatPictureSide(const QSizeF& containerSize);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<MiniPlayerCell*> playerCells_;
    QList<ChipView*> chips_;
    LabelText* centerLabel_;
    AspectFillImage* backgroundImageView_;
};
