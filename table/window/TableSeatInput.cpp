/*
 * Turns clicks and pointer moves over the seats into actions. bindCells() gives the seats a click
 * handler that leads to selectSeat(), which picks between notes, a seat request over the socket
 * and a refusal message; hover moves come through the event filter to hoverSeatAt(). Both paths
 * ask the lookup for the model anew each time and do nothing without one.
 */
#include "table/window/TableSeatInput.h"

#include "chat/TableChatController.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/TableContainerView.h"
#include "table/window/TablePopups.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QEvent>
#include <QHoverEvent>

TableSeatInput::TableSeatInput(QWidget* root, TableContainerView* table, TablePopups* popups, TableChatController* chat,
                               ModelLookup model, QObject* parent)
    : QObject(parent), root_(root), table_(table), popups_(popups), chat_(chat), model_(std::move(model))
{
    // Hover moves reach the table view wherever the pointer is over it, above a seat as well.
    table->setMouseTracking(true);
    table->setAttribute(Qt::WA_Hover);
    table->installEventFilter(this);
}

void TableSeatInput::bindCells()
{
    if (!table_)
        return;
    // The handler reads the tag when the click comes, so a seat given another tag meanwhile sends
    // its current one. Both pointers are guarded because either object may be gone by then.
    for (PokerPlayerCell* cell : table_->playerCells())
        if (cell)
            cell->onClick = [self = QPointer<TableSeatInput>(this), cell = QPointer<PokerPlayerCell>(cell)] {
                if (self && cell)
                    self->selectSeat(cell->tag());
            };
}

bool TableSeatInput::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer over the table gives empty seats their hover look.
    if (watched == table_ && event->type() == QEvent::HoverMove)
        hoverSeatAt(static_cast<QHoverEvent*>(event)->position().toPoint());
    return QObject::eventFilter(watched, event);
}

void TableSeatInput::selectSeat(int tag)
{
    if (tag == TableContainerView::noSeatTag)
        return;
    const auto table = model_();
    if (!table)
        return;
    const auto player = table->getPlayerByFakeIndex(tag);
    if (player && player->playerID != 0) {
        if (UserManager::shared()->isMyid(player->playerID))
            return;
        if (table->info && table->info->player(player->playerID) && chat_) {
            QPointer<TablePopups> popups(popups_);
            chat_->showNotes(
                player,
                [popups](int playerID) {
                    if (popups)
                        popups->editPlayerNote(playerID);
                },
                [popups] {
                    if (popups)
                        popups->playerNoteCleared();
                });
        }
        // A taken seat ends here even when no notes could be shown, so the click never goes on to
        // ask for the seat.
        return;
    }
    if (table->isTournament())
        return;
    // A balance equal to the minimum is enough. A player already seated gets neither a request nor
    // a message.
    if (UserManager::shared()->selectedCurrencyAvailable() >= table->getChipModel().minBuyIn) {
        if (!(table->info && table->info->imSeated())) // one seat per player
            Socket::shared()->takeSeat(table->tableID, tag);
    } else
        showMessage(String::error(), table->notEnoughtFundsMessage, root_);
}

// The look of the empty seat under the pointer; the last seat hovered keeps being remembered.
void TableSeatInput::hoverSeatAt(const QPoint& point)
{
    if (!model_() || !table_)
        return;
    PokerPlayerCell* candidate = nullptr;
    // A cell's geometry is in its parent's coordinates, so the point is mapped there first; where
    // seats overlap, the last in the list wins.
    for (PokerPlayerCell* cell : table_->playerCells())
        if (cell && cell->isVisible() && cell->geometry().contains(cell->parentWidget()->mapFrom(table_, point)))
            candidate = cell;
    if (candidate && candidate == hoveredCell_) {
        candidate->setHovered(true);
        return;
    }
    // Moving from a seat to bare table clears its look but keeps it in hoveredCell_; coming back,
    // the branch above lights it again.
    if (hoveredCell_)
        hoveredCell_->setHovered(false);
    if (!candidate)
        return;
    hoveredCell_ = candidate;
    candidate->setHovered(true);
}
