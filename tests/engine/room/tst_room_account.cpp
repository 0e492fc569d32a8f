/*
 * Exercises a room and its client engine together in one process: logins, sessions, passwords,
 * codes, balances, avatars, and a room started on a damaged folder. Apart from the checks of key
 * derivation and avatar bytes, a test builds a RoomFixture, sends commands through the shared
 * Socket and waits with the QTRY macros for the answers. It then compares the recorder's
 * notifications and the client's singletons with what the room itself holds. Many checks compare
 * the whole event list, so the recorder has to be emptied before the command under test, not after
 * it.
 */
#include "engine/room/RoomFixture.h"
#include "engine/room/HandMadePng.h"

#include "engine/core/WarningMessage.h"
#include "engine/skin/Skin.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/room/accounts/Pbkdf2.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentService.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QSignalSpy>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QJsonDocument>
#include <QJsonArray>
#include <algorithm>
#include <QRegularExpression>

using namespace roomtest;
using enum NotificationNames;

namespace {
// Takes the first id in the order of ringIDs() whose table is not private. The result 0 stands for
// none, which is why activeTablesFollowTheSession checks for an id above 0 before it joins.
int firstPublicRing(RoomFixture& f)
{
    auto& d = f.room()->tableDirectory();
    for (int id : d.ringIDs())
        if (!d.ring(id)->isPrivate())
            return id;
    return 0;
}

// Encodes in memory: the buffer writes straight into bytes. The format has to be named, because a
// buffer has no file name whose ending could tell it.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A new QImage holds uninitialised pixels, so the fill is what makes the content predictable.
// Since the colour is the same each time, two pictures in one format differ by their size alone;
// avatarUploadAndServe uses three sizes to get three different pictures.
QImage picture(int w, int h, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(Qt::darkGreen);
    return image;
}

} // namespace

// Qt Test runs these private slots in the order they are declared, and a slot ending in _data
// fills the rows for the slot of the same name, which then runs once for each row. A failing
// QVERIFY or QCOMPARE leaves the slot at once, so later steps may rely on what was checked before
// them.
class TestRoomAccount : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the tests. The variable is set ahead of the fixture's first use, so code
    // that reads it later in this process finds it from the start.
    void initTestCase()
    {
        testsupport::EngineTestState::initTestCase();
        qputenv("POKER_TEST", "1");
        RoomFixture::pristineFolder();
    }

    // Pins the derivation to known results, so that a change in it cannot go unnoticed and lock
    // out accounts whose hashes are already stored. The arguments are password, salt, iterations
    // and length; 64 bytes take two SHA-256 blocks of 32, so joining blocks is covered too, once
    // with a single iteration and once with 80000.
    void pbkdf2MatchesPublishedVectors()
    {
        using room::accounts::pbkdf2Sha256;
        QCOMPARE(pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
                 QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
        QCOMPARE(pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
                 QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                            "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
        // The hash goes through its text form and back, so that text has to carry whatever
        // verify() needs besides the password. "Secret" against "secret" shows that case counts.
        const auto h = room::accounts::PasswordHash::create("secret", 1000);
        const auto back = room::accounts::PasswordHash::fromString(h.toString());
        QVERIFY(back.verify("secret"));
        QVERIFY(!back.verify("Secret"));
        // The right prefix is not enough: with "x" and empty fields behind it, the text has to
        // give an invalid hash.
        QVERIFY(!room::accounts::PasswordHash::fromString("pbkdf2-sha256$x$$").isValid());
    }

    // Searches the raw bytes of the files while the room is still open. In SQLite's write-ahead
    // mode recent commits can stand in the log only, so the database file alone would not show
    // everything; a log that does not exist is skipped.
    void dataFileKeepsNoPasswordInClear()
    {
        RoomFixture f;
        QByteArray text;
        for (const char* suffix : {"", "-wal"}) { // the database and its log
            QFile file(f.folder() + "/room.sqlite" + suffix);
            if (file.open(QIODevice::ReadOnly))
                text += file.readAll();
        }
        // Has to come before the search for passwords: were neither file readable, text would be
        // empty and each "does not contain" below would hold without proving anything.
        QVERIFY(text.contains("pbkdf2-sha256$"));
        const QJsonObject seed = room::accounts::AccountStore::loadSeed();
        // With no seeded accounts the loop below would check nothing and still pass.
        QVERIFY(!seed.value("accounts").toArray().isEmpty());
        for (const auto& v : seed.value("accounts").toArray())
            QVERIFY(!text.contains(v.toObject().value("password").toString().toUtf8()));
        // Two accounts with one password still get different salts.
        QCOMPARE(text.count("pbkdf2-sha256$"), seed.value("accounts").toArray().size());
    }

    // Compares complete lists, so an additional, repeated or reordered notification fails the test
    // as well. There are three events but only two statuses, as not each event brings a new
    // status.
    void connectionSequence()
    {
        RoomFixture f;
        QVERIFY(f.waitConnected());
        QCOMPARE(f.recorder->events, (Events{socketConnecting, socketConnected, connectResponseReceived}));
        QCOMPARE(f.recorder->statuses, (QList<int>{int(ConnectionStatus::connecting), int(ConnectionStatus::connected)}));

        // A dropped link is reported and comes back by itself.
        f.recorder->clear();
        Socket::shared()->reconnect();
        // Waits for the last event of the sequence, so that the list compared next is complete.
        QTRY_VERIFY(f.recorder->count(connectResponseReceived) == 1);
        QCOMPARE(f.recorder->events, (Events{socketDisconnected, socketConnecting, socketConnected, connectResponseReceived}));
        QCOMPARE(f.recorder->statuses.last(), int(ConnectionStatus::connected));
    }

    // The refused rows each spoil one thing: "mallory" comes with alice's real password, and
    // "turn-bob-34" is a real password, but bob's. The accepted row in capitals still has to end
    // in the account spelt "alice", which login() checks.
    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right") << "alice" << "river-alice-21" << true;
        QTest::newRow("name in other case") << "ALICE" << "river-alice-21" << true;
        QTest::newRow("wrong password") << "alice" << "river-alice-22" << false;
        QTest::newRow("password of another") << "alice" << "turn-bob-34" << false;
        QTest::newRow("unknown user") << "mallory" << "river-alice-21" << false;
        QTest::newRow("empty password") << "alice" << "" << false;
        QTest::newRow("over-long name") << QString(300, 'a') << "river-alice-21" << false;
        QTest::newRow("over-long password") << "alice" << QString(2000, 'x') << false;
    }

    // All refused rows have to look alike to the client, with the same two events and the same
    // sentence, so an answer does not tell whether the name, the password or the length was at
    // fault.
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        RoomFixture f;
        QCOMPARE(f.login(user, password), accepted);
        auto* um = UserManager::shared();
        if (!accepted) {
            // The refusal comes with the room's words for it: the login screen shows them.
            QCOMPARE(f.recorder->events, (Events{warningMessage, wrongPassword}));
            // The first note is the warning, because the list just compared puts warningMessage
            // ahead of wrongPassword.
            const auto warning = f.recorder->notes.first().model<WarningMessage>();
            QVERIFY(warning);
            QCOMPARE(warning->message, QStringLiteral("Wrong user name or password."));
            QVERIFY(!um->isLoggedIn());
            QVERIFY(!um->currentUser);
            // A refusal costs the login only: the link stays up, ready for another try.
            QCOMPARE(Socket::shared()->status(), ConnectionStatus::connected);
            return;
        }
        // balanceRefreshed is the last of the four events compared next, so the list is long
        // enough once it has come.
        QTRY_VERIFY(f.recorder->count(balanceRefreshed) == 1);
        // Only the first four are compared, because more can follow: a new session also brings its
        // list of open tables, as activeTablesFollowTheSession shows.
        QCOMPARE(f.recorder->events.mid(0, 4), (Events{loggedIn, serverSettingsReceived, currenciesUpdated, balanceRefreshed}));
        QVERIFY(um->isLoggedIn());
        QVERIFY(UserDefaults::appStateLoggedIn());
        QCOMPARE(um->currentUser->userName, QString("alice"));
        QCOMPARE(um->currentUser->id, 101);
        QVERIFY(um->setting);
        QCOMPARE(Socket::shared()->status(), ConnectionStatus::loggedIn);
        QCOMPARE(f.recorder->statuses.last(), int(ConnectionStatus::loggedIn));
        QCOMPARE(Skin::shared()->currencies().size(), 4);
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, 16);
        QCOMPARE(um->balanceUnits(16), 250000);
        // Balances are kept in whole units, a hundred to one of the currency: 250000 units of
        // currency 16 read as 2500.0.
        QCOMPARE(um->availableCurrencyFor(Skin::shared()->currency(16)), 2500.0);
        QCOMPARE(um->balanceUnits(18), 50000);
    }

    // Two logins the room cannot even read as a name with a password: type 7, where the other
    // tests use 1 and 2, and a number in place of the user name, which takes a raw send(). Each
    // brings a warning without the wrongPassword event that follows an ordinary refusal.
    void malformedLoginIsRefusedWithAWarning()
    {
        RoomFixture f;
        QVERIFY(f.waitConnected());
        f.recorder->clear();
        Socket::shared()->loginWithCredentials({"alice", "river-alice-21"}, 7);
        Socket::shared()->send("login", {{"user", 12}, {"password", "x"}, {"type", 1}});
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage, warningMessage}));
        QVERIFY(!UserManager::shared()->isLoggedIn());
    }

    // A room folder damaged from outside (a crash of the machine, a full or read-only disk, a
    // restore, a sync tool): the room starts, tells the player what is wrong with the folder's
    // path, answers a login with the same words (never "Wrong user name or password."), starts
    // no tournament, and nothing in the folder changes, also once the room has closed: no byte
    // of what was there, no file taken away (the tables' journal waits for its room.sqlite) and
    // none added (no new room.sqlite beside an older room's accounts it could not take).
    void damagedFolderIsToldAndLeftAsItIs_data()
    {
        // The first column is the key by which prepare() in the test below picks what to do to the
        // folder. The second is a part of the expected warning, in which %1 is replaced by the
        // folder's path.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("told");
        const QString damaged = "room.sqlite in the folder %1 is damaged";
        QTest::newRow("room.sqlite cut to 100 bytes") << "cut100" << damaged;
        QTest::newRow("room.sqlite cut in half") << "half" << damaged;
        QTest::newRow("room.sqlite of random bytes") << "random" << damaged;
        QTest::newRow("room.sqlite with its header zeroed") << "header" << damaged;
        QTest::newRow("room.sqlite with pages 2-4 spoilt") << "pages" << damaged;
        QTest::newRow("room.sqlite of 0 bytes") << "empty" << damaged;
        QTest::newRow("room.sqlite cut in half, with its tables' journal") << "halfWithJournal" << damaged;
        QTest::newRow("the tables' journal without room.sqlite")
            << "journalAlone" << "room.sqlite is missing from the folder %1, though what belongs to it is still there (room.sqlite-tables)";
        QTest::newRow("the log without room.sqlite")
            << "walAlone" << "room.sqlite is missing from the folder %1, though what belongs to it is still there (room.sqlite-wal)";
        QTest::newRow("room.sqlite is a folder") << "fileIsFolder" << "room.sqlite in the folder %1 is a folder, not a file";
        QTest::newRow("the room folder is a file") << "folderIsFile" << "The room's folder %1 is a file, not a folder";
        QTest::newRow("the room folder is read-only") << "readOnly" << "The room cannot write to its folder %1";
        QTest::newRow("an old accounts.json cut in half")
            << "jsonHalf" << "The accounts of an older room in %1/accounts.json cannot be imported: it is damaged or cut short";
        QTest::newRow("an old accounts.json with an id in text")
            << "jsonTextID" << "The accounts of an older room in %1/accounts.json cannot be imported: account 2 (\"frank\") has no valid id";
    }
    // Takes a snapshot of the folder once it is damaged, lets a room start on it, answer two
    // logins and close, then takes a second snapshot. Both have to hold the same paths with the
    // same bytes.
    void damagedFolderIsToldAndLeftAsItIs()
    {
        QFETCH(QString, damage);
        QFETCH(QString, told);
        QHash<QString, QByteArray> before; // every file of the room's folder
        // Maps each path to its bytes. The room folder may itself be a plain file, where a
        // directory iterator would find nothing, so that case comes first. Hidden files and
        // subfolders are included, so a file the room leaves anywhere below is noticed; folders as
        // such do not appear in the map.
        const auto filesOf = [](const QString& folder) {
            QHash<QString, QByteArray> files;
            if (QFileInfo(folder).isFile()) {
                QFile f(folder);
                if (f.open(QIODevice::ReadOnly))
                    files.insert(folder, f.readAll());
                return files;
            }
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile f(it.next());
                if (f.open(QIODevice::ReadOnly))
                    files.insert(f.fileName(), f.readAll());
            }
            return files;
        };
        // Receives a directory with a room.sqlite in it and returns the folder the room is to use.
        // The database moves one level down into "room", so that this folder itself can be
        // replaced by a file or lose its write permission while the directory around it stays as
        // it is.
        const auto prepare = [&](const QString& dir) {
            const QString folder = dir + "/room";
            const QString file = folder + "/room.sqlite";
            QDir().mkpath(folder);
            QFile::rename(dir + "/room.sqlite", file);
            QByteArray bytes;
            {
                // The inner block closes the file before the branches below overwrite or remove
                // it.
                QFile f(file);
                f.open(QIODevice::ReadOnly);
                bytes = f.readAll();
            }
            // The file is closed when the lambda returns, so the bytes are written out before the
            // snapshot is taken.
            const auto write = [](const QString& path, const QByteArray& data) {
                QFile f(path);
                f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                f.write(data);
            };
            // SQLite keeps its page size in bytes 16 and 17 of the file, high byte first: 0x10 and
            // 0x00 give 16 * 256 + 0 = 4096. Without the uchar casts a byte from 0x80 up could
            // turn negative. The "pages" row keeps page 1 and overwrites the next three, at 4096
            // that is bytes 4096 to 16383, so a file of more than four pages keeps its length.
            const int pageSize = (uchar(bytes.at(16)) << 8) | uchar(bytes.at(17));
            // An account as accounts.json holds it. The hash is a real one for "old-secret-1", so
            // erin's login further down could succeed if her account were imported; its refusal
            // therefore means something.
            const auto oldAccount = [](int id, const QString& name, qint64 dollars) {
                return QJsonObject{{"id", id}, {"userName", name}, {"email", name + "@demo.localhost"},
                                   {"password", room::accounts::PasswordHash::create("old-secret-1", 1000).toString()},
                                   {"balances", QJsonObject{{"16", dollars}}}, {"selectedCurrency", 16}};
            };
            if (damage == "cut100")
                write(file, bytes.left(100));
            else if (damage == "half")
                write(file, bytes.left(bytes.size() / 2));
            else if (damage == "halfWithJournal") {
                // The journal's text is made up. What matters is that it lies beside a damaged
                // database and is still there, byte for byte, at the end.
                write(file, bytes.left(bytes.size() / 2));
                write(file + "-tables", QByteArray("a journal of hands this room.sqlite has not taken yet"));
            } else if (damage == "journalAlone") {
                // With the database gone, its companion file is the only sign that there ever was
                // one. The room has to notice it and not start afresh as in an empty folder.
                QFile::remove(file);
                write(file + "-tables", QByteArray("a journal of hands its room.sqlite has not taken yet"));
            } else if (damage == "walAlone") {
                QFile::remove(file);
                write(file + "-wal", QByteArray(64, '\x37'));
            }
            else if (damage == "random") {
                // The noise is as long as the real file, so the length gives no hint of the
                // damage.
                QByteArray noise(bytes.size(), '\0');
                for (char& c : noise)
                    c = char(QRandomGenerator::global()->bounded(256));
                write(file, noise);
            } else if (damage == "header")
                write(file, QByteArray(100, '\0') + bytes.mid(100));
            else if (damage == "pages")
                write(file, bytes.left(pageSize) + QByteArray(3 * pageSize, '\x5a') + bytes.mid(4 * pageSize));
            else if (damage == "empty")
                write(file, {});
            else if (damage == "fileIsFolder") {
                // The file has to go first, as no folder can be made where a file of that name
                // stands. The note inside gives the snapshot something to hold, since it lists
                // files and not folders.
                QFile::remove(file);
                QDir().mkpath(file);
                write(file + "/notes.txt", "kept");
            } else if (damage == "folderIsFile") {
                // The database goes with the folder, and a plain file takes the folder's name;
                // this is the case filesOf() handles first.
                QDir(folder).removeRecursively();
                write(folder, "a file where the room's folder was");
            } else if (damage == "readOnly")
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            else if (damage.startsWith("json")) {
                // Without a room.sqlite the room finds only the older room's accounts to go by.
                QFile::remove(file);
                // frank is the second account, after a sound erin, so an import that stopped at
                // him would leave her behind. For "jsonTextID" the insert replaces the number 502
                // by the text "502", which is why the expected warning speaks of account 2.
                QJsonObject frank = oldAccount(502, "frank", 5000);
                if (damage == "jsonTextID")
                    frank.insert("id", "502");
                const QByteArray json =
                    QJsonDocument(QJsonObject{{"version", 1}, {"accounts", QJsonArray{oldAccount(501, "erin", 987654), frank}}}).toJson();
                write(folder + "/accounts.json", damage == "jsonHalf" ? json.left(json.size() / 2) : json);
            }
            // Has to be the last step, after the damage is done and before the room gets the
            // folder.
            before = filesOf(folder);
            return folder;
        };
        // The room's tournaments would move money it cannot keep.
        QTest::failOnWarning(QRegularExpression("house money"));
        {
            // The constructor runs prepare(), so before is filled by the time it returns; the next
            // line checks that, as an empty snapshot would leave nothing to compare.
            RoomFixture f(prepare);
            QVERIFY(!before.isEmpty());
            // The warning shows the path with the platform's own separators, so the expected text
            // needs them as well.
            const QString expected = told.arg(QDir::toNativeSeparators(f.folder()));
            // Gathers the warnings recorded since the recorder was last emptied, each as "title:
            // message", so that one comparison covers both parts.
            const auto warnings = [&f] {
                QStringList texts;
                for (const auto& note : f.recorder->notes)
                    if (note.name() == warningMessage && note.model<WarningMessage>())
                        texts << note.model<WarningMessage>()->title + ": " + note.model<WarningMessage>()->message;
                return texts;
            };
            // Told as soon as the room answers, before any login.
            QVERIFY(f.waitConnected());
            // Waits, as the warning may arrive after the answer to the connection, and asks for
            // exactly one.
            QTRY_COMPARE(warnings().size(), 1);
            QVERIFY2(warnings().first().startsWith("The room's data: ") && warnings().first().contains(expected),
                     qPrintable(warnings().first()));
            // Beyond naming the trouble, the text has to tell the player what to do: start the
            // client again, or turn to a backup.
            QVERIFY2(warnings().first().contains("then start the client again") || warnings().first().contains("backup"),
                     qPrintable(warnings().first()));
            // A login hears the same, not that the password was wrong.
            QVERIFY(!f.login("alice", "river-alice-21"));
            // These are the same two events as after a wrong password, so only the warning's text,
            // compared next, tells the two cases apart.
            QCOMPARE(f.recorder->events, (Events{warningMessage, wrongPassword}));
            QCOMPARE(warnings(), QStringList{"The room's data: " + f.room()->dataProblem().english()});
            // The password fits erin's entry in the old accounts.json, so a login that went
            // through would mean that her account had been imported after all. In the rows without
            // that file there is no erin to find.
            QVERIFY(!f.login("erin", "old-secret-1"));
            QVERIFY(f.room()->accountStore().accountIDs().isEmpty()); // nothing seeded or half imported
            // The tournaments exist although the room's data cannot be used, but none may have
            // started.
            auto* tournaments = room::tournament::TournamentService::of(*f.room());
            QVERIFY(tournaments);
            for (int id : tournaments->tournamentIDs())
                QVERIFY2(!tournaments->tournament(id)->hasStarted(), qPrintable(QString::number(id)));
            Socket::resetShared(); // the room closes
            // Taken after the room has closed, since closing is another moment at which files
            // could be written or removed. From here on only the fixture's folder is used, no
            // longer its room.
            const auto after = filesOf(f.folder());
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + " changed"));
            // Paths known from the first snapshot are taken out; whatever remains was made by the
            // room, and the failure message lists it.
            QStringList made = after.keys();
            made.removeIf([&before](const QString& path) { return before.contains(path); });
            QVERIFY2(made.isEmpty(), qPrintable(made.join(", ") + " made"));
            // Gives back the write permission the "readOnly" row took away. Without it the files
            // inside could not be deleted when the folder is cleared up.
            QFile::setPermissions(f.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    // There is no logout in between. bob's login takes over the link's session, and because it is
    // the same link, alice's end is not reported as a login from another device. The balance of
    // 80000 shows that her 250000 did not stay behind in the client.
    void secondLoginOnTheSameLinkReplacesTheFirst()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QVERIFY(f.login("bob", "turn-bob-34"));
        QCOMPARE(UserManager::shared()->currentUser->userName, QString("bob"));
        QCOMPARE(f.room()->sessionPlayerID(), std::optional<int>(102));
        QVERIFY(!f.recorder->events.contains(loggedInFromAnotherDevice));
        QCOMPARE(UserManager::shared()->balanceUnits(16), 80000);
    }

    // Two rooms run in this process on the same data. The fixture's room serves the shared Socket;
    // the second is driven directly with raw commands and listened to through its message signal,
    // so the client's singletons show only the first session.
    void loginElsewhereEndsTheFirstSession()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_VERIFY(f.recorder->count(balanceRefreshed) == 1);
        f.recorder->clear();

        // Another client of the same room data logs in as alice.
        room::Room other;
        QList<QJsonObject> received;
        // Connected before the login is handed over, so that none of the answers is missed.
        connect(&other, &room::Room::message, this, [&received](const QJsonObject& m) { received << m; });
        other.clientConnected();
        other.handle({{"cmd", "login"}, {"user", "alice"}, {"password", "river-alice-21"}, {"type", 1}});
        QTRY_VERIFY(f.recorder->count(returnToLogin) == 1);
        // The reason comes ahead of the return to the login screen.
        QCOMPARE(f.recorder->events, (Events{loggedInFromAnotherDevice, returnToLogin}));
        QVERIFY(!UserManager::shared()->isLoggedIn());
        QVERIFY(!UserManager::shared()->currentUser);
        QVERIFY(!UserDefaults::appStateLoggedIn());
        QCOMPARE(Socket::shared()->status(), ConnectionStatus::connected);
        QVERIFY(!f.room()->sessionPlayerID());
        QCOMPARE(other.sessionPlayerID(), std::optional<int>(101));
        QTRY_VERIFY(std::any_of(received.begin(), received.end(),
                                [](const QJsonObject& m) { return m.value("type").toString() == "loginResult"; }));

        // The first link cannot take the session back with its old token.
        Socket::shared()->send("resumeSession", {{"token", "0000"}});
        // The recorder was not emptied since the first return, so the refused resume makes it two.
        // The session in the other room has to survive the attempt.
        QTRY_VERIFY(f.recorder->count(returnToLogin) == 2);
        QCOMPARE(other.sessionPlayerID(), std::optional<int>(101));
    }

    // Logging out has two halves: the Socket tells the room, and UserManager forgets the user. The
    // client's side is checked at once, while the end of the room's session has to be waited for.
    void logout()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->logout();
        UserManager::shared()->logout();
        QVERIFY(!UserManager::shared()->isLoggedIn());
        QCOMPARE(Socket::shared()->status(), ConnectionStatus::connected);
        QTRY_VERIFY(!f.room()->sessionPlayerID());
        // That something does not happen cannot be waited for, so the test gives a late
        // notification 20 ms to turn up before it looks. Other tests here do the same.
        QTest::qWait(20);
        QVERIFY(!f.recorder->events.contains(returnToLogin));
        // Logging out twice is harmless.
        Socket::shared()->logout();
        QTest::qWait(20);
        QVERIFY(!f.recorder->events.contains(warningMessage));
        // Neither logout harmed the link: the same account can log in over it again.
        QVERIFY(f.login("alice", "river-alice-21"));
    }

    // A password change needs the current password and a new one longer than four characters
    // as a person counts them; accented letters typed composed or apart are one password.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("loginWith"); // the spelling that logs in afterwards
        // The same word in two spellings: apart writes the accented letter as "e" plus a combining
        // accent and has 7 code units, composed has 6. A person counts six characters in both.
        const QString apart = QString::fromUtf8("cafe\u0301-2");
        const QString composed = QString::fromUtf8("caf\u00e9-2");
        // In the refused rows the last column is the old password, so the login at the end proves
        // that it still holds.
        QTest::newRow("wrong current") << "river-alice-2" << "abcdef" << false << "river-alice-21";
        QTest::newRow("four characters") << "river-alice-21" << "abcd" << false << "river-alice-21";
        QTest::newRow("four accented, eight code units") << "river-alice-21" << QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301") << false << "river-alice-21";
        QTest::newRow("five characters") << "river-alice-21" << "abcde" << true << "abcde";
        QTest::newRow("typed apart, logged in composed") << "river-alice-21" << apart << true << composed;
    }
    // Reads the answer from the room's own message signal, as it is the "ok" in that message that
    // is compared with the row, and then logs in anew to see which password counts.
    void passwordChange()
    {
        QFETCH(QString, old);
        QFETCH(QString, next);
        QFETCH(bool, changed);
        QFETCH(QString, loginWith);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QList<bool> answers;
        // Ties the connection to this scope. Locals are destroyed in reverse order, so context
        // goes before answers, and the lambda can no longer be called once the list it writes to
        // is gone, though the fixture lives a little longer.
        QObject context;
        QObject::connect(f.room(), &room::Room::message, &context, [&](const QJsonObject& m) {
            if (m.value("type").toString() == "passwordChanged")
                answers << m.value("ok").toBool();
        });
        // The new password comes first, the current one second.
        Socket::shared()->resetPasswordTo(next, old);
        QTRY_COMPARE(answers, QList<bool>{changed});
        Socket::shared()->logout();
        // With the old session over, the login that follows depends on the password alone.
        QTRY_VERIFY(!f.room()->sessionPlayerID());
        QVERIFY(f.login("alice", loginWith));
    }

    // A texted phone code: three wrong tries spend it, a new one replaces it, the right one
    // verifies the phone once, and the status comes with every later login.
    void phoneCode()
    {
        RoomFixture f;
        Socket::shared()->verifySMS("123456"); // no session: refused
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_COMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::unverified);
        QDir outbox(f.folder() + "/outbox");
        // Asks for a code and reads it from the text message the room leaves in its outbox. It
        // waits for one more file than before and for the one notice to the player, and returns an
        // empty string if they do not come. The recorder is emptied at the end, so the caller's
        // counts start from zero.
        const auto sendCode = [&] {
            const int before = int(outbox.entryList({"*sms-alice*"}, QDir::Files).size());
            f.recorder->clear();
            Socket::shared()->sendSMSCode();
            if (!QTest::qWaitFor([&] { return outbox.entryList({"*sms-alice*"}, QDir::Files).size() == before + 1
                                           && f.recorder->count(warningMessage) == 1; }))
                return QString();
            f.recorder->clear();
            // Takes the last file by name, which relies on later messages having names that sort
            // after earlier ones.
            QFile sms(outbox.filePath(outbox.entryList({"*sms-alice*"}, QDir::Files, QDir::Name).last()));
            sms.open(QIODevice::ReadOnly);
            return QRegularExpression("code is (\\d{6})").match(QString::fromUtf8(sms.readAll())).captured(1);
        };
        const QString first = sendCode();
        QVERIFY(!first.isEmpty());
        // Chosen so that it can never equal the real code: if that happens to be 000000, 000001 is
        // used.
        const QString wrong = first == "000000" ? "000001" : "000000";
        for (int i = 0; i < 3; ++i)
            Socket::shared()->verifySMS(wrong);
        Socket::shared()->verifySMS(first); // spent by the wrong tries
        // Three warnings for the wrong tries and a fourth for the right code, which no longer
        // counts.
        QTRY_COMPARE(f.recorder->count(warningMessage), 4);
        QCOMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::unverified);

        // The new code has its own tries; the three spent on the first are not held against it.
        const QString second = sendCode();
        QVERIFY(!second.isEmpty());
        Socket::shared()->verifySMS(second);
        QTRY_COMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::verified);
        Socket::shared()->verifySMS(second); // used up: nothing changes
        Socket::shared()->logout();
        QTRY_VERIFY(!f.room()->sessionPlayerID());
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_COMPARE(UserManager::shared()->currentUser->phoneStatus, PhoneStatus::verified);
    }

    // An identity document is taken in the formats the page names, PNG and JPG, known by its
    // bytes, not its name: any other picture is refused with those formats named, and nothing is
    // kept or put up for review.
    void documentFormats_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            // JPEG knows no transparency, so the picture is first brought into a format without an
            // alpha channel. The block around it ends the buffer before the bytes are copied into
            // a row.
            QVERIFY(picture(32, 20).convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG"));
        }
        QByteArray bmp;
        {
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(picture(32, 20).save(&buffer, "BMP"));
        }
        QTest::newRow("PNG") << pngOf(picture(32, 20)) << true;
        QTest::newRow("JPEG") << jpeg << true;
        // The length is passed because the literal contains zero bytes, at the first of which a
        // plain C string would end. A signature followed by 40 zero bytes is enough here, since no
        // more than the kind of file has to be recognised.
        QTest::newRow("GIF") << QByteArray("GIF89a\x20\0\x14\0\x80\0\0", 13) + QByteArray(40, '\0') << false;
        QTest::newRow("BMP") << bmp << false;
        QTest::newRow("WebP") << QByteArray("RIFF\x30\0\0\0WEBPVP8 ", 16) + QByteArray(40, '\0') << false;
        QTest::newRow("TIFF") << QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(40, '\0') << false;
        QTest::newRow("not a picture") << QByteArray("MZ\x90\0 a program", 13) << false;
    }
    // The room answers an upload with a warning message whether it takes the document or not, so
    // the message alone proves nothing. The tests are its text, the number of documents kept and
    // the player's status.
    void documentFormats()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        // Confirms the starting point, so that a later change of status can only come from this
        // upload.
        QCOMPARE(UserManager::shared()->currentUser->governmentStatus, GovernmentStatus::open);
        f.recorder->clear();
        Socket::shared()->uploadDocument(bytes, 1);
        QTRY_COMPARE(f.recorder->count(warningMessage), 1);
        std::shared_ptr<WarningMessage> warning;
        for (const auto& note : f.recorder->notes)
            if (note.name() == warningMessage)
                warning = note.model<WarningMessage>();
        QVERIFY(warning);
        // Read after the answer has arrived, when the room has already decided on the upload.
        const int kept = f.room()->database().value("SELECT COUNT(*) FROM verification_documents", {}, 0).toInt();
        if (taken) {
            // Under review, or already reviewed: the room's review takes a moment only.
            QTRY_VERIFY(UserManager::shared()->currentUser->governmentStatus != GovernmentStatus::open);
            QCOMPARE(kept, 1);
        } else {
            QVERIFY2(warning->message.contains("PNG or JPG"), qPrintable(warning->message));
            QCOMPARE(kept, 0);
            // Leaves time for a late change of status, which would show that the refused document
            // was processed after all.
            QTest::qWait(100);
            QCOMPARE(UserManager::shared()->currentUser->governmentStatus, GovernmentStatus::open);
        }
    }

    void droppedLinkResumesTheSession()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_VERIFY(f.recorder->count(balanceRefreshed) == 1);
        f.recorder->clear();
        Socket::shared()->reconnect();
        // Waits for the drop first. Otherwise the next line could be satisfied by the status from
        // before the link went down.
        QTRY_VERIFY(f.recorder->events.contains(socketDisconnected));
        QTRY_COMPARE(Socket::shared()->status(), ConnectionStatus::loggedIn);
        QVERIFY(!f.recorder->events.contains(loggedIn)); // the same session goes on
        QVERIFY(UserManager::shared()->isLoggedIn());
        QCOMPARE(f.room()->sessionPlayerID(), std::optional<int>(101));
    }

    // The unknown address is tried first, so that a mail found later can only be carol's. Her
    // address is typed once with a capital and once without, and both have to reach the same
    // account.
    void emailedCodeLogsInOnce()
    {
        RoomFixture f;
        QVERIFY(f.waitConnected());
        f.recorder->clear();
        Socket::shared()->forgotPasswordForEmail("nobody@demo.localhost");
        QTRY_COMPARE(f.recorder->events, (Events{forgotPasswordCodeReceived})); // same answer for unknown addresses
        QVERIFY(!QDir(f.folder() + "/outbox").exists() || QDir(f.folder() + "/outbox").isEmpty());

        Socket::shared()->forgotPasswordForEmail("Carol@demo.localhost");
        // Two, as the answer for the unknown address is still in the recorder.
        QTRY_COMPARE(f.recorder->count(forgotPasswordCodeReceived), 2);
        const QStringList mails = QDir(f.folder() + "/outbox").entryList(QDir::Files);
        QCOMPARE(mails.size(), 1);
        QFile mail(f.folder() + "/outbox/" + mails.first());
        QVERIFY(mail.open(QIODevice::ReadOnly));
        const auto match = QRegularExpression("code is (\\d{6})").match(QString::fromUtf8(mail.readAll()));
        QVERIFY(match.hasMatch());
        const QString code = match.captured(1);

        f.recorder->clear();
        // The wrong code is picked so that it cannot be the real one. One wrong try does not use
        // up the code: the right one still works afterwards.
        Socket::shared()->loginWithCredentials({"carol@demo.localhost", code == "999999" ? "999998" : "999999"}, 2);
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage, wrongPassword}));
        Socket::shared()->loginWithCredentials({"carol@demo.localhost", code}, 2);
        // The events of the refused try are still recorded, so this counts the login and does not
        // compare the list.
        QTRY_VERIFY(f.recorder->count(loggedIn) == 1);
        QCOMPARE(UserManager::shared()->currentUser->userName, QString("carol"));
        // carol's currency is 18 where alice's is 16, so the choice comes from the account and is
        // not a fixed default.
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, 18);

        f.recorder->clear();
        Socket::shared()->loginWithCredentials({"carol@demo.localhost", code}, 2); // used up
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage, wrongPassword}));
    }

    void balancesFollowTheWalletAndPersist()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_VERIFY(f.recorder->count(balanceRefreshed) == 1);
        f.recorder->clear();
        // Changes the room's wallet directly, without a command from the client, which has to
        // learn of the new balance from the room.
        f.room()->wallet().setBalance(101, 16, 247500);
        QTRY_COMPARE(f.recorder->events, (Events{balanceChanged}));
        QCOMPARE(UserManager::shared()->balanceUnits(16), 247500);
        // Another player's money is not the session's.
        f.room()->wallet().setBalance(102, 16, 80100);
        QTest::qWait(20);
        QCOMPARE(f.recorder->count(balanceChanged), 1);

        // A room started later on the same folder reads the new balance.
        Socket::resetShared();
        // The first room is closed by now, so these balances can only come from what it stored,
        // not from its memory.
        room::Room later;
        QCOMPARE(later.wallet().balance(101, 16), 247500);
        QCOMPARE(later.wallet().balance(102, 16), 80100);
    }

    // Both refused choices are sent before anything is awaited. The list then has to hold exactly
    // one warning for each and no currencyChanged.
    void currencyChoice()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->selectCurrency(20); // tournament chips cannot be chosen
        Socket::shared()->selectCurrency(4711);
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage, warningMessage}));
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, 16);
        Socket::shared()->selectCurrency(18);
        QTRY_COMPARE(f.recorder->count(currencyChanged), 1);
        QCOMPARE(Skin::shared()->selectedCurrency().currencyID, 18);
    }

    // A wrong password changes nothing; the right one ends the session at once, takes the
    // player from his seat with his chips back in his wallet, and refuses his logins with the
    // end date until the room's clock passes it.
    void selfExclusion()
    {
        RoomFixture f;
        QVERIFY(f.login("bob", "turn-bob-34"));
        room::Room* r = f.room();
        auto* service = room::table::TableService::of(*r);
        room::table::TableDef d;
        d.id = 951;
        d.name = QStringLiteral("Exclusion");
        d.seats = 2;
        d.smallBlind = 5;
        d.bigBlind = 10;
        d.minBuyIn = 10;
        d.maxBuyIn = 1000;
        d.currencyID = 18;
        service->addDefinition(d);
        // The table can be asked for only once its definition has been added.
        room::table::TableDealer* t = service->table(d.id);
        QVERIFY(t);
        const int bob = 102, currency = d.currencyID;
        r->wallet().setBalance(bob, currency, 10'000);
        // Paused before bob sits down, so that no play can move his chips. The exact sums depend
        // on it: 10,000 less the 500 he buys leaves 9,500, and giving up the seat has to bring
        // back 10,000.
        t->setPaused(true);
        QVERIFY(t->takeSeat(bob, 0));
        QVERIFY(t->buyChips(bob, 500));
        QCOMPARE(r->wallet().balance(bob, currency), 9'500);
        // Kept while the session lives, as it is needed after the exclusion has ended it.
        const QString token = UserManager::shared()->sessionToken;
        QVERIFY(!token.isEmpty());
        f.recorder->clear();

        Socket::shared()->requestSelfExclusion(1, "wrong");
        QTRY_VERIFY(f.recorder->count(selfExclusionResponse) == 1);
        QCOMPARE(f.recorder->notes.last().value<bool>(), std::optional<bool>(false));
        QCOMPARE(r->sessionPlayerID(), std::optional<int>(bob));
        Socket::shared()->requestSelfExclusion(3, "turn-bob-34"); // no such period
        QTRY_VERIFY(f.recorder->count(selfExclusionResponse) == 2);
        QCOMPARE(f.recorder->notes.last().value<bool>(), std::optional<bool>(false));

        Socket::shared()->requestSelfExclusion(1, "turn-bob-34");
        QTRY_VERIFY(f.recorder->count(selfExclusionResponse) == 3);
        // Searched from the end, because the exclusion also ends the session and its notifications
        // may follow the answer. The two earlier answers were refusals, so the newest of the three
        // is the one to read.
        const auto answer = std::find_if(f.recorder->notes.rbegin(), f.recorder->notes.rend(),
                                         [](const Notification& n) { return n.name() == selfExclusionResponse; });
        QCOMPARE(answer->value<bool>(), std::optional<bool>(true));
        // Session, seat and wallet are read without waiting: once the answer is here, the room has
        // to be done with all three. A seat of -1 means that he holds none.
        QCOMPARE(r->sessionPlayerID(), std::nullopt);
        QCOMPARE(t->seatOf(bob), -1);
        QCOMPARE(r->wallet().balance(bob, currency), 10'000);
        QTRY_VERIFY(!UserManager::shared()->isLoggedIn());

        // The token of the session he ended does not bring it back.
        const int returns = f.recorder->count(returnToLogin);
        Socket::shared()->send("resumeSession", {{"token", token}});
        QTRY_VERIFY(f.recorder->count(returnToLogin) > returns);
        QCOMPARE(r->sessionPlayerID(), std::nullopt);
        QVERIFY(!UserManager::shared()->isLoggedIn());

        // Period 1 lasts seven days, reckoned by the room's clock and not by the machine's.
        const QString until = r->now().addDays(7).toString("yyyy-MM-dd");
        QVERIFY(!f.login("bob", "turn-bob-34"));
        QString refusal;
        for (const auto& note : f.recorder->notes)
            if (note.name() == warningMessage && note.model<WarningMessage>())
                refusal = note.model<WarningMessage>()->message;
        QVERIFY2(refusal.contains(until), qPrintable(refusal));
        // Six days on, 518,400 seconds, he is still shut out. Another 86,460 seconds make seven
        // days and one minute, just past the end.
        r->advanceClock(6 * 24 * 3600);
        QVERIFY(!f.login("bob", "turn-bob-34"));
        r->advanceClock(24 * 3600 + 60);
        QVERIFY(f.login("bob", "turn-bob-34"));
    }

    // A choice the room's file cannot take (read-only here, a full disk alike) is answered as
    // refused and changes nothing, in memory either.
    void choiceTheFileRefusesChangesNothing_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("self-exclusion") << "exclusion";
        QTest::newRow("currency") << "currency";
    }
    // Compares the client, the room's memory and, through a new login, what was stored. A room
    // that changed its memory before writing to the file would be caught here.
    void choiceTheFileRefusesChangesNothing()
    {
        QFETCH(QString, choice);
        RoomFixture f;
        QVERIFY(f.login("bob", "turn-bob-34"));
        room::Room* r = f.room();
        const int bob = 102;
        const int currency = r->accountStore().byID(bob)->selectedCurrency;
        // If 18 were already bob's currency, choosing it would change nothing and the test would
        // prove nothing.
        QVERIFY(currency != 18);
        f.recorder->clear();
        // Makes SQLite refuse writes on this connection while reads still work. It is switched on
        // after the login, so that only the choice runs into it.
        QVERIFY(r->database().exec("PRAGMA query_only = 1"));
        if (choice == "exclusion") {
            Socket::shared()->requestSelfExclusion(1, "turn-bob-34");
            QTRY_COMPARE(f.recorder->events, (Events{warningMessage, selfExclusionResponse}));
            QCOMPARE(f.recorder->notes.last().value<bool>(), std::optional<bool>(false));
            QVERIFY(!r->accountStore().byID(bob)->excludedUntil.isValid());
            QCOMPARE(r->sessionPlayerID(), std::optional<int>(bob));
        } else {
            Socket::shared()->selectCurrency(18);
            QTRY_COMPARE(f.recorder->events, (Events{warningMessage}));
            QTest::qWait(20);
            QCOMPARE(f.recorder->count(currencyChanged), 0);
            QCOMPARE(r->accountStore().byID(bob)->selectedCurrency, currency);
            QCOMPARE(Skin::shared()->selectedCurrency().currencyID, currency);
        }
        // Writing has to be possible again before the session ends and bob logs in anew. That
        // login also shows that no exclusion was stored.
        QVERIFY(r->database().exec("PRAGMA query_only = 0"));
        Socket::shared()->logout();
        QTRY_VERIFY(!r->sessionPlayerID());
        QVERIFY(f.login("bob", "turn-bob-34")); // nothing of it was kept
        QCOMPARE(r->accountStore().byID(bob)->selectedCurrency, currency);
    }

    // The room tells the client its open tables after a join and whenever a session starts or
    // resumes; the engine registers the ones it lacks, and another player does not inherit them.
    void activeTablesFollowTheSession()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        QTRY_VERIFY(f.recorder->count(activeTablesChanged) == 1); // a session starts with its list, empty here
        QVERIFY(TableManager::shared()->activeTables().isEmpty());
        const int id = firstPublicRing(f);
        QVERIFY(id > 0);
        f.recorder->clear();
        Socket::shared()->joinTable(id);
        QTRY_VERIFY(f.recorder->count(activeTablesChanged) == 1);
        auto model = TableManager::shared()->getActiveTable(id);
        QVERIFY(model);
        QCOMPARE(model->tableName, f.room()->tableDirectory().ring(id)->name);
        // The table is registered before its first message has come, so info is empty for a moment
        // and has to be waited for.
        QTRY_VERIFY(model->info); // the table's messages reach the registered model
        Socket::shared()->joinTable(id); // joining again brings no second list
        QTest::qWait(20);
        QCOMPARE(f.recorder->count(activeTablesChanged), 1);

        // The client forgot its tables (a restart); a resumed session brings them back.
        TableManager::shared()->clear();
        f.recorder->clear();
        // The link drops and the session resumes without a new login. As the client's tables were
        // just cleared, a table found afterwards was registered from the room's list.
        Socket::shared()->reconnect();
        QTRY_VERIFY(f.recorder->count(activeTablesChanged) == 1);
        QVERIFY(TableManager::shared()->getActiveTable(id));

        // Bob on the same link does not get alice's table.
        TableManager::shared()->clear();
        // With the client's tables cleared once more, anything listed after this login would have
        // been sent to bob by the room.
        QVERIFY(f.login("bob", "turn-bob-34"));
        QTRY_VERIFY(f.recorder->count(activeTablesChanged) == 1);
        QVERIFY(TableManager::shared()->activeTables().isEmpty());
    }

    // What the room takes as an avatar: sound PNGs within the caps, nothing else.
    void avatarPictureChecks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("taken");
        // The damaged rows below are made from this one sound picture, so what was done to it is
        // the only reason for their refusal.
        const QByteArray good = pngOf(picture(64, 48));
        QTest::newRow("RGBA") << good << true;
        QTest::newRow("palette") << pngOf(picture(40, 40).convertToFormat(QImage::Format_Indexed8)) << true;
        QTest::newRow("grey") << pngOf(picture(40, 40, QImage::Format_Grayscale8)) << true;
        QTest::newRow("at the side cap") << pngOf(picture(1024, 8)) << true;
        // A PNG row is one filter byte plus its pixels: 4 pixels of 4 bytes give 1 + 16 = 17
        // bytes, and two rows make 34, exactly what a 4 x 2 header promises.
        QTest::newRow("hand made, exact") << handMadePng(4, 2, QByteArray(2 * (1 + 16), '\0')) << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not a picture") << QByteArray("MZ\x90\0 a program", 13) << false;
        QTest::newRow("a JPEG") << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF", 10) << false;
        QTest::newRow("truncated") << good.left(good.size() / 2) << false;
        // The closing chunk of a PNG is 12 bytes long, so only the end mark is cut off and the
        // picture data stays whole.
        QTest::newRow("no end") << good.left(good.size() - 12) << false;
        QByteArray flipped = good;
        // The last 12 bytes are the closing chunk and the 4 before them the checksum of the data
        // chunk. The byte 20 from the end therefore lies in the data, and flipping one bit makes
        // the stored checksum wrong.
        flipped[flipped.size() - 20] = char(flipped.at(flipped.size() - 20) ^ 0x40);
        QTest::newRow("bad checksum") << flipped << false;
        QTest::newRow("bytes after the end") << good + QByteArray("trailer") << false;
        // The cap is 1024 a side: 1024 x 8 is taken above, while one pixel more in width or height
        // is refused.
        QTest::newRow("wider than the cap") << pngOf(picture(1025, 4)) << false;
        QTest::newRow("taller than the cap") << pngOf(picture(4, 1025)) << false;
        // A few hundred bytes that would inflate to 64 MB for an 8 x 8 picture.
        QTest::newRow("inflates past its header") << handMadePng(8, 8, QByteArray(64 * 1024 * 1024, '\0')) << false;
        // An 8 x 8 picture with 4 bytes a pixel needs 8 * 33 = 264 bytes; these are only 160.
        QTest::newRow("fewer pixels than its header") << handMadePng(8, 8, QByteArray(8 * 20, '\0')) << false;
        QTest::newRow("over 1 MB") << good + QByteArray(1024 * 1024, 'x') << false;
    }
    // Calls the check directly, without a room or a link. It returns the problem it found, so an
    // empty result means that the picture is taken.
    void avatarPictureChecks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, taken);
        const auto problem = room::checkAvatarPng(bytes);
        QCOMPARE(!problem.has_value(), taken);
    }

    // An upload through the link: refused without a session and for a bad picture (each told,
    // nothing kept); taken for the logged-in player, served back by name to any player, kept
    // across logins, at the player's seat; the previous picture stays served, older ones go.
    void avatarUploadAndServe()
    {
        RoomFixture f;
        // Counts in the database itself, so that a refused picture cannot have been kept without
        // the client knowing.
        const auto storedCount = [&f] {
            return f.room()->database().value("SELECT COUNT(*) FROM avatar_images", {}, 0).toInt();
        };
        QVERIFY(f.waitConnected());
        const QByteArray png = pngOf(picture(64, 48));
        Socket::shared()->uploadAvatar(png);
        QTRY_COMPARE(f.recorder->count(avatarUploadResponse), 1);
        QCOMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(storedCount(), 0);

        QVERIFY(f.login("alice", "river-alice-21"));
        QCOMPARE(UserManager::shared()->currentUser->avatar, QString());
        Socket::shared()->uploadAvatar(png.left(png.size() - 30));
        // One again and not two, as the login in between started the recorder afresh.
        QTRY_COMPARE(f.recorder->count(avatarUploadResponse), 1);
        QCOMPARE(f.recorder->count(warningMessage), 1);
        QCOMPARE(UserManager::shared()->currentUser->avatar, QString());
        QCOMPARE(storedCount(), 0);

        // Uploads and returns the name the client then holds as its avatar, or an empty string if
        // no answer comes or a warning comes with it. It empties the recorder first, so events
        // from before a call are lost to the caller.
        const auto upload = [&f](const QByteArray& bytes) {
            f.recorder->clear();
            Socket::shared()->uploadAvatar(bytes);
            if (!QTest::qWaitFor([&f] { return f.recorder->count(avatarUploadResponse) == 1; }))
                return QString();
            return f.recorder->count(warningMessage) ? QString() : UserManager::shared()->currentUser->avatar;
        };
        const QString first = upload(png);
        // The name is made of the player's id and 16 hexadecimal digits. The client has to hold
        // the same one as the room.
        QVERIFY(QRegularExpression("^101-[0-9a-f]{16}\\.png$").match(first).hasMatch());
        QCOMPARE(room::avatarOf(*f.room(), 101), first);

        // Set up before the first request, so that no answer is missed. The signal's first
        // argument is the picture's name, the second its bytes.
        QSignalSpy served(UserManager::shared(), &UserManager::avatarImageArrived);
        UserManager::shared()->fetchAvatarImage(first);
        UserManager::shared()->fetchAvatarImage(first); // one question while the first is awaited
        QTRY_COMPARE(served.size(), 1);
        QCOMPARE(served.at(0).at(0).toString(), first);
        QCOMPARE(served.at(0).at(1).toByteArray(), png);

        // Another player sees it, after a new login too, and at alice's seat.
        QVERIFY(f.login("bob", "turn-bob-34"));
        served.clear();
        UserManager::shared()->fetchAvatarImage(first);
        QTRY_COMPARE(served.size(), 1);
        QCOMPARE(served.at(0).at(1).toByteArray(), png);
        QVERIFY(f.login("alice", "river-alice-21"));
        QCOMPARE(UserManager::shared()->currentUser->avatar, first);
        const int id = firstPublicRing(f);
        Socket::shared()->joinTable(id);
        // The table and its info arrive separately, and the seats can be read only when both are
        // there.
        QTRY_VERIFY(TableManager::shared()->getActiveTable(id) && TableManager::shared()->getActiveTable(id)->info);
        // A seat with player id 0 is free; the check for a negative value keeps the first one
        // found.
        int empty = -1;
        for (const auto& p : TableManager::shared()->getActiveTable(id)->info->players)
            if (p && p->playerID == 0 && empty < 0)
                empty = p->seatNumber;
        QVERIFY(empty >= 0);
        Socket::shared()->takeSeat(id, empty);
        // Reads the avatar from the client's view of the table, not from alice's own account, so
        // it shows what the room told the table. The model is fetched anew at each call because
        // the test polls this while messages come in.
        const auto seatAvatar = [id] {
            const auto model = TableManager::shared()->getActiveTable(id);
            for (const auto& p : model->info->players)
                if (p && p->playerID == 101)
                    return p->avatar;
            return QString();
        };
        QTRY_COMPARE(seatAvatar(), first);

        const QString second = upload(pngOf(picture(30, 30)));
        QTRY_COMPARE(seatAvatar(), second); // the seat she holds follows
        const QString third = upload(pngOf(picture(20, 20)));
        QVERIFY(!second.isEmpty() && !third.isEmpty() && second != first && third != second);
        // Three pictures were uploaded and two remain: the third in use and the second as its
        // predecessor. The first went when the third came.
        QCOMPARE(storedCount(), 2);
        served.clear();
        UserManager::shared()->fetchAvatarImage(second);
        UserManager::shared()->fetchAvatarImage(first);
        QTRY_COMPARE(served.size(), 2);
        QVERIFY(!served.at(0).at(1).toByteArray().isEmpty());
        // A picture that is gone is still answered, with empty bytes, so whoever asked is not left
        // waiting.
        QVERIFY(served.at(1).at(1).toByteArray().isEmpty()); // gone

        // Hostile names are refused or find nothing; nothing changes.
        f.recorder->clear();
        // A number and a name of 500 characters are refused as requests, with a warning each. The
        // path further down is well formed text and is answered like any unknown name, with empty
        // bytes.
        Socket::shared()->send("avatarImage", {{"name", 12}});
        Socket::shared()->send("avatarImage", {{"name", QString(500, 'a')}});
        QTRY_COMPARE(f.recorder->count(warningMessage), 2);
        served.clear();
        UserManager::shared()->fetchAvatarImage("../room.sqlite");
        QTRY_COMPARE(served.size(), 1);
        QVERIFY(served.at(0).at(1).toByteArray().isEmpty());
        QCOMPARE(storedCount(), 2);
    }

    // The one warning has to be the only event. The balance is read from the room's wallet and not
    // from the client's copy, which a silent change would not have reached.
    void unknownCommandChangesNothing()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        Socket::shared()->send("dropAllBalances");
        QTRY_COMPARE(f.recorder->events, (Events{warningMessage}));
        QCOMPARE(f.room()->wallet().balance(101, 16), 250000);
        QVERIFY(UserManager::shared()->isLoggedIn());
    }
};

// Supplies main() and runs the class. The .moc file has to be included because a class with
// Q_OBJECT is defined in this source file and not in a header; its name has to follow that of the
// source file.
QTEST_MAIN(TestRoomAccount)
#include "tst_room_account.moc"
