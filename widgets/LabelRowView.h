#pragma once

#include "widgets/BaseView.h"

#include <QColor>

#include <optional>

class LabelText;

// How a LabelRowView places its labels.
struct LabelRowLayout {
    // The outer labels' distance from the row's left and right edges (and the divider's).
    double inset = 10;
    // The leading column's width; 0: the leading label is as wide as its text.
    double leadingWidth = 0;
    // With a leading column width: the space between that column and the trailing label.
    double gap = 20;
    // A third label in the middle of the row.
    bool centred = false;
    // A line one point high of this colour along the row's bottom, inset like the labels.
    std::optional<QColor> divider;
};

// A row of one-line labels across a strip, each centred on the row's height: a leading label
// `inset` from the left edge, a trailing one `inset` from the right and, when asked for, one in
// the middle. Given a leading column width, the trailing label fills the rest of the row from
// `gap` after that column with its text flush right (a title and its value); otherwise every
// label is as wide as its text (column titles). The labels come from the label factory; the
// owner gives them their texts and colours. The profile panel's balances and the bonus popup's
// column titles are such rows.
class LabelRowView : public BaseView {
    Q_OBJECT
public:
    explicit LabelRowView(const LabelRowLayout& layout = {}, QWidget* parent = nullptr);

    LabelText* leadingLabel() const { return leading_; }
    // Null unless the layout asks for a centred label.
    LabelText* centreLabel() const { return centre_; }
    LabelText* trailingLabel() const { return trailing_; }
    // Null unless the layout asks for a divider.
    BaseView* divider() const { return divider_; }

protected:
    void setupView() override;

private:
    LabelRowLayout layout_;
    LabelText* leading_ = nullptr;
    LabelText* centre_ = nullptr;
    LabelText* trailing_ = nullptr;
    BaseView* divider_ = nullptr;
};
