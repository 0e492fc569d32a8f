#pragma once

#include "widgets/BaseView.h"
#include "widgets/popups/QivPopup.h"

#include <functional>
#include <optional>

class BetButton;
class LabelText;
class PokerImageView;
class ZELTATextField;

// The periods a player can exclude himself for, and the row that states he understands.
enum class ExclusionMethod { week = 0, month = 1, confirmMethod = 2 };

// One tick row of the self-exclusion popup: a round tick box and its sentence on a dark band. A
// click ticks or unticks it, then runs handleOptionTapped; the box is drawn faint while unticked,
// the sentence always whole.
class ExclusionOptionView : public BaseView {
    Q_OBJECT
public:
    explicit ExclusionOptionView(QWidget* parent = nullptr);

    std::optional<ExclusionMethod> method;
    std::function<void()> handleOptionTapped;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Builds the sentence and the box for `method`.
    void build();
    LabelText* textDescription() const { return textDescription_; }
    PokerImageView* toggleIcon() const { return toggleIcon_; }
    double contentAlpha() const { return alpha_; }
    void localize() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setContentAlpha(double alpha);
    bool isOn_ = false;
    double alpha_ = 0.3;
    PokerImageView* toggleIcon_ = nullptr;
    LabelText* textDescription_ = nullptr;
};

// The self-exclusion popup of the settings page, under its title: one week or one month, a box
// stating the player understands, his password, and the line naming the operator's support. Confirming
// checks the form and asks the room; the room checks the password, and its answer
// (selfExclusionResponse) is handled by the lobby. The password is only handed on, never kept.
// Original name: ExclusionMacPopup.
class ExclusionPopup : public QivPopup {
    Q_OBJECT
public:
    // 30 points taller than the form alone, for its title.
    static constexpr QSizeF defaultSize{310, 530};
    // The codes the room takes for the two periods.
    static constexpr int weekCode = 1;
    static constexpr int monthCode = 2;

    explicit ExclusionPopup(const QSizeF& size = defaultSize);

    ExclusionOptionView* option1() const { return option1_; }
    ExclusionOptionView* option2() const { return option2_; }
    ExclusionOptionView* confirmOption() const { return confirmOption_; }
    ZELTATextField* confirmTextField() const { return confirmTextField_; }
    BetButton* confirmButton() const { return confirmButton_; }
    BetButton* cancelButton() const { return cancelButton_; }
    LabelText* contactLabel() const { return contactLabel_; }
    LabelText* titleLabel() const { return titleLabel_; }

    void confirmTapped();
    void hide() override;
    void resetExclusionForm();
    void localize() override;

protected:
    void setupView() override;

private:
    ExclusionOptionView* option1_ = nullptr;
    ExclusionOptionView* option2_ = nullptr;
    ExclusionOptionView* confirmOption_ = nullptr;
    ZELTATextField* confirmTextField_ = nullptr;
    BetButton* confirmButton_ = nullptr;
    BetButton* cancelButton_ = nullptr;
    LabelText* contactLabel_ = nullptr;
    LabelText* titleLabel_ = nullptr;
};
