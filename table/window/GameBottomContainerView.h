#pragma once

// The strip beside the table window's chat panel, with the straddle check box. Every click flips
// the player's straddle choice, shows the tick or the empty box and tells the window the new
// choice; the strip never resets the choice by itself (the server's answer comes back through
// the game). The window decides whether the check box shows at all; the strip itself is drawn
// only while it holds something to show, so an empty strip leaves no dark patch beside the chat.

#include "widgets/BaseView.h"
#include "widgets/BetButton.h"

#include <QPixmap>
#include <QPointer>

#include <functional>


class GameBottomContainerView : public BaseView {
    Q_OBJECT
public:
    // The check box's row: 30 points and 4 above and below.
    static constexpr double kHeight = 38;

    explicit GameBottomContainerView(QWidget* parent = nullptr);

    // The straddle check box (the name is the check box's of old).
    BetButton* sitoutCheckBox() const { return sitoutCheckBox_; }
    // Told the new straddle choice after every click.
    std::function<void(bool)> onStraddleClick;
    // The model's showStraddleButton, as the window last saw it.
    bool showStraddleButton = false;
    bool straddleEnabled() const { return straddleEnabled_; }

    void toggleStraddle();
    // Shown while the check box shows (after the window has set the box's visibility).
    void updateVisibility();
    void localize() override;
    // The check box's image: the tick, or the empty box.
    static QPixmap checkBoxImage(bool ticked);

protected:
    void setupView() override;

private:
    QPointer<BetButton> sitoutCheckBox_;
    bool straddleEnabled_ = false;
};
