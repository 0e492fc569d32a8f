#pragma once

#include "widgets/BaseView.h"

#include <QList>

class Button;
class LabelText;

// A row of the cashier history's four columns (date, type, amount, status) with the cancel
// button under the status: the header of the history (12-point titles) and the inside of every
// row (10-point texts).
class CashierLabelView : public BaseView {
    Q_OBJECT
public:
    explicit CashierLabelView(QWidget* parent = nullptr);

    LabelText* dateLbl() const { return dateLbl_; }
    LabelText* typeLbl() const { return typeLbl_; }
    LabelText* amountLbl() const { return amountLbl_; }
    LabelText* statusLbl() const { return statusLbl_; }
    Button* cancelWithdraw() const { return cancelWithdraw_; }
    QList<LabelText*> labels() const { return {dateLbl_, typeLbl_, amountLbl_, statusLbl_}; }

    // Inside a row (true) or the header (false).
    bool cell() const { return cell_; }
    void setCell(bool cell) { cell_ = cell; }
    bool withdrawalPending() const { return withdrawalPending_; }
    // Shows the cancel button and lifts the status 10 points above the middle to make room.
    void setWithdrawalPending(bool pending);

    // The column titles (the header; a row's texts come from its transaction).
    void localize() override;
    // 10-point texts in a row, 12 in the header.
    void applyLabelFonts();

protected:
    void setupView() override;

private:
    LabelText* dateLbl_ = nullptr;
    LabelText* typeLbl_ = nullptr;
    LabelText* amountLbl_ = nullptr;
    LabelText* statusLbl_ = nullptr;
    Button* cancelWithdraw_ = nullptr;
    bool cell_ = false;
    bool withdrawalPending_ = false;
};
