// The road of a hand replay against the local room: three hands played at a table, the hand
// history listing them, the second one replayed from its row and again from the hand-id entry,
// stepped through to its end and back to its start, with the board, the pots and the winner on
// the replay table matching the room's record of the hand at every step.
#include "support/TableWindowFixture.h"
#include "support/ScreenGrab.h"

#include "app/PokerRootController.h"
#include "chat/ChatView.h"
#include "chat/TableChatController.h"
#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableDefs.h"
#include "engine/skin/Skin.h"
#include "engine/table/Card.h"
#include "engine/table/ChatWire.h"
#include "engine/table/DealerChatItem.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandReplayer.h"
#include "lobby/LobbyViewController.h"
#include "lobby/LobbyWindowHost.h"
#include "table/widgets/ClickThroughCollectionView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/PotsView.h"
#include "table/window/BottomReplayerView.h"
#include "table/window/EnterAHandIDPopup.h"
#include "table/window/HandHistoryCell.h"
#include "table/window/HandHistoryView.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableReplayBar.h"
#include "widgets/Buttons.h"
#include "widgets/controllers/WindowController.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"
#include "widgets/VirtualTableView.h"

#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QRegion>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdlib>

using testsupport::TableWindowFixture;

namespace {

constexpr int tableID = 950;

// The lobby's way to the application's windows, as the application gives it.
class WindowHost : public LobbyWindowHost {
public:
    explicit WindowHost(AppDelegate* app) : app_(app) {}
    bool hasTableWindow(int id) const override { return app_->pokerController(id); }
    void openTableWindow(int id) override { app_->openTableWindow(id); }
    bool frontTournamentWindow(int) override { return false; }
    void openTournamentWindow(const std::shared_ptr<LobbyTable>&) override {}
    void takeSeat(int, int) override {}
    void showLogin() override {}

private:
    AppDelegate* app_;
};

// The hand history popup shown over a window of a table window's size.
struct HistoryOnScreen {
    QWidget host;
    std::unique_ptr<HandHistoryView> popup; // goes before its host

    bool show()
    {
        host.resize(800, 560);
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        popup.reset(BaseView::make<HandHistoryView>(HandHistoryView::defaultSize()));
        popup->show(&host);
        return true;
    }
};

// What the room's record of a hand says the table shows after its first `position` messages.
struct Expected {
    QStringList board;
    QList<qint64> pots;
    QList<int> winners;          // players paid by the last winners message, if it was the last step
    QHash<int, qint64> stacks;   // player -> chips
};

Expected expectedAt(const QJsonArray& messages, int position)
{
    Expected e;
    QJsonObject info;
    QString lastOp;
    QJsonArray winners;
    for (int i = 0; i < position && i < messages.size(); ++i) {
        const QJsonObject m = messages.at(i).toObject();
        if (!HandReplayer::playsMessage(m))
            continue;
        // The table as the step before left it, with what this step changed.
        room::table::TableBroadcast::mergeInfo(info, m.value(QStringLiteral("info")).toObject());
        lastOp = m.value(QStringLiteral("op")).toString();
        if (lastOp == QLatin1String("winners"))
            winners = m.value(QStringLiteral("winners")).toArray();
    }
    for (const auto& c : info.value(QStringLiteral("board")).toArray())
        e.board.append(c.toString());
    // Once the winners are known the pots fly to them and leave the table.
    if (winners.isEmpty())
        for (const auto& p : info.value(QStringLiteral("pots")).toArray())
            if (!p.toObject().value(QStringLiteral("r2t")).toBool())
                e.pots.append(p.toObject().value(QStringLiteral("amount")).toInteger());
    if (lastOp == QLatin1String("winners"))
        for (const auto& w : winners)
            e.winners.append(w.toObject().value(QStringLiteral("playerID")).toInt());
    for (const auto& p : info.value(QStringLiteral("players")).toArray()) {
        const QJsonObject o = p.toObject();
        if (const int id = o.value(QStringLiteral("playerID")).toInt())
            e.stacks.insert(id, o.value(QStringLiteral("chips")).toInteger());
    }
    return e;
}

QStringList boardShown(TableContainerView* table)
{
    QStringList out;
    for (const Card& c : table->communityCardsCollection()->cards())
        out.append(c.text());
    return out;
}

QList<qint64> potsShown(TableContainerView* table)
{
    QList<qint64> out;
    for (const PotDetail& p : table->firstPotChipView()->pots)
        out.append(p.amount);
    return out;
}

PokerPlayerCell* seatOf(TableContainerView* table, int playerID)
{
    for (PokerPlayerCell* cell : table->playerCells())
        if (cell->player() && cell->player()->playerID == playerID)
            return cell;
    return nullptr;
}

} // namespace

class TestHandReplay : public QObject {
    Q_OBJECT
private slots:
    void handIdText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("value");
        QTest::newRow("digits") << "1234" << true << qint64(1234);
        QTest::newRow("leading zeros") << "0042" << true << qint64(42);
        QTest::newRow("leading plus") << "+42" << true << qint64(42);
        QTest::newRow("minus, sent as it reads") << "-2" << true << qint64(-2);
        QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        QTest::newRow("one past the largest") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("far too large") << "123456789012345678901234567890" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("digits then a letter") << "12a" << false << qint64(0);
        QTest::newRow("leading space") << " 12" << false << qint64(0);
        QTest::newRow("trailing space") << "12 " << false << qint64(0);
        QTest::newRow("inner space") << "1 2" << false << qint64(0);
        QTest::newRow("decimal point") << "1.5" << false << qint64(0);
        QTest::newRow("sign alone") << "+" << false << qint64(0);
        QTest::newRow("two signs") << "+-1" << false << qint64(0);
        QTest::newRow("sign after digits") << "12-" << false << qint64(0);
        QTest::newRow("other digits") << QString::fromUtf8("١٢") << false << qint64(0);
    }
    void handIdText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, value);
        const auto parsed = EnterAHandIDPopup::parseHandID(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid)
            QCOMPARE(*parsed, value);
    }

    // A hand's row: the number in white, the game and the result line in grey, escaped.
    void historyRowText()
    {
        HandHistory h;
        h.handNumber = 1234;
        h.variant = 0;
        h.details = QStringLiteral("<b>won</b> & more");
        const QString text = HandHistoryCell::rowText(h);
        QVERIFY(text.contains(QStringLiteral("color:#ffffff\">1234,<br>")));
        QVERIFY(text.contains(QStringLiteral("&lt;b&gt;won&lt;/b&gt; &amp; more")));
        QVERIFY(!text.contains(QStringLiteral("<b>")));
    }

    // The popup outlives the session: the next player finds none of the last one's hands, no row
    // chosen among them (Open stayed enabled over his empty list) and no number typed for them.
    void historyForgetsTheLastPlayer()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        QVERIFY(UserManager::shared()->currentUser);
        HistoryOnScreen shown;
        QVERIFY(shown.show());
        HandHistoryView* popup = shown.popup.get();
        QWidget& host = shown.host;
        QList<QVariantMap> records;
        for (int i = 0; i < 2; ++i)
            records.append({{QStringLiteral("handNumber"), 100001 + i},
                            {QStringLiteral("cards"), QStringLiteral("As Kd")},
                            {QStringLiteral("variant"), 0},
                            {QStringLiteral("details"), QStringLiteral("Ada wins $0.30")}});
        popup->loadHistoryWithNotification(Notification(NotificationNames::handHistoryReceived, records));
        popup->setSelectedRow(1);
        QVERIFY(popup->openButton()->isEnabled());
        popup->replayer();
        QVERIFY(popup->enterAHandIdPopup()->isShowing());
        QTest::keyClicks(popup->enterAHandIdPopup()->handIdTextfield(), QStringLiteral("100002"));

        UserManager::shared()->logout();
        QVERIFY(!popup->isShowing());
        QVERIFY(!popup->enterAHandIdPopup()->isShowing());
        QVERIFY(popup->histories().isEmpty());
        QCOMPARE(popup->selectedRow(), -1);
        QVERIFY(!popup->openButton()->isEnabled());
        QVERIFY(popup->enterAHandIdPopup()->handIdTextfield()->text().isEmpty());

        // The next player's list, empty: nothing to open.
        popup->show(&host);
        popup->loadHistoryWithNotification(Notification(NotificationNames::handHistoryReceived, QList<QVariantMap>()));
        QVERIFY(popup->emptyLabel()->isVisible());
        QVERIFY(!popup->openButton()->isEnabled());
    }

    // The popup as laid out on each skin: Open below the list, not under it; each row's text
    // beside the cards and inside its panel, wrapped, and whole: a result as long as the room
    // writes them (a split pot, a three-way one) makes the rows higher, never cut.
    void historyPopupLayout_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("square corners") << SkinIDs::royalFlushClub;
        QTest::newRow("house skin") << SkinIDs::house;
        QTest::newRow("alternate background") << SkinIDs::blueFelt;
    }
    void historyPopupLayout()
    {
        QFETCH(int, skin);
        Skin::shared()->setSkinID(skin);
        const QStringList details = {QStringLiteral("Ada wins $0.30"),
                                     QStringLiteral("Boris wins 1,302 with Full House, Jacks full of Fives"),
                                     QStringLiteral("Ada wins $1.50 with Two Pair, Queens and Fours; "
                                                    "Boris wins $1.50 with Two Pair, Queens and Fours"),
                                     QStringLiteral("Ada wins $1,000.50 with Straight, Ten high; Boris wins $1,000.50 with "
                                                    "Straight, Ten high; Carmen wins $1,000.50 with Straight, Ten high")};
        QList<QVariantMap> records;
        for (int i = 0; i < details.size(); ++i)
            records.append({{QStringLiteral("handNumber"), 100001 + i},
                            {QStringLiteral("cards"), QStringLiteral("As Kd")},
                            {QStringLiteral("variant"), 0},
                            {QStringLiteral("details"), details.at(i)}});

        HistoryOnScreen shown;
        QVERIFY(shown.show());
        HandHistoryView* popup = shown.popup.get();
        QWidget& host = shown.host;
        popup->loadHistoryWithNotification(Notification(NotificationNames::handHistoryReceived, records));
        QTRY_VERIFY(popup->cellAt(details.size() - 1));
        QTRY_VERIFY(popup->cellAt(0)->width() > 0 && popup->cellAt(0)->label()->width() > 0);
        Anchors::layoutIfNeeded(popup->containerView());

        const QRect list = popup->table()->geometry();
        const QRect open = popup->openButton()->geometry();
        QVERIFY2(list.bottom() < open.top(), qPrintable(QStringLiteral("list ends at %1, Open starts at %2")
                                                             .arg(list.bottom()).arg(open.top())));
        QCOMPARE(open.height(), 38);
        QVERIFY(list.width() >= popup->containerView()->width() - 4);
        // The list shows from its very top, the first row whole; only its bottom corners are
        // rounded away.
        const QRegion shape = popup->table()->mask();
        if (!shape.isEmpty()) {
            for (const QPoint& p : {QPoint(1, 1), QPoint(list.width() / 2, 1), QPoint(list.width() - 2, 1),
                                    QPoint(list.width() / 2, 9)})
                QVERIFY2(shape.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
            QVERIFY(!shape.contains(QPoint(0, list.height() - 1)));
        }
        {
            QTRY_VERIFY(!Animations::isAnimating(popup->containerView(), QStringLiteral("transform")));
            const QImage shot = host.grab().toImage();
            const QColor top = shot.pixelColor(popup->table()->mapTo(&host, QPoint(list.width() / 2, 2)));
            const QColor background = Colors::greyBgLight();
            QVERIFY2(std::abs(top.red() - background.red()) + std::abs(top.green() - background.green())
                             + std::abs(top.blue() - background.blue()) < 16,
                     qPrintable(top.name() + " over the list's top, not " + background.name()));
        }
        // One long result makes every row high enough for it; short ones keep the usual height.
        QVERIFY(popup->table()->rowHeight() > HandHistoryView::rowHeight);

        for (int i = 0; i < details.size(); ++i) {
            HandHistoryCell* cell = popup->cellAt(i);
            QVERIFY(cell);
            Anchors::layoutIfNeeded(cell);
            Anchors::layoutIfNeeded(cell->containerView());
            LabelText* label = cell->label();
            const QRect panel = cell->containerView()->rect();
            const QRect text = label->geometry();
            QVERIFY(panel.contains(text));
            QVERIFY(text.right() < cell->cardsCV()->geometry().left());

            // The text the label draws needs no more room than it has.
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->attributedText());
            QVERIFY2(doc.idealWidth() <= text.width() - 4 + 0.5,
                     qPrintable(QStringLiteral("row %1: %2 wide in %3").arg(i).arg(doc.idealWidth()).arg(text.width() - 4)));
            QVERIFY2(doc.size().height() <= panel.height(),
                     qPrintable(QStringLiteral("row %1: %2 high in %3").arg(i).arg(doc.size().height()).arg(panel.height())));
            const QString shown = doc.toPlainText().simplified();
            QVERIFY(shown.startsWith(QStringLiteral("%1, ").arg(100001 + i)));
            // Whole, never cut.
            QVERIFY2(shown.endsWith(details.at(i).simplified()), qPrintable(shown));
            QVERIFY(!shown.contains(QChar(0x2026)));
            QVERIFY(cell->toolTip().endsWith(details.at(i)));
        }
        QTRY_VERIFY(!Animations::isAnimating(popup->containerView(), QStringLiteral("transform")));
        testsupport::grabWidget(&host, QStringLiteral("history-rows-%1").arg(skin));
        Skin::shared()->setSkinID(SkinIDs::house);
    }

    void replaysAHandFromTheHistoryAndFromItsNumber()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        f.delegate->mainWindowController()->showLobbyRoot();
        PokerRootController* root = f.delegate->rootController();
        QVERIFY(root);
        WindowHost host(f.delegate.get());
        root->lobby->setWindowHost(&host);

        // The replayer is slowed down so the test steps it by hand.
        auto token = std::make_shared<int>(0);
        EventBus::shared().addListener(token, NotificationNames::replayerDataReceived, [](const Notification&) {
            if (HandReplayer* r = TableManager::shared()->replayer)
                r->setStepInterval(3600 * 1000);
        });

        // Before any hand the list says there are none, once the room has answered.
        f.delegate->toggleHandHistory();
        HandHistoryView* history = f.delegate->handHistoryView();
        QTRY_VERIFY(history->emptyLabel()->isVisible());
        QCOMPARE(history->emptyLabel()->text(), String::noHandsYet());
        f.delegate->toggleHandHistory();
        QVERIFY(!history->isShowing());

        // Three hands with two computer players; the player checks or calls whenever it is his turn.
        room::table::TableDealer* table = f.addTable(tableID, 3, 2, /*paused*/ true);
        QVERIFY(table->takeSeat(TableWindowFixture::me, 2));
        QVERIFY(table->buyChips(TableWindowFixture::me, 1000));
        table->setPaused(false);
        const bool played = QTest::qWaitFor([&] {
            if (f.service->history(TableWindowFixture::me).size() >= 3) {
                table->setPaused(true);
                return true;
            }
            table->act(TableWindowFixture::me, wire::Action::check, 0)
                || table->act(TableWindowFixture::me, wire::Action::call, 0);
            return false;
        }, 30000);
        QVERIFY(played);
        const auto record = f.service->history(TableWindowFixture::me);
        QCOMPARE(record.size(), 3);

        // The history lists the three hands, newest first.
        f.delegate->toggleHandHistory();
        QVERIFY(history->isShowing());
        QTRY_COMPARE(history->histories().size(), 3);
        QVERIFY(!history->emptyLabel()->isVisible());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(history->histories().at(i).handNumber, record.at(i)->handNumber);
        QVERIFY(!history->openButton()->isEnabled());
        QTRY_VERIFY(history->cellAt(2));
        testsupport::grabWidget(f.delegate->mainWindowController()->window(), QStringLiteral("history-popup"));

        // The second row: selected on press, replayed on a double click.
        VirtualTableView* list = history->table();
        const QPoint second(list->viewport()->width() / 2, list->rowHeight() + list->rowHeight() / 2);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(history->selectedRow(), 1);
        QVERIFY(history->openButton()->isEnabled());
        QVERIFY(history->cellAt(1)->isSelected());
        QCOMPARE(history->cellAt(1)->containerView()->backgroundColor(), Colors::greyDarkBg());
        QVERIFY(!history->cellAt(0)->isSelected());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(!history->isShowing());

        const qint64 handNumber = record.at(1)->handNumber;
        const QJsonArray messages = room::table::TableService::unpackReplay(record.at(1)->replay).second;
        QTRY_VERIFY(f.delegate->pokerController(TableIDs::replay));
        GameViewController* game = f.delegate->pokerController(TableIDs::replay);
        BottomReplayerView* bar = game->replayBar()->replayerView();
        QVERIFY(bar && bar->isVisible());
        QTRY_VERIFY(TableManager::shared()->replayer && TableManager::shared()->replayer->isPaused());
        HandReplayer* replayer = TableManager::shared()->replayer;
        QCOMPARE(replayer->data()->handNumber, handNumber);
        QCOMPARE(bar->stopBtn()->attributedTitle().text, String::stop());
        QCOMPARE(bar->pauseBtn()->attributedTitle().text, String::play());
        QVERIFY(bar->skipBtn()->isEnabled());
        TableContainerView* view = game->gameContainerView();
        ChatView* log = game->tableChat()->chatView();

        // It opens on the table as the hand began: the players in their seats, paused there,
        // with no step before it to go back to.
        const int firstStep = replayer->position();
        QVERIFY(firstStep > 0);
        QTRY_VERIFY(seatOf(view, TableWindowFixture::me));
        QVERIFY(!bar->backBtn()->isEnabled());
        // The bar follows the replayer's steps, also those it did not ask for.
        replayer->skip();
        QTRY_VERIFY(bar->backBtn()->isEnabled());
        replayer->stepBack();
        QCOMPARE(replayer->position(), firstStep);
        QTRY_VERIFY(!bar->backBtn()->isEnabled());

        // Forward through the whole hand.
        auto checkStep = [&](int position) {
            const Expected e = expectedAt(messages, position);
            if (boardShown(view) != e.board)
                return QStringLiteral("board at %1: %2 vs %3").arg(position).arg(boardShown(view).join(' '), e.board.join(' '));
            if (potsShown(view) != e.pots)
                return QStringLiteral("pots at %1").arg(position);
            for (int winner : e.winners) {
                PokerPlayerCell* seat = seatOf(view, winner);
                if (!seat)
                    return QStringLiteral("no seat for winner %1 at %2").arg(winner).arg(position);
                if (seat->player()->chips != e.stacks.value(winner))
                    return QStringLiteral("winner %1 at %2: %3 vs %4").arg(winner).arg(position).arg(seat->player()->chips).arg(e.stacks.value(winner));
            }
            return QString();
        };
        QCOMPARE(checkStep(replayer->position()), QString());
        int steps = 0;
        bool sawWinner = false;
        bool grabbed = false;
        while (replayer->isPlaying()) {
            const int before = replayer->position();
            QTest::mouseClick(bar->skipBtn(), Qt::LeftButton);
            QTRY_VERIFY(replayer->position() != before);
            QCOMPARE(checkStep(replayer->position()), QString());
            sawWinner = sawWinner || !expectedAt(messages, replayer->position()).winners.isEmpty();
            if (!grabbed && expectedAt(messages, replayer->position()).board.size() >= 3) {
                testsupport::grabWidget(game->view()->window(), QStringLiteral("replay-window"));
                grabbed = true;
            }
            QVERIFY(++steps < 1000);
        }
        QVERIFY(sawWinner);
        QCOMPARE(replayer->position(), replayer->length());
        // The History tab told the hand as it went: the dealer's lines of the hand, in order, their
        // amounts written as the replayed table's seats write theirs.
        const auto replayTable = TableManager::shared()->getActiveTable(TableIDs::replay);
        QVERIFY(replayTable);
        QStringList told;
        for (const QJsonValue& v : messages)
            if (v.toObject().value("op").toString() == QLatin1String("dealerChat"))
                told << ChatWire::dealerItemFrom(v.toObject(), [&](qint64 units) { return replayTable->chipsText(units); }).plainText();
        QVERIFY(!told.isEmpty());
        QCOMPARE(log->stateIndex(), 0);
        QStringList shownLines;
        for (const DealerChatItem& item : log->dealerChat())
            shownLines << item.plainText();
        QCOMPARE(shownLines, told);
        QCOMPARE(bar->stopBtn()->attributedTitle().text, String::start());
        QVERIFY(!bar->skipBtn()->isEnabled());
        QVERIFY(bar->backBtn()->isEnabled());

        // And back to the start.
        while (replayer->canStepBack()) {
            const int before = replayer->position();
            QTest::mouseClick(bar->backBtn(), Qt::LeftButton);
            QTRY_VERIFY(replayer->position() < before);
            QCOMPARE(checkStep(replayer->position()), QString());
            QVERIFY(--steps > -1000);
        }
        QCOMPARE(replayer->position(), firstStep);
        QVERIFY(boardShown(view).isEmpty());
        QVERIFY(potsShown(view).isEmpty());
        QVERIFY(!bar->backBtn()->isEnabled());
        QVERIFY(log->dealerChat().size() < told.size());

        // The same hand again from its number, typed in the entry under the history.
        f.delegate->toggleHandHistory();
        QVERIFY(history->isShowing());
        QTest::mouseClick(history->searchButton(), Qt::LeftButton);
        EnterAHandIDPopup* entry = history->enterAHandIdPopup();
        QVERIFY(entry->isShowing());
        QTest::keyClicks(entry->handIdTextfield(), QStringLiteral("+") + QString::number(handNumber));
        QTest::mouseClick(entry->startButton(), Qt::LeftButton);
        QVERIFY(!entry->isShowing());
        QVERIFY(entry->handIdTextfield()->text().isEmpty());
        QVERIFY(history->isShowing()); // the list stays open under the entry
        QTRY_VERIFY(TableManager::shared()->replayer != replayer || replayer->position() == 0);
        QTRY_VERIFY(TableManager::shared()->replayer && TableManager::shared()->replayer->isPaused());
        QCOMPARE(TableManager::shared()->replayer->data()->handNumber, handNumber);
        QCOMPARE(f.delegate->pokerController(TableIDs::replay), game); // the open window is used again

        // Closed in the middle of the hand, while the replayed player holds cards, the window goes
        // without asking to leave a table: the player sits at none there.
        f.delegate->toggleHandHistory();
        HandReplayer* again = TableManager::shared()->replayer;
        while (!game->model()->imPlaying() && again->position() < again->length()) {
            const int before = again->position();
            again->skip();
            QTRY_VERIFY(again->position() != before);
        }
        QVERIFY(game->model()->imPlaying());
        QPointer<GameViewController> closing(game);
        QVERIFY(game->view()->window()->close());
        QTRY_VERIFY(!f.delegate->pokerController(TableIDs::replay));
        QVERIFY(!closing || !closing->isLeaveQuestionShowing());
    }

    // The replay bar's captions fit their buttons in every language and state, at the width the
    // table window gives the bar ("Überspringen" and "Abspielen" in German).
    void replayBarCaptionsFitTheirButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("German") << "de";
    }
    void replayBarCaptionsFitTheirButtons()
    {
        QFETCH(QString, language);
        String::setLanguage(language);
        auto data = std::make_shared<HandReplayData>();
        data->hands.append(QJsonObject{{"op", "acted"}});
        data->hands.append(QJsonObject{{"op", "acted"}});
        data->hands.append(QJsonObject{{"op", "acted"}});
        auto* replayer = new HandReplayer(data, TableManager::shared());
        replayer->setStepInterval(3600 * 1000);
        TableManager::shared()->replayer = replayer;
        QWidget host;
        host.resize(650, 100);
        std::unique_ptr<BottomReplayerView> bar(BaseView::make<BottomReplayerView>());
        bar->setParent(&host);
        bar->setGeometry(0, 0, 320, 57);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const auto fits = [&] {
            Anchors::layoutIfNeeded(bar.get());
            for (Button* b : {bar->stopBtn(), bar->backBtn(), bar->pauseBtn(), bar->skipBtn()}) {
                const ButtonTitle title = b->attributedTitle();
                const double advance = QFontMetricsF(title.font).horizontalAdvance(title.text);
                if (b->width() <= 0 || advance > b->width() - 6)
                    return QStringLiteral("\"%1\" %2 wide in %3").arg(title.text).arg(advance).arg(b->width());
            }
            return QString();
        };
        QCOMPARE(fits(), QString()); // Start, Back, Pause, Skip
        replayer->start();
        replayer->togglePause();
        QTRY_COMPARE(bar->pauseBtn()->attributedTitle().text, String::play());
        QCOMPARE(bar->stopBtn()->attributedTitle().text, String::stop());
        QCOMPARE(fits(), QString()); // Stop, Back, Play, Skip
        bar.reset();
        TableManager::shared()->replayer = nullptr;
        delete replayer;
        String::setLanguage("en");
    }

    // A number the entry cannot use: a message, an emptied field, nothing sent; Cancel keeps the text.
    void handIdEntryRefusesWhatIsNotANumber()
    {
        TableWindowFixture f;
        QVERIFY(f.start());
        QWidget host;
        host.resize(400, 400);
        host.show();
        auto* entry = BaseView::make<EnterAHandIDPopup>(QSizeF(160, 120));
        entry->show(&host);
        QTest::keyClicks(entry->handIdTextfield(), QStringLiteral("12a"));
        QTest::mouseClick(entry->startButton(), Qt::LeftButton);
        QVERIFY(entry->isShowing());
        QVERIFY(entry->handIdTextfield()->text().isEmpty());
        QVERIFY(host.findChild<QivMessagePopup*>());
        QVERIFY(!TableManager::shared()->replayer);

        QTest::keyClicks(entry->handIdTextfield(), QStringLiteral("77"));
        QTest::mouseClick(entry->cancelButton(), Qt::LeftButton);
        QVERIFY(!entry->isShowing());
        QTRY_VERIFY(!entry->parent());
        entry->show(&host);
        QCOMPARE(entry->handIdTextfield()->text(), QStringLiteral("77"));
        delete entry;
    }

    // A number the room knows no hand of the player's by: the entry closes and a message says
    // so. The entry reads: its titles on one line each inside the panel, its field seen while
    // empty and ready for typing.
    void handIdEntryTellsOfAnUnknownHand_data()
    {
        QTest::addColumn<int>("skin");
        QTest::newRow("113") << int(SkinIDs::royalFlushClub);
        QTest::newRow("120") << int(SkinIDs::greenRoom);
        QTest::newRow("142") << int(SkinIDs::blueFelt);
    }
    void handIdEntryTellsOfAnUnknownHand()
    {
        QFETCH(int, skin);
        TableWindowFixture f;
        QVERIFY(f.start());
        Skin::shared()->setSkinID(skin);
        QWidget host;
        host.resize(400, 400);
        host.show();
        auto* entry = BaseView::make<EnterAHandIDPopup>(QSizeF(160, 120));
        entry->show(&host);
        Anchors::layoutSubtree(entry);
        testsupport::grabWidget(entry, QStringLiteral("hand-id-entry"));
        const QRect panel = entry->containerView()->rect();
        for (LabelText* title : {entry->replayerLabel(), entry->enterAHandIDLabel()}) {
            QVERIFY2(panel.contains(title->geometry()), qPrintable(title->text()));
            // All of it on the one line the label lays out inside its 2-point paddings (a label
            // just as wide as its measured text broke "Replayer" before its last letter and
            // showed "Replaye").
            QTextLayout layout(title->text(), title->font());
            QTextOption wrap;
            wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(wrap);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(title->width() - 4);
            layout.endLayout();
            QVERIFY2(line.textLength() == title->text().size(),
                     qPrintable(QStringLiteral("\"%1\" in a label %2 wide").arg(title->text()).arg(title->width())));
        }
        QCOMPARE(entry->handIdTextfield()->backgroundColor(), QColor(Qt::white));
        QVERIFY(entry->handIdTextfield()->hasFocus() || host.focusWidget() == entry->handIdTextfield());

        QTest::keyClicks(entry->handIdTextfield(), QStringLiteral("999999"));
        QTest::mouseClick(entry->startButton(), Qt::LeftButton);
        QVERIFY(!entry->isShowing());
        QTRY_VERIFY(host.findChild<QivMessagePopup*>());
        QVERIFY(host.findChild<QivMessagePopup*>()->mainLabel()->text().contains(String::handNotFound().arg(999999)));
        delete entry;
    }
};

QTEST_MAIN(TestHandReplay)
#include "tst_handreplay.moc"
