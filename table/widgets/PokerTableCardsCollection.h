#pragma once

// The board of a table window: one row of card cells with the community cards and, when a hand
// is run twice, the cards the two boards add after the common ones, each such position as a
// two-card cell. The cards may reach beyond the board (a winning card stands lower, a pair of
// run-it-twice cards is taller than the board), so the row lives beside the board, in its parent.

#include "engine/table/Card.h"
#include "table/widgets/PokerCardCell.h"
#include "widgets/BaseView.h"
#include "widgets/Cells.h"
#include "widgets/OverhangingViews.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class PokerTableCardsCollection : public BaseView {
    Q_OBJECT
public:
    static constexpr double cardWidth = 50;
    static constexpr double cardHeight = 75;
    static constexpr double boardWidth = (cardWidth + 2) * 5;
    static constexpr double boardHeight = 90;
    // Room for cards beyond the board, above and below.
    static constexpr double kOverflow = 48;

    explicit PokerTableCardsCollection(QWidget* parent = nullptr);
    ~PokerTableCardsCollection() override;

    // The common board and the two run-it-twice boards (three empty lists on a table reset).
    void setCards(const QList<Card>& cards, const QList<Card>& communityT1Cards, const QList<Card>& communityT2Cards);

    // The cards drawn at a scale about the board's centre; the board's own frame stays, so what
    // is placed against the board does not move (the table's size classes scale the board).
    double contentScale() const { return contentScale_; }
    void setContentScale(double scale);

    // The same cards again, with the faces of the deck now chosen.
    void reloadFaces();

    QList<Card> cards() const { return cards_; }
    QList<Card> communityT1Cards() const { return communityT1Cards_; }
    QList<Card> communityT2Cards() const { return communityT2Cards_; }
    CollectionView* collection() const { return collection_; }
    int numberOfItems() const;
    PokerCardCell* cell(int index) const;

protected:
    void setupView() override;
    bool event(QEvent* event) override;

private:
    PokerCardCell* makeItem(int index);
    void configureItem(PokerCardCell* cell, int index);
    void placeCollection();
    // What one position of the row shows: a card, or a run-it-twice pair.
    struct Shown {
        bool pair = false;
        std::optional<Card> card, second;
        bool operator==(const Shown& o) const;
    };
    QList<Shown> shownItems() const;

    QList<Card> cards_;
    QList<Card> communityT1Cards_;
    QList<Card> communityT2Cards_;
    QPointer<CollectionView> collection_;
    std::shared_ptr<HorizontalFlow> flow_;
    double contentScale_ = 1;
    std::unique_ptr<OverhangingViews> overhang_;
};
