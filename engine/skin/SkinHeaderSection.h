#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

// One section of the table-look catalogue: deck, table, card back, background or card size.
// The catalogue follows the skin's artwork: every item has a full-size image and a preview.
struct SkinHeaderSection {
    // An item of a section, both counted from 0.
    struct IndexPath {
        int item = 0;
        int section = 0;
        friend bool operator==(const IndexPath&, const IndexPath&) = default;
    };

    enum Section { deck = 0, table = 1, cardBack = 2, background = 3, cardSize = 4 };
    static constexpr int sectionCount = 5;

    QString title;     // localized when generated
    int itemCount = 0;

    // The five sections in section order.
    static QList<SkinHeaderSection> generate();
    // Image name of the item's full-size artwork ("table_3"); empty outside the catalogue.
    static QString nameForItemAtIP(const IndexPath& indexPath);
    // Image name of the item's thumbnail ("table_3_preview"); empty outside the catalogue.
    static QString previewNameForItemAtIP(const IndexPath& indexPath);
    static int itemCountFor(int section);

    // The skin's image of that name. A skin-specific name ("table_3_113") falls back to the
    // house artwork ("table_3") when the skin has none of its own. Null when neither exists.
    static QPixmap image(const QString& name);
    // The name of the art image(name) shows, with the same fall-back, without painting it; empty
    // when neither exists. A view that shows the art at its own size asks for it by this name.
    static QString artName(const QString& name);
};
