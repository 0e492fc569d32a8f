#pragma once

// One hole card of a seat: the card's face, or the chosen card back for a face-down card, under
// a dimming overlay that shows while the card is picked or dimmed.

#include "engine/table/Card.h"
#include "table/widgets/ClickView.h"
#include "widgets/ImageViews.h"

#include <QPointer>

#include <optional>

class SingleCardView : public ClickView {
    Q_OBJECT
public:
    explicit SingleCardView(QWidget* parent = nullptr);

    bool isSelected = false;
    // None for a face-down card.
    std::optional<Card> card;

    AspectFitImage* imageV() const { return imageV_; }
    BaseView* disolveOverlayView() const { return disolveOverlayView_; }
    // Shows or hides the dimming overlay.
    void setDimmed(bool dimmed);
    bool isDimmedShown() const;

protected:
    void setupView() override;

private:
    QPointer<AspectFitImage> imageV_;
    QPointer<BaseView> disolveOverlayView_;
};
