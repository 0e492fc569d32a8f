#pragma once

#include "widgets/SettingContainerView.h"

#include <functional>

class Button;
class CoolEditableTextField;

// The player-to-player transfer panel of the cashier tab: the amount, the recipient's name and
// the transfer button. The panel only collects the two texts; the cashier tab reads them, sends
// the transfer and empties them.
class P2PTransferView : public SettingContainerView {
    Q_OBJECT
public:
    explicit P2PTransferView(QWidget* parent = nullptr);

    Button* transferButton() const { return transferButton_; }
    CoolEditableTextField* amountTf() const { return amountTf_; }
    CoolEditableTextField* playerName() const { return playerName_; }

    // Set by the cashier tab; run by the button. Answers whether a transfer was sent.
    std::function<bool()> onTransferTap;
    bool transferTapped();

    void localize() override;
    // The amount field names the selected currency, the one a transfer moves.
    void showCurrency();

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitTitle();

    Button* transferButton_ = nullptr;
    CoolEditableTextField* amountTf_ = nullptr;
    CoolEditableTextField* playerName_ = nullptr;
};
