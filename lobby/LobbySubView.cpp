/*
 * Gives the preview panels their shared background and header strip; a subclass that overrides
 * setupView has to call this one before it uses topHeaderView(), which is null until then.
 */
#include "lobby/LobbySubView.h"

#include "engine/skin/Skin.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

LobbySubView::LobbySubView(QWidget* parent) : BaseView(parent) {}

void LobbySubView::setupView()
{
    setBackgroundColor(Colors::greyBgLight());
    roundCorners(this, 8);
    auto* header = BaseView::make<BaseView>();
    header->setObjectName(QStringLiteral("topHeaderView"));
    header->setBackgroundColor(Colors::greyDarkBg());
    roundCorners(header, 10);
    header->setParent(this);
    anchors(header).left.equalToSuperview();
    anchors(header).top.equalToSuperview();
    anchors(header).right.equalToSuperview();
    anchors(header).height.equalTo(headerHeight);
    // The QPointer becomes null if the strip is destroyed.
    topHeaderView_ = header;
}
