#pragma once

#include "engine/cashier/Transaction.h"
#include "widgets/BaseView.h"
#include "widgets/ShapedLine.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class Button;

// One row of the cashier history: its transaction's date (on two lines), type, amount and state,
// and, for a withdrawal that is still pending, the button that cancels it under the state.
//
// The row draws its four texts itself, in the columns and with the look of the history's header
// (CashierLabelView) in 10-point type: a screenful of rows is made and filled again on every
// history the room sends, and a label widget per text cost more than the rest of the panel.
class CashierHistoryCell : public BaseView {
    Q_OBJECT
public:
    // What a row shows of its transaction, in the language of the moment.
    struct Look {
        QString date; // the date over the time
        QString type;
        QString amount;
        QString status;
        bool withdrawalPending = false; // with the cancel button, the state lifted above it

        bool operator==(const Look&) const = default;
    };
    static Look lookOf(const Transaction& transaction);

    enum Column { date, type, amount, status, columnCount };
    // Where each column's text sits in a row of `size` (the header's columns), and the cancel
    // button under the state of a pending withdrawal.
    static std::array<QRect, columnCount> columnRects(const QSize& size, bool withdrawalPending);
    static QRect cancelRect(const QSize& size);

    explicit CashierHistoryCell(QWidget* parent = nullptr);
    ~CashierHistoryCell() override;

    const std::optional<Transaction>& transaction() const { return transaction_; }
    void setTransaction(const Transaction& transaction) { transaction_ = transaction; }
    const Look& look() const { return look_; }
    Button* cancelWithdraw() const { return cancelWithdraw_; }

    // Fills the row from its transaction.
    void configureTransaction();
    // The cancel button: asks the room to cancel the pending withdrawal in the row's currency.
    std::function<bool(int currencyID)> onCancel;
    bool cancelTapped();

    void localize() override;

protected:
    void setupView() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A column's text cut into lines and shaped, kept until the text or the row's size changes.
    struct Shaped {
        QRect rect;
        QList<ShapedLine> lines;
    };
    void shapeColumns();

    std::optional<Transaction> transaction_;
    Look look_;
    Button* cancelWithdraw_ = nullptr;
    QFont font_;
    double lineHeight_ = 0;
    double ascent_ = 0;
    std::array<Shaped, columnCount> shaped_;
    bool shapedValid_ = false;
};
