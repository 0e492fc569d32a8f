#pragma once

// The whole client as the application builds it (application delegate, main window, lobby root)
// on the local room, driven as a player drives it: log in with the keyboard and the mouse,
// click and double click the lobby's rows. Reading state to check what happened is fine; the
// acting goes through mouse and keys only.

#include "account/LoginViewController.h"
#include "app/AppDelegate.h"
#include "app/MainWindowController.h"
#include "app/PokerRootController.h"
#include "engine/account/UserManager.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/Socket.h"
#include "engine/room/Room.h"
#include "lobby/LobbyTableView.h"
#include "lobby/LobbyViewController.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/TableContainerView.h"
#include "widgets/Buttons.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/controllers/Window.h"
#include "widgets/TextFields.h"
#include "widgets/VirtualTableView.h"

#include <QtTest>

#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace testsupport {

class RunningClient {
public:
    std::unique_ptr<AppDelegate> delegate;
    int terminations = 0;

    LoginViewController* login() const
    {
        return qobject_cast<LoginViewController*>(delegate->mainWindow()->contentViewController());
    }
    LobbyViewController* lobby() const { return delegate->rootController()->lobby; }
    VirtualTableView* list() const { return lobby()->tableView()->table(); }
    room::Room* room() const { return static_cast<LocalRoomTransport*>(Socket::shared()->transport())->room(); }

    // Starts the client and logs the demo player in by typing into the login form; returns once
    // the lobby shows its first list. A step that does not happen fails the test: callers
    // return when QTest::currentTestFailed().
    void startLoggedIn(const QString& user = QStringLiteral("alice"),
                       const QString& password = QStringLiteral("river-alice-21"))
    {
        startOnLogin();
        if (QTest::currentTestFailed())
            return;
        typeLogin(user, password);
        QTRY_VERIFY(qobject_cast<PokerRootController*>(delegate->mainWindow()->contentViewController()));
        QTRY_VERIFY(list()->rowCount() > 0); // the list comes without a tab click
    }

    // Types a login into the form on screen, over what its fields hold, and waits for the session.
    void typeLogin(const QString& user, const QString& password)
    {
        QTest::mouseClick(login()->userTF, Qt::LeftButton);
        QTest::keyClick(login()->userTF, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(login()->userTF, user);
        QTest::mouseClick(login()->passTF, Qt::LeftButton);
        QTest::keyClick(login()->passTF, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(login()->passTF, password);
        QTest::mouseClick(login()->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(UserManager::shared()->isLoggedIn(), 10000);
    }

    // Starts the client and waits on the login screen until the room has answered the connection.
    void startOnLogin()
    {
        delegate = std::make_unique<AppDelegate>();
        delegate->terminate = [this] { ++terminations; };
        delegate->loadMainWindow();
        delegate->applicationDidFinishLaunching();
        QVERIFY(QTest::qWaitForWindowExposed(delegate->mainWindow()));
        QTRY_VERIFY_WITH_TIMEOUT(Socket::shared()->status() == ConnectionStatus::connected, 10000);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QVERIFY(login());
    }

    // The centre of a row of the lobby's list, scrolled into view.
    QPoint rowCentre(int row) const
    {
        list()->scrollToRow(row);
        return QPoint(list()->viewport()->width() / 2,
                      row * list()->rowHeight() - list()->visibleRect().top() + list()->rowHeight() / 2);
    }
    void doubleClickRow(int row) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }

    // Clicks a seat of the table window that reads empty until `seated` says the player sits; a
    // computer player may take the clicked seat first, then another is clicked. False when he
    // does not sit within `timeoutMs`.
    static bool sitThroughAnEmptySeat(QWidget* window, const std::function<bool()>& seated, int timeoutMs = 15000)
    {
        QElapsedTimer sinceClick;
        QElapsedTimer waited;
        waited.start();
        while (!seated()) {
            if (waited.elapsed() > timeoutMs)
                return false;
            if (!sinceClick.isValid() || sinceClick.elapsed() >= 1000) {
                for (auto* cell : window->findChildren<PokerPlayerCell*>())
                    if (cell->isVisible() && cell->isEmptySeat() && cell->tag() != TableContainerView::noSeatTag) {
                        QTest::mouseClick(cell, Qt::LeftButton);
                        sinceClick.start();
                        break;
                    }
            }
            QTest::qWait(20);
        }
        return true;
    }

    static Window* windowOf(BaseController* c)
    {
        return c && c->isViewLoaded() ? qobject_cast<Window*>(c->view()->window()) : nullptr;
    }
};

} // namespace testsupport
