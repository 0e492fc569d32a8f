/*
 * Creates the column labels of a row and pins them vertically.
 */
#include "widgets/LabelRows.h"

#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

namespace LabelRows {

QList<LabelText*> makeLabels(QWidget* row, int count)
{
    QList<LabelText*> labels;
    for (int i = 0; i < count; ++i) {
        auto* label = new LabelText(QString::number(i), row);
        label->setTextColor(Qt::white);
        label->setTag(i);
        labels.append(label);
    }
    return labels;
}

void pinRow(const QList<LabelText*>& labels)
{
    // Only the vertical edges are set here; the caller still has to place each label from left to
    // right.
    for (LabelText* label : labels) {
        anchors(label).top.equalToSuperview();
        anchors(label).bottom.equalToSuperview();
    }
}

} // namespace LabelRows
