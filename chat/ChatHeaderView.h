#pragma once

// The two tabs over a table's chat panel: the dealer's log of the game (tab 0) and the players'
// chat (tab 1, only when the room allows chat). The selected tab's title is in the accent
// colour, the other one white.

#include "widgets/BaseView.h"

#include <functional>

class BaseView;
class Button;

class ChatHeaderView : public BaseView {
    Q_OBJECT
public:
    explicit ChatHeaderView(QWidget* parent = nullptr);

    Button* nameLabel() const { return nameLabel_; }
    Button* name2Label() const { return name2Label_; }
    BaseView* separator() const { return separator_; }

    double fontSize = 13;
    int selectedIndex() const { return selectedIndex_; }
    // Set by the panel; told the tab after every tab change and refresh.
    std::function<void(int)> selectedIndexChanged;

    // A tab's button was clicked: it becomes the selected tab.
    void tappedFilter(Button* sender);
    // Titles and colours for the selected tab and the font size; then selectedIndexChanged.
    void refreshTabs();
    void localize() override { refreshTabs(); }

protected:
    void setupView() override;

private:
    Button* nameLabel_ = nullptr;
    Button* name2Label_ = nullptr;
    BaseView* separator_ = nullptr;
    int selectedIndex_ = 0;
};
