#pragma once

// The hole cards of one seat: a row of card views overlapping by half a card, placed by frame. In
// draw games the user picks cards of his own hand: a picked card stands at full height under the
// dimming overlay, the others sit a third of a card lower, and every change of the pick moves the
// cards in a short animation and is reported to the owner.
//
// The cards of the row are cardHeight() high. Unpicked cards hang a third of a card below that
// row, so the view is taller than the row by that much and the row is its upper part: the owner
// places the view by the row (see rowRect()).

#include "engine/table/Card.h"
#include "widgets/BaseView.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class SingleCardView;

class PlayerCardContainer : public BaseView {
    Q_OBJECT
public:
    // How far below the row the lowered cards reach, in card heights.
    static constexpr double kHang = 1.0 / 3.0;
    static constexpr double kAnimationSeconds = 0.275;

    explicit PlayerCardContainer(QWidget* parent = nullptr);

    // Receives the picked positions after every change of the pick.
    std::function<void(const QList<int>&)> cardSelectionChange;

    // None for a face-down card. Assigning other cards (or faces) sets the card views anew: the
    // views there are take the new cards, more are made only for more cards than ever before, and
    // those not needed now wait hidden for a hand with more cards.
    QList<std::optional<Card>> cards() const { return cards_; }
    void setCards(const QList<std::optional<Card>>& cards);
    void setCards(const std::optional<QList<Card>>& cards);

    bool selectionEnabled() const { return selectionEnabled_; }
    // Switching picking off also clears the pick.
    void setSelectionEnabled(bool enabled);

    // Picked positions, from 0, in picking order. A change lays the cards out (animated) and is
    // reported.
    QList<int> selectedIndexes() const { return selectedIndexes_; }
    void setSelectedIndexes(const QList<int>& indexes);

    // The views that show the cards, in order (none of the hidden spare ones).
    QList<SingleCardView*> cardViews() const;

    // Height of a card: as the owner set it, else from the view's height. The row of cards is
    // the upper part of the view.
    double cardHeight() const { return cardHeight_ > 0 ? cardHeight_ : height() / (1 + kHang); }
    void setCardHeight(double height);
    QRectF rowRect() const { return QRectF(0, 0, width(), cardHeight()); }
    // Where the card at a position goes (in the view), given its image.
    QRect cardFrame(int index) const;

    void layoutCardsAnimated();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the views show exactly these cards now.
    bool showsCards(const QList<std::optional<Card>>& cards) const;
    void reloadCards();
    void toggleSelection(int tag);
    void applyClickHandler(SingleCardView* view);
    void placeCard(int index);
    // The view showing the card at a position, or null.
    SingleCardView* viewAt(int index) const;

    QList<std::optional<Card>> cards_;
    // Every view made so far: the first cards_.size() show the cards, the rest are hidden.
    QList<QPointer<SingleCardView>> cardViews_;
    QList<int> selectedIndexes_;
    bool selectionEnabled_ = false;
    double cardHeight_ = 0;
};
