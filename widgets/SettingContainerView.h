#pragma once

#include "widgets/SectionPanel.h"

class LabelText;

// The titled panel of the settings, skin and cashier forms: a section panel with a dark band 30
// points high across the top and the title 20 points from its left, over a lighter body. A form
// derives from it, runs this setupView first, sets nameLabel()'s text and places its fields below
// headerHeight.
class SettingContainerView : public SectionPanel {
    Q_OBJECT
public:
    static constexpr int headerHeight = 30;
    static constexpr int titleInset = 20;

    explicit SettingContainerView(QWidget* parent = nullptr);

    QWidget* topHeaderView() const { return header(); }
    LabelText* nameLabel() const { return nameLabel_; }

protected:
    void setupView() override;

private:
    LabelText* nameLabel_ = nullptr;
};
