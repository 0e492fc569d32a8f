// Renders a contact sheet of the skin's painted images and reports how long painting them took.
//
//   QT_QPA_PLATFORM=offscreen bench_skin_contact_sheet [regex] [zoom] [out.png] [cell]
//
// regex filters the names (default: all), zoom scales the sheet (default 1), cell is the largest
// logical size of one tile (default 150). The sheet goes to /tmp/skin_contact_sheet.png by default.

#include "engine/skin/art/SkinImages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QRegularExpression filter(args.size() > 1 ? args[1] : QStringLiteral(".*"));
    const qreal zoom = args.size() > 2 ? args[2].toDouble() : 1.0;
    const QString out = args.size() > 3 ? args[3] : QStringLiteral("/tmp/skin_contact_sheet.png");
    const qreal cell = args.size() > 4 ? args[4].toDouble() : 150.0;

    QStringList names;
    for (const QString& n : SkinImages::knownNames())
        if (filter.match(n).hasMatch())
            names << n;

    QElapsedTimer timer;
    timer.start();
    QList<QPixmap> images;
    for (const QString& n : names)
        images << SkinImages::named(n);
    const qint64 paintMs = timer.elapsed();

    const int columns = qMax(1, qMin(int(names.size()), int(1500 / ((cell + 10) * zoom))));
    const int rows = (int(names.size()) + columns - 1) / columns;
    const qreal tileW = cell + 10, tileH = cell + 24;
    QImage sheet(QSize(int(columns * tileW * zoom), int(rows * tileH * zoom)), QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(zoom);
    sheet.fill(QColor(0x44, 0x47, 0x4d));
    QPainter p(&sheet);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    p.setFont(f);
    for (int i = 0; i < names.size(); ++i) {
        const QRectF tile((i % columns) * tileW, (i / columns) * tileH, tileW, tileH);
        // Checker behind the image so transparency shows.
        const QRectF area(tile.x() + 5, tile.y() + 4, cell, cell);
        p.fillRect(area, QColor(0x2c, 0x2e, 0x33));
        const QPixmap& pm = images[i];
        QSizeF size = pm.deviceIndependentSize();
        if (size.width() > cell || size.height() > cell)
            size.scale(cell, cell, Qt::KeepAspectRatio);
        const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height());
        p.drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
        p.setPen(QColor(0xe0, 0xe0, 0xe0));
        const QSizeF logical = pm.deviceIndependentSize();
        p.drawText(QRectF(tile.x() + 2, area.bottom() + 2, tileW - 4, 18), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("%1 %2x%3").arg(names[i]).arg(logical.width()).arg(logical.height()));
    }
    p.end();
    sheet.save(out);
    QTextStream(stdout) << names.size() << " images painted in " << paintMs << " ms; sheet " << out << "\n";
    return 0;
}
