#pragma once

// Buying chips at a cash table: the balance available in the table's currency, min and max
// buttons, a field for the amount, a confirm button, a stopwatch with the seconds left and a
// close button. The engine's BuyChipsManager, made for the table at each show, supplies the
// limits and judges the amount; the popup sends the purchase itself. Closing it while the player
// has no chips at the table also tells the room he leaves the seat.

#include "widgets/popups/QivPopup.h"

#include <QPointer>

#include <memory>

class AspectFitImage;
class BuyChipsManager;
class Button;
class CoolEditableTextField;
class LabelText;
class SpendingControl;
class QTimer;
class ActiveTableModel;

class BuyChipsPopup : public QivPopup {
    Q_OBJECT
public:
    // Seconds the player has when he opens the popup himself.
    static constexpr int kOwnRequestSeconds = 30;

    explicit BuyChipsPopup(const QSizeF& size);
    ~BuyChipsPopup() override;

    // Shows the popup for `table` over `view`, counting down `seconds`. Nothing happens while it
    // is already shown, or when the time has run out already (below 1 second); then false.
    bool showBuyChips(const std::shared_ptr<const ActiveTableModel>& table, int seconds, QWidget* view);

    // The steps of a show.
    void startBuyCountdown(int seconds);
    void updateBuyChips();

    BuyChipsManager* manager() const { return manager_.get(); }
    std::shared_ptr<const ActiveTableModel> activeTable() const { return activeTable_; }
    int time() const { return time_; }
    bool isShown() const { return isShown_; }

    LabelText* titleLabel() const { return title_; }
    LabelText* descLabel() const { return descLabel_; }
    Button* minButton() const { return minButton_; }
    Button* maxButton() const { return maxButton_; }
    Button* confirmButton() const { return confirmButton_; }
    Button* closeButton() const { return closeButton_; }
    CoolEditableTextField* amountTF() const { return amountTF_; }
    LabelText* tickTockLabel() const { return tickTockLabel_; }

public slots:
    void minOrMax(int tag);
    void confirm();
    void close();
    void tick();
    void hide() override;
    // Esc closes as the close button does.
    void dismiss() override { close(); }
    // Keeps only digits and the separators of the player's numbers in the field and tells the
    // manager.
    void controlTextDidChange();

protected:
    void setupView() override;
    void localize() override;

private:
    void updateDisplay();
    // The title and the confirm button's caption in the player's language.
    void setTexts();
    // Sends the purchase of the typed amount and hides; false when the amount is refused.
    bool sendPurchase();
    void stopTimer();
    QString fieldAmountText() const;

    std::unique_ptr<BuyChipsManager> manager_;
    std::shared_ptr<const ActiveTableModel> activeTable_;
    QTimer* timer_ = nullptr;
    int time_ = kOwnRequestSeconds;
    LabelText* title_;
    LabelText* descLabel_;
    Button* minButton_;
    Button* maxButton_;
    Button* confirmButton_;
    SpendingControl* confirmSpend_ = nullptr;
    CoolEditableTextField* amountTF_;
    AspectFitImage* tickTockImage_;
    LabelText* tickTockLabel_;
    Button* closeButton_;
    QWidget* stack_;
    bool isShown_ = false;
};
