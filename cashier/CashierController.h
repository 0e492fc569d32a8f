#pragma once

#include "cashier/CashierHistoryView.h"
#include "cashier/GatewayView.h"
#include "cashier/P2PTransferView.h"
#include "engine/cashier/CashierListenerDelegate.h"
#include "widgets/SectionTitleView.h"
#include "widgets/SpendingControl.h"
#include "widgets/controllers/BaseController.h"

#include <QPointer>

// The cashier tab of the lobby root: up to four panels in three columns, each switched on by the
// skin: the withdraw form over the deposit form (each built from the room's gateways), the
// transaction history, and the transfer to another player. Each time the tab is shown it asks
// for the history afresh and starts both forms anew. It answers the room's cashier results
// (a deposit page to open, a result, a pending withdrawal) with messages to the player, and
// every control that spends (withdraw, deposit, transfer, cancel) waits for that answer.
class CashierController : public BaseController, public CashierListenerDelegate {
    Q_OBJECT
public:
    static constexpr int oneCellWidth = 280;

    explicit CashierController(QObject* parent = nullptr);
    ~CashierController() override;

    GatewayView* withdrawView() const { return withdrawView_; }
    GatewayView* depositView() const { return depositView_; }
    CashierHistoryView* cashierView() const { return cashierView_; }
    P2PTransferView* p2pTransfer() const { return p2pTransfer_; }
    SpendingControl* transferSpending() const { return transferSpending_; }

    void localize() override;
    // Reads the transfer panel, checks the amount and sends; false when nothing was sent.
    bool sendTransfer();
    // A gateway was chosen in a form: its column takes that gateway's height.
    void layoutGatewayColumn(GatewayViewType type, const GatewayResponseInfo& gateway);

    // CashierListenerDelegate.
    void openDepositPage(const QString& url, bool open) override;
    void showCashierResult(const CashierResult& result) override;
    void showWithdrawalResult(const WithdrawalResult& result) override;

protected:
    QWidget* loadView() override;
    void setupController() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void viewDidAppear();
    void updateViewWithNotification(const Notification& notification);
    // Every control that waits for the room works again.
    void answered();
    // The control that sent `command` works again (all of them for an answer that names none).
    void answered(const QString& command);
    // The form that sent `command` empties what was typed into it.
    void startClean(const QString& command);
    // A message over the main window's content (the root's view).
    void showRootMessage(const QString& title, const QString& message);
    SectionTitleView* titleOver(QWidget* panel, const QString& name);

    QPointer<GatewayView> withdrawView_;
    QPointer<CashierHistoryView> cashierView_;
    QPointer<GatewayView> depositView_;
    QPointer<P2PTransferView> p2pTransfer_;
    QPointer<SectionTitleView> cashierTitle_;
    QPointer<SectionTitleView> depositTitle_;
    QPointer<SectionTitleView> withdrawTitle_;
    QPointer<SectionTitleView> p2pTransferTitle_;
    QPointer<SpendingControl> transferSpending_;
};
