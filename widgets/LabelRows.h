#pragma once

#include <QList>

class LabelText;
class QWidget;

// What the label rows (TwoLabelView to FiveLabelView) share: how a column label is made and
// that every column spans the row's height.
namespace LabelRows {
// Space between a column and the row's edge, and between two columns.
inline constexpr double edge = 2;
inline constexpr double gap = 2;

// `count` labels made by the label factory, white, with their index as text and tag, added to
// the row in column order.
QList<LabelText*> makeLabels(QWidget* row, int count);
// Each label's top and bottom on the row's.
void pinRow(const QList<LabelText*>& labels);
} // namespace LabelRows
