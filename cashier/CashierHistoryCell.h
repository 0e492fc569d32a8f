#pragma once

#include "engine/cashier/Transaction.h"
#include "widgets/BaseView.h"

#include <functional>
#include <optional>

class CashierLabelView;

// One row of the cashier history: its transaction's date (on two lines), type, amount and state,
// and, for a withdrawal that is still pending, the button that cancels it.
class CashierHistoryCell : public BaseView {
    Q_OBJECT
public:
    explicit CashierHistoryCell(QWidget* parent = nullptr);

    const std::optional<Transaction>& transaction() const { return transaction_; }
    void setTransaction(const Transaction& transaction) { transaction_ = transaction; }
    CashierLabelView* cashierLbls() const { return cashierLbls_; }

    // Fills the row from its transaction.
    void configureTransaction();
    // The cancel button: asks the room to cancel the pending withdrawal in the row's currency.
    std::function<bool(int currencyID)> onCancel;
    bool cancelTapped();

protected:
    void setupView() override;

private:
    std::optional<Transaction> transaction_;
    CashierLabelView* cashierLbls_ = nullptr;
};
