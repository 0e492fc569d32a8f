#pragma once

#include "engine/skin/SkinHeaderSection.h"
#include "widgets/BaseView.h"

#include <QList>

class GameModeButton;
class QScrollArea;
class SkinControllerDataSource;
class SkinPreviewView;
class SkinSettingGrid;
class SkinSettingItem;

// The table-look page of the skin tab: on the left the thumbnails of the skin's catalogue in
// titled sections (deck, table, card back, background) with the current choices marked; on the
// right a preview of the resulting table. When the skin has named themes, two tabs above the
// grid switch between choosing the catalogue's items ("Configuration") and choosing a theme
// ("Custom Theme"), which also turns the use of themes on or off. Every choice and every change
// of tab is kept in the settings and announced with themeChanged, on which the table windows
// re-skin themselves.
class SkinSettingView : public BaseView {
    Q_OBJECT
public:
    using IndexPath = SkinHeaderSection::IndexPath;
    enum Segment { configuration = 0, customTheme = 1 };

    explicit SkinSettingView(QWidget* parent = nullptr);

    void localize() override;
    void setupSegmentButtons();
    void selectSegment(int tag);
    void segmentChanged();
    void refreshPreview();
    // A click on the item at the index path (the grid's selection).
    void selectSkinItem(const IndexPath& indexPath);

    int selectedSegmentControlIndex() const { return selectedSegment_; }
    const QList<GameModeButton*>& segmentButtons() const { return segmentButtons_; }
    SkinSettingGrid* collection() const { return collection_; }
    SkinPreviewView* preview() const { return previe_; }

protected:
    void setupView() override;

private:
    void reloadGrid();
    void retitleSegments();
    int numberOfSections() const;
    int numberOfItems(int section) const;
    void configureItem(SkinSettingItem* item, const IndexPath& indexPath) const;
    QString titleForSection(int section) const;

    SkinControllerDataSource* dataSource_;
    QScrollArea* scroll_ = nullptr;
    SkinSettingGrid* collection_ = nullptr;
    SkinPreviewView* previe_ = nullptr;
    QList<GameModeButton*> segmentButtons_;
    int selectedSegment_ = configuration;
};
