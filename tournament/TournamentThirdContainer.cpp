/*
 * Groups a running tournament's players into tables and shows them in a left list, with the chosen
 * table's players in a right one. rebuildTables derives tables_ from the tournament's details, or
 * covers the panel with an overlay when the status has no tables to show. The selection is
 * remembered as a table id, not a row, because the rows are sorted again on each rebuild. A double
 * click or a row's button ends in openOrSpectateTable, which brings an open table to the front or
 * joins it as a spectator.
 */
#include "tournament/TournamentThirdContainer.h"

#include "engine/account/UserManager.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/TournamentInfo.h"
#include "tournament/TournamentActiveTablePlayerCell.h"
#include "tournament/TournamentActiveTablesListCell.h"
#include "widgets/Buttons.h"
#include "widgets/FourLabelView.h"
#include "widgets/Labels.h"
#include "widgets/TwoLabelView.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivMessagePopup.h"

#include <algorithm>

TournamentThirdContainer::TournamentThirdContainer(QWidget* parent) : LobbySubTitleView(parent) {}

void TournamentThirdContainer::setupView()
{
    LobbySubTitleView::setupView();

    leftTable_ = LobbySubView::makePanelList(this, QStringLiteral("leftTable"), rowHeight);
    rightTable_ = LobbySubView::makePanelList(this, QStringLiteral("rightTable"), rowHeight);
    for (VirtualTableView* list : {leftTable_, rightTable_})
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftTable_->numberOfRows = [this] { return int(tables_.size()) + 1; };
    leftTable_->viewForRow = [this](int row, QWidget*) { return tableRow(row); };
    // An id of -1 means nothing is chosen. That, or an id no longer among the tables, leaves only
    // the caption; a table of 6 players gives 7 rows.
    rightTable_->numberOfRows = [this] {
        const TournamentTable* t = selectedTable();
        return selectedTableID_ == -1 || !t ? 1 : 1 + t->playerCount;
    };
    rightTable_->viewForRow = [this](int row, QWidget*) { return playerRow(row); };
    connect(leftTable_, &VirtualTableView::selectionIsChanging, this, &TournamentThirdContainer::selectRow);
    connect(leftTable_, &VirtualTableView::doubleClicked, this, &TournamentThirdContainer::handleDoubleClickTable);
    // The players cannot be selected: each attempt is undone at once.
    connect(rightTable_, &VirtualTableView::selectionIsChanging, rightTable_, [this] { rightTable_->selectRow(-1); });

    anchors(leftTable_).top.equalToSuperview().offset(40);
    anchors(leftTable_).left.equalToSuperview();
    anchors(leftTable_).bottom.equalToSuperview();
    anchors(leftTable_).width.equalTo(anchors(this).width).multipliedBy(0.6);
    anchors(rightTable_).top.equalToSuperview().offset(40);
    // The blind structure panel lies over this panel's right edge (TournamentViewController):
    // the list ends before it, so its last column is not hidden under it.
    anchors(rightTable_).right.equalToSuperview().offset(-LobbySubTitleView::structureInset);
    anchors(rightTable_).bottom.equalToSuperview();
    // With the inset taken off both the edge and the width, this list starts at 0.6 of the panel,
    // just where the left one ends.
    anchors(rightTable_).width.equalTo(anchors(this).width).multipliedBy(0.4).offset(-LobbySubTitleView::structureInset);
    auto* separator = BaseView::make<BaseView>();
    separator->setBackgroundColor(Qt::black);
    separator->setParent(this);
    anchors(separator).width.equalTo(0.5);
    anchors(separator).left.equalTo(anchors(leftTable_).right).offset(2);
    anchors(separator).top.equalTo(anchors(leftTable_).top).offset(10);
    anchors(separator).bottom.equalTo(anchors(leftTable_).bottom).offset(-10);

    backgroundV_ = BaseView::make<BaseView>();
    backgroundV_->setObjectName(QStringLiteral("backgroundV"));
    // Black at an alpha of 178 of 255 (0.7 * 255, cut to an int), so the lists show dimly through.
    backgroundV_->setBackgroundColor(QColor(0, 0, 0, int(0.7 * 255)));
    backgroundV_->setParent(this);
    anchors(backgroundV_).pinEdgesToSuperview();
    // A child of the dimming layer, so it appears and disappears with it.
    overlay_ = new LabelText(String::noactivetables(), backgroundV_);
    overlay_->setObjectName(QStringLiteral("overlay"));
    overlay_->setAlignment(Qt::AlignCenter);
    anchors(overlay_).centerX.equalToSuperview();
    anchors(overlay_).centerY.equalToSuperview();
    backgroundV_->raise();
    leftTable_->reloadData();
    rightTable_->reloadData();
}

QString TournamentThirdContainer::title() const { return String::activeTables(); }

void TournamentThirdContainer::localize()
{
    LobbySubTitleView::localize();
    // Before setupView there are neither lists nor an overlay to update.
    if (!leftTable_)
        return;
    overlay_->setText(String::noactivetables());
    leftTable_->reloadData();
    rightTable_->reloadData();
}

// isHidden asks about the layer's own state; isVisible would also be false whenever a parent is
// not on screen.
bool TournamentThirdContainer::isOverlayShown() const { return backgroundV_ && !backgroundV_->isHidden(); }

// Works in one pass over the players, then sorts. Players (table 7, 500 chips), (9, 3000), (7,
// 1200) and (7, 0) give table 9 first with high and low 3000, then table 7 with two players, high
// 1200 and low 500; the one without chips is dropped.
QList<TournamentTable> TournamentThirdContainer::groupTables(const QList<TournamentPlayer>& players)
{
    QList<TournamentTable> tables;
    // The positions hold only while tables are being appended; the sort at the end moves them, so
    // the map is not used after the loop.
    QHash<int, int> index; // table id -> position in tables
    for (const TournamentPlayer& p : players) {
        if (p.chips <= 0)
            continue;
        const auto it = index.constFind(p.tableID);
        if (it != index.constEnd()) {
            tables[*it].players.append(p);
            tables[*it].playerCount += 1;
            continue;
        }
        index.insert(p.tableID, int(tables.size()));
        TournamentTable t;
        t.tableID = p.tableID;
        t.players = {p};
        t.playerCount = 1;
        tables.append(t);
    }
    // Every table was created with a player in it, so first() and last() exist. Sorting by falling
    // chips puts the largest stack first and the smallest last; equal stacks keep their incoming
    // order.
    for (TournamentTable& t : tables) {
        std::stable_sort(t.players.begin(), t.players.end(),
                         [](const TournamentPlayer& a, const TournamentPlayer& b) { return a.chips > b.chips; });
        t.highStack = t.players.first().chips;
        t.lowStack = t.players.last().chips;
    }
    // Tables with equal top stacks stay in the order in which they were first met, so they do not
    // swap places between rebuilds of the same data.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const TournamentTable& a, const TournamentTable& b) { return a.highStack > b.highStack; });
    return tables;
}

void TournamentThirdContainer::rebuildTables()
{
    if (!tournament_ || !leftTable_)
        return;
    const wire::TournamentStatus status = tournament_->status;
    if (status == wire::TournamentStatus::notOpen || status == wire::TournamentStatus::registering || status == wire::TournamentStatus::finished
        || status == wire::TournamentStatus::closed) {
        // tables_ is left as it was under the overlay; it is rebuilt once the status allows tables
        // again.
        backgroundV_->show();
        backgroundV_->raise();
        return;
    }
    backgroundV_->hide();
    tables_ = groupTables(tournament_->details ? tournament_->details->players : QList<TournamentPlayer>{});
    // The selection stays on its table wherever the table moved, and goes with it.
    int row = -1;
    // Looks up the selected id's new row, counting the caption as row 0. If the table is gone, row
    // stays -1 and nothing is selected, but the id is kept.
    for (int i = 0; i < tables_.size(); ++i)
        if (tables_.at(i).tableID == selectedTableID_)
            row = i + 1;
    // The first reload gives the list its new number of rows before one of them is selected. The
    // second builds the rows again, because tableRow reads selectedRow() to paint the highlight.
    leftTable_->reloadData();
    leftTable_->selectRow(row);
    leftTable_->reloadData();
    rightTable_->reloadData();
}

// The pointer refers into tables_ and is valid only until the next rebuild, so callers use it at
// once and do not store it.
const TournamentTable* TournamentThirdContainer::selectedTable() const
{
    for (const TournamentTable& t : tables_)
        if (t.tableID == selectedTableID_)
            return &t;
    return nullptr;
}

void TournamentThirdContainer::selectRow(int row)
{
    if (row < 1 || row > tables_.size()) {
        // The caption row cannot be chosen: the selection stays where it was.
        int previous = -1;
        for (int i = 0; i < tables_.size(); ++i)
            if (tables_.at(i).tableID == selectedTableID_)
                previous = i + 1;
        leftTable_->selectRow(previous);
        return;
    }
    // Selected before the reload for the same reason as in rebuildTables: the highlight is painted
    // while the rows are made.
    leftTable_->selectRow(row);
    selectedTableID_ = tables_.at(row - 1).tableID;
    leftTable_->reloadData(); // the highlight
    rightTable_->reloadData();
}

// The button first makes its row the selection, since handleDoubleClickTable takes no row and
// works on the selected one.
void TournamentThirdContainer::openTableWithSender(int row)
{
    selectRow(row);
    handleDoubleClickTable();
}

void TournamentThirdContainer::handleDoubleClickTable()
{
    if (!tournament_)
        return;
    const int row = leftTable_->selectedRow();
    if (row < 1 || row > tables_.size())
        return;
    // Only late registration and running go on to open a table. The states before the start and
    // the finished one explain themselves in a message; the remaining ones do nothing.
    switch (tournament_->status) {
    case wire::TournamentStatus::notOpen:
    case wire::TournamentStatus::registering: showPopup(String::notStarted()); return;
    case wire::TournamentStatus::finished: showPopup(String::tournamentFinished()); return;
    case wire::TournamentStatus::lateRegistration:
    case wire::TournamentStatus::running: break;
    default: return;
    }
    const TournamentTable& t = tables_.at(row - 1);
    // Table id 0 and a table with a single player are not opened.
    if (t.tableID != 0 && t.playerCount > 1)
        openOrSpectateTable(t.tableID);
}

void TournamentThirdContainer::openOrSpectateTable(int tableID)
{
    if (!tournament_)
        return;
    // A table that is already active is not joined a second time; the signal asks for its window
    // to be brought forward.
    if (const auto active = TableManager::shared()->getActiveTable(tableID)) {
        emit frontTableWindowRequested(active->tableID);
        return;
    }
    // The tournament and table are recorded before the join is sent, so the pair is already known
    // when the reply arrives.
    UserManager::shared()->addSpectatingTournamentObject(tournament_->tableID, tableID);
    Socket::shared()->joinTable(tableID, std::nullopt);
}

void TournamentThirdContainer::showPopup(const QString& message)
{
    showMessage(String::error(), message, window());
}

QWidget* TournamentThirdContainer::tableRow(int row)
{
    if (row == 0) {
        auto* header = BaseView::make<FourLabelView>();
        header->configureHeader();
        return header;
    }
    auto* cell = BaseTableCell::make<TournamentActiveTablesListCell>();
    if (row - 1 < tables_.size()) {
        // The fields are set before the matching show call, which reads them. The id goes in
        // through index, as showTable does not write it.
        cell->tourneyTable = tables_.at(row - 1);
        cell->showTable();
        cell->index = tables_.at(row - 1).tableID;
        cell->showIndex();
    }
    cell->openTableButton()->setProperty("tag", row);
    // The row is captured by value. It stays right because a rebuild makes new cells with new
    // connections.
    connect(cell->openTableButton(), &QAbstractButton::clicked, this, [this, row] { openTableWithSender(row); });
    if (row == leftTable_->selectedRow()) {
        // Without auto-fill the widget would not paint its palette's Window colour. The inactive
        // highlight is used whether or not the window has the focus.
        cell->setAutoFillBackground(true);
        QPalette pal = cell->palette();
        pal.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight));
        cell->setPalette(pal);
    }
    return cell;
}

QWidget* TournamentThirdContainer::playerRow(int row)
{
    if (row == 0) {
        auto* header = BaseView::make<TwoLabelView>();
        header->configureHeader();
        return header;
    }
    auto* cell = BaseTableCell::make<TournamentActiveTablePlayerCell>();
    // A row beyond the selected table's players gets a cell without a player, which showPlayer
    // leaves blank.
    if (const TournamentTable* t = selectedTable(); t && row - 1 < t->players.size())
        cell->player = t->players.at(row - 1);
    cell->showPlayer();
    return cell;
}
