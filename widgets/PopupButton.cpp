/*
 * Draws a combo box by hand: a rounded field, its border and the current title cut to fit. The
 * optional arrow is a child widget that lets clicks fall through to the combo box, and
 * paintEvent() keeps the text clear of it when hasArrow_ is set.
 */
#include "widgets/PopupButton.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BaseView.h"
#include "widgets/ImageViews.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr double kPopupArrowWidth = 18.3;
constexpr double kPopupArrowHeight = 19.8;
constexpr double kPopupTextInset = 8;
} // namespace

PopupButton::PopupButton(QWidget* parent) : QComboBox(parent)
{
    setFont(Fonts::customFont(12));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void PopupButton::addArrow()
{
    if (hasArrow_)
        return;
    hasArrow_ = true;
    arrowBox_ = BaseView::make<BaseView>();
    arrowBox_->setObjectName(QStringLiteral("arrowBox"));
    arrowBox_->setParent(this);
    arrowBox_->setAttribute(Qt::WA_TransparentForMouseEvents); // a click on the arrow opens the list
    arrowBox_->setBackgroundColor(Colors::accentGradientTo());
    arrowBox_->setCornerRadius(4); // the field's own right corners are round too, so all four match
    anchors(arrowBox_).right.equalToSuperview();
    anchors(arrowBox_).centerY.equalToSuperview();
    anchors(arrowBox_).size(kPopupArrowWidth, kPopupArrowHeight);
    auto* image = new AspectFitImage(SkinImages::updown(), QRect(), arrowBox_);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    pinEdgesToSuperview(image);
    // A child added to a parent already on screen stays hidden until it is shown.
    arrowBox_->show();
}

void PopupButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1-wide pen is centred on the path, so the half-pixel inset keeps the border whole: at
    // width 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath field;
    field.addRoundedRect(r, 4, 4);
    p.fillPath(field, isEnabled() ? Colors::greyDarkBg() : Colors::greyDarkBg().darker(130));
    p.setPen(QPen(Colors::linesDividers(), 1));
    p.drawPath(field);
    // With the arrow, 22.3 stays free at the right: a button 120 wide has its text between 8 and
    // 97.7, elided to 89.
    const double arrow = hasArrow_ ? kPopupArrowWidth + 4 : 4;
    const QRectF textRect = QRectF(rect()).adjusted(kPopupTextInset, 0, -arrow, 0);
    p.setFont(font());
    const SkinConfig& skin = Skin::current();
    p.setPen(skin.palette && skin.labelsUsePaletteText() ? skin.palette->textColor : QColor(Qt::white));
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(currentText(), Qt::ElideRight, int(textRect.width())));
}
