#pragma once

// The panel the player acts with when it is his turn: fold, call (or check), bet or raise, with
// the amount chosen by typing, by the slider, by minus and plus steps, by two presets and by the
// max button. The bar computes no amounts: every control calls one operation of the table's
// BetManager, which answers with its changed() signal; the bar then shows the manager's titles, slider
// position and amount text. What the bar offers comes from the table's current turn.
//
// The table window makes one bar, sets its table, calls createBetManager() and drives it with
// refreshBettingState(), setActive()/animateVisibility() and setGameSize().

#include "engine/table/BetManager.h"
#include "table/widgets/TableSizeClass.h"
#include "widgets/BaseView.h"
#include "widgets/BetButton.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class LabelText;
class PokerSlider;
class ZELTATextField;
class ZeltaButton;
class ActiveTableModel;
struct PlayerTurnChange;

class BettingView : public BaseView {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.3;
    static constexpr double kTitleLineHeight = 18;

    explicit BettingView(QWidget* parent = nullptr);
    ~BettingView() override;

    // The table of the bar; createBetManager() binds a new manager to it.
    std::optional<int> tableID() const { return tableID_; }
    void setTableID(std::optional<int> tableID) { tableID_ = tableID; }
    // A new BetManager for the table replaces the bar's (the bar owns it).
    void createBetManager();
    BetManager* manager() const { return manager_; }

    // Lays out the table's current turn, then shows or hides the bar by the table's
    // showBettingButtons.
    void refreshBettingState();
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Fades the bar in (shown first) or out (hidden at the end, unless active again by then).
    void animateVisibility();
    // Title and amount font sizes of the window's size class.
    void setGameSize(TableSizeClass size);
    double fontSize() const { return fontSize_; }
    static double fontSizeFor(TableSizeClass size);

    // True when the typed amount is one the bet button may send.
    bool validTextAmount() const { return validTextAmount_; }
    // Why the typed amount is refused; empty while it is fine.
    QString amountMessage() const;
    BetButton* hoveredCell() const { return hoveredCell_; }

    ZELTATextField* amountTextField() const { return amountTextField_; }
    BetButton* foldButton() const { return foldButton_; }
    BetButton* callButton() const { return callButton_; }
    BetButton* betButton() const { return betButton_; }
    BetButton* maxButton() const { return maxButton_; }
    BetButton* betButtonA() const { return betButtonA_; }
    BetButton* betButtonB() const { return betButtonB_; }
    ZeltaButton* minusButton() const { return minusButton_; }
    ZeltaButton* plusButton() const { return plusButton_; }
    PokerSlider* slider() const { return slider_; }

public slots:
    void foldTapped();
    void callTapped();
    void betTapped();
    void maxTapped();
    void minTapped();
    void plusButtonTapped();
    void minusButtonTapped();
    void betButtonATapped();
    void betButtonBTapped();
    void sliderChanged(double value);
    // Checks the amount field's text against the turn and hands a whole amount to the manager.
    void validateTypedAmount();

protected:
    void setupView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::shared_ptr<const ActiveTableModel> table() const;
    void refreshTurn();
    void applyTurn(const PlayerTurnChange& turn);
    void showAllBetControls();
    void showFixedLimitControls(const ActiveTableModel& table, const PlayerTurnChange& turn);
    void showPotLimitControls(const ActiveTableModel& table, const PlayerTurnChange& turn);
    void showNoLimitControls(const ActiveTableModel& table);
    void setAmountControlsHidden(bool hidden);
    void setTitle(BetButton* button, const QString& text);
    void endEditing();
    void betValueChanged();
    void themeChange();
    void setTypedValidity(bool valid, const QString& message);
    void setHoveredCell(BetButton* button);
    void updateHover(const QPoint& pointInBar);

    ZELTATextField* amountTextField_ = nullptr;
    BetButton* foldButton_ = nullptr;
    BetButton* callButton_ = nullptr;
    BetButton* betButton_ = nullptr;
    BetButton* maxButton_ = nullptr;
    ZeltaButton* minusButton_ = nullptr;
    PokerSlider* slider_ = nullptr;
    ZeltaButton* plusButton_ = nullptr;
    BetButton* betButtonA_ = nullptr;
    BetButton* betButtonB_ = nullptr;
    LabelText* amountMessage_ = nullptr;
    double fontSize_ = 15;
    std::optional<int> tableID_;
    QPointer<BetManager> manager_;
    bool active_ = false;
    bool validTextAmount_ = false;
    QPointer<BetButton> hoveredCell_;
    std::weak_ptr<PlayerTurnChange> appliedTurn_; // the turn the field was last filled for
};
