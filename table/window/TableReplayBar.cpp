/*
 * Builds the hand replayer's bar into the window's view, pinned to the betting bar's edges, and
 * passes the window's calls on to it. The view is the bar's parent and may delete it first, so
 * each forwarding method checks the guarded pointer.
 */
#include "table/window/TableReplayBar.h"

#include "engine/protocol/Protocol.h"
#include "engine/table/HandReplayData.h"
#include "table/window/BottomReplayerView.h"
#include "widgets/platform/Anchors.h"

#include <QWidget>

TableReplayBar::TableReplayBar(QWidget* root, QWidget* bettingBar, int tableID, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("tableReplayBar"));
    replayerView_ = BaseView::make<BottomReplayerView>();
    replayerView_->setParent(root);
    // Where the betting bar would be (the replay table has none), 57 high.
    anchors(replayerView_).bottom.equalTo(anchors(bettingBar).bottom);
    anchors(replayerView_).left.equalTo(anchors(bettingBar).left);
    // The bar ends 4 short of the betting bar's right edge.
    anchors(replayerView_).right.equalTo(anchors(bettingBar).right).offset(-4);
    anchors(replayerView_).height.equalTo(57);
    showForTable(tableID);
    // Puts the bar over the children the window's view already has; one added later lies above it.
    replayerView_->raise();
    connect(replayerView_, &BottomReplayerView::replayShown, this, &TableReplayBar::replayShown);
}

void TableReplayBar::replayEnded()
{
    if (replayerView_)
        replayerView_->updateReplayerControls();
}

BottomReplayerView* TableReplayBar::replayerView() const { return replayerView_; }

void TableReplayBar::showForTable(int tableID)
{
    if (replayerView_)
        replayerView_->setVisible(tableID == TableIDs::replay);
}

void TableReplayBar::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (replayerView_)
        replayerView_->replayLoaded(data);
}
