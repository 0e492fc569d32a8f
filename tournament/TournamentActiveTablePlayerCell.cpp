/*
 * Shows one player's name and chip count in a two-column row. The owner assigns the public player
 * field first and then calls showPlayer, which copies it into the labels.
 */
#include "tournament/TournamentActiveTablePlayerCell.h"

#include "engine/core/Amount.h"
#include "widgets/Labels.h"
#include "widgets/TwoLabelView.h"
#include "widgets/platform/Anchors.h"

TournamentActiveTablePlayerCell::TournamentActiveTablePlayerCell(QWidget* parent) : BaseTableCell(parent) {}

void TournamentActiveTablePlayerCell::setupView()
{
    mainView_ = BaseView::make<TwoLabelView>();
    mainView_->setParent(this);
    anchors(mainView_).pinEdgesToSuperview();
    for (LabelText* label : mainView_->labels())
        label->clear();
}

void TournamentActiveTablePlayerCell::showPlayer()
{
    // Without a player the labels are left alone, which on a new row means blank, as setupView
    // cleared them.
    if (!player)
        return;
    mainView_->labels().at(0)->setText(player->name);
    mainView_->labels().at(1)->setText(Amount::chips(qint64(player->chips))); // grouped, as the table writes a stack
}
