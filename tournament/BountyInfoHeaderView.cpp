/*
 * Captions the labels of a five-label row. Each label is matched by its "tag" property, not its
 * position in labels(); a label without one reads as tag 0.
 */
#include "tournament/BountyInfoHeaderView.h"

#include "widgets/Labels.h"

BountyInfoHeaderView::BountyInfoHeaderView(QWidget* parent) : FiveLabelView(parent) {}

QString BountyInfoHeaderView::title(int tag)
{
    switch (tag) {
    case 0: return QStringLiteral("No.");
    case 1: return QStringLiteral("Name");
    case 2: return QStringLiteral("Chips");
    case 3: return QStringLiteral("Bounty");
    default: return QStringLiteral("Bounty\nWon");
    }
}

void BountyInfoHeaderView::setupView()
{
    FiveLabelView::setupView();
    for (LabelText* label : labels())
        label->setText(title(label->property("tag").toInt()));
}
