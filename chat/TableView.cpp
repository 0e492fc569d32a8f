/*
 * Routes each question of the list to the data source of that moment, so a change of source needs
 * no new wiring here.
 */
#include "chat/TableView.h"

#include "engine/table/Message.h"
#include "widgets/platform/Anchors.h"

TableView::TableView(QWidget* parent) : BaseView(parent), table_(new ChatListView) {}

void TableView::setupView()
{
    table_->setObjectName(QStringLiteral("table_column"));
    table_->setParent(this);
    table_->numberOfRows = [this] { return numberOfRows(); };
    table_->heightOfRow = [this](int row) { return heightOfRow(row); };
    table_->viewForRow = [this](int row, QWidget* reusable) { return viewForRow(row, reusable); };
    // The list was made without a parent; from setParent on this view owns it, so the callbacks'
    // captured pointer lasts as long as the list.
    anchors(table_).pinEdgesToSuperview();
}

int TableView::numberOfRows() const
{
    const auto* ds = datasource();
    return ds ? int(ds->messages().size()) : 0;
}

double TableView::heightOfRow(int row) const
{
    if (auto* ds = datasource())
        if (const auto h = ds->heightForRow(row))
            return *h;
    return kDefaultRowHeight;
}

QWidget* TableView::viewForRow(int row, QWidget* reusable) const
{
    auto* ds = datasource();
    return ds ? ds->messageCell(row, reusable) : nullptr;
}
