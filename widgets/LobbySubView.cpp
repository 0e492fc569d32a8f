/*
 * Sets up a rounded panel with a darker header strip across its top, and makes lists whose
 * background matches the panel.
 */
#include "widgets/LobbySubView.h"

#include "engine/skin/Skin.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"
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
    // The parent is set before the anchors, which refer to the superview. Left, right and top
    // follow the panel while the height stays at headerHeight.
    header->setParent(this);
    anchors(header).left.equalToSuperview();
    anchors(header).top.equalToSuperview();
    anchors(header).right.equalToSuperview();
    anchors(header).height.equalTo(headerHeight);
    topHeaderView_ = header;
}

VirtualTableView* LobbySubView::makePanelList(QWidget* parent, const QString& objectName, int rowHeight)
{
    auto* list = new VirtualTableView(parent);
    list->setObjectName(objectName);
    list->setRowHeight(rowHeight);
    list->setFrameShape(QFrame::NoFrame);
    // This is a copy, so the colours take effect only through setPalette below. Both roles get the
    // panel's colour, so the fill is the same whichever of them the viewport uses as its
    // background.
    QPalette pal = list->viewport()->palette();
    pal.setColor(QPalette::Window, Colors::greyBgLight());
    pal.setColor(QPalette::Base, Colors::greyBgLight());
    list->viewport()->setPalette(pal);
    list->viewport()->setAutoFillBackground(true);
    return list;
}
