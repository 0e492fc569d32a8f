// The account panels: the rank popup's figures and bar, the profile panel, the bonus popup, and
// the whole road on the local room: a demo player plays hands with rake at two tables, sees his
// rank progress move, unlocks a gift, then logs out from the profile panel while seated.

#include "account/LobbyProfileView.h"
#include "account/RankView.h"
#include "cashier/RakeBackDialogueView.h"
#include "engine/account/PlayerLevelStatus.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/cashier/Gift.h"
#include "engine/cashier/Ticket.h"
#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/table/LobbyTableList.h"
#include "engine/room/store/Ledger.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/BuyChipsManager.h"
#include "engine/table/Player.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "support/TableManagerTestAccess.h"
#include "lobby/LobbyTopHeader.h"
#include "support/EngineTestState.h"
#include "support/ScreenGrab.h"
#include "support/RunningClient.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/BuyChipsPopup.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/window/GameViewController.h"
#include "table/window/TableContainerView.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QTemporaryDir>

namespace {

constexpr int alice = 101;
constexpr int dollars = 16;

Currency dollar()
{
    Currency c;
    c.currencyID = dollars;
    c.displayName = QStringLiteral("Dollar");
    c.code = QStringLiteral("USD");
    c.symbol = QStringLiteral("$");
    c.multiplier = 100;
    return c;
}

QString money(qint64 units) { return CurrencyManager::manager()->format(units / 100.0, dollar(), true, false, true); }

// A level as the room would send it.
PlayerLevelStatus level(int progressPercent)
{
    PlayerLevelStatus s;
    s.currencyID = dollars;
    s.levelName = QStringLiteral("Silver");
    s.levelColor = QColor(0xc0, 0xc0, 0xc0);
    s.rakePaid = 12345;
    s.rakebackEarned = 1851;
    s.rakebackPercent = 10;
    s.rakeRequired = 0;
    s.level.nextLevelString = QStringLiteral("Gold");
    s.level.nextLevelColor = QColor(0xff, 0xd7, 0x00);
    s.nextLevelPercent = 12.5;
    s.rakebackProgress = 250;
    s.progressPercent = progressPercent;
    return s;
}

std::shared_ptr<ActiveTableModel> tableOf(GameViewController* c) { return TableManagerTestAccess::writable(c->currentTableID()); }
std::shared_ptr<Player> me(GameViewController* c)
{
    const auto table = tableOf(c);
    return table && table->info ? table->info->myPlayer() : nullptr;
}
template <class T>
T* shown(QWidget* root, const QString& name)
{
    T* w = root->findChild<T*>(name);
    return w && w->isVisible() ? w : nullptr;
}

// She takes an empty seat of the table window and buys in for the minimum, until her seat holds
// chips. A step that does not happen fails the test: callers return when
// QTest::currentTestFailed().
void sitAndBuyTheMinimum(GameViewController* c)
{
    QTRY_VERIFY_WITH_TIMEOUT(tableOf(c) && tableOf(c)->info, 10000);
    QVERIFY(testsupport::RunningClient::sitThroughAnEmptySeat(c->view(), [&] { return me(c) != nullptr; }));
    Button* buy = nullptr;
    QTRY_VERIFY(buy = shown<Button>(c->view(), QStringLiteral("buyChipsBtn")));
    QTest::mouseClick(buy, Qt::LeftButton);
    BuyChipsPopup* popup = nullptr;
    QTRY_VERIFY((popup = c->view()->findChild<BuyChipsPopup*>()) && popup->isShown());
    QTest::mouseClick(popup->minButton(), Qt::LeftButton);
    QTest::mouseClick(popup->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(me(c) && me(c)->chips > 0, 10000);
}

} // namespace

class TestAccountPanels : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    testsupport::RunningClient client_;
    int file_ = 0;

    // POKER_GRAB_DIR=/some/folder keeps what the player sees at each stop of the road.
    void grab(const QString& name) const { testsupport::grabScreen(client_.delegate->mainWindow(), name); }

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qunsetenv("DBUS_SESSION_BUS_ADDRESS"); // no secret service: the login stays in memory
        qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom account panels test");
        Animations::setSpeedFactor(0);
    }
    void init()
    {
        qputenv("POKER_ROOM_DIR", dir_.filePath(QStringLiteral("room%1").arg(file_)).toLocal8Bit());
        testsupport::EngineTestState::reset(dir_.filePath(QStringLiteral("settings%1.ini").arg(++file_)));
        Skin::shared()->setCurrencies({dollar()});
        Skin::shared()->setSelectedCurrency(dollars);
    }
    void cleanup()
    {
        client_.delegate.reset();
        DialogFactory::shared()->hide();
        Skin::shared()->setSkinID(SkinIDs::house);
    }

    // The bar is the track's width times the progress, as it comes.
    void rankBarFollowsTheProgress_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("width"); // of a 450-wide track
        QTest::newRow("nothing") << 0 << 0;
        QTest::newRow("partial") << 37 << 167;
        QTest::newRow("full") << 100 << 450;
        QTest::newRow("zero-span rank: full") << 100 << 450;
        QTest::newRow("over: past the track, clipped by it") << 150 << 675;
        QTest::newRow("below zero: none") << -20 << 0;
    }
    void rankBarFollowsTheProgress()
    {
        QFETCH(int, percent);
        QFETCH(int, width);
        QWidget host;
        host.resize(490, 300);
        host.show();
        auto* popup = BaseView::make<RankView>();
        UserManager::shared()->playerLevels.insert(dollars, level(percent));
        popup->show(&host);
        popup->updateRank();
        ProgressView* bar = popup->rakeBackView();
        QTRY_COMPARE(bar->width(), 450); // 20 in from either side
        QTRY_COMPARE(bar->progressBar()->width(), width);
        QCOMPARE(bar->progressBar()->backgroundColor(), QColor(0xc0, 0xc0, 0xc0));
        QCOMPARE(bar->progressBar()->height(), bar->height());
        // Opened again with another figure, the bar follows.
        UserManager::shared()->playerLevels.insert(dollars, level(50));
        popup->updateRank();
        QTRY_COMPARE(bar->progressBar()->width(), 225);
        UserManager::shared()->playerLevels.clear();
    }

    void percentagesKeepADecimalPoint_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 10.0 << "10.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("shortest form") << 27.55 << "27.55";
        QTest::newRow("a third") << 100.0 / 3 << "33.333333333333336";
    }
    void percentagesKeepADecimalPoint()
    {
        QFETCH(double, percent);
        QFETCH(QString, text);
        QCOMPARE(RankView::percentText(percent), text);
    }

    // Every line in the selected currency's units; the rank and the bar in the rank's colour,
    // the next rank in its own; no level for the currency changes nothing.
    void rankLinesShowTheLevel()
    {
        QWidget host;
        host.resize(490, 300);
        host.show();
        auto* popup = BaseView::make<RankView>();
        popup->show(&host);
        popup->updateRank(); // no level yet: the fixed texts only
        QVERIFY(popup->rakePaidLbl()->attributedText().isEmpty());
        UserManager::shared()->playerLevels.insert(dollars, level(40));
        popup->updateRank();
        QCOMPARE(popup->unrankedLbl()->text(), QStringLiteral("Silver"));
        QVERIFY(popup->rakePaidLbl()->attributedText().contains(money(12345).toHtmlEscaped()));
        QVERIFY(money(12345).contains(QStringLiteral("123.45")));
        QVERIFY(popup->rakebackEarnedLbl()->attributedText().contains(money(1851).toHtmlEscaped()));
        QVERIFY(popup->rakebackLevelLbl()->attributedText().contains(QStringLiteral("10.0 %")));
        QVERIFY(popup->nextRankLbl()->attributedText().contains(QStringLiteral("<br>Gold (12.5 %)")));
        QVERIFY(popup->nextRankLbl()->attributedText().contains(QColor(0xff, 0xd7, 0x00).name()));
        QVERIFY(popup->rakeBackProgressLbl()->attributedText().contains(money(250).toHtmlEscaped()));
        QVERIFY(popup->rakeRequiredToKeepRankLbl()->attributedText().contains(QStringLiteral("<br>")));
        // Another currency without a level: the lines stay.
        Skin::shared()->setSelectedCurrency(18);
        const QString before = popup->rakePaidLbl()->attributedText();
        popup->updateRank();
        QCOMPARE(popup->rakePaidLbl()->attributedText(), before);
        UserManager::shared()->playerLevels.clear();
    }

    // Skin 113 shows the rank button, "Rank" until the first levels; a level event for levels
    // without the selected currency disables it and keeps its title.
    void profilePanelRankButton()
    {
        Skin::shared()->setSkinID(SkinIDs::royalFlushClub);
        QWidget host;
        auto* panel = BaseView::make<LobbyProfileView>();
        panel->setParent(&host);
        panel->resize(330, 174);
        host.show();
        QVERIFY(panel->rankButton()->isVisible());
        QVERIFY(panel->rankButton()->isEnabled());
        QCOMPARE(panel->nameLabel()->text(), String::unknownPlayer());
        // Available and on tables; no points row, which would always be empty.
        QCOMPARE(panel->cells().size(), 2);
        for (LobbyProfileViewCell* cell : panel->cells())
            QVERIFY(cell->mainLabel()->text() != String::points());
        UserManager::shared()->playerLevels.insert(dollars, level(10));
        postNotification(NotificationNames::playerRankChanged);
        QVERIFY(panel->rankButton()->isEnabled());
        Skin::shared()->setSelectedCurrency(22);
        postNotification(NotificationNames::playerRankChanged);
        QTRY_VERIFY(!panel->rankButton()->isEnabled());
        UserManager::shared()->playerLevels.clear();

        Skin::shared()->setSkinID(SkinIDs::blueFelt);
        auto* other = BaseView::make<LobbyProfileView>();
        other->setParent(&host);
        other->show();
        QVERIFY(!other->rankButton()->isVisible());
    }

    // The balance rows fill the panel below its header, the divider under the last one at the
    // panel's bottom edge: no empty band is left under them.
    void profileRowsFillThePanel()
    {
        QWidget host;
        auto* panel = BaseView::make<LobbyProfileView>();
        panel->setParent(&host);
        panel->resize(330, 174);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QList<LobbyProfileViewCell*> cells = panel->cells();
        QVERIFY(!cells.isEmpty());
        QTRY_COMPARE(cells.last()->mapTo(panel, QPoint(0, cells.last()->height())).y(), panel->height());
        QCOMPARE(cells.first()->mapTo(panel, QPoint()).y(), LobbyProfileView::headerHeight);
        for (LobbyProfileViewCell* cell : cells)
            QVERIFY(cell->height() >= LobbyProfileView::rowHeight);
    }

    void bonusPopupRows_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("emptyText");
        QTest::newRow("no tickets") << SkinIDs::house << 1 << true << String::youHaveNoTickets();
        QTest::newRow("no gifts") << SkinIDs::house << 0 << true << String::youDontHaveAnyBonuses();
        QTest::newRow("no rakeback on 113") << SkinIDs::royalFlushClub << 0 << true << String::noRakebackAvaliable();
        QTest::newRow("a ticket") << SkinIDs::house << 1 << false << QString();
        QTest::newRow("a gift") << SkinIDs::blueFelt << 0 << false << QString();
    }
    void bonusPopupRows()
    {
        QFETCH(int, skin);
        QFETCH(int, type);
        QFETCH(bool, empty);
        QFETCH(QString, emptyText);
        Skin::shared()->setSkinID(skin);
        Skin::shared()->setCurrencies({dollar()});
        auto* um = UserManager::shared();
        um->selectedCurrencyGifts.clear();
        um->tickets.clear();
        if (!empty) {
            auto gift = std::make_shared<Gift>();
            gift->giftID = 701;
            gift->type.textLabel = QStringLiteral("Welcome Bonus");
            gift->amount = 2500;
            gift->currencyID = dollars;
            um->selectedCurrencyGifts << gift;
            auto ticket = std::make_shared<Ticket>();
            ticket->name = QStringLiteral("Sunday Major");
            ticket->quantity = 2;
            ticket->currencyID = dollars;
            ticket->value = 10;
            um->tickets << ticket;
        }
        QWidget host;
        host.resize(800, 600);
        auto* popup = BaseView::make<RakeBackDialogueView>();
        popup->type = type;
        popup->refreshContent();
        popup->show(&host);
        QCOMPARE(popup->emptyLabel()->isVisibleTo(popup), empty);
        QCOMPARE(popup->bonusTopView()->middleLabel()->isVisibleTo(popup), type == 1);
        if (empty) {
            QCOMPARE(popup->emptyLabel()->text(), emptyText);
            QVERIFY(popup->rows().isEmpty());
        } else {
            QCOMPARE(popup->rows().size(), 1);
            BonusCell* row = popup->rows().first();
            QCOMPARE(row->height(), RakeBackDialogueView::rowHeight);
            if (type == 1) {
                QCOMPARE(popup->bonusTopView()->leftLabel()->text(), String::ticketName());
                const auto ticketMoney = [](double v) { return CurrencyManager::manager()->format(v, dollar(), true, false, false); };
                QCOMPARE(row->valueLabel()->text(), ticketMoney(10) + QStringLiteral(" + ") + ticketMoney(1) + QStringLiteral(" "));
                QCOMPARE(row->availableLabel()->text(), QStringLiteral("2"));
                QVERIFY(!row->unlockButton()->isVisibleTo(row));
            } else {
                QCOMPARE(row->typeLabel()->text(), QStringLiteral("Welcome Bonus"));
                QCOMPARE(row->availableLabel()->text(), money(2500));
                QVERIFY(row->unlockButton()->isVisibleTo(row));
            }
        }
        um->selectedCurrencyGifts.clear();
        um->tickets.clear();
    }

    // "On tables" is the chips she has at her tables now, as her seat shows them: after the
    // buy-in, with chips bought during a hand, and after every hand that moved them (no
    // balance of hers changes then).
    void onTablesAreHerStacksNow()
    {
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        AppDelegate* app = client_.delegate.get();
        auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        const auto onTables = [panel] { return panel->cells().value(1) ? panel->cells().at(1)->amountLabel()->text() : QString(); };
        QCOMPARE(onTables(), QStringLiteral("$0"));
        const LobbyTableList& list = client_.lobby()->filteredTables();
        for (int row = 0; row < list.size(); ++row)
            if (list.tableID(row) == 1001) // Aurora, $0.25/$0.50, with computer players
                client_.doubleClickRow(row);
        QTRY_COMPARE(app->pokerControllers().size(), 1);
        GameViewController* c = app->pokerControllers().constFirst();
        sitAndBuyTheMinimum(c);
        if (QTest::currentTestFailed())
            return;
        const Currency currency = Skin::shared()->currency(dollars);
        const auto herStack = [&] { return Amount::format(me(c) ? me(c)->chips + me(c)->pendingChips : 0, currency); };
        QTRY_COMPARE(onTables(), herStack());

        // Chips she buys while a hand is in play wait beside her stack until it ends: they are
        // on the table already (her balance has dropped).
        const auto myTurn = [&] {
            auto* bar = shown<BettingView>(c->view(), QStringLiteral("bettingView"));
            return tableOf(c) && bar && tableOf(c)->showBettingButtons() && bar->callButton()->isVisible();
        };
        QTRY_VERIFY_WITH_TIMEOUT(myTurn(), 30000);
        const qint64 balance = UserManager::shared()->balanceUnits(dollars);
        const qint64 more = 100;
        QVERIFY(BuyChipsManager(tableOf(c)).maxUnits() >= more);
        Socket::shared()->buyChips(c->currentTableID(), more, -1);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(dollars), balance - more);
        QCOMPARE(me(c)->pendingChips, more);
        QCOMPARE(onTables(), herStack());
        grab(QStringLiteral("on-tables-during-hand"));

        // She calls whenever asked until a hand has moved her chips; the panel follows.
        const qint64 boughtIn = me(c)->chips;
        QVERIFY(QTest::qWaitFor(
            [&] {
                auto* bar = shown<BettingView>(c->view(), QStringLiteral("bettingView"));
                if (tableOf(c) && bar && tableOf(c)->showBettingButtons() && bar->callButton()->isVisible())
                    QTest::mouseClick(bar->callButton(), Qt::LeftButton);
                return me(c) && me(c)->chips != boughtIn;
            },
            60000));
        QTRY_COMPARE(onTables(), herStack());
        grab(QStringLiteral("on-tables"));
    }

    // The rank button follows the currency the lobby shows: carol plays chips (no rank in them)
    // and has one in dollars; choosing dollars, then chips again, shows each currency's rank.
    void rankFollowsTheSelectedCurrency()
    {
        client_.startLoggedIn(QStringLiteral("carol"), QStringLiteral("flop-carol-55"));
        if (QTest::currentTestFailed())
            return;
        auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        auto* um = UserManager::shared();
        QTRY_VERIFY(um->playerLevels.contains(dollars));
        const int chips = 18;
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, chips);
        QVERIFY(!um->playerLevels.contains(chips));
        QVERIFY(!panel->rankButton()->isEnabled());

        Socket::shared()->selectCurrency(dollars);
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, dollars);
        QTRY_VERIFY(panel->rankButton()->isEnabled());
        QCOMPARE(panel->rankButton()->attributedTitle().text, um->playerLevels.value(dollars).levelName);

        Socket::shared()->selectCurrency(chips);
        QTRY_COMPARE(Skin::shared()->selectedCurrency().currencyID, chips);
        QTRY_VERIFY(!panel->rankButton()->isEnabled());
    }

    // The road of the issue, through the widgets on the local room.
    void rakeRankGiftAndLogoutWhileSeated()
    {
        const int skin = qEnvironmentVariableIntValue("POKER_SKIN") > 0 ? qEnvironmentVariableIntValue("POKER_SKIN")
                                                                       : SkinIDs::royalFlushClub;
        UserDefaults::setSkinID(skin);
        Skin::shared()->setSkinID(skin);
        client_.startLoggedIn();
        if (QTest::currentTestFailed())
            return;
        AppDelegate* app = client_.delegate.get();
        room::Room* r = client_.room();
        // Her login remembered, as the login screen keeps it when asked to.
        UserDefaults::saveCredentials({QStringLiteral("alice"), QStringLiteral("river-alice-21")});
        QTRY_VERIFY(UserDefaults::credentials().has_value());
        auto* um = UserManager::shared();
        // Earlier this month alice paid $4.99 of rake: one cent more unlocks her welcome bonus.
        r->rakePaid(alice, dollars, 499);
        QTRY_COMPARE(um->playerLevels.value(dollars).rakePaid, 499);
        const int progressBefore = um->playerLevels.value(dollars).progressPercent;
        QCOMPARE(progressBefore, 49); // of the way to Silver
        auto* panel = client_.lobby()->view()->findChild<LobbyProfileView*>();
        QVERIFY(panel);
        QCOMPARE(panel->rankButton()->isVisible(), skin == SkinIDs::royalFlushClub);
        QVERIFY(panel->rankButton()->isEnabled());
        grab(QStringLiteral("1-profile"));

        // Two dollar tables, one of them raked (Boreal).
        const QList<int> wanted{1002, 1001};
        const LobbyTableList& list = client_.lobby()->filteredTables();
        for (int id : wanted)
            for (int row = 0; row < list.size(); ++row)
                if (list.tableID(row) == id)
                    client_.doubleClickRow(row);
        QTRY_COMPARE(app->pokerControllers().size(), 2);
        const QList<GameViewController*> tables = app->pokerControllers();
        for (GameViewController* c : tables) {
            sitAndBuyTheMinimum(c);
            if (QTest::currentTestFailed())
                return;
        }

        // Call or check whenever asked, until she has paid rake at Boreal.
        QVERIFY(QTest::qWaitFor(
            [&] {
                for (GameViewController* c : tables) {
                    const auto table = tableOf(c);
                    auto* bar = shown<BettingView>(c->view(), QStringLiteral("bettingView"));
                    if (table && bar && table->showBettingButtons() && bar->callButton()->isVisible())
                        QTest::mouseClick(bar->callButton(), Qt::LeftButton);
                }
                return um->playerLevels.value(dollars).rakePaid > 499;
            },
            180000));
        const PlayerLevelStatus moved = um->playerLevels.value(dollars);
        QVERIFY(moved.progressPercent >= progressBefore);
        // The rank popup from the profile panel shows the new figure.
        if (skin == SkinIDs::royalFlushClub)
            QTest::mouseClick(panel->rankButton(), Qt::LeftButton);
        else
            client_.lobby()->rankTapped(); // the button is 113's only

        RankView* rank = client_.lobby()->rankView();
        QVERIFY(rank);
        // The figure when the popup filled itself (more rake may have come since).
        QTRY_VERIFY(rank->rakePaidLbl()->attributedText().contains(String::rakePaid()));
        qint64 shown = -1;
        for (qint64 rake = moved.rakePaid; rake <= um->playerLevels.value(dollars).rakePaid && shown < 0; ++rake)
            if (rank->rakePaidLbl()->attributedText().contains(money(rake).toHtmlEscaped()))
                shown = rake;
        QVERIFY2(shown >= moved.rakePaid, qPrintable(rank->rakePaidLbl()->attributedText()));
        QCOMPARE(rank->unrankedLbl()->text(), um->playerLevels.value(dollars).levelName);
        grab(QStringLiteral("2-rank"));
        QTest::mouseClick(rank->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!rank->isShowing());

        // The welcome bonus unlocks from the bonus popup: exactly $25 more in the wallet.
        LobbyTopHeader* header = app->rootController()->topHeaderView;
        if (header->rakebackButton()->isVisible())
            QTest::mouseClick(header->rakebackButton(), Qt::LeftButton);
        else
            app->toggleRakeback(); // a skin without the header's button: the status-area menu's way
        RakeBackDialogueView* bonuses = app->rakeBackView();
        QTRY_VERIFY(bonuses->isShowing());
        BonusCell* welcome = nullptr;
        QTRY_VERIFY([&] {
            for (BonusCell* row : bonuses->rows())
                if (row->gift() && row->gift()->giftID == 701)
                    return bool(welcome = row);
            return false;
        }());
        grab(QStringLiteral("3-bonuses"));
        const qint64 before = r->wallet().balance(alice, dollars);
        const auto messagesShown = [app] {
            const auto popups = app->rootController()->view()->findChildren<QivMessagePopup*>();
            return std::count_if(popups.begin(), popups.end(), [](QivMessagePopup* p) { return p->isShowing(); });
        };
        const auto shownBefore = messagesShown();
        QTest::mouseClick(welcome->unlockButton(), Qt::LeftButton);
        QTest::mouseClick(welcome->unlockButton(), Qt::LeftButton); // the second click of a double click
        QTRY_COMPARE(r->wallet().balance(alice, dollars), before + 2500);
        QTRY_VERIFY(messagesShown() > shownBefore); // the success message
        QCOMPARE(r->wallet().balance(alice, dollars), before + 2500); // once
        grab(QStringLiteral("4-unlocked"));
        QTRY_COMPARE(um->balanceUnits(dollars), before + 2500);
        QTRY_VERIFY([bonuses] {
            const QList<BonusCell*> rows = bonuses->rows();
            return std::none_of(rows.begin(), rows.end(), [](BonusCell* row) { return row->gift() && row->gift()->giftID == 701; });
        }());
        bonuses->hide();
        QTRY_VERIFY(!bonuses->isShowing());
        DialogFactory::shared()->hide();
        for (auto* message : app->rootController()->view()->findChildren<QivMessagePopup*>())
            message->hide();

        // Log out from the profile panel while seated at both tables.
        QTest::mouseClick(panel->logoutButton(), Qt::LeftButton);
        LogoutPopup* logout = panel->logoutPopup();
        QTRY_VERIFY(logout->isShowing());
        grab(QStringLiteral("5-logout"));
        QTest::mouseClick(logout->logoutButton(), Qt::LeftButton);
        QTRY_VERIFY(client_.login());
        QVERIFY(!um->isLoggedIn());
        QVERIFY(!UserDefaults::credentials().has_value());
        QTRY_COMPARE(app->pokerControllers().size(), 0);
        // Every chip back in her wallet once the hands in play have ended.
        QTRY_VERIFY_WITH_TIMEOUT(r->wallet().held(room::store::Holder::atTables(alice), dollars) == 0, 30000);
        QTRY_VERIFY(!r->sessionPlayerID());

        // A new login works.
        LoginViewController* login = client_.login();
        login->userTF->clear();
        login->passTF->clear();
        QTest::mouseClick(login->userTF, Qt::LeftButton);
        QTest::keyClicks(login->userTF, QStringLiteral("alice"));
        QTest::mouseClick(login->passTF, Qt::LeftButton);
        QTest::keyClicks(login->passTF, QStringLiteral("river-alice-21"));
        QTest::mouseClick(login->loginButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(um->isLoggedIn(), 10000);
        QTRY_VERIFY(qobject_cast<PokerRootController*>(app->mainWindow()->contentViewController()));
        QTRY_VERIFY(um->playerLevels.value(dollars).rakePaid >= moved.rakePaid);
    }
};

QTEST_MAIN(TestAccountPanels)
#include "tst_accountpanels.moc"
