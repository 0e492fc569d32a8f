#pragma once

#include "widgets/BaseView.h"

#include <optional>

class LabelText;

// Two stacked labels: a prominent upper line over a grey lower line, centred vertically. Lobby
// rows show a table's name over its game, and a tournament's countdown over its state. The lower
// text reads whole where it can: it steps down in size, then breaks between its words onto a
// second line; only what fits no way ends in an ellipsis.
class TwoVerticalLabelView : public BaseView {
    Q_OBJECT
public:
    explicit TwoVerticalLabelView(QWidget* parent = nullptr);

    std::optional<QString> topText() const { return topText_; }
    void setTopText(const std::optional<QString>& text);
    std::optional<QString> bottomText() const { return bottomText_; }
    void setBottomText(const std::optional<QString>& text);

    // Declared colours of the lines; the rows colour the labels themselves.
    std::optional<QColor> topColor;
    std::optional<QColor> bottomColor;

    LabelText* topLabel() const { return topLabel_; }
    LabelText* bottomLabel() const { return bottomLabel_; }

    static constexpr double spacing = 1.4;
    static constexpr double bottomSize = 11;
    static constexpr double smallestBottomSize = 9.5;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLabels();
    // The lower text's size and lines for the view's width.
    void fitBottom();
    std::optional<QString> topText_;
    std::optional<QString> bottomText_;
    LabelText* topLabel_;
    LabelText* bottomLabel_;
};
