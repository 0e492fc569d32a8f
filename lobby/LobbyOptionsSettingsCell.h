#pragma once

#include "widgets/Cells.h"

class BaseView;
class LabelText;

// One tab of the main window's header strip: a centred title with an underline shown while the
// tab is selected.
class LobbyOptionsSettingsCell : public BaseCollectionCell {
    Q_OBJECT
public:
    explicit LobbyOptionsSettingsCell(QObject* parent = nullptr);

    LabelText* titleLabel();
    BaseView* bottomSeparator();
    // Set by the header while the pointer is over the tab.
    bool hovered = false;

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

protected:
    void loadView() override;

private:
    void placeViews();
    LabelText* titleLabel_ = nullptr;
    BaseView* bottomSeparator_ = nullptr;
    bool selected_ = false;
};
