// Private passwords and the desktop's keyring, against the local room and a real secret service
// (run inside a private D-Bus session with an unlocked keyring, scripts/with-keyring.sh): a
// tournament password the room refuses never reaches the keyring; the one it accepts does, once
// the prompt is gone; and nothing goes to the keyring while one of the client's password prompts
// is up, since a keyring that has yet to be made or unlocked would open its own prompt and take
// the keyboard from ours.

#include "engine/room/RoomFixture.h"

#include "engine/core/CredentialStore.h"
#include "engine/core/UserDefaults.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/LobbyTable.h"
#include "tournament/TournamentViewController.h"
#include "widgets/BaseView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PasswordPrompt.h"

#include <QPointer>
#include <QProcess>
#include <QWidget>

using namespace roomtest;
using enum NotificationNames;

namespace {
constexpr int kClub = 3006; // private: "club-2026"

QString service() { return QStringLiteral("poker-passwords-test-%1").arg(QCoreApplication::applicationPid()); }

// Every item the keyring holds for the client's service, with its secret, as the desktop's own
// tool lists them.
QString keyring()
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"), {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--unlock"),
                                               QStringLiteral("server"), service()});
    if (!tool.waitForFinished(20000))
        return QStringLiteral("(secret-tool did not answer)");
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
}

bool settled()
{
    auto& store = CredentialStore::shared();
    return !store.isBusy() || QTest::qWaitFor([&] { return !store.isBusy(); }, 20000);
}
} // namespace

class TestPrivatePasswordsKeychain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        qputenv("POKER_KEYCHAIN_SERVICE", service().toUtf8());
        Animations::setSpeedFactor(0);
        RoomFixture::pristineFolder();
        // The keyring answers at all (a write of something that is no password).
        CredentialStore::shared().write(QStringLiteral("probe"), QStringLiteral("probe-value"));
        QVERIFY(settled());
        QVERIFY2(CredentialStore::shared().isBackendAvailable(), "the test keyring did not answer");
        QTRY_VERIFY2(keyring().contains(QLatin1String("probe-value")), qPrintable(keyring()));
    }

    // Wrong, then right: the wrong password is never in the keyring, nor is any password while the
    // prompt asks; the right one is, under the tournament's accepted item, after the prompt.
    void onlyTheAcceptedPasswordIsKept()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        PokerFilters::shared()->mode = wire::LobbyMode::tournaments;
        Socket::shared()->getLobbyTables({}, wire::LobbyMode::tournaments);
        QTRY_VERIFY(TableManager::shared()->lobbyTable(kClub));
        const auto club = TableManager::shared()->lobbyTable(kClub);
        TournamentViewController window(club);
        window.view()->resize(1250, 750);
        window.view()->show();
        const auto prompt = [&]() -> PasswordPrompt* {
            PasswordPrompt* p = window.passwordPrompt();
            return p && p->isShowing() ? p : nullptr;
        };

        QTRY_VERIFY(prompt());
        QTest::keyClicks(prompt()->passwordField(), QStringLiteral("club-2025"));
        QTest::mouseClick(prompt()->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(f.recorder->count(tournamentPasswordRequired), 1);
        QTRY_VERIFY(prompt() && prompt()->errorLabel()->isVisible());
        QVERIFY(settled());
        const QString whileAsked = keyring();
        QVERIFY2(!whileAsked.contains(QLatin1String("club-2025")) && !whileAsked.contains(QLatin1String("tourney.")),
                 qPrintable(whileAsked));

        QTest::keyClicks(prompt()->passwordField(), QStringLiteral("club-2026"));
        QTest::mouseClick(prompt()->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(club->details);
        QVERIFY(!prompt());
        QVERIFY(settled());
        QTRY_VERIFY2(keyring().contains(QStringLiteral("tourney.%1.accepted").arg(kClub)), qPrintable(keyring()));
        const QString after = keyring();
        QVERIFY2(after.contains(QLatin1String("club-2026")), qPrintable(after));
        QVERIFY2(!after.contains(QLatin1String("club-2025")) && !after.contains(QLatin1String(".try")), qPrintable(after));
    }

    // A password accepted while another window's prompt is up waits in memory until that prompt
    // is answered, then goes to the keyring.
    void nothingReachesTheKeyringWhileAPromptAsks()
    {
        QWidget host;
        host.resize(600, 400);
        host.show();
        auto* prompt = BaseView::make<PasswordPrompt>(PasswordPrompt::Kind::table);
        prompt->show(&host);
        QVERIFY(prompt->isShowing());
        QPointer<PasswordPrompt> asking(prompt);

        UserDefaults::setPasswordTryForTourney(3999, QStringLiteral("held-while-typing"));
        UserDefaults::setRealPasswordForTourney(3999);
        QCOMPARE(CredentialStore::shared().read(QStringLiteral("tourney.3999.accepted")),
                 std::optional<QString>(QStringLiteral("held-while-typing"))); // known at once
        QVERIFY(settled());
        QTest::qWait(200);
        QVERIFY2(!keyring().contains(QLatin1String("held-while-typing")), qPrintable(keyring()));

        QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!asking);
        QVERIFY(settled());
        QTRY_VERIFY2(keyring().contains(QLatin1String("held-while-typing")), qPrintable(keyring()));
    }
};

QTEST_MAIN(TestPrivatePasswordsKeychain)
#include "tst_privatepasswords_keychain.moc"
