#include "widgets/ShapedLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

ShapedLine ShapedLine::shape(const QString& text, const QFont& font, QPaintDevice* device, Qt::LayoutDirection direction)
{
    ShapedLine line;
    line.width = QFontMetricsF(font).horizontalAdvance(text);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); // from the left end, as the painter draws
    // Shaped for the device, as the painter's font would be.
    QTextLayout layout(text, font, device);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine(); // one line as wide as the text
    layout.endLayout();
    if (layout.lineCount() > 0)
        line.ascent = layout.lineAt(0).ascent();
    line.glyphs = layout.glyphRuns();
    // Positioned glyphs carry no underline or strike-out as the text engine draws them: a font
    // with lines is drawn as text.
    if (font.underline() || font.overline() || font.strikeOut()) {
        line.glyphs.clear();
        line.text = text;
    }
    return line;
}

void ShapedLine::draw(QPainter& p, double x, double baseline) const
{
    if (glyphs.isEmpty()) {
        if (!text.isEmpty())
            p.drawText(QPointF(x, baseline), text);
        return;
    }
    // The glyphs stand on the font's baseline, as text drawn at that baseline would, from where
    // such text starts: its left end is cut to the 1/64 pixel the text engine counts in.
    const QPointF origin(std::trunc(x * 64) / 64, baseline - ascent);
    for (const QGlyphRun& run : glyphs)
        p.drawGlyphRun(origin, run);
}
