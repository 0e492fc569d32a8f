#pragma once

// One card of the board, or, when a hand is run twice, the two cards the two boards hold at the
// same position, one above the other. The card asks the engine's Card for its face, is dimmed by
// a black overlay, may carry the rabbit-hunting badge, and a winning card stands 20 points lower.
//
// The cards of a cell reach beyond the cell's slot (a shifted card, the two-card form), so the
// item's view can be taller than its slot by `overflow` above and below; the card is placed
// against the slot.

#include "engine/table/Card.h"
#include "widgets/BaseView.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"

#include <QPointer>

#include <optional>

enum class PokerCardCellType { normal, big, preview };

class PokerCardCell : public BaseCollectionCell {
    Q_OBJECT
public:
    static constexpr double kCardAspect = 0.7378;   // width : height of the one-card form
    static constexpr double kPairAspect = 1.2716;   // height : width of each card of a pair
    static constexpr double kShiftDown = 20;
    static constexpr double kDimAlpha = 0.55;

    explicit PokerCardCell(double overflow = 0, QObject* parent = nullptr);

    // Which face image the one-card form shows; set before the first card.
    PokerCardCellType type = PokerCardCellType::normal;

    // One card (or an empty slot for none).
    virtual void setCard(const std::optional<Card>& card);
    // The first board's card above the second board's.
    virtual void setCard(const std::optional<Card>& card, const std::optional<Card>& runItTwiceCard);
    // Clears both images, as when the item is reused.
    virtual void prepareForReuse();

    std::optional<Card> card() const { return card_; }
    std::optional<Card> runItTwiceCard() const { return runItTwiceCard_; }
    bool isRunItTwice() const { return isRunItTwice_; }
    double overflow() const { return overflow_; }
    // Rounded corners of the cards: 6 for a pair, else 9.
    double cornerRadius() const { return isRunItTwice_ ? 6 : 9; }
    // The card's place in the item's view.
    QRect slot() const;

    PokerImageView* cardImageView() const { return cardImageView_; }
    BaseView* disolveOverlayView() const { return disolveOverlayView_; }
    PokerImageView* rabbitHuntingImageView() const { return rabbitHuntingImageView_; }
    PokerImageView* runItTwiceCardImageView() const { return runItTwiceCardImageView_; }
    BaseView* runItTwiceDisolveOverlayView() const { return runItTwiceDisolveOverlayView_; }
    PokerImageView* runItTwiceRabbitHuntingImageView() const { return runItTwiceRabbitHuntingImageView_; }

protected:
    void setupView() override;
    virtual void setupOverlays();

private:
    void applyRadius();
    QPixmap faceFor(const Card& card) const;

    double overflow_ = 0;
    QPointer<PokerImageView> cardImageView_;
    QPointer<BaseView> disolveOverlayView_;
    QPointer<PokerImageView> rabbitHuntingImageView_;
    QPointer<PokerImageView> runItTwiceCardImageView_;
    QPointer<BaseView> runItTwiceDisolveOverlayView_;
    QPointer<PokerImageView> runItTwiceRabbitHuntingImageView_;
    bool isRunItTwice_ = false;
    std::optional<Card> card_;
    std::optional<Card> runItTwiceCard_;
};
