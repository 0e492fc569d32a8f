/*
 * Runs the page on which the player picks single pieces of the table's look or a whole theme. The
 * selected tab decides what the grid's data source answers: the catalogue's sections, or one
 * section of themes. A click or a change of tab first writes the settings, then refills the grid,
 * then refreshes the preview, which also posts themeChanged. That order matters, because the
 * grid's marks are read back from what was just stored and listeners are told last.
 */
#include "settings/SkinSettingView.h"

#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/protocol/NotificationNames.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "settings/SkinPreviewView.h"
#include "settings/SkinSettingGrid.h"
#include "settings/SkinSettingItem.h"
#include "widgets/GameModeButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// Less the right inset of 20 this leaves 280 for the items, enough for three of 80 with gaps of 8
// (256). The two tabs, 145 + 5 + 145 = 295, also fit within this width.
constexpr int kGridWidth = 300;
constexpr int kGridRightInset = 20;
constexpr int kSegmentWidth = 145;
constexpr int kSegmentHeight = 44;
constexpr int kSectionHeaderHeight = 30;
} // namespace

SkinSettingView::SkinSettingView(QWidget* parent)
    : BaseView(parent), dataSource_(&SkinControllerDataSource::shared())
{
}

void SkinSettingView::setupView()
{
    const bool hasThemes = !Skin::current().themes.isEmpty();
    if (hasThemes) {
        setupSegmentButtons();
        // The page opens on the tab that matches the stored setting. The buttons were made before
        // this line and marked for the default tab, so they are marked again below.
        selectedSegment_ = UserDefaults::isUsingTheme() ? customTheme : configuration;
        // The grid and the preview don't exist yet, so here the call only settles the stored theme
        // and posts themeChanged; the null checks in reloadGrid and refreshPreview allow for this.
        segmentChanged();
        for (GameModeButton* b : std::as_const(segmentButtons_))
            b->setSelected(b->tag() == selectedSegment_);
    }

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("skinGridScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    anchors(scroll_).left.equalToSuperview().offset(10);
    // The tabs end at 20 + 44 = 64, and 10 more are left free below them. Without themes there are
    // no tabs and the grid starts at the top.
    anchors(scroll_).top.equalToSuperview().offset(hasThemes ? 74 : 0);
    anchors(scroll_).bottom.equalToSuperview();
    anchors(scroll_).width.equalTo(kGridWidth);

    collection_ = new SkinSettingGrid;
    collection_->setObjectName(QStringLiteral("skinGrid"));
    collection_->setRightInset(kGridRightInset);
    // The grid keeps no copy of the choices: it calls back into this page at each reload and
    // layout, so changing selectedSegment_ and reloading is enough to switch its contents.
    collection_->setDataSource({
        [this] { return numberOfSections(); },
        [this](int section) { return numberOfItems(section); },
        [this](SkinSettingItem* item, const IndexPath& ip) { configureItem(item, ip); },
        [this](int section) { return titleForSection(section); },
        [this](const IndexPath& ip) {
            // The card size is chosen elsewhere: its section takes no room here.
            if (selectedSegment_ == configuration && ip.section == SkinHeaderSection::cardSize)
                return QSize();
            return QSize(SkinSettingItem::itemSize, SkinSettingItem::itemSize);
        },
        [this](int section) {
            // A height of 0 makes the grid hide the title. The section is still counted, which
            // keeps the section numbers equal to the positions in headerArray; only the grid's
            // inset of 8 remains of it.
            return selectedSegment_ == configuration && section == SkinHeaderSection::cardSize ? 0 : kSectionHeaderHeight;
        },
    });
    scroll_->setWidget(collection_);
    connect(collection_, &SkinSettingGrid::itemClicked, this, &SkinSettingView::selectSkinItem);

    previe_ = BaseView::make<SkinPreviewView>(this);
    previe_->setObjectName(QStringLiteral("skinPreview"));
    anchors(previe_).left.equalTo(anchors(scroll_).right).offset(20);
    anchors(previe_).right.equalToSuperview().offset(-20);
    anchors(previe_).top.equalToSuperview().offset(30);
    anchors(previe_).bottom.equalToSuperview().offset(-120);

    reloadGrid();
    refreshPreview();
}

void SkinSettingView::localize()
{
    // The section titles follow the language; nothing else changes, so nothing is announced.
    dataSource_->headerArray = SkinHeaderSection::generate();
    // headerArray has to be renewed before the reload, since titleForSection reads the titles from
    // it.
    retitleSegments();
    reloadGrid();
}

// Can be called again: the old buttons are deleted first, so tabs are never doubled.
void SkinSettingView::setupSegmentButtons()
{
    for (GameModeButton* b : std::as_const(segmentButtons_))
        delete b;
    segmentButtons_.clear();
    QWidget* previous = nullptr;
    for (int tag : {int(configuration), int(customTheme)}) {
        auto* button = BaseView::make<GameModeButton>(this);
        button->setObjectName(tag == configuration ? QStringLiteral("configurationTab") : QStringLiteral("customThemeTab"));
        button->setTag(tag);
        // The guarded pointer turns null when the page is destroyed, so a late click does nothing.
        button->onClick = [page = QPointer<SkinSettingView>(this), tag] {
            if (page)
                page->selectSegment(tag);
        };
        button->setSelected(tag == selectedSegment_);
        anchors(button).width.equalTo(kSegmentWidth);
        anchors(button).height.equalTo(kSegmentHeight);
        anchors(button).top.equalToSuperview().offset(20);
        // The first tab spans 10 to 155 and the second 160 to 305.
        if (previous)
            anchors(button).left.equalTo(anchors(previous).right).offset(5);
        else
            anchors(button).left.equalToSuperview().offset(10);
        segmentButtons_.append(button);
        previous = button;
    }
    retitleSegments();
}

void SkinSettingView::retitleSegments()
{
    for (GameModeButton* b : std::as_const(segmentButtons_))
        b->titleLabel()->setText(b->tag() == configuration ? String::themeConfiguration() : String::themeCustom());
}

void SkinSettingView::selectSegment(int tag)
{
    // segmentChanged and the grid's callbacks read selectedSegment_, so it is set first.
    selectedSegment_ = tag;
    segmentChanged();
    for (GameModeButton* b : std::as_const(segmentButtons_))
        b->setSelected(b->tag() == selectedSegment_);
}

void SkinSettingView::segmentChanged()
{
    UserDefaults::useTheme(selectedSegment_ == customTheme);
    if (UserDefaults::isUsingTheme()) {
        const auto theme = UserDefaults::selectedTheme();
        // Turning themes on always leaves one chosen: the stored theme is written back, or the
        // skin's first one when none is stored. value(0) gives an empty string for an empty list
        // instead of failing.
        UserDefaults::setThemeTo(theme ? *theme : Skin::current().themes.value(0));
    }
    reloadGrid();
    refreshPreview();
}

void SkinSettingView::reloadGrid()
{
    if (collection_)
        collection_->reloadData();
}

int SkinSettingView::numberOfSections() const
{
    return selectedSegment_ == configuration ? int(dataSource_->headerArray.size()) : 1;
}

int SkinSettingView::numberOfItems(int section) const
{
    if (selectedSegment_ != configuration)
        return int(Skin::current().themes.size());
    // A section past the end of the catalogue has no items.
    return section < dataSource_->headerArray.size() ? dataSource_->headerArray[section].itemCount : 0;
}

void SkinSettingView::configureItem(SkinSettingItem* item, const IndexPath& ip) const
{
    if (selectedSegment_ == configuration) {
        item->setItemName(SkinHeaderSection::previewNameForItemAtIP(ip));
        item->setSelectedSkinSetting(dataSource_->selectedIndexPaths.contains(ip));
        return;
    }
    // An index past the end gives an empty name. A theme called "night" would be shown by the
    // image "theme_mockup_night".
    const QString theme = Skin::current().themes.value(ip.item);
    item->setItemName(QStringLiteral("theme_mockup_") + theme);
    const auto selected = UserDefaults::selectedTheme();
    // While no theme is stored, no item is marked.
    item->setSelectedSkinSetting(selected && *selected == theme);
}

QString SkinSettingView::titleForSection(int section) const
{
    if (selectedSegment_ != configuration)
        return String::themeCustom();
    return section < dataSource_->headerArray.size() ? dataSource_->headerArray[section].title : QString();
}

void SkinSettingView::selectSkinItem(const IndexPath& ip)
{
    if (selectedSegment_ != configuration) {
        const QStringList& themes = Skin::current().themes;
        if (ip.item < 0 || ip.item >= themes.size())
            return; // the list changed since the grid was filled
        UserDefaults::setThemeTo(themes[ip.item]);
    } else {
        dataSource_->select(ip);
    }
    // Two marks may change, the old choice's and the new one's, so the whole grid is filled again.
    // This runs inside the clicked item's handler, which the reload replaces.
    reloadGrid();
    refreshPreview();
}

// Besides redrawing the preview this tells the rest of the program that the look changed, even
// while there is no preview yet. Calling it in answer to themeChanged would post the same
// notification again, without end.
void SkinSettingView::refreshPreview()
{
    if (previe_) {
        previe_->setBgImage(SkinControllerDataSource::backgroundPreviewImage());
        previe_->setTableImage(SkinControllerDataSource::tablePreviewImage());
        previe_->setDeckImage(SkinControllerDataSource::cardBackImage());
        previe_->setCardImage(SkinControllerDataSource::deckPreviewImage());
    }
    postNotification(NotificationNames::themeChanged);
}
