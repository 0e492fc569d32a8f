/*
 * Checks a poker room's chat, player notes, dealer talk and prize draw from both ends: what the
 * room stores and what the client engine ends up showing. Tests of plain rules call the rule
 * directly; the others build a RoomFixture, log a player in, act through Socket::shared() or
 * PlayerNotesUpdates, and read the outcome from the table model, TableManager, UserManager, the
 * room's chat store or the warnings in the fixture's recorder. Answers arrive through the event
 * loop, so expected results are awaited with the QTRY macros, while a check that nothing came
 * first gives late messages a chance to arrive. The shared engine objects and the language are
 * global, so a test that changes the language sets it back.
 */
#include "support/TableManagerTestAccess.h"
#include "RoomFixture.h"

#include "engine/account/User.h"
#include "engine/table/Message.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/ServerMsg.h"
#include "engine/core/Strings.h"
#include "engine/room/chat/ChatRules.h"
#include "engine/room/chat/ChatService.h"
#include "engine/room/chat/ComputerChat.h"
#include "engine/room/chat/DealerLines.h"
#include "engine/room/spin/SpinPrizeDraw.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/room/tournament/TournamentTableDealer.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/tournament/SpinValue.h"
#include "engine/core/WarningMessage.h"
#include "engine/table/ChatWire.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/room/poker/Deck.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableState.h"

#include <QtTest>

using namespace roomtest;
using room::chat::ChatRules;
using room::chat::ChatService;
using room::chat::RateLimiter;

// The room's side of chat and notes, through the real engine: what a typed line becomes, the
// rate limit and what the sender is told, table and lobby chat reaching their readers, the lobby
// history paged back, notes and tags kept across a restart, refusals that change nothing; and
// the Vazi&Za prize draw.
class TestRoomChat : public QObject {
    Q_OBJECT

    static constexpr int alice = 101;
    static constexpr int bob = 102;
    static constexpr int ring = 1001; // a ring table of the seed, with computer players

    // The warnings the engine received since the recorder was last cleared.
    static QStringList warnings(const RoomFixture& f)
    {
        // The recorder keeps notifications of many kinds, so the name is checked before the
        // payload is read as a WarningMessage. Order of arrival is kept, which lets callers
        // compare the whole list and so notice an extra warning as well as a lacking one.
        QStringList out;
        for (const auto& n : f.recorder->notes)
            if (n.name() == NotificationNames::warningMessage)
                if (const auto w = n.model<WarningMessage>())
                    out << w->message;
        return out;
    }

    // Opens a table as a client window would. The model is handed to TableManager before the join
    // is sent, so that the room's answer finds a model to fill. On return the model may still be
    // empty: callers wait for model->info before they use it.
    static std::shared_ptr<ActiveTableModel> watch(int tableID)
    {
        auto m = std::make_shared<ActiveTableModel>(tableID);
        TableManagerTestAccess::add(m);
        Socket::shared()->joinTable(tableID);
        return m;
    }

    // The room closes and starts again on its folder; the player logs in again.
    static bool restart(RoomFixture& f, const QString& user, const QString& password)
    {
        // The engine's shared state is emptied before the new start, so whatever a test reads
        // after the login has come from the room and not from memory. Models got from watch()
        // before this call are no longer known to TableManager; a table has to be watched again.
        Socket::resetShared();
        UserManager::shared()->clearSession();
        TableManager::shared()->clear();
        // The recorder lives on across the restart, so its flag from the first login is taken back
        // before a new connection is begun.
        f.recorder->answered = false;
        ReachabilityManager::shared()->start();
        // The socket was reset above, so the recorder has to be registered with the new shared one
        // to hear of its connection.
        Socket::shared()->addConnectionStatusDelegate(f.recorder.get());
        return f.login(user, password);
    }

private slots:
    // Qt Test runs this slot once, before the first test. It also pairs each test slot with the
    // slot of the same name ending in _data, and runs the test once for each row added there.
    void initTestCase() { testsupport::EngineTestState::initTestCase(); }

    // ------------------------------------------------------------ what is sent

    void typedText_data()
    {
        // A refused row leaves its second column empty, since typedText() compares the kept text
        // just for lines that pass.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");    // the line as the room keeps and shows it
        QTest::addColumn<bool>("refused");
        const QString max(ChatLimits::maxMessageLength, QChar('m'));
        QTest::newRow("plain") << "nice hand" << "nice hand" << false;
        QTest::newRow("spaces around") << "   hi " << "hi" << false;
        QTest::newRow("only spaces") << "    " << "" << true;
        QTest::newRow("empty") << "" << "" << true;
        // A tab turns into a space, unlike the other control characters below, which vanish:
        // dropping it would glue the two words together.
        QTest::newRow("tab inside") << "gl\thf" << "gl hf" << false;
        // Line breaks are removed without a space in their place, so a chat line stays one line:
        // "one\ntwo\r" becomes "onetwo".
        QTest::newRow("line break inside") << "one\ntwo\r" << "onetwo" << false;
        // Just the escape character itself goes. The printable rest of the sequence stays as plain
        // text, since without the escape a terminal no longer takes it as a command.
        QTest::newRow("terminal escape") << "\x1b[2Jgg" << "[2Jgg" << false;
        // Emptiness is judged after cleaning: three characters were typed, none is left, and the
        // line is refused like a blank one.
        QTest::newRow("only control characters") << "\x01\x02\x7f" << "" << true;
        // Characters that change the direction of writing are removed, as they could make the text
        // after them read in another order than it was sent.
        QTest::newRow("right-to-left override") << QString("ab") + QChar(0x202e) + "cd" << "abcd" << false;
        QTest::newRow("isolate and mark") << QString(QChar(0x2067)) + "x" + QChar(0x200f) << "x" << false;
        // Half of a surrogate pair is not valid UTF-16 and stands for no character, so it is
        // dropped while its neighbours stay.
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xd800) + "b" << "ab" << false;
        // The zero-width joiner is invisible like the direction marks above but has to survive: it
        // binds the two emoji into one picture, and without it they would show as two.
        QTest::newRow("emoji with joiner kept") << QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9")
                                               << QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9") << false;
        // Cleaning does not escape or strip markup. The text is kept as typed, and escaping is
        // left to the place where it is shown, as lobbyLineReachesEveryLink() checks.
        QTest::newRow("markup kept as text") << "<img src=x onerror=alert(1)>" << "<img src=x onerror=alert(1)>" << false;
        QTest::newRow("link markup kept as text") << "<a href=\"http://x\">y</a>" << "<a href=\"http://x\">y</a>" << false;
        QTest::newRow("at the limit") << max << max << false;
        QTest::newRow("over the limit") << max + "m" << "" << true;
        // The length is measured after cleaning as well: 202 characters are typed, the two control
        // characters go, and the 200 that remain are just within the limit.
        QTest::newRow("at the limit after cleaning") << "\x01" + max + "\x02" << max << false;
    }
    void typedText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, refused);
        const auto cleaned = ChatRules().cleanMessage(typed);
        // A row's flag is the opposite of ok(), hence the negation.
        QCOMPARE(!cleaned.ok(), refused);
        if (!refused)
            QCOMPARE(cleaned.text, kept);
    }

    // ------------------------------------------------------------ the rate limit

    void rateLimit_data()
    {
        // One list carries two players. A time of -1000 or less belongs to player 2, at the moment
        // -time - 1000, so -1000 means player 2 at 0 ms. Values from -999 to -1 have no meaning
        // here and are not used.
        QTest::addColumn<QList<int>>("times");   // ms of each line of player 1; -1000-ms: player 2
        QTest::addColumn<QList<int>>("refused"); // the lines refused
        QTest::addColumn<int>("lastWait");       // seconds told for the last refusal
        QTest::newRow("five at once pass") << QList<int>{0, 0, 0, 0, 0} << QList<int>{} << 0;
        // With five lines at 0 ms the window is full; the oldest leaves it at 10000 ms, so the
        // sixth line is told to wait the full 10 seconds. Refused lines are named by index,
        // counted from 0, hence 5.
        QTest::newRow("the sixth waits the window") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{5} << 10;
        // At 9999 ms the line from 0 ms still counts. One millisecond is left, and the wait is
        // rounded up to 1 second, so the player is not told to wait 0 seconds.
        QTest::newRow("a moment before the window ends") << QList<int>{0, 1, 2, 3, 4, 9999} << QList<int>{5} << 1;
        // The end of the window is exclusive: a line exactly 10000 ms old no longer counts, so
        // four remain and the new one passes.
        QTest::newRow("the oldest has left the window") << QList<int>{0, 1, 2, 3, 4, 10000} << QList<int>{} << 0;
        // The last refusal comes at 200 ms, when 9800 ms are left, told as 10 seconds after
        // rounding up. At 10000 ms all five accepted lines have left the window together.
        QTest::newRow("refused lines do not count") << QList<int>{0, 0, 0, 0, 0, 100, 200, 10000} << QList<int>{5, 6} << 10;
        // The window slides and does not start anew every ten seconds. At 10000 ms the line from 0
        // has left and four remain; at 12500 ms the one from 2500 has left and again four remain,
        // so both lines pass.
        QTest::newRow("spread out") << QList<int>{0, 2500, 5000, 7500, 9000, 10000, 12500} << QList<int>{} << 0;
        // Player 1 has used up his five lines at 0 ms, yet both lines of player 2 at the same
        // moment pass, because the lines are counted per player.
        QTest::newRow("another player has his own window") << QList<int>{0, 0, 0, 0, 0, -1000, -1000} << QList<int>{} << 0;
    }
    void rateLimit()
    {
        QFETCH(QList<int>, times);
        QFETCH(QList<int>, refused);
        QFETCH(int, lastWait);
        ChatRules rules;
        RateLimiter limiter(rules);
        qint64 now = 0;
        // The limiter asks this function for the time, so the loop below moves the clock by
        // setting now, and no test has to wait real seconds.
        limiter.now = [&now] { return now; };
        QList<int> got;
        // Holds the wait told for the latest refusal. The row whose refused lines do not count
        // ends with a line that passes and still expects 10, so allow() must leave this value
        // alone when it lets a line through.
        int wait = 0;
        for (int i = 0; i < times.size(); ++i) {
            const bool other = times[i] <= -1000;
            // For example -1000 gives player 2 at 0 ms, while 9999 stays player 1 at 9999 ms.
            now = other ? -times[i] - 1000 : times[i];
            if (!limiter.allow(other ? 2 : 1, &wait))
                got << i;
        }
        QCOMPARE(got, refused);
        if (!refused.isEmpty())
            QCOMPARE(wait, lastWait);
    }

    // ------------------------------------------------------------ table chat

    // A line reaches the table's chat as kept by the room, with the sender's name; markup stays
    // text; the sender's seat shows it (the chat callback names him).
    void tableChatReachesTheTable()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        ChatService::of(*f.room())->rules().computerChatPercent = 0; // only her lines in the chat
        auto model = watch(ring);
        QTRY_VERIFY(model->info);
        int callbacks = 0;
        // Context object of the connection below. Being declared after callbacks it is destroyed
        // first, which ends the connection before the counter the lambda refers to is gone.
        QObject window;
        connect(model.get(), &ActiveTableModel::chatLineReceived, &window,
                [&](std::optional<int> playerID) { callbacks += playerID == alice; });
        // The line ends in a space, an escape character and another space. All three must be gone
        // from the kept text, so the ends have to be trimmed with the control characters already
        // out of the way.
        Socket::shared()->sendChatMessage(QStringLiteral("  <b>hi</b> \x1b "), ring);
        QTRY_COMPARE(model->chatMessages.size(), 1);
        const Message& m = model->chatMessages.first();
        // Compared with the tags still in it: the message model holds the plain text of the line,
        // not a form prepared for display.
        QCOMPARE(m.text.value_or(QString()), QStringLiteral("<b>hi</b>"));
        QCOMPARE(m.sender.value_or(QString()), QStringLiteral("alice"));
        QCOMPARE(m.playerID.value_or(0), alice);
        QCOMPARE(callbacks, 1);
    }

    // Refusals say why and send nothing to the table.
    void tableChatRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("told");
        QTest::newRow("a table he is not at") << "elsewhere" << "You are not at this table.";
        QTest::newRow("no such table") << "unknown" << "This table does not exist.";
        QTest::newRow("chat switched off") << "off" << "Chat is switched off in this room.";
        QTest::newRow("blank") << "blank" << "An empty message is not sent.";
        // The number is written out here while the test builds its text from
        // ChatLimits::maxMessageLength, so changing the limit means changing this expected
        // sentence too.
        QTest::newRow("too long") << "long" << "A message can have at most 200 characters.";
        // A value that is not a string is treated like an empty text, so a client sending the
        // number 42 gets the same answer as for a blank line.
        QTest::newRow("not a text") << "number" << "An empty message is not sent.";
    }
    // Each row changes one thing about an otherwise good command, the table, the setting or the
    // text, so the warning can be put down to that one cause.
    void tableChatRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, told);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        ChatService::of(*f.room())->rules().computerChatPercent = 0; // only her lines in the chat
        auto model = watch(ring);
        QTRY_VERIFY(model->info);
        // Asking the service for the table makes it exist in the room. Without this the row
        // "elsewhere" could not tell a table she is not at from one that does not exist.
        room::table::TableService::of(*f.room())->table(1002); // open, but not watched
        if (situation == "off")
            ChatService::of(*f.room())->settings.chatEnabled = false;
        // Cleared after login and joining, so that the exact comparison below sees just the
        // warnings of the one command sent.
        f.recorder->clear();
        const int table = situation == "elsewhere" ? 1002 : situation == "unknown" ? 987654 : ring;
        // Held as a JSON value and not as a string, because one row puts a number in its place.
        QJsonValue text = QStringLiteral("hello");
        if (situation == "blank")
            text = QStringLiteral(" \t ");
        else if (situation == "long")
            text = QString(ChatLimits::maxMessageLength + 1, QChar('x'));
        else if (situation == "number")
            text = 42;
        // The raw command is sent instead of sendChatMessage(), which would not let a number
        // through as the text.
        Socket::shared()->send(QStringLiteral("chat"), {{"tableID", table}, {"text", text}});
        QTRY_COMPARE(warnings(f), QStringList{told});
        // The warning alone does not prove that the table got nothing. Pending events are handled
        // first, so a line sent out by mistake would have its chance to show up in the model.
        QCoreApplication::processEvents();
        QVERIFY(model->chatMessages.isEmpty());
    }

    // Past the limit the sender is told how many lines the room takes and when he can write
    // again; the refused line reaches no one.
    void rateLimitTellsTheSender()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        ChatService::of(*f.room())->rules().computerChatPercent = 0; // only her lines in the chat
        auto model = watch(ring);
        QTRY_VERIFY(model->info);
        // The room's clock is replaced by a standing one, so all six lines fall on the same
        // millisecond however slowly the test runs, and the wait told is exactly 10 seconds.
        qint64 now = 1'000'000;
        ChatService::of(*f.room())->limiter().now = [&now] { return now; };
        f.recorder->clear();
        for (int i = 0; i < 6; ++i)
            Socket::shared()->sendChatMessage(QStringLiteral("line %1").arg(i), ring);
        QTRY_COMPARE(warnings(f).size(), 1);
        QCOMPARE(warnings(f).first(),
                 QStringLiteral("You are writing too fast: at most 5 messages in 10 seconds. You can write again in 10 s."));
        QTRY_COMPARE(model->chatMessages.size(), 5);
        QCOMPARE(model->chatMessages.last().text.value_or(QString()), QStringLiteral("line 4"));
        // Exactly one window later the five lines have all left it, so the next one passes without
        // a real wait.
        now += 10'000;
        Socket::shared()->sendChatMessage(QStringLiteral("later"), ring);
        QTRY_COMPARE(model->chatMessages.size(), 6);
    }

    // ------------------------------------------------------------ lobby chat

    // The newest page first, then the page before it; the room's own lines are administrator
    // lines, a link line is marked as one.
    void lobbyHistoryPagesBack()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto* chat = ChatService::of(*f.room());
        // The count is read before anything is written and not fixed in the test, so announcements
        // may be added to the seed without changing the sums below.
        const int seeded = chat->store().lobbyLineCount();
        QVERIFY(seeded > 0); // the seed's announcements
        // Zero switches the limit off. With the usual five lines in ten seconds, most of the sixty
        // below would be refused.
        chat->rules().messagesPerWindow = 0; // no limit for this test
        for (int i = 1; i <= 60; ++i)
            Socket::shared()->sendChatLobbyMessage(QStringLiteral("line %1").arg(i));
        // These are the lines as they came in live. All sixty are awaited before the list is
        // emptied, or a late one would mix with the page asked for next.
        QTRY_COMPARE(TableManager::shared()->lobbyChatMessages.size(), 60);
        TableManager::shared()->lobbyChatMessages.clear();

        Socket::shared()->getChatLobby();
        QTRY_COMPARE(TableManager::shared()->lobbyChatMessages.size(), 50);
        const auto& page = TableManager::shared()->lobbyChatMessages;
        QCOMPARE(page.last()->text.value_or(QString()), QStringLiteral("line 60"));
        QCOMPARE(page.first()->text.value_or(QString()), QStringLiteral("line 11"));
        QCOMPARE(page.first()->sender.value_or(QString()), QStringLiteral("alice"));
        QVERIFY(!page.first()->isAdminLine());

        Socket::shared()->getChatLobbyWithLastMessageID(page.first()->id);
        QTRY_COMPARE(TableManager::shared()->lobbyChatMessages.size(), 60 + seeded);
        const auto& all = TableManager::shared()->lobbyChatMessages;
        // Strictly rising ids prove two things at once: the older page was put in front of the
        // newer one, and no line appears twice where the pages meet.
        for (qsizetype i = 1; i < all.size(); ++i)
            QVERIFY(all[i - 1]->id < all[i]->id);
        QVERIFY(all.first()->isAdminLine());
        bool linkLine = false;
        // One and the same line must have the link mark, come from the administrator and show a
        // real anchor. Checking the three apart could pass with three different lines.
        for (const auto& m : all)
            linkLine |= m->isAdminLink && m->isAdminLine() && m->attributedText().contains(QStringLiteral("<a href=\"http"));
        QVERIFY(linkLine);
    }

    // The room's own announcements read in the player's language where the seed gives one (also
    // after a change of language); a player's line reads as sent, whatever it carries.
    void announcementsInThePlayersLanguage()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        // Reads the list anew on each call, so the QTRY checks below see it change while they
        // wait.
        const auto shown = [] {
            QStringList texts;
            for (const auto& m : TableManager::shared()->lobbyChatMessages)
                texts << m->text.value_or(QString());
            return texts;
        };
        Socket::shared()->getChatLobby();
        QTRY_VERIFY(shown().contains(QStringLiteral("Welcome to the lobby chat. Be kind to one another.")));
        String::setLanguage(QStringLiteral("de"));
        // The history is asked for again after the switch. The German text must then take the
        // place of the English one, which is why the absence of the English line is checked too.
        Socket::shared()->getChatLobby();
        QTRY_VERIFY(shown().contains(QStringLiteral("Willkommen im Lobby-Chat. Seid freundlich zueinander.")));
        QVERIFY(!shown().contains(QStringLiteral("Welcome to the lobby chat. Be kind to one another.")));
        bool link = false;
        for (const auto& m : TableManager::shared()->lobbyChatMessages)
            link |= m->isAdminLink && m->text == QStringLiteral("Die Aktionen dieser Woche: http://127.0.0.1/promotions")
                && m->attributedText().contains(QStringLiteral("<a href=\"http://127.0.0.1/promotions\""));
        QVERIFY(link);
        // Built by hand and not sent through the room: a line with a user id that also brings
        // translations. It must keep its own text even now, with German still set; otherwise one
        // player could show different words to readers of different languages.
        const auto player = ChatWire::lobbyMessageFrom(
            {{"id", 900}, {"userID", alice}, {"userName", "alice"}, {"text", "hello"}, {"texts", QJsonObject{{"de", "fake"}}}});
        QCOMPARE(player->text.value_or(QString()), QStringLiteral("hello"));
        // The language is shared by the whole process, and other tests expect the English texts.
        String::setLanguage(QStringLiteral("en"));
    }

    // A lobby line reaches every logged-in player of the room's links; a player's markup is
    // escaped in the text a label shows, never made a link.
    void lobbyLineReachesEveryLink()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        room::Room other; // a second link of the same room folder, with bob logged in
        QList<QJsonObject> heard;
        // Listens to what the second link would send to its own client, before any engine code has
        // turned it into a model.
        connect(&other, &room::Room::message, this, [&heard](const QJsonObject& m) {
            if (m.value("type").toString() == "lobbyChat")
                heard << m;
        });
        other.clientConnected();
        // Bob is set as the player of this link directly, without a password, since the test is
        // about who gets the line and not about logging in.
        other.setSessionPlayer(bob);
        Socket::shared()->sendChatLobbyMessage(QStringLiteral("<a href=\"file:///etc/passwd\">prize</a>"));
        QTRY_COMPARE(heard.size(), 1);
        const QJsonObject line = heard.first().value("messages").toArray().first().toObject();
        QCOMPARE(line.value("userID").toInt(), alice);
        // On its way to the clients the text is unescaped and equal to what was typed. Escaping is
        // done once, in attributedText(); doing it here as well would show the reader the escape
        // codes.
        QCOMPARE(line.value("text").toString(), QStringLiteral("<a href=\"file:///etc/passwd\">prize</a>"));
        QTRY_COMPARE(TableManager::shared()->lobbyChatMessages.size(), 1);
        const auto m = TableManager::shared()->lobbyChatMessages.first();
        QVERIFY(!m->attributedText().contains(QStringLiteral("<a")));
        // Both the angle brackets and the quotes are escaped, so neither a tag nor an attribute
        // can come out of the player's text.
        QVERIFY(m->attributedText().contains(QStringLiteral("&lt;a href=&quot;file:///etc/passwd&quot;&gt;")));
    }

    // The first column names a case that lobbyRefusals() sets up itself; a name it does not know
    // would lead to a plain accepted line and so to a failed wait.
    void lobbyRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("told");
        QTest::newRow("read-only lobby") << "readOnly" << "The lobby chat can only be read.";
        QTest::newRow("chat switched off") << "off" << "Chat is switched off in this room.";
        QTest::newRow("paging from nonsense") << "badBefore" << "There is no such message.";
        QTest::newRow("logged out") << "loggedOut" << "Log in to chat.";
    }
    void lobbyRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, told);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto* chat = ChatService::of(*f.room());
        // The number of stored lines before the attempt; the same number afterwards shows that the
        // refusal left no trace in the history.
        const int lines = chat->store().lobbyLineCount();
        if (situation == "readOnly")
            chat->settings.lobbyReadOnly = true;
        if (situation == "off")
            chat->settings.chatEnabled = false;
        // Just the room forgets the player. The engine's own session is not ended here, so it
        // still sends the command, and it is the room's check that has to refuse it.
        if (situation == "loggedOut")
            f.room()->setSessionPlayer(std::nullopt);
        f.recorder->clear();
        // Paging is the one case that sends no line. The raw command is needed to pass a negative
        // id, which no real message supplies.
        if (situation == "badBefore")
            Socket::shared()->send(QStringLiteral("getChatLobby"), {{"before", -3}});
        else
            Socket::shared()->sendChatLobbyMessage(QStringLiteral("hello"));
        // Asks whether the expected warning is among those received, not whether it is the sole
        // one, and prints the whole list if it is not found.
        QTRY_VERIFY2(warnings(f).contains(told), qPrintable(warnings(f).join(" | ")));
        QCOMPARE(chat->store().lobbyLineCount(), lines);
    }

    // ------------------------------------------------------------ notes

    // Notes and tags on an account and on a computer player are the player's own, kept by the
    // room across a restart and read back at the next login; the seats know who has one.
    void notesSurviveARestart()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto model = watch(ring);
        QTRY_VERIFY(model->info && model->info->playersCount() > 0);
        // Player ids start above zero, so 0 means that no computer player was found; the loop
        // keeps the last one it meets.
        int computer = 0;
        for (const auto& p : model->info->players)
            if (p && p->isComputer)
                computer = p->playerID;
        QVERIFY(computer);
        PlayerNotesUpdates::sendNote(bob, QStringLiteral("bluffs the river <script>"));
        // The text and the tag are two separate commands on the same entry, so each has to leave
        // the other as it was. After the restart both are read back for bob.
        PlayerNotesUpdates::sendColour(bob, 4);
        PlayerNotesUpdates::sendColour(computer, 11);
        // Kept at once for the next read, before the room answers.
        QCOMPARE(UserManager::shared()->currentUser->playerNotes.colorIndex(computer), 11);
        // The table's seat has to show the mark too, not just the player's own list of notes.
        QVERIFY(model->info->player(computer)->hasNote);

        // The commands have reached the room before it closes.
        QTRY_COMPARE(ChatService::of(*f.room())->store().notes(alice).value(computer).color, 11);
        // Bob logs in first on purpose. If the notes were kept per room and not per player,
        // alice's would turn up in his session.
        QVERIFY(restart(f, "bob", "turn-bob-34"));
        QTRY_VERIFY(UserManager::shared()->currentUser);
        // An empty list right after the login could merely mean that the notes have not come yet,
        // so pending events are handled before the check.
        QCoreApplication::processEvents();
        QVERIFY(UserManager::shared()->currentUser->playerNotes.notes.isEmpty()); // alice's notes are hers

        QVERIFY(restart(f, "alice", "river-alice-21"));
        QTRY_COMPARE(UserManager::shared()->currentUser->playerNotes.colorIndex(computer), 11);
        const PlayerNotes& notes = UserManager::shared()->currentUser->playerNotes;
        QCOMPARE(notes.note(bob), QStringLiteral("bluffs the river <script>"));
        QCOMPARE(notes.colorIndex(bob), 4);
        // The old model belongs to the time before the restart. The table is watched anew, and the
        // mark on the seat must now come from the stored notes.
        model = watch(ring);
        QTRY_VERIFY(model->info && model->info->player(computer));
        QVERIFY(model->info->player(computer)->hasNote);

        // Clearing forgets him.
        PlayerNotesUpdates::sendNote(bob, QString());
        // The value -1 stands for no tag. The entry leaves the store when both its text and its
        // tag are gone; clearing just one of them would keep the other.
        PlayerNotesUpdates::sendColour(bob, -1);
        QTRY_VERIFY(!ChatService::of(*f.room())->store().notes(alice).contains(bob));
    }

    // The rows go past the client's own helpers and state the raw commands, since most of these
    // values could not be produced through PlayerNotesUpdates.
    void badNoteCommands_data()
    {
        QTest::addColumn<QJsonObject>("command");
        QTest::addColumn<QString>("told");
        const QString noPlayer = QStringLiteral("There is no such player.");
        QTest::newRow("himself") << QJsonObject{{"cmd", "setNote"}, {"playerID", alice}, {"value", "me"}} << noPlayer;
        QTest::newRow("unknown player") << QJsonObject{{"cmd", "setNote"}, {"playerID", 555555}, {"value", "x"}} << noPlayer;
        QTest::newRow("negative id") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", -bob}, {"index", 1}} << noPlayer;
        // The id 102.5 must not be cut down to 102, or the command would change the tag on bob,
        // who does exist.
        QTest::newRow("fractional id") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", bob + 0.5}, {"index", 1}} << noPlayer;
        // The text "102" is not turned into the number 102; an id has to be a JSON number.
        QTest::newRow("id as text") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", "102"}, {"index", 1}} << noPlayer;
        // The tags end at 11, which notesSurviveARestart() uses as a good one, so 12 is the first
        // too high. At the other end -1 clears the tag and -2 is the first too low.
        QTest::newRow("tag 12") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", bob}, {"index", 12}}
                                << "There is no such colour tag.";
        QTest::newRow("tag -2") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", bob}, {"index", -2}}
                                << "There is no such colour tag.";
        QTest::newRow("tag NaN") << QJsonObject{{"cmd", "setNoteColor"}, {"playerID", bob}, {"index", qQNaN()}}
                                 << "There is no such colour tag.";
        // One character more than the 500 allowed.
        QTest::newRow("long note") << QJsonObject{{"cmd", "setNote"}, {"playerID", bob}, {"value", QString(501, 'n')}}
                                   << "A note can have at most 500 characters.";
        QTest::newRow("note not a text") << QJsonObject{{"cmd", "setNote"}, {"playerID", bob}, {"value", 7}}
                                         << "A note is a text.";
    }
    void badNoteCommands()
    {
        QFETCH(QJsonObject, command);
        QFETCH(QString, told);
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto* chat = ChatService::of(*f.room());
        // A note is put straight into the store beforehand. With an empty store a command that
        // wrongly wiped the entry would look the same as one that changed nothing.
        chat->store().setNote(alice, bob, {QStringLiteral("kept"), 2});
        f.recorder->clear();
        // Given to the room as an object, without passing through JSON text. NaN cannot be written
        // in JSON, so it would not arrive as a number if the command were sent as text.
        f.room()->handle(command);
        QTRY_COMPARE(warnings(f), QStringList{told});
        QCOMPARE(chat->store().notes(alice).value(bob).text, QStringLiteral("kept"));
        QCOMPARE(chat->store().notes(alice).value(bob).color, 2);
        // Exactly one entry: no refused command may leave an empty note behind for the odd id it
        // named.
        QCOMPARE(chat->store().notes(alice).size(), 1);
    }

    // A refused change the engine had already shown is put back by the room's answer; a note on
    // a player the room does not know is taken back as well.
    void refusedNoteIsPutBack()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        PlayerNotesUpdates::sendNote(bob, QStringLiteral("fine"));
        QTRY_COMPARE(ChatService::of(*f.room())->store().notes(alice).value(bob).text, QStringLiteral("fine"));
        PlayerNotesUpdates::sendNote(bob, QString(ChatLimits::maxNoteLength + 1, 'x'));
        // Checked with no wait in between, so this is the engine's own early view: the overlong
        // note shows at once, and the next line waits for the room's answer to bring "fine" back.
        QCOMPARE(UserManager::shared()->currentUser->playerNotes.note(bob).size(), ChatLimits::maxNoteLength + 1);
        QTRY_COMPARE(UserManager::shared()->currentUser->playerNotes.note(bob), QStringLiteral("fine"));

        constexpr int nobody = 555555;
        f.recorder->clear();
        PlayerNotesUpdates::sendNote(nobody, QStringLiteral("shown, not kept"));
        // Here there is no earlier note to return to, so putting it back means that the entry
        // disappears altogether.
        QVERIFY(PlayerNotesUpdates::hasNote(nobody));
        QTRY_COMPARE(warnings(f), QStringList{QStringLiteral("There is no such player.")});
        QTRY_VERIFY(!PlayerNotesUpdates::hasNote(nobody));
    }

    // The computer players of a sit & go are players the room knows: a note on one seated with
    // the player is kept (at once and without a word), as on a cash table's.
    void noteOnASitAndGoComputerPlayerIsKept()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        auto& tournaments = *room::tournament::TournamentService::of(*f.room());
        constexpr int sixMax = 2001;
        // An empty string is the answer for success; otherwise it holds the reason for the
        // refusal.
        QCOMPARE(tournaments.registerPlayer(sixMax, alice), QString());
        // The play object appears once the tournament has started, so seats are filled with
        // computer players until then. The loop cannot run forever: as soon as no further computer
        // player can be registered, the check inside ends the test.
        while (!tournaments.play(sixMax)) // the seats the lobby's computer players left
            QVERIFY(tournaments.registerComputer(sixMax));
        room::tournament::TournamentPlay* play = tournaments.play(sixMax);
        QVERIFY(play && play->tableOf(alice));
        int computer = 0;
        // The table lists alice as well, and a note on herself would be refused, so any other id
        // is taken; all the others were seated as computer players.
        for (int id : play->tableOf(alice)->playerIDs())
            if (id != alice)
                computer = id;
        QVERIFY(computer);
        f.recorder->clear();
        PlayerNotesUpdates::sendNote(computer, QStringLiteral("limps every button"));
        PlayerNotesUpdates::sendColour(computer, 3);
        QTRY_COMPARE(ChatService::of(*f.room())->store().notes(alice).value(computer).color, 3);
        QCOMPARE(ChatService::of(*f.room())->store().notes(alice).value(computer).text, QStringLiteral("limps every button"));
        // A refusal would come a little later than the store is written, so there is a short pause
        // before the list of warnings is expected to be empty.
        QTest::qWait(50);
        QCOMPARE(warnings(f), QStringList{});
        QCOMPARE(UserManager::shared()->currentUser->playerNotes.note(computer), QStringLiteral("limps every button"));
    }

    // ------------------------------------------------------------ the dealer and the computer players

    // What the dealer says for each event of a hand, about whom, with amounts and cards marked.
    void dealerLines_data()
    {
        using namespace room::poker;
        // The number is the case in the switch of dealerLines(), where the matching event is
        // built. Rows and cases have to be changed together.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked"); // "kind:text" of the marked parts
        QTest::addColumn<QString>("german");     // the line as a German player reads it
        QTest::newRow("hand starts") << 0 << "Dealer" << "Hand #100042 starts, Ann has the button." << QStringList{}
                                     << "Hand #100042 beginnt, Ann hat den Button.";
        QTest::newRow("small blind") << 1 << "Ben" << "posts the small blind $0.25" << QStringList{"amount:$0.25"}
                                     << "zahlt den Small Blind $0.25";
        QTest::newRow("fold") << 2 << "Ann" << "folds" << QStringList{} << "passt";
        QTest::newRow("call") << 3 << "Ann" << "calls $0.50" << QStringList{"amount:$0.50"} << "geht mit $0.50";
        // The event carries both 1150, the chips added, and 1200, the whole bet after the raise.
        // The dealer says the second: raises to $12.00.
        QTest::newRow("raise all in") << 4 << "Ben" << "raises to $12.00 and is all in" << QStringList{"amount:$12.00"}
                                      << "erhöht auf $12.00 und ist all-in";
        // Cards are given to the event in short form and said with suit signs, and a ten is
        // written as 10: "Th" becomes 10 with a heart.
        QTest::newRow("flop") << 5 << "Dealer" << "Flop: A\u2660 10\u2665 7\u2666" << QStringList{"cards:A\u2660 10\u2665 7\u2666"}
                              << "Flop: A\u2660 10\u2665 7\u2666";
        // On a later street just the new card is said, though the event also carries the full
        // board of five.
        QTest::newRow("second board river") << 6 << "Dealer" << "Second board, river: 2\u2663" << QStringList{"cards:2\u2663"}
                                            << "Zweites Board, River: 2\u2663";
        // The marked part "wins " includes its space, as the parts joined together must give the
        // line exactly. In German the name of the hand is translated as well.
        QTest::newRow("side pot won") << 7 << "Ben" << "wins $3.00 from side pot 1 with Two Pair, Aces and Sevens"
                                      << QStringList{"win:wins ", "amount:$3.00"}
                                      << "gewinnt $3.00 aus Nebenpot 1 mit zwei Paaren, Asse und Siebenen";
        // An exchange of no cards is said as standing pat. The event also carries the player's
        // five cards, which must not show up in the line.
        QTest::newRow("stands pat") << 8 << "Ann" << "stands pat" << QStringList{} << "behält seine Karten";
        QTest::newRow("uncalled bet") << 9 << "Ben" << "takes back $1.00 uncalled" << QStringList{"amount:$1.00"}
                                      << "nimmt $1.00 zurück, da niemand mitging";
        QTest::newRow("markup in a name stays a name") << 10 << "<b>Cy</b>" << "checks" << QStringList{} << "checkt";
        // An empty text means that the event must give no line at all, so the private cards in it
        // reach nobody through the chat.
        QTest::newRow("hole cards are never said") << 11 << "" << "" << QStringList{} << "";
    }
    void dealerLines()
    {
        using namespace room::poker;
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        QFETCH(QString, german);
        // The least a line needs: a hand number and three named seats. Seat i has player id 200 +
        // i, so Ann is 200, Ben 201 and the third player 202.
        room::table::TableState state;
        state.def.seats = 3;
        state.handNumber = 100042;
        const char* names[] = {"Ann", "Ben", "<b>Cy</b>"};
        for (int i = 0; i < 3; ++i) {
            state.seats[std::size_t(i)].playerID = 200 + i;
            state.seats[std::size_t(i)].name = QString::fromUtf8(names[i]);
        }
        const auto cards = [](const char* t) { return *parseCards(t); };
        HandEvent event;
        switch (kind) {
        // The event has its own number, 42, but the line must show the state's 100042. Seat 0 has
        // the button, which gives Ann's name.
        case 0: event = HandStartedEvent{42, 0, 1, 2, 7, {}}; break;
        case 1: event = BlindPostedEvent{1, BlindKind::SmallBlind, 25, 975, false}; break;
        case 2: event = ActionTakenEvent{0, AppliedAction{ActionType::Fold, 0, 0, false, false}, 500}; break;
        case 3: event = ActionTakenEvent{0, AppliedAction{ActionType::Call, 50, 50, false, false}, 450}; break;
        case 4: event = ActionTakenEvent{1, AppliedAction{ActionType::Raise, 1150, 1200, true, true}, 0}; break;
        case 5: event = BoardDealtEvent{Street::Flop, 0, cards("As Th 7d"), cards("As Th 7d")}; break;
        case 6: event = BoardDealtEvent{Street::River, 1, cards("2c"), cards("As Th 7d 9s 2c")}; break;
        // The first 1 is the pot, said as side pot 1, and the payout's 1 is the seat of the
        // winner, Ben. His 300 units are $3.00.
        case 7: event = PotWonEvent{1, 0, 300, {Payout{1, 300}}, true, QStringLiteral("Two Pair, Aces and Sevens")}; break;
        case 8: event = CardsReplacedEvent{0, {}, {}, cards("As Ks Qs Js Ts")}; break;
        case 9: event = UncalledBetReturnedEvent{1, 100, 900}; break;
        case 10: event = ActionTakenEvent{2, AppliedAction{ActionType::Check, 0, 0, false, false}, 500}; break;
        case 11: event = HoleCardsDealtEvent{0, cards("As Ks")}; break;
        }
        // There are 100 units to the dollar, so 25 units read as $0.25 and 1200 as $12.00.
        room::table::MoneyFormat money{QStringLiteral("$"), 100};
        const auto lines = room::chat::dealerLines(state, event, [&](qint64 a) { return money.text(a); });
        if (text.isEmpty()) {
            QVERIFY(lines.isEmpty());
            return;
        }
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].name, name);
        QCOMPARE(lines[0].text(), text);
        // The dealer's own lines carry the id 0; a line about a player carries that player's id,
        // so the seat can be found without relying on the name.
        QCOMPARE(lines[0].playerID, name == "Dealer" ? 0 : 200 + (name == "Ben" ? 1 : name == "Ann" ? 0 : 2));
        QStringList got;
        // Parts without a kind are plain words between the marked ones and are left out of the
        // comparison.
        for (const auto& p : lines[0].parts)
            if (!p.kind.isEmpty())
                got << p.kind + ":" + p.text;
        QCOMPARE(got, marked);
        // Each amount goes with its figure, which the table's money writes as the amount's text,
        // so a client can write it in its player's language; no other part has one.
        QStringList figures;
        // Each part that carries units is written out again with the same money format. If the
        // figure and the text of an amount differed, a client writing the figure itself would show
        // another sum.
        for (const auto& v : lines[0].toJson().value("parts").toArray()) {
            const QJsonObject part = v.toObject();
            if (part.contains("units"))
                figures << part.value("kind").toString() + ":" + money.text(part.value("units").toInteger());
        }
        // Cards and the word for winning are marked too but have no figure, so just the amounts
        // are expected here.
        const QStringList amounts = marked.filter(QRegularExpression("^amount:"));
        QCOMPARE(figures, amounts);
        // As the engine reads it: the name, the player and the line's runs.
        const DealerChatItem item = ChatWire::dealerItemFrom(lines[0].toJson());
        QCOMPARE(item.name, name);
        QCOMPARE(item.plainText(), text);
        // A German player reads the dealer's words in German; names, amounts and cards stay.
        String::setLanguage(QStringLiteral("de"));
        // The language counts at the moment the JSON is read, not when the room makes the line, so
        // the same JSON gives an English item above and a German one here.
        const DealerChatItem de = ChatWire::dealerItemFrom(lines[0].toJson());
        // Set back before the comparisons and not after them: a failed QCOMPARE leaves the
        // function at once, and the tests that follow would then run in German.
        String::setLanguage(QStringLiteral("en"));
        QCOMPARE(de.plainText(), german);
        QCOMPARE(de.name, name);
    }

    // Computer players answer a greeting or praise from a player, never one another; at a
    // showdown one of them says a word about the pot.
    void computerPlayersTalk_data()
    {
        QTest::addColumn<int>("from"); // seat of the one who writes
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("answered");
        QTest::newRow("a greeting") << 0 << "hi all" << 100 << true;
        QTest::newRow("good luck") << 0 << "Good luck everyone" << 100 << true;
        QTest::newRow("praise") << 0 << "nh" << 100 << true;
        QTest::newRow("anything else") << 0 << "what a table" << 100 << false;
        // The word "shield" contains "hi", so greetings have to be matched as whole words.
        QTest::newRow("a word inside another") << 0 << "shield" << 100 << false;
        // The percentages used are 100 and 0, which makes the outcome certain and leaves nothing
        // but the choice of speaker and words to chance.
        QTest::newRow("never chatty") << 0 << "hi all" << 0 << false;
        QTest::newRow("a computer player greets") << 1 << "hi" << 100 << false;
    }
    void computerPlayersTalk()
    {
        QFETCH(int, from);
        QFETCH(QString, text);
        QFETCH(int, percent);
        QFETCH(bool, answered);
        // Four seats: a person with id 300 at seat 0, computer players 301 and 302 at seats 1 and
        // 2, and seat 3 empty. A reply must therefore come from seat 1 or 2.
        room::table::TableState state;
        state.def.seats = 4;
        for (int i = 0; i < 3; ++i) {
            state.seats[std::size_t(i)].playerID = 300 + i;
            state.seats[std::size_t(i)].computer = i > 0;
        }
        // A fixed seed makes each run choose the same speaker and words.
        std::mt19937_64 random(3);
        const auto line = room::chat::computerReplyTo(state, 300 + from, text, percent, random);
        QCOMPARE(line.has_value(), answered);
        if (line) {
            QVERIFY(line->seat == 1 || line->seat == 2);
            QVERIFY(!line->text.isEmpty());
        }
        // A showdown pot with two computer players in it: one of them speaks.
        for (int i = 0; i < 3; ++i)
            state.hand[std::size_t(i)].dealt = true;
        const room::poker::PotWonEvent pot{0, 0, 400, {room::poker::Payout{1, 400}}, true, QStringLiteral("a pair")};
        const auto after = room::chat::computerLineAfter(state, pot, percent, random);
        // What was typed plays no part here. At a showdown just the percentage decides, so even
        // the rows without a reply expect a word about the pot when it is 100.
        QCOMPARE(after.has_value(), percent > 0);
        if (after)
            QVERIFY(after->seat == 1 || after->seat == 2);
    }

    // At a table of the room the dealer's lines reach the table's dealer chat as hands play,
    // and a computer player answers a greeting in the players' chat.
    void dealerAndComputersAtTheTable()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        ChatService::of(*f.room())->rules().computerChatPercent = 100;
        auto model = watch(ring);
        QTRY_VERIFY(model->info);
        // A line with "wins " comes when a pot is paid, so by then a hand has been played out in
        // front of the watcher. The table plays at its own pace, which is why the usual wait is
        // stretched to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(model->dealerChatMessages.cbegin(), model->dealerChatMessages.cend(),
                                             [](const DealerChatItem& i) { return i.plainText().startsWith("wins "); }),
                                 20000);
        bool dealerLine = false, playerLine = false;
        for (const DealerChatItem& i : model->dealerChatMessages) {
            dealerLine |= i.name == "Dealer" && i.plainText().startsWith("Hand #");
            // The name alone would not do: the id in the line has to belong to someone seated at
            // the table as the model knows it.
            playerLine |= i.playerID.has_value() && model->info->player(*i.playerID);
        }
        QVERIFY(dealerLine && playerLine);
        Socket::shared()->sendChatMessage(QStringLiteral("hi all"), ring);
        QTRY_VERIFY(std::any_of(model->chatMessages.cbegin(), model->chatMessages.cend(), [&](const Message& m) {
            return m.playerID != alice && model->info->player(m.playerID.value_or(0))
                && model->info->player(m.playerID.value_or(0))->isComputer;
        }));
    }

    // ------------------------------------------------------------ the prize draw

    // The cumulative table: each multiplier from the first draw of its band to the last.
    void prizeDraw_data()
    {
        // A draw is a number from 0 to 999999. The rows stand at the edges, where a comparison off
        // by one would show: 779999 still gives 2, while 780000 is the first to give 3.
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("multiplier");
        QTest::newRow("first") << 0 << 2;
        QTest::newRow("last of x2") << 779'999 << 2;
        QTest::newRow("first of x3") << 780'000 << 3;
        QTest::newRow("first of x6") << 920'000 << 6;
        QTest::newRow("first of x10") << 970'000 << 10;
        QTest::newRow("first of x25") << 992'000 << 25;
        QTest::newRow("first of x120") << 998'500 << 120;
        QTest::newRow("first of x240") << 999'700 << 240;
        QTest::newRow("first of x480") << 999'950 << 480;
        // The rarest prize has the last five draws, 999995 to 999999, so its chance is 5 in a
        // million.
        QTest::newRow("first of x2400") << 999'995 << 2400;
        QTest::newRow("last") << 999'999 << 2400;
        // A number past the end gives the smallest multiplier, so a bad draw can never pay a large
        // prize.
        QTest::newRow("out of range") << 1'000'000 << 2;
    }
    void prizeDraw()
    {
        QFETCH(int, draw);
        QFETCH(int, multiplier);
        QCOMPARE(room::spin::multiplierOfDraw(draw), multiplier);
    }

    // The room draws only what the reel can show, and gives back less than it takes in.
    void prizeDrawMatchesTheReel()
    {
        QList<int> reel;
        for (const SpinValue& v : SpinValue::reelValues())
            reel << v.value;
        for (const auto& c : room::spin::kChances)
            QVERIFY2(reel.contains(c.multiplier), qPrintable(QString::number(c.multiplier)));
        // Together with the loop above, equal sizes mean that the reel shows no value which the
        // room has no chance for.
        QCOMPARE(reel.size(), qsizetype(room::spin::kChances.size()));
        // Each multiplier times the width of its band, summed: 2 x 780000 + 3 x 140000 + 6 x 50000
        // + 10 x 22000 + 25 x 6500 + 120 x 1200 + 240 x 250 + 480 x 45 + 2400 x 5 = 2900100, an
        // average prize of about 2.9 times. Changing any band changes this figure.
        QCOMPARE(room::spin::expectedMultiplierMillionths(), 2'900'100);
        std::mt19937_64 random(7);
        for (int i = 0; i < 1000; ++i)
            QVERIFY(reel.contains(room::spin::drawMultiplier(random)));
        // A game offering fewer multipliers draws only those.
        QRandomGenerator seeded(11);
        QSet<int> drawn;
        for (int i = 0; i < 2000; ++i)
            drawn << room::spin::drawMultiplier({6, 2400}, seeded);
        // The 6 has to turn up in 2000 draws, but 2400 is too rare to be demanded; the next line
        // just makes sure that nothing outside the two offered was drawn.
        QVERIFY(drawn.contains(6));
        QVERIFY((QSet<int>{6, 2400}).contains(drawn));
    }

    // An announced draw reaches the engine as spinPrizeReceived with the table and the multiplier.
    void drawReachesTheEngine()
    {
        RoomFixture f;
        QVERIFY(f.login("alice", "river-alice-21"));
        f.recorder->clear();
        // Announced with a fixed multiplier instead of a random one, so the value that arrives can
        // be compared exactly.
        room::spin::announce(*f.room(), 4001, 240);
        QTRY_COMPARE(f.recorder->count(NotificationNames::spinPrizeReceived), 1);
        for (const auto& n : f.recorder->notes)
            if (n.name() == NotificationNames::spinPrizeReceived) {
                const auto msg = n.model<ServerMsg>();
                QVERIFY(msg);
                QCOMPARE(msg->tableID.value_or(0), 4001);
                QCOMPARE(msg->value, 240);
            }
    }
};

// Supplies main() with an application object, which the event loop behind all the waiting needs.
// The include after it is required because a class with Q_OBJECT defined in a .cpp file has its
// generated code compiled in from there.
QTEST_MAIN(TestRoomChat)
#include "tst_room_chat.moc"
