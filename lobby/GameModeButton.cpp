/*
 * Draws a clickable button with a centred title in a selected and an unselected look. setSelected
 * picks the picture, background, corners and title colour and asks for a repaint; paintEvent then
 * draws the picture over the background. A press only calls onClick, so changing the selection is
 * left to the owner.
 */
#include "lobby/GameModeButton.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Labels.h"

#include <QMouseEvent>
#include <QPainter>

GameModeButton::GameModeButton(QWidget* parent) : BaseView(parent), titleLabel_(new LabelText(this)) {}

void GameModeButton::setupView()
{
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setTextColor(Colors::inactiveText());
    titleLabel_->setFont(Fonts::customFont(14.4));
    titleLabel_->setMaximumNumberOfLines(1);
    titleLabel_->setGeometry(rect());
    setCursor(Qt::PointingHandCursor);
}

void GameModeButton::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    titleLabel_->setGeometry(rect());
}

QPixmap GameModeButton::backgroundImage() const { return bgImage_; }

void GameModeButton::setSelected(bool selected)
{
    selected_ = selected;
    const SkinConfig& skin = Skin::current();
    // The null picture of the unselected look is also what tells paintEvent to stop after the
    // background.
    bgImage_ = selected ? SkinImages::ctaMain() : QPixmap();
    setBackgroundColor(selected ? QColor(Qt::transparent) : Colors::greyDarkBg());
    if (skin.roundsCorners())
        setCornerRadius(selected ? 0 : 8, false);
    titleLabel_->setTextColor(selected ? QColor(Qt::white) : Colors::inactiveText());
    // Has to follow the general colour above, which it replaces for such skins.
    if (skin.usesAlternateBackground && !selected && skin.palette)
        titleLabel_->setTextColor(skin.palette->screenBackground);
    update();
}

void GameModeButton::paintEvent(QPaintEvent* event)
{
    BaseView::paintEvent(event);
    if (bgImage_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), bgImage_); // scaled to fill, each axis on its own
}

void GameModeButton::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    // An accepted press does not go on to the parent widget.
    event->accept();
    if (onClick)
        onClick();
}
