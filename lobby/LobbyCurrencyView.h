#pragma once

#include "widgets/BaseView.h"

class CurrencyButton;

// The lobby's two-currency switch, shown beside the logo on skins that use it in place of the
// currency dropdown. A click on a currency's icon chooses it, repaints both buttons and writes
// the engine's "Currency" filter at once, as the dropdown does; the switch also writes the first
// currency when it is built. The two currencies are fixed (engine ids 16 and 18).
class LobbyCurrencyView : public BaseView {
    Q_OBJECT
public:
    static constexpr int firstCurrencyID = 16;
    static constexpr int secondCurrencyID = 18;
    static constexpr double buttonWidth = 80;

    explicit LobbyCurrencyView(QWidget* parent = nullptr);

    int selectedIndex() const { return selectedIndex_; }
    // What a click on the icon of button `index` does.
    void select(int index);

    CurrencyButton* firstButton() const { return firstButton_; }
    CurrencyButton* secondButton() const { return secondButton_; }

signals:
    void filterChosen(const QString& value);

protected:
    void setupView() override;

private:
    void applySelection();

    int selectedIndex_ = 0;
    CurrencyButton* firstButton_;
    CurrencyButton* secondButton_;
};
