#pragma once

#include "widgets/BaseView.h"

#include <QColor>

#include <optional>

// How a SectionPanel's header band looks.
struct SectionHeaderLook {
    int height = 30;
    QColor colour;
    // A line one point high of dividerColour along the band's bottom, this far in from both sides.
    std::optional<double> dividerInset;
    QColor dividerColour;
};

// A panel with a header band across its top, `height` high in its own colour, perhaps with a thin
// divider along the band's bottom; the panel's content goes in the band and below it
// (anchors(content).top.equalTo(anchors(header()).bottom)). A panel derives from it and runs this
// setupView first. The settings forms and the lobby's profile panel are section panels.
//
// The helpers below are the lines and stacked rows such panels and their popups are built of.
class SectionPanel : public BaseView {
    Q_OBJECT
public:
    explicit SectionPanel(const SectionHeaderLook& look, QWidget* parent = nullptr);

    BaseView* header() const { return header_; }
    // Null unless the look asks for a divider.
    BaseView* headerDivider() const { return headerDivider_; }

    // A line `thickness` high of `colour` along the bottom of `view`, `inset` from its left and
    // right edges.
    static BaseView* addBottomDivider(QWidget* view, double inset, const QColor& colour, double thickness = 1);
    // A short upright line (1 wide, `height` high, of `colour`) `gap` after `before` in a row, with
    // `after` placed `gap` after the line; both centred on `before`'s middle.
    static BaseView* separate(QWidget* before, QWidget* after, double gap, double height, const QColor& colour);
    // `row` across its parent `inset` in from both sides, `height` high, `gap` under `above`
    // (under the parent's top when null).
    static void stackRow(QWidget* row, QWidget* above, double gap, double inset, double height);

protected:
    void setupView() override;

private:
    SectionHeaderLook look_;
    BaseView* header_ = nullptr;
    BaseView* headerDivider_ = nullptr;
};
