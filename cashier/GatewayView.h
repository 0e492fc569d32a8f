#pragma once

#include "engine/cashier/GatewayResponseInfo.h"
#include "widgets/SettingContainerView.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class AspectFitImage;
class Button;
class CoolEditableTextField;
class LabelText;
class QComboBox;
class SpendingControl;

// Original name: GatewayViewType.
enum class GatewayViewType { withdraw = 0, deposit = 1 };
QString buttonText(GatewayViewType type);

// A withdrawal or deposit form built from the room's description of its payment gateways: a
// chooser of the selected currency's gateways in the header (or the gateway's name when there
// is only one), one input per field of the chosen gateway (a choice field shows its choices),
// the gateway's note and the submit button.
//
// Typed values are kept by field key (hashMap) and the amount apart; a rebuild (a gateway
// chosen, the currency changed, the tab shown again) starts the form afresh. The amount is read
// in the player's number conventions, exactly, in the currency's smallest unit (see Amount).
// Submit checks the amount (and, for a withdrawal, the balance and the mandatory fields), then
// sends; it answers once: the button waits for the room's answer (spendingControl()).
class GatewayView : public SettingContainerView {
    Q_OBJECT
public:
    GatewayView(GatewayViewType type, const QList<GatewayResponseInfo>& gateways, QWidget* parent = nullptr);

    GatewayViewType type() const { return type_; }
    const QList<GatewayResponseInfo>& gateways() const { return gateways_; }
    // New descriptions from the room: the chooser is filled again and the first gateway chosen.
    void setGateways(const QList<GatewayResponseInfo>& gateways);
    // The chosen gateway of the selected currency, if there is one.
    std::optional<GatewayResponseInfo> selectedGateway() const;
    int selectedGatewayIndex() const { return selectedGatewayIndex_; }

    Button* submitButton() const { return submitButton_; }
    SpendingControl* spendingControl() const { return spending_; }
    QComboBox* gatewayChooser() const { return chooser_; }
    const QList<CoolEditableTextField*>& textfields() const { return textfields_; }
    const QHash<QString, QString>& hashMap() const { return hashMap_; }
    QString amount() const { return amount_; }
    LabelText* noteLabel() const { return noteLabel_; }

    // Told the newly chosen gateway (the cashier tab resizes the column).
    std::function<void(const GatewayResponseInfo&)> onNewGateway;
    // Shows a refusal (the engine's modal popup in the design).
    std::function<void(const QString& title, const QString& message)> showError;

    // The column height a gateway needs at a width: its note, 34 per field and 108.
    static int columnHeight(const GatewayResponseInfo& gateway, int width);

    void rebuildGatewayForm();
    // The texts in the current language (what was typed and chosen is kept).
    void localize() override;
    void selectGateway(int index);
    void resetToFirstGateway();
    // Keeps the value of an input (its tag is its field's index).
    void storeFieldValue(QWidget* control, const QString& text);
    // Checks and sends; false when nothing was sent (a refusal was shown).
    bool submitGateway();

protected:
    void setupView() override;

private:
    void fillChooser();
    void handleCurrencyChanged();
    QWidget* buildFieldInput(const GatewayFieldItem& field, int index);
    bool submitWithdrawal(qint64 units, const std::optional<QJsonObject>& bankingInfo, const GatewayResponseInfo& gateway);
    bool submitDeposit(qint64 units, const GatewayResponseInfo& gateway);
    void refuse(const QString& message);

    GatewayViewType type_;
    QList<GatewayResponseInfo> gateways_;
    Button* submitButton_ = nullptr;
    SpendingControl* spending_ = nullptr;
    QList<CoolEditableTextField*> textfields_;
    QHash<QString, QString> hashMap_;
    QString amount_;
    int selectedGatewayIndex_ = 0;
    LabelText* noteLabel_ = nullptr;
    QComboBox* chooser_ = nullptr;
    AspectFitImage* chooserArrow_ = nullptr;
};
