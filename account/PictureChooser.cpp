/*
 * Builds a file dialog for picking one picture, with its start folder and its type filters worked
 * out from MIME names.
 */
#include "account/PictureChooser.h"

#include "engine/core/Strings.h"

#include <QDir>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStandardPaths>

QString PictureChooser::startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures;
    return QDir::homePath();
}

QStringList PictureChooser::nameFilters(const QStringList& mimeTypes)
{
    const QMimeDatabase db;
    QStringList all;
    QStringList each;
    for (const QString& name : mimeTypes) {
        const QMimeType type = db.mimeTypeForName(name);
        // A name the MIME database does not know, or a type without file patterns, adds no filter.
        if (!type.isValid() || type.globPatterns().isEmpty())
            continue;
        // Two types may share a pattern; the combined filter lists it once.
        for (const QString& pattern : type.globPatterns())
            if (!all.contains(pattern))
                all << pattern;
        each << type.filterString();
    }
    if (all.isEmpty())
        return {};
    // Two types with *.png and *.jpg give three filters, the first ending in "(*.png *.jpg)".
    return QStringList{String::allPictures() + QStringLiteral(" (") + all.join(QLatin1Char(' ')) + QLatin1Char(')')} + each;
}

QFileDialog* PictureChooser::make(QWidget* window, const QString& title, const QStringList& mimeTypes)
{
    auto* dialog = new QFileDialog(window, title, startFolder());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const QStringList filters = nameFilters(mimeTypes);
    dialog->setNameFilters(filters);
    // With no usable type the list is empty, and first() must not be called on it.
    if (!filters.isEmpty())
        dialog->selectNameFilter(filters.first());
    return dialog;
}
