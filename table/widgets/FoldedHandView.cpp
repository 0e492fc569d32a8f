/*
 * Shows the user's folded cards as a row of overlapping cells with a label on top.
 * configureFoldedCards() must run first, since it sets the layout and ties the row's callbacks to
 * the data source; after that each updateFoldedCards() hands over the table, sets the visibility
 * and reloads. The label shares the view with the cells, so it is raised again whenever they may
 * have changed.
 */
#include "table/widgets/FoldedHandView.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "table/widgets/OverlapCollectionViewLayout.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

FoldedHandView::FoldedHandView(QWidget* parent) : CollectionView(parent), label_(new LabelText(this))
{
    setObjectName(QStringLiteral("foldCardsCV"));
}

void FoldedHandView::configureFoldedCards()
{
    hide();
    auto layout = std::make_shared<OverlapCollectionViewLayout>();
    layout->preferredSize = QSizeF(42.5, 85);
    setCollectionViewLayout(layout);
    numberOfItems = [this] { return dataSourceObject_.numberOfItems(); };
    makeItem = [this](int index) { return dataSourceObject_.makeItem(index); };
    configureLabel();
}

void FoldedHandView::localize()
{
    if (label_)
        label_->setText(String::folded());
}

void FoldedHandView::configureLabel()
{
    label_->setText(String::folded());
    const SkinConfig& skin = Skin::current();
    label_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    label_->setFont(Fonts::customFont(14.4));
    label_->setAlignment(Qt::AlignCenter);
    label_->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.8f));
    // A copy of the label's look is changed and set back, which keeps its other properties.
    LayerLook look = label_->viewLayer();
    look.cornerRadius = 10;
    look.masksToBounds = true;
    label_->setViewLayer(look);
    anchors(label_).top.equalToSuperview();
    anchors(label_).left.equalToSuperview();
    anchors(label_).width.equalTo(70);
    anchors(label_).height.equalTo(30);
    label_->raise(); // above the cards
}

void FoldedHandView::updateFoldedCards(const std::shared_ptr<const ActiveTableModel>& table)
{
    if (table && table->isReplayerTable()) {
        hide();
        return;
    }
    // Stored before reloadData(), whose callbacks read it. A null table hides the view and counts
    // as no cards.
    dataSourceObject_.tableData = table;
    setVisible(table && table->imFolded());
    reloadData();
    // Cells made by the reload would otherwise lie over the label.
    label_->raise();
}

void FoldedHandView::resizeEvent(QResizeEvent* event)
{
    CollectionView::resizeEvent(event);
    label_->raise();
}
