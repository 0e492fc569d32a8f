#pragma once

#include "widgets/BaseView.h"

class LabelText;

// A centred section title with a thin line along its bottom (settings, table look, cashier).
// The owner replaces the title's text; until then it reads "Title".
class SectionTitleView : public BaseView {
    Q_OBJECT
public:
    static constexpr double separatorHeight = 1.6;
    static constexpr double separatorRadius = 0.8;

    explicit SectionTitleView(QWidget* parent = nullptr);

    LabelText* titleLabel() const { return titleLabel_; }
    BaseView* bottomSep() const { return bottomSep_; }

protected:
    void setupView() override;

private:
    LabelText* titleLabel_;
    BaseView* bottomSep_;
};
