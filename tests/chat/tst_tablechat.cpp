#include "support/TableManagerTestAccess.h"
#include "support/TableWindowFixture.h"
#include "support/ChatRows.h"
#include "support/ScreenGrab.h"
#include "support/RecordingTransport.h"

#include "chat/ChatBubble.h"
#include "chat/ChatHeaderView.h"
#include "chat/ChatListView.h"
#include "chat/ChatView.h"
#include "chat/TableChatController.h"
#include "engine/core/Transport.h"
#include "engine/room/chat/ChatService.h"
#include "engine/skin/Skin.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/TableContainerView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextLayout>
#include <QtTest>

using testsupport::EngineTestState;
using testsupport::TableWindowFixture;

// The table chat panel and the seat bubble: the width rule and the two tabs, what is sent for a
// typed text, rows drawn as plain text whatever a player wrote, row heights; and, against the
// local room, a line typed in the panel coming back in the panel and over the player's seat.
class TestTableChat : public QObject {
    Q_OBJECT

    static constexpr int kTable = 31;
    QTemporaryDir dir_;

    RecordingTransport* transport() const { return static_cast<RecordingTransport*>(Socket::shared()->transport()); }

    // A table model with two players seated (seats 0 and 3) and chat allowed or not.
    void tableWithPlayers(bool chatAllowed = true)
    {
        EngineTestState::resetWithTransport(dir_.filePath("settings.ini"), [] { return std::make_unique<RecordingTransport>(); });
        auto setting = std::make_shared<Setting>();
        setting->isChatEnabled = chatAllowed;
        UserManager::shared()->setting = setting;
        auto model = std::make_shared<ActiveTableModel>(kTable);
        model->info = std::make_shared<TableInfo>();
        model->info->tableID = kTable;
        for (int seat = 0; seat < 6; ++seat) {
            auto p = Player::empty(seat);
            if (seat == 0 || seat == 3) {
                p->playerID = seat == 0 ? 500 : 503;
                p->playerName = seat == 0 ? QStringLiteral("Ann") : QStringLiteral("Ben");
            }
            model->info->players.append(p);
        }
        TableManagerTestAccess::add(model);
        Socket::shared(); // made, on the recording transport
    }

    static Message line(std::optional<int> playerID, const QString& sender, const QString& text)
    {
        Message m;
        m.playerID = playerID;
        m.sender = sender;
        m.text = text;
        return m;
    }

    // The dealer's lines "line first" up to "line first + count - 1".
    static QList<DealerChatItem> dealerLines(int first, int count)
    {
        QList<DealerChatItem> lines;
        for (int i = first; i < first + count; ++i)
            lines.append(DealerChatItem{QString(), {{QStringLiteral("line %1").arg(i), Qt::white, false}}, {}});
        return lines;
    }

    // The view drawing a row of the panel's list, when the row is on screen.
    static ChatRowView* rowAt(const ChatListView* list, int row) { return qobject_cast<ChatRowView*>(list->viewAtRow(row)); }
    static QString textAt(const ChatListView* list, int row)
    {
        const ChatRowView* view = rowAt(list, row);
        return view ? view->text() : QString();
    }

    static void clickTab(ChatView& chat, int tab)
    {
        QTest::mouseClick(tab == 0 ? static_cast<QWidget*>(chat.topHeaderView()->nameLabel())
                                   : static_cast<QWidget*>(chat.topHeaderView()->name2Label()),
                          Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        Animations::setSpeedFactor(0);
    }

    // ------------------------------------------------------------ the panel

    void fontFollowsWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("size");
        QTest::newRow("very small window") << 250.0 << 10.0;
        QTest::newRow("300 is still narrow") << 300.0 << 10.0;
        QTest::newRow("just over 300") << 300.5 << 13.0;
        QTest::newRow("big window") << 460.0 << 13.0;
    }
    void fontFollowsWidth()
    {
        QFETCH(double, width);
        QFETCH(double, size);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(int(width), 190);
        chat.show();
        chat.updateWidth(width);
        QCOMPARE(chat.fontSize(), size);
        QCOMPARE(chat.topHeaderView()->fontSize, size);
        QCOMPARE(Fonts::sizeOf(chat.typeHereTF()->font()), size);
        QCOMPARE(Fonts::sizeOf(chat.topHeaderView()->nameLabel()->attributedTitle().font), size);
        chat.setDealerChat({DealerChatItem{QString(), {{QStringLiteral("Ann calls"), Qt::white, false}}, 500}});
        QTRY_VERIFY(rowAt(chat.tableView(), 0));
        QCOMPARE(Fonts::sizeOf(rowAt(chat.tableView(), 0)->font()), size);
    }

    // Tab 0 is the dealer's log; tab 1 the players' lines, shown when it is chosen; the field
    // is only there on tab 1; without chat allowed only the first tab exists.
    void tabs()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        QCOMPARE(chat.stateIndex(), 0);
        QVERIFY(!chat.topHeaderView()->name2Label()->isHidden());
        chat.setDealerChat({DealerChatItem{QString(), {{QStringLiteral("A new hand"), Qt::white, false}}, {}}});
        chat.setChatMessages({line(500, "Ann", "hi"), line(503, "Ben", "hello")});
        QCOMPARE(chat.tableView()->rowCount(), 1); // stored, not shown
        Anchors::layoutIfNeeded(&chat);
        QCOMPARE(chat.typeHereTF()->height(), 0);
        clickTab(chat, 1);
        QCOMPARE(chat.stateIndex(), 1);
        QCOMPARE(chat.tableView()->rowCount(), 2);
        QCOMPARE(chat.typeHereTF()->height(), int(ChatView::kFieldHeight));
        QCOMPARE(chat.topHeaderView()->name2Label()->attributedTitle().color, Colors::accentText());
        QCOMPARE(chat.topHeaderView()->nameLabel()->attributedTitle().color, QColor(Qt::white));
        clickTab(chat, 0);
        QCOMPARE(chat.tableView()->rowCount(), 1);

        tableWithPlayers(false);
        ChatView closed(kTable);
        QVERIFY(closed.topHeaderView()->name2Label()->isHidden());
        QVERIFY(closed.topHeaderView()->separator()->isHidden());
    }

    // The dealer's log as it runs: lines added at the end, the oldest dropped at the top. The
    // rows kept keep their views (only the new lines are drawn), every row shows its line and
    // the list shows its end; a log changed otherwise is drawn anew, and a panel out of sight
    // draws nothing until it shows again.
    void runningLogDrawsOnlyNewLines_data()
    {
        QTest::addColumn<int>("dropped");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("rewritten"); // a line in the middle changed too
        QTest::addColumn<QString>("sight"); // "", "hidden" or "minimised" while the lines come
        QTest::newRow("a line added") << 0 << 1 << false << "";
        QTest::newRow("the oldest dropped, a line added") << 1 << 1 << false << "";
        QTest::newRow("three dropped, two added") << 3 << 2 << false << "";
        QTest::newRow("a line in the middle changed") << 1 << 1 << true << "";
        QTest::newRow("panel hidden") << 1 << 1 << false << "hidden";
        QTest::newRow("window minimised") << 1 << 1 << false << "minimised";
    }
    void runningLogDrawsOnlyNewLines()
    {
        QFETCH(int, dropped);
        QFETCH(int, added);
        QFETCH(bool, rewritten);
        QFETCH(QString, sight);
        const bool hidden = !sight.isEmpty();
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        QList<DealerChatItem> log = dealerLines(0, 12);
        chat.setDealerChat(log);
        ChatListView* list = chat.tableView();
        QHash<QString, QPointer<QWidget>> viewOf; // by the line it shows
        for (int row : list->rowsWithViews())
            viewOf.insert(textAt(list, row), list->viewAtRow(row));
        QVERIFY(viewOf.size() > 3);

        if (sight == QLatin1String("hidden"))
            chat.hide();
        else if (hidden)
            chat.showMinimized();
        log.erase(log.begin(), log.begin() + dropped);
        log.append(dealerLines(100, added));
        if (rewritten)
            log[log.size() / 2] = dealerLines(50, 1).constFirst();
        chat.setDealerChat(log);
        if (hidden) {
            QCOMPARE(list->rowCount(), 12); // nothing drawn out of sight
            chat.showNormal();
        }
        QCOMPARE(list->rowCount(), log.size());
        QCOMPARE(int(list->scrollY()), list->verticalScrollBar()->maximum());
        const QList<int> rows = list->rowsWithViews();
        QCOMPARE(rows.last(), log.size() - 1);
        int kept = 0;
        for (int row : rows) {
            QCOMPARE(textAt(list, row), log.at(row).text.at(0).text);
            QCOMPARE(list->viewAtRow(row)->y(), int(std::lround(list->rowTop(row) - list->scrollY())));
            if (viewOf.value(textAt(list, row)).data() == list->viewAtRow(row))
                ++kept;
        }
        QCOMPARE(kept, rewritten || hidden ? 0 : int(rows.size()) - added);
    }

    // The panel keeps lines of its own: handed the table's log, it shares none of it, so the
    // table's next line is added in place instead of copying the whole log; the panel's lines
    // follow the log as it runs, is rewritten and is emptied.
    void panelSharesNoLinesWithTheTable()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        QList<DealerChatItem> log;
        log.reserve(256);
        QList<Message> said;
        said.reserve(256);
        for (int i = 0; i < 230; ++i) {
            log.append(dealerLines(i, 1));
            said.append(line(500, QStringLiteral("Ann"), QStringLiteral("hi %1").arg(i)));
            if (log.size() > 200) {
                log.removeFirst();
                said.removeFirst();
            }
            chat.setDealerChat(log);
            chat.setChatMessages(said);
            QVERIFY(log.isDetached());
            QVERIFY(said.isDetached());
        }
        QCOMPARE(chat.dealerChat().size(), 200);
        QCOMPARE(chat.dealerChat().first().plainText(), QStringLiteral("line 30"));
        QCOMPARE(chat.dealerChat().last().plainText(), QStringLiteral("line 229"));
        QCOMPARE(chat.chatMessages().last().text.value_or(QString()), QStringLiteral("hi 229"));
        log[100] = dealerLines(1000, 1).constFirst();
        chat.setDealerChat(log);
        QVERIFY(log.isDetached());
        QCOMPARE(chat.dealerChat().at(100).plainText(), QStringLiteral("line 1000"));
        chat.setDealerChat({});
        QCOMPARE(chat.dealerChat().size(), 0);
        QCOMPARE(chat.tableView()->rowCount(), 0);
    }

    // A new line at the end of a full panel paints itself: the lines already shown move by a
    // copy of what is drawn and are not painted again.
    void newLinePaintsOnlyItself()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chat));
        chat.updateWidth(370);
        QList<DealerChatItem> log = dealerLines(0, 12);
        chat.setDealerChat(log);
        ChatListView* list = chat.tableView();
        struct Paints : QObject {
            QSet<QObject*> painted;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    painted.insert(o);
                return false;
            }
        } paints;
        QTRY_VERIFY(rowAt(list, 11) && rowAt(list, 11)->isVisible());
        QTest::qWait(0);
        for (int row : list->rowsWithViews())
            rowAt(list, row)->installEventFilter(&paints);
        log.removeFirst();
        log.append(dealerLines(12, 1));
        chat.setDealerChat(log);
        ChatRowView* added = rowAt(list, 11);
        QVERIFY(added);
        added->installEventFilter(&paints);
        QTRY_VERIFY(paints.painted.contains(added));
        QCOMPARE(paints.painted.size(), 1);
    }

    // Lines keep coming, the list is scrolled back and forth, resized, hidden, given a new font
    // and switched between the tabs: the rows are drawn by about a screenful of views filled
    // again and again, each showing its own line in its own place, none left over.
    void rowsAreReusedAndStayRight()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        ChatListView* list = chat.tableView();
        const auto lineOf = [&chat](int row) {
            if (chat.stateIndex() == 1)
                return chat.chatMessages().at(row).sender.value_or(QString()) + QStringLiteral(": ")
                     + chat.chatMessages().at(row).text.value_or(QString());
            return chat.dealerChat().at(row).plainText();
        };
        const auto rowsRight = [&]() -> bool {
            Anchors::layoutIfNeeded(&chat);
            const QList<int> rows = list->rowsWithViews();
            if (list->rowCount() == 0)
                return rows.isEmpty();
            // Exactly the rows that meet the viewport have views.
            const QList<int> expected = testsupport::rowsMeetingViewport(list);
            if (rows != expected) {
                qWarning() << "rows" << rows << "expected" << expected;
                return false;
            }
            for (int row : rows) {
                const ChatRowView* view = rowAt(list, row);
                const QRect frame = testsupport::rowFrame(list, row);
                if (!view || view->text() != lineOf(row) || view->geometry() != frame || view->isHidden()
                    || Fonts::sizeOf(view->font()) != chat.fontSize()) {
                    qWarning() << "row" << row << (view ? view->text() : QString()) << lineOf(row)
                               << (view ? view->geometry() : QRect()) << frame;
                    return false;
                }
            }
            // Views kept aside are hidden; no view is lost track of.
            const auto all = list->viewport()->findChildren<ChatRowView*>(Qt::FindDirectChildrenOnly);
            const qsizetype shown = std::count_if(all.cbegin(), all.cend(), [](QWidget* w) { return !w->isHidden(); });
            return shown == rows.size() && all.size() == list->rowViewCount() && all.size() <= 2 * rows.size() + 2;
        };

        QList<DealerChatItem> log;
        QSet<QWidget*> views;
        for (int i = 0; i < 260; ++i) {
            log.append(dealerLines(i, 1));
            if (log.size() > 200)
                log.removeFirst();
            chat.setDealerChat(log);
            for (QWidget* w : list->viewport()->findChildren<ChatRowView*>(Qt::FindDirectChildrenOnly))
                views.insert(w);
        }
        QVERIFY(rowsRight());
        const int onScreen = int(list->rowsWithViews().size());
        QVERIFY(views.size() <= onScreen + 2); // 260 lines drawn by a screenful of views

        list->scrollToY(0);
        QVERIFY(rowsRight());
        QCOMPARE(list->rowsWithViews().first(), 0);
        list->scrollToY(list->contentHeight() / 2 + 7);
        QVERIFY(rowsRight());
        for (int i = 0; i < 3; ++i)
            list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QVERIFY(rowsRight());
        // A line while scrolled back: the list follows the log to its end.
        log.removeFirst();
        log.append(dealerLines(1000, 1));
        chat.setDealerChat(log);
        QVERIFY(rowsRight());
        QCOMPARE(list->rowsWithViews().last(), log.size() - 1);

        // Taller and wider, then narrow with the small font.
        chat.resize(460, 420);
        chat.updateWidth(460);
        QVERIFY(rowsRight());
        chat.resize(250, 150);
        chat.updateWidth(250);
        QVERIFY(rowsRight());
        QCOMPARE(Fonts::sizeOf(rowAt(list, list->rowsWithViews().last())->font()), 10.0);

        // Lines while hidden are drawn when the panel shows again.
        chat.hide();
        log.erase(log.begin(), log.begin() + 3);
        log.append(dealerLines(2000, 3));
        chat.setDealerChat(log);
        chat.show();
        QVERIFY(rowsRight());
        QCOMPARE(textAt(list, log.size() - 1), QStringLiteral("line 2002"));

        // The players' tab: rows of their own heights, then the log again.
        QList<Message> lines;
        for (int i = 0; i < 40; ++i)
            lines.append(line(500, "Ann", i % 3 ? QStringLiteral("gg %1").arg(i)
                                                 : QStringLiteral("a line long enough to wrap in a narrow panel %1").arg(i)));
        chat.setChatMessages(lines);
        clickTab(chat, 1);
        QVERIFY(rowsRight());
        list->scrollToY(0);
        QVERIFY(rowsRight());
        clickTab(chat, 0);
        chat.scrollToEnd();
        QVERIFY(rowsRight());
    }

    // A row draws its runs itself exactly as the rich-text label of the same line drew them:
    // colours, the bold name, white space, wrapping, clipping to the row, either direction.
    void rowDrawsAsRichText_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold"); // the dealer line's second run
        QTest::newRow("a dealer line") << 0 << 370.0 << "Ann" << "raises to " << false;
        QTest::newRow("a win, narrow") << 0 << 250.0 << "Ben" << "wins " << true;
        QTest::newRow("a table line") << 0 << 370.0 << "Dealer" << "Hand #12 starts, Ben has the button." << false;
        QTest::newRow("too long for a row") << 0 << 250.0 << "Ann"
                                            << "shows a pair of kings with an ace kicker and takes the whole pot after a long hand " << true;
        QTest::newRow("white space") << 0 << 370.0 << "" << "  two  spaces\tand a tab\nand a break  " << false;
        QTest::newRow("no-break and wide spaces") << 1 << 370.0 << "Ann" << "a\u00a0\u00a0b\u2003 c" << false;
        QTest::newRow("right to left") << 0 << 370.0 << "" << "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd 12" << false;
        QTest::newRow("a right-to-left name") << 1 << 370.0 << "\u05d3\u05e0\u05d9" << "hi all" << false;
        QTest::newRow("markup") << 1 << 370.0 << "<b>Ann</b>" << "<i>x</i> &amp; <table>" << false;
        QTest::newRow("wrapped chat line") << 1 << 260.0 << "Ann"
                                           << "this line is long enough to wrap over a few lines of a narrow chat panel" << false;
        QTest::newRow("no name, nothing said") << 1 << 370.0 << "" << "" << false;
        QTest::newRow("emoji") << 1 << 300.0 << "Ben" << "gg \U0001F600\U0001F44D" << false;
    }
    void rowDrawsAsRichText()
    {
        QFETCH(int, tab);
        QFETCH(double, width);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(int(width), 190);
        chat.show();
        chat.updateWidth(width);
        if (tab == 1) {
            clickTab(chat, 1);
            chat.setChatMessages({line(name == QLatin1String("Ben") ? 503 : 500, name, text)});
        } else {
            const std::optional<int> player = name == QLatin1String("Dealer") ? std::nullopt : std::optional<int>(500);
            chat.setDealerChat({DealerChatItem{name,
                                               {{text, DealerChatItem::colorForKind({}), false},
                                                {QStringLiteral("$1,250.50"), DealerChatItem::colorForKind(bold ? "win" : "amount"), bold}},
                                               player}});
        }
        Anchors::layoutIfNeeded(&chat);
        QTRY_VERIFY(rowAt(chat.tableView(), 0));
        ChatRowView* row = rowAt(chat.tableView(), 0);

        // The rich-text label in its cell, as rows were made before they drew themselves.
        BaseView cell;
        cell.resize(row->size());
        auto* label = new LabelText(&cell);
        label->setFont(Fonts::customFont(chat.fontSize()));
        label->setTextColor(Qt::white);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setLineBreakMode(LineBreakMode::WordWrapping);
        label->setMaximumNumberOfLines(0);
        label->setAttributedText(chat.rowText(0));
        anchors(label).top.equalToSuperview().offset(1.4);
        anchors(label).left.equalToSuperview().offset(2);
        anchors(label).right.equalToSuperview().offset(-4);
        anchors(label).bottom.equalToSuperview();
        Anchors::layoutIfNeeded(&cell);

        QCOMPARE(row->text(), label->text());
        const auto drawn = [](QWidget* w) {
            QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Colors::greyDarkBg());
            w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage own = drawn(row);
        const QImage rich = drawn(&cell);
        if (own != rich) {
            own.save(QDir::temp().filePath(QStringLiteral("chatrow-own.png")));
            rich.save(QDir::temp().filePath(QStringLiteral("chatrow-rich.png")));
        }
        QVERIFY(own == rich);
        QImage blank(own.size(), own.format());
        blank.fill(Colors::greyDarkBg());
        QVERIFY(own != blank); // something was drawn
    }

    // What leaves the panel for a typed text: as typed when it holds more than spaces and
    // tabs; a blank text stays in the field, which gives up the focus.
    void sendTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("spaces kept") << "   hi " << true;
        QTest::newRow("three spaces") << "   " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces and tabs") << " \t " << false;
        QTest::newRow("markup as typed") << "<img src=x onerror=alert(1)>" << true;
        QTest::newRow("control characters as typed (the room removes them)") << "gg\x1b[2J" << true;
    }
    void sendTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        clickTab(chat, 1);
        transport()->clear();
        chat.typeHereTF()->setFocus();
        chat.typeHereTF()->setText(typed);
        chat.sendTypedMessage();
        const auto commands = transport()->sent(QStringLiteral("chat"));
        QCOMPARE(commands.size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(commands[0].value("text").toString(), typed);
            QCOMPARE(commands[0].value("tableID").toInt(), kTable);
            QCOMPARE(chat.typeHereTF()->text(), QString());
        } else {
            QCOMPARE(chat.typeHereTF()->text(), typed);
            QVERIFY(!chat.typeHereTF()->hasFocus());
        }
    }

    // Return sends once; leaving the field with a line in it sends it too.
    void editingEndsSend()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        QVERIFY(QTest::qWaitForWindowActive(&chat));
        chat.updateWidth(370);
        clickTab(chat, 1);
        transport()->clear();
        chat.typeHereTF()->setFocus();
        QTest::keyClicks(chat.typeHereTF(), QStringLiteral("gl all"));
        QTest::keyClick(chat.typeHereTF(), Qt::Key_Return);
        QCOMPARE(transport()->sent(QStringLiteral("chat")).size(), 1);
        QTest::keyClicks(chat.typeHereTF(), QStringLiteral("nh"));
        clickTab(chat, 0); // the dealer tab takes the focus away
        QCOMPARE(transport()->sent(QStringLiteral("chat")).size(), 2);
        QCOMPARE(transport()->sent(QStringLiteral("chat")).last().value("text").toString(), QStringLiteral("nh"));
        QCOMPARE(chat.typeHereTF()->maxLength(), ChatLimits::maxMessageLength);
    }

    // A player's name and line are shown as the characters he typed, never as markup; the name
    // takes the colour of his seat, a stranger's is grey; a dealer line without a name shows
    // only its text.
    void rowsArePlainText_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a line") << 1 << "Ann" << "hello" << "Ann: hello";
        QTest::newRow("an image in the line") << 1 << "Ann" << "<img src=x onerror=alert(1)>" << "Ann: <img src=x onerror=alert(1)>";
        QTest::newRow("a link in the line") << 1 << "Ann" << "<a href=\"http://x\">prize</a>" << "Ann: <a href=\"http://x\">prize</a>";
        QTest::newRow("markup in the name") << 1 << "<b>Ann</b>" << "hi" << "<b>Ann</b>: hi";
        QTest::newRow("no name") << 1 << "" << "hi" << ": hi";
        QTest::newRow("a dealer line") << 0 << "Ann" << "raises to $2" << "Ann: raises to $2";
        QTest::newRow("a dealer line without a name") << 0 << "" << "A new hand" << "A new hand";
        QTest::newRow("markup in a dealer line") << 0 << "<i>x</i>" << "<table>" << "<i>x</i>: <table>";
    }
    void rowsArePlainText()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(370, 190);
        chat.show();
        chat.updateWidth(370);
        if (tab == 1) {
            clickTab(chat, 1);
            chat.setChatMessages({line(500, name, text)});
        } else {
            chat.setDealerChat({DealerChatItem{name, {{text, Qt::white, false}}, 500}});
        }
        QTRY_VERIFY(rowAt(chat.tableView(), 0));
        QCOMPARE(textAt(chat.tableView(), 0), shown);
        if (!name.isEmpty())
            QVERIFY(chat.rowText(0).contains(DealerChatItem::colorForPlayerIndex(0).name()));
    }

    void nameColours()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.updateWidth(370);
        clickTab(chat, 1);
        chat.setChatMessages({line(503, "Ben", "x"), line(999, "Stranger", "y"), line(std::nullopt, "Nobody", "z")});
        QVERIFY(chat.rowText(0).contains(DealerChatItem::colorForPlayerIndex(3).name()));
        QVERIFY(chat.rowText(1).contains(QColor(Qt::gray).name()));
        QVERIFY(chat.rowText(2).contains(QColor(Qt::gray).name()));
        clickTab(chat, 0);
        chat.setDealerChat({DealerChatItem{QStringLiteral("Dealer"), {{QStringLiteral("Flop"), Qt::white, false}}, {}}});
        QVERIFY(chat.rowText(0).contains(DealerChatItem::tableEventColor().name()));
    }

    // A chat row is its text's height in the width the name leaves, + 6.
    void rowHeights()
    {
        tableWithPlayers();
        ChatView chat(kTable);
        chat.updateWidth(260);
        clickTab(chat, 1);
        const QString longText = QStringLiteral("this line is long enough to wrap over a few lines of a narrow chat panel");
        chat.setChatMessages({line(500, "Ann", "short"), line(500, "Ann", longText), line(500, "", longText)});
        const QFont regular = Fonts::customFont(10);
        const double nameWidth = QFontMetricsF(Fonts::customBoldFont(10))
                                     .boundingRect(QRectF(0, 0, 1000, 100), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ann:"))
                                     .width() + 6;
        const auto heightIn = [&](double width, const QString& t) {
            return QFontMetricsF(regular).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, t).height() + 6;
        };
        QCOMPARE(chat.rowHeight(0), heightIn(260 - nameWidth - 16, QStringLiteral("short")));
        QCOMPARE(chat.rowHeight(1), heightIn(260 - nameWidth - 16, longText));
        QVERIFY(chat.rowHeight(1) > 2 * chat.rowHeight(0) - 6);
        QCOMPARE(chat.rowHeight(2), heightIn(260 - 16, longText));
    }

    // The dealer's rows are 24 high as long as their line fits on one line; a line that wraps
    // (a winner's line, a shown hand) has a row as high as its lines, at every panel width, so
    // it never runs into the next one.
    void dealerLinesWrapInTallerRows_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("250") << 250.0;
        QTest::newRow("260") << 260.0;
        QTest::newRow("370") << 370.0;
        QTest::newRow("460") << 460.0;
    }
    void dealerLinesWrapInTallerRows()
    {
        QFETCH(double, width);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(int(width), 600);
        chat.show();
        chat.updateWidth(width);
        const QColor plain = DealerChatItem::colorForKind({});
        const QColor win = DealerChatItem::colorForKind("win");
        const QList<DealerChatItem> log{
            {QStringLiteral("Ann"), {{QStringLiteral("calls "), plain, false}, {QStringLiteral("$0.50"), plain, false}}, 500},
            {QStringLiteral("Ann"),
             {{QStringLiteral("wins "), plain, false}, {QStringLiteral("$359.28"), win, true},
              {QStringLiteral(" from side pot 1 with Pair of Queens"), plain, false}},
             500},
            {QStringLiteral("Ben"), {{QStringLiteral("checks"), plain, false}}, 503},
            {QStringLiteral("Ben"),
             {{QStringLiteral("shows [10\u2660 6\u2665] (Two Pair, Tens and Sixes) and takes the main pot of "), plain, false},
              {QStringLiteral("$1,024.75"), win, true}},
             503},
            {QString(), {{QStringLiteral("Flop"), plain, false}}, {}},
        };
        chat.setDealerChat(log);
        Anchors::layoutIfNeeded(&chat);
        QTRY_VERIFY(rowAt(chat.tableView(), int(log.size()) - 1));
        bool wrapped = false;
        for (int r = 0; r < log.size(); ++r) {
            ChatRowView* row = rowAt(chat.tableView(), r);
            QVERIFY(row);
            // The row's lines, laid out in the width it draws them in.
            const double needed = row->textHeightIn(ChatRowView::textWidthOf(row->width())) + 1;
            const bool oneLine = needed <= ChatView::kDealerRowHeight;
            QVERIFY2(needed <= row->height(),
                     qPrintable(QStringLiteral("row %1: %2 needed, %3 shown").arg(r).arg(needed).arg(row->height())));
            if (oneLine)
                QCOMPARE(chat.rowHeight(r), ChatView::kDealerRowHeight);
            wrapped = wrapped || !oneLine;
        }
        for (int r : {0, 2, 4}) // short lines look as before
            QCOMPARE(chat.rowHeight(r), ChatView::kDealerRowHeight);
        QVERIFY(wrapped); // the long lines wrap at every width
    }

    // A word wider than the panel (a pasted address, a row of one letter) wraps anywhere as the
    // row draws it, and its row is as high as those lines: nothing is cut off.
    void longWordShowsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("narrow, one long word") << 260 << QString(300, QLatin1Char('w'));
        QTest::newRow("wide, one long word") << 400 << QString(300, QLatin1Char('w'));
        QTest::newRow("narrow, an address") << 260 << QStringLiteral("see http://127.0.0.1/") + QString(150, QLatin1Char('x'));
    }
    void longWordShowsWhole()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        tableWithPlayers();
        ChatView chat(kTable);
        chat.resize(width, 300);
        chat.show();
        chat.updateWidth(width);
        clickTab(chat, 1);
        QList<Message> lines = {line(500, "Ann", text)};
        for (int i = 0; i < 20; ++i) // the scroll bar shows and narrows the rows
            lines << line(500, "Ann", QStringLiteral("line %1").arg(i));
        chat.setChatMessages(lines);
        Anchors::layoutIfNeeded(&chat);
        chat.tableView()->scrollRowToVisible(0);
        QTRY_VERIFY(rowAt(chat.tableView(), 0));
        QCoreApplication::sendPostedEvents();
        ChatRowView* row = rowAt(chat.tableView(), 0);
        QVERIFY(row->text().endsWith(text.right(20)));
        // The row's lines as it lays them out, in the width it draws them in.
        QTextLayout layout(row->text(), row->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double needed = 0;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(row->width() - 10);
            needed += l.height();
        }
        layout.endLayout();
        QVERIFY2(needed + 1 <= row->height(), qPrintable(QStringLiteral("%1 needed, %2 shown").arg(needed + 1).arg(row->height())));
    }

    // ------------------------------------------------------------ the bubble

    void bubbleSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one word") << "gg";
        QTest::newRow("a long line") << "what a river, I did not see that one coming at all, well played sir";
        QTest::newRow("markup") << "<b>bold?</b>";
        // A word wider than a line (a pasted address) breaks inside, the bubble as wide as any.
        QTest::newRow("a 130-letter word") << QString(130, QLatin1Char('w'));
        QTest::newRow("an address among words") << "look at https://example.org/" + QString(110, QLatin1Char('x')) + " now";
    }
    void bubbleSize()
    {
        QFETCH(QString, text);
        const QFont font = Fonts::customBoldFont(11);
        const QSizeF size = ChatBubble::sizeFor(text);
        QVERIFY2(size.width() <= 177, qPrintable(QString::number(size.width())));
        // Lines break between words where the words fit: the size the Part measures.
        bool wordsFit = true;
        for (const QString& word : text.split(QLatin1Char(' ')))
            wordsFit = wordsFit && QFontMetricsF(font).horizontalAdvance(word) <= 140;
        if (wordsFit) {
            const QRectF measured = QFontMetricsF(font).boundingRect(QRectF(0, 0, 140, 1000),
                                                                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
            QCOMPARE(size, QSizeF(measured.width() + 37, measured.height() + 24));
        }
        auto* bubble = BaseView::make<ChatBubble>();
        bubble->resize(size.toSize());
        bubble->lbl()->setText(text);
        bubble->show();
        Anchors::layoutIfNeeded(bubble->backgroundContainerView());
        QCOMPARE(bubble->lbl()->text(), text); // plain
        // Every line the label draws fits in it.
        QVERIFY2(bubble->lbl()->heightForWidth(bubble->lbl()->width()) <= bubble->lbl()->height() + 1,
                 qPrintable(QStringLiteral("%1 lines high, %2 shown").arg(bubble->lbl()->heightForWidth(bubble->lbl()->width()))
                                .arg(bubble->lbl()->height())));
        const QRect label = bubble->lbl()->geometry();
        const QRect body = bubble->backgroundContainerView()->rect();
        QCOMPARE(label.left(), 15);
        QCOMPARE(body.right() - label.right(), 13);
        QVERIFY(qAbs((label.center().y() + 0.5) - (body.height() / 2.0 - 6)) <= 1);
        delete bubble;
    }

    // ------------------------------------------------------------ at the table

    // Typed in the panel of a real table window, the line comes back from the room in the
    // panel and as the bubble over the player's seat; a second line replaces the bubble's.
    void lineComesBackInPanelAndBubble()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        auto setting = std::make_shared<Setting>();
        UserManager::shared()->setting = setting;
        auto* dealer = f.addTable(kTable, 6, 2, true);
        GameViewController* game = f.open(kTable, 6);
        QVERIFY(game);
        QTRY_VERIFY(TableWindowFixture::model(kTable) && TableWindowFixture::model(kTable)->info);
        QVERIFY(dealer->takeSeat(TableWindowFixture::me, 4));
        QVERIFY(dealer->buyChips(TableWindowFixture::me, 500));
        ChatView* chat = game->tableChat()->chatView();
        QVERIFY(chat);
        QTRY_VERIFY(chat->width() > 0);
        clickTab(*chat, 1);
        chat->typeHereTF()->setFocus();
        QTest::keyClicks(chat->typeHereTF(), QStringLiteral("  <b>good luck</b>"));
        QTest::keyClick(chat->typeHereTF(), Qt::Key_Return);
        QTRY_COMPARE(chat->chatMessages().size(), 1);
        QCOMPARE(chat->chatMessages().first().text.value_or(QString()), QStringLiteral("<b>good luck</b>"));
        QTRY_VERIFY(rowAt(chat->tableView(), 0));
        QCOMPARE(textAt(chat->tableView(), 0),
                 f.service->nameOf(TableWindowFixture::me) + QStringLiteral(": <b>good luck</b>"));
        PokerPlayerCell* seat = game->gameContainerView()->seatCell(4);
        QVERIFY(seat);
        QTRY_VERIFY(seat->chatBubble()->isVisible());
        QCOMPARE(seat->chatBubble()->lastMessage.value_or(QString()), QStringLiteral("<b>good luck</b>"));
        QCOMPARE(seat->chatBubble()->lbl()->text(), QStringLiteral("<b>good luck</b>"));
        testsupport::grabScreen(game->view(), QStringLiteral("panel-and-bubble"));
        QTest::keyClicks(chat->typeHereTF(), QStringLiteral("nh"));
        QTest::keyClick(chat->typeHereTF(), Qt::Key_Return);
        QTRY_COMPARE(seat->chatBubble()->lastMessage.value_or(QString()), QStringLiteral("nh"));
        const QSizeF expected = ChatBubble::sizeFor(QStringLiteral("nh")); // placed on whole pixels
        QVERIFY(qAbs(seat->chatBubble()->width() - expected.width()) <= 1);
        QVERIFY(qAbs(seat->chatBubble()->height() - expected.height()) <= 1);
    }

    // The dealer's lines fill the first tab as hands play; a computer player answers a greeting
    // in the chat tab and over his seat.
    void dealerAndComputerLines()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        UserManager::shared()->setting = std::make_shared<Setting>();
        room::chat::ChatService::of(*f.room)->rules().computerChatPercent = 100;
        f.addTable(kTable, 4, 3);
        GameViewController* game = f.open(kTable, 4);
        QVERIFY(game);
        ChatView* chat = game->tableChat()->chatView();
        QTRY_VERIFY(chat && chat->width() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(chat->dealerChat().cbegin(), chat->dealerChat().cend(),
                                             [](const DealerChatItem& i) { return i.plainText().startsWith("wins "); }),
                                 20000);
        QCOMPARE(chat->stateIndex(), 0);
        QTRY_VERIFY(chat->tableView()->rowCount() == chat->dealerChat().size() && chat->tableView()->viewAtRow(chat->tableView()->rowCount() - 1));
        QVERIFY(!textAt(chat->tableView(), chat->tableView()->rowCount() - 1).isEmpty());

        clickTab(*chat, 1);
        QTest::keyClicks(chat->typeHereTF(), QStringLiteral("hi all"));
        QTest::keyClick(chat->typeHereTF(), Qt::Key_Return);
        const auto model = TableWindowFixture::model(kTable);
        int computer = 0;
        QTRY_VERIFY(std::any_of(chat->chatMessages().cbegin(), chat->chatMessages().cend(), [&](const Message& m) {
            const auto p = model->info->player(m.playerID.value_or(0));
            if (p && p->isComputer)
                computer = p->playerID;
            return computer != 0;
        }));
        const auto seat = model->info->seatIndex(computer);
        QVERIFY(seat);
        QTRY_VERIFY(game->gameContainerView()->seatCell(*seat)->chatBubble()->lastMessage.has_value());
        testsupport::grabScreen(game->view(), QStringLiteral("computer-line"));
    }
};

QTEST_MAIN(TestTableChat)
#include "tst_tablechat.moc"
