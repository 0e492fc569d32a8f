#pragma once

#include "engine/tournament/TournamentTable.h"
#include "tournament/LobbySubTitleView.h"

#include <QList>
#include <memory>

class BaseView;
class LabelText;
class VirtualTableView;
struct LobbyTable;

// The tournament window's active tables panel: the tables of a running tournament on the left
// (id, players, smallest and largest stack, and a button to open the table), the players of the
// selected table on the right. The panel groups the tournament's players by the table they sit
// at. Before the start and after the end a dimmed veil says there are no active tables, and
// choosing a table explains why nothing opens.
//
// Opening a table: the window of a table the client already has is brought forward
// (frontTableWindowRequested); any other table is watched (the room is asked to join it and the
// lobby opens its window when the engine reports it).
//
// The selection follows its table, not its row number: after a rebuild the table that was
// selected stays selected wherever it moved, and when it is gone nothing is selected, so the
// highlighted row, the players shown on the right and the table a double click opens are always
// the same table.
class TournamentThirdContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentThirdContainer(QWidget* parent = nullptr);

    static constexpr int rowHeight = 40;

    std::shared_ptr<LobbyTable> tournament() const { return tournament_; }
    void setTournament(const std::shared_ptr<LobbyTable>& tournament) { tournament_ = tournament; }
    void rebuildTables();

    const QList<TournamentTable>& tables() const { return tables_; }
    int selectedTableID() const { return selectedTableID_; }
    VirtualTableView* leftTable() const { return leftTable_; }
    VirtualTableView* rightTable() const { return rightTable_; }
    bool isOverlayShown() const;

    QString title() const override;
    // The title, the veil's text and the lists' captions and buttons in the new language.
    void localize() override;

    // The tables of a player list: players with chips grouped by table in the list's order, each
    // table's players by chips (largest first, ties in list order) with its smallest and largest
    // stack, and the tables by their largest stack (largest first, ties in list order).
    static QList<TournamentTable> groupTables(const QList<TournamentPlayer>& players);

    // A row of the left list chosen (a click) and the double click on the left list.
    void selectRow(int row);
    void handleDoubleClickTable();
    // A row's open button: selects the row, then does what a double click does.
    void openTableWithSender(int row);
    void openOrSpectateTable(int tableID);

signals:
    // The client has this table open: its window is to come forward.
    void frontTableWindowRequested(int tableID);

protected:
    void setupView() override;

private:
    QWidget* tableRow(int row);
    QWidget* playerRow(int row);
    const TournamentTable* selectedTable() const;
    void showPopup(const QString& message);

    std::shared_ptr<LobbyTable> tournament_;
    QList<TournamentTable> tables_;
    int selectedTableID_ = -1;
    VirtualTableView* leftTable_ = nullptr;
    VirtualTableView* rightTable_ = nullptr;
    BaseView* backgroundV_ = nullptr;
    LabelText* overlay_ = nullptr;
};
