/*
 * Remembers which deck, table, card back, background and card size the player chose, and turns the
 * choices into images or artwork names. Choices are held in selectedIndexPaths, one entry per
 * section, and written to the settings as soon as they change. The image functions do not use that
 * list: they read the settings again through skinName(), where a theme that is on can replace the
 * table and background. Items count from 0 in memory and from 1 in the settings.
 */
#include "engine/skin/SkinControllerDataSource.h"

#include "engine/skin/art/SkinImages.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"

#include <QHash>

#include <memory>

namespace {
// A static inside a function exists before its first use, whatever the order in which other
// statics are built.
std::unique_ptr<SkinControllerDataSource>& holder()
{
    static std::unique_ptr<SkinControllerDataSource> s;
    return s;
}
} // namespace

// Created on first use, and again on the first call after resetShared(), when the selections are
// loaded from the settings anew.
SkinControllerDataSource& SkinControllerDataSource::shared()
{
    auto& s = holder();
    if (!s)
        s.reset(new SkinControllerDataSource);
    return *s;
}

// Destroys the object, so a reference kept from shared() must not be used after this.
void SkinControllerDataSource::resetShared() { holder().reset(); }

SkinControllerDataSource::SkinControllerDataSource()
    : headerArray(SkinHeaderSection::generate())
{
    loadSelections();
}

// The keys name values already saved for players: after renaming one, the old choice is no longer
// found. The default branch serves the card size and any other section number.
QString SkinControllerDataSource::keyFor(int section)
{
    switch (section) {
    case SkinHeaderSection::deck: return QStringLiteral("deck_setting");
    case SkinHeaderSection::table: return QStringLiteral("table_setting");
    case SkinHeaderSection::cardBack: return QStringLiteral("cards_back_setting");
    case SkinHeaderSection::background: return QStringLiteral("background_setting");
    default: return QStringLiteral("card_size_setting");
    }
}

std::optional<int> SkinControllerDataSource::storedItem(const QString& key)
{
    // A missing value and a text that is not a whole number both give no item, and the caller then
    // picks its own fallback.
    const QVariant v = UserDefaults::value(key);
    if (!v.isValid())
        return std::nullopt;
    // The settings file gives every value back as text; an integer is a text of digits.
    bool ok = false;
    const int stored = v.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    // Undoes the + 1 of saveSelection(): a stored "3" is item 2.
    return stored - 1;
}

void SkinControllerDataSource::loadSelections()
{
    selectedIndexPaths.clear();
    for (int section = 0; section < SkinHeaderSection::sectionCount; ++section) {
        if (const auto item = storedItem(keyFor(section))) {
            // Appended directly and not through select(), which would write back the value just
            // read.
            selectedIndexPaths.append({*item, section});
            continue;
        }
        // select() saves the fallback, so it counts as the player's choice from then on: a skin
        // with another default card size no longer changes it.
        const int fallback = section == SkinHeaderSection::cardSize ? Skin::current().defaultCardSize : 0;
        select({fallback, section});
    }
}

// Keeps one entry per section by removing the old one first. The new one goes to the end, so the
// list is not in section order; use selection() to find a section.
void SkinControllerDataSource::select(const IndexPath& indexPath)
{
    for (qsizetype i = 0; i < selectedIndexPaths.size(); ++i) {
        if (selectedIndexPaths[i].section == indexPath.section) {
            selectedIndexPaths.removeAt(i);
            break;
        }
    }
    selectedIndexPaths.append(indexPath);
    saveSelection(indexPath);
}

void SkinControllerDataSource::saveSelection(const IndexPath& indexPath)
{
    UserDefaults::setValue(keyFor(indexPath.section), indexPath.item + 1);
    // Writes the settings out at once instead of waiting for a later moment.
    UserDefaults::store().sync();
}

std::optional<SkinControllerDataSource::IndexPath> SkinControllerDataSource::selection(int section) const
{
    for (const auto& ip : selectedIndexPaths)
        if (ip.section == section)
            return ip;
    return std::nullopt;
}

// Gives the catalogue items, counted from 0, that a theme uses: "dark" is table 3 with background
// 3. A theme without an entry gives nothing, and the player's own table and background stay.
std::optional<SkinControllerDataSource::ThemeLook> SkinControllerDataSource::themeLook(const QString& theme)
{
    static const QHash<QString, ThemeLook> looks{{QStringLiteral("default"), {0, 0}},
                                                 {QStringLiteral("classic"), {2, 0}},
                                                 {QStringLiteral("dark"), {3, 3}},
                                                 {QStringLiteral("christmas"), {1, 2}}};
    const auto it = looks.constFind(theme);
    return it == looks.cend() ? std::nullopt : std::optional<ThemeLook>(*it);
}

QPixmap SkinControllerDataSource::skinImage(const QString& key, int section, NameKind kind, bool custom)
{
    const QString name = skinName(key, section, kind, custom);
    // No name gives a null pixmap.
    return name.isEmpty() ? QPixmap() : SkinHeaderSection::image(name);
}

QString SkinControllerDataSource::skinName(const QString& key, int section, NameKind kind, bool custom)
{
    // `key` and `section` must belong together, as keyFor() pairs them. Nothing stored means item
    // 0.
    IndexPath ip{storedItem(key).value_or(0), section};
    // A theme that is on dresses the table in its own table and background.
    if (section == SkinHeaderSection::table || section == SkinHeaderSection::background) {
        const auto theme = UserDefaults::selectedTheme();
        // Only this local item changes; the stored choice is untouched and shows again once the
        // theme is off.
        if (const auto look = UserDefaults::isUsingTheme() && theme ? themeLook(*theme) : std::nullopt)
            ip.item = section == SkinHeaderSection::table ? look->table : look->background;
    }
    QString name = kind == NameKind::full ? SkinHeaderSection::nameForItemAtIP(ip)
                                          : SkinHeaderSection::previewNameForItemAtIP(ip);
    // Checked before the next step, so SkinImages::custom() is not given an empty name.
    if (name.isEmpty())
        return {};
    if (custom)
        name = SkinImages::custom(name);
    return name;
}

QPixmap SkinControllerDataSource::cardBackImage()
{
    return skinImage(keyFor(SkinHeaderSection::cardBack), SkinHeaderSection::cardBack, NameKind::preview, false);
}

QPixmap SkinControllerDataSource::backgroundPreviewImage()
{
    return skinImage(keyFor(SkinHeaderSection::background), SkinHeaderSection::background, NameKind::preview, false);
}

QPixmap SkinControllerDataSource::tablePreviewImage()
{
    return skinImage(keyFor(SkinHeaderSection::table), SkinHeaderSection::table, NameKind::preview, false);
}

QPixmap SkinControllerDataSource::deckPreviewImage()
{
    // The one preview that asks for the custom name; the other previews use the plain one.
    return skinImage(keyFor(SkinHeaderSection::deck), SkinHeaderSection::deck, NameKind::preview, true);
}

QPixmap SkinControllerDataSource::backgroundImage()
{
    return skinImage(keyFor(SkinHeaderSection::background), SkinHeaderSection::background, NameKind::full, true);
}

QPixmap SkinControllerDataSource::tableImage()
{
    return skinImage(keyFor(SkinHeaderSection::table), SkinHeaderSection::table, NameKind::full, true);
}

// Names the artwork for the choice backgroundImage() draws; both must pass the same section, kind
// and custom flag to stay in step. tableArt() and tableImage() pair up the same way.
QString SkinControllerDataSource::backgroundArt()
{
    return SkinHeaderSection::artName(
        skinName(keyFor(SkinHeaderSection::background), SkinHeaderSection::background, NameKind::full, true));
}

QString SkinControllerDataSource::tableArt()
{
    return SkinHeaderSection::artName(skinName(keyFor(SkinHeaderSection::table), SkinHeaderSection::table, NameKind::full, true));
}
