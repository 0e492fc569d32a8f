#pragma once

#include "widgets/BaseView.h"

#include <QList>

class LabelText;

// A row of five label columns side by side, for list rows and their header rows. The row only
// makes and places its labels (tags 0 to 4, white, their index as text until the owner sets
// its own); the owner fills them through labels().
//
// The column widths are fractions of the row's width: with useFirstBig the first column is the
// widest and every label is one left-aligned line; with useFirstSmall the first is narrow.
// An owner that changes a flag calls rebuildColumns() again.
class FiveLabelView : public BaseView {
    Q_OBJECT
public:
    explicit FiveLabelView(QWidget* parent = nullptr);

    const QList<LabelText*>& labels() const { return labels_; }
    bool useFirstSmall = false;
    bool useFirstBig = false; // wins over useFirstSmall

    // The widths of columns 0 to 3 as fractions of the row (column 4 takes the rest).
    QList<double> columnFractions() const;
    virtual void rebuildColumns();

protected:
    void setupView() override;

private:
    QList<LabelText*> labels_;
};
