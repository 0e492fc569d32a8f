/*
 * Each function compares what the view holds now with the new value and calls the view's own
 * setter only when they differ.
 */
#include "table/widgets/QuietSetters.h"

#include "widgets/ImageViews.h"
#include "widgets/Labels.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace quiet {
void setLabelText(LabelText* label, const QString& text)
{
    // Attributed text on the label forces the set even when the plain text matches.
    if (label->text() != text || !label->attributedText().isEmpty())
        label->setText(text);
}

void setLabelColor(LabelText* label, const QColor& color)
{
    const QPalette& pal = label->palette();
    if (pal.color(QPalette::Text) != color || pal.color(QPalette::WindowText) != color)
        label->setTextColor(color);
}

void setLabelAlignment(LabelText* label, Qt::Alignment alignment)
{
    if (label->alignment() != alignment)
        label->setAlignment(alignment);
}

void setViewHidden(QWidget* view, bool hidden)
{
    // A new widget already reports isHidden(), so the attribute tells whether that was asked for.
    if (view->isHidden() != hidden || !view->testAttribute(Qt::WA_WState_ExplicitShowHide))
        view->setHidden(hidden);
}

void setViewFont(QWidget* view, const QFont& font)
{
    if (view->font() != font)
        view->setFont(font);
}

void setFillImage(AspectFillImage* view, const QPixmap& image)
{
    // Copies of one pixmap share a cache key; separately made pixmaps with equal pixels do not and
    // are set again.
    if (view->image().cacheKey() != image.cacheKey() || view->contents().cacheKey() != image.cacheKey())
        view->setImage(image);
}

void setFitImage(AspectFitImage* view, const QPixmap& image)
{
    // A looping view is set again even with the same image.
    if (view->image().cacheKey() != image.cacheKey() || view->contents().cacheKey() != image.cacheKey() || view->shouldLoop())
        view->setImage(image);
}
} // namespace quiet
