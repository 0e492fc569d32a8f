/*
 * Draws an on/off switch from a picture that setIsOn rebuilds and paintEvent only copies to the
 * screen. A click does not turn it by itself: its owner calls setIsOn.
 */
#include "account/LoginSwitch.h"

#include "engine/skin/art/SkinImages.h"

#include <QPainter>

LoginSwitch::LoginSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    updateSwitchImage();
}

void LoginSwitch::setIsOn(bool on)
{
    isOn_ = on;
    updateSwitchImage();
}

void LoginSwitch::updateSwitchImage()
{
    const QPixmap source = isOn_ ? SkinImages::switchOn() : SkinImages::switchOff();
    const qreal dpr = 2.0;
    // At a ratio of 2 this holds 84 by 54 pixels, still drawn in 42 by 27 units.
    QPixmap image(QSize(42, 27) * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    if (!source.isNull()) {
        QPainter p(&image);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(QRectF(0, 0, 42, 27), source, QRectF(source.rect()));
    }
    image_ = image;
    update();
}

void LoginSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Centred: a 50 by 30 widget puts the picture at (4, 1.5).
    const QRectF target(QPointF((width() - 42) / 2.0, (height() - 27) / 2.0), QSizeF(42, 27));
    p.drawPixmap(target, image_, QRectF(image_.rect()));
}
