/*
 * Drives the popup in two settings. Most tests put it alone in a bare host widget, with the
 * account filled in by hand and a recording transport, so they can check both the drawn state and
 * the exact commands sent. The last test instead opens a whole table window on the local room and
 * follows a tag and a note from the seat through popup and editor to the room's store, then back
 * after a restart. The account and the socket are process-wide singletons, so each test sets them
 * up afresh before it makes a popup or a window.
 */
#include "support/TableManagerTestAccess.h"
#include "support/TableWindowFixture.h"
#include "support/ScreenGrab.h"
#include "support/RecordingTransport.h"

#include "chat/ColorNotesCell.h"
#include "chat/PlayerNotePopupView.h"
#include "chat/TableChatController.h"
#include "engine/account/User.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/core/Transport.h"
#include "engine/room/chat/ChatService.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/Player.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/PlayerNoteEditor.h"
#include "table/window/TableContainerView.h"
#include "table/window/TablePopups.h"
#include "widgets/BetButton.h"
#include "widgets/Cells.h"
#include "widgets/ImageViews.h"

#include <QScopeGuard>
#include <QtTest>

using testsupport::EngineTestState;
using testsupport::TableWindowFixture;

// The player notes popup: the note shown, the closed and open tag grid, picking a tag, "Clear
// All", hiding; and, against the local room, a tag and a note set from a seat surviving a
// restart of the room and showing on that seat.
class TestPlayerNotes : public QObject {
    Q_OBJECT

    static constexpr int kOther = 503;
    QTemporaryDir dir_;

    // The cast is unchecked: it holds only after loggedIn() has installed the recording transport.
    // The restart test runs on a LocalRoomTransport and must not call this.
    RecordingTransport* transport() const { return static_cast<RecordingTransport*>(Socket::shared()->transport()); }

    // Puts a user straight into the account singleton with no login exchange. The reset comes
    // first, so the user is set on the fresh state, and tests add notes and tags to that user
    // afterwards.
    void loggedIn()
    {
        EngineTestState::resetWithTransport(dir_.filePath("settings.ini"), [] { return std::make_unique<RecordingTransport>(); });
        // Called for its side effect, so that the socket exists before the test begins; the result
        // is not needed.
        Socket::shared();
        auto user = std::make_shared<User>();
        user->id = 7;
        UserManager::shared()->currentUser = user;
    }

    // The ID is the key under which tests store notes and tags, so the popup finds them for this
    // player. The real name carries markup on purpose: noteShown() expects its tags to appear as
    // typed.
    static std::shared_ptr<Player> other()
    {
        auto p = std::make_shared<Player>();
        p->playerID = kOther;
        p->playerName = QStringLiteral("Ben");
        p->realName = QStringLiteral("Benedikt <b>B.</b>");
        return p;
    }

    // A popup in a host widget, for one test. The popup is made without a parent and gets the host
    // only when it is shown.
    struct Shown {
        QWidget host;
        PlayerNotePopupView* popup = BaseView::make<PlayerNotePopupView>(QSizeF(300, 230));
        Shown()
        {
            host.resize(650, 466);
            host.show();
        }
        // Runs before the members are destroyed, so the popup goes while the host still exists. If
        // showing has made it a child of the host, deleting it first also takes it off the host's
        // list of children, and it is not deleted twice.
        ~Shown() { delete popup; }
        // Player and tag are set before the popup's own show(), which does nothing visible without
        // a player.
        void show(std::shared_ptr<Player> p, int tag)
        {
            popup->player = std::move(p);
            popup->selectedIndex = tag;
            popup->show(&host);
            // Lays everything out now, so that sizes are right and clicks hit their cells without
            // waiting for the event loop.
            Anchors::layoutSubtree(popup);
        }
    };

    // The tags of the cells in grid order, read from the cells themselves rather than from
    // selectedIndex; a player without a tag gives -1.
    static QList<int> tags(PlayerNotePopupView* popup)
    {
        QList<int> out;
        for (int i = 0; i < popup->collectionView()->itemCount(); ++i)
            out << popup->item(i)->tag();
        return out;
    }
    // Gives cell positions, not tags. In the open grid the two are the same, 0 to 11, which lets
    // tests compare the result with a tag; in the closed grid the one cell is at position 0
    // whatever its tag.
    static QList<int> marked(PlayerNotePopupView* popup)
    {
        QList<int> out;
        for (int i = 0; i < popup->collectionView()->itemCount(); ++i)
            if (popup->item(i)->selectedColor)
                out << i;
        return out;
    }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        // With no animation time, opacities and the showing state have their final values right
        // after a call, and the tests read them without waiting.
        Animations::setSpeedFactor(0);
    }

    // Calls the popup's show() directly, with no player set. The note text is then empty, not the
    // "No player note." placeholder.
    void noPlayerNoPopup()
    {
        loggedIn();
        Shown s;
        s.popup->show(&s.host);
        QVERIFY(!s.popup->isShowing());
        QCOMPARE(s.popup->noteText(), QString());
    }

    void noteShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << "en" << "" << "No player note.";
        QTest::newRow("none, German") << "de" << "" << "Keine Notiz zu diesem Spieler.";
        QTest::newRow("a note") << "en" << "calls too much" << "calls too much";
        QTest::newRow("markup stays text") << "en" << "<img src=x>" << "<img src=x>";
    }
    void noteShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, note);
        QFETCH(QString, shown);
        String::setLanguage(language);
        // A failed check returns from the function at once, so the language is put back by a
        // guard. Otherwise German would leak into later tests such as clearAll(), which compares
        // English text.
        const auto english = qScopeGuard([] { String::setLanguage(QStringLiteral("en")); });
        loggedIn();
        UserManager::shared()->currentUser->playerNotes.notes.insert(kOther, note);
        Shown s;
        s.show(other(), 2);
        QVERIFY(s.popup->isShowing());
        QCOMPARE(s.popup->playerNoteDescription()->text(), shown);
        QCOMPARE(s.popup->playerNoteDescription()->maximumNumberOfLines(), 4);
        QCOMPARE(s.popup->playerNameLabel()->text(), QStringLiteral("Ben"));
        QCOMPARE(s.popup->playerRealName()->text(), QStringLiteral("Benedikt <b>B.</b>"));
        testsupport::grabScreen(&s.host, QStringLiteral("note"));
        // A note edited elsewhere shows at the next theme event.
        UserManager::shared()->currentUser->playerNotes.notes.insert(kOther, QStringLiteral("changed"));
        // Changing the map tells nobody; this notification makes the popup read the note again,
        // and it has done so by the time the call returns.
        postNotification(NotificationNames::themeChanged);
        QCOMPARE(s.popup->playerNoteDescription()->text(), QStringLiteral("changed"));
    }

    // Closed, the grid is the player's one tag, unmarked, with the note beside; open, the 12
    // tags with his marked, the note hidden; -1 (no tag) shows the empty tag and marks none.
    void grid_data()
    {
        QTest::addColumn<int>("tag");
        QTest::newRow("tag 3") << 3;
        QTest::newRow("no tag") << -1;
    }
    void grid()
    {
        QFETCH(int, tag);
        loggedIn();
        Shown s;
        s.show(other(), tag);
        QCOMPARE(tags(s.popup), QList<int>{tag});
        QCOMPARE(marked(s.popup), QList<int>{});
        // Image names run one ahead of tags: tag 3 is note_4, and no tag, -1, is note_0. Equal
        // cache keys mean the same shared image, not just equal pixels.
        QCOMPARE(s.popup->item(0)->colorImage()->image().cacheKey(),
                 SkinImages::named(QStringLiteral("note_%1").arg(tag + 1)).cacheKey());
        QCOMPARE(Animations::opacity(s.popup->playerNoteDescription()), 1.0);
        s.popup->editCollectionViewTapped();
        // The extra parentheses keep the commas of the list from being taken as separators of the
        // macro's arguments.
        QCOMPARE(tags(s.popup), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        QCOMPARE(marked(s.popup), tag >= 0 ? QList<int>{tag} : QList<int>{});
        QCOMPARE(Animations::opacity(s.popup->playerNoteDescription()), 0.0);
        QCOMPARE(Animations::opacity(s.popup->playerNoteAboveName()), 0.0);
        QCOMPARE(s.popup->item(5)->view()->size(), QSize(40, 40));
        testsupport::grabScreen(&s.host, QStringLiteral("grid-open"));
        // Hiding closes the grid for the next showing.
        s.popup->hide();
        QVERIFY(!s.popup->isEditingColors());
        QCOMPARE(s.popup->numberOfItems(), 1);
    }

    // A tag picked in the open grid is sent, kept by the engine before the seats hear themeChanged,
    // and marked; the grid stays open. A click on the closed grid's tag sends nothing.
    void pickTag()
    {
        loggedIn();
        Shown s;
        s.show(other(), 1);
        s.popup->selectColor(0); // closed grid: only a reload
        QVERIFY(transport()->sent(QStringLiteral("setNoteColor")).isEmpty());
        QCOMPARE(tags(s.popup), QList<int>{1});
        s.popup->editCollectionViewTapped();
        // Neither a tag nor the -1 for "no tag", so a listener that never ran cannot pass for one
        // that read a value.
        int tagWhenTold = -2;
        ObservableClass seat;
        seat.addListener([&](const Notification&) {
            // Read inside the callback, because reading after the click would not show whether the
            // tag was stored before or after the seats were told.
            tagWhenTold = UserManager::shared()->currentUser->playerNotes.colorIndex(kOther);
        }, NotificationNames::themeChanged);
        // The open grid's cells are 40 by 40, so (20, 20) is the middle of the cell for tag 5.
        QTest::mouseClick(s.popup->item(5)->view(), Qt::LeftButton, {}, QPoint(20, 20));
        const auto sent = transport()->sent(QStringLiteral("setNoteColor"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].value("playerID").toInt(), kOther);
        QCOMPARE(sent[0].value("index").toInt(), 5);
        QCOMPARE(tagWhenTold, 5);
        QVERIFY(s.popup->isEditingColors());
        QCOMPARE(marked(s.popup), QList<int>{5});
        QCOMPARE(s.popup->selectedIndex, 5);
    }

    // "Clear All": the empty note, then tag -1; the note reads anew, the first tag shows, the
    // owner's handler runs.
    void clearAll()
    {
        loggedIn();
        UserManager::shared()->currentUser->playerNotes.notes.insert(kOther, QStringLiteral("nit"));
        UserManager::shared()->currentUser->playerNotes.colors.insert(kOther, 8);
        Shown s;
        s.show(other(), 8);
        int cleared = 0;
        s.popup->onClearTapped = [&cleared] { ++cleared; };
        // Forgets what was sent so far, so the exact list below holds only what the click on the
        // button sends.
        transport()->clear();
        QTest::mouseClick(s.popup->resetButton(), Qt::LeftButton);
        QCOMPARE(transport()->sentCommands(), (QStringList{"setNote", "setNoteColor"}));
        QCOMPARE(transport()->sent("setNote")[0].value("value").toString(), QString());
        QCOMPARE(transport()->sent("setNoteColor")[0].value("index").toInt(), -1);
        QCOMPARE(s.popup->playerNoteDescription()->text(), QStringLiteral("No player note."));
        // The room is sent -1, but the closed grid goes from tag 8 to tag 0, unlike the "no tag"
        // row of grid(), where it shows -1.
        QCOMPARE(tags(s.popup), QList<int>{0});
        QCOMPARE(cleared, 1);
    }

    // ------------------------------------------------------------ at the table

    // A computer player's tag and note, set from his seat in a table window, survive a restart
    // of the room: after the next login his seat shows the tag again.
    void notesOnASeatSurviveARestart()
    {
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        const int table = 1001; // a ring table of the room, with computer players
        // Used before and after the restart. Waits up to five seconds for the lobby to list the
        // table, adds a model for it, and only then opens the window; returns null if the table
        // never appears. It uses qWaitFor because the QTRY macros return without a value, which a
        // lambda returning a pointer does not allow.
        const auto openTable = [&]() -> GameViewController* {
            if (!QTest::qWaitFor([&] { return TableManager::shared()->lobbyTable(table) != nullptr; }, 5000))
                return nullptr;
            TableManagerTestAccess::add(std::make_shared<ActiveTableModel>(TableManager::shared()->lobbyTable(table)));
            f.delegate->openTableWindow(table);
            return f.delegate->pokerController(table);
        };
        GameViewController* game = openTable();
        QVERIFY(game);
        QTRY_VERIFY(TableWindowFixture::model(table) && TableWindowFixture::model(table)->info);
        PokerPlayerCell* seat = nullptr;
        // The search is repeated until a visible cell has a computer player; the assignment inside
        // the condition leaves that cell in seat.
        QTRY_VERIFY((seat = [&]() -> PokerPlayerCell* {
            for (PokerPlayerCell* c : game->gameContainerView()->playerCells())
                if (c->isVisible() && c->player() && c->player()->isComputer)
                    return c;
            return nullptr;
        }()));
        // Kept as plain numbers because the restart closes this window, after which the cell must
        // not be used; the same seat is looked up by them in the new window.
        const int computer = seat->player()->playerID;
        const int seatIndex = seat->player()->seatNumber;
        QTest::mouseClick(seat, Qt::LeftButton, {}, QPoint(20, 15));
        PlayerNotePopupView* popup = game->tableChat()->notePopup();
        QTRY_VERIFY(popup->isShowing());
        QCOMPARE(popup->player->playerID, computer);
        popup->editCollectionViewTapped();
        QTest::mouseClick(popup->item(7)->view(), Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseClick(popup->editBtn(), Qt::LeftButton);
        QTRY_VERIFY(game->popups()->playerNoteEditor());
        // The editor is the client's own popup in the table window, over the notes popup.
        PlayerNoteEditor* editor = game->popups()->playerNoteEditor();
        QVERIFY(editor->isShowing());
        QCOMPARE(editor->window(), game->view()->window());
        // childAt() returns the topmost visible child at a point of the window. If that is the
        // editor or something inside it, nothing covers the editor's middle, the notes popup
        // included.
        const QPoint middle = editor->containerView()->mapTo(editor->window(), editor->containerView()->rect().center());
        QWidget* top = editor->window()->childAt(middle);
        QVERIFY(top && (top == editor || editor->isAncestorOf(top)));
        testsupport::grabScreen(game->view(), QStringLiteral("note-editor"));
        game->popups()->playerNoteEditor()->noteField()->setText(QStringLiteral("slow plays aces"));
        game->popups()->playerNoteEditor()->saveButton()->click();
        // Looks in the room's own store, not in the client's copy, so it waits until the command
        // has been handled there.
        QTRY_COMPARE(room::chat::ChatService::of(*f.room)->store().notes(UserManager::shared()->currentUserID()).value(computer).text,
                     QStringLiteral("slow plays aces"));
        // Needs no wait of its own: the tag was picked before the note was saved.
        QCOMPARE(room::chat::ChatService::of(*f.room)->store().notes(UserManager::shared()->currentUserID()).value(computer).color, 7);
        QTRY_VERIFY(game->gameContainerView()->seatCell(seatIndex)->noteIcon()->isVisible());
        popup->hide();

        // The room restarts; the player logs in again and opens the table.
        static_cast<LocalRoomTransport*>(Socket::shared()->transport())->restartRoom();
        // Both waits must end before the next login. Otherwise openTable() could hand back the
        // controller of the old window.
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());
        QTRY_VERIFY(!f.delegate->pokerController(table));
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        QTRY_COMPARE(UserManager::shared()->currentUser->playerNotes.colorIndex(computer), 7);
        QCOMPARE(UserManager::shared()->currentUser->playerNotes.note(computer), QStringLiteral("slow plays aces"));
        game = openTable();
        QVERIFY(game);
        // Relies on the restarted room putting the same computer player in the same seat. Cell and
        // player are checked for null first, as they may not be there yet while this is polled.
        QTRY_VERIFY(game->gameContainerView()->seatCell(seatIndex) && game->gameContainerView()->seatCell(seatIndex)->player()
                    && game->gameContainerView()->seatCell(seatIndex)->player()->playerID == computer);
        PokerPlayerCell* again = game->gameContainerView()->seatCell(seatIndex);
        QTRY_VERIFY(again->noteIcon()->isVisible());
        // Tag 7 was picked above, and its image is one number ahead, note_8.
        QCOMPARE(again->noteIcon()->image().cacheKey(), SkinImages::named(QStringLiteral("note_8")).cacheKey());
    }
};

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestPlayerNotes)
#include "tst_playernotes.moc"
