#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LabelText;

// A row of three label columns (tournament players and prizes): columns 0 and 1 take a third of
// the row each, column 2 the rest, 2 points apart and 2 points in from the edges. The labels
// (tags 0 to 2, white, their index as text) are the owner's to fill.
class ThreeLabelView : public BaseView {
    Q_OBJECT
public:
    explicit ThreeLabelView(QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }

protected:
    void setupView() override;
    virtual void layoutLabels();

private:
    QList<LabelText*> labels_;
    bool addedLabels_ = false;
};
