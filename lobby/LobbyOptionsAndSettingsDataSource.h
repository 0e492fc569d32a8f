#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class BaseCollectionCell;
class CollectionView;

// The titles and items of the main window's header tabs: lobby, (cashier,) settings, skin.
class LobbyOptionsAndSettingsDataSource : public QObject {
    Q_OBJECT
public:
    explicit LobbyOptionsAndSettingsDataSource(QObject* parent = nullptr);

    // Kept equal to the header's selection by the header.
    int currentSelectedIndexPath = 0;

    // Lobby, settings and skin settings, with the cashier's key at index 1 when the skin has a
    // cashier; made anew on every call.
    static QStringList optionTitles();

    int numberOfSections() const { return 1; }
    int numberOfItems() const { return int(optionTitles().size()); }
    // A tab item for the index: its localized, capitalized title, selected when it is the
    // current one.
    BaseCollectionCell* itemForRepresentedObjectAt(int index) const;
    // Wires a collection view to this source.
    void attach(CollectionView* collection);

    // First letter of every word upper case, the rest lower case.
    static QString capitalized(const QString& text);
};
