#pragma once

// A short row of numbers shown as pills side by side, one of which can be marked. The seat shows
// a draw-game player's draw counts with it, the current draw marked.

#include "widgets/BaseView.h"
#include "widgets/Labels.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

class ContainerLabelView : public BaseView {
    Q_OBJECT
public:
    static QColor markedColor() { return QColor(195, 0, 30); }
    static QColor plainColor() { return QColor(128, 128, 128); }

    explicit ContainerLabelView(QWidget* parent = nullptr);

    // Font of the numbers (10 points until changed).
    QFont labelFont() const { return font_; }
    void setLabelFont(const QFont& font) { font_ = font; }

    // Position of the marked number; -1 (or any position without a number) marks none.
    int activeIndex() const { return activeIndex_; }
    void setActiveIndex(int index) { activeIndex_ = index; }

    QList<int> values() const { return values_; }
    void setValues(const QList<int>& values) { values_ = values; }

    // Rebuilds the pills from the values: none (and the view transparent) for no values.
    void reloadLabels();

    // The pills, in order; the owner may restyle them.
    QList<LabelText*> labels() const;

protected:
    void setupView() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> labelStack_;
    QFont font_;
    int activeIndex_ = -1;
    QList<int> values_;
};
