#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LabelText;

// The header of the cashier history: the titles of its four columns (date, type, amount,
// status) in 12-point type. The history's rows (CashierHistoryCell) draw their texts in the same
// columns.
class CashierLabelView : public BaseView {
    Q_OBJECT
public:
    // The columns: 8 apart from the left edge on; the date a fifth of the width, the type three
    // tenths (room for "Transfer to" and a name), the amount 22 hundredths (a signed amount with
    // its currency at 10 points: "+$12,345.67", "-KD 400.000"); the status 80 wide (the longest
    // of every language), centred 46 from the right edge.
    static constexpr double columnGap = 8;
    static constexpr double dateShare = 0.2;
    static constexpr double typeShare = 0.3;
    static constexpr double amountShare = 0.22;
    static constexpr double statusWidth = 80;
    static constexpr double statusCentreFromRight = 46;

    explicit CashierLabelView(QWidget* parent = nullptr);

    LabelText* dateLbl() const { return dateLbl_; }
    LabelText* typeLbl() const { return typeLbl_; }
    LabelText* amountLbl() const { return amountLbl_; }
    LabelText* statusLbl() const { return statusLbl_; }
    QList<LabelText*> labels() const { return {dateLbl_, typeLbl_, amountLbl_, statusLbl_}; }

    // The column titles.
    void localize() override;

protected:
    void setupView() override;

private:
    LabelText* dateLbl_ = nullptr;
    LabelText* typeLbl_ = nullptr;
    LabelText* amountLbl_ = nullptr;
    LabelText* statusLbl_ = nullptr;
};
