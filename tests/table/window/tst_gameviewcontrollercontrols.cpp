// What the table window's own controls send: the straddle check box, the leave-seat button and
// the draw bar's stand pat and discard, each for the window's table, nothing once the table is
// gone; and the leave question while playing.
#include "support/TableManagerTestAccess.h"
#include "support/EngineTestState.h"

#include "engine/account/User.h"
#include "support/RecordingTransport.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/TripleDrawButtonContainer.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/GameViewController.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableContainerView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/platform/Animations.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::EngineTestState;

namespace {

// One id ties the pieces together: tableInPlay registers the model under it, open builds the
// window from the number alone, and the tests look for it in the commands sent.
constexpr int kTable = 42;
constexpr int kMe = 7;

// A six-seat table in a hand, the player seated at seat 2 with his cards; a draw game when asked,
// with his turn to exchange cards.
std::shared_ptr<ActiveTableModel> tableInPlay(bool drawGame)
{
    auto user = std::make_shared<User>();
    user->id = kMe;
    UserManager::shared()->currentUser = user;
    auto model = std::make_shared<ActiveTableModel>(
        LobbyTable::fromJson(QJsonObject{{"id", kTable}, {"gameType", 0}, {"maxPlayers", 6}, {"name", "Draw"}}));
    model->maxBuyInUnits = 1000;
    model->info = std::make_shared<TableInfo>();
    model->info->tableID = kTable;
    model->info->handNumber = 31;
    model->info->variant = wire::toInt(drawGame ? Variant2::twoSevenTripleDraw : Variant2::texasHoldem);
    // The players are numbered 0 to 5 by the loop below, so list index and seat number agree and
    // players[2] is the player at seat 2.
    model->info->players = Player::generate(6);
    for (int i = 0; i < 6; ++i)
        model->info->players[i]->seatNumber = i;
    auto me = model->info->players[2];
    me->playerID = kMe;
    me->chips = 500;
    me->status = PlayerStatus::playing;
    // Five cards, so the indexes 3 and 0 picked in drawActions fall inside 0 to 4.
    me->cards = QList<Card>{Card(1, 2, false), Card(2, 7, false), Card(3, 9, false), Card(0, 11, false), Card(1, 13, false)};
    model->gameStatus = std::make_shared<GameStatusChange>();
    model->gameStatus->status = drawGame ? GameStatusType::firstDraw : GameStatusType::flop;
    if (drawGame) {
        // A turn to exchange cards is held apart from a betting turn. It has to name this table
        // and this user; the draw action clears it again, which drawActions checks.
        auto turn = std::make_shared<PlayerTurnCardsReturnChange>();
        turn->tableID = kTable;
        turn->playerID = kMe;
        turn->isMyTurn = true;
        model->playerReturnCardsTurn = turn;
    }
    // From here the window can find the table by its id. Taking it out of the manager is how the
    // tests make the table go away, while a caller that keeps the returned pointer can still read
    // the model.
    TableManagerTestAccess::add(model);
    return model;
}

} // namespace

// A test registers a model with tableInPlay, opens a window on it with open, works a control and
// reads what the recording transport kept. init comes before this, resetting the engine and
// setting transport_; cleanup destroys the window afterwards, so it does not live on into the next
// reset.
class TestGameViewControllerControls : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Not owned: it points into the transport that the factory in init hands over, and is set when
    // that factory runs.
    RecordingTransport* transport_ = nullptr;
    std::unique_ptr<GameViewController> game_;

    QList<QJsonObject> sent(const QString& command) const { return transport_->sent(command); }

    // Call it after tableInPlay, since the window gets the id and no model. The returned pointer
    // is borrowed from game_; a second call destroys the earlier window.
    GameViewController* open()
    {
        game_ = std::make_unique<GameViewController>(kTable);
        game_->view()->resize(650, 467);
        game_->view()->show();
        QCoreApplication::processEvents();
        return game_.get();
    }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        // With the factor at 0 the tests can check a result right after a click, without waiting
        // for an animation.
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        // The factory notes the raw pointer before it returns the unique_ptr, because ownership
        // leaves with the return.
        EngineTestState::resetWithTransport(dir_.filePath(QStringLiteral("settings.ini")), [this] {
            auto t = std::make_unique<RecordingTransport>();
            transport_ = t.get();
            return t;
        });
        // Asking for the shared socket here gets the transport made before the test body. A test
        // that expects no command still calls sent, which needs transport_ to be set.
        Socket::shared();
    }
    void cleanup() { game_.reset(); }

    // Two clicks send true and then false. The third comes after the table is removed, and the
    // count staying at 2 shows that the click checks for the table at that moment, not when the
    // window opened. The box is reached through sitoutCheckBox, although it carries the straddle.
    void straddleClicksSendTheChoice()
    {
        tableInPlay(false);
        GameViewController* game = open();
        auto* strip = game->view()->findChild<GameBottomContainerView*>();
        QVERIFY(strip);
        BetButton* box = strip->sitoutCheckBox();
        QVERIFY(box->isVisibleTo(game->view())); // seated at a table that allows it
        // An empty box before the first click: the strip reads as a choice, not a caption.
        const QImage empty = GameBottomContainerView::checkBoxImage(false).toImage();
        // The two pictures are first compared with each other: were they alike, the later
        // comparisons with the box would pass whatever it showed.
        const QImage ticked = GameBottomContainerView::checkBoxImage(true).toImage();
        QVERIFY(!empty.isNull() && empty != ticked);
        QCOMPARE(box->mainImage().toImage(), empty);
        QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
        box->click();
        QVERIFY(strip->straddleEnabled());
        QCOMPARE(box->mainImage().toImage(), ticked);
        box->click();
        QVERIFY(!strip->straddleEnabled());
        QCOMPARE(box->mainImage().toImage(), empty);
        const auto commands = sent(QStringLiteral("setStraddle"));
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands[0].value(QStringLiteral("tableID")).toInt(), kTable);
        QCOMPARE(commands[0].value(QStringLiteral("value")).toBool(), true);
        QCOMPARE(commands[1].value(QStringLiteral("value")).toBool(), false);

        TableManager::shared()->removeActiveTable(kTable); // the table is gone: nothing is sent
        box->click();
        QCOMPARE(sent(QStringLiteral("setStraddle")).size(), 2);
    }

    void leaveSeatSendsStatusSeven()
    {
        tableInPlay(false);
        GameViewController* game = open();
        auto* leaveSeat = game->view()->findChild<Button*>(QStringLiteral("leaveSeatButton"));
        QVERIFY(leaveSeat && leaveSeat->isVisibleTo(game->view()));
        leaveSeat->click();
        const auto commands = sent(QStringLiteral("changeTableStatus"));
        QCOMPARE(commands.size(), 1);
        // The literal 7 pins the number that goes over the wire; a comparison with the enum would
        // let a renumbering pass.
        QCOMPARE(commands[0].value(QStringLiteral("status")).toInt(), 7);
        QCOMPARE(commands[0].value(QStringLiteral("tableID")).toInt(), kTable);
    }

    // Stand pat sends no card, discard exactly the picked ones in the order picked (none as
    // well); either ends the draw turn and the bar goes.
    void drawActions_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::addColumn<QList<int>>("picked");
        QTest::newRow("stand pat") << false << QList<int>{};
        // The pick is deliberately not in rising order, so sending the cards sorted, as 0 and 3,
        // would fail.
        QTest::newRow("discard two") << true << QList<int>{3, 0};
        QTest::newRow("discard none picked") << true << QList<int>{};
    }
    void drawActions()
    {
        QFETCH(bool, discard);
        QFETCH(QList<int>, picked);
        auto model = tableInPlay(true);
        GameViewController* game = open();
        auto* bar = game->view()->findChild<TripleDrawButtonContainer*>();
        QVERIFY(bar && bar->isVisibleTo(game->view()));
        PokerPlayerCell* mine = game->gameContainerView()->mySeatCell();
        QVERIFY(mine);
        QVERIFY(mine->cardsView()->cardSelectionChange); // the window listens to the pick
        // The callback is called directly in place of clicks on the cards. With an empty pick it
        // is skipped, so those rows also cover a selection that was never reported.
        if (!picked.isEmpty())
            mine->cardsView()->cardSelectionChange(picked);
        QCOMPARE(game->controls()->tripleDrawCardsSelected(), picked);
        (discard ? bar->discardButton() : bar->standPatBtn())->click();

        const auto commands = sent(QStringLiteral("returnCards"));
        QCOMPARE(commands.size(), 1);
        QCOMPARE(commands[0].value(QStringLiteral("tableID")).toInt(), kTable);
        QCOMPARE(commands[0].value(QStringLiteral("handNumber")).toInteger(), 31);
        QList<int> cards;
        for (const auto& v : commands[0].value(QStringLiteral("cards")).toArray())
            cards.append(v.toInt());
        QCOMPARE(cards, discard ? picked : QList<int>{});
        // These marks are checked straight after the click, with no answer from the room played,
        // so the model has to change on sending.
        QVERIFY(model->pickedCardThisDrawingRound);
        QVERIFY(!model->playerReturnCardsTurn);
        QVERIFY(!bar->isVisibleTo(game->view())); // the controls were derived again
    }

    // The table goes after the window has opened, so the controls exist but have no table left.
    // The two actions are called directly and do not depend on the bar being on screen.
    void drawActionsWithoutTheTableSendNothing()
    {
        tableInPlay(true);
        GameViewController* game = open();
        TableManager::shared()->removeActiveTable(kTable);
        game->controls()->standPat();
        game->controls()->discardSelectedCards();
        QVERIFY(sent(QStringLiteral("returnCards")).isEmpty());
    }

    // Playing, the leave button asks first; its second answer leaves.
    void leaveQuestionWhilePlaying()
    {
        tableInPlay(false);
        GameViewController* game = open();
        // The spy stands before the first tap, so a signal sent before the question is answered
        // would be counted too.
        QSignalSpy left(game, &GameViewController::leaveRequested);
        game->leaveTapped();
        QVERIFY(game->isLeaveQuestionShowing());
        QCOMPARE(game->popups()->gamePopup()->type(), std::optional<TableQuestionType>(TableQuestionType::leaveTable));
        QVERIFY(sent(QStringLiteral("leaveTable")).isEmpty());
        game->popups()->gamePopup()->buttonOneTapped(); // stay
        QCOMPARE(left.size(), 0);
        game->leaveTapped();
        game->popups()->gamePopup()->buttonTwoTapped(); // leave
        QCOMPARE(left.size(), 1);
        QCOMPARE(sent(QStringLiteral("leaveTable")).size(), 1);
        QVERIFY(!TableManager::shared()->getActiveTable(kTable));
    }
};

// QTEST_MAIN supplies main with an application object, which the widgets need. The moc file has to
// be included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestGameViewControllerControls)
#include "tst_gameviewcontrollercontrols.moc"
