#pragma once

#include "engine/skin/SkinHeaderSection.h"

#include <QList>
#include <QPixmap>
#include <QString>

#include <optional>

// The player's choice of table look: deck, table, card back, background and card size, one
// item per section of the skin catalogue. Each choice is kept in the settings under its own key
// as the chosen item + 1, so it survives restarts and is shared by every window.
class SkinControllerDataSource {
public:
    using IndexPath = SkinHeaderSection::IndexPath;

    // The shared instance; created on first use, which seeds every missing key.
    static SkinControllerDataSource& shared();

    QList<SkinHeaderSection> headerArray;
    // The chosen item of each section, at most one entry per section, in the order the
    // sections were last chosen. Look entries up by section.
    QList<IndexPath> selectedIndexPaths;

    // Re-reads the five keys; a key that is missing or not an integer gets its default,
    // which is written at once.
    void loadSelections();
    // Makes the item the choice of its section and saves it.
    void select(const IndexPath& indexPath);
    void saveSelection(const IndexPath& indexPath);
    // The chosen item of a section, if any.
    std::optional<IndexPath> selection(int section) const;

    // The settings key of a section's choice.
    static QString keyFor(int section);

    // Images of the current choices, read from the settings on every call; null when the
    // skin has no such image.
    static QPixmap cardBackImage();
    static QPixmap backgroundPreviewImage();
    static QPixmap tablePreviewImage();
    static QPixmap deckPreviewImage();
    static QPixmap backgroundImage();
    static QPixmap tableImage();
    // The art names of the two above, for views that show them at their own size only (the
    // full-size paintings are a few megabytes each and no table window needs them).
    static QString backgroundArt();
    static QString tableArt();

    // The table and background a table theme dresses the table in (their catalogue items, from
    // 0), for the themes the skin draws; none for another name. While a theme is on, the images
    // above show its table and background in place of the chosen ones.
    struct ThemeLook {
        int background = 0;
        int table = 0;
    };
    static std::optional<ThemeLook> themeLook(const QString& theme);

    // For tests: forget the shared instance so the next shared() starts afresh.
    static void resetShared();

private:
    SkinControllerDataSource();

    enum class NameKind { full, preview };
    static QPixmap skinImage(const QString& key, int section, NameKind kind, bool custom);
    // The name skinImage() looks up (before the fall-back from a skin's own art to the house's).
    static QString skinName(const QString& key, int section, NameKind kind, bool custom);
    // The stored item of a key, or nothing when it is missing or not an integer.
    static std::optional<int> storedItem(const QString& key);
};
