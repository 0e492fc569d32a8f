/*
 * Shows the casino games in a table popup and reports the one chosen. The table asks for its rows
 * through two callbacks, and configureCell fills a new or reused CasinoCell for each request.
 * selectedRow_ is the one record of the selection: setSelectedRow changes it and recolours the
 * cells concerned, configureCell reads it for cells filled later, and selectCasinoAndClose turns
 * it into a game.
 */
#include "lobby/CasinoChooserView.h"

#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/art/SkinImages.h"
#include "lobby/CasinoCell.h"
#include "widgets/Buttons.h"
#include "widgets/platform/Anchors.h"
#include "widgets/VirtualTableView.h"

CasinoChooserView::CasinoChooserView(const QSizeF& size) : QivPopup(size), gameArray_(UserManager::shared()->casinos) {}

void CasinoChooserView::setupView()
{
    QivPopup::setupView();
    QWidget* panel = containerView();
    table_ = new VirtualTableView(panel);
    table_->setObjectName(QStringLiteral("casinoTable"));
    table_->setRowHeight(rowHeight);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setFocusPolicy(Qt::NoFocus);
    // The panel shows between the rows.
    table_->setAutoFillBackground(false);
    table_->viewport()->setAutoFillBackground(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The callbacks have to be in place before reloadData below, which builds the rows from them.
    table_->numberOfRows = [this] { return int(gameArray_.size()); };
    table_->viewForRow = [this](int row, QWidget* reusable) { return configureCell(row, reusable); };
    connect(table_, &VirtualTableView::selectionIsChanging, this, [this](int row) { setSelectedRow(row); });
    // The row of the double click is ignored: the choice is selectedRow_, which
    // selectionIsChanging must have set by then.
    connect(table_, &VirtualTableView::doubleClicked, this, [this](int) { selectCasinoAndClose(); });
    anchors(table_).left.equalToSuperview().offset(2);
    anchors(table_).right.equalToSuperview().offset(-2);
    anchors(table_).top.equalToSuperview().offset(30);
    anchors(table_).bottom.equalToSuperview().offset(-60);
    table_->reloadData();

    closeButton_ = new Button(panel);
    closeButton_->setObjectName(QStringLiteral("casinoClose"));
    closeButton_->setBgImage(SkinImages::ctaCancel());
    closeButton_->setTitle(String::closeLabel(), Qt::white, 15, 18);
    closeButton_->setActionHandler([this] { hide(); });
    anchors(closeButton_).left.equalToSuperview().offset(20);
    anchors(closeButton_).right.equalToSuperview().offset(-20);
    anchors(closeButton_).height.equalTo(40);
    anchors(closeButton_).bottom.equalToSuperview().offset(-8);
}

QWidget* CasinoChooserView::configureCell(int row, QWidget* reusable)
{
    auto* cell = qobject_cast<CasinoCell*>(reusable);
    // Nothing to reuse, or a widget of another type: a new cell is made.
    if (!cell)
        cell = BaseView::make<CasinoCell>();
    cell->setItem(gameArray_.value(row));
    // A reused cell still has the colour of the row it showed before, so the selection is set both
    // ways.
    cell->setSelected(row == selectedRow_);
    return cell;
}

CasinoCell* CasinoChooserView::cellAt(int row) const
{
    return table_ ? qobject_cast<CasinoCell*>(table_->viewAtRow(row)) : nullptr;
}

// Recolours at most two cells: going from row 2 to row 5 clears cell 2 and marks cell 5. A row
// without a cell at the moment gets its colour in configureCell.
void CasinoChooserView::setSelectedRow(int row)
{
    const int previous = selectedRow_;
    selectedRow_ = row;
    if (previous != -1 && previous != row)
        if (CasinoCell* cell = cellAt(previous))
            cell->setSelected(false);
    if (CasinoCell* cell = cellAt(row))
        cell->setSelected(true);
}

void CasinoChooserView::selectCasinoAndClose()
{
    // setSelectedRow stores its row unchecked, and -1 means no selection, so the range is tested
    // before the list is read.
    if (onSelectedItem && selectedRow_ >= 0 && selectedRow_ < gameArray_.size())
        onSelectedItem(gameArray_.at(selectedRow_));
    hide();
}
