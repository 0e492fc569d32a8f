/*
 * Supplies the header tabs to a collection view: attach hands it one callback for the count and
 * one that makes the cell for an index. Both work out the title list anew, so an index keeps its
 * meaning only while the skin's cashier setting stays the same.
 */
#include "lobby/LobbyOptionsAndSettingsDataSource.h"

#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyOptionsSettingsCell.h"
#include "widgets/Cells.h"
#include "widgets/Labels.h"

LobbyOptionsAndSettingsDataSource::LobbyOptionsAndSettingsDataSource(QObject* parent) : QObject(parent) {}

QStringList LobbyOptionsAndSettingsDataSource::optionTitles()
{
    QStringList titles{String::lobby(), String::settings(), String::skinSettings()};
    if (Skin::current().hasCashier())
        titles.insert(1, QStringLiteral("LABEL.CASHIER"));
    return titles;
}

QString LobbyOptionsAndSettingsDataSource::capitalized(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // Only white space starts a new word: "SKIN SETTINGS" becomes "Skin Settings", but "A-B"
        // becomes "A-b".
        start = c.isSpace();
    }
    return out;
}

BaseCollectionCell* LobbyOptionsAndSettingsDataSource::itemForRepresentedObjectAt(int index) const
{
    auto* item = new LobbyOptionsSettingsCell;
    const QStringList titles = optionTitles();
    item->titleLabel()->setText(capitalized(String::clean(titles.value(index))));
    item->setSelected(currentSelectedIndexPath == index);
    return item;
}

void LobbyOptionsAndSettingsDataSource::attach(CollectionView* collection)
{
    // The callbacks hold a bare pointer to this object, which must live as long as the collection
    // can call them.
    collection->numberOfItems = [this] { return numberOfItems(); };
    collection->makeItem = [this](int index) { return itemForRepresentedObjectAt(index); };
}
