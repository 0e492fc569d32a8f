#include "cashier/CashierHistoryCell.h"

#include "cashier/CashierLabelView.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

CashierHistoryCell::CashierHistoryCell(QWidget* parent) : BaseView(parent) {}

void CashierHistoryCell::setupView()
{
    setBackgroundColor(Colors::greyDarkBg());
    cashierLbls_ = new CashierLabelView(this);
    cashierLbls_->setCell(true);
    cashierLbls_->finishInit();
    cashierLbls_->applyLabelFonts();
    anchors(cashierLbls_).pinEdgesToSuperview();
    cashierLbls_->dateLbl()->setMaximumNumberOfLines(2);
    cashierLbls_->dateLbl()->setLineBreakMode(LineBreakMode::WordWrapping);
    cashierLbls_->statusLbl()->setTextColor(Colors::inactiveText());
    cashierLbls_->statusLbl()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CashierHistoryCell::configureTransaction()
{
    if (!transaction_)
        return;
    const Transaction& t = *transaction_;
    cashierLbls_->amountLbl()->setText(t.amountText());
    cashierLbls_->dateLbl()->setText(String::newLineInsteadOfSpace(t.dateText()));
    cashierLbls_->typeLbl()->setText(t.typeText());
    cashierLbls_->statusLbl()->setText(t.statusText());
    cashierLbls_->setWithdrawalPending(t.status == Transaction::pendingWithdrawal);
}

bool CashierHistoryCell::cancelTapped()
{
    return transaction_ && onCancel && onCancel(transaction_->currencyID);
}
