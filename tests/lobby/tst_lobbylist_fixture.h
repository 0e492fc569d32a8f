#pragma once

// The lobby screen against the local room: a demo player logged in, the lobby's view shown at
// the main window's size (with the first list it asks for), a game mode chosen with a click on
// its tab.

#include "engine/room/RoomFixture.h"
#include "support/ScreenGrab.h"

#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/TableManager.h"
#include "lobby/LobbyCellContentView.h"
#include "lobby/LobbyTableCell.h"
#include "lobby/LobbyTableView.h"
#include "lobby/LobbyViewController.h"
#include "widgets/ContainerView.h"
#include "widgets/GameModeButton.h"
#include "widgets/Labels.h"
#include "widgets/VirtualTableView.h"

#include <QtTest>

namespace lobbytest {

struct LobbyScreen {
    roomtest::RoomFixture room;
    std::unique_ptr<LobbyViewController> lobby;

    bool open(int mode, const QString& user = QStringLiteral("alice"), const QString& password = QStringLiteral("river-alice-21"))
    {
        if (!room.login(user, password))
            return false;
        lobby = std::make_unique<LobbyViewController>();
        QWidget* v = lobby->view();
        v->resize(1024, 750);
        v->show();
        if (!QTest::qWaitForWindowExposed(v))
            return false;
        // Showing, the lobby asks for its first list; the tab's list comes after it.
        if (!QTest::qWaitFor([&] { return room.recorder->count(NotificationNames::lobbyTablesReceived) > 0; }, 5000))
            return false;
        return chooseMode(mode);
    }

    // A click on the mode's tab; waits for the room's list.
    bool chooseMode(int mode)
    {
        const int before = room.recorder->count(NotificationNames::lobbyTablesReceived);
        QTest::mouseClick(lobby->gameModeButtons().at(mode), Qt::LeftButton);
        return QTest::qWaitFor([&] { return room.recorder->count(NotificationNames::lobbyTablesReceived) > before; }, 5000);
    }

    LobbyTableView* list() const { return lobby->tableView(); }
    VirtualTableView* table() const { return list()->table(); }
    LobbyCellContentView* header() const { return list()->headerView(); }

    // The row view on screen for a row (null when off screen).
    LobbyTableCell* cell(int row) const { return qobject_cast<LobbyTableCell*>(table()->viewAtRow(row)); }

    // Ids of the rows the list shows, in order.
    QList<int> rowIDs() const
    {
        QList<int> out;
        const LobbyTableList& rows = lobby->filteredTables();
        for (qsizetype i = 0; i < rows.size(); ++i)
            out << rows.tableID(i);
        return out;
    }

    // The centre of a row in the table's viewport.
    QPoint rowCentre(int row) const
    {
        table()->scrollToRow(row);
        const QRect visible = table()->visibleRect();
        return QPoint(table()->viewport()->width() / 2, row * table()->rowHeight() - visible.top() + table()->rowHeight() / 2);
    }

    void clickRow(int row) { QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rowCentre(row)); }
    void clickHeader(int column) { QTest::mouseClick(header()->column(column), Qt::LeftButton); }

    // Saves a grab of the lobby when POKER_GRAB_DIR names a folder.
    void grab(const QString& name) const { testsupport::grabWidget(lobby->view(), name); }
};

} // namespace lobbytest
