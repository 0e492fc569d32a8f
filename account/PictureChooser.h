#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

// The file chooser of the pages that take a picture from the player's disk (his avatar, his
// identity document). It opens on the window as a sheet, in his pictures folder (his home folder
// where there is none), not in the folder the client was started from, and its first filter,
// chosen at the start, shows every picture type the page takes at once; each type also has a
// filter of its own. One file only; the chooser deletes itself when it closes.
class PictureChooser {
public:
    // The folder a chooser starts in.
    static QString startFolder();
    // The chooser's filters for the given picture types (MIME names): all of them together first,
    // then one per type.
    static QStringList nameFilters(const QStringList& mimeTypes);
    // A chooser over `window`, set up but not shown.
    static QFileDialog* make(QWidget* window, const QString& title, const QStringList& mimeTypes);
};
