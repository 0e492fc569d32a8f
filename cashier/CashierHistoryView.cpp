/*
 * Shows the transactions in a table that asks for its rows on demand. setTransactions stores the
 * list and reloads; the table then asks numberOfRows for the count and gets each row from rowView,
 * which fills a new or a reused cell. The cancel buttons' guards are kept in one list, so that a
 * cancellation sent from one row can block the buttons of the others until cancelAnswered frees
 * them.
 */
#include "cashier/CashierHistoryView.h"

#include "cashier/CashierHistoryCell.h"
#include "cashier/CashierLabelView.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/SpendingControl.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

CashierHistoryView::CashierHistoryView(QWidget* parent) : BaseView(parent) {}

void CashierHistoryView::setupView()
{
    topHeader_ = BaseView::make<CashierLabelView>(this);
    topHeader_->setObjectName(QStringLiteral("historyHeader"));
    topHeader_->setBackgroundColor(Colors::greyDarkBg());
    anchors(topHeader_).top.equalToSuperview();
    anchors(topHeader_).left.equalToSuperview();
    anchors(topHeader_).right.equalToSuperview();
    anchors(topHeader_).height.equalTo(30);

    table_ = new VirtualTableView(this);
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setRowHeight(rowHeight);
    table_->setFrameShape(QFrame::NoFrame);
    table_->viewport()->setAutoFillBackground(true);
    QPalette p = table_->viewport()->palette();
    p.setColor(QPalette::Window, Colors::greyBgLight());
    table_->viewport()->setPalette(p);
    table_->numberOfRows = [this] { return int(transactions_.size()); };
    table_->viewForRow = [this](int row, QWidget* reusable) { return rowView(row, reusable); };
    anchors(table_).top.equalTo(anchors(topHeader_).bottom);
    anchors(table_).left.equalToSuperview();
    anchors(table_).right.equalToSuperview();
    anchors(table_).bottom.equalToSuperview();
}

QWidget* CashierHistoryView::rowView(int row, QWidget* reusable)
{
    auto* cell = qobject_cast<CashierHistoryCell*>(reusable);
    // The callback and guard are set up only when a cell is made. A reused cell already has them,
    // and doing it again would put a second guard on the same button.
    if (!cell) {
        cell = BaseView::make<CashierHistoryCell>();
        cell->onCancel = [this](int currencyID) { return onCancel && onCancel(currencyID); };
        // Every cancel button waits for the room's answer once any of them has sent: a second
        // cancellation by currency would take another pending withdrawal.
        auto* guard = SpendingControl::attach(cell->cancelWithdraw(), cell, [cell] { return cell->cancelTapped(); });
        connect(guard, &SpendingControl::spent, this, [this] {
            // The guard that sent is already pending and keeps its own state; only the others are
            // switched off here.
            for (const auto& g : std::as_const(cancelGuards_))
                if (g && !g->isPending())
                    g->setAvailable(false);
        });
        cancelGuards_.append(guard);
    }
    // A row outside the list still returns a cell, with its old content untouched, so the table
    // doesn't get a null widget.
    if (row < 0 || row >= transactions_.size())
        return cell;
    cell->setTransaction(transactions_.at(row));
    cell->configureTransaction();
    // Set on every fill, because a reused cell may come from a row of the other shade. Row 0 is
    // dark, row 1 light.
    cell->setBackgroundColor(row % 2 ? Colors::greyBgLight() : Colors::greyDarkBg());
    return cell;
}

// Undoes both kinds of blocking: answered ends the wait of the guard that sent, setAvailable
// switches the others back on. Entries whose guard has been deleted are null and skipped.
void CashierHistoryView::cancelAnswered()
{
    for (const auto& g : std::as_const(cancelGuards_))
        if (g) {
            g->answered();
            g->setAvailable(true);
        }
}

void CashierHistoryView::setTransactions(const TransactionList& transactions)
{
    // The list must be replaced before the reload, because the table's callbacks read the member
    // itself.
    transactions_ = transactions;
    reloadData();
}

void CashierHistoryView::reloadData()
{
    if (table_)
        table_->reloadData();
}

void CashierHistoryView::localize()
{
    reloadData();
}
