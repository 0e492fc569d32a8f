#pragma once

// Tipping the dealer: two options side by side, each a picture over a titled button (strip the
// dealer on the left, replace the dealer on the right), "OR" between them and a close button.
// The popup only displays the table's dealer status; the table window connects the three
// buttons to its own actions, which send the tips and hide the popup.

#include "engine/core/Currency.h"
#include "widgets/popups/QivPopup.h"

#include <memory>

class Button;
class DealerOptionView;
class LabelText;
struct DealerStatus;

class DealerPopupView : public QivPopup {
    Q_OBJECT
public:
    explicit DealerPopupView(const QSizeF& size);

    std::shared_ptr<DealerStatus> dealerStatus() const { return dealerStatus_; }
    void setDealerStatus(const std::shared_ptr<DealerStatus>& status) { dealerStatus_ = status; }
    // The table's currency, in which the tips are (not the lobby's choice of currency).
    void setTipCurrency(const Currency& currency) { tipCurrency_ = currency; }
    // Titles and pictures of both options from the dealer status.
    void updateDealerOptions();

    Button* closeButton() const { return closeButton_; }
    DealerOptionView* option1() const { return option1_; }
    DealerOptionView* option2() const { return option2_; }
    LabelText* orLabel() const { return orLabel_; }

    // The title of an option for a tip in smallest units of `currency`, written as every amount
    // is ("Tip $0.50 To Strip Dealer").
    static QString tipTitle(qint64 tip, const Currency& currency, const QString& what);

public slots:
    // Esc closes as the close button does.
    void dismiss() override { emit closeDealerButtonTapped(); }

signals:
    void closeDealerButtonTapped();
    void tipUpgradeTapped();
    void tipChangeTapped();

protected:
    void setupView() override;
    void localize() override;

private:
    std::shared_ptr<DealerStatus> dealerStatus_;
    Currency tipCurrency_;
    Button* closeButton_;
    DealerOptionView* option1_;
    DealerOptionView* option2_;
    LabelText* orLabel_;
};
