#pragma once

#include "engine/core/Currency.h"
#include "widgets/LobbySubView.h"

#include <QList>
#include <QPointer>

#include <memory>

class LabelText;
class LobbyTablePreviewViewCell;
class MiniGameContainerView;
class MiniPlayerCell;
class VirtualTableView;
class ZeltaButton;
struct LobbyTable;

// The side panel's page that previews the selected ring table. Its look is chosen once, by the
// skin: a mini table with the table's seats, its buy-in range and the Join and Open buttons, or
// a list of the seated players with their number, name and money. A centre label says what is
// missing (no table selected, the seats still loading, nobody seated).
//
// Join seats the player, or on a full table puts him on or takes him off the waiting list; the
// panel shows the new state when its entry is next set (the selected table's live update).
class LobbyPreviewTableView : public LobbySubView {
    Q_OBJECT
public:
    static constexpr int rowHeight = 40;
    static constexpr int hiddenSeatTag = 1001;

    explicit LobbyPreviewTableView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> table() const { return table_; }
    void setTable(const std::shared_ptr<LobbyTable>& table) { table_ = table; }

    void updatePreviewButtons();
    void refreshPreview();
    void openTapped();
    void joinTapped();
    void localize() override;

    // The look with the mini table, fixed at setup.
    bool showsMiniTable() const { return joinButton_ != nullptr; }
    MiniGameContainerView* miniContainer() const { return miniContainer_; }
    ZeltaButton* joinButton() const { return joinButton_; }
    ZeltaButton* openButton() const { return openButton_; }
    LabelText* centerLabel() const { return centerLabel_; }
    VirtualTableView* tableView() const { return tableView_; }

    // Seat positions of the mini table for each seat index of a table of `maxPlayers` seats.
    static QList<int> miniSeatPositions(int maxPlayers);
    // The currency the entry's amounts are in (the selected currency when it names none).
    static Currency currencyOf(const LobbyTable& table);
    // Whether the logged-in player is on the entry's waiting list.
    static bool isOnWaitingList(const LobbyTable& table);

signals:
    // Open the table and take the first free seat.
    void joinTableRequested(int tableID);
    // Open the table's window.
    void openTableRequested(int tableID);

protected:
    void setupView() override;

private:
    void setupMiniTable();
    void setupListHeader();
    void setupPlayerList();
    void updateCenterLabel();
    void assignMiniSeats();
    void fillMiniSeats();
    void fillMiniSeat(MiniPlayerCell* seat, int index);
    void showMiniSeats(int count);
    int playerRowCount() const;
    QWidget* playerRow(int row, QWidget* reusable);

    std::shared_ptr<LobbyTable> table_;
    MiniGameContainerView* miniContainer_;
    ZeltaButton* joinButton_ = nullptr;
    ZeltaButton* openButton_ = nullptr;
    VirtualTableView* tableView_ = nullptr;
    LabelText* centerLabel_;
};
