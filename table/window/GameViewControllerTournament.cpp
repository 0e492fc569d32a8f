// The table window's tournament views: the strip of the tournament's figures in the top left
// corner, and the veil over the whole window while the tournament takes a break. Both redraw
// on every second's tick of the window's table.

#include "table/window/GameViewController.h"

#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/PauseView.h"
#include "table/widgets/TableExtraDetailView.h"
#include "widgets/Buttons.h"
#include "widgets/platform/Anchors.h"

void GameViewController::prepareTournamentViews()
{
    QWidget* root = view();
    tableExtraDetailView_ = BaseView::make<TableExtraDetailView>();
    tableExtraDetailView_->setParent(root);
    tableExtraDetailView_->hide();
    // In the window's top left corner, above the seats of every size class: under the sit-out
    // button it lay over the seats on the table's right in the smaller windows.
    anchors(tableExtraDetailView_).top.equalToSuperview().offset(4);
    anchors(tableExtraDetailView_).left.equalToSuperview().offset(6);
    anchors(tableExtraDetailView_).width.equalTo(134);
    anchors(tableExtraDetailView_).height.equalTo(92);

    breakView_ = BaseView::make<PauseView>();
    breakView_->setParent(root);
    breakView_->hide();
    anchors(breakView_).top.equalToSuperview();
    anchors(breakView_).left.equalToSuperview();
    anchors(breakView_).right.equalToSuperview();
    anchors(breakView_).bottom.equalToSuperview();

    addListener(&GameViewController::tickNotif, NotificationNames::tableTick);
    if (const auto table = model(); table && table->isTournament()) {
        tableExtraDetailView_->updateExtraDetails(currentTableID_);
        updatePauseView();
    }
}

// 29: a second of the tournament's clock has passed for a table.
void GameViewController::tickNotif(const Notification& notification)
{
    const auto id = notification.value<int>();
    if (!id || *id != currentTableID_ || !model())
        return;
    if (tableExtraDetailView_)
        tableExtraDetailView_->updateExtraDetails(currentTableID_);
    pauseChanged();
}

// The veil shows while the tournament pauses, unless a turn is running or the room asked for the
// table to be shown.
void GameViewController::updatePauseView()
{
    const auto table = model();
    if (!breakView_)
        return;
    if (!table || !table->isTournament() || table->pauseTime == 0 || table->playerTurn
        || (table->info && table->info->pauseViewSuppressed)) {
        breakView_->hide();
        return;
    }
    breakView_->updatePause(currentTableID_);
}
