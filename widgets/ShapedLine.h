#pragma once

// One line of text shaped once into positioned glyphs, for views that draw the same text on many
// paints (labels, button titles): drawing the kept glyphs skips shaping the text again, and puts
// every pixel where drawing the text would.

#include <QGlyphRun>
#include <QList>
#include <QString>

class QFont;
class QPainter;
class QPaintDevice;

struct ShapedLine {
    QList<QGlyphRun> glyphs; // baseline at the line's ascent below 0
    QString text;            // drawn as text instead when it has no glyphs
    double width = 0;
    double ascent = 0;

    // Shapes `text` in `font` for the device it is drawn on, in the painter's layout direction
    // (a widget's painter and a pixmap's shape right-to-left text differently).
    static ShapedLine shape(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction);

    // Draws the line as QPainter::drawText(QPointF(x, baseline), text) draws it.
    void draw(QPainter& painter, double x, double baseline) const;
};
