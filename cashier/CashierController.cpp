/*
 * Builds the cashier tab's panels, sends the player's requests to the socket and turns the room's
 * answers into messages. setupController creates the panels and wires their callbacks; after that,
 * requests leave through the panels' buttons, and replies come back through the delegate methods
 * and the history notification. A reply first releases the control that sent the command, then
 * empties its form if the command went through, and only then shows a message. The skin may leave
 * out either gateway form, so their pointers can be null and are tested before use.
 */
#include "cashier/CashierController.h"

#include "cashier/CashierAmount.h"
#include "cashier/CashierHistoryView.h"
#include "cashier/GatewayView.h"
#include "cashier/P2PTransferView.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CashierManager.h"
#include "engine/cashier/TransactionList.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/BaseView.h"
#include "widgets/Buttons.h"
#include "widgets/ExternalLink.h"
#include "widgets/Labels.h"
#include "widgets/SectionTitleView.h"
#include "widgets/SpendingControl.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QEvent>

#include <any>

CashierController::CashierController(QObject* parent) : BaseController(parent) {}

// Undoes addCashierDelegate from setupController: the handler is shared and goes on without this
// tab, so it must not keep a pointer to it.
CashierController::~CashierController() { ServerMessageHandler::shared()->removeCashierDelegate(this); }

QWidget* CashierController::loadView()
{
    auto* view = BaseView::make<BaseView>();
    view->setObjectName(QStringLiteral("cashierTab"));
    const SkinConfig& skin = Skin::current();
    // The skin's own background needs both the custom colours flag and a palette; if either is
    // missing the solid navigation colour is used, and a null palette is never dereferenced.
    view->setBackgroundColor(skin.usesCustomColors && skin.palette ? skin.palette->mainBackground : Colors::navigationSolid());
    return view;
}

// The title is tied to the panel's edges, so it follows when the panel moves or changes width. Its
// 30 of height and the gap of 6 take 36 of the 38 that the panels leave above them: a panel at 38
// has its title from 2 to 32.
SectionTitleView* CashierController::titleOver(QWidget* panel, const QString& name)
{
    auto* title = BaseView::make<SectionTitleView>(view());
    title->setObjectName(name);
    anchors(title).left.equalTo(anchors(panel).left);
    anchors(title).width.equalTo(anchors(panel).width);
    anchors(title).height.equalTo(30);
    anchors(title).bottom.equalTo(anchors(panel).top).offset(-6);
    return title;
}

// The order of the blocks matters, because each panel is anchored to one made before it: deposit
// to withdraw, history to a form, transfer to the history. The panels start with what
// CashierManager already holds; later changes come by signal and notification.
void CashierController::setupController()
{
    QWidget* root = view();
    const SkinConfig& skin = Skin::current();
    CashierManager* cashier = CashierManager::shared();

    // The withdraw form, and the deposit form under it, in one column.
    if (skin.cashierShowsWithdraw) {
        withdrawView_ = BaseView::make<GatewayView>(GatewayViewType::withdraw, cashier->withdrawResponse(), root);
        // The form opens at the height of the first gateway for the currency; with no gateway
        // there is nothing to measure, and the column is 108 high.
        const auto first = currentCurrencyGateways(cashier->withdrawResponse());
        anchors(withdrawView_).left.equalToSuperview().offset(20);
        anchors(withdrawView_).top.equalToSuperview().offset(38);
        anchors(withdrawView_).width.equalTo(oneCellWidth);
        // layoutGatewayColumn finds this constraint by its identifier, so the string here and the
        // one there must stay the same, or the column no longer follows the chosen gateway.
        anchors(withdrawView_).height.equalTo(first.isEmpty() ? 108 : GatewayView::columnHeight(first.first(), oneCellWidth))
            .identifier(QStringLiteral("columnHeight"));
        withdrawTitle_ = titleOver(withdrawView_, QStringLiteral("withdrawTitle"));
        withdrawView_->onNewGateway = [this](const GatewayResponseInfo& g) { layoutGatewayColumn(GatewayViewType::withdraw, g); };
    }
    if (skin.cashierShowsDeposit) {
        depositView_ = BaseView::make<GatewayView>(GatewayViewType::deposit, cashier->depositResponse(), root);
        const auto first = currentCurrencyGateways(cashier->depositResponse());
        anchors(depositView_).left.equalToSuperview().offset(20);
        // Hanging from the withdraw form's bottom, the deposit form moves down or up whenever that
        // form changes height. Both branches leave the same 38 for the title.
        if (withdrawView_)
            anchors(depositView_).top.equalTo(anchors(withdrawView_).bottom).offset(38);
        else
            anchors(depositView_).top.equalToSuperview().offset(38);
        anchors(depositView_).width.equalTo(oneCellWidth);
        anchors(depositView_).height.equalTo(first.isEmpty() ? 108 : GatewayView::columnHeight(first.first(), oneCellWidth))
            .identifier(QStringLiteral("columnHeight"));
        depositTitle_ = titleOver(depositView_, QStringLiteral("depositTitle"));
        depositView_->onNewGateway = [this](const GatewayResponseInfo& g) { layoutGatewayColumn(GatewayViewType::deposit, g); };
    }
    for (GatewayView* form : {withdrawView_.data(), depositView_.data()})
        if (form)
            form->showError = [this](const QString& title, const QString& message) { showAlert(title, message, {}); };
    // With this as the context object, Qt drops the connection when the controller goes, so the
    // lambda never runs on a dead one.
    connect(cashier, &CashierManager::gatewaysChanged, this, [this] {
        if (withdrawView_)
            withdrawView_->setGateways(CashierManager::shared()->withdrawResponse());
        if (depositView_)
            depositView_->setGateways(CashierManager::shared()->depositResponse());
    });

    // The history.
    cashierView_ = BaseView::make<CashierHistoryView>(root);
    anchors(cashierView_).top.equalToSuperview().offset(38);
    anchors(cashierView_).bottom.equalToSuperview().offset(-32);
    anchors(cashierView_).width.equalTo(390);
    if (withdrawView_)
        anchors(cashierView_).left.equalTo(anchors(withdrawView_).right).offset(20);
    else if (depositView_)
        anchors(cashierView_).left.equalTo(anchors(depositView_).right).offset(20);
    else
        anchors(cashierView_).left.equalToSuperview().offset(20);
    // The panel is made even for a skin that hides it, since the session handler below uses it
    // without a check. Only the title is left out.
    if (skin.cashierShowsHistory)
        cashierTitle_ = titleOver(cashierView_, QStringLiteral("historyTitle"));
    else
        cashierView_->hide();
    cashierView_->setTransactions(cashier->transactions());
    // The request is sent each time, so the answer is always true; false would mean, by the
    // contract of onCancel, that nothing was sent.
    cashierView_->onCancel = [](int currencyID) {
        Socket::shared()->cancelWithdrawal(currencyID);
        return true;
    };

    // The transfer.
    p2pTransfer_ = BaseView::make<P2PTransferView>(root);
    p2pTransfer_->setObjectName(QStringLiteral("p2pTransfer"));
    anchors(p2pTransfer_).top.equalToSuperview().offset(38);
    anchors(p2pTransfer_).height.equalTo(220);
    // Multiplied before dividing, in whole numbers: 280 * 3 / 4 = 210.
    anchors(p2pTransfer_).width.equalTo(oneCellWidth * 3 / 4);
    if (skin.cashierShowsHistory)
        anchors(p2pTransfer_).left.equalTo(anchors(cashierView_).right).offset(20);
    else
        anchors(p2pTransfer_).left.equalToSuperview().offset(20);
    if (skin.cashierShowsTransfer)
        p2pTransferTitle_ = titleOver(p2pTransfer_, QStringLiteral("transferTitle"));
    else
        p2pTransfer_->hide();
    // A click runs through the spending control to transferTapped, while the sending itself is
    // left to this callback, so the panel needs no knowledge of the socket.
    p2pTransfer_->onTransferTap = [this] { return sendTransfer(); };
    transferSpending_ = SpendingControl::attach(p2pTransfer_->transferButton(), this, [this] { return p2pTransfer_->transferTapped(); });

    addListener(&CashierController::updateViewWithNotification, NotificationNames::transactionHistoryReceived);
    // Registered only after the panels exist, so an answer from the room finds the controls it has
    // to release.
    ServerMessageHandler::shared()->addCashierDelegate(this);
    // The player's session ended: his history, a transfer he typed and the forms' entries go,
    // and nothing he sent is waited for any more.
    connect(UserManager::shared(), &UserManager::sessionEnded, this, [this] {
        // The manager's list is emptied as well as the view's, because a tab set up later fills
        // its history from the manager.
        CashierManager::shared()->setTransactions({});
        cashierView_->setTransactions({});
        p2pTransfer_->amountTf()->clear();
        p2pTransfer_->playerName()->clear();
        for (GatewayView* form : {withdrawView_.data(), depositView_.data()})
            if (form)
                form->rebuildGatewayForm();
        answered();
    });
    // The titles are created without text and get it here, so this has to come after all of them
    // are made.
    localize();
}

// Only a Show event of the tab's own view counts; those of other watched objects just pass
// through. The event goes on to the base class in either case, and its result is the one returned.
bool CashierController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::Show)
        viewDidAppear();
    return BaseController::eventFilter(watched, event);
}

// The history is only requested here. The answer comes later as a notification to
// updateViewWithNotification, and the previous rows stay on screen until then.
void CashierController::viewDidAppear()
{
    Socket::shared()->getTransactionHistory();
    if (depositView_)
        depositView_->rebuildGatewayForm();
    if (withdrawView_)
        withdrawView_->rebuildGatewayForm();
    if (p2pTransfer_)
        p2pTransfer_->showCurrency();
}

// A title exists only if the skin shows its panel, so each one is tested separately.
void CashierController::localize()
{
    if (cashierTitle_)
        cashierTitle_->titleLabel()->setText(String::history());
    if (depositTitle_)
        depositTitle_->titleLabel()->setText(String::deposit());
    if (p2pTransferTitle_)
        p2pTransferTitle_->titleLabel()->setText(String::transfer());
    if (withdrawTitle_)
        withdrawTitle_->titleLabel()->setText(String::withdraw());
    for (GatewayView* form : {withdrawView_.data(), depositView_.data()})
        if (form)
            form->localize();
    if (p2pTransfer_)
        p2pTransfer_->localize();
}

void CashierController::updateViewWithNotification(const Notification& notification)
{
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so such a notification is ignored and the rows stay as they are.
    const auto* list = std::any_cast<TransactionList>(&notification.object());
    if (!list || !cashierView_)
        return;
    cashierView_->setTransactions(*list);
}

// Only the constant of the existing height constraint changes; no constraint is added or removed.
// A choice for a form the skin leaves out does nothing.
void CashierController::layoutGatewayColumn(GatewayViewType type, const GatewayResponseInfo& gateway)
{
    GatewayView* form = type == GatewayViewType::deposit ? depositView_.data() : withdrawView_.data();
    if (!form)
        return;
    for (const ConstraintPtr& c : Anchors::constraints(form))
        if (c->identifier() == QLatin1String("columnHeight"))
            c->setConstant(GatewayView::columnHeight(gateway, oneCellWidth));
    // The move is animated only while the tab can be seen; for a hidden tab just the new constant
    // is set.
    if (isViewLoaded() && view()->isVisible())
        Anchors::layoutAnimated(view(), 0.3);
}

bool CashierController::sendTransfer()
{
    // The currency is read at the moment of sending, so the multiplier used for the amount and the
    // currencyID sent with it come from the same selection.
    const Currency currency = Skin::shared()->selectedCurrency();
    QString why;
    // An empty result means the text was not accepted as an amount, and the reason is then taken
    // from why. Nothing is sent, and false tells the caller so.
    const auto units = CashierAmount::read(p2pTransfer_->amountTf()->text(), currency.multiplier, String::inputTransferAmount(), &why);
    if (!units) {
        showRootMessage(String::error(), why);
        return false;
    }
    // The fields keep what was typed until the room has taken the transfer (a refusal, "There
    // is no player named ...", leaves it to be mended).
    Socket::shared()->sendMoney(*units, p2pTransfer_->playerName()->text(), currency.currencyID);
    return true;
}

// Releases just the control behind the command, so a withdrawal still waiting is not freed by the
// answer to a transfer. An unknown command releases everything: better than leaving a control
// waiting for an answer that can't be matched to it.
void CashierController::answered(const QString& command)
{
    if (command.isEmpty()) {
        answered();
        return;
    }
    if (command == QLatin1String("withdraw") || command == QLatin1String("deposit")) {
        GatewayView* form = command == QLatin1String("withdraw") ? withdrawView_.data() : depositView_.data();
        if (form && form->spendingControl())
            form->spendingControl()->answered();
    } else if (command == QLatin1String("sendMoney")) {
        if (transferSpending_)
            transferSpending_->answered();
    } else if (command == QLatin1String("cancelWithdrawal")) {
        if (cashierView_)
            cashierView_->cancelAnswered();
    } else {
        answered();
    }
}

// Unlike answered, an empty or unknown command does nothing here, so an answer that can't be
// matched never wipes what the player typed. A cancellation has no typed input and needs no
// branch.
void CashierController::startClean(const QString& command)
{
    if (command == QLatin1String("withdraw") && withdrawView_)
        withdrawView_->rebuildGatewayForm();
    else if (command == QLatin1String("deposit") && depositView_)
        depositView_->rebuildGatewayForm();
    else if (command == QLatin1String("sendMoney") && p2pTransfer_) {
        p2pTransfer_->amountTf()->clear();
        p2pTransfer_->playerName()->clear();
    }
}

// Releases the controls whether or not they were waiting. Used at the end of a session and for
// answers that can't be tied to one control.
void CashierController::answered()
{
    for (GatewayView* form : {withdrawView_.data(), depositView_.data()})
        if (form && form->spendingControl())
            form->spendingControl()->answered();
    if (transferSpending_)
        transferSpending_->answered();
    if (cashierView_)
        cashierView_->cancelAnswered();
}

// The form is released and emptied even when no page is opened. The success message comes only
// after openOrTell has returned true, so the player isn't sent to a browser page that didn't open.
void CashierController::openDepositPage(const QString& url, bool open)
{
    // The deposit goes on on its page: the form has done its part.
    answered(QStringLiteral("deposit"));
    startClean(QStringLiteral("deposit"));
    // Only a web address is opened: a deposit page is never a local file or a program.
    if (!open || !ExternalLink::openOrTell(url, view()))
        return;
    showRootMessage(String::success(), String::browserOpenedToContinue().arg(String::deposit()));
}

void CashierController::showCashierResult(const CashierResult& result)
{
    // A form whose money moved starts clean, so a second click sends nothing again; a refused
    // one keeps what the player typed.
    answered(result.command);
    if (result.done())
        startClean(result.command);
    // The controls and the form are settled before the alert, so neither depends on when the
    // player closes it. The text is the one carried by the result; only the title is chosen here.
    showAlert(result.done() ? String::success() : String::error(), result.text, {});
}

// Any answer releases the withdraw button, but only a pending withdrawal empties the form and is
// announced. For any other state the entries stay and this method shows nothing.
void CashierController::showWithdrawalResult(const WithdrawalResult& result)
{
    answered(QStringLiteral("withdraw"));
    if (!result.pending())
        return;
    startClean(QStringLiteral("withdraw"));
    showAlert(String::success(), String::withdrawalPending(), {});
}

void CashierController::showRootMessage(const QString& title, const QString& message)
{
    // Before the view is loaded there is no window to put the message over, so it is dropped.
    if (isViewLoaded())
        showMessage(title, message, view()->window());
}
