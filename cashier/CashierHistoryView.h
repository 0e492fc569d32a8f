#pragma once

#include "engine/cashier/TransactionList.h"
#include "widgets/BaseView.h"

#include <QList>
#include <QPointer>

#include <functional>

class CashierHistoryCell;
class CashierLabelView;
class SpendingControl;
class VirtualTableView;

// The cashier's transaction history: a header over the rows, newest first, 50 points each,
// alternately dark and light. Only the rows on screen have views (a history of thousands of
// rows costs what a screenful does). A pending withdrawal's row has a cancel button, which asks
// the room to cancel the pending withdrawal in that row's currency; the buttons answer once: none
// takes a click again until the room has answered.
class CashierHistoryView : public BaseView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 50;

    explicit CashierHistoryView(QWidget* parent = nullptr);

    const TransactionList& transactions() const { return transactions_; }
    // Replaces the rows and shows them.
    void setTransactions(const TransactionList& transactions);
    void reloadData();

    CashierLabelView* topHeader() const { return topHeader_; }
    VirtualTableView* table() const { return table_; }

    // Sends the cancellation of a pending withdrawal in a currency; false when nothing was sent.
    std::function<bool(int currencyID)> onCancel;
    // The room answered a cancellation: the cancel buttons work again.
    void cancelAnswered();

    void localize() override;

protected:
    void setupView() override;

private:
    QWidget* rowView(int row, QWidget* reusable);

    CashierLabelView* topHeader_ = nullptr;
    VirtualTableView* table_ = nullptr;
    TransactionList transactions_;
    QList<QPointer<SpendingControl>> cancelGuards_; // one per row view made
};
