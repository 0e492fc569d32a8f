#pragma once

// One card of an overlapping card row: its face, or the chosen card back for a card without
// one, under a dimming overlay.

#include "engine/table/Card.h"
#include "widgets/BaseView.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"
#include "widgets/WatchedPointer.h"

#include <QPointer>

#include <optional>

class PlayerCardCell : public BaseCollectionCell {
    Q_OBJECT
public:
    static constexpr double kDimAlpha = 0.6;

    using BaseCollectionCell::BaseCollectionCell;

    bool useBigCards = false;
    std::optional<Card> card;

    // Shows `card` (set it first).
    void updateCardCell();

    AspectFitImage* cardImageView() const { return cardImageView_; }
    BaseView* disolveOverlayView() const { return disolveOverlayView_; }

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The overlay covers the card as drawn (its image fitted into the image view).
    void placeOverlay();

    WatchedPointer<AspectFitImage> cardImageView_;
    QPointer<BaseView> disolveOverlayView_;
};
