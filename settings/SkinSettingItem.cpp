/*
 * Draws one selectable thumbnail and turns a press and release of the left button into a call of
 * onClick. setupView builds the frame and the picture above it, which setItemName and
 * setSelectedSkinSetting then fill, so it must run before them.
 */
#include "settings/SkinSettingItem.h"

#include "engine/skin/SkinHeaderSection.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/platform/Anchors.h"

#include <QMouseEvent>

namespace {
// In an item of 80 this leaves 80 - 2 × 7.4 = 65.2 for the picture.
constexpr double kThumbnailInset = 7.4;
constexpr double kThumbnailRadius = 8;
} // namespace

SkinSettingItem::SkinSettingItem(QWidget* parent) : BaseView(parent) {}

void SkinSettingItem::setupView()
{
    setCursor(Qt::PointingHandCursor);
    bgIv_ = BaseView::make<AspectFillImage>(SkinImages::tableSettingsField());
    bgIv_->setParent(this);
    bgIv_->setObjectName(QStringLiteral("frame"));
    // The frame and the picture cover the item, so both let the mouse through; otherwise they
    // would be the ones to receive the press.
    bgIv_->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchors(bgIv_).pinEdgesToSuperview();

    fitImage_ = new AspectFitImage(QPixmap(), QRect(), this);
    fitImage_->setObjectName(QStringLiteral("thumbnail"));
    fitImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    LayerLook look = fitImage_->viewLayer();
    look.cornerRadius = kThumbnailRadius;
    look.masksToBounds = true;
    fitImage_->setViewLayer(look);
    anchors(fitImage_).pinEdgesToSuperview(kThumbnailInset);
}

void SkinSettingItem::setItemName(const QString& name)
{
    itemName_ = name;
    fitImage_->setImage(SkinHeaderSection::image(name));
}

void SkinSettingItem::setSelectedSkinSetting(bool selected)
{
    selected_ = selected;
    bgIv_->setImage(selected ? SkinImages::tableSettingsMarker() : SkinImages::tableSettingsField());
}

void SkinSettingItem::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is down clears the flag and so cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SkinSettingItem::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the item cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && onClick) {
        const auto action = onClick; // the action may give the item a new one
        action();
    }
}
