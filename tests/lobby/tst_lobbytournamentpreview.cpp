// The lobby's tournament preview against the local room, through its buttons: registering with
// the confirmation popup and unregistering with the money exact, the register button answering
// once to a double click, a private tournament's button disabled, the open-lobby button, and the
// preview with no entry.

#include "tst_lobbylist_fixture.h"

#include "cashier/RakeBackDialogueView.h"
#include "engine/account/UserManager.h"
#include "engine/cashier/Ticket.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/room/tickets/TicketBook.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/skin/art/SkinImages.h"
#include "support/ScreenGrab.h"
#include "lobby/LobbyPreviewTournamentView.h"
#include "lobby/LobbySectionContainerView.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/BetButton.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QLabel>

using namespace lobbytest;
using enum NotificationNames;

namespace {
constexpr int kDollar = 16;
constexpr int kAlice = 101;
constexpr int kBob = 102; // holds one Sunday Major ticket
constexpr int kMajorTicket = 501;

LobbyPreviewTournamentView* preview(const LobbyScreen& s) { return s.lobby->segmentContainerView()->previewTournament(); }

bool select(LobbyScreen& s, int id)
{
    const int row = int(s.rowIDs().indexOf(id));
    if (row < 0)
        return false;
    s.clickRow(row);
    return QTest::qWaitFor([&] { return preview(s)->tourney() && preview(s)->tourney()->tableID == id; }, 5000);
}

room::tournament::TournamentService& service(LobbyScreen& s) { return *room::tournament::TournamentService::of(*s.room.room()); }
} // namespace

class TestLobbyTournamentPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        Animations::setSpeedFactor(0);
        roomtest::RoomFixture::pristineFolder();
    }

    void registerAndUnregister_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tournamentID");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<QSizeF>("popupSize");
        QTest::newRow("sit & go") << 1 << 2001 << qint64(550) << QSizeF(300, 180);
        QTest::newRow("scheduled") << 2 << 3001 << qint64(11000) << QSizeF(300, 210);
    }

    // Register asks first (over the lobby), takes the buy-in and fee once even when clicked
    // twice, and the button then reads Unregister with the cancel image; Unregister gives back
    // exactly what was taken, at once.
    void registerAndUnregister()
    {
        QFETCH(int, mode);
        QFETCH(int, tournamentID);
        QFETCH(qint64, cost);
        QFETCH(QSizeF, popupSize);
        LobbyScreen s;
        QVERIFY(s.open(mode));
        auto options = service(s).options();
        options.computerJoinMs = -1; // the sit & go stays open
        service(s).setOptions(options);
        QVERIFY(select(s, tournamentID));
        LobbyPreviewTournamentView* p = preview(s);
        const qint64 before = s.room.room()->wallet().balance(kAlice, kDollar);
        QVERIFY(p->registerButton()->isEnabled());
        QCOMPARE(p->registerButton()->bgImage().cacheKey(), SkinImages::ctaAccent().cacheKey());
        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QVERIFY(p->popup() && p->popup()->isShowing());
        QCOMPARE(p->popup()->popupSize(), popupSize);
        testsupport::grabScreen(p, QStringLiteral("confirm"));
        QTest::mouseClick(p->popup()->registerButton(), Qt::LeftButton);
        QTest::mouseClick(p->popup()->registerButton(), Qt::LeftButton);
        QVERIFY(!p->registerButton()->isEnabled()); // until the room answers
        QTRY_VERIFY(p->registerButton()->isEnabled());
        QVERIFY(service(s).tournament(tournamentID)->isRegistered(kAlice));
        QCOMPARE(s.room.room()->wallet().balance(kAlice, kDollar), before - cost);
        QCOMPARE(p->registerButton()->attributedTitle().text, String::unregister());
        QCOMPARE(p->registerButton()->bgImage().cacheKey(), SkinImages::ctaCancel().cacheKey());
        testsupport::grabScreen(p, QStringLiteral("registered"));

        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QTest::mouseClick(p->registerButton(), Qt::LeftButton); // the second click waits
        QTRY_VERIFY(p->registerButton()->isEnabled());
        QVERIFY(!service(s).tournament(tournamentID)->isRegistered(kAlice));
        QCOMPARE(s.room.room()->wallet().balance(kAlice, kDollar), before);
        QTRY_COMPARE(UserManager::shared()->balanceUnits(kDollar), before);
        QCOMPARE(p->registerButton()->attributedTitle().text, String::register_());
    }

    // Bob holds a Sunday Major ticket: the confirmation names it and is 20 higher, the register
    // button shows the ticket; the entry takes the ticket and no money, unregistering gives it
    // back, and the tickets popup shows how many he holds each time it is shown.
    void registerWithATicket()
    {
        LobbyScreen s;
        QVERIFY(s.open(2, QStringLiteral("bob"), QStringLiteral("turn-bob-34")));
        QTRY_VERIFY(UserManager::shared()->containsTicketWithID(kMajorTicket));
        QVERIFY(select(s, 3001));
        LobbyPreviewTournamentView* p = preview(s);
        auto* tickets = BaseView::make<RakeBackDialogueView>();
        tickets->type = 1;
        tickets->refreshContent();
        tickets->show(s.lobby->view());
        const auto held = [tickets] {
            tickets->refreshContent(); // as the header's tickets button does before each showing
            const QList<BonusCell*> rows = tickets->rows();
            return rows.isEmpty() ? QStringLiteral("none") : rows.first()->typeLabel()->text() + ": " + rows.first()->availableLabel()->text();
        };
        QCOMPARE(held(), QStringLiteral("Sunday Major: 1"));
        const qint64 before = s.room.room()->wallet().balance(kBob, kDollar);
        QVERIFY(p->tourney()->registersWithTicket());
        QVERIFY(!p->registerButton()->mainImage().isNull());

        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QVERIFY(p->popup() && p->popup()->isShowing());
        QCOMPARE(p->popup()->popupSize(), QSizeF(300, 230));
        QVERIFY2(p->popup()->mainLabel()->text().contains(QStringLiteral("Sunday Major ticket")), qPrintable(p->popup()->mainLabel()->text()));
        QTest::mouseClick(p->popup()->registerButton(), Qt::LeftButton);
        QTest::mouseClick(p->popup()->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(service(s).tournament(3001)->isRegistered(kBob));
        QTRY_VERIFY(p->registerButton()->isEnabled());
        QVERIFY(service(s).tournament(3001)->entrant(kBob)->paidWithTicket);
        QCOMPARE(room::tickets::TicketBook::of(*s.room.room())->quantity(kBob, kMajorTicket), 0);
        QCOMPARE(s.room.room()->wallet().balance(kBob, kDollar), before);
        QTRY_COMPARE(held(), QStringLiteral("none"));
        QVERIFY(tickets->emptyLabel()->isVisibleTo(tickets));
        QCOMPARE(p->registerButton()->attributedTitle().text, String::unregister());
        QVERIFY(p->registerButton()->mainImage().isNull());

        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(!service(s).tournament(3001)->isRegistered(kBob));
        QTRY_COMPARE(held(), QStringLiteral("Sunday Major: 1"));
        QCOMPARE(room::tickets::TicketBook::of(*s.room.room())->quantity(kBob, kMajorTicket), 1);
        QCOMPARE(s.room.room()->wallet().balance(kBob, kDollar), before);
        QCOMPARE(UserManager::shared()->balanceUnits(kDollar), before);
        QTRY_COMPARE(p->registerButton()->attributedTitle().text, String::register_());
        QVERIFY(!p->registerButton()->mainImage().isNull());
        tickets->deleteLater();
    }

    // Cancel sends nothing and changes nothing.
    void cancelSendsNothing()
    {
        LobbyScreen s;
        QVERIFY(s.open(2));
        QVERIFY(select(s, 3001));
        LobbyPreviewTournamentView* p = preview(s);
        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QTest::mouseClick(p->popup()->cancelButton(), Qt::LeftButton);
        QVERIFY(!p->tourney()->isRegistered);
        QVERIFY(p->registerButton()->isEnabled());
        QVERIFY(!service(s).tournament(3001)->isRegistered(kAlice));
    }

    // A private tournament registers from its window only, and the description says so (where its
    // password is asked); open-lobby asks for the window and posts openTournamentTableRequested;
    // with no entry both buttons are off and the description hidden.
    void privateOpenAndNone()
    {
        LobbyScreen s;
        QVERIFY(s.open(2));
        QVERIFY(select(s, 3006));
        LobbyPreviewTournamentView* p = preview(s);
        QVERIFY(p->tourney()->registerButtonEnabled());
        QVERIFY(!p->registerButton()->isEnabled());
        QCOMPARE(p->registerButton()->bgImage().cacheKey(), SkinImages::ctaSide().cacheKey());
        QVERIFY2(p->mainLabel()->attributedText().contains(String::privateTournamentRegisterInLobby().toHtmlEscaped()),
                 qPrintable(p->mainLabel()->attributedText()));
        // The whole description shows above the buttons.
        QVERIFY(p->mainLabel()->isVisible());
        QVERIFY2(p->mainLabel()->y() + p->mainLabel()->sizeHint().height() <= p->registerButton()->y(),
                 qPrintable(QStringLiteral("%1 + %2 > %3").arg(p->mainLabel()->y()).arg(p->mainLabel()->sizeHint().height()).arg(p->registerButton()->y())));
        testsupport::grabScreen(p, QStringLiteral("private"));
        // A public one, open to register, says nothing of the kind.
        QVERIFY(select(s, 3001));
        QVERIFY(!p->mainLabel()->attributedText().contains(String::privateTournamentRegisterInLobby().toHtmlEscaped()));
        QVERIFY(select(s, 3006));
        QSignalSpy open(p, &LobbyPreviewTournamentView::openTournamentRequested);
        s.room.recorder->clear();
        QTest::mouseClick(p->openLobbyButton(), Qt::LeftButton);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.first().first().toInt(), 3006);
        QCOMPARE(s.room.recorder->count(openTournamentTableRequested), 1);
        QCOMPARE(s.room.recorder->notes.first().value<int>(), std::optional<int>(3006));
        QVERIFY(!p->mainLabel()->isHidden());
        p->setTourney(nullptr);
        QVERIFY(!p->registerButton()->isEnabled() && !p->openLobbyButton()->isEnabled());
        QVERIFY(p->mainLabel()->isHidden());
    }

    // The header's title follows a change of language, there and back, and its width the words
    // (a title made in German is not cut in English).
    void theTitleFollowsTheLanguage()
    {
        LobbyScreen s;
        String::setLanguage("de");
        QVERIFY(s.open(2));
        LobbyPreviewTournamentView* p = preview(s);
        const QString german = p->nameLabel()->text();
        String::setLanguage("en");
        QCOMPARE(german, QStringLiteral("Turnierdetails"));
        QCOMPARE(p->nameLabel()->text(), QStringLiteral("Tournament details"));
        QTRY_VERIFY(p->nameLabel()->width() >= p->nameLabel()->sizeHint().width());
    }

    // Not enough money: the toggle is refused before it is sent, with the engine's message, and
    // the button stays as it was, usable and looking it.
    void notEnoughFunds()
    {
        LobbyScreen s;
        QVERIFY(s.open(2, QStringLiteral("dave"), QStringLiteral("deal-dave-89")));
        QVERIFY(select(s, 3001));
        LobbyPreviewTournamentView* p = preview(s);
        QTest::mouseClick(p->registerButton(), Qt::LeftButton);
        QTest::mouseClick(p->popup()->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(p->window()->findChild<QivMessagePopup*>());
        QVERIFY(p->window()->findChild<QivMessagePopup*>()->mainLabel()->text().contains(String::notEnoughFunds()));
        QVERIFY(!service(s).tournament(3001)->isRegistered(104));
        QVERIFY(p->registerButton()->isEnabled());
        QCOMPARE(p->registerButton()->attributedTitle().text, String::register_());
        QCOMPARE(p->registerButton()->bgImage().cacheKey(), SkinImages::ctaAccent().cacheKey());
    }
};

QTEST_MAIN(TestLobbyTournamentPreview)
#include "tst_lobbytournamentpreview.moc"
