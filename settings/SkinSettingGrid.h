#pragma once

#include "engine/skin/SkinHeaderSection.h"

#include <QList>
#include <QWidget>

#include <functional>

class SectionTitleView;
class SkinSettingItem;

// The thumbnail grid of the table-look page: titled sections of equal items flowing left to
// right and wrapping at the grid's width. Its owner answers, as a collection's data source,
// how many sections and items there are, what each item shows and how large items and titles
// are (a size of 0 hides one); reloadData() builds it all again from those answers.
class SkinSettingGrid : public QWidget {
    Q_OBJECT
public:
    using IndexPath = SkinHeaderSection::IndexPath;

    struct DataSource {
        std::function<int()> numberOfSections;
        std::function<int(int section)> numberOfItems;
        std::function<void(SkinSettingItem* item, const IndexPath& indexPath)> configureItem;
        std::function<QString(int section)> titleForSection;
        std::function<QSize(const IndexPath& indexPath)> sizeForItem;
        std::function<int(int section)> headerHeight;
    };

    static constexpr int sectionInsetTop = 8;
    static constexpr int lineSpacing = 8;
    static constexpr int interItemSpacing = 8;

    explicit SkinSettingGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource source) { source_ = std::move(source); }
    void reloadData();

    // The item shown at the index path, or null.
    SkinSettingItem* item(const IndexPath& indexPath) const;
    QList<SkinSettingItem*> items() const;
    SectionTitleView* header(int section) const;
    // The width the items flow in (the grid less its right inset).
    void setRightInset(int inset);

signals:
    void itemClicked(const SkinSettingGrid::IndexPath& indexPath);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        IndexPath indexPath;
        SkinSettingItem* item = nullptr;
    };
    void layoutContents();

    DataSource source_;
    QList<SectionTitleView*> headers_;
    QList<Placed> items_;
    int rightInset_ = 0;
};
