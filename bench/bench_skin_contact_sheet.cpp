// Renders a contact sheet of the skin's painted images and a sample table scene
// (/tmp/skin_table_scene.png), and reports how long painting the images took.
//
//   QT_QPA_PLATFORM=offscreen bench_skin_contact_sheet [regex] [zoom] [out.png] [cell]
//
// regex filters the names (default: all), zoom scales the sheet (default 1), cell is the largest
// logical size of one tile (default 150). The sheet goes to /tmp/skin_contact_sheet.png by default.

#include "engine/skin/art/SkinImages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainterPath>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>

// Runs two passes that share only the skin's image lookup. The first looks up each name that
// matches the filter, times each lookup, then lays the pixmaps out in a captioned grid and saves
// it. The second composes a fixed table scene from named images, cards, chips and buttons, back to
// front, so the order of its draw calls decides what covers what. The timing report comes last,
// and the scene's lookups are not in it.
int main(int argc, char** argv)
{
    // Has to exist before the first QPixmap is made, since pixmaps need a running QGuiApplication.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The match is not anchored, so "chip" picks every name that contains it.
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
    QList<QPair<qint64, QString>> costs;
    // images keeps the order of names, so one index serves both in the grid below. Each cost
    // carries its own name because costs is sorted afterwards and loses that order.
    for (const QString& n : names) {
        QElapsedTimer one;
        one.start();
        images << SkinImages::named(n);
        // Nanoseconds to microseconds; the report divides by 1000 again to print milliseconds.
        costs.append({one.nsecsElapsed() / 1000, n});
    }
    const qint64 paintMs = timer.elapsed();
    std::sort(costs.begin(), costs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    // Fits the sheet into about 1500 device pixels: at the defaults 1500 / 160 gives 9 columns, at
    // zoom 2 it gives 4. The lower bound of 1 keeps the divisions by columns valid when no name
    // matches.
    const int columns = qMax(1, qMin(int(names.size()), int(1500 / ((cell + 10) * zoom))));
    // Rounds up, so 20 names in 9 columns take (20 + 8) / 9 = 3 rows.
    const int rows = (int(names.size()) + columns - 1) / columns;
    // Logical units. The 24 extra in height are 4 above the image, 2 below it and 18 for the
    // caption.
    const qreal tileW = cell + 10, tileH = cell + 24;
    QImage sheet(QSize(int(columns * tileW * zoom), int(rows * tileH * zoom)), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so all drawing below uses logical coordinates and zoom
    // appears only in the image's size.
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
        // Only shrinks: with a cell of 150, a 300x200 image becomes 150x100, while a smaller one
        // keeps its size and is centred.
        QSizeF size = pm.deviceIndependentSize();
        if (size.width() > cell || size.height() > cell)
            size.scale(cell, cell, Qt::KeepAspectRatio);
        const QRectF target(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height());
        // The source rectangle is in the pixmap's own pixels, unlike the target, so it takes
        // size() and not the logical size.
        p.drawPixmap(target, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
        p.setPen(QColor(0xe0, 0xe0, 0xe0));
        // Read again because size may have been shrunk to the cell; the caption gives the real
        // logical size.
        const QSizeF logical = pm.deviceIndependentSize();
        p.drawText(QRectF(tile.x() + 2, area.bottom() + 2, tileW - 4, 18), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("%1 %2x%3").arg(names[i]).arg(logical.width()).arg(logical.height()));
    }
    p.end();
    sheet.save(out);

    // A table as a player sees it, to judge the pieces together.
    QImage scene(QSize(1000 * 2, 625 * 2), QImage::Format_ARGB32_Premultiplied);
    scene.setDevicePixelRatio(2);
    QPainter s(&scene);
    s.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // An empty source rectangle means the whole pixmap, stretched to the target.
    s.drawPixmap(QRectF(0, 0, 1000, 625), SkinImages::named(QStringLiteral("background_1")), QRectF());
    s.drawPixmap(QRectF(60, 90, 880, 463), SkinImages::named(QStringLiteral("table_1")), QRectF());
    // Frame centres in scene coordinates, clockwise from the bottom middle.
    const QPointF seats[] = {{500, 540}, {170, 470}, {110, 260}, {300, 95}, {700, 95}, {890, 260}, {830, 470}};
    QFont nameFont(QStringLiteral("DejaVu Sans"));
    nameFont.setPixelSize(12);
    s.setFont(nameFont);
    for (int i = 0; i < 7; ++i) {
        const QRectF frame(seats[i].x() - 90, seats[i].y() - 32, 180, 64);
        const bool empty = i == 4;
        const bool active = i == 2;
        const qreal H = frame.height(), W = frame.width();
        const QPointF ac(frame.right() - 0.172 * W, frame.center().y());
        // With H = 64 the avatar is about 55 across and the clip radius below is 25.6, almost a
        // circle.
        const qreal a = H - 0.14 * H;
        if (!empty) {
            const QPixmap avatar = SkinImages::named(QStringLiteral("avatar_%1").arg(i + 1));
            QPainterPath clip;
            clip.addRoundedRect(QRectF(ac.x() - a / 2, ac.y() - a / 2, a, a), 0.4 * H, 0.4 * H);
            // The saved state confines the clip to the avatar; otherwise it would also cut off the
            // card back and the frame.
            s.save();
            s.setClipPath(clip);
            s.drawPixmap(QRectF(ac.x() - a / 2, ac.y() - a / 2, a, a), avatar, QRectF());
            s.restore();
            // Only the top left corner is used: 40 right of the frame's left edge and 40 above its
            // top. The frame, drawn later, overlaps the card's lower part.
            s.drawPixmap(frame.translated(0, -40).adjusted(40, 0, -80, 0).topLeft(),
                         SkinImages::cardBack(1, SkinImages::CardForm::Normal).scaledToHeight(100));
        } else {
            s.drawPixmap(QRectF(ac.x() - a / 2, ac.y() - a / 2, a, a), SkinImages::macAvatarTakeASeat(), QRectF());
        }
        s.drawPixmap(frame, SkinImages::named(empty ? QStringLiteral("take_a_seat") : active ? QStringLiteral("player_frame_active")
                                                                                             : QStringLiteral("player_frame_default")),
                     QRectF());
        s.setPen(Qt::white);
        // The text box ends 113 from the frame's left edge, short of the avatar, which starts at
        // about 121.
        s.drawText(QRectF(frame.left() + 14, frame.top() + 0.15 * H, W * 0.55, 0.3 * H), Qt::AlignRight | Qt::AlignVCenter,
                   empty ? QStringLiteral("Take a seat") : QStringLiteral("Player %1").arg(i + 1));
        if (!empty)
            s.drawText(QRectF(frame.left() + 14, frame.top() + 0.45 * H, W * 0.55, 0.3 * H), Qt::AlignRight | Qt::AlignVCenter,
                       QStringLiteral("1,250"));
    }
    s.drawPixmap(QPointF(225, 215), SkinImages::macDealer());
    const int board[][2] = {{14, 3}, {13, 2}, {10, 1}, {7, 0}, {2, 2}};
    // Cards start 56 apart, from x = 365 to 589.
    for (int i = 0; i < 5; ++i)
        s.drawPixmap(QPointF(365 + i * 56, 270), SkinImages::card(board[i][0], board[i][1]));
    s.drawPixmap(QPointF(440, 360), SkinImages::named(QStringLiteral("chip_25")));
    s.drawPixmap(QPointF(460, 358), SkinImages::named(QStringLiteral("chip_100")));
    s.drawPixmap(QPointF(470, 362), SkinImages::chip());
    // The user's own hole cards, big.
    s.drawPixmap(QPointF(430, 420), SkinImages::card(14, 2, SkinImages::CardForm::Big));
    s.drawPixmap(QPointF(500, 420), SkinImages::card(12, 3, SkinImages::CardForm::Big));
    s.drawPixmap(QRectF(20, 575, 150, 40), SkinImages::ctaCancel(), QRectF());
    s.drawPixmap(QRectF(180, 575, 150, 40), SkinImages::ctaMain(), QRectF());
    s.drawPixmap(QRectF(340, 575, 150, 40), SkinImages::ctaAccent(), QRectF());
    s.setPen(Qt::white);
    QFont buttonFont(QStringLiteral("DejaVu Sans"));
    buttonFont.setPixelSize(15);
    s.setFont(buttonFont);
    // Labels reuse the button rectangles and come after the images so that they lie on top.
    s.drawText(QRectF(20, 575, 150, 40), Qt::AlignCenter, QStringLiteral("Fold"));
    s.drawText(QRectF(180, 575, 150, 40), Qt::AlignCenter, QStringLiteral("Call 50"));
    s.drawText(QRectF(340, 575, 150, 40), Qt::AlignCenter, QStringLiteral("Raise to 150"));
    s.end();
    scene.save(QStringLiteral("/tmp/skin_table_scene.png"));
    QTextStream report(stdout);
    report << names.size() << " images painted in " << paintMs << " ms; sheet " << out << "\n";
    // costs is sorted longest first, so these are the eight slowest images, or fewer if fewer
    // matched.
    for (int i = 0; i < qMin(8, int(costs.size())); ++i)
        report << "  " << costs[i].second << ": " << costs[i].first / 1000.0 << " ms\n";
    return 0;
}
