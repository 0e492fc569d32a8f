/*
 * Answers the client's commands for table chat, lobby chat and player notes, and attaches a
 * chatter to tables as they open. Services whose rooms use the same account folder share one hub,
 * which holds the rules, the rate limit and the list of services that hear a lobby line. A typed
 * line passes the session and settings checks, then the cleaning and the rate limit in accepted(),
 * before it reaches a table or the lobby store. A lobby line is stored first and then delivered to
 * every service on the hub, each on its own thread. Refusals reach the client as warnings.
 */
#include "engine/room/chat/ChatService.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/chat/SqlChatStore.h"
#include "engine/room/chat/TableChatter.h"
#include "engine/room/table/SeatedTable.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableRouter.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentService.h"
#include "engine/room/tournament/TournamentTableDealer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cmath>

namespace room::chat {

// What the links of one room folder share: the rules, the rate limit, and who hears a lobby line.
// Rooms may run on threads of their own: the rate limit and the services are used under the mutex.
struct ChatHub {
    // The limiter keeps a reference to this hub's own rules, so a change to the message count or
    // the window applies from the next line on.
    explicit ChatHub(const QString& folder) : folder(folder), limiter(rules) {}
    QMutex mutex;
    QString folder;
    ChatRules rules;
    RateLimiter limiter;
    // Plain pointers: a service adds itself in its constructor and removes itself in its
    // destructor, both under the mutex.
    QList<ChatService*> services;
};

namespace {

// Weak pointers let a hub, with its rate-limit history, go away with the last service that holds
// it. The expired entry stays in the map until hubFor() replaces it.
QHash<QString, std::weak_ptr<ChatHub>>& hubs()
{
    static QHash<QString, std::weak_ptr<ChatHub>> h;
    return h;
}
// Guards only the map of hubs; what is inside a hub has the hub's own mutex.
QMutex& hubsMutex()
{
    static QMutex m;
    return m;
}

// A new room's first lobby lines: the seed's "lobbyChat" (the room's own announcements).
void seedLobby(ChatStore& store, const QJsonObject& seed)
{
    // All seeded lines get the same time, so their order rests on the order in which they are
    // appended.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const auto& v : seed.value(QStringLiteral("lobbyChat")).toArray()) {
        const QJsonObject o = v.toObject();
        ChatStore::LobbyLine l;
        l.userName = o.value(QStringLiteral("userName")).toString();
        l.text = o.value(QStringLiteral("text")).toString();
        l.adminLink = o.value(QStringLiteral("adminLink")).toBool();
        l.time = now;
        if (!l.text.isEmpty())
            store.appendLobbyLine(l);
    }
}

// Lookup and insertion happen under one lock, so two rooms opening the same folder at once cannot
// end up with separate hubs. Folders are compared as plain strings.
std::shared_ptr<ChatHub> hubFor(Room& room)
{
    const QString folder = room.accountStore().folder();
    QMutexLocker lock(&hubsMutex());
    if (auto hub = hubs().value(folder).lock())
        return hub;
    auto hub = std::make_shared<ChatHub>(folder);
    hubs().insert(folder, hub);
    return hub;
}

// An id or an index as the client sent it: a whole number in range, or nothing.
std::optional<int> intArg(const QJsonObject& c, const char* key)
{
    const QJsonValue v = c.value(QLatin1String(key));
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // JSON numbers arrive as doubles: 7.0 passes, 7.5 does not. The range is tested before the
    // cast because converting a double that does not fit an int is undefined behaviour.
    if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return int(d);
}

// Gives each table its own seed from a common one. The multiplication wraps modulo 2^64 and the
// factor is odd, so different table numbers always give different results; table 0 gets the seed
// unchanged.
std::uint64_t seedFor(std::uint64_t seed, int tableID) { return seed ^ (std::uint64_t(tableID) * 0x9E3779B97F4A7C15ull); }

} // namespace

QJsonObject lobbyLineJson(const ChatStore::LobbyLine& l)
{
    return {{"id", l.id},   {"userID", l.userID}, {"userName", l.userName}, {"avatar", l.avatar},
            {"text", l.text}, {"time", l.time},     {"adminLink", l.adminLink}};
}

ChatService::ChatService(Room& room) : QObject(&room), room_(room), hub_(hubFor(room))
{
    auto store = std::make_unique<SqlChatStore>(room.database());
    // Seeded only into a new store, otherwise the announcements would be appended again each time
    // the room starts.
    if (store->isNew())
        seedLobby(*store, room.accountStore().seed());
    store_ = std::move(store);
    // Translations are not part of a stored line, so they are kept here under the announcement's
    // text, and lineJson() adds them back by looking that text up. This runs for an old store too.
    for (const auto& v : room.accountStore().seed().value(QStringLiteral("lobbyChat")).toArray()) {
        const QJsonObject o = v.toObject();
        const QJsonObject texts = o.value(QStringLiteral("texts")).toObject();
        if (!texts.isEmpty() && !o.value(QStringLiteral("text")).toString().isEmpty())
            announcementTexts_.insert(o.value(QStringLiteral("text")).toString(), texts);
    }
    setObjectName(QStringLiteral("chatService"));
    {
        // From here on other rooms of the folder can send lobby lines to this service; those on
        // another thread arrive through its event loop.
        QMutexLocker lock(&hub_->mutex);
        hub_->services.append(this);
    }
    const QJsonObject s = room.accountStore().seed().value(QStringLiteral("settings")).toObject();
    // A setting that is missing or not a boolean takes the default given here: chat on, lobby on,
    // lobby writable.
    settings.chatEnabled = s.value(QStringLiteral("isChatEnabled")).toBool(true);
    settings.lobbyChatEnabled = s.value(QStringLiteral("lobbyChatEnabled")).toBool(true);
    settings.lobbyReadOnly = s.value(QStringLiteral("isLobbyChatReadOnly")).toBool(false);

    room.onCommand(QStringLiteral("chat"), [this](const QJsonObject& c) { tableChat(c); });
    room.onCommand(QStringLiteral("getChatLobby"), [this](const QJsonObject& c) { getLobby(c); });
    room.onCommand(QStringLiteral("chatLobby"), [this](const QJsonObject& c) { lobbyChat(c); });
    room.onCommand(QStringLiteral("setNote"), [this](const QJsonObject& c) { setNote(c, false); });
    room.onCommand(QStringLiteral("setNoteColor"), [this](const QJsonObject& c) { setNote(c, true); });
    room.onSessionChanged([this] { sendNotes(); });
    // Every table's dealer announces its hands, and its computer players talk now and then.
    if (auto* tables = table::TableService::of(room))
        tables->onTableOpened([this, tables](table::TableDealer* t) {
            t->addHandObserver(chatterFor(*t, seedFor(tables->options.seed, t->tableID())));
        });
    if (auto* tournaments = tournament::TournamentService::of(room))
        tournaments->onTableOpened([this](tournament::TournamentTableDealer* t) {
            // The base seed is constant, so a tournament table with the same number gets the same
            // chatter seed on every run.
            t->addHandObserver(chatterFor(*t, seedFor(20261214, t->tableID())));
        });
}

ChatService::~ChatService()
{
    // Waits for a lobby line that is just being handed round, so postLobbyLine() never meets a
    // destroyed service in the list. Calls already queued for this object are discarded by Qt.
    QMutexLocker lock(&hub_->mutex);
    hub_->services.removeAll(this);
}

// Finds the service by the object name set in the constructor; null when none is installed in the
// room.
ChatService* ChatService::of(Room& room) { return room.findChild<ChatService*>(QStringLiteral("chatService"), Qt::FindDirectChildrenOnly); }

ChatRules& ChatService::rules() { return hub_->rules; }
RateLimiter& ChatService::limiter() { return hub_->limiter; }
ChatStore& ChatService::store() { return *store_; }

void ChatService::refuse(const RoomText& text, const RoomText& title) { room_.postWarning(title, text); }

// Returns the text to send, or nothing when the player has already been told why not, so callers
// just stop. Cleaning comes before the rate limit: an empty or overlong line does not use up one
// of the player's lines in the window.
std::optional<QString> ChatService::accepted(int playerID, const QString& typed)
{
    const auto cleaned = rules().cleanMessage(typed);
    if (!cleaned.ok()) {
        refuse(cleaned.refusal);
        return std::nullopt;
    }
    int wait = 0;
    bool allowed = false;
    {
        QMutexLocker lock(&hub_->mutex);
        allowed = limiter().allow(playerID, &wait);
    }
    if (!allowed) {
        refuse(limiter().refusalText(wait));
        return std::nullopt;
    }
    return cleaned.text;
}

void ChatService::tableChat(const QJsonObject& c)
{
    const int me = room_.sessionPlayerID().value_or(0);
    if (me == 0)
        return refuse(RoomText("ROOM.CHAT_LOG_IN"));
    if (!settings.chatEnabled)
        return refuse(RoomText("ROOM.CHAT_OFF"));
    const auto tableID = intArg(c, "tableID");
    // A missing or invalid tableID never equals the replay number, so it falls through and is
    // refused below as a table that does not exist.
    if (tableID == TableIDs::replay)
        return; // the client's own replay table
    // A cash table, or a table of a running tournament.
    auto* router = table::TableRouter::of(room_);
    table::SeatedTable* table = tableID && router ? router->table(*tableID, false) : nullptr;
    if (!table)
        return refuse(RoomText("ROOM.TABLE_DOES_NOT_EXIST"));
    if (!table->isPresent(me))
        return refuse(RoomText("ROOM.CHAT_NOT_AT_TABLE"));
    const QJsonValue text = c.value(QStringLiteral("text"));
    if (!text.isString())
        return refuse(RoomText("ROOM.CHAT_EMPTY"));
    const auto line = accepted(me, text.toString());
    if (!line)
        return;
    // The line is shown first and only then given to the chatter, so a reply from a computer
    // player cannot appear ahead of what it answers. A table without a chatter simply skips this.
    table->chat(me, *line);
    if (auto* chatter = table->tableObject()->findChild<TableChatter*>(QString(), Qt::FindDirectChildrenOnly))
        chatter->heard(me, *line);
}

// The callbacks capture the table's plain pointer, so the table must outlive the chatter.
// tableChat() later looks for the chatter among the direct children of tableObject().
TableChatter* ChatService::chatterFor(table::SeatedTable& table, std::uint64_t seed)
{
    table::SeatedTable* t = &table;
    return new TableChatter({t->tableObject(), &t->state(), [t](qint64 a) { return t->moneyText(a); },
                             [t](QJsonObject line) { t->sayDealerLine(std::move(line)); },
                             [t](int id, const QString& text) { t->chat(id, text); }, [t] { return t->isHeard(); }},
                            rules(), room_, seed);
}

void ChatService::getLobby(const QJsonObject& c)
{
    if (!room_.sessionPlayerID())
        return refuse(RoomText("ROOM.CHAT_LOG_IN_TO_READ"));
    if (!settings.chatEnabled || !settings.lobbyChatEnabled)
        return refuse(RoomText("ROOM.CHAT_OFF"));
    // Zero stands for a request without "before". The client cannot send it itself, as numbers
    // below 1 are refused.
    int before = 0;
    if (c.contains(QStringLiteral("before"))) {
        const auto id = intArg(c, "before");
        if (!id || *id <= 0)
            return refuse(RoomText("ROOM.CHAT_NO_SUCH_MESSAGE"));
        before = *id;
    }
    QJsonArray lines;
    for (const auto& l : store().lobbyLines(before, rules().lobbyPageSize))
        lines.append(lineJson(l));
    room_.post({{"type", "lobbyChat"}, {"messages", lines}});
}

QJsonObject ChatService::lineJson(const ChatStore::LobbyLine& line) const
{
    QJsonObject o = lobbyLineJson(line);
    // Only lines without a player get translations, so a player who types the exact words of an
    // announcement does not have his line shown as one.
    if (line.userID == 0)
        if (const auto it = announcementTexts_.constFind(line.text); it != announcementTexts_.cend())
            o.insert(QStringLiteral("texts"), *it);
    return o;
}

void ChatService::lobbyChat(const QJsonObject& c)
{
    const int me = room_.sessionPlayerID().value_or(0);
    if (me == 0)
        return refuse(RoomText("ROOM.CHAT_LOG_IN"));
    if (!settings.chatEnabled || !settings.lobbyChatEnabled)
        return refuse(RoomText("ROOM.CHAT_OFF"));
    // Stops only what clients write; postLobbyLine() does not look at this setting, so lines
    // posted by the room's own code still go out.
    if (settings.lobbyReadOnly)
        return refuse(RoomText("ROOM.CHAT_LOBBY_READ_ONLY"));
    const QJsonValue text = c.value(QStringLiteral("text"));
    if (!text.isString())
        return refuse(RoomText("ROOM.CHAT_EMPTY"));
    const auto line = accepted(me, text.toString());
    if (!line)
        return;
    ChatStore::LobbyLine l;
    // The name is copied into the line as it is now. If the account cannot be found it stays empty
    // and the line is sent all the same.
    l.userID = me;
    if (const auto* a = room_.accountStore().byID(me))
        l.userName = a->userName;
    l.text = *line;
    l.time = QDateTime::currentMSecsSinceEpoch();
    postLobbyLine(l);
}

ChatStore::LobbyLine ChatService::postLobbyLine(ChatStore::LobbyLine line)
{
    // Stored before it is delivered, because the line that comes back carries the id clients use
    // to ask for older pages.
    line = store().appendLobbyLine(line);
    qCDebug(lcRoom) << "lobby line" << line.id;
    // Held for the whole loop so that no service leaves the list meanwhile. QMutex is not
    // recursive, so nothing called from deliverLobbyLine() may reach accepted() or postLobbyLine()
    // on this thread; it would deadlock. The sender's own service is in the list too, which is how
    // he sees his line.
    QMutexLocker lock(&hub_->mutex);
    for (ChatService* s : std::as_const(hub_->services)) {
        if (s->thread() == QThread::currentThread())
            s->deliverLobbyLine(line);
        else // a room on another thread: listed, so alive while the call is posted
            QMetaObject::invokeMethod(s, [s, line] { s->deliverLobbyLine(line); }, Qt::QueuedConnection);
    }
    return line;
}

void ChatService::deliverLobbyLine(const ChatStore::LobbyLine& line)
{
    // The receiving room's session and settings decide, so one room can have its lobby off while
    // others of the same folder get the line. For a queued call they are read when it arrives, not
    // when the line was written.
    if (room_.sessionPlayerID() && settings.chatEnabled && settings.lobbyChatEnabled)
        room_.post({{"type", "lobbyChat"}, {"messages", QJsonArray{lineJson(line)}}});
}

// Tells whether a note may be kept on this number. An existing note is enough, so the owner can
// still change or remove it when the player has no account and sits at no table; otherwise an
// account, a seat at an open table or a tournament registration will do.
bool ChatService::knowsPlayer(int ownerID, int playerID)
{
    if (room_.accountStore().byID(playerID) || store().notes(ownerID).contains(playerID))
        return true;
    if (auto* tables = table::TableService::of(room_))
        for (auto* t : tables->openTables())
            if (t->seatOf(playerID) >= 0)
                return true;
    // A tournament's players, its computer players among them: a note is kept on a computer
    // player's number as at a cash table (the room gives a number the same name each time).
    if (auto* tournaments = tournament::TournamentService::of(room_))
        for (int id : tournaments->tournamentIDs())
            if (const tournament::Tournament* t = tournaments->tournament(id); t && t->isRegistered(playerID))
                return true;
    return false;
}

// Serves both note commands: colour says whether the colour or the text is changed. The stored
// note is loaded first and only that half replaced, so recolouring a note keeps its text.
void ChatService::setNote(const QJsonObject& c, bool colour)
{
    const RoomText title("ROOM.TITLE_NOTES");
    const int me = room_.sessionPlayerID().value_or(0);
    if (me == 0)
        return refuse(RoomText("ROOM.NOTES_LOG_IN"), title);
    const auto target = intArg(c, "playerID");
    if (!target || *target <= 0 || *target == me || !knowsPlayer(me, *target)) {
        refuse(RoomText("ROOM.NOTES_NO_SUCH_PLAYER"), title);
        // The client shows a note as it sends it: it hears that none is kept.
        if (target && *target > 0)
            room_.post({{"type", "playerNote"}, {"playerID", *target}, {"note", QString()}, {"color", -1}});
        return;
    }
    ChatStore::Note note = store().notes(me).value(*target);
    // Whatever happens, the client hears what the room keeps for the player afterwards.
    const auto answer = [&] {
        const ChatStore::Note kept = store().notes(me).value(*target);
        room_.post({{"type", "playerNote"}, {"playerID", *target}, {"note", kept.text}, {"color", kept.color}});
    };
    if (colour) {
        const auto index = intArg(c, "index");
        // Accepts 0 to 11, and -1, which is also the colour sent above when no note is kept.
        if (!index || *index < -1 || *index > 11) {
            refuse(RoomText("ROOM.NOTES_NO_SUCH_COLOUR"), title);
            return answer();
        }
        note.color = *index;
    } else {
        const QJsonValue value = c.value(QStringLiteral("value"));
        const auto cleaned = rules().cleanNote(value.toString());
        // The type has to be tested as well: toString() gives an empty string for a number or a
        // missing value, and cleanNote() accepts that, so the existing text would be wiped.
        if (!value.isString() || !cleaned.ok()) {
            refuse(value.isString() ? cleaned.refusal : RoomText("ROOM.NOTE_NOT_TEXT"), title);
            return answer();
        }
        note.text = cleaned.text;
    }
    const auto notes = store().notes(me);
    // The limit concerns only a note on a further player. With 2000 notes kept and a limit of
    // 2000, editing or emptying one of them still works, while a note on another player is
    // refused.
    if (!note.isEmpty() && !notes.contains(*target) && notes.size() >= rules().maxNotesPerPlayer) {
        refuse(RoomText("ROOM.NOTES_TOO_MANY", {QString::number(rules().maxNotesPerPlayer)}), title);
        return answer();
    }
    store().setNote(me, *target, note);
    answer();
}

// Runs on every session change and sends all the player's notes in one message, an empty list
// included. Without a logged-in player nothing is sent.
void ChatService::sendNotes()
{
    const auto me = room_.sessionPlayerID();
    if (!me)
        return;
    QJsonArray list;
    const auto notes = store().notes(*me);
    for (auto it = notes.begin(); it != notes.end(); ++it)
        list.append(QJsonObject{{"playerID", it.key()}, {"note", it->text}, {"color", it->color}});
    room_.post({{"type", "playerNotes"}, {"notes", list}});
}

} // namespace room::chat

namespace room {

// Nothing needs to keep the pointer: the constructor makes the room the QObject parent, which
// deletes the service with it.
void installChatService(Room& room) { new chat::ChatService(room); }

} // namespace room
