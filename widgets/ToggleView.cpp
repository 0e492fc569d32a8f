/*
 * Joins a label and a SwitchControl in one row: the switch hangs at the right edge and the label
 * fills the space up to it. Both exist from the constructor on.
 */
#include "widgets/ToggleView.h"

#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/SwitchControl.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

ToggleView::ToggleView(QWidget* parent) : BaseView(parent), label_(new LabelText(this)), onSwitch_(new SwitchControl(this))
{
    label_->setObjectName(QStringLiteral("toggleLabel"));
    label_->setFont(Fonts::customFont(14));
    onSwitch_->setObjectName(QStringLiteral("toggleSwitch"));
}

void ToggleView::setupView()
{
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    anchors(label_).centerY.equalToSuperview();
    anchors(label_).left.equalToSuperview().offset(12);
    anchors(label_).right.equalTo(anchors(onSwitch_).left);

    anchors(onSwitch_).centerY.equalToSuperview();
    anchors(onSwitch_).right.equalToSuperview().offset(-4);
    // Larger than the 42 x 27 image, which leaves 8 points free at each side.
    anchors(onSwitch_).height.equalTo(switchSize.height());
    anchors(onSwitch_).width.equalTo(switchSize.width());

    LayerLook look = layer();
    look.backgroundColor = Colors::greyDarkBg();
    look.masksToBounds = true;
    setLayer(look);
    // Must follow setLayer, which would otherwise overwrite the radius with the older look.
    roundCorners(this, 10);
}
