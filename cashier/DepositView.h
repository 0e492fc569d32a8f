#pragma once

#include "engine/cashier/GatewayResponseInfo.h"
#include "widgets/SettingContainerView.h"

#include <QList>

#include <functional>
#include <optional>

class Button;
class CoolEditableTextField;
class LabelText;
class PopupButton;
class SpendingControl;

// A compact deposit form: a chooser of the deposit gateways, the amount, an optional promo code
// and the deposit button. A voucher gateway takes no amount (it sends 0, its code is the promo);
// the outside payment service "extPayments" shows the promo-code field. The cashier tab deposits
// through its gateway forms instead; this form stands alone where a screen wants one gateway
// chooser and no per-gateway fields. When the player's session ends the form starts again: no
// amount, no code, the first gateway.
class DepositView : public SettingContainerView {
    Q_OBJECT
public:
    // The gateways offered, read once.
    explicit DepositView(const QList<GatewayResponseInfo>& options, QWidget* parent = nullptr);

    const QList<GatewayResponseInfo>& options() const { return options_; }
    const std::optional<GatewayResponseInfo>& selectedGateway() const { return selectedGateway_; }
    PopupButton* gatewayPopup() const { return btn_; }
    CoolEditableTextField* amountTextField() const { return amountTextField_; }
    CoolEditableTextField* promoCodeTF() const { return promoCodeTF_; }
    Button* depositBtn() const { return depositBtn_; }
    SpendingControl* spendingControl() const { return spending_; }

    // Chooses the first gateway whose title is `title`; nothing changes when none is.
    void selectGateway(const QString& title);
    // Checks the amount and sends the deposit; false when nothing was sent.
    bool depositTapped();
    // Shows a refusal; by default a message over the window.
    std::function<void(const QString& title, const QString& message)> showError;

    void localize() override;
    // Forgets what the last player typed and chose (the session ended).
    void startClean();

protected:
    void setupView() override;

private:
    void applySelectedGateway();

    QList<GatewayResponseInfo> options_;
    std::optional<GatewayResponseInfo> selectedGateway_;
    CoolEditableTextField* typeLabel_ = nullptr;
    CoolEditableTextField* amountTextField_ = nullptr;
    CoolEditableTextField* promoCodeTF_ = nullptr;
    Button* depositBtn_ = nullptr;
    PopupButton* btn_ = nullptr;
    LabelText* depositLabelHintText_ = nullptr;
    SpendingControl* spending_ = nullptr;
};
