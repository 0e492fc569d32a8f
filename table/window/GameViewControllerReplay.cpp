// The table window's part in a hand replay: the replay bar under the replay table and the
// redraw once a loaded replay is ready.

#include "table/window/GameViewController.h"

#include "table/widgets/BettingView.h"
#include "table/window/BottomReplayerView.h"
#include "table/window/TableContainerView.h"
#include "widgets/platform/Anchors.h"

BottomReplayerView* GameViewController::replayerView() const { return replayerView_; }

void GameViewController::prepareReplayerView()
{
    replayerView_ = BaseView::make<BottomReplayerView>();
    replayerView_->setParent(view());
    // Where the betting bar would be (the replay table has none), 57 high.
    anchors(replayerView_).bottom.equalTo(anchors(bettingView_).bottom);
    anchors(replayerView_).left.equalTo(anchors(bettingView_).left);
    anchors(replayerView_).right.equalTo(anchors(bettingView_).right).offset(-4);
    anchors(replayerView_).height.equalTo(57);
    replayerView_->setVisible(currentTableID_ == replayerTableID);
    replayerView_->raise();
    connect(replayerView_, &BottomReplayerView::replayShown, this, &GameViewController::showReplay);
}

void GameViewController::showReplay()
{
    if (gameContainerView_)
        gameContainerView_->setTableData(model());
    refreshControls();
    if (replayerView_)
        replayerView_->setVisible(currentTableID_ == replayerTableID);
    if (model() && model()->info)
        refreshTableView();
}
