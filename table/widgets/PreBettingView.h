#pragma once

// The choices the player can make in advance while another player acts: call any, fold (check
// or fold when there is nothing to call) and call the amount due (check when there is nothing to
// call), as three check boxes of which at most one is ticked. The bar does not act: it stores
// the choice, with the bet the player faced, on the table's current turn, and the engine plays it
// when the player's turn comes. Every refresh shows the choice the turn holds, so a choice the
// engine has dropped disappears then.

#include "widgets/BaseView.h"

#include <optional>

class PreBetButton;
class ActiveTableModel;

class PreBettingView : public BaseView {
    Q_OBJECT
public:
    explicit PreBettingView(QWidget* parent = nullptr);

    PreBetButton* callAnyBox() const { return callAny_; }
    PreBetButton* foldBox() const { return fold_; }
    PreBetButton* checkCallBox() const { return checkCall_; }
    // The table last shown; the toggles act on its current turn.
    std::optional<int> activeTableID() const { return activeTableID_; }

    // Captions for the table's turn and the player's bet, and the ticks of the stored choice.
    void updatePreActions(const ActiveTableModel& table);
    // Caption font of every box (the window's size class).
    void setCaptionFontSize(double size);

public slots:
    void foldTapped();
    void checkCallTapped();
    void callAnyTapped();

protected:
    void setupView() override;

private:
    void boxToggled(PreBetButton* box);
    void themeChange();

    PreBetButton* callAny_;
    PreBetButton* fold_;
    PreBetButton* checkCall_;
    std::optional<int> activeTableID_;
};
