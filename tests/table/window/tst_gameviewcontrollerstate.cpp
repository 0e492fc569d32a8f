// The table window's controls as the table's model says, in every situation a player meets
// (watching, seated and waiting, in a hand, his turn, sitting out, all in, a tournament table, the
// replay table); what its buttons, seats and questions send; and its layout by size class.
#include "support/EngineTestState.h"

#include "chat/PlayerNotePopupView.h"
#include "chat/TableChatController.h"
#include "engine/account/User.h"
#include "engine/core/Strings.h"
#include "support/RecordingTransport.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableOffers.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/DealerOptionView.h"
#include "table/widgets/DealerPopupView.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PotsView.h"
#include "table/widgets/SingleCardView.h"
#include "table/widgets/PreBetButton.h"
#include "table/widgets/PreBettingView.h"
#include "table/widgets/TableQuestionPopup.h"
#include "table/widgets/WaitingListView.h"
#include "table/window/GameBottomContainerView.h"
#include "table/window/GameViewController.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableSeatInput.h"
#include "table/window/PlayerNoteEditor.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableGameListener.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QFontMetricsF>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::EngineTestState;

namespace {

// Used for the model, the window and the expected commands, except in the replay situation, where
// tableIn and open both have to take TableIDs::replay instead.
constexpr int kTable = 42;
constexpr int kMe = 7;
// One id links the currency of the model, the Currency that init registers and the purse that
// setBalance fills. If one of the three differed, the balance rows would be checked against
// another purse.
constexpr int kDollars = 16;
// Seats count from 0, so this is the third one. tableIn leaves it free when it fills the first
// seats with mock players, and puts the user there unless he is watching.
constexpr int kMySeat = 2;

// The data tables carry these values as int and the tests cast them back. In the switch of
// tableIn, inHand, myTurn, tournament and replay share the default case: status playing, two cards
// and 5000 chips. What sets them apart is decided outside the switch, by the turn, the tournament
// id or the table id.
enum class Situation { watching, watchingFull, seatedWaiting, inHand, myTurn, sittingOut, allIn, needsChips, tournament, replay };

// A six-seat table of dollars ($10 to $200) in a hand on the flop, hand 31 after hand 30; the
// user's place in it as the situation says.
std::shared_ptr<ActiveTableModel> tableIn(Situation s)
{
    // The user is new on each call, so a note that a test adds to the current user is gone with
    // the next tableIn.
    auto user = std::make_shared<User>();
    user->id = kMe;
    user->userName = QStringLiteral("me");
    UserManager::shared()->currentUser = user;
    // In this model the id is the one thing that marks the replay table; the rest is built as for
    // inHand. A test must therefore pass the same id to open.
    const int id = s == Situation::replay ? TableIDs::replay : kTable;
    auto model = std::make_shared<ActiveTableModel>(
        LobbyTable::fromJson(QJsonObject{{"id", id}, {"gameType", 0}, {"maxPlayers", 6}, {"name", "Holdem"}}));
    model->currencyID = kDollars;
    model->maxPlayers = 6;
    // The row "rebuy: three" of questionAnswers counts on this: it expects a third button that
    // buys with the amount 2.
    model->summary->allowsDoubleRebuy = true;
    // Amounts are in cents: 1000 is $10 and 20000 is $200. The border rows of seatClick, addChips
    // and remainingFundsFitTheTable are built on these two limits, so changing one means working
    // those rows out again.
    model->minBuyInUnits = 1000;
    model->maxBuyInUnits = 20000;
    model->info = std::make_shared<TableInfo>();
    model->info->tableID = id;
    model->info->handNumber = 31;
    model->info->previousHandNumber = 30;
    model->info->variant = wire::toInt(Variant2::texasHoldem);
    model->info->players = Player::generate(6);
    // With 3 others the loop runs over seats 0 to 2 and skips seat 2, so mock players sit at 0 and
    // 1. A watcher then sees seats 2 to 5 empty, and once the user sits, 3 to 5 are left. At the
    // full table the skip is lifted and all six are taken.
    const int others = s == Situation::watchingFull ? 6 : 3;
    for (int i = 0; i < others; ++i)
        if (i != kMySeat || s == Situation::watchingFull)
            model->info->players[i] = Player::createMock(i);
    model->gameStatus = std::make_shared<GameStatusChange>();
    model->gameStatus->status = GameStatusType::flop;
    // The id goes into the model and its info in one statement, so the two cannot differ.
    // questionAnswers expects this 9 back in the buyChips command.
    if (s == Situation::tournament)
        model->tournamentID = model->info->tournamentID = 9;
    // For a watcher no player carries the user's id and myPlayerStatus keeps its initial value.
    // Tests that call myPlayer() and use the result therefore need one of the seated situations.
    if (s != Situation::watching && s != Situation::watchingFull) {
        auto me = std::make_shared<Player>();
        me->playerID = kMe;
        me->playerName = QStringLiteral("me");
        me->seatNumber = kMySeat;
        me->chips = 5000;
        me->status = PlayerStatus::playing;
        // Handed out in the all-in and the default case. Waiting, sitting out and needing chips
        // leave the player without cards, as he takes no part in the hand.
        const QList<Card> cards{Card(1, 2, false), Card(2, 7, false)};
        switch (s) {
        case Situation::seatedWaiting:
            me->status = PlayerStatus::waitingNextHand;
            break;
        case Situation::sittingOut:
            me->status = PlayerStatus::sitOut;
            break;
        case Situation::needsChips:
            me->status = PlayerStatus::needsChips;
            me->chips = 0;
            break;
        case Situation::allIn:
            me->cards = cards;
            // All in means cards, no chips and still the status playing. needsChips has 0 chips as
            // well but its own status and no cards, so the window cannot tell the two apart by the
            // chips alone.
            me->isAllIn = true;
            me->chips = 0;
            break;
        default:
            me->cards = cards;
            break;
        }
        model->info->players[kMySeat] = me;
        // A copy taken once: a test that changes the player's status later does not change this
        // field with it.
        model->myPlayerStatus = me->status;
    }
    auto turn = std::make_shared<PlayerTurnChange>();
    turn->tableID = id;
    // 1000 is the id of the mock player at seat 0. In every situation but myTurn he is the one to
    // act, so a betting turn is always there and the question is just whose it is.
    turn->playerID = s == Situation::myTurn ? kMe : 1000;
    turn->isMyTurn = s == Situation::myTurn;
    turn->canCheck = true;
    turn->secondsToPlay = 15;
    model->playerTurn = turn;
    // Registered last, so the manager does not hold a half-built table.
    TableManagerTestAccess::add(model);
    return model;
}

} // namespace

// tableIn builds and registers a model, open shows a window on it, and a test then reads widgets
// or the recorded commands. A test that changes plain fields of the model afterwards has to tell
// the window itself, through refreshControls, refreshTurnState, a resize or a signal of the model.
// Language and animation speed hold for the whole process, so the tests that change them set them
// back.
class TestGameViewControllerState : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Borrowed from the transport handed over by the factory in init. It is valid for the test
    // that init prepared and is replaced with the next one.
    RecordingTransport* transport_ = nullptr;
    std::unique_ptr<GameViewController> game_;

    QList<QJsonObject> sent(const QString& command) const { return transport_->sent(command); }

    // The order counts: the widget gets its size and is shown, the controller is then told the
    // same size so that it can choose its size class, and the two refreshes derive the controls
    // and the turn from the model. The model must be registered before, under the id given here.
    GameViewController* open(const QSize& size = QSize(1000, 750), int tableID = kTable)
    {
        game_ = std::make_unique<GameViewController>(tableID);
        game_->view()->resize(size);
        game_->view()->show();
        QCoreApplication::processEvents();
        game_->windowDidResize(size);
        game_->refreshControls();
        game_->refreshTurnState();
        QCoreApplication::processEvents();
        // A last layout pass over the whole tree, so that positions read right after open are
        // settled ones.
        Anchors::layoutSubtree(game_->view());
        return game_.get();
    }

    // Searches the window's whole widget tree by object name and gives null when no widget of type
    // T has it. The type counts too: a name that exists on another class is not found.
    template <class T = QWidget>
    T* child(const char* name) const
    {
        return game_->view()->findChild<T*>(QString::fromLatin1(name));
    }
    // isVisibleTo asks whether the widget would show if the window did, so a hidden parent between
    // the two counts as hidden. A null widget counts as not shown, which means that a negated
    // check also passes for a control that does not exist.
    bool shows(QWidget* w) const { return w && w->isVisibleTo(game_->view()); }

    // Whether a picture view paints a picture: its middle is drawn, and differs from its corner.
    static bool paintsPicture(QWidget* w)
    {
        // Under 8 pixels either way the middle and the corner probe at (1, 1) lie too close
        // together to tell a picture from its edge.
        if (!w || w->width() < 8 || w->height() < 8)
            return false;
        const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb middle = shot.pixel(shot.width() / 2, shot.height() / 2);
        // Some alpha in the middle means that something was drawn there, and a middle unlike the
        // corner rules out a flat fill. The picture used must therefore differ at these two
        // points.
        return qAlpha(middle) > 0 && middle != shot.pixel(1, 1);
    }

    // The user's money in the table's currency, in cents.
    static void setBalance(qint64 cents) { UserManager::shared()->setBalance(kDollars, cents); }

    // The message popup over the window, if any.
    QivMessagePopup* message() const { return game_->view()->findChild<QivMessagePopup*>(); }

private slots:
    void initTestCase()
    {
        EngineTestState::initTestCase();
        // Holds for the whole run; dealerTipIsGivenOnce raises it to 1 for its own length and sets
        // it back.
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        // The raw pointer is kept before the return gives the transport away. The settings file
        // lies in a temporary directory that goes with the test object, so the user's own settings
        // stay untouched.
        EngineTestState::resetWithTransport(dir_.filePath(QStringLiteral("settings.ini")), [this] {
            auto t = std::make_unique<RecordingTransport>();
            transport_ = t.get();
            return t;
        });
        // Gets the transport made now, before a test body calls sent or transport_->clear().
        Socket::shared();
        Currency dollar;
        dollar.currencyID = kDollars;
        dollar.code = QStringLiteral("USD");
        dollar.symbol = QStringLiteral("$");
        // Hundredths: 1250 reads as 12.50 and 123450 as $1,234.50, which the expected texts and
        // amounts of the tests below build on.
        dollar.multiplier = 100;
        // The currency is registered before it is selected, since the selection refers to it by
        // id.
        Skin::shared()->setCurrencies({dollar});
        Skin::shared()->setSelectedCurrency(kDollars);
        // $2,500, far above the table's maximum of $200, so money stands in nobody's way unless a
        // test sets its own balance.
        setBalance(250000);
    }
    // Destroys the window while the engine state it was opened on is still there; the next init
    // resets that state.
    void cleanup() { game_.reset(); }

    // ------------------------------------------------------------ control state

    void controls_data()
    {
        // The second column lists names separated by blanks. controls checks twelve controls
        // against it, so a name left out is a demand that the control be hidden, and a new control
        // has to be added to the map there and to the rows that show it.
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("shown"); // the controls on screen, by name
        QTest::addColumn<QString>("sitOutTitle");
        const QString seated = QStringLiteral("buyChipsBtn r2TButton backOrSitoutBtn leaveSeatButton straddle dealerGirl");
        // The button writes this caption on two lines, so the expected text has the line break in
        // place of the blank.
        const QString imBack = String::newLineInsteadOfSpace(String::imBack());
        // A watcher gets none of the twelve controls while a seat is free. In the next row the
        // table is full and the waiting list appears, as there is no seat left to click.
        QTest::newRow("watching") << int(Situation::watching) << QString() << imBack;
        QTest::newRow("watching a full table") << int(Situation::watchingFull) << QStringLiteral("waitingListView") << imBack;
        QTest::newRow("seated, waiting for a hand") << int(Situation::seatedWaiting) << seated << imBack;
        QTest::newRow("in a hand") << int(Situation::inHand) << seated + QStringLiteral(" preBettingButtonsView") << String::sitout();
        QTest::newRow("his turn") << int(Situation::myTurn) << seated + QStringLiteral(" bettingView") << String::sitout();
        QTest::newRow("sitting out") << int(Situation::sittingOut) << seated << imBack;
        // All in shows the seated controls without either bar: the hand goes on, but he has no
        // decision left to make or prepare. The caption stays that of a player in the hand.
        QTest::newRow("all in") << int(Situation::allIn) << seated << String::sitout();
        // The same as seated but without the sit-out button: a player who needs chips has to buy
        // or leave the seat.
        QTest::newRow("needs chips") << int(Situation::needsChips)
                                     << QStringLiteral("buyChipsBtn r2TButton leaveSeatButton straddle dealerGirl") << imBack;
        // No straddle and no running it twice at a tournament table: the room plays neither there.
        QTest::newRow("tournament table")
            << int(Situation::tournament) << QStringLiteral("backOrSitoutBtn preBettingButtonsView") << String::sitout();
        // The caption in this row is not compared, because controls skips that check for the
        // replay table.
        QTest::newRow("replay table") << int(Situation::replay) << QString() << String::sitout();
    }
    void controls()
    {
        QFETCH(int, situation);
        QFETCH(QString, shown);
        QFETCH(QString, sitOutTitle);
        const Situation s = Situation(situation);
        tableIn(s);
        GameViewController* game = open(QSize(1000, 750), s == Situation::replay ? TableIDs::replay : kTable);
        auto* strip = child<GameBottomContainerView>("gameBottomContainerView");
        // Some controls come from accessors and the others by object name. The key "straddle" is
        // the box that sitoutCheckBox returns.
        const QMap<QString, QWidget*> controls{
            {QStringLiteral("bettingView"), game->bettingView()},
            {QStringLiteral("preBettingButtonsView"), game->preBettingButtonsView()},
            {QStringLiteral("buyChipsBtn"), child("buyChipsBtn")},
            {QStringLiteral("r2TButton"), child("r2TButton")},
            {QStringLiteral("backOrSitoutBtn"), child("backOrSitoutBtn")},
            {QStringLiteral("leaveSeatButton"), child("leaveSeatButton")},
            {QStringLiteral("straddle"), strip->sitoutCheckBox()},
            {QStringLiteral("dealerGirl"), child("dealerGirl")},
            {QStringLiteral("waitingListView"), game->controls()->waitingListView()},
            {QStringLiteral("postBigBlindButton"), child("postBigBlindButton")},
            {QStringLiteral("askRabbitHuntingButton"), child("askRabbitHuntingButton")},
            {QStringLiteral("tripleDrawButtonsView"), child("tripleDrawButtonsView")}};
        const QStringList want = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Being shown must equal being listed, so a control too many fails just as a missing one
        // does. The null check comes first, because shows would report a missing widget as merely
        // hidden. The retry gives bars that come or go over the event loop time to settle.
        for (auto it = controls.begin(); it != controls.end(); ++it) {
            QVERIFY2(it.value(), qPrintable(it.key()));
            QTRY_VERIFY2(shows(it.value()) == want.contains(it.key()), qPrintable(it.key()));
        }
        // The strip beside the chat is drawn only with its check box: no empty dark patch.
        QCOMPARE(shows(strip), want.contains(QStringLiteral("straddle")));
        if (s != Situation::replay)
            QCOMPARE(qobject_cast<Button*>(controls[QStringLiteral("backOrSitoutBtn")])->attributedTitle().text, sitOutTitle);
    }

    // Derived again from the model every time: a change of the model, then any refresh, shows.
    void controlsFollowTheModel()
    {
        // Setting fields of the model tells the window nothing, so each change here is followed by
        // the refresh that should pick it up.
        auto model = tableIn(Situation::inHand);
        GameViewController* game = open();
        auto* postBB = child("postBigBlindButton");
        auto* rabbit = child("askRabbitHuntingButton");
        QVERIFY(!shows(postBB) && !shows(rabbit));
        model->postBigBlind = true;
        model->rabbitHuntingAvailable = true;
        game->refreshControls();
        QVERIFY(shows(postBB) && shows(rabbit));
        // The turn comes to him: the betting bar instead of the pre-actions.
        model->playerTurn->playerID = kMe;
        // Player id and flag change together, here and when the turn goes back to player 1000; one
        // without the other would describe a turn that belongs to two people.
        model->playerTurn->isMyTurn = true;
        game->refreshControls();
        game->refreshTurnState();
        QTRY_VERIFY(shows(game->bettingView()));
        QVERIFY(!shows(game->preBettingButtonsView()));
        // Seated with no chips left, the pre-action bar goes whatever else holds.
        model->playerTurn->playerID = 1000;
        model->playerTurn->isMyTurn = false;
        game->refreshControls();
        QVERIFY(shows(game->preBettingButtonsView()));
        // Just the chips change and just refreshTurnState runs, so this path has to hide the bar
        // by itself and not leave it to refreshControls.
        model->info->myPlayer()->chips = 0;
        game->refreshTurnState();
        QVERIFY(!shows(game->preBettingButtonsView()));
    }

    // The turn clock ticks into the seat of the turn's player, from the model the engine moved.
    void turnClockTicksIntoTheActingSeat()
    {
        auto model = tableIn(Situation::inHand);
        GameViewController* game = open();
        game->refreshTurnState();
        // The window hooks its clock to the turn object through onTick. The test plays the engine
        // from here on: it changes the fields of the turn and then calls the hook by hand.
        QVERIFY(model->playerTurn->onTick);
        TableContainerView* table = game->gameContainerView();
        // A seat shows the clock when two things agree: it is the active index and its player is
        // the one of the turn. Seat 0 with player 1000 meets both, so the tick below writes 9
        // seconds there and leaves seat 1 at 0.
        table->setActiveIndex(0);
        PokerPlayerCell* acting = table->seatCell(0);
        QVERIFY(acting && acting->player() && acting->player()->playerID == 1000);
        model->playerTurn->secondsToPlay = 9;
        model->playerTurn->isTimebank = true;
        model->playerTurn->onTick();
        QCOMPARE(acting->clockSeconds(), 9.0);
        QVERIFY(acting->clockIsTimebank());
        PokerPlayerCell* other = table->seatCell(1);
        QVERIFY(other && other->player() && other->player()->playerID == 1001);
        QCOMPARE(other->clockSeconds(), 0.0);
        // The turn is someone else's: his seat's clock runs only once his seat is the acting one.
        model->playerTurn->playerID = 1001;
        model->playerTurn->secondsToPlay = 3;
        model->playerTurn->isTimebank = false;
        // The turn now belongs to player 1001 while the active index is still 0, so no seat meets
        // both conditions. The tick also has to take the 9 seconds off seat 0 again, not just skip
        // writing.
        model->playerTurn->onTick();
        QCOMPARE(acting->clockSeconds(), 0.0);
        QCOMPARE(other->clockSeconds(), 0.0);
        // Seat 1 is now active and holds player 1001, so the next tick writes the 3 seconds there,
        // without the time bank mark.
        table->setActiveIndex(1);
        model->playerTurn->onTick();
        QCOMPARE(other->clockSeconds(), 3.0);
        QVERIFY(!other->clockIsTimebank());
    }

    // ------------------------------------------------------------ seats

    void seatClick_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<int>("tag");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<bool>("takes");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("note");
        // Tags 0 to 5 are seats of this table. 1001 is looked for on a hidden cell outside them,
        // whose click must have no effect.
        QTest::newRow("no seat of the table") << int(Situation::watching) << 1001 << qint64(250000) << false << false << false;
        QTest::newRow("his own seat") << int(Situation::inHand) << kMySeat << qint64(250000) << false << false << false;
        // Seat 0 holds a mock player, so the click opens his notes and asks for no seat.
        QTest::newRow("another player: his notes") << int(Situation::watching) << 0 << qint64(250000) << false << false << true;
        // The border is the minimum buy-in of 1000: a balance of exactly 1000 takes the seat, and
        // 999 in the next row gets a message and sends nothing.
        QTest::newRow("empty, balance the minimum") << int(Situation::watching) << 4 << qint64(1000) << true << false << false;
        QTest::newRow("empty, a cent short") << int(Situation::watching) << 4 << qint64(999) << false << true << false;
        QTest::newRow("empty, already seated") << int(Situation::inHand) << 4 << qint64(250000) << false << false << false;
        QTest::newRow("empty, tournament") << int(Situation::tournament) << 4 << qint64(250000) << false << false << false;
    }
    void seatClick()
    {
        QFETCH(int, situation);
        QFETCH(int, tag);
        QFETCH(qint64, balance);
        QFETCH(bool, takes);
        QFETCH(bool, refused);
        QFETCH(bool, note);
        tableIn(Situation(situation));
        // Set after tableIn and before the window opens, so the row's balance replaces the $2,500
        // from init before the click can read it.
        setBalance(balance);
        GameViewController* game = open();
        PokerPlayerCell* cell = nullptr;
        // For tag 1001 a visible cell is passed over, and if several cells match, the last one is
        // kept.
        for (PokerPlayerCell* c : game->gameContainerView()->playerCells())
            if (c->tag() == tag && (tag != 1001 || !c->isVisible()))
                cell = c;
        QVERIFY(cell);
        QVERIFY(cell->onClick); // installed by the size-class layout
        // The hidden cell is not on screen to be clicked, so its handler is called directly. Real
        // seats get a true mouse click at a point inside the cell.
        if (tag == 1001)
            cell->onClick();
        else
            QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, 15));
        const auto seats = sent(QStringLiteral("takeSeat"));
        // At most one of the three outcomes is true in a row, yet all are checked, so a refusal
        // that also asked for the seat would fail.
        QCOMPARE(seats.size(), takes ? 1 : 0);
        if (takes) {
            QCOMPARE(seats[0].value(QStringLiteral("tableID")).toInt(), kTable);
            QCOMPARE(seats[0].value(QStringLiteral("seat")).toInt(), tag);
        }
        QCOMPARE(message() != nullptr, refused);
        if (refused)
            QVERIFY(message()->findChildren<QLabel*>().size() > 0);
        QCOMPARE(game->tableChat()->notePopup()->isShowing(), note);
    }

    // The notes popup's edit button opens the editor; a note is saved as typed, an empty one
    // too; every window redraws its seats.
    void noteEditorSavesTheNote()
    {
        tableIn(Situation::watching);
        // 1000 is the mock player at seat 0. The note is there before the window opens, and the
        // editor has to come up with it rather than empty.
        UserManager::shared()->currentUser->playerNotes.notes.insert(1000, QStringLiteral("tight"));
        GameViewController* game = open();
        game->seatInput()->selectSeat(0);
        QVERIFY(game->tableChat()->notePopup()->isShowing());
        game->tableChat()->notePopup()->editBtn()->click();
        PlayerNoteEditor* editor = game->popups()->playerNoteEditor();
        QVERIFY(editor);
        QCOMPARE(editor->noteField()->text(), QStringLiteral("tight"));
        // Saving with the field cleared must still send a command, with an empty value; treating
        // an empty text as nothing to save would leave "tight" in place.
        editor->noteField()->clear();
        editor->saveButton()->click();
        const auto notes = sent(QStringLiteral("setNote"));
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes[0].value(QStringLiteral("playerID")).toInt(), 1000);
        QCOMPARE(notes[0].value(QStringLiteral("value")).toString(), QString());
        // The editor may go away only once the event loop has run, hence the retry.
        QTRY_VERIFY(!game->popups()->playerNoteEditor());
    }

    // The pointer over an empty seat lights its frame; moving on puts the take-a-seat look back.
    void hoverOverEmptySeats()
    {
        tableIn(Situation::watching);
        GameViewController* game = open();
        TableContainerView* table = game->gameContainerView();
        // The first visible cell of each kind is taken. In the watching situation seats 0 and 1
        // hold players and 2 to 5 are empty, so both are found.
        PokerPlayerCell* empty = nullptr;
        PokerPlayerCell* player = nullptr;
        for (PokerPlayerCell* c : table->playerCells()) {
            if (c->isVisible() && c->isEmptySeat() && !empty)
                empty = c;
            if (c->isVisible() && !c->isEmptySeat() && !player)
                player = c;
        }
        QVERIFY(empty && player);
        // The pointer moves are sent to the table and not to a cell, so the table has to find the
        // cell under the pointer. The centres are mapped into its coordinates for that.
        const auto centreOf = [table](QWidget* w) { return w->mapTo(table, w->rect().center()); };
        QTest::mouseMove(table, centreOf(empty));
        QVERIFY(empty->isHovered());
        // cacheKey tells whether two images share the same data, not whether they look alike. The
        // frame must therefore show the very picture that SkinImages hands out, and an equal copy
        // drawn anew would fail.
        QCOMPARE(empty->playerFrameBackgroundImage()->image().cacheKey(),
                 SkinImages::named(QStringLiteral("player_frame_active")).cacheKey());
        QTest::mouseMove(table, centreOf(player));
        QVERIFY(!empty->isHovered());
        QVERIFY(player->isHovered());
        QCOMPARE(empty->playerFrameBackgroundImage()->image().cacheKey(), SkinImages::macTakeASeat().cacheKey());
    }

    // The re-entry offer: registering again for the tournament, and the one-shot mark.
    void reEntryOffer()
    {
        auto model = tableIn(Situation::tournament);
        // The offer is text on the table's summary, set before the window is asked to show it.
        model->summary->reEntryDescription = QStringLiteral("Enter again for $5");
        GameViewController* game = open();
        game->popups()->showReEntryAlert();
        auto* button = game->view()->findChild<QAbstractButton*>(QStringLiteral("reEntryButton"));
        QVERIFY(button);
        button->click();
        const auto sentNow = sent(QStringLiteral("toggleRegistration"));
        QCOMPARE(sentNow.size(), 1);
        // The mark is kept in UserDefaults and not in the window, so it is still there after the
        // window has closed.
        QVERIFY(UserDefaults::value(QStringLiteral("just_reentry")).toBool());
    }

    // ------------------------------------------------------------ chips

    void addChips_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<qint64>("atTable");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("outcome"); // popup, maxChips, remaining, notEnough
        // Three numbers decide: the chips at the table against the maximum of 20000, and the
        // balance against the minimum of 1000. Here 15000 would still fit and the balance is
        // ample, so the popup opens.
        QTest::newRow("room to buy") << int(Situation::seatedWaiting) << qint64(5000) << qint64(250000) << "popup";
        QTest::newRow("at the maximum") << int(Situation::seatedWaiting) << qint64(20000) << qint64(250000) << "maxChips";
        // 500 is under the minimum. A player in the hand is asked whether to buy with what he has
        // left; one who waits for a hand gets the message instead, and so does a playing one whose
        // balance is 0.
        QTest::newRow("short, playing") << int(Situation::inHand) << qint64(5000) << qint64(500) << "remaining";
        QTest::newRow("short, not playing") << int(Situation::seatedWaiting) << qint64(5000) << qint64(500) << "notEnough";
        QTest::newRow("nothing left, playing") << int(Situation::inHand) << qint64(5000) << qint64(0) << "notEnough";
    }
    void addChips()
    {
        QFETCH(int, situation);
        QFETCH(qint64, atTable);
        QFETCH(qint64, balance);
        QFETCH(QString, outcome);
        auto model = tableIn(Situation(situation));
        model->info->myPlayer()->chips = atTable;
        setBalance(balance);
        GameViewController* game = open();
        auto* button = child<Button>("buyChipsBtn");
        // 20000 is the border: at 5000 the button shows and is clicked for real, which also proves
        // that it is wired to the popup.
        if (atTable < model->maxBuyInUnits) {
            QVERIFY(shows(button));
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            game->popups()->buyChipsTapped(); // the button itself is hidden at the maximum
        }
        QCOMPARE(game->popups()->buyChipsPopup()->isShown(), outcome == QLatin1String("popup"));
        QCOMPARE(game->popups()->gamePopup()->isShowing(), outcome == QLatin1String("remaining"));
        if (outcome == QLatin1String("remaining"))
            QCOMPARE(game->popups()->gamePopup()->type(), std::optional<TableQuestionType>(TableQuestionType::buyRemainingFunds));
        QivMessagePopup* popup = message();
        QCOMPARE(popup != nullptr, outcome == QLatin1String("maxChips") || outcome == QLatin1String("notEnough"));
        if (outcome == QLatin1String("popup")) {
            // A second click while it is open changes nothing; closing it keeps the seat.
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(game->popups()->buyChipsPopup()->isShown());
            QTest::mouseClick(game->popups()->buyChipsPopup()->closeButton(), Qt::LeftButton);
            QVERIFY(!game->popups()->buyChipsPopup()->isShown());
            QVERIFY(sent(QStringLiteral("changeTableStatus")).isEmpty());
        }
        // In no row does the tap itself buy anything: popup and question wait for an answer, and
        // the messages end the matter.
        QVERIFY(sent(QStringLiteral("buyChips")).isEmpty());
    }

    // The room's buy-in offer to a new seat: the buy-in popup counting down the offer's seconds;
    // closing it without buying gives the seat back.
    void buyInOfferAndClosingIt()
    {
        auto model = tableIn(Situation::needsChips);
        GameViewController* game = open();
        // An offer names the players it is meant for and the seconds they have. The user's id is
        // in the list and the popup's clock has to start at the 45 given here.
        BuyInRequest offer{{kMe}, 45};
        emit model->buyInRequested(offer);
        QVERIFY(game->popups()->buyChipsPopup()->isShown());
        QCOMPARE(game->popups()->buyChipsPopup()->time(), 45);
        offer.playerIDs = {1000}; // for someone else: nothing more
        // The second offer reaches the same window but names player 1000. It must not send
        // anything or disturb the popup that is open, so a single status command is expected after
        // the close.
        emit model->buyInRequested(offer);
        QTest::mouseClick(game->popups()->buyChipsPopup()->closeButton(), Qt::LeftButton);
        const auto status = sent(QStringLiteral("changeTableStatus"));
        QCOMPARE(status.size(), 1);
        // Closing gives the seat back because the player has nothing at the table yet. In addChips
        // the same close button sends nothing: there he holds chips and opened the popup himself.
        QCOMPARE(status[0].value(QStringLiteral("status")).toInt(), int(PlayerStatus::leaveSeat));
    }

    // ------------------------------------------------------------ sitting out

    void sitOutOneRequestAtATime()
    {
        tableIn(Situation::inHand);
        GameViewController* game = open();
        auto* button = child<Button>("backOrSitoutBtn");
        QTest::mouseClick(button, Qt::LeftButton);
        // The second click falls while the first request is still unanswered and has to be
        // swallowed; otherwise the room would get two status changes.
        QTest::mouseClick(button, Qt::LeftButton);
        auto status = sent(QStringLiteral("changeTableStatus"));
        QCOMPARE(status.size(), 1);
        QCOMPARE(status[0].value(QStringLiteral("status")).toInt(), int(PlayerStatus::sitOut));
        QCOMPARE(status[0].value(QStringLiteral("tableID")).toInt(), kTable);
        // Another player's status does not free the button; his own does.
        emit TableManagerTestAccess::writable(game->currentTableID())->playerStatusChanged(1000);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sent(QStringLiteral("changeTableStatus")).size(), 1);
        // A model of table 43 that the window does not belong to. The user's own id is not enough
        // to free the button: the signal has to come from the window's table.
        ActiveTableModel otherTable(kTable + 1);
        emit otherTable.playerStatusChanged(kMe);
        // backOrSitoutTapped is the latch behind the button. It is set by the first click,
        // survives both foreign signals and drops when the user's status changes at this table,
        // after which a click sends again.
        QVERIFY(game->controls()->backOrSitoutTapped());
        emit TableManagerTestAccess::writable(game->currentTableID())->playerStatusChanged(kMe);
        QVERIFY(!game->controls()->backOrSitoutTapped());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sent(QStringLiteral("changeTableStatus")).size(), 2);
    }

    // changeStatus is called directly because the sit-out button is hidden from a player who needs
    // chips, as the row "needs chips" of controls_data has it. It has to open the buy-in popup in
    // place of a request that a player without chips could not use.
    void sitOutNeedingChipsBuysInstead()
    {
        auto model = tableIn(Situation::seatedWaiting);
        model->info->myPlayer()->status = PlayerStatus::needsChips;
        GameViewController* game = open();
        game->controls()->changeStatus();
        QVERIFY(game->popups()->buyChipsPopup()->isShown());
        QVERIFY(sent(QStringLiteral("changeTableStatus")).isEmpty());
    }

    // ------------------------------------------------------------ buttons that send at once

    void runItTwice()
    {
        auto model = tableIn(Situation::inHand);
        GameViewController* game = open();
        auto* button = child<Button>("r2TButton");
        QTest::mouseClick(button, Qt::LeftButton);
        // The click sends the wish and nothing more: the caption below still reads Off, as the
        // window does not assume that the room agrees.
        QCOMPARE(sent(QStringLiteral("setRunItTwice")).last().value(QStringLiteral("active")).toBool(), true);
        QCOMPARE(button->attributedTitle().text, QStringLiteral("R2T: Off")); // the room answers first
        // Plays the room's answer: the flag is set in the model first and the signal follows,
        // since the window reads the model when it hears the signal. The next click then asks for
        // the opposite, false.
        model->info->myPlayer()->runItTwice = true;
        emit model->runItTwiceChanged();
        QVERIFY(game->controls()->r2tEnabled());
        QCOMPARE(button->attributedTitle().text, QStringLiteral("R2T: On"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(sent(QStringLiteral("setRunItTwice")).last().value(QStringLiteral("active")).toBool(), false);
    }

    void postBigBlindAndRabbitHunting()
    {
        auto model = tableIn(Situation::seatedWaiting);
        // Both offers stand in the model before the window opens, so no extra refresh is needed to
        // bring the buttons up.
        model->postBigBlind = true;
        model->rabbitHuntingAvailable = true;
        GameViewController* game = open();
        auto* postBB = child<Button>("postBigBlindButton");
        auto* rabbit = child<Button>("askRabbitHuntingButton");
        QVERIFY(shows(postBB) && shows(rabbit));
        QTest::mouseClick(postBB, Qt::LeftButton);
        QTest::mouseClick(rabbit, Qt::LeftButton);
        QVERIFY(!shows(postBB) && !shows(rabbit)); // gone at once
        // The offers are cleared in the model and not just hidden in the window. As the controls
        // are derived from the model, the next refresh would otherwise bring both buttons back.
        QVERIFY(!model->postBigBlind && !model->rabbitHuntingAvailable);
        QCOMPARE(sent(QStringLiteral("postBigBlind")).size(), 1);
        QCOMPARE(sent(QStringLiteral("postBigBlind"))[0].value(QStringLiteral("handNumber")).toInteger(), 31);
        QCOMPARE(sent(QStringLiteral("askRabbitHunting")).size(), 1);
        QCOMPARE(sent(QStringLiteral("askRabbitHunting"))[0].value(QStringLiteral("tableID")).toInt(), kTable);
        // Asks for previousHandNumber, 30: the hand that has ended and not hand 31, which is still
        // being played.
        game->onStartReplayerLastHand();
        QCOMPARE(sent(QStringLiteral("getReplayer")).size(), 1);
        QCOMPARE(sent(QStringLiteral("getReplayer"))[0].value(QStringLiteral("handID")).toInteger(), 30);
    }

    // The dealer: a click on her opens the tip popup; each option tips its amount and closes; an
    // option without an amount sends nothing and closes as well.
    void dealerTips()
    {
        auto model = tableIn(Situation::inHand);
        auto status = std::make_shared<DealerStatus>();
        // 10 hundredths of a dollar, the $0.10 of the title below. An empty changeTip means that
        // the replacement has no price and is not on offer, even though a picture for it is set.
        status->upgradeTip = 10;
        status->changeTip = std::nullopt;
        status->imageURL = QStringLiteral("table_dealer_1");
        status->dealerImage = status->imageURL;
        status->upgradeImage = QStringLiteral("table_dealer_1_casual");
        status->changeImage = QStringLiteral("table_dealer_2");
        model->dealerStatus = status;
        // The lobby shows play chips; the tip is in the table's dollars all the same.
        Currency chips;
        chips.currencyID = 18;
        chips.chipFormatFlag = true;
        // setCurrencies is given the dollar again beside the chips, so that both are known: the
        // table still needs the dollar for its amounts while the selection moves to 18.
        Skin::shared()->setCurrencies({Skin::shared()->currency(kDollars), chips});
        Skin::shared()->setSelectedCurrency(18);
        GameViewController* game = open();
        emit TableManagerTestAccess::writable(game->currentTableID())->dealerStatusChanged();
        QCOMPARE(game->popups()->dealerPopUpView()->option1()->title(), QStringLiteral("Tip $0.10 To\nStrip Dealer "));
        auto* dealer = child<ClickableAspectImage>("dealerGirl");
        QVERIFY(shows(dealer));
        Anchors::layoutSubtree(game->view());
        QVERIFY(paintsPicture(dealer));
        // The click lands near the corner, so the whole widget has to take it and not just the
        // middle of the picture.
        QTest::mouseClick(dealer, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(game->popups()->dealerPopUpView()->isShowing());
        // Its pictures: the dealer stripped (on offer), and the dealer at the table (the
        // replacement is not offered).
        Anchors::layoutSubtree(game->popups()->dealerPopUpView());
        DealerPopupView* popup = game->popups()->dealerPopUpView();
        // The first option shows upgradeImage. The second would show changeImage, table_dealer_2,
        // but with no changeTip it falls back to the dealer now at the table, table_dealer_1.
        QCOMPARE(SkinImages::nameOf(popup->option1()->imageView()->image()), QStringLiteral("table_dealer_1_casual"));
        QCOMPARE(SkinImages::nameOf(popup->option2()->imageView()->image()), QStringLiteral("table_dealer_1"));
        QVERIFY(paintsPicture(popup->option1()->imageView()));
        QVERIFY(paintsPicture(popup->option2()->imageView()));
        game->popups()->dealerPopUpView()->option1()->button()->click();
        QTRY_VERIFY(!game->popups()->dealerPopUpView()->isShowing());
        QCOMPARE(sent(QStringLiteral("tipUpgrade")).size(), 1);
        QCOMPARE(sent(QStringLiteral("tipUpgrade"))[0].value(QStringLiteral("value")).toInteger(), 10);
        // The first answer closed the popup, so it is opened again for the second option, which
        // must close it as well without sending.
        game->popups()->showDealerPopup();
        game->popups()->dealerPopUpView()->option2()->button()->click();
        QTRY_VERIFY(!game->popups()->dealerPopUpView()->isShowing());
        QVERIFY(sent(QStringLiteral("tipChange")).isEmpty());

        // A status without a picture changes neither the dealer nor the popup.
        auto bare = std::make_shared<DealerStatus>();
        // 500 would read as $5.00. The title staying at $0.10 shows that a status without a
        // picture is passed over as a whole, its new price included.
        bare->upgradeTip = 500;
        model->dealerStatus = bare;
        emit TableManagerTestAccess::writable(game->currentTableID())->dealerStatusChanged();
        QCOMPARE(game->popups()->dealerPopUpView()->option1()->title(), QStringLiteral("Tip $0.10 To\nStrip Dealer "));
        QCOMPARE(SkinImages::nameOf(dealer->image()), QStringLiteral("table_dealer_1"));
    }

    // A double click on a tip tips once, also while the popup fades out.
    void dealerTipIsGivenOnce()
    {
        auto model = tableIn(Situation::inHand);
        auto status = std::make_shared<DealerStatus>();
        status->upgradeTip = 10;
        model->dealerStatus = status;
        GameViewController* game = open();
        emit TableManagerTestAccess::writable(game->currentTableID())->dealerStatusChanged();
        // The test needs a real fade: at factor 0 there would be no moment in which the popup is
        // on its way out and can still be clicked.
        Animations::setSpeedFactor(1);
        game->popups()->showDealerPopup();
        // Leaves the popup time to fade in, so that the first click meets it fully open.
        QTest::qWait(500);
        QAbstractButton* tip = game->popups()->dealerPopUpView()->option1()->button();
        QTest::mouseClick(tip, Qt::LeftButton);
        QTest::mouseDClick(tip, Qt::LeftButton);
        // The wait lets the fade-out run a little before the last click. Four presses in all, one
        // single, a double and one more, must make one tip.
        QTest::qWait(200);
        QTest::mouseClick(tip, Qt::LeftButton);
        // The popup is taken out of its parent when the fade has ended, so the parent tells when
        // it is over; the speed is not changed before that.
        QTRY_VERIFY(!game->popups()->dealerPopUpView()->parentWidget());
        // Set back before the comparison, because a failing QCOMPARE returns from the function at
        // once and the following tests would then run with real animations.
        Animations::setSpeedFactor(0);
        QCOMPARE(sent(QStringLiteral("tipUpgrade")).size(), 1);
    }

    // ------------------------------------------------------------ the window's questions

    void questionAnswers_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("button");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<QString>("command"); // empty: nothing is sent
        QTest::addColumn<qint64>("value");    // amount, or the show-cards value
        // For the add-on and the rebuy the expected amount follows from the button and not from a
        // balance, which is 0 here: -1 for the first and 1 for the second. The third buys with 2
        // on a rebuy and sends nothing on an add-on.
        QTest::newRow("add-on: one") << int(TableQuestionType::addon) << 1 << qint64(0) << "buyChips" << qint64(-1);
        QTest::newRow("add-on: two") << int(TableQuestionType::addon) << 2 << qint64(0) << "buyChips" << qint64(1);
        QTest::newRow("add-on: three") << int(TableQuestionType::addon) << 3 << qint64(0) << "" << qint64(0);
        QTest::newRow("rebuy: one") << int(TableQuestionType::rebuy) << 1 << qint64(0) << "buyChips" << qint64(-1);
        QTest::newRow("rebuy: two") << int(TableQuestionType::rebuy) << 2 << qint64(0) << "buyChips" << qint64(1);
        QTest::newRow("rebuy: three") << int(TableQuestionType::rebuy) << 3 << qint64(0) << "buyChips" << qint64(2);
        QTest::newRow("show cards: no") << int(TableQuestionType::showCards) << 1 << qint64(0) << "" << qint64(0);
        QTest::newRow("show cards: yes") << int(TableQuestionType::showCards) << 2 << qint64(0) << "showCards" << qint64(1);
        QTest::newRow("confirm fold: yes") << int(TableQuestionType::confirmFold) << 2 << qint64(0) << "playerAction" << qint64(0);
        // Here the amount is the balance itself, in cents: $12.50 is sent as 1250.
        QTest::newRow("remaining funds: 12.50") << int(TableQuestionType::buyRemainingFunds) << 2 << qint64(1250) << "buyChips" << qint64(1250);
        // 0.29 is a value that floating point does not hold exactly: 0.29 * 100 comes out just
        // under 29, and cutting it off would buy 28. The row sees to it that 29 cents arrive as
        // 29.
        QTest::newRow("remaining funds: 0.29") << int(TableQuestionType::buyRemainingFunds) << 2 << qint64(29) << "buyChips" << qint64(29);
        QTest::newRow("remaining funds: no") << int(TableQuestionType::buyRemainingFunds) << 1 << qint64(29) << "" << qint64(0);
        QTest::newRow("leave: stay") << int(TableQuestionType::leaveTable) << 1 << qint64(0) << "" << qint64(0);
        QTest::newRow("leave: go") << int(TableQuestionType::leaveTable) << 2 << qint64(0) << "leaveTable" << qint64(0);
    }
    void questionAnswers()
    {
        QFETCH(int, type);
        QFETCH(int, button);
        QFETCH(qint64, balance);
        QFETCH(QString, command);
        QFETCH(qint64, value);
        const auto kind = TableQuestionType(type);
        auto model = tableIn(kind == TableQuestionType::addon || kind == TableQuestionType::rebuy ? Situation::tournament
                                                                                                : Situation::inHand);
        // tableIn gives the turn to player 1000, but folding takes the user's own turn. canCheck
        // goes off too, so that checking is not open to him.
        if (kind == TableQuestionType::confirmFold) {
            model->playerTurn->playerID = kMe;
            model->playerTurn->isMyTurn = true;
            model->playerTurn->canCheck = false;
        }
        setBalance(balance);
        GameViewController* game = open();
        // Drops whatever was sent while the window opened. The rows without a command demand an
        // empty list, so an earlier command would fail them.
        transport_->clear();
        game->popups()->showGamePopup(kind);
        TableQuestionPopup* popup = game->popups()->gamePopup();
        QVERIFY(popup->isShowing());
        // The number in the row picks the button: 1, 2 or 3 for the first, second or third of the
        // popup.
        Button* b = button == 1 ? popup->buttonOne() : button == 2 ? popup->buttonTwo() : popup->buttonThree();
        QVERIFY(b);
        b->click();
        const QStringList commands = transport_->sentCommands();
        if (command.isEmpty()) {
            QVERIFY2(commands.isEmpty(), qPrintable(commands.join(QLatin1Char(' '))));
            return;
        }
        const auto sentNow = sent(command);
        QCOMPARE(sentNow.size(), 1);
        const QJsonObject c = sentNow[0];
        QCOMPARE(c.value(QStringLiteral("tableID")).toInt(), kTable);
        if (command == QLatin1String("buyChips")) {
            QCOMPARE(c.value(QStringLiteral("amount")).toInteger(), value);
            // At a tournament table the command carries the id 9 from tableIn; at a cash table the
            // field is still sent, with -1.
            QCOMPARE(c.value(QStringLiteral("tournamentID")).toInt(), model->isTournament() ? 9 : -1);
        } else if (command == QLatin1String("showCards")) {
            QCOMPARE(c.value(QStringLiteral("value")).toInt(), int(value));
            QCOMPARE(c.value(QStringLiteral("handNumber")).toInteger(), 31);
        } else if (command == QLatin1String("playerAction")) {
            QCOMPARE(c.value(QStringLiteral("action")).toInt(), 0); // fold
        }
    }

    // Buying the remaining funds buys no more than the table takes on top of the chips the player
    // has there, those bought during the hand included.
    void remainingFundsFitTheTable_data()
    {
        QTest::addColumn<qint64>("atTable");
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("bought"); // 0: the maximum-chips message, nothing asked
        // The amount is the smaller of the balance and 20000 less the chips at the table and the
        // pending ones. Here 15000 would fit, so the whole 500 is bought; in the next row 20000 -
        // 19800 leaves 200.
        QTest::newRow("whole balance") << qint64(5000) << qint64(0) << qint64(500) << qint64(500);
        QTest::newRow("up to the maximum") << qint64(19800) << qint64(0) << qint64(500) << qint64(200);
        // 20000 - 5000 - 14900 = 100. Without counting the pending chips there would seem to be
        // room for 15000 and the whole 500 would be bought; with 15000 pending, in the next row,
        // nothing fits any more.
        QTest::newRow("with chips bought in the hand") << qint64(5000) << qint64(14900) << qint64(500) << qint64(100);
        QTest::newRow("maximum reached in the hand") << qint64(5000) << qint64(15000) << qint64(500) << qint64(0);
    }
    void remainingFundsFitTheTable()
    {
        QFETCH(qint64, atTable);
        QFETCH(qint64, pending);
        QFETCH(qint64, balance);
        QFETCH(qint64, bought);
        auto model = tableIn(Situation::inHand);
        model->info->myPlayer()->chips = atTable;
        model->info->myPlayer()->pendingChips = pending;
        // The balance in the rows is 500, under the minimum of 1000, and the player is in the
        // hand. That leads the tap to the question of the remaining funds and not to the buy-in
        // popup.
        setBalance(balance);
        GameViewController* game = open();
        transport_->clear();
        game->popups()->buyChipsTapped();
        // With no room left there is nothing to ask: the message takes the place of the question,
        // and the test ends here because there is no button to press.
        if (bought == 0) {
            QVERIFY(message());
            QVERIFY(!game->popups()->gamePopup()->isShowing());
            return;
        }
        TableQuestionPopup* popup = game->popups()->gamePopup();
        QCOMPARE(popup->type(), std::optional<TableQuestionType>(TableQuestionType::buyRemainingFunds));
        popup->buttonTwo()->click();
        const auto buys = sent(QStringLiteral("buyChips"));
        QCOMPARE(buys.size(), 1);
        QCOMPARE(buys[0].value(QStringLiteral("amount")).toInteger(), bought);
    }

    // The add-chips button of a tournament table asks for the add-on during a break, else a rebuy.
    void tournamentAddChipsAsks()
    {
        auto model = tableIn(Situation::tournament);
        GameViewController* game = open();
        game->popups()->buyChipsTapped();
        QCOMPARE(game->popups()->gamePopup()->type(), std::optional<TableQuestionType>(TableQuestionType::rebuy));
        // The player asked for this himself, so no clock runs against him.
        QVERIFY(!game->popups()->gamePopup()->isCountingDown());
        // A pause time above 0 stands for the break. The rebuy question is still up at the second
        // tap, so the add-on has to replace it and not be blocked by it.
        model->pauseTime = 60;
        game->popups()->buyChipsTapped();
        QCOMPARE(game->popups()->gamePopup()->type(), std::optional<TableQuestionType>(TableQuestionType::addon));
        QVERIFY(!game->popups()->buyChipsPopup()->isShown());
    }

    // ------------------------------------------------------------ layout by size class

    void layoutBySizeClass_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<double>("button");
        QTest::addColumn<double>("dealer");
        QTest::addColumn<QSizeF>("bar");
        QTest::addColumn<double>("preActionFont");
        QTest::addColumn<double>("titleFont");
        // The sizes do not grow in step: the dealer is 40 in both smaller classes and jumps to 100
        // in the big one, while the bar is the same from medium on. Each row therefore spells out
        // its own numbers.
        QTest::newRow("verySmall") << QSize(650, 467) << 40.0 << 40.0 << QSizeF(230, 100) << 6.5 << 9.0;
        QTest::newRow("small") << QSize(800, 600) << 50.0 << 40.0 << QSizeF(252, 136) << 9.0 << 11.0;
        QTest::newRow("medium") << QSize(1000, 750) << 60.0 << 46.0 << QSizeF(320, 172.8) << 11.0 << 13.0;
        QTest::newRow("big") << QSize(1400, 950) << 70.0 << 100.0 << QSizeF(320, 172.8) << 13.0 << 14.0;
    }
    void layoutBySizeClass()
    {
        QFETCH(QSize, content);
        QFETCH(double, button);
        QFETCH(double, dealer);
        QFETCH(QSizeF, bar);
        QFETCH(double, preActionFont);
        QFETCH(double, titleFont);
        tableIn(Situation::inHand);
        GameViewController* game = open(content);
        QWidget* root = game->view();
        for (const char* name : {"buyChipsBtn", "leaveBtn", "backOrSitoutBtn"})
            QCOMPARE(child(name)->size(), QSize(int(button), int(button)));
        QCOMPARE(child("dealerGirl")->size(), QSize(int(dealer), int(dealer)));
        // Widgets have whole pixels and the bar's height can be 172.8, so a difference of one
        // pixel is accepted.
        QVERIFY(std::abs(game->bettingView()->width() - bar.width()) <= 1);
        QVERIFY(std::abs(game->bettingView()->height() - bar.height()) <= 1);
        // QRect::right() is x + width - 1, so adding 1 gives the true edge. The bar touches the
        // window's right side and, by the next line, ends 8 above its bottom.
        QCOMPARE(game->bettingView()->geometry().right() + 1, root->width());
        QCOMPARE(game->bettingView()->geometry().bottom() + 1, root->height() - 8);
        // The sit-out button under the leave button, 12 apart; the leave-seat button under it.
        QCOMPARE(child("backOrSitoutBtn")->y(), child("leaveBtn")->geometry().bottom() + 1 + 12);
        QCOMPARE(child("leaveSeatButton")->size(), child("backOrSitoutBtn")->size());
        auto* sitOut = child<Button>("backOrSitoutBtn");
        QCOMPARE(Fonts::sizeOf(sitOut->attributedTitle().font), titleFont);
        QCOMPARE(Fonts::sizeOf(game->handStrengthLabel()->font()), titleFont);
        QVERIFY(game->handStrengthLabel()->font().bold());
        for (PreBetButton* pre : game->preBettingButtonsView()->findChildren<PreBetButton*>())
            QCOMPARE(pre->nameLabel()->font(), Fonts::customFont(preActionFont));
        // Within the class, a resize changes no place.
        const QRect before = game->bettingView()->geometry();
        root->resize(content + QSize(1, 1));
        // The controller is told of the new size by hand, as in open, so that the comparison
        // follows its own handling of the resize.
        game->windowDidResize(root->size());
        // Just the size is compared: the bar keeps to the right and bottom edges, so one more
        // pixel of window moves it along.
        QCOMPARE(game->bettingView()->size(), before.size());
    }

    // A resize from any size class to any other, both ways: the dealer takes the new class's
    // size and place at once, inside the window, above the table (she followed one resize behind).
    void dealerFollowsEveryResize_data()
    {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        QTest::addColumn<double>("dealer");
        // One size for each class with the dealer's size there. Each is paired with every other,
        // which makes 4 * 3 = 12 rows; the expected dealer is that of the class resized to.
        const std::array<std::pair<QSize, double>, 4> classes{
            {{QSize(650, 467), 40.0}, {QSize(800, 600), 40.0}, {QSize(1000, 750), 46.0}, {QSize(1400, 950), 100.0}}};
        for (const auto& [from, unused] : classes)
            for (const auto& [to, dealer] : classes)
                if (from != to)
                    QTest::addRow("%dx%d to %dx%d", from.width(), from.height(), to.width(), to.height()) << from << to << dealer;
    }
    void dealerFollowsEveryResize()
    {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        QFETCH(double, dealer);
        tableIn(Situation::inHand);
        GameViewController* game = open(from);
        QWidget* root = game->view();
        root->resize(to);
        // The controller hears of the new size once. What follows are pending events and a layout
        // pass, so a dealer that needed a second resize to catch up would fail.
        game->windowDidResize(to);
        QCoreApplication::processEvents();
        Anchors::layoutSubtree(root);
        QWidget* girl = child("dealerGirl");
        QCOMPARE(girl->size(), QSize(int(dealer), int(dealer)));
        QVERIFY2(root->rect().contains(girl->geometry()), qPrintable(QStringLiteral("%1,%2").arg(girl->x()).arg(girl->y())));
        // The table area lies deeper in the widget tree, so its corner is mapped to the window
        // before it is compared with the dealer's geometry.
        const QRect area(game->gameContainerView()->tableArea()->mapTo(root, QPoint(0, 0)), game->gameContainerView()->tableArea()->size());
        // Strictly above: her lowest pixel row comes before the first row of the table area.
        QVERIFY(girl->geometry().bottom() < area.top());
        // She stands where a window opened at that size puts her.
        const QRect moved = girl->geometry();
        // moved is a copy and stays valid when the window goes. The old window is destroyed before
        // tableIn replaces the model, so that the second window starts afresh.
        game_.reset();
        tableIn(Situation::inHand);
        open(to);
        QCOMPARE(moved, child("dealerGirl")->geometry());
    }

    // The sit-out and leave-seat captions fit their buttons in every size class and language
    // ("Platz verlassen" ran over both edges of the big class's 70-point button); the English
    // ones keep the class's size.
    void sideCaptionsFitTheirButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<double>("titleFont");
        // The font sizes are those of layoutBySizeClass. They are compared for English alone; in
        // German the button may set its caption smaller to fit.
        const std::array<std::pair<QSize, double>, 4> classes{
            {{QSize(650, 467), 9.0}, {QSize(800, 600), 11.0}, {QSize(1000, 750), 13.0}, {QSize(1400, 950), 14.0}}};
        for (const char* language : {"en", "de"})
            for (const auto& [content, font] : classes)
                QTest::addRow("%s, %dx%d", language, content.width(), content.height())
                    << QString::fromLatin1(language) << content << font;
    }
    void sideCaptionsFitTheirButtons()
    {
        QFETCH(QString, language);
        QFETCH(QSize, content);
        QFETCH(double, titleFont);
        // Chosen before the window is built, so the captions are written and fitted in this
        // language from the start.
        String::setLanguage(language);
        auto model = tableIn(Situation::inHand);
        GameViewController* game = open(content);
        for (const char* name : {"backOrSitoutBtn", "leaveSeatButton"}) {
            auto* button = child<Button>(name);
            const ButtonTitle& title = button->attributedTitle();
            // Measured in the font the title ended up with, after any shrinking. The caption may
            // hold line breaks, so each line is measured alone and must leave 6 pixels of the
            // button's width free.
            const QFontMetricsF metrics(title.font);
            for (const QString& line : title.text.split(QLatin1Char('\n')))
                QVERIFY2(metrics.horizontalAdvance(line) <= button->width() - 6,
                         qPrintable(QStringLiteral("\"%1\" in %2").arg(line).arg(button->width())));
            if (language == QLatin1String("en"))
                QCOMPARE(Fonts::sizeOf(title.font), titleFont);
        }
        // So do the pre-action captions in their two lines, wrapped between words, the amount to
        // call included ("MITGEHEN" broke into "MITGEHE" over "N" in the smallest class, and the
        // amount under it was dropped).
        model->playerTurn->betToMatch = 11250;
        // The amount was changed in the model after the window opened, so controls, turn and
        // layout are brought up to date before a caption is measured.
        game->refreshControls();
        game->refreshTurnState();
        Anchors::layoutSubtree(game->view());
        QVERIFY(shows(game->preBettingButtonsView()));
        for (PreBetButton* pre : game->preBettingButtonsView()->findChildren<PreBetButton*>()) {
            LabelText* caption = pre->nameLabel();
            const QFontMetricsF metrics(caption->font());
            // The height of 1e6 leaves the width as the one limit. Word wrap breaks between words
            // and not inside them, so a single word that is too long makes the result wider than
            // the caption, and the next check catches it.
            const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, caption->width(), 1e6), Qt::TextWordWrap, caption->text());
            // At most two lines: twice the line spacing, with 1 to spare for rounding, and no more
            // than the label is high if that is less.
            QVERIFY2(wrapped.width() <= caption->width() && wrapped.height() <= std::min(double(caption->height()), 2 * metrics.lineSpacing() + 1),
                     qPrintable(QStringLiteral("\"%1\" %2x%3 in %4x%5")
                                    .arg(caption->text())
                                    .arg(wrapped.width())
                                    .arg(wrapped.height())
                                    .arg(caption->width())
                                    .arg(caption->height())));
        }
        // Back to English for the tests that follow, some of which compare English texts and
        // amounts.
        String::setLanguage(QStringLiteral("en"));
    }

    // A language chosen while a hand is played writes the pots and the bets in its own way at
    // once, as it writes the stacks (the pots kept "$1,234.50" until they next changed).
    void languageRewritesPotsAndBets()
    {
        auto model = tableIn(Situation::inHand);
        // In hundredths: the pot is $1,234.50 and the bet below $2,500.50. Both are large enough
        // to need a thousands separator, so the two languages differ in separator, decimal mark
        // and the place of the sign.
        model->info->pots = {PotDetail {123450, 0, 0}};
        model->info->players[0]->betAmount = 250050;
        GameViewController* game = open();
        TableContainerView* table = game->gameContainerView();
        const QList<ChipView*> pots = table->firstPotChipView()->potViews();
        QVERIFY(!pots.isEmpty());
        ChipView* bet = nullptr;
        // The chip view is found by its amount, since the seat's index need not be the view's.
        for (ChipView* chip : table->playerChipViews())
            if (chip->moneyAmount() == 250050)
                bet = chip;
        QVERIFY(bet);
        QCOMPARE(pots.first()->moneyAmountLabel()->text(), QStringLiteral("$1,234.50"));
        // Nothing but the language changes, and no refresh is called: the amounts have to rewrite
        // themselves.
        String::setLanguage(QStringLiteral("de"));
        QCoreApplication::processEvents();
        // The texts are copied and English is set again before they are compared. A failing
        // comparison leaves the function at once and would otherwise leave German on for the next
        // tests.
        const QString pot = pots.first()->moneyAmountLabel()->text();
        const QString betText = bet->moneyAmountLabel()->text();
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(pot, QStringLiteral("1.234,50 $"));
        QCOMPARE(betText, QStringLiteral("2.500,50 $"));
    }

    // The dealer above the top seat covers none of the player's own cards, which are larger than
    // the others' and stand in front of his seat: sitting at the top centre, he saw his cards
    // under her picture. She covers no seat nor any card, and stays inside the window.
    void dealerLeavesTheOwnCardsSeen_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<int>("seat");
        // Five window sizes with three seats each make 15 rows. 960 by 585 is not among the sizes
        // of the layout tests; it is wider for its height than the others.
        for (const QSize c : {QSize(650, 467), QSize(800, 600), QSize(960, 585), QSize(1000, 750), QSize(1400, 950)})
            for (const int seat : {0, 2, 5})
                QTest::addRow("%dx%d, seat %d", c.width(), c.height(), seat) << c << seat;
    }
    void dealerLeavesTheOwnCardsSeen()
    {
        QFETCH(QSize, content);
        QFETCH(int, seat);
        auto model = tableIn(Situation::inHand);
        // tableIn made a table of six. The limit stands in the model and in its summary, and the
        // two have to agree; the seat positions are cleared so that none made for six seats are
        // used for ten.
        model->maxPlayers = 10;
        model->summary->maxPlayers = 10;
        model->summary->seatPositions.clear();
        // The user's player is kept aside first, because the list he stands in is replaced on the
        // next line. He goes back under the row's seat, with seat number and index equal.
        auto me = model->info->players[kMySeat];
        model->info->players = Player::generate(10);
        for (int i = 0; i < 10; ++i)
            if (i != seat) {
                model->info->players[i] = Player::createMock(i);
                // The mock players get cards too, so that at each seat there are cards the dealer
                // could cover.
                model->info->players[i]->cards = QList<Card>{Card(0, 9, false), Card(3, 4, false)};
            }
        me->seatNumber = seat;
        model->info->players[seat] = me;
        auto dealerStatus = std::make_shared<DealerStatus>();
        dealerStatus->imageURL = QStringLiteral("table_dealer_1");
        dealerStatus->dealerImage = dealerStatus->imageURL;
        model->dealerStatus = dealerStatus;
        GameViewController* game = open(content);
        // Sent once the window is there to hear it, so that it takes up the dealer's picture; the
        // layout pass below then gives her final place.
        emit model->dealerStatusChanged();
        game->refreshControls();
        QCoreApplication::processEvents();
        Anchors::layoutSubtree(game->view());
        QWidget* root = game->view();
        auto* dealer = child("dealerGirl");
        QVERIFY(shows(dealer));
        // Mapped to the window, as are the seats and cards below, because rectangles from
        // different parents cannot be compared.
        const QRect d(dealer->mapTo(root, QPoint()), dealer->size());
        QVERIFY2(root->rect().contains(d), qPrintable(QDebug::toString(d)));
        PokerPlayerCell* mine = game->gameContainerView()->mySeatCell();
        QVERIFY(mine);
        // Makes sure that the row tests what it says: if the table were turned so that the user
        // sat elsewhere, the case of the top seat would go untested.
        QCOMPARE(int(*mine->cellPosition()), seat);
        // The overlaps are collected and reported together, so one run names each covered seat and
        // card.
        QStringList faults;
        for (PokerPlayerCell* cell : game->gameContainerView()->playerCells()) {
            if (!cell->isVisible())
                continue;
            // The frame stands for the seat, and not the whole cell, which may take in more than
            // what is drawn.
            QList<QWidget*> covered{cell->playerFrameBackgroundImage()};
            for (QWidget* card : cell->cardsView()->cardViews())
                covered << card;
            for (QWidget* w : std::as_const(covered)) {
                const QRect r(w->mapTo(root, QPoint()), w->size());
                const QRect common = r & d;
                // An overlap counts when it is more than 2 pixels in both directions. One that is
                // 40 wide but 2 high is let through as edges touching.
                if (common.width() > 2 && common.height() > 2)
                    faults << QStringLiteral("%1 of seat %2 %3 under the dealer %4")
                                  .arg(QLatin1String(w->metaObject()->className())).arg(cell->tag())
                                  .arg(QDebug::toString(r), QDebug::toString(d));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (seat != 0) // elsewhere she stands in the middle, as ever
            QCOMPARE(d.center().x(), root->rect().center().x());
    }

    // The toast keeps inside the window with all of its text: in the smallest window a long
    // text wraps between words at its 20 points where it finds room so, and one far longer is set
    // smaller as well; a short one keeps its 20 points in one line.
    void toastKeepsInsideTheWindow_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("smaller");
        QTest::addColumn<bool>("wraps");
        const QString winner =
            QStringLiteral("Carmen wins $1,234.56 from the side pot with a Full House, Kings full of Sevens");
        QTest::newRow("verySmall, a winner") << QSize(650, 467) << winner << false << true;
        // This text brings a line break of its own, so two lines are its starting point and
        // wrapping means at least three.
        QTest::newRow("verySmall, two pots")
            << QSize(650, 467) << winner + QLatin1Char('\n') + winner << false << true;
        // Twelve copies joined by blanks form one line without a forced break, too long to find
        // room at 20 points.
        QTest::newRow("verySmall, very long") << QSize(650, 467) << QStringList(12, winner).join(QLatin1Char(' '))
                                              << true << true;
        QTest::newRow("medium, short") << QSize(1000, 750) << QStringLiteral("Carmen wins $6") << false << false;
    }
    void toastKeepsInsideTheWindow()
    {
        QFETCH(QSize, content);
        QFETCH(QString, text);
        QFETCH(bool, smaller);
        QFETCH(bool, wraps);
        tableIn(Situation::inHand);
        GameViewController* game = open(content);
        QWidget* root = game->view();
        game->popups()->showToast(text, 5);
        auto* label = child<PaddedLabel>("toastLabel");
        QVERIFY(label);
        // Lays the tree out again on each call, so the rectangle is that of the moment and not one
        // from before the slide.
        const auto placed = [&] {
            Anchors::layoutSubtree(root);
            return QRect(label->mapTo(root, QPoint()), label->size());
        };
        // The wait is worked out from the toast's own slide time with 100 ms to spare, so it
        // follows when that constant changes.
        QTest::qWait(int(TablePopups::kToastSlideSeconds * 1000) + 100); // slid in
        QVERIFY2(root->rect().contains(placed()), qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(label->width())
                                                                 .arg(label->height()).arg(placed().x()).arg(placed().y())));
        QCOMPARE(Fonts::sizeOf(label->font()) < 20, smaller);
        // Every line of the text shows, whole: as the label lays it out in its width (its text 2
        // in from either side), the lines are no wider than that and no more than it is high.
        const QStringList lines = labelLines(text, label->font(), label->width() - 4, label->lineBreakMode(), label->maximumNumberOfLines());
        // The text alone makes one line more than it has breaks; anything above that came from
        // wrapping. The short toast has no break, so a second line would fail it.
        QCOMPARE(lines.size() > text.count(QLatin1Char('\n')) + 1, wraps);
        // Wrapping drops the blank at a line's end, so blanks and breaks are taken out on both
        // sides. What remains must be equal, which fails as soon as a word is cut off or left out.
        QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')).remove(QLatin1Char('\n')));
        const QFontMetricsF metrics(label->font());
        for (const QString& line : lines)
            QVERIFY(metrics.horizontalAdvance(line) <= label->width() - 4);
        // The label is asked how much height its text needs at the present width; more than it has
        // would hide the last line.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    // Closing the waiting-list panel leaves its top 44 points in the window; opening it again
    // shows all of it.
    void waitingListPanel()
    {
        tableIn(Situation::watchingFull);
        GameViewController* game = open();
        WaitingListView* panel = game->controls()->waitingListView();
        QWidget* root = game->view();
        QVERIFY(shows(panel));
        // Open, the panel fills a 200 by 200 square in the window's bottom right corner.
        QCOMPARE(panel->geometry(), QRect(root->width() - 200, root->height() - 200, 200, 200));
        QTest::mouseClick(panel->exitButton(), Qt::LeftButton);
        Anchors::layoutSubtree(root);
        // The panel is moved and not shrunk: it slides down by 200 - 44 = 156, and that much of it
        // lies below the window's edge. The same button, still within reach in the top strip,
        // brings it back.
        QCOMPARE(panel->geometry(), QRect(root->width() - 200, root->height() - 44, 200, 200));
        QTest::mouseClick(panel->exitButton(), Qt::LeftButton);
        Anchors::layoutSubtree(root);
        QCOMPARE(panel->geometry(), QRect(root->width() - 200, root->height() - 200, 200, 200));
    }
};

QTEST_MAIN(TestGameViewControllerState)
#include "tst_gameviewcontrollerstate.moc"
