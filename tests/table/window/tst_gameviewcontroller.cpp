// The table window against the local room, opened by the application delegate as the lobby
// opens it: it joins and draws the table, follows a hand, stays still while another table plays
// (its callbacks never reach it, and handed to it they change nothing), asks for a private
// table's password, leaves, follows a tournament move and takes its size class from its content.
#include "support/TableManagerTestAccess.h"
#include "support/TableWindowFixture.h"

#include "chat/ChatView.h"
#include "chat/TableChatController.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/WarningMessage.h"
#include "engine/protocol/Wire.h"
#include "engine/table/MTTTableAssigned.h"
#include "engine/table/PlayerTurnChange.h"
#include "support/ScreenGrab.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableGameListener.h"
#include "table/window/TablePopups.h"
#include "widgets/popups/PasswordPrompt.h"
#include "table/window/TableSizing.h"
#include "widgets/controllers/DialogFactory.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/popups/QivPopup.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>

using testsupport::CallbackCounter;
using testsupport::TableWindowFixture;

namespace {

// What a player sees of a table window's table, to compare before and after.
QImage look(GameViewController* game)
{
    Anchors::layoutSubtree(game->view());
    return game->gameContainerView()->grab().toImage();
}

PasswordPrompt* openPrompt(GameViewController* game)
{
    PasswordPrompt* p = game->passwordPrompt();
    return p && p->isShowing() ? p : nullptr;
}

void answer(PasswordPrompt* prompt, const QString& password, bool confirm = true)
{
    QTest::keyClicks(prompt->passwordField(), password);
    (confirm ? prompt->confirmButton() : prompt->cancelButton())->click();
}

} // namespace

class TestGameViewController : public QObject {
    Q_OBJECT
private slots:
    void watchesAHandWhileAnotherTableStaysStill()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(801, 6, 6);
        f.addTable(802, 6, 6, /*paused*/ true);
        GameViewController* still = f.open(802, 6);
        GameViewController* game = f.open(801, 6);
        QVERIFY(still && game);
        QCOMPARE(f.delegate->pokerControllers().size(), 2);
        // Each window is titled with its table, so the taskbar tells them apart.
        QCOMPARE(TableWindowFixture::windowOf(still)->windowTitle(), QStringLiteral("Table 802 \u2013 Texas Hold'em"));
        QCOMPARE(TableWindowFixture::windowOf(game)->windowTitle(), QStringLiteral("Table 801 \u2013 Texas Hold'em"));
        QTRY_VERIFY(TableWindowFixture::model(802) && TableWindowFixture::model(802)->info);
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QTRY_VERIFY(still->gameContainerView()->seatCell(0)->player());
        QCOMPARE(still->gameContainerView()->seatCell(0)->playerNameLabel()->text(), QStringLiteral("Ada"));
        QTest::qWait(150); // the redraw after the table's details
        const QImage stillBefore = look(still);

        // A whole hand at the other table that reaches the flop, seen by its window (on a loaded
        // machine a turn clock can run out and a hand end before the flop: the next one is watched).
        CallbackCounter counter(801);
        int boardAtFlop = -1;
        counter.onStatus = [&](int status) {
            if (status == 2 && counter.resets > 0 && boardAtFlop < 0)
                boardAtFlop = game->gameContainerView()->communityCardsCollection()->numberOfItems();
        };
        bool handDone = false;
        counter.onWinners = [&] {
            if (counter.resets > 0 && boardAtFlop >= 0 && !handDone) {
                handDone = true;
                f.room->setActionDelay(60'000); // the table stops with the hand as it ended
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(handDone, 30000);
        QCOMPARE(boardAtFlop, 3);
        auto model = TableWindowFixture::model(801);
        QTRY_COMPARE(game->gameContainerView()->communityCardsCollection()->numberOfItems(),
                     int(model->info->communityCards.size()));
        for (int i = 0; i < model->info->players.size(); ++i) {
            PokerPlayerCell* cell = game->gameContainerView()->seatCell(i);
            QVERIFY(cell);
            QCOMPARE(cell->player(), model->info->players[i]);
            QCOMPARE(cell->playerNameLabel()->text(), model->info->players[i]->playerName);
        }

        // The still table's window saw none of it.
        QCOMPARE(look(still), stillBefore);
        QVERIFY(!still->gameContainerView()->activeIndex());
        QCOMPARE(still->gameContainerView()->communityCardsCollection()->numberOfItems(), 0);

        // More said by the other table's model changes nothing either.
        auto turn = std::make_shared<PlayerTurnChange>();
        turn->tableID = 801;
        turn->playerID = model->info->players[0]->playerID;
        emit model->tableReset();
        emit model->turnStarted(turn);
        emit model->playerActed(turn->playerID, 0);
        emit model->potsChanged();
        emit model->betsCollected();
        emit model->playerCardsChanged(turn->playerID);
        emit model->tableReceived();
        emit model->playersChanged(std::nullopt);
        QTest::qWait(150);
        QVERIFY(!still->gameContainerView()->activeIndex());
        QCOMPARE(look(still), stillBefore);
    }

    // A private table: the password is asked for, a wrong one is refused by the room (which asks
    // again, and the prompt says the password was wrong), an empty one is refused at once, the
    // right one joins; the password is kept nowhere.
    void privateTableAsksForItsPassword()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(803, 6, 5, false, QStringLiteral("iris-club"));
        GameViewController* game = f.open(803, 6, /*isPrivate*/ true);
        QTRY_VERIFY(openPrompt(game));
        PasswordPrompt* prompt = openPrompt(game);
        QVERIFY(game->shownPasswordOnViewAppeared());
        QVERIFY(prompt->errorLabel()->isHidden()); // the first question says nothing was wrong
        QCOMPARE(prompt->passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(prompt->passwordField()->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(prompt->passwordField()->text().isEmpty());

        // Typed text cannot be copied out of the field.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClicks(prompt->passwordField(), QStringLiteral("nope"));
        prompt->passwordField()->selectAll();
        QTest::keySequence(prompt->passwordField(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        prompt->passwordField()->clear();

        // Wrong: the room refuses and the window asks again, no longer waiting under the loader.
        QPointer<PasswordPrompt> first = prompt;
        answer(prompt, QStringLiteral("nope"));
        QTRY_VERIFY(!first);
        QTRY_VERIFY(openPrompt(game));
        QVERIFY(openPrompt(game)->passwordField()->text().isEmpty());
        QVERIFY(openPrompt(game)->errorLabel()->isVisible());
        QCOMPARE(openPrompt(game)->errorLabel()->text(), QStringLiteral("Wrong password. Try again."));
        QVERIFY(!TableWindowFixture::model(803)->info);
        QVERIFY(!DialogFactory::shared()->isShowing());
        testsupport::grabScreen(game->view(), QStringLiteral("wrong-table-password"));

        // Empty: an error first, its OK asks again, as new.
        answer(openPrompt(game), QString());
        QTRY_COMPARE(game->alertManager()->alerts.size(), 1);
        auto alert = game->alertManager()->alerts.first();
        QCOMPARE(alert->descriptionText.value_or(QString()), QStringLiteral("Must enter password to enter a private table"));
        QVERIFY(!openPrompt(game));
        alert->actionButtons.first()->click();
        QTRY_VERIFY(openPrompt(game));
        QVERIFY(openPrompt(game)->errorLabel()->isHidden());

        // Right: the table is joined and drawn.
        answer(openPrompt(game), QStringLiteral("iris-club"));
        QTRY_VERIFY(TableWindowFixture::model(803)->info);
        QTRY_VERIFY(game->gameContainerView()->seatCell(0)->player());
        QTRY_VERIFY(!DialogFactory::shared()->isShowing());
        QVERIFY(!game->passwordPrompt());

        // Nothing of it in the settings.
        QFile settings(f.dir.filePath(QStringLiteral("settings.ini")));
        if (settings.open(QIODevice::ReadOnly))
            QVERIFY(!settings.readAll().contains("iris-club"));
    }

    void cancellingThePasswordLeaves()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(804, 6, 5, false, QStringLiteral("iris-club"));
        GameViewController* game = f.open(804, 6, true);
        QTRY_VERIFY(openPrompt(game));
        QSignalSpy closed(game, &GameViewController::closed);
        answer(openPrompt(game), QStringLiteral("whatever"), /*confirm*/ false);
        QVERIFY(!TableWindowFixture::model(804));
        QTRY_COMPARE(closed.size(), 1);
        QTRY_COMPARE(f.delegate->pokerControllers().size(), 0);
    }

    // tablePasswordRequired concerns one table: another table's asks nothing, the window's own asks
    // again.
    void passwordRequestsForOtherTables()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(805, 6, 5, true);
        GameViewController* game = f.open(805, 6);
        QTRY_VERIFY(TableWindowFixture::model(805)->info);
        postNotification(NotificationNames::tablePasswordRequired, 999);
        QVERIFY(!game->passwordPrompt());
        postNotification(NotificationNames::tablePasswordRequired, 805);
        QVERIFY(openPrompt(game));
        postNotification(NotificationNames::tablePasswordRequired, 805); // one prompt at a time
        QCOMPARE(game->view()->window()->findChildren<PasswordPrompt*>().size(), 1);
    }

    void leaving_data()
    {
        QTest::addColumn<bool>("seated");
        QTest::newRow("watching") << false;
        QTest::newRow("playing") << true;
    }
    // Watching, the window leaves at once and closes 0.33 s later; playing, it asks first.
    void leaving()
    {
        QFETCH(bool, seated);
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(806, 6, 4, /*paused*/ !seated);
        GameViewController* game = f.open(806, 6);
        QTRY_VERIFY(TableWindowFixture::model(806)->info);
        if (seated) { // the player sits down and is dealt into a hand
            Socket::shared()->takeSeat(806, 5);
            QTRY_VERIFY(TableWindowFixture::model(806)->info->myPlayer());
            Socket::shared()->buyChips(806, 500, -1);
            QTRY_VERIFY_WITH_TIMEOUT(TableWindowFixture::model(806)->imPlaying(), 10000);
        }
        // A line still being typed in the chat goes out while the player is at the table: closing
        // the window ends the typing, which sends the line, and once he has left the room refuses
        // it ("You are not at this table.", over the lobby).
        QList<QJsonObject> heard;
        auto hears = std::make_unique<QObject>();
        QObject::connect(f.room, &room::Room::message, hears.get(), [&heard](const QJsonObject& m) { heard << m; });
        CoolEditableTextField* typing = game->tableChat()->chatView()->typeHereTF();
        typing->setFocus();
        QTest::keyClicks(typing, QStringLiteral("gg all"));
        QSignalSpy left(game, &GameViewController::leaveRequested);
        QSignalSpy closed(game, &GameViewController::closed);
        auto* leave = game->view()->findChild<QAbstractButton*>(QStringLiteral("leaveBtn"));
        QVERIFY(leave && leave->isVisible());
        leave->click();
        if (seated) {
            QVERIFY(game->isLeaveQuestionShowing());
            QTest::qWait(500);
            QCOMPARE(left.size(), 0);
            QVERIFY(TableWindowFixture::model(806));
            QCOMPARE(f.delegate->pokerControllers().size(), 1);
            // Yes, leave.
            game->popups()->gamePopup()->buttonTwo()->click();
        }
        QCOMPARE(left.size(), 1);
        QVERIFY(!TableWindowFixture::model(806));
        QCOMPARE(closed.size(), 0);
        QTRY_COMPARE(closed.size(), 1);
        QTRY_COMPARE(f.delegate->pokerControllers().size(), 0);
        const auto said = [&heard] {
            return std::any_of(heard.cbegin(), heard.cend(), [](const QJsonObject& m) {
                return m.value("op").toString() == QLatin1String("chat") && m.value("text").toString() == QLatin1String("gg all");
            });
        };
        QTRY_VERIFY(said());
        for (const QJsonObject& m : std::as_const(heard))
            QVERIFY2(m.value("type").toString() != QLatin1String("warning") && m.value("op").toString() != QLatin1String("warning"),
                     qPrintable(m.value("message").toString()));
    }

    // The room refuses a command at a table ("It is not your turn."): the refusal shows in that
    // table's window, not over the lobby; for a table without a window, over the lobby.
    void refusalShowsInItsTableWindow()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(808, 6, 4, /*paused*/ true);
        f.addTable(809, 6, 4, /*paused*/ true);
        GameViewController* game = f.open(808, 6);
        GameViewController* other = f.open(809, 6);
        QTRY_VERIFY(TableWindowFixture::model(808)->info && TableWindowFixture::model(809)->info);
        QList<std::shared_ptr<WarningMessage>> overLobby;
        ObservableClass lobby;
        lobby.addListener([&](const Notification& n) { overLobby << n.model<WarningMessage>(); }, NotificationNames::warningMessage);

        Socket::shared()->playerAction(808, wire::Action::check, 0);
        QTRY_COMPARE(game->alertManager()->alerts.size(), 1);
        QCOMPARE(game->alertManager()->alerts.first()->descriptionText.value_or(QString()),
                 QStringLiteral("You are not seated at this table."));
        QWidget* shown = game->alertManager()->alerts.first()->blurView();
        QVERIFY(shown && shown->window() == game->view()->window());
        QTRY_VERIFY(shown->isVisible());
        QVERIFY(other->alertManager()->alerts.isEmpty());
        QVERIFY(overLobby.isEmpty());

        // Without its window, the table's refusal is said over the lobby.
        other->closeTableWindow();
        QTRY_COMPARE(f.delegate->pokerControllers().size(), 1);
        Socket::shared()->playerAction(809, wire::Action::check, 0);
        QTRY_COMPARE(overLobby.size(), 1);
        QCOMPARE(overLobby.first()->message, QStringLiteral("You are not seated at this table."));
        QCOMPARE(game->alertManager()->alerts.size(), 1);
    }

    // A tournament moves the player: the window follows to the new table; moves of other players
    // or from other tables change nothing.
    void tournamentMove()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(807, 6, 3, true);
        f.addTable(808, 6, 6, true);
        GameViewController* game = f.open(807, 6);
        QTRY_VERIFY(TableWindowFixture::model(807)->info);
        auto target = std::make_shared<ActiveTableModel>(TableWindowFixture::model(807)->summary);
        target->tableID = 808;
        TableManagerTestAccess::add(target);
        Socket::shared()->joinTable(808);
        QTRY_VERIFY(target->info);

        auto move = std::make_shared<MTTTableAssigned>();
        move->oldTableID = 807;
        move->newTableID = 808;
        move->playerID = 12345; // someone else
        postNotification(NotificationNames::tournamentTableAssigned, move);
        QCOMPARE(game->currentTableID(), 807);
        move->playerID = TableWindowFixture::me;
        move->oldTableID = 999;
        postNotification(NotificationNames::tournamentTableAssigned, move);
        QCOMPARE(game->currentTableID(), 807);

        move->oldTableID = 807;
        postNotification(NotificationNames::tournamentTableAssigned, move);
        QCOMPARE(game->currentTableID(), 808);
        QCOMPARE(game->gameListener()->listenedModel(), target.get());
        QCOMPARE(game->gameContainerView()->tableData(), target);
        QTRY_COMPARE(game->gameContainerView()->seatCell(5)->player(), target->info->players[5]);
    }

    // The class comes from the content size; resizing within a class moves nothing.
    void sizeClassFollowsTheContent_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("size");
        QTest::newRow("minimum") << QSize(650, 467) << int(TableSizeClass::verySmall);
        QTest::newRow("small") << QSize(900, 600) << int(TableSizeClass::small);
        QTest::newRow("medium") << QSize(900, 700) << int(TableSizeClass::medium);
        QTest::newRow("big") << QSize(1400, 1000) << int(TableSizeClass::big);
        QTest::newRow("back to verySmall") << QSize(700, 900) << int(TableSizeClass::verySmall);
    }
    void sizeClassFollowsTheContent()
    {
        QFETCH(QSize, content);
        QFETCH(int, size);
        TableWindowFixture f;
        QVERIFY(f.start());
        f.addTable(809, 9, 9, true);
        GameViewController* game = f.open(809, 9);
        Window* window = TableWindowFixture::windowOf(game);
        QCOMPARE(window->minimumSize(), QSize(650, 467));
        QCOMPARE(int(game->currentGameSize()), int(TableSizeClass::verySmall));
        window->resize(1000, 800);
        QTRY_COMPARE(int(game->currentGameSize()), int(TableSizeClass::medium));
        window->resize(content);
        QTRY_COMPARE(int(game->currentGameSize()), size);
        Anchors::layoutSubtree(window);
        TableContainerView* table = game->gameContainerView();
        const QSizeF base = TableSizing::baseTableSize(TableSizeClass(size));
        QCOMPARE(QSizeF(table->tableArea()->size()), base);
        // Centred, its centre 16 points above the window's.
        const QRect area(table->tableArea()->mapTo(window, QPoint(0, 0)), table->tableArea()->size());
        QVERIFY(std::abs(area.center().x() - window->width() / 2) <= 1);
        QVERIFY(std::abs(area.center().y() - (window->height() / 2 - 16)) <= 1);
        auto* leave = game->view()->findChild<QAbstractButton*>(QStringLiteral("leaveBtn"));
        QCOMPARE(leave->width(), int(bySize(std::array<double, 4>{40, 50, 60, 70}, TableSizeClass(size))));

        // A little bigger, the same class: nothing moves.
        const QRect seat = table->playerCells()[3]->geometry();
        const QRect leaveFrame = leave->geometry();
        window->resize(content + QSize(4, 4));
        QTest::qWait(50);
        Anchors::layoutSubtree(window);
        QCOMPARE(int(game->currentGameSize()), size);
        QCOMPARE(table->playerCells()[3]->geometry(), seat);
        QCOMPARE(leave->size(), leaveFrame.size());
    }
};

QTEST_MAIN(TestGameViewController)
#include "tst_gameviewcontroller.moc"
