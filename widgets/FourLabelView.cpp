/*
 * Shows four texts or header titles in columns whose constraints are made late, from the row's own
 * events. setupView() makes the labels, and the first polish, resize or show event after that
 * places them. The delay gives the owner time to set stretchLabelsToEdges, which is read at that
 * one moment.
 */
#include "widgets/FourLabelView.h"

#include "engine/core/Strings.h"
#include "widgets/LabelRows.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QEvent>

FourLabelView::FourLabelView(QWidget* parent) : BaseView(parent) {}

void FourLabelView::setupView() { labels_ = LabelRows::makeLabels(this, 4); }

void FourLabelView::setTexts(const QString& first, const QString& second, const QString& third, const QString& fourth)
{
    // The loop is bounded by the labels, not by this array, so there must never be more than four
    // labels.
    const QString texts[] = {first, second, third, fourth};
    for (int i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(texts[i]);
}

void FourLabelView::configureHeader()
{
    addSeparatorLine(this);
    for (LabelText* label : labels_) {
        // The title follows the label's tag, not its place in the list.
        switch (label->tag()) {
        case 0: label->setText(QStringLiteral("#")); break;
        case 1: label->setText(String::players()); break;
        case 2: label->setText(String::low()); break;
        default: label->setText(String::high()); break;
        }
    }
}

bool FourLabelView::event(QEvent* event)
{
    // The columns are placed before the row is first shown or sized, after the owner has set
    // stretchLabelsToEdges.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        placeColumnsOnce();
    return BaseView::event(event);
}

void FourLabelView::placeColumnsOnce()
{
    // Before setupView() has run there are no labels; returning with the flag still unset lets a
    // later event try again.
    if (setupConstraints_ || labels_.isEmpty())
        return;
    layoutLabels();
}

void FourLabelView::layoutLabels()
{
    // Set by this method, not by its caller: an override that neither calls this one nor sets the
    // flag is run again at each such event.
    setupConstraints_ = true;
    LabelRows::pinRow(labels_);
    const ViewAnchors row = anchors(this);
    if (stretchLabelsToEdges) {
        // The fractions add up to 1, so a row 400 wide splits into 52, 140, 100 and 108.
        const double fractions[] = {0.13, 0.35, 0.25, 0.27};
        anchors(labels_[0]).left.equalToSuperview();
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                anchors(labels_[i]).left.equalTo(anchors(labels_[i - 1]).right);
            anchors(labels_[i]).width.equalTo(row.width).multipliedBy(fractions[i]);
        }
        return;
    }
    anchors(labels_[0]).left.equalToSuperview().offset(LabelRows::edge);
    // A row 500 wide gives 0.17 * 500 - 10 = 75 here and 100 for each other column; the rest stays
    // free at the right.
    anchors(labels_[0]).width.equalTo(row.width).multipliedBy(0.17).offset(-10);
    for (int i = 1; i < 4; ++i) {
        anchors(labels_[i]).left.equalTo(anchors(labels_[i - 1]).right).offset(LabelRows::gap);
        anchors(labels_[i]).width.equalTo(row.width).multipliedBy(0.22).offset(-10);
    }
}
