/*
 * Turns a list of numbers into a row of equally stretched labels. The setters only store the
 * values, font and marked position; nothing on screen changes until reloadLabels() throws the old
 * labels away and builds new ones. Pointers from labels(), and any restyling done through them,
 * therefore last only until the next reload.
 */
#include "table/widgets/ContainerLabelView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Animations.h"

#include <QHBoxLayout>

ContainerLabelView::ContainerLabelView(QWidget* parent) : BaseView(parent), font_(Fonts::customFont(10))
{
    setObjectName(QStringLiteral("containerLabelView"));
    setHidesAtZeroAlpha(true); // a seat without draws keeps its empty row out of the paint walk
}

void ContainerLabelView::setupView()
{
    labelStack_ = new QWidget(this);
    labelStack_->setObjectName(QStringLiteral("labelStack"));
    auto* row = new QHBoxLayout(labelStack_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Bottom, left and right on the view's; the top is free, so the row is as high as its pills.
    anchors(labelStack_).bottom.equalToSuperview();
    anchors(labelStack_).left.equalToSuperview();
    anchors(labelStack_).right.equalToSuperview();
    setBackgroundColor(Qt::transparent);
}

void ContainerLabelView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    // Half the height as radius gives round ends, so it is set again at each new size.
    roundCorners(this, height() / 2.0);
}

QList<LabelText*> ContainerLabelView::labels() const
{
    QList<LabelText*> out;
    if (!labelStack_)
        return out;
    auto* row = labelStack_->layout();
    for (int i = 0; i < row->count(); ++i)
        if (auto* label = qobject_cast<LabelText*>(row->itemAt(i)->widget()))
            out.append(label);
    return out;
}

void ContainerLabelView::reloadLabels()
{
    // The row is made in setupView(), so a reload that comes earlier finishes the setup first.
    if (!labelStack_)
        finishInit();
    auto* row = static_cast<QHBoxLayout*>(labelStack_->layout());
    // takeAt() hands over the layout item but leaves its widget alive under the stack, so both are
    // deleted.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (values_.isEmpty()) {
        Animations::setOpacity(this, 0);
        return;
    }
    Animations::setOpacity(this, 1);
    const SkinConfig& skin = Skin::current();
    for (int i = 0; i < values_.size(); ++i) {
        auto* label = new LabelText(labelStack_);
        label->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
        label->setFont(font_);
        label->setAlignment(Qt::AlignCenter);
        label->setText(QString::number(values_[i]));
        label->setBackgroundColor(i == activeIndex_ ? markedColor() : plainColor());
        row->addWidget(label, 1);
        // A layout passes over hidden widgets, so each label is shown before the row is activated
        // below.
        label->show();
    }
    // The row takes the pills' height at once.
    row->activate();
    Anchors::layoutIfNeeded(this);
}
