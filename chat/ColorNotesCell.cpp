/*
 * Stacks two images, the tag above its background, in a view that passes left clicks on to the
 * cell's handler. applySelection and setTag both ask for the view first, so either may be called
 * on a new cell; a changed selectedColor shows only after applySelection.
 */
#include "chat/ColorNotesCell.h"

#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"

#include <QMouseEvent>

namespace {

// The item's view: tells its cell about a click.
class TagView : public QWidget {
public:
    explicit TagView(ColorNotesCell* cell) : cell_(cell) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must land inside the item, so a press dragged off it and let go does
        // nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && cell_ && cell_->onClick)
            cell_->onClick();
    }

private:
    QPointer<ColorNotesCell> cell_;
};

} // namespace

ColorNotesCell::ColorNotesCell(QObject* parent) : BaseCollectionCell(parent) { setObjectName(QLatin1String(kIdentifier)); }

// Counts from one in the image names: index 4 gives "note_5".
QString ColorNotesCell::imageName(int index) { return QStringLiteral("note_") + QString::number(index + 1); }

void ColorNotesCell::loadView()
{
    auto* view = new TagView(this);
    view->setObjectName(QStringLiteral("colorNote"));
    setView(view);
}

void ColorNotesCell::setupView()
{
    bgIv_ = new AspectFillImage(QPixmap(), QRect(), view());
    bgIv_->setObjectName(QStringLiteral("bgIv"));
    // Both images cover the view and let the mouse through; otherwise they would take the clicks
    // meant for the TagView beneath them.
    bgIv_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(bgIv_).pinEdgesToSuperview();
    colorImage_ = new PokerImageView(view());
    colorImage_->setObjectName(QStringLiteral("colorImage"));
    colorImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(colorImage_).pinEdgesToSuperview(6);
    applySelection();
}

void ColorNotesCell::applySelection()
{
    view(); // made and set up
    bgIv_->setImage(selectedColor ? SkinImages::tableSettingsMarker() : SkinImages::tableSettingsField());
    bgIv_->setProperty("selected", selectedColor);
}

void ColorNotesCell::setTag(int index)
{
    view();
    tag_ = index;
    colorImage_->setImage(SkinImages::named(imageName(index)));
}
