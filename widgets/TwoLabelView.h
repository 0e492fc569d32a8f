#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LabelText;

// A row of two label columns (the players at a tournament table): the first left-aligned, the
// second right-aligned, each just under half the row, 8 points in from the edges. A header row
// calls configureHeader().
class TwoLabelView : public BaseView {
    Q_OBJECT
public:
    explicit TwoLabelView(QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }
    // The separator line and the titles players and chips.
    virtual void configureHeader();

protected:
    void setupView() override;
    virtual void layoutLabels();

private:
    QList<LabelText*> labels_;
};
