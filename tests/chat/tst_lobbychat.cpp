#include "support/TableWindowFixture.h"
#include "support/ChatRows.h"
#include "support/ScreenGrab.h"
#include "support/RecordingTransport.h"

#include "chat/BigChatCell.h"
#include "chat/ChatCell.h"
#include "chat/ChatListView.h"
#include "chat/LobbyChatView.h"
#include "chat/TableView.h"
#include "engine/table/Message.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Transport.h"
#include "engine/room/chat/ChatService.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyViewController.h"
#include "widgets/ImageLoader.h"
#include "widgets/ImageViews.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>

using testsupport::EngineTestState;
using testsupport::TableWindowFixture;

// Answers the chat list wrapper's questions from a plain list (and, optionally, heights).
class ListOwner : public QObject, public TableViewDatasource {
public:
    QList<std::shared_ptr<Message>> lines;
    std::optional<double> height;
    int cellsMade = 0;
    const QList<std::shared_ptr<Message>>& messages() const override { return lines; }
    QWidget* messageCell(int, QWidget*) override
    {
        ++cellsMade;
        return new QWidget;
    }
    std::optional<double> heightForRow(int) override { return height; }
};

// Catches the addresses handed to the desktop's browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The lobby chat: the list wrapper, the panel's history request, closed rows and open cards,
// sending, paging back, which links open; and against the local room, the lobby's panel
// showing the room's history, a line sent from it, and the history paged back.
class TestLobbyChat : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    LinkCatcher links_;

    RecordingTransport* transport() const { return static_cast<RecordingTransport*>(Socket::shared()->transport()); }

    void recording(bool loggedIn = true, bool chatEnabled = true, bool readOnly = false)
    {
        EngineTestState::resetWithTransport(dir_.filePath("settings.ini"), [] { return std::make_unique<RecordingTransport>(); });
        Socket::shared();
        auto setting = std::make_shared<Setting>();
        setting->isChatEnabled = chatEnabled;
        setting->isLobbyChatReadOnly = readOnly;
        UserManager::shared()->setting = setting;
        UserManager::shared()->setLoggedIn(loggedIn);
    }

    static std::shared_ptr<Message> line(int id, int userID, const QString& name, const QString& text, bool adminLink = false)
    {
        auto m = std::make_shared<Message>();
        m->id = id;
        m->user = ChatUser{userID, name, QString()};
        m->sender = name;
        m->text = text;
        m->isAdminLink = adminLink;
        m->dateToShow = QStringLiteral("14:05");
        return m;
    }

    // The room's list as the engine would have it, and the engine's event for it.
    static void lobbyHas(const QList<std::shared_ptr<Message>>& lines)
    {
        TableManager::shared()->lobbyChatMessages = lines;
        postNotification(NotificationNames::lobbyChatUpdated);
    }

    static LobbyChatView* panel(bool open = false)
    {
        auto* chat = BaseView::make<LobbyChatView>();
        chat->resize(330, open ? 360 : 44);
        chat->show();
        if (open)
            chat->chatButtonTapped();
        Anchors::layoutIfNeeded(chat);
        return chat;
    }

    // Kinds of lines a busy lobby shows, cycled through by the running log below.
    static std::shared_ptr<Message> kindOfLine(int i)
    {
        switch (i % 6) {
        case 0: return line(i + 1, 0, "", QStringLiteral("Welcome to the room, line %1").arg(i));
        case 1: return line(i + 1, 0, "", QStringLiteral("Promotions at http://127.0.0.1/promo %1").arg(i), true);
        case 2: return line(i + 1, 101, "alice", QStringLiteral("gg %1").arg(i));
        case 3:
            return line(i + 1, 102, "bob",
                        QStringLiteral("a line long enough to wrap over a few rows of the open panel, and then some more %1").arg(i));
        case 4: return line(i + 1, 103, "carol", QStringLiteral("<b>not bold</b> & %1").arg(i));
        default: return line(i + 1, 104, "dave", QString());
        }
    }

    // The message a row's view shows, for either kind of cell.
    static const Message* shownBy(QWidget* view)
    {
        if (auto* card = qobject_cast<BigChatCell*>(view))
            return card->message().get();
        if (auto* cell = qobject_cast<ChatCell*>(view))
            return cell->msg().get();
        return nullptr;
    }

    // A line of each kind the panel draws differently, by number.
    static std::shared_ptr<Message> sample(int kind)
    {
        switch (kind) {
        case 0: return line(1, 101, "alice", "gg");
        case 1: return line(2, 102, "bob", "a line long enough to wrap over a few rows of the open panel, and then some more");
        case 2: return line(3, 0, "", "Welcome to the room");
        case 3: return line(4, 0, "", "Promotions at http://127.0.0.1/promo today", true);
        case 4: return line(5, 103, "carol", "<b>not bold</b> &amp; <i>x</i>");
        case 5: return line(6, 104, "dave", "");
        case 6: return line(7, 105, "\u05D0\u05D1\u05D2", "\u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05D5\u05DD");
        default: {
            auto m = line(8, 106, "erin with a name far too long for the card's name field", "avatar");
            m->user->avatar = QStringLiteral("a1");
            m->dateToShow = QStringLiteral("3 Mar 14:05");
            return m;
        }
        }
    }
    static constexpr int kSamples = 8;

    // What a view draws, over one dark colour whatever lies under it.
    static QImage picture(QWidget* view)
    {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(20, 30, 40));
        view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // Shown at a size, its posted layout done, as the list's views are before they paint.
    static QImage drawn(QWidget* view, const QSize& size)
    {
        view->resize(size);
        view->show();
        QCoreApplication::sendPostedEvents();
        Anchors::layoutIfNeeded(view);
        return picture(view);
    }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &links_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &links_, "open");
    }
    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void init() { links_.opened.clear(); }

    // ------------------------------------------------------------ the list wrapper

    void wrapper()
    {
        auto* list = BaseView::make<TableView>();
        list->resize(200, 300);
        list->show();
        QCOMPARE(list->table()->objectName(), QStringLiteral("table_column"));
        QCOMPARE(list->table()->geometry(), list->rect()); // fills the wrapper
        list->resize(150, 120);
        Anchors::layoutIfNeeded(list);
        QCOMPARE(list->table()->geometry(), list->rect());
        list->table()->reloadData();
        QCOMPARE(list->table()->rowCount(), 0); // no data source: no rows, no error

        auto* owner = new ListOwner;
        owner->lines = {line(1, 5, "a", "x"), line(2, 5, "a", "y")};
        list->setDatasource(owner);
        list->table()->reloadData();
        QCOMPARE(list->table()->rowCount(), 2);
        QCOMPARE(list->table()->rowHeight(0), 44.0); // the source has no opinion
        owner->height = 0;
        list->table()->reloadData();
        QCOMPARE(list->table()->rowHeight(1), 0.0);
        owner->height = 70;
        list->table()->reloadData();
        QCOMPARE(list->table()->rowHeight(1), 70.0);
        QVERIFY(owner->cellsMade >= 2);
        QVERIFY(!list->isSelectable);
        delete owner; // held weakly: the wrapper answers as if there were none
        list->table()->reloadData();
        QCOMPARE(list->table()->rowCount(), 0);
        QCOMPARE(list->heightOfRow(0), 44.0);
        delete list;
    }

    // ------------------------------------------------------------ the history request

    // The first settings event while logged in asks once, when chat is allowed.
    void historyRequestedOnce_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("chatEnabled");
        QTest::addColumn<int>("requests");
        QTest::newRow("logged in, chat allowed") << true << true << 1;
        QTest::newRow("chat switched off") << true << false << 0;
        QTest::newRow("logged out") << false << true << 0;
    }
    void historyRequestedOnce()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, chatEnabled);
        QFETCH(int, requests);
        recording(false, chatEnabled);
        std::unique_ptr<LobbyChatView> chat(panel());
        UserManager::shared()->setLoggedIn(loggedIn);
        postNotification(NotificationNames::serverSettingsReceived);
        postNotification(NotificationNames::serverSettingsReceived);
        QCOMPARE(transport()->sent(QStringLiteral("getChatLobby")).size(), requests);
        QCOMPARE(chat->called(), loggedIn);
        if (!loggedIn) { // a later settings event once logged in still asks
            UserManager::shared()->setLoggedIn(true);
            postNotification(NotificationNames::serverSettingsReceived);
            QCOMPARE(transport()->sent(QStringLiteral("getChatLobby")).size(), 1);
        }
    }

    // A panel made after the login asks for the history by itself.
    void panelMadeAfterLogin()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel());
        QTRY_COMPARE(transport()->sent(QStringLiteral("getChatLobby")).size(), 1);
    }

    // ------------------------------------------------------------ rows

    void closedRows()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel());
        lobbyHas({line(1, 0, "", "Welcome"), line(2, 101, "alice", "<b>hi</b> there, a long line that will not fit")});
        QCOMPARE(chat->heightForRow(0), LobbyChatView::kClosedRowHeight);
        QTRY_VERIFY(chat->tableView()->table()->viewAtRow(1));
        auto* admin = qobject_cast<ChatCell*>(chat->messageCell(0));
        auto* player = qobject_cast<ChatCell*>(chat->messageCell(1));
        QVERIFY(admin && player);
        QCOMPARE(admin->leftLabel()->text(), QStringLiteral("Admin: "));
        QCOMPARE(admin->leftLabel()->textColor(), Colors::adminChatColor());
        QCOMPARE(admin->rightLabel()->textColor(), Colors::adminChatColor());
        QCOMPARE(player->leftLabel()->text(), QStringLiteral("alice: "));
        QCOMPARE(player->leftLabel()->textColor(), QColor(Qt::red));
        QCOMPARE(player->rightLabel()->text(), QStringLiteral("<b>hi</b> there, a long line that will not fit"));
        QCOMPARE(player->rightLabel()->maximumNumberOfLines(), 1);
        QCOMPARE(player->rightLabel()->lineBreakMode(), LineBreakMode::TruncatingTail);
        QCOMPARE(player->playerWidth(), std::ceil(QFontMetricsF(Fonts::customBoldFont(13)).horizontalAdvance("alice: ")) + 2);
        delete admin;
        delete player;
    }

    void openCards()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel(true));
        lobbyHas({line(1, 0, "", "Promotions at http://127.0.0.1/promo", true), line(2, 101, "alice", "<img src=x>")});
        auto* admin = qobject_cast<BigChatCell*>(chat->messageCell(0));
        auto* player = qobject_cast<BigChatCell*>(chat->messageCell(1));
        QVERIFY(admin && player);
        admin->resize(300, 80);
        player->resize(300, 80);
        Anchors::layoutSubtree(admin);
        Anchors::layoutSubtree(player);
        QCOMPARE(admin->senderNameLabel()->text(), QStringLiteral("Admin"));
        QCOMPARE(admin->senderImageView()->size(), QSize(0, 0));
        QCOMPARE(admin->containerView()->backgroundColor(), Colors::navigationSolid());
        QCOMPARE(admin->messageLabel()->textColor(), Colors::adminChatColor());
        QCOMPARE(player->senderNameLabel()->text(), QStringLiteral("alice"));
        QCOMPARE(player->senderImageView()->size(), QSize(36, 36));
        QCOMPARE(player->messageLabel()->text(), QStringLiteral("<img src=x>"));
        QVERIFY(player->messageLabel()->attributedText().contains(QStringLiteral("&lt;img src=x&gt;")));
        QCOMPARE(player->timeLabel()->text(), QStringLiteral("14:05"));
        delete admin;
        delete player;
    }

    // An open card is as high as its text needs: the text shows whole in it, also a word wider
    // than the card (a pasted address, a row of one letter), which wraps anywhere.
    void openHeights_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one short line") << QStringLiteral("hi");
        QTest::newRow("words over lines") << QStringLiteral("a sentence that goes on ").repeated(12);
        QTest::newRow("one long word") << QString(400, QLatin1Char('w'));
        QTest::newRow("a long address") << QStringLiteral("see http://127.0.0.1/") + QString(120, QLatin1Char('x'));
        QTest::newRow("line breaks") << QStringLiteral("one\ntwo\nthree\nfour");
    }
    void openHeights()
    {
        QFETCH(QString, text);
        recording();
        std::unique_ptr<LobbyChatView> chat(panel(true));
        QList<std::shared_ptr<Message>> lines = {line(1, 101, "alice", ""), line(2, 101, "alice", text)};
        for (int i = 3; i < 15; ++i) // enough lines for the scroll bar, which narrows the cards
            lines << line(i, 102, "bob", QStringLiteral("line %1").arg(i));
        lobbyHas(lines);
        QCOMPARE(*chat->heightForRow(0), LobbyChatView::kMinimumCardHeight);
        ChatListView* list = chat->tableView()->table();
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        list->scrollRowToVisible(1);
        QTRY_VERIFY(qobject_cast<BigChatCell*>(list->viewAtRow(1)));
        auto* card = qobject_cast<BigChatCell*>(list->viewAtRow(1));
        QCoreApplication::sendPostedEvents();
        Anchors::layoutIfNeeded(chat.get());
        LabelText* label = card->messageLabel();
        QCOMPARE(label->text(), text);
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1 needed, %2 shown").arg(label->heightForWidth(label->width())).arg(label->height())));
    }

    // A new list replaces the old one and ends in view a moment later.
    void newListScrollsToEnd()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel(true));
        QList<std::shared_ptr<Message>> lines;
        for (int i = 1; i <= 40; ++i)
            lines << line(i, 101, "alice", QStringLiteral("line %1").arg(i));
        lobbyHas(lines);
        QCOMPARE(chat->messages().size(), 40);
        ChatListView* list = chat->tableView()->table();
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        QVERIFY(list->viewAtRow(39));
    }

    // Lines keep coming while the panel is closed and open, scrolled back, resized and hidden: the
    // rows are drawn by about a screenful of cells filled again and again, each showing its own
    // line in its own place, none left over; the rows still shown only move.
    void rowsAreReusedAndStayRight()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel());
        ChatListView* list = chat->tableView()->table();
        const auto rowsRight = [&]() -> bool {
            // The layouts asked for are done before anything paints.
            QCoreApplication::sendPostedEvents();
            Anchors::layoutIfNeeded(chat.get());
            const QList<int> rows = list->rowsWithViews();
            if (list->rowCount() == 0)
                return rows.isEmpty();
            // Exactly the rows that meet the viewport have views.
            const QList<int> expected = testsupport::rowsMeetingViewport(list);
            if (rows != expected) {
                qWarning() << "rows" << rows << "expected" << expected;
                return false;
            }
            const char* kind = chat->isOpened() ? "BigChatCell" : "ChatCell";
            for (int row : rows) {
                QWidget* view = list->viewAtRow(row);
                const QRect frame = testsupport::rowFrame(list, row);
                if (!view || !view->inherits(kind) || shownBy(view) != chat->messages().at(row).get()
                    || view->geometry() != frame || view->isHidden()) {
                    qWarning() << "row" << row << view << (view ? view->geometry() : QRect()) << frame;
                    return false;
                }
                // Drawn as a cell made for the line would be.
                std::unique_ptr<QWidget> made(chat->messageCell(row));
                if (picture(view) != drawn(made.get(), view->size())) {
                    qWarning() << "row" << row << "is drawn unlike a new cell";
                    picture(view).save(QStringLiteral("/tmp/lc-row.png"));
                    picture(made.get()).save(QStringLiteral("/tmp/lc-new.png"));
                    return false;
                }
            }
            // Cells kept aside are hidden; no cell is lost track of.
            const auto all = list->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            const qsizetype shown = std::count_if(all.cbegin(), all.cend(), [](QWidget* w) { return !w->isHidden(); });
            return shown == rows.size() && all.size() == list->rowViewCount() && all.size() <= 2 * rows.size() + 2;
        };
        QList<std::shared_ptr<Message>> log;
        int next = 0;
        const auto more = [&](int count) {
            for (int i = 0; i < count; ++i) {
                log.append(kindOfLine(next++));
                if (log.size() > 200)
                    log.removeFirst();
            }
            lobbyHas(log);
        };
        // Lines are drawn by about a screenful of cells (rows of their own heights show more or
        // fewer at a time), and the rows shown before only move: whether the cells that drew the
        // lines were that few, and whether a shown row ever changed its cell.
        bool onlyMoved = true;
        const auto runningLog = [&](int lines) {
            QSet<QWidget*> made;
            qsizetype mostShown = 0;
            for (int i = 0; i < lines; ++i) {
                const int last = list->rowCount() - 1;
                QWidget* lastView = list->viewAtRow(last);
                const int dropped = log.size() == 200 ? 1 : 0;
                more(1);
                if (lastView && list->viewAtRow(last - dropped) != lastView)
                    onlyMoved = false;
                for (QWidget* w : list->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    made.insert(w);
                mostShown = std::max(mostShown, list->rowsWithViews().size());
            }
            if (made.size() > 2 * mostShown + 2)
                qWarning() << made.size() << "cells for at most" << mostShown << "rows shown";
            return made.size() <= 2 * mostShown + 2;
        };

        QVERIFY(runningLog(260));
        QVERIFY(onlyMoved);
        QVERIFY(rowsRight());
        QTRY_COMPARE(list->scrollY(), double(list->verticalScrollBar()->maximum()));
        testsupport::grabWidget(chat.get(), QStringLiteral("closed"));

        chat->resize(330, 360);
        chat->chatButtonTapped();
        Anchors::layoutIfNeeded(chat.get());
        QVERIFY(rowsRight());
        QVERIFY(runningLog(260));
        QVERIFY(onlyMoved);
        QVERIFY(rowsRight());
        QTRY_COMPARE(list->scrollY(), double(list->verticalScrollBar()->maximum()));
        testsupport::grabWidget(chat.get(), QStringLiteral("open-end"));

        list->scrollToY(0);
        QVERIFY(rowsRight());
        QCOMPARE(list->rowsWithViews().first(), 0);
        testsupport::grabWidget(chat.get(), QStringLiteral("open-top"));
        list->scrollToY(list->contentHeight() / 2 + 7);
        QVERIFY(rowsRight());
        for (int i = 0; i < 3; ++i)
            list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QVERIFY(rowsRight());
        testsupport::grabWidget(chat.get(), QStringLiteral("open-middle"));
        // A line while scrolled back: the list follows the log to its end.
        more(1);
        QVERIFY(rowsRight());
        QTRY_COMPARE(list->rowsWithViews().last(), log.size() - 1);
        QVERIFY(rowsRight());

        // Taller and wider, then narrower.
        chat->resize(460, 520);
        QVERIFY(rowsRight());
        more(2);
        QVERIFY(rowsRight());
        testsupport::grabWidget(chat.get(), QStringLiteral("open-large"));
        chat->resize(260, 250);
        QVERIFY(rowsRight());
        more(3);
        QVERIFY(rowsRight());
        testsupport::grabWidget(chat.get(), QStringLiteral("open-small"));

        // Lines while hidden show when the panel shows again; earlier lines paged in at the top.
        chat->hide();
        more(5);
        chat->show();
        QVERIFY(rowsRight());
        QTRY_COMPARE(list->rowsWithViews().last(), log.size() - 1);
        QCOMPARE(shownBy(list->viewAtRow(log.size() - 1)), log.last().get());
        log.prepend(line(-1, 101, "alice", QStringLiteral("an earlier line")));
        lobbyHas(log);
        QVERIFY(rowsRight());
        list->scrollToY(0);
        QVERIFY(rowsRight());
        QCOMPARE(shownBy(list->viewAtRow(0)), log.first().get());

        // Closed again: one-line rows.
        chat->close();
        chat->resize(330, 44);
        QVERIFY(rowsRight());
        more(4);
        QVERIFY(rowsRight());
        QTRY_COMPARE(list->rowsWithViews().last(), log.size() - 1);
        testsupport::grabWidget(chat.get(), QStringLiteral("closed-again"));
    }

    // A closed row or an open card filled again for a line looks exactly like a new one made for
    // it, whatever it showed before.
    void filledAgainLooksNew_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("kind");
        for (bool open : {false, true})
            for (int kind = 0; kind < kSamples; ++kind)
                for (int before : {1, 2, 7}) {
                    if (before == kind)
                        continue;
                    QTest::addRow("%s: %d after %d", open ? "open" : "closed", kind, before) << open << before << kind;
                }
    }
    void filledAgainLooksNew()
    {
        QFETCH(bool, open);
        QFETCH(int, before);
        QFETCH(int, kind);
        recording();
        QPixmap avatar(40, 40);
        avatar.fill(Qt::darkCyan);
        ImageLoader::shared()->storeImage(AspectFillImage::avatarURL(QStringLiteral("a1")).toString(QUrl::FullyEncoded), avatar);
        std::unique_ptr<LobbyChatView> chat(panel(open));
        lobbyHas({sample(before), sample(kind)});
        const int width = chat->tableView()->width();
        std::unique_ptr<QWidget> view(chat->messageCell(0));
        drawn(view.get(), QSize(width, int(*chat->heightForRow(0))));
        view->hide(); // kept aside, as the list keeps the views of rows gone
        QCOMPARE(chat->messageCell(1, view.get()), view.get());
        const QSize size(width, int(*chat->heightForRow(1)));
        std::unique_ptr<QWidget> made(chat->messageCell(1));
        QCOMPARE(drawn(view.get(), size), drawn(made.get(), size));
        QCOMPARE(shownBy(view.get()), chat->messages().at(1).get());
        // Filled for a cell of the other kind, a view is not taken.
        chat->isOpened() ? chat->close() : chat->chatButtonTapped();
        std::unique_ptr<QWidget> other(chat->messageCell(1, view.get()));
        QVERIFY(other.get() != view.get());
    }

    // An avatar still on its way for the line a card showed before does not land on the line it
    // shows now.
    void lateAvatarOfTheLineBefore()
    {
        recording();
        Socket::shared()->connectToRoom(); // avatars are asked of the room, which has not answered yet
        QTRY_VERIFY(Socket::shared()->isConnected());
        QPixmap mine(40, 40);
        mine.fill(Qt::darkCyan);
        ImageLoader::shared()->storeImage(AspectFillImage::avatarURL(QStringLiteral("a1")).toString(QUrl::FullyEncoded), mine);
        std::unique_ptr<LobbyChatView> chat(panel(true));
        auto slow = line(1, 101, "alice", "first");
        slow->user->avatar = QStringLiteral("slow1");
        auto now = line(2, 102, "bob", "second");
        now->user->avatar = QStringLiteral("a1");
        lobbyHas({slow, now});
        std::unique_ptr<BigChatCell> card(qobject_cast<BigChatCell*>(chat->messageCell(0)));
        QVERIFY(card);
        QCOMPARE(chat->messageCell(1, card.get()), card.get());
        QImage red(40, 40, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        red.save(&buffer, "PNG");
        QCOMPARE(transport()->sent(QStringLiteral("avatarImage")).size(), 1);
        emit UserManager::shared()->avatarImageArrived(QStringLiteral("slow1"), png);
        QCoreApplication::processEvents();
        QCOMPARE(card->senderImageView()->contents().toImage(), mine.toImage());
        std::unique_ptr<QWidget> made(chat->messageCell(1));
        const QSize size(chat->tableView()->width(), int(*chat->heightForRow(1)));
        QCOMPARE(drawn(card.get(), size), drawn(made.get(), size));
    }

    // ------------------------------------------------------------ open, close, send

    void openCloseAndSend()
    {
        recording();
        std::unique_ptr<LobbyChatView> chat(panel());
        QList<bool> states;
        chat->onChatStateChanged = [&states](bool open) { states << open; };
        QVERIFY(chat->textField()->isHidden());
        QVERIFY(chat->closeButton()->isHidden());
        QCOMPARE(chat->chatWidthConstraint()->constant(), 34.0);
        chat->chatButtonTapped();
        QCOMPARE(states, QList<bool>{true});
        QVERIFY(!chat->textField()->isHidden());
        QVERIFY(!chat->closeButton()->isHidden());
        QCOMPARE(chat->chatButton()->attributedTitle().text, QStringLiteral("Send"));
        QCOMPARE(chat->chatWidthConstraint()->constant(), 60.0);

        chat->chatButtonTapped(); // empty field
        QCOMPARE(transport()->sent(QStringLiteral("chatLobby")).size(), 0);
        auto* popup = chat->findChild<QivMessagePopup*>();
        QVERIFY(popup);
        QVERIFY(popup->mainLabel()->text().contains(QStringLiteral("Cannot sent empty")));

        chat->textField()->setText(QStringLiteral("   "));
        chat->chatButtonTapped(); // spaces are sent as typed
        chat->textField()->setText(QStringLiteral("<a href=\"x\">hi</a>"));
        QTest::keyClick(chat->textField(), Qt::Key_Return); // once, not again when editing ends
        const auto sent = transport()->sent(QStringLiteral("chatLobby"));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].value("text").toString(), QStringLiteral("   "));
        QCOMPARE(sent[1].value("text").toString(), QStringLiteral("<a href=\"x\">hi</a>"));
        QCOMPARE(chat->textField()->text(), QString());
        QCOMPARE(chat->textField()->maxLength(), ChatLimits::maxMessageLength);

        chat->close();
        QCOMPARE(states, (QList<bool>{true, false}));
        QVERIFY(chat->textField()->isHidden());
        QVERIFY(!chat->chatButton()->isHidden());
    }

    // A read-only lobby has no field and no send button; the list reaches the bottom.
    void readOnly()
    {
        recording(true, true, true);
        std::unique_ptr<LobbyChatView> chat(panel(true));
        QVERIFY(chat->textField()->isHidden());
        QVERIFY(chat->chatButton()->isHidden());
        Anchors::layoutIfNeeded(chat.get());
        QCOMPARE(chat->tableView()->geometry().bottom(), chat->rect().bottom());
    }

    void fetchEarlierMessages_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("asked"); // 0: nothing asked
        QTest::newRow("5, 3, 9") << QList<int>{5, 3, 9} << 3;
        QTest::newRow("1, 7") << QList<int>{1, 7} << 0;
        QTest::newRow("empty") << QList<int>{} << 0;
    }
    void fetchEarlierMessages()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, asked);
        recording();
        std::unique_ptr<LobbyChatView> chat(panel());
        QList<std::shared_ptr<Message>> lines;
        for (int id : ids)
            lines << line(id, 101, "alice", "x");
        lobbyHas(lines);
        transport()->clear();
        chat->fetchEarlierMessages();
        const auto sent = transport()->sent(QStringLiteral("getChatLobby"));
        QCOMPARE(sent.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(sent[0].value("before").toInt(), asked);
    }

    // Only an administrator's link message opens its link, and only a web address.
    void links_data()
    {
        QTest::addColumn<int>("userID");
        QTest::addColumn<bool>("adminLink");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("opened");
        QTest::newRow("admin link") << 0 << true << "See http://127.0.0.1/promo now" << "http://127.0.0.1/promo";
        QTest::newRow("admin link, https") << 0 << true << "https://example.org/a?b=1." << "https://example.org/a?b=1";
        QTest::newRow("admin line that is no link message") << 0 << false << "http://127.0.0.1/promo" << "";
        QTest::newRow("a player's link") << 101 << false << "http://phish.example/login" << "";
        QTest::newRow("a player's link claiming to be one") << 101 << true << "http://phish.example/login" << "";
        QTest::newRow("admin link to a file") << 0 << true << "file:///etc/passwd" << "";
        QTest::newRow("admin link in markup") << 0 << true << "<a href=\"file:///x\">http://ok.example</a>" << "http://ok.example";
    }
    void links()
    {
        QFETCH(int, userID);
        QFETCH(bool, adminLink);
        QFETCH(QString, text);
        QFETCH(QString, opened);
        recording();
        std::unique_ptr<LobbyChatView> chat(panel(true));
        auto m = line(1, userID, userID ? "alice" : "", text, adminLink);
        lobbyHas({m});
        std::unique_ptr<BigChatCell> cell(qobject_cast<BigChatCell*>(chat->messageCell(0)));
        cell->resize(300, 80);
        cell->show();
        Anchors::layoutSubtree(cell.get());
        QTest::mouseClick(cell->messageLabel(), Qt::LeftButton);
        if (opened.isEmpty())
            QVERIFY(links_.opened.isEmpty());
        else
            QCOMPARE(links_.opened, QList<QUrl>{QUrl(opened)});
        QVERIFY(!cell->messageLabel()->attributedText().contains(QStringLiteral("href=\"file")));
    }

    // ------------------------------------------------------------ in the lobby

    // After login the lobby's panel shows the room's history; a line sent from it comes back;
    // the panel pages back through a long history.
    void inTheLobby()
    {
        TableWindowFixture f;
        QVERIFY(f.logIn(QStringLiteral("alice"), QStringLiteral("river-alice-21")));
        auto* lobby = f.delegate->mainWindow()->findChild<LobbyChatView*>();
        QVERIFY(lobby);
        QTRY_VERIFY(lobby->isVisible());
        QTRY_COMPARE(lobby->messages().size(), 3); // the room's announcements
        QVERIFY(lobby->messages().first()->isAdminLine());
        // The closed strip shows its last lines whole: none is cut at the top or the bottom.
        ChatListView* list = lobby->tableView()->table();
        QTRY_COMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        QTest::qWait(150); // the delayed scroll to the end
        int whole = 0;
        for (int row = 0; row < lobby->messages().size(); ++row) {
            QWidget* cell = list->viewAtRow(row);
            if (!cell || !cell->isVisible())
                continue;
            const QRect shown = cell->geometry().intersected(list->viewport()->rect());
            QVERIFY2(shown.isEmpty() || shown == cell->geometry(),
                     qPrintable(QStringLiteral("row %1 at %2+%3 in a viewport %4 high").arg(row)
                                    .arg(cell->geometry().top()).arg(cell->height()).arg(list->viewport()->height())));
            whole += shown.isEmpty() ? 0 : 1;
        }
        QCOMPARE(whole, 2);
        testsupport::grabScreen(lobby, QStringLiteral("closed"));

        QTest::mouseClick(lobby->chatButton(), Qt::LeftButton);
        QTRY_COMPARE(lobby->height(), 360);
        QTest::keyClicks(lobby->textField(), QStringLiteral("hello lobby"));
        QTest::mouseClick(lobby->chatButton(), Qt::LeftButton);
        QTRY_COMPARE(lobby->messages().size(), 4);
        QCOMPARE(lobby->messages().last()->text.value_or(QString()), QStringLiteral("hello lobby"));
        QCOMPARE(lobby->messages().last()->sender.value_or(QString()), QStringLiteral("alice"));
        testsupport::grabScreen(lobby, QStringLiteral("open"));

        // A long history: the newest page first, then the one before.
        auto* service = room::chat::ChatService::of(*f.room);
        for (int i = 0; i < 70; ++i)
            service->postLobbyLine({0, 102, QStringLiteral("bob"), QString(), QStringLiteral("old %1").arg(i), 1, false});
        QTRY_COMPARE(lobby->messages().size(), 74);
        TableManager::shared()->lobbyChatMessages.clear();
        Socket::shared()->getChatLobby();
        QTRY_COMPARE(lobby->messages().size(), 50);
        const int lowest = lobby->messages().first()->id;
        lobby->fetchEarlierMessages();
        QTRY_COMPARE(lobby->messages().size(), 74);
        QVERIFY(lobby->messages().first()->id < lowest);
        QTest::mouseClick(lobby->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(lobby->height(), 44);
    }
};

QTEST_MAIN(TestLobbyChat)
#include "tst_lobbychat.moc"
