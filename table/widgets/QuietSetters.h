#pragma once

// Setters that leave a view alone when it already shows the value: a seat is redrawn on most
// game messages, and each needless set costs a repaint, some a new layout of the table.

#include <Qt>

class AspectFillImage;
class AspectFitImage;
class LabelText;
class QColor;
class QFont;
class QPixmap;
class QString;
class QWidget;

namespace quiet {
void setLabelText(LabelText* label, const QString& text);
void setLabelColor(LabelText* label, const QColor& color);
void setLabelAlignment(LabelText* label, Qt::Alignment alignment);
// Hides or shows a view unless it already is so by its own wish (a view never shown nor hidden
// yet follows its parent: it is hidden for good only by hide()).
void setViewHidden(QWidget* view, bool hidden);
void setViewFont(QWidget* view, const QFont& font);
void setFillImage(AspectFillImage* view, const QPixmap& image);
void setFitImage(AspectFitImage* view, const QPixmap& image);
} // namespace quiet
