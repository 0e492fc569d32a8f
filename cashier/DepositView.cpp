/*
 * Lays out a compact deposit form and sends the deposit through the socket. The gateway picked in
 * the chooser is copied into selectedGateway_, which then decides which inputs are enabled or
 * shown and under which name the deposit goes out. The widgets exist only once setupView() has
 * run, so startClean() and localize() test amountTextField_ first and return while it is null.
 * With an empty gateway list selectedGateway_ stays unset and depositTapped() answers false.
 */
#include "cashier/DepositView.h"

#include "cashier/CashierAmount.h"
#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/PopupButton.h"
#include "widgets/SpendingControl.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QGraphicsOpacityEffect>

namespace {
// Both the chooser's entries and the lookup in selectGateway() go through here, so a gateway whose
// titles give no current text is listed, and found again, by its name.
QString titleOf(const GatewayResponseInfo& g)
{
    const QString t = currentText(g.titles);
    return t.isEmpty() ? g.name : t;
}
} // namespace

DepositView::DepositView(const QList<GatewayResponseInfo>& options, QWidget* parent)
    : SettingContainerView(parent), options_(options)
{
    connect(UserManager::shared(), &UserManager::sessionEnded, this, &DepositView::startClean);
}

void DepositView::startClean()
{
    // The connection is made in the constructor, so a session can end before setupView() has made
    // the fields; there is then nothing to forget.
    if (!amountTextField_)
        return;
    amountTextField_->clear();
    promoCodeTF_->clear();
    spending_->answered();
    // The steps below need a first gateway, and first() must not be called on an empty list.
    if (options_.isEmpty())
        return;
    // Setting the index in code does not emit activated, so selectGateway() does not run; the
    // stored gateway and the state of the inputs have to be brought back explicitly.
    btn_->setCurrentIndex(0);
    selectedGateway_ = options_.first();
    applySelectedGateway();
}

void DepositView::setupView()
{
    SettingContainerView::setupView();
    setObjectName(QStringLiteral("depositView"));
    typeLabel_ = new CoolEditableTextField(this);
    amountTextField_ = new CoolEditableTextField(this);
    amountTextField_->setObjectName(QStringLiteral("depositAmount"));
    promoCodeTF_ = new CoolEditableTextField(this);
    promoCodeTF_->setObjectName(QStringLiteral("promoCode"));
    depositLabelHintText_ = new LabelText(this);
    depositLabelHintText_->hide();
    btn_ = new PopupButton(this);
    btn_->setObjectName(QStringLiteral("gatewayPopup"));
    for (const auto& g : options_)
        btn_->addItem(titleOf(g));
    btn_->setCurrentIndex(options_.isEmpty() ? -1 : 0);
    connect(btn_, &QComboBox::activated, this, [this] { selectGateway(btn_->currentText()); });

    anchors(typeLabel_).left.equalToSuperview().offset(20);
    anchors(typeLabel_).right.equalToSuperview().offset(-20);
    anchors(typeLabel_).height.equalTo(32);
    anchors(typeLabel_).top.equalTo(anchors(topHeaderView()).bottom).offset(8);
    anchors(btn_).pinEdges(typeLabel_);
    // Each field hangs 8 below the one before it. Measured from the header's bottom, the chooser
    // row starts at 8 and is 32 high, so the amount starts at 48 and, being 40 high, puts the
    // promo code at 96.
    QWidget* above = typeLabel_;
    QColor bg = Colors::greyDarkBg();
    bg.setAlphaF(0.65);
    for (CoolEditableTextField* f : {amountTextField_, promoCodeTF_}) {
        anchors(f).left.equalToSuperview().offset(20);
        anchors(f).right.equalToSuperview().offset(-20);
        anchors(f).height.equalTo(40);
        anchors(f).top.equalTo(anchors(above).bottom).offset(8);
        f->setBackgroundColor(bg);
        above = f;
    }
    typeLabel_->setBackgroundColor(Qt::transparent);
    btn_->addArrow();

    depositBtn_ = new Button(this);
    depositBtn_->setObjectName(QStringLiteral("depositButton"));
    depositBtn_->setTitle(String::deposit(), Qt::white, 14, 18);
    depositBtn_->applyType(ButtonKind::normal);
    // The bool from depositTapped() is handed on, so the control learns whether a deposit went out
    // or the form refused it.
    spending_ = SpendingControl::attach(depositBtn_, this, [this] { return depositTapped(); });
    anchors(depositBtn_).right.equalTo(anchors(amountTextField_).right);
    anchors(depositBtn_).width.equalTo(80);
    anchors(depositBtn_).height.equalTo(40);
    anchors(depositBtn_).bottom.equalToSuperview().offset(-20);

    amountTextField_->placeholder = QString();
    amountTextField_->applyPlaceholder();
    promoCodeTF_->placeholder = QString();
    promoCodeTF_->applyPlaceholder();
    if (!options_.isEmpty()) {
        selectedGateway_ = options_.first();
        applySelectedGateway();
    } else {
        // Nothing to deposit with: the form says nothing can be done and takes no input.
        amountTextField_->setEnabled(false);
        promoCodeTF_->hide();
        depositBtn_->hide();
    }
    // Comes last because it writes to both text fields; it puts the real prompts in place of the
    // empty placeholders set above.
    localize();
}

void DepositView::localize()
{
    if (!amountTextField_)
        return;
    amountTextField_->setPlaceholderText(String::depositAmount() + QStringLiteral(" (")
                                         + Skin::shared()->selectedCurrency().displayName + QLatin1Char(')'));
    promoCodeTF_->setPlaceholderText(String::promoCode() + QLatin1Char(' ') + String::optionalMark());
}

void DepositView::selectGateway(const QString& title)
{
    for (const auto& g : options_)
        if (titleOf(g) == title) {
            selectedGateway_ = g;
            applySelectedGateway();
            return;
        }
}

void DepositView::applySelectedGateway()
{
    if (!selectedGateway_)
        return;
    const GatewayResponseInfo& g = *selectedGateway_;
    // The opacity effect is made on the first call and found again on later ones, so changing
    // gateways adjusts a single effect. The field owns it once it is set.
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(amountTextField_->graphicsEffect());
    if (!fade) {
        fade = new QGraphicsOpacityEffect(amountTextField_);
        amountTextField_->setGraphicsEffect(fade);
    }
    if (g.isVoucher) {
        fade->setOpacity(0.3);
        amountTextField_->setEnabled(false);
    } else {
        // Back to full strength after a voucher gateway, whichever gateway follows.
        fade->setOpacity(1);
        amountTextField_->setEnabled(true);
        promoCodeTF_->setVisible(g.name == QLatin1String("extPayments"));
    }
    depositBtn_->setVisible(g.showsSubmit);
}

bool DepositView::depositTapped()
{
    if (!selectedGateway_)
        return false;
    const GatewayResponseInfo& g = *selectedGateway_;
    qint64 units = 0;
    if (!g.isVoucher) {
        QString why;
        // An unreadable amount gives no value and leaves the reason in why, which is shown as the
        // refusal. A voucher skips this reading, so its units stay 0 whatever the amount field
        // holds.
        const auto read = CashierAmount::read(amountTextField_->text(), Skin::shared()->selectedCurrency().multiplier,
                                              String::inputDepositAmount(), &why);
        if (!read) {
            if (showError)
                showError(String::error(), why);
            else
                showMessage(String::error(), why, window());
            return false;
        }
        units = *read;
    }
    Socket::shared()->deposit(units, g.name, promoCodeTF_->text(), Skin::shared()->selectedCurrency().currencyID);
    return true;
}
