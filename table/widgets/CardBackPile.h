#pragma once

// The small pile of face-down cards at a seat: the chosen card back once per card, each card
// turned by a slightly random angle. The turned cards reach beyond the pile's own square, so they
// are painted by a canvas beside the pile, in its parent.

#include "table/widgets/Designable.h"
#include "widgets/BaseView.h"
#include "widgets/OverhangingViews.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class CardBackPile;

// Paints the turned cards of a pile. It lies over the pile, larger than it by `margin` on every
// side, so turned cards are never cut off at the pile's edges.
// Original name: FoldCardsCanvas.
class CardBackPileCanvas : public QWidget {
    Q_OBJECT
public:
    explicit CardBackPileCanvas(CardBackPile* pile);

    // How much larger than the pile the canvas is, as a share of the pile's larger side.
    static constexpr double kMargin = 1.0;
    double margin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CardBackPile> pile_;
};

// Original name: FoldCardsView.
class CardBackPile : public BaseView, public Designable {
    Q_OBJECT
public:
    explicit CardBackPile(QWidget* parent = nullptr);
    ~CardBackPile() override;

    std::optional<CellPosition> cellPosition() const override { return cellPosition_; }
    void setCellPosition(std::optional<CellPosition> position) { cellPosition_ = position; }
    QWidget* view() override { return this; }

    int cardCount() const { return cardCount_; }
    // A new value rebuilds the pile (never below 0).
    void setCardCount(int count);

    // One card back per card, in order.
    QList<QPixmap> images() const { return images_; }
    // Where card i lies before it is turned: inset 4 on the size, 9 points further right per card.
    QRectF cardFrame(int index) const;
    // Turn of each card in degrees (0 until the cards are turned, 0.1 s after a rebuild).
    QList<double> angles() const { return angles_; }

    virtual void rebuildFoldCards();
    // Repaints the backs with the card back chosen now, keeping the angles (themeChanged).
    virtual void applyTheme();

protected:
    void setupView() override;
    bool event(QEvent* event) override;

private:
    void rotateCards();

    std::optional<CellPosition> cellPosition_;
    int cardCount_ = 2;
    QList<QPixmap> images_;
    QList<double> angles_;
    QPointer<CardBackPileCanvas> canvas_;
    std::unique_ptr<OverhangingViews> overhang_;
    bool listensToTheme_ = false;
};
