/*
 * Builds the strip and the veil hidden into the window's view, then keeps them in step with the
 * table's model. A tick for the window's table refills the strip and is passed on as ticked(); the
 * veil is not touched there, but through updatePauseView() and redrawPause(). The window's view
 * owns both widgets, so they are checked before each later use.
 */
#include "table/window/TableTournamentStrip.h"

#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/PauseView.h"
#include "table/widgets/TableExtraDetailView.h"
#include "widgets/platform/Anchors.h"

#include <QWidget>

TableTournamentStrip::TableTournamentStrip(QWidget* root, int tableID, ModelLookup model, QObject* parent)
    : QObject(parent), tableID_(tableID), model_(std::move(model))
{
    setObjectName(QStringLiteral("tableTournamentStrip"));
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
    // Pinned to all four edges, so the veil follows the window's size.
    anchors(breakView_).top.equalToSuperview();
    anchors(breakView_).left.equalToSuperview();
    anchors(breakView_).right.equalToSuperview();
    anchors(breakView_).bottom.equalToSuperview();

    addListener(&TableTournamentStrip::tickNotif, NotificationNames::tableTick);
    // The method needs this-> here: the plain name is the constructor's parameter, which has
    // already been moved from.
    if (const auto table = this->model(); table && table->isTournament()) {
        tableExtraDetailView_->updateExtraDetails(tableID_);
        updatePauseView();
    }
}

std::shared_ptr<const ActiveTableModel> TableTournamentStrip::model() const { return model_ ? model_() : nullptr; }

TableExtraDetailView* TableTournamentStrip::extraDetailView() const { return tableExtraDetailView_; }
PauseView* TableTournamentStrip::breakView() const { return breakView_; }

void TableTournamentStrip::refresh()
{
    // Without a model the strip stays as it was, shown or hidden.
    if (const auto table = model(); table && tableExtraDetailView_)
        tableExtraDetailView_->setHidden(!table->isTournament());
}

// 29: a second of the tournament's clock has passed for a table.
void TableTournamentStrip::tickNotif(const Notification& notification)
{
    // A tick that carries no table number, names another table or finds no model is dropped, and
    // ticked() is not emitted for it.
    const auto id = notification.value<int>();
    if (!id || *id != tableID_ || !model())
        return;
    if (tableExtraDetailView_)
        tableExtraDetailView_->updateExtraDetails(tableID_);
    emit ticked();
}

void TableTournamentStrip::updatePauseView()
{
    const auto table = model();
    if (!breakView_)
        return;
    // The null test comes first because the later ones read through the table. A pauseTime of 0
    // means no break.
    if (!table || !table->isTournament() || table->pauseTime == 0 || table->playerTurn
        || (table->info && table->info->pauseViewSuppressed)) {
        breakView_->hide();
        return;
    }
    breakView_->updatePause(tableID_);
}

// Unlike updatePauseView(), this tests neither the model nor the break, and does not hide the veil
// itself.
void TableTournamentStrip::redrawPause()
{
    if (breakView_)
        breakView_->updatePause(tableID_);
}
