/*
 * Draws a header bar with a shadow and picks the colour for header texts from the current skin.
 */
#include "widgets/TopHeaderView.h"

#include "engine/skin/Skin.h"

#include <QGraphicsDropShadowEffect>

TopHeaderView::TopHeaderView(QWidget* parent) : BaseView(parent) {}

void TopHeaderView::setupView()
{
    setBackgroundColor(Colors::greyBgLight());
    auto* shadow = new QGraphicsDropShadowEffect(this);
    // The alpha is 76 of 255.
    shadow->setColor(QColor(0, 0, 0, int(0.3 * 255)));
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(8); // a radius of 4
    setGraphicsEffect(shadow);
}

QColor lobbyHeaderTextColor()
{
    const SkinConfig& skin = Skin::current();
    // An alternate background without a palette still gives white.
    if (skin.usesAlternateBackground && skin.palette)
        return skin.palette->textColor;
    return Qt::white;
}
