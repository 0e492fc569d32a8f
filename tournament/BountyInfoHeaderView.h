#pragma once

#include "widgets/FiveLabelView.h"

// The caption row of a bounty tournament's players list: No., Name, Chips, Bounty and
// "Bounty Won" on two lines.
class BountyInfoHeaderView : public FiveLabelView {
    Q_OBJECT
public:
    explicit BountyInfoHeaderView(QWidget* parent = nullptr);

    // The caption of the label with this tag.
    static QString title(int tag);

protected:
    void setupView() override;
};
