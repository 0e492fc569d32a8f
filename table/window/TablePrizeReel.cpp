#include "table/window/TablePrizeReel.h"

#include "engine/core/ServerMsg.h"
#include "engine/tournament/SpinValue.h"
#include "tournament/VaziZaReelView.h"
#include "widgets/BaseView.h"

#include <QTimer>
#include <QWidget>

TablePrizeReel::TablePrizeReel(QWidget* root, int tableID, QObject* parent)
    : QObject(parent), root_(root), tableID_(tableID)
{
    reel_ = BaseView::make<VaziZaReelView>(QSizeF(300, 200));
    addListener(&TablePrizeReel::prizeDrawn, NotificationNames::spinPrizeReceived);
    // A draw heard before this window opened turns the reel once the window is up.
    QTimer::singleShot(0, this, [this] {
        if (const auto multiplier = spin_draws::take(tableID_); multiplier && reel_)
            reel_->spin(*multiplier, root_);
    });
}

TablePrizeReel::~TablePrizeReel()
{
    removeAddedListeners();
    if (reel_)
        delete reel_.data();
}

VaziZaReelView* TablePrizeReel::reel() const { return reel_; }

// A draw names its table: a window spins only for its own table's draw.
void TablePrizeReel::prizeDrawn(const Notification& notification)
{
    const auto msg = notification.model<ServerMsg>();
    if (!msg || !reel_ || (msg->tableID && *msg->tableID != tableID_))
        return;
    spin_draws::take(tableID_);
    reel_->spin(msg->value, root_);
}
