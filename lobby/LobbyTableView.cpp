/*
 * Assembles the lobby list around a VirtualTableView and keeps the column titles in line with its
 * rows. Setup stacks and anchors the pieces and puts an event filter on the table's viewport; each
 * resize of the viewport then leads to fitHeaderToRows, which shifts the header's right edge.
 * reload makes the inner table read its data again and decides whether the status text shows.
 * Double clicks pass from the table through handleDoubleClickTable to the delegate as a row index.
 */
#include "lobby/LobbyTableView.h"

#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyCellContentView.h"
#include "lobby/LobbyStatusFooterView.h"
#include "lobby/LobbyTableDelegate.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"

#include <QEvent>

LobbyTableView::LobbyTableView(QWidget* parent)
    : BaseView(parent), table_(new VirtualTableView), headerView_(BaseView::make<LobbyCellContentView>()),
      footer_(BaseView::make<LobbyStatusFooterView>()), resultsLabel_(new LabelText)
{
}

void LobbyTableView::setupView()
{
    headerView_->isHeader = true;
    headerView_->refresh();
    headerBand_ = BaseView::make<BaseView>();
    headerBand_->setObjectName(QStringLiteral("headerBand"));
    headerBand_->setBackgroundColor(Colors::greyDarkBg());
    // The band gets its parent before the header view does, so it lies beneath the titles.
    headerBand_->setParent(this);
    anchors(headerBand_).top.equalToSuperview();
    anchors(headerBand_).left.equalToSuperview();
    anchors(headerBand_).right.equalToSuperview();
    anchors(headerBand_).height.equalTo(headerHeight);
    headerView_->setParent(this);
    anchors(headerView_).top.equalToSuperview();
    anchors(headerView_).left.equalToSuperview();
    // Kept because fitHeaderToRows later changes the constant of this one constraint.
    headerRight_ = anchors(headerView_).right.equalToSuperview();
    anchors(headerView_).height.equalTo(headerHeight);

    table_->setParent(this);
    table_->setObjectName(QStringLiteral("lobbyTable"));
    connect(table_, &VirtualTableView::doubleClicked, this, &LobbyTableView::handleDoubleClickTable);
    LayerLook look;
    look.backgroundColor = Colors::greyDarkBg();
    ViewLayer::setLook(table_->viewport(), look);
    // The viewport fills itself with an opaque colour: rows that shift together are copied.
    table_->viewport()->setAttribute(Qt::WA_OpaquePaintEvent, look.backgroundColor.alpha() == 255);
    // The footer covers the list's bottom edge: the viewport stops above it, so the rows it
    // shows are never under another widget and a shift of rows is copied, not painted again.
    // The last row still scrolls clear of the footer by the same space.
    table_->setViewportMargins(0, 0, 0, footerHeight);
    // The viewport margin already takes 22 of the 30 in bottomInset, so 8 remain here. The full 30
    // would count the footer twice.
    table_->setContentInsets(QMargins(0, 0, 0, bottomInset - footerHeight));
    anchors(table_).left.equalToSuperview();
    anchors(table_).right.equalToSuperview();
    anchors(table_).bottom.equalToSuperview();
    anchors(table_).top.equalTo(anchors(headerView_).bottom);
    // The viewport narrows when the scroll bar shows and widens when it goes.
    table_->viewport()->installEventFilter(this);

    footer_->setParent(this);
    footer_->raise();
    // Anchored to the table, not to its viewport, so the footer fills the strip that the viewport
    // margin leaves free.
    anchors(footer_).bottom.equalTo(table_);
    anchors(footer_).left.equalTo(table_);
    anchors(footer_).right.equalTo(table_);
    anchors(footer_).height.equalTo(footerHeight);

    roundCorners(this);

    resultsLabel_->setTextColor(Colors::inactiveText());
    resultsLabel_->setText(String::loading());
    // As a child of the table the text is centred on the list area, without the header above it.
    resultsLabel_->setParent(table_);
    anchors(resultsLabel_).centerX.equalToSuperview();
    anchors(resultsLabel_).centerY.equalToSuperview();

    footer_->updateText();
    headerView_->gameMode = PokerFilters::shared()->mode;
    headerView_->isHeader = true;
    headerView_->refresh();
}

bool LobbyTableView::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends the resize event after the widget has its new geometry, so the width read by
    // fitHeaderToRows is already the new one.
    if (event->type() == QEvent::Resize && watched == static_cast<QObject*>(table_->viewport()))
        fitHeaderToRows();
    return BaseView::eventFilter(watched, event);
}

void LobbyTableView::fitHeaderToRows()
{
    QWidget* viewport = table_->viewport();
    // Both edges are taken in this view's coordinates. With the table at 0 and 600 wide, a
    // viewport of 585 at its left gives an inset of 15 and a constant of -15; a viewport of 600
    // gives 0.
    const int rowsRight = table_->x() + viewport->x() + viewport->width();
    const double inset = table_->width() > 0 ? double(qMax(0, table_->x() + table_->width() - rowsRight)) : 0.0;
    // Written only when it changes, so a resize in height alone leaves the constraint untouched.
    if (headerRight_ && headerRight_->constant() != -inset)
        headerRight_->setConstant(-inset);
}

QColor LobbyTableView::scrollBackgroundColor() const
{
    return Skin::current().usesAlternateBackground ? QColor(Qt::white) : QColor(Qt::transparent);
}

void LobbyTableView::reload()
{
    // Comes first, since the row count tested next has to be that of the new data.
    table_->reloadData();
    resultsLabel_->setHidden(table_->rowCount() > 0);
    resultsLabel_->setText(String::noTables());
    resultsLabel_->raise();
}

void LobbyTableView::handleDoubleClickTable()
{
    const int row = table_->clickedRow();
    // A row of -1 is not passed on, and without a delegate the double click does nothing.
    if (row != -1 && selectionDelegate)
        selectionDelegate->openTable(row);
}
