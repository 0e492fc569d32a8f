#pragma once

// The table window's tournament views: the strip of the tournament's figures in the top left
// corner (TableExtraDetailView), and the veil over the whole window while the tournament takes a
// break (PauseView). Both redraw on every second's tick of the window's table; the strip then
// says ticked() for the window to redraw what the clock changes. Built with the window's view and
// a lookup of its table's model (a window that left its table finds none).

#include "engine/core/ObservableClass.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class PauseView;
class TableExtraDetailView;
class QWidget;
class ActiveTableModel;

class TableTournamentStrip : public QObject, public ObservableClass {
    Q_OBJECT
public:
    using ModelLookup = std::function<std::shared_ptr<const ActiveTableModel>()>;

    TableTournamentStrip(QWidget* root, int tableID, ModelLookup model, QObject* parent);

    // The table the strip shows (changes when a tournament moves the player).
    void setTableID(int tableID) { tableID_ = tableID; }
    // The strip shows at a tournament's table only.
    void refresh();
    // The veil shows while the tournament pauses, unless a turn is running or the room asked for
    // the table to be shown.
    void updatePauseView();
    // The veil's figures again, whatever it showed (the pots changed).
    void redrawPause();

    TableExtraDetailView* extraDetailView() const;
    PauseView* breakView() const;

signals:
    // A second of the tournament's clock has passed for the window's table.
    void ticked();

private:
    std::shared_ptr<const ActiveTableModel> model() const;
    void tickNotif(const Notification& notification);

    int tableID_;
    ModelLookup model_;
    QPointer<TableExtraDetailView> tableExtraDetailView_;
    QPointer<PauseView> breakView_;
};
