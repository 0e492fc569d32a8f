/*
 * Holds the lobby and the notes in memory and writes both as one JSON file. The constructor loads
 * the file, and reads are answered from memory. A change updates memory and calls changed(), which
 * starts a one-shot timer whose timeout runs save(), so delayed writing needs a running event
 * loop. The lobby list must stay in rising id order, because paging searches it by halves.
 */
#include "engine/room/chat/JsonChatStore.h"

#include "engine/room/RoomLogging.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace room::chat {

JsonChatStore::JsonChatStore(const QString& folder) : folder_(folder)
{
    saveTimer_.setSingleShot(true);
    // Changes that come within 200 ms of the first one share a single write of the file.
    saveTimer_.setInterval(200);
    QObject::connect(&saveTimer_, &QTimer::timeout, &saveTimer_, [this] { save(); });
    load();
}

JsonChatStore::~JsonChatStore()
{
    // A running timer means a change that has not been written yet, and its timeout can no longer
    // come once the store is gone.
    if (saveTimer_.isActive())
        save();
}

QString JsonChatStore::file() const { return QDir(folder_).filePath(QStringLiteral("chat.json")); }

void JsonChatStore::load()
{
    QFile f(file());
    if (!f.open(QIODevice::ReadOnly))
        return;
    isNew_ = false;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (const auto& v : root.value(QStringLiteral("lobby")).toArray()) {
        const QJsonObject o = v.toObject();
        LobbyLine l;
        l.id = o.value(QStringLiteral("id")).toInt();
        l.userID = o.value(QStringLiteral("userID")).toInt();
        l.userName = o.value(QStringLiteral("userName")).toString();
        l.avatar = o.value(QStringLiteral("avatar")).toString();
        l.text = o.value(QStringLiteral("text")).toString();
        l.time = o.value(QStringLiteral("time")).toInteger();
        l.adminLink = o.value(QStringLiteral("adminLink")).toBool();
        // Lines whose id does not rise are dropped, as lobbyLines() relies on the order: of ids 4,
        // 7, 7, 5 only 4 and 7 stay.
        if (l.id > 0 && (lobby_.isEmpty() || l.id > lobby_.last().id))
            lobby_.append(l);
    }
    nextID_ = qMax(root.value(QStringLiteral("nextID")).toInt(1), lobby_.isEmpty() ? 1 : lobby_.last().id + 1);
    const QJsonObject notes = root.value(QStringLiteral("notes")).toObject();
    for (auto owner = notes.begin(); owner != notes.end(); ++owner) {
        const QJsonObject targets = owner.value().toObject();
        for (auto t = targets.begin(); t != targets.end(); ++t) {
            const QJsonObject o = t.value().toObject();
            Note n{o.value(QStringLiteral("text")).toString(), o.value(QStringLiteral("color")).toInt(-1)};
            if (!n.isEmpty())
                notes_[owner.key().toInt()].insert(t.key().toInt(), n);
        }
    }
}

bool JsonChatStore::save()
{
    // A direct call also covers the pending write, so the timer need not fire again.
    saveTimer_.stop();
    QJsonArray lobby;
    for (const LobbyLine& l : lobby_)
        lobby.append(QJsonObject{{"id", l.id},
                                 {"userID", l.userID},
                                 {"userName", l.userName},
                                 {"avatar", l.avatar},
                                 {"text", l.text},
                                 {"time", l.time},
                                 {"adminLink", l.adminLink}});
    QJsonObject notes;
    for (auto owner = notes_.begin(); owner != notes_.end(); ++owner) {
        QJsonObject targets;
        for (auto t = owner->begin(); t != owner->end(); ++t)
            targets.insert(QString::number(t.key()), QJsonObject{{"text", t->text}, {"color", t->color}});
        notes.insert(QString::number(owner.key()), targets);
    }
    QDir().mkpath(folder_);
    // QSaveFile writes beside the target and replaces it only in commit(), so a failed write
    // leaves the old file as it was.
    QSaveFile f(file());
    if (!f.open(QIODevice::WriteOnly)) {
        qCWarning(lcRoom) << "cannot write the chat store";
        return false;
    }
    f.write(QJsonDocument(QJsonObject{{"nextID", nextID_}, {"lobby", lobby}, {"notes", notes}}).toJson(QJsonDocument::Compact));
    return f.commit();
}

void JsonChatStore::changed()
{
    // A running timer is not restarted; otherwise steady chatter could put off the write without
    // end.
    if (!saveTimer_.isActive())
        saveTimer_.start();
}

ChatStore::LobbyLine JsonChatStore::appendLobbyLine(LobbyLine line)
{
    line.id = nextID_++;
    lobby_.append(line);
    // The oldest lines go first. Their ids are not given out again, since nextID_ counts on
    // regardless of the list's size.
    if (lobby_.size() > kLobbyLinesKept)
        lobby_.remove(0, lobby_.size() - kLobbyLinesKept);
    changed();
    return line;
}

QList<ChatStore::LobbyLine> JsonChatStore::lobbyLines(int beforeID, int limit) const
{
    auto end = lobby_.cend();
    if (beforeID > 0)
        end = std::lower_bound(lobby_.cbegin(), lobby_.cend(), beforeID,
                               [](const LobbyLine& l, int id) { return l.id < id; });
    // A negative limit counts as 0, and a limit beyond the lines available gives those there are.
    const qsizetype count = qMin<qsizetype>(qMax(0, limit), end - lobby_.cbegin());
    return QList<LobbyLine>(end - count, end);
}

void JsonChatStore::setNote(int ownerID, int targetID, const Note& note)
{
    if (note.isEmpty()) {
        auto it = notes_.find(ownerID);
        // Removing a note that is not there changes nothing, so no write is started.
        if (it == notes_.end() || !it->remove(targetID))
            return;
        // The owner's entry goes with his last note, so no empty object is saved for him.
        if (it->isEmpty())
            notes_.erase(it);
    } else {
        notes_[ownerID].insert(targetID, note);
    }
    changed();
}

} // namespace room::chat
