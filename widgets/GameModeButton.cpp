/*
 * Draws a tab in one of two looks and reports presses to its owner. A press does not select the
 * tab: onClick tells the owner, who answers with setSelected(). That call works out the image and
 * colours from the current skin and keeps them, so a change of skin shows only after the next
 * call. Painting just draws what was kept.
 */
#include "widgets/GameModeButton.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Labels.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
// Relative luminance of an sRGB colour (0 black .. 1 white).
double luminance(const QColor& c)
{
    // Undoes the sRGB curve, because the weights below apply to linear light: a channel of 0.5
    // becomes about 0.214.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double GameModeButton::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, equal colours give 1. The 0.05 also keeps the divisor above
    // zero for black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor GameModeButton::unselectedTitleColor()
{
    const SkinConfig& skin = Skin::current();
    // The palette may be null, so it is tested before the lines below read from it.
    if (!skin.usesAlternateBackground || !skin.palette)
        return Colors::inactiveText();
    // The skin's screen colour, unless it is as dark as the tab behind it: then the skin's text
    // colour, so the title still reads.
    const QColor screen = skin.palette->screenBackground;
    return contrast(screen, Colors::greyDarkBg()) >= minimumContrast ? screen : skin.palette->textColor;
}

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
    // The null pixmap is what makes paintEvent() stop after the plain background of an unselected
    // tab.
    bgImage_ = selected ? SkinImages::ctaMain() : QPixmap();
    setBackgroundColor(selected ? QColor(Qt::transparent) : Colors::greyDarkBg());
    if (skin.roundsCorners())
        setCornerRadius(selected ? 0 : 8, false);
    titleLabel_->setTextColor(selected ? QColor(Qt::white) : unselectedTitleColor());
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
    event->accept();
    // Calling an empty std::function would throw, so a tab without a callback just accepts the
    // press.
    if (onClick)
        onClick();
}
