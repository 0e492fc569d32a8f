#pragma once

#include "widgets/BaseView.h"

#include <QPixmap>

class CircleView;
class LabelText;
class PokerImageView;

// The players badge of a ring table's row: a circle ringed by the seat images (all seats, the
// seated players, and in red the players waiting), the seated count over the seats in the
// middle, and "+n" waiting at the top right.
class PlayersCircleImageView : public BaseView {
    Q_OBJECT
public:
    explicit PlayersCircleImageView(QWidget* parent = nullptr);

    void configure(bool highlighted, int maxPlayers, int activePlayers, int waitingPlayers);

    LabelText* label() const { return label_; }
    // The size of the count, and the smallest it steps down to so as to keep inside the circle.
    static constexpr double kCountSize = 13;
    static constexpr double kSmallestCountSize = 8;
    LabelText* waitingLabel() const { return waitingLabel_; }
    CircleView* backgroundCircle() const { return backgroundCircle_; }
    PokerImageView* waitingPlayersImageView() const { return waitingPlayersImageView_; }
    PokerImageView* playersTotalImageView() const { return playersTotalImageView_; }
    PokerImageView* playersActiveImageView() const { return playersActiveImageView_; }

    // The seat-ring image names: all seats, and `filled` of `seats`.
    static QString ringImageName(int filled, int seats);
    // The waiting ring: the image of min(seated, waiting) of the seats, in red; null when the
    // skin has no such image.
    static QPixmap waitingRing(int seated, int waiting, int seats);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeViews();
    LabelText* label_;
    LabelText* waitingLabel_;
    CircleView* backgroundCircle_;
    PokerImageView* waitingPlayersImageView_;
    PokerImageView* playersTotalImageView_;
    PokerImageView* playersActiveImageView_;
};
