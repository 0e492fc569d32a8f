/*
 * Pairs a star image with a text label and turns a left press anywhere on the view into clicked().
 * setupView() makes the children but does not place them, because the side is not chosen yet;
 * setPositionIsLeft() and then updateHandViewLayout() do that.
 */
#include "table/widgets/HandView.h"

#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QMouseEvent>

HandView::HandView(QWidget* parent) : BaseView(parent)
{
    finishInit();
}

void HandView::setupView()
{
    image_ = new AspectFitImage(SkinImages::handIdStarActive(), QRect(), this);
    image_->setObjectName(QStringLiteral("star"));
    image_->setImage(SkinImages::handIdStarActive());
    label_ = new LabelText(this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setFont(Fonts::customBoldFont(14));
    const SkinConfig& skin = Skin::current();
    if (skin.palette)
        label_->setTextColor(skin.palette->textColor);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks anywhere on the view are the view's.
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    addListener(&HandView::themeChange, NotificationNames::themeChanged);
}

// Only adds constraints and removes none, so a second call for the other side would leave both
// sets in force.
void HandView::updateHandViewLayout()
{
    anchors(image_).top.equalToSuperview();
    anchors(image_).bottom.equalToSuperview();
    // The star is as wide as the view is high, and the label gets what is left: in a view 100 x
    // 20, 20 and 80.
    anchors(image_).width.equalTo(anchors(image_).height);
    anchors(label_).top.equalToSuperview();
    anchors(label_).bottom.equalToSuperview();
    if (positionIsLeft_) {
        // The text starts next to the star; on the other side the right alignment from setupView()
        // does the same.
        label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        anchors(image_).left.equalToSuperview();
        anchors(label_).left.equalTo(anchors(image_).right);
        anchors(label_).right.equalToSuperview();
    } else {
        anchors(image_).right.equalToSuperview();
        anchors(label_).right.equalTo(anchors(image_).left);
        anchors(label_).left.equalToSuperview();
    }
}

void HandView::mousePressEvent(QMouseEvent* event)
{
    BaseView::mousePressEvent(event);
    // Emitted on the press, without waiting for the release.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void HandView::themeChange()
{
    image_->setImage(SkinImages::handIdStarActive());
}
