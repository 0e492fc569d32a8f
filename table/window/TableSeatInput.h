#pragma once

// The table window's seats under the player's pointer: a click on a seat shows another player's
// notes or, at a cash table, takes the empty seat (when the wallet covers the minimum buy-in and
// the player sits nowhere at the table yet); the empty seat under the pointer takes its hover
// look. Built with the window's view (where a refusal is said), the table view, the popups and
// the chat panel (the notes), and a lookup of the table's model (a window that left its table
// finds none).

#include "widgets/WatchedPointer.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ActiveTableModel;
class PokerPlayerCell;
class QEvent;
class QPoint;
class QWidget;
class TableChatController;
class TableContainerView;
class TablePopups;

class TableSeatInput : public QObject {
    Q_OBJECT
public:
    using ModelLookup = std::function<std::shared_ptr<const ActiveTableModel>()>;

    TableSeatInput(QWidget* root, TableContainerView* table, TablePopups* popups, TableChatController* chat,
                   ModelLookup model, QObject* parent);

    // The seats' clicks come here; again after the table view has made its seats for a size class.
    void bindCells();
    // A click on the seat with view tag `tag`: a player's notes, or the seat taken.
    void selectSeat(int tag);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverSeatAt(const QPoint& pointInTableView);

    QPointer<QWidget> root_;
    WatchedPointer<TableContainerView> table_;
    QPointer<TablePopups> popups_;
    QPointer<TableChatController> chat_;
    ModelLookup model_;
    QPointer<PokerPlayerCell> hoveredCell_;
};
