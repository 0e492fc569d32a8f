#pragma once

#include <QPointer>
#include <QWidget>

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
