#pragma once

// Original name: VaziZaMacView.
//
// The Vazi&Za prize reel: at a Vazi&Za table the game's prize multiplier is revealed with a slot
// reel. Multiplier labels scroll past a window in a frame whose image blinks, then the reel
// stops on the drawn multiplier and the popup leaves. Each table window makes one reel and
// spins it for every draw the room announces for its table (spinPrizeReceived).

#include "engine/tournament/SpinValue.h"
#include "widgets/popups/QivPopup.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class AspectFillImage;
class PokerImageView;
class VirtualTableView;

class VaziZaReelView : public QivPopup {
    Q_OBJECT
public:
    static constexpr int kRepeats = 10;    // the nine labels, ten times down the reel
    static constexpr int kRowHeight = 56;
    static constexpr int kStep = 40;       // points per scroll step

    // The spin's timing in milliseconds: a step of the reel, a blink of the frame, the spin
    // until the stop, and the stop until the popup leaves.
    struct Timing {
        int stepMs = 40;
        int blinkMs = 500;
        int spinMs = 5000;
        int hideDelayMs = 1500;
    };
    Timing timing;

    explicit VaziZaReelView(const QSizeF& size);

    int valueToSelect = 0;
    int backgroundTick() const { return backgroundTick_; }
    const QList<SpinValue>& spinValuesArray() const { return spinValues_; }
    VirtualTableView* tableView() const;
    AspectFillImage* backgroundImage() const;
    bool isSpinning() const { return timer_.isActive(); }

    // Sets the multiplier to stop on, scrolls the reel to its top, shows the popup over `view`
    // and starts the spin: the reel steps down, the frame blinks, and after timing.spinMs it stops.
    void spin(int value, QWidget* view);

    // The timers' actions.
    void autoScroll();
    void tickBackground();
    void stopScroll();

    // The row the reel stops on for a multiplier: 10 x its first index (a row that shows
    // exactly that label); none for a value that is not on the reel.
    std::optional<int> stopRow(int value) const;
    // The label of a row.
    QString labelOfRow(int row) const;

protected:
    void setupView() override;

private:
    QList<SpinValue> spinValues_;
    QPointer<VirtualTableView> tableView_;
    QPointer<PokerImageView> spinLogoView_;
    QPointer<AspectFillImage> backgroundImage_;
    QPointer<AspectFillImage> backgroundImageCircle_;
    int backgroundTick_ = 1;
    QTimer timer_;
    QTimer imageTimer_;
    QTimer stopTimer_;
    QTimer hideTimer_;
};
