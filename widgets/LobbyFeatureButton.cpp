/*
 * Builds a clickable row of a square icon and a one-line title, and runs a stored callback on a
 * completed left click. The child views are created in setupView, so both configure overloads call
 * finishInit before touching them. Text, font and size changes all end in placeViews, which
 * positions the children by hand from the button's height and the label's size hint.
 */
#include "widgets/LobbyFeatureButton.h"

#include "engine/lobby/SupportLinkType.h"
#include "engine/skin/Skin.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

#include <QMouseEvent>

LobbyFeatureButton::LobbyFeatureButton(QWidget* parent) : HoverView(parent) {}

void LobbyFeatureButton::setupView()
{
    if (Skin::current().roundsCorners())
        setCornerRadius(6, false);
    imageView_ = new AspectFitImage(QPixmap(), QRect(), this);
    imageView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_ = new LabelText(this);
    label_->setFont(Fonts::customFont(13));
    label_->setMaximumNumberOfLines(1);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    // A resize that arrived before the children existed placed nothing, so the current size is
    // applied here.
    placeViews();
}

void LobbyFeatureButton::setType(LobbyFeatureType type)
{
    type_ = type;
    if (label_)
        label_->setFont(Fonts::customFont(13));
    placeViews();
}

void LobbyFeatureButton::showIcon(const QPixmap& image)
{
    imageView_->setShouldLoop(false);
    imageView_->setImage(image);
}

void LobbyFeatureButton::configure(const QString& titleText, const QPixmap& image, const QColor& color,
                                   std::function<void()> newAction)
{
    finishInit();
    label_->setText(titleText);
    label_->setTextColor(color);
    showIcon(image.isNull() ? image : tinted(image, color));
    action = std::move(newAction);
    // A new title changes the label's width without resizing the button, so no resize event would
    // place it again.
    placeViews();
}

void LobbyFeatureButton::configure(const SupportLinkType& link, std::function<void()> newAction)
{
    finishInit();
    label_->setText(link.text().value_or(QString()));
    label_->setTextColor(link.color());
    showIcon(link.imageToShow());
    action = std::move(newAction);
    placeViews();
}

QSize LobbyFeatureButton::sizeHint() const
{
    const int icon = 20;
    const int labelWidth = label_ ? label_->sizeHint().width() : 0;
    // A title 50 wide gives 90 by 24; at that height placeViews makes the icon 20 and ends the
    // label at 82, leaving 8 on the right.
    return QSize(8 + icon + 4 + labelWidth + 8, icon + 4);
}

void LobbyFeatureButton::resizeEvent(QResizeEvent* event)
{
    HoverView::resizeEvent(event);
    placeViews();
}

void LobbyFeatureButton::placeViews()
{
    if (!imageView_)
        return;
    // Icon: 2 points inside the top and bottom, 8 from the left, square. Label: 4 points right
    // of the icon, centred vertically, as wide as its text.
    const int side = qMax(0, height() - 4);
    imageView_->setGeometry(8, 2, side, side);
    const QSize text = label_->sizeHint();
    label_->setGeometry(8 + side + 4, (height() - text.height()) / 2, text.width(), text.height());
}

void LobbyFeatureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the base handler, which ends the pressed state; a release outside the button
    // runs nothing.
    const bool wasDown = isMouseDown();
    HoverView::mouseReleaseEvent(event); // the pressed look ends first
    if (wasDown && event->button() == Qt::LeftButton && mouseInside() && action)
        action();
}
