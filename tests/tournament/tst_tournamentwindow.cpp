// The tournament window against the local room: what it asks for when it opens, its countdown,
// registering and unregistering through its button and popup with the money exact, a private
// tournament's password asked until the room accepts it (kept in the secret service only), the
// subscription dropped when the window closes and taken up again after a reconnection.

#include "engine/room/RoomFixture.h"

#include "engine/core/CredentialStore.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/tournament/TournamentInfo.h"
#include "engine/tournament/TournamentResult.h"
#include "engine/cashier/CurrencyManager.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "tournament/TournamentActiveTablesListCell.h"
#include "tournament/TournamentFirstContainer.h"
#include "tournament/TournamentBlindScheduleView.h"
#include "tournament/TournamentThirdContainer.h"
#include "tournament/TournamentSecondContainer.h"
#include "tournament/TournamentViewController.h"
#include "support/ScreenGrab.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/BaseView.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PasswordPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QSet>

using namespace roomtest;
using enum NotificationNames;

namespace {
constexpr int kSixMax = 2001;
constexpr int kRunningSng = 2003;
constexpr int kMajor = 3001;
constexpr int kClub = 3006; // private: "club-2026"
constexpr int kDollar = 16;
constexpr int kAlice = 101;

room::tournament::TournamentService& service(RoomFixture& f) { return *room::tournament::TournamentService::of(*f.room()); }

// The lobby's entry of a tournament, from the room's list of its kind.
std::shared_ptr<LobbyTable> entry(RoomFixture& f, int mode, int id)
{
    PokerFilters::shared()->mode = wire::LobbyMode(mode);
    const int before = f.recorder->count(lobbyTablesReceived);
    Socket::shared()->getLobbyTables({}, wire::LobbyMode(mode));
    if (!QTest::qWaitFor([&] { return f.recorder->count(lobbyTablesReceived) > before; }, 5000))
        return nullptr;
    return TableManager::shared()->lobbyTable(id);
}

struct Window {
    std::unique_ptr<TournamentViewController> controller;
    explicit Window(const std::shared_ptr<LobbyTable>& t) : controller(std::make_unique<TournamentViewController>(t))
    {
        controller->view()->resize(1250, 750);
        controller->view()->show();
    }
    // The question while it is up.
    PasswordPrompt* prompt() const
    {
        PasswordPrompt* p = controller->passwordPrompt();
        return p && p->isShowing() ? p : nullptr;
    }
};
} // namespace

class TestTournamentWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        Animations::setSpeedFactor(0);
        RoomFixture::pristineFolder();
    }

    void countdownText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("gameType");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("prefix");
        const QString en = QStringLiteral("en"), de = QStringLiteral("de");
        QTest::newRow("registration not open") << en << 2 << 1 << "Registration Begins in: ";
        QTest::newRow("registering") << en << 2 << 2 << "Tournament begins in: ";
        QTest::newRow("late registration") << en << 2 << 3 << "Late registration ends in: ";
        QTest::newRow("running") << en << 2 << 4 << "";
        QTest::newRow("sit & go") << en << 1 << 2 << "";
        QTest::newRow("prize draw") << en << 3 << 2 << "";
        QTest::newRow("German, registration not open") << de << 2 << 1 << "Anmeldung beginnt in: ";
        QTest::newRow("German, registering") << de << 2 << 2 << "Turnier beginnt in: ";
        QTest::newRow("German, late registration") << de << 2 << 3 << "Späte Anmeldung endet in: ";
    }
    void countdownText()
    {
        QFETCH(QString, language);
        QFETCH(int, gameType);
        QFETCH(int, status);
        QFETCH(QString, prefix);
        LobbyTable t;
        t.gameType = wire::LobbyMode(gameType);
        t.status = wire::TournamentStatus(status);
        t.startTime = t.lateRegistrationEnd = t.registrationOpens = QDateTime::currentDateTimeUtc().addSecs(600);
        String::setLanguage(language);
        const QString text = TournamentViewController::countdownText(t);
        String::setLanguage(QStringLiteral("en"));
        QVERIFY2(prefix.isEmpty() ? text.isEmpty() : text.startsWith(prefix) && text.size() > prefix.size(), qPrintable(text));
    }

    // Opening: the blind schedule is asked for once, the tournament is followed, its details fill
    // the panels; registering goes through the popup and takes the buy-in once, unregistering
    // gives it back at once; closing stops following the tournament.
    void registerThroughTheWindow()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto major = entry(f, 2, kMajor);
        QVERIFY(major);
        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        Window w(major);
        TournamentViewController* c = w.controller.get();
        QVERIFY(c->calledGetBlind() && c->subbed());
        QTRY_VERIFY(major->details);
        QTRY_COMPARE(c->view4()->table()->rowCount(), service(f).tournament(kMajor)->def().structure.levels.size() + 1);
        QCOMPARE(c->view2()->leftTable()->rowCount(), 25);
        QTRY_VERIFY(c->beginsInLabel()->text().startsWith("Tournament begins in: "));
        testsupport::grabScreen(c->view(), QStringLiteral("panels"));
        QVERIFY(service(f).isSubscribed(kMajor));
        QTRY_VERIFY(c->beginsInLabel()->text().startsWith("Tournament begins in: "));
        QCOMPARE(c->registerButton()->attributedTitle().text, String::register_());

        // Register: the popup first (300 x 198 in the window), then its Register, clicked twice.
        QTest::mouseClick(c->registerButton(), Qt::LeftButton);
        QVERIFY(c->popup() && c->popup()->isShowing());
        QCOMPARE(c->popup()->popupSize(), QSizeF(300, 198));
        testsupport::grabScreen(c->view(), QStringLiteral("confirm"));
        QTest::mouseClick(c->popup()->registerButton(), Qt::LeftButton);
        QTest::mouseClick(c->popup()->registerButton(), Qt::LeftButton);
        QVERIFY(SpendingControl::of(c->registerButton())->isPending());
        QTest::mouseClick(c->registerButton(), Qt::LeftButton); // waits for the room
        QTRY_VERIFY(service(f).tournament(kMajor)->isRegistered(kAlice));
        QTRY_VERIFY(!SpendingControl::of(c->registerButton())->isPending());
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 11000);
        QTRY_COMPARE(c->registerButton()->attributedTitle().text, String::unregister());
        QTRY_COMPARE(c->view2()->leftTable()->rowCount(), 26); // the live details follow

        // Unregister: at once, no popup; the buy-in and fee come back exactly.
        QTest::mouseClick(c->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(!service(f).tournament(kMajor)->isRegistered(kAlice));
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(kDollar), before);

        c->windowWillClose();
        QTRY_VERIFY(!service(f).isSubscribed(kMajor));
    }

    // The countdown shows the time left as soon as the window has the tournament, and keeps
    // ticking while the room sends the tournament's updates several times a second.
    void countdownUnderBusyUpdates()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto major = entry(f, 2, kMajor);
        QVERIFY(major);
        Window w(major);
        QVERIFY(w.controller->beginsInLabel()->text().startsWith("Tournament begins in: "));
        QTRY_VERIFY(major->details);
        // Entrants come and go five times a second: every change is an update of the window.
        auto& s = service(f);
        int updates = 0;
        const int before = f.recorder->count(tournamentInfoReceived);
        QSet<QString> shown;
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 3500) {
            QCOMPARE(updates % 2 == 0 ? s.registerPlayer(kMajor, kAlice) : s.unregisterPlayer(kMajor, kAlice), QString());
            ++updates;
            QTest::qWait(200);
            const QString text = w.controller->beginsInLabel()->text();
            QVERIFY2(text.startsWith("Tournament begins in: "), qPrintable(text));
            shown << text;
        }
        QVERIFY2(f.recorder->count(tournamentInfoReceived) - before >= 7, qPrintable(QString::number(f.recorder->count(tournamentInfoReceived) - before)));
        QVERIFY2(shown.size() >= 3, qPrintable(QStringList(shown.values()).join(" | "))); // it counted down
    }

    // A running tournament's window of 1250 x 750: the information and structure panels stand
    // from 80 to 660, the players and prizes panel from 80 to 360 and the active tables panel
    // under it from 380 to 660, whatever the lists hold, each 8 from its neighbours: the blind
    // structure covers no part of the panels beside it, so their last columns ("Amount",
    // "Chips") and their right edges show; a table id reads on one line.
    void panelsColumnsClearOfTheStructure()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto running = entry(f, 1, kRunningSng);
        QVERIFY(running);
        Window w(running);
        TournamentViewController* c = w.controller.get();
        QTRY_VERIFY(running->details);
        QTRY_VERIFY(c->view3()->leftTable()->rowCount() > 1);
        Anchors::layoutSubtree(c->view());
        QCoreApplication::processEvents();
        const auto frame = [&](QWidget* panel) { return QRect(panel->mapTo(c->view(), QPoint(0, 0)), panel->size()); };
        QCOMPARE(frame(c->view1()), QRect(QPoint(16, 80), QPoint(285, 659)));
        QCOMPARE(frame(c->view2()), QRect(QPoint(294, 80), QPoint(875, 359)));
        QCOMPARE(frame(c->view3()), QRect(QPoint(294, 380), QPoint(875, 659)));
        QCOMPARE(frame(c->view4()), QRect(QPoint(884, 80), QPoint(1233, 659)));
        for (QWidget* panel : {static_cast<QWidget*>(c->view2()), static_cast<QWidget*>(c->view3())})
            QVERIFY2(!frame(panel).intersects(frame(c->view4())), panel->metaObject()->className());
        testsupport::grabScreen(c->view(), QStringLiteral("columns"));
        const int structureLeft = c->view4()->mapTo(c->view(), QPoint(0, 0)).x();
        const auto lastColumnRight = [&](VirtualTableView* list) {
            auto* header = list->viewAtRow(0);
            int right = 0;
            for (LabelText* label : header->findChildren<LabelText*>())
                if (label->isVisible() && !label->text().isEmpty())
                    right = qMax(right, label->mapTo(c->view(), QPoint(label->width(), 0)).x());
            return right;
        };
        QVERIFY(lastColumnRight(c->view2()->rightTable()) > 0);
        QVERIFY2(lastColumnRight(c->view2()->rightTable()) <= structureLeft,
                 qPrintable(QStringLiteral("%1 > %2").arg(lastColumnRight(c->view2()->rightTable())).arg(structureLeft)));
        QVERIFY2(lastColumnRight(c->view3()->rightTable()) <= structureLeft,
                 qPrintable(QStringLiteral("%1 > %2").arg(lastColumnRight(c->view3()->rightTable())).arg(structureLeft)));
        auto* row = qobject_cast<TournamentActiveTablesListCell*>(c->view3()->leftTable()->viewAtRow(1));
        QVERIFY(row);
        LabelText* id = row->findChildren<LabelText*>().value(0);
        const QStringList ids{QString::number(row->index)};
        QVERIFY(id);
        for (LabelText* label : row->findChildren<LabelText*>())
            if (label->text() == ids.first())
                id = label;
        QCOMPARE(id->text(), QString::number(row->index));
        QVERIFY2(id->text().size() >= 7, qPrintable(id->text()));
        QCOMPARE(id->maximumNumberOfLines(), 1);
        // A label draws its text 2 points inside each side.
        const double advance = QFontMetricsF(id->font()).horizontalAdvance(id->text());
        QVERIFY2(advance <= id->width() - 4, qPrintable(QStringLiteral("%1 in %2").arg(advance).arg(id->width() - 4)));
    }

    // What the player is told at his table when his tournament is over: his place and what it
    // paid, in the tournament's money; no place known, only that it ended. Out while the others
    // play on, he is told he is out, not that the tournament ended.
    void tournamentEndedText_data()
    {
        using S = wire::TournamentStatus;
        QTest::addColumn<int>("status");
        QTest::addColumn<std::optional<int>>("place");
        QTest::addColumn<QString>("told");
        QTest::newRow("winner") << wire::toInt(S::finished) << std::optional<int>(1) << "Tournament ended.\nYour place: 1\nYour prize: %1";
        QTest::newRow("out of the money") << wire::toInt(S::finished) << std::optional<int>(3) << "Tournament ended.\nYour place: 3";
        QTest::newRow("no place heard") << wire::toInt(S::finished) << std::optional<int>() << "Tournament ended.";
        QTest::newRow("out while it plays on") << wire::toInt(S::running) << std::optional<int>(6) << "You are out of the tournament.\nYour place: 6";
        QTest::newRow("out in the money while it plays on")
            << wire::toInt(S::running) << std::optional<int>(2) << "You are out of the tournament.\nYour place: 2\nYour prize: %2";
        QTest::newRow("out in late registration") << wire::toInt(S::lateRegistration) << std::optional<int>(11)
                                                  << "You are out of the tournament.\nYour place: 11";
        // The winner's place comes only with the end, whatever the last status heard.
        QTest::newRow("winner before the status") << wire::toInt(S::running) << std::optional<int>(1)
                                                  << "Tournament ended.\nYour place: 1\nYour prize: %1";
    }
    void tournamentEndedText()
    {
        QFETCH(int, status);
        QFETCH(std::optional<int>, place);
        QFETCH(QString, told);
        Currency dollars;
        dollars.currencyID = kDollar;
        dollars.multiplier = 100;
        dollars.symbol = QStringLiteral("$");
        dollars.code = QStringLiteral("USD");
        Skin::shared()->setCurrencies({dollars});
        auto summary = std::make_shared<LobbyTable>();
        summary->status = wire::TournamentStatus(status);
        summary->myPosition = place;
        ActiveTableModel table(summary);
        table.currencyID = kDollar;
        auto info = std::make_shared<TournamentInfo>();
        info->prizes = QList<TournamentPrize>{{1, 65, 1950}, {2, 35, 1050}};
        table.tourneyInfo = info;
        if (told.contains(QLatin1String("%1")))
            told = told.arg(CurrencyManager::manager()->format(19.5, dollars));
        if (told.contains(QLatin1String("%2")))
            told = told.replace(QLatin1String("%2"), CurrencyManager::manager()->format(10.5, dollars));
        QCOMPARE(::tournamentEndedText(table), told);
    }

    // A sit & go starts when full: no countdown and no timer.
    void sitAndGoHasNoCountdown()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto sng = entry(f, 1, kSixMax);
        QVERIFY(sng);
        Window w(sng);
        QVERIFY(!w.controller->timer);
        QCOMPARE(w.controller->beginsInLabel()->text(), QString());
        QTRY_VERIFY(sng->details);
        QTest::mouseClick(w.controller->registerButton(), Qt::LeftButton);
        QCOMPARE(w.controller->popup()->popupSize(), QSizeF(300, 180));
    }

    // A private tournament: the password is asked for, a wrong one is refused and asked again, the
    // right one opens the details; the password is kept in the secret service, never in the
    // settings file; the register button then works from the window.
    void privateTournamentPassword()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto club = entry(f, 2, kClub);
        QVERIFY(club && club->isPasswordProtected);
        Window w(club);
        QVERIFY(!w.controller->subbed());
        QTRY_VERIFY(w.prompt());
        QVERIFY(w.prompt()->isVisible());
        QCOMPARE(w.prompt()->passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(w.prompt()->errorLabel()->isHidden());
        // The client's own popup, inside the window: no dialog window of the system.
        QCOMPARE(w.prompt()->window(), w.controller->view()->window());
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QDialog*>(top) || !top->isVisible());
        // The empty field can be seen: its middle is not the panel's colour just above it.
        const QRect field = w.prompt()->passwordField()->geometry();
        const QImage shot = w.prompt()->containerView()->grab().toImage();
        QVERIFY(shot.pixelColor(field.center()) != shot.pixelColor(field.center().x(), field.top() - 4));
        f.recorder->clear();
        QTest::keyClicks(w.prompt()->passwordField(), QStringLiteral("club-2025"));
        QTest::mouseClick(w.prompt()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(f.recorder->count(tournamentPasswordRequired), 1);
        // Wrong: the window stays, says so and asks again.
        QTRY_VERIFY(w.prompt() && w.prompt()->isVisible());
        QVERIFY(w.controller->view()->isVisible());
        QCOMPARE(w.prompt()->errorLabel()->text(), String::tournamentPasswordWrong());
        QVERIFY(w.prompt()->errorLabel()->isVisible());
        QVERIFY(w.prompt()->passwordField()->text().isEmpty());
        testsupport::grabScreen(w.controller->view(), QStringLiteral("wrong-password"));
        QVERIFY(!club->details);
        for (const QString& item : {QStringLiteral("try"), QStringLiteral("accepted")}) // a refused password is kept nowhere
            QCOMPARE(CredentialStore::shared().read(QStringLiteral("tourney.%1.%2").arg(kClub).arg(item)), std::nullopt);
        QTest::keyClicks(w.prompt()->passwordField(), QStringLiteral("club-2026"));
        QTest::mouseClick(w.prompt()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(club->details);
        QTRY_VERIFY(w.controller->subbed()); // the refresh follows it without the password
        QCOMPARE(CredentialStore::shared().read(QStringLiteral("tourney.%1.accepted").arg(kClub)), std::optional<QString>("club-2026"));
        QCOMPARE(CredentialStore::shared().read(QStringLiteral("tourney.%1.try").arg(kClub)), std::nullopt); // only what the room took
        QFile settings(f.folder() + QStringLiteral("/settings.ini"));
        if (settings.open(QIODevice::ReadOnly))
            QVERIFY(!settings.readAll().contains("club-2026"));

        const qint64 before = f.room()->wallet().balance(kAlice, kDollar);
        QTest::mouseClick(w.controller->registerButton(), Qt::LeftButton);
        QVERIFY(w.controller->popup()->isShowing());
        QTest::mouseClick(w.controller->popup()->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(service(f).tournament(kClub)->isRegistered(kAlice));
        QCOMPARE(f.room()->wallet().balance(kAlice, kDollar), before - 5500);
    }

    // Cancelling the password closes the window; a window closed before the question comes up
    // never asks it.
    void cancellingThePasswordLeaves()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto club = entry(f, 2, kClub);
        {
            Window w(club);
            QSignalSpy closed(w.controller.get(), &TournamentViewController::closed);
            QTRY_VERIFY(w.prompt() && w.prompt()->isVisible());
            QTest::mouseClick(w.prompt()->cancelButton(), Qt::LeftButton);
            QCOMPARE(closed.size(), 1);
        }
        {
            auto w = std::make_unique<Window>(club);
            w->controller->windowWillClose();
            w.reset();
            QTest::qWait(600); // past the question's delay
            for (QWidget* widget : QApplication::allWidgets())
                QVERIFY(!qobject_cast<PasswordPrompt*>(widget));
        }
    }

    // The question's title and line read in the player's language, the tournament's as the
    // table's.
    void passwordPromptReadsInThePlayersLanguage_data()
    {
        QTest::addColumn<PasswordPrompt::Kind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        QTest::newRow("tournament") << PasswordPrompt::Kind::tournament << QStringLiteral("Turnierpasswort")
                                    << QStringLiteral("Turnierpasswort eingeben");
        QTest::newRow("table") << PasswordPrompt::Kind::table << QStringLiteral("Private Tische")
                               << QStringLiteral("Bitte das Tischpasswort eingeben");
    }
    void passwordPromptReadsInThePlayersLanguage()
    {
        QFETCH(PasswordPrompt::Kind, kind);
        QFETCH(QString, title);
        QFETCH(QString, line);
        String::setLanguage(QStringLiteral("de"));
        QWidget host;
        host.resize(600, 400);
        host.show();
        auto* prompt = BaseView::make<PasswordPrompt>(kind);
        prompt->show(&host);
        const QString shownTitle = prompt->titleLabel()->text();
        const auto* informative = prompt->findChild<LabelText*>(QStringLiteral("informativeLabel"));
        const QString shownLine = informative ? informative->text() : QString();
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownLine, line);
    }

    // After the link comes back the window asks for the schedule and follows the tournament
    // again.
    void reconnectionSubscribesAgain()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        const auto major = entry(f, 2, kMajor);
        Window w(major);
        QTRY_VERIFY(major->details);
        f.recorder->clear();
        w.controller->connectionStatusChanged(ConnectionStatus::connecting);
        QVERIFY(major->details);
        w.controller->connectionStatusChanged(ConnectionStatus::loggedIn);
        QTRY_COMPARE(f.recorder->count(blindScheduleReceived), 1);
        QTRY_COMPARE(f.recorder->count(tournamentInfoReceived), 1);
        QVERIFY(major->details);
    }
};

QTEST_MAIN(TestTournamentWindow)
#include "tst_tournamentwindow.moc"
