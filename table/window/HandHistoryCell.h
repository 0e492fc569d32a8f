#pragma once

#include "engine/table/HandReplayData.h"
#include "widgets/BaseView.h"

#include <QFont>

#include <optional>

class LabelText;
class ClickThroughCollectionView;

// One row of the hand history: a rounded panel with the hand's number, its game and its result
// line on the left and the player's cards on the right; dark while selected.
class HandHistoryCell : public BaseView {
    Q_OBJECT
public:
    explicit HandHistoryCell(QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    const std::optional<HandHistory>& history() const { return history_; }
    void setHistory(const std::optional<HandHistory>& history);

    LabelText* label() const { return label_; }
    BaseView* containerView() const { return containerView_; }
    ClickThroughCollectionView* cardsCV() const { return cardsCV_; }
    // The row's text as rich text: the number in white, the game and the result line in grey.
    // With a width, the result is wrapped to it in `font` and, beyond `maxLines` lines in all,
    // its last line shown ends in an ellipsis.
    static QString rowText(const HandHistory& history, const QFont& font = QFont(), double width = 0,
                           int maxLines = 0);
    // Room for the text beside the cards, and how many of its lines fit the panel.
    double textWidth() const;
    int textLines() const;
    // The same room in a row `cellWidth` wide, and the height a row needs to show the whole
    // text of `history` there.
    static double textWidthFor(double cellWidth);
    static int heightFor(const HandHistory& history, double cellWidth);

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupCards();
    void fillLabel();

    ClickThroughCollectionView* cardsCV_ = nullptr;
    LabelText* label_ = nullptr;
    BaseView* separatorView_ = nullptr;
    BaseView* containerView_ = nullptr;
    bool selected_ = false;
    std::optional<HandHistory> history_;
    QList<Card> cards_;
};
