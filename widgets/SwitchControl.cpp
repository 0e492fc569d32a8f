/*
 * Keeps a ready pixmap of the current switch state and paints from it: setIsOn stores the state
 * and rebuilds the pixmap, and paintEvent only draws that pixmap in the middle of the widget.
 */
#include "widgets/SwitchControl.h"

#include "engine/skin/art/SkinImages.h"

#include <QPainter>

SwitchControl::SwitchControl(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    updateSwitchImage();
}

void SwitchControl::setIsOn(bool on)
{
    isOn_ = on;
    updateSwitchImage();
}

void SwitchControl::updateSwitchImage()
{
    const QPixmap source = isOn_ ? SkinImages::switchOn() : SkinImages::switchOff();
    // Drawn at twice the size, so the switch stays sharp on high-density screens.
    const qreal dpr = 2.0;
    // Gives 84 x 54 device pixels; with the ratio set, the painter below still works in 42 x 27
    // units.
    QPixmap image(imageSize * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    // Without a source image the pixmap stays transparent.
    if (!source.isNull()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(imageSize)), source, QRectF(source.rect()));
    }
    image_ = image;
    update();
}

void SwitchControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF target(QPointF((width() - imageSize.width()) / 2.0, (height() - imageSize.height()) / 2.0),
                        QSizeF(imageSize));
    p.drawPixmap(target, image_, QRectF(image_.rect()));
}
