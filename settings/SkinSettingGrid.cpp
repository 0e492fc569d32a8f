/*
 * Fills a grid from its owner's answers and lays it out by hand, without a Qt layout. reloadData
 * asks for sections and items, refills the widgets it has, and ends in layoutContents, which also
 * runs when the width or the right inset changes. items_ is filled section by section, and the
 * layout depends on that order. Sizes and title heights are asked for again at each layout, so the
 * data source must stay usable between reloads.
 */
#include "settings/SkinSettingGrid.h"

#include "settings/SkinSettingItem.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"
#include "widgets/SectionTitleView.h"

#include <QResizeEvent>

#include <utility>

SkinSettingGrid::SkinSettingGrid(QWidget* parent) : QWidget(parent) {}

void SkinSettingGrid::setRightInset(int inset)
{
    rightInset_ = inset;
    layoutContents();
}

void SkinSettingGrid::reloadData()
{
    // The views are kept and filled again; only those no longer needed go, later, since the
    // reload may come from a click on one of them.
    QList<SectionTitleView*> oldHeaders = std::exchange(headers_, {});
    // The old lists serve as pools, taken from the front. With seven old items and five new ones,
    // the first five widgets are filled again and the last two are dropped below.
    QList<Placed> oldItems = std::exchange(items_, {});
    const int sections = source_.numberOfSections ? source_.numberOfSections() : 0;
    for (int s = 0; s < sections; ++s) {
        SectionTitleView* header = !oldHeaders.isEmpty() ? oldHeaders.takeFirst() : BaseView::make<SectionTitleView>(this);
        header->setObjectName(QStringLiteral("sectionHeader%1").arg(s));
        header->titleLabel()->setText(source_.titleForSection ? source_.titleForSection(s) : QString());
        headers_.append(header);
        const int count = source_.numberOfItems ? source_.numberOfItems(s) : 0;
        for (int i = 0; i < count; ++i) {
            const IndexPath ip{i, s};
            SkinSettingItem* item = !oldItems.isEmpty() ? oldItems.takeFirst().item : BaseView::make<SkinSettingItem>(this);
            item->setObjectName(QStringLiteral("skinItem_%1_%2").arg(s).arg(i));
            // A reused widget still has the picture and mark of its former place, so configureItem
            // has to set both.
            if (source_.configureItem)
                source_.configureItem(item, ip);
            // The handler holds its own copy of the index path, so it is replaced at each reload
            // to match the widget's new place.
            item->onClick = [this, ip] { emit itemClicked(ip); };
            items_.append({ip, item});
        }
    }
    for (SectionTitleView* h : std::as_const(oldHeaders)) {
        h->hide();
        h->deleteLater();
    }
    for (const Placed& p : std::as_const(oldItems)) {
        p.item->hide();
        // deleteLater leaves the widget alive until the event loop runs again; without a handler
        // it can't report a place that is gone.
        p.item->onClick = nullptr;
        p.item->deleteLater();
    }
    layoutContents();
}

SkinSettingItem* SkinSettingGrid::item(const IndexPath& indexPath) const
{
    for (const Placed& p : items_)
        if (p.indexPath == indexPath)
            return p.item;
    return nullptr;
}

QList<SkinSettingItem*> SkinSettingGrid::items() const
{
    QList<SkinSettingItem*> out;
    for (const Placed& p : items_)
        out.append(p.item);
    return out;
}

SectionTitleView* SkinSettingGrid::header(int section) const
{
    return section >= 0 && section < headers_.size() ? headers_[section] : nullptr;
}

void SkinSettingGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Wrapping depends on the width alone. layoutContents sets the minimum height, which can
    // itself cause a resize, so a change of height only must not start another layout.
    if (event->oldSize().width() != event->size().width())
        layoutContents();
}

// A flow layout: each section's title across the width, then its items in rows, wrapping at
// the width.
void SkinSettingGrid::layoutContents()
{
    const int width = std::max(0, this->width() - rightInset_);
    int y = 0;
    // One cursor runs through items_ across all sections; an item out of section order would stop
    // it and leave the items after it unplaced.
    int next = 0;
    for (int s = 0; s < headers_.size(); ++s) {
        const int headerHeight = source_.headerHeight ? source_.headerHeight(s) : 0;
        headers_[s]->setVisible(headerHeight > 0);
        if (headerHeight > 0) {
            headers_[s]->setGeometry(0, y, width, headerHeight);
            y += headerHeight;
        }
        y += sectionInsetTop;
        int x = 0;
        int rowHeight = 0;
        for (; next < items_.size() && items_[next].indexPath.section == s; ++next) {
            SkinSettingItem* item = items_[next].item;
            const QSize size = source_.sizeForItem ? source_.sizeForItem(items_[next].indexPath) : QSize();
            // An item without a size is hidden and takes no place in its row. Without a
            // sizeForItem function this holds for every item, since QSize() counts as empty.
            item->setVisible(!size.isEmpty());
            if (size.isEmpty())
                continue;
            // With a width of 280, items of 80 start at 0, 88 and 176; a fourth would end at 344
            // and wraps. The test for x > 0 keeps an item wider than the grid from leaving an
            // empty row above it.
            if (x > 0 && x + size.width() > width) {
                y += rowHeight + lineSpacing;
                x = 0;
                rowHeight = 0;
            }
            item->setGeometry(x, y, size.width(), size.height());
            x += size.width() + interItemSpacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        y += rowHeight;
    }
    // The scroll area around a grid takes its scroll range from this height. A title of 30, the
    // inset of 8 and two rows of 80 with 8 between them give 206.
    setMinimumHeight(y);
}
