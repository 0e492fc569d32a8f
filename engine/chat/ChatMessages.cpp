#include "engine/account/User.h"
#include "engine/table/ChatWire.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/ServerMsg.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/SpinValue.h"

#include <QJsonArray>

// Chat and notes messages of the room:
//   {"type":"lobbyChat","messages":[line...]}            lines of the lobby chat (the latest, earlier
//                                                         ones asked for, or new ones), merged by id
//   {"type":"playerNotes","notes":[{"playerID","note","color"}...]}   every note, after a login
//   {"type":"playerNote","playerID":P,"note":N,"color":C}             one note as the room keeps it
//   {"type":"spinPrize","tableID":T,"multiplier":M}      a Vazi&Za prize drawn for a table
void installChatMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("lobbyChat"), [](const QJsonObject& m) {
        QList<std::shared_ptr<Message>> lines;
        for (const auto& v : m.value(QStringLiteral("messages")).toArray())
            lines.append(ChatWire::lobbyMessageFrom(v.toObject()));
        ChatWire::mergeLobby(TableManager::shared()->lobbyChatMessages, lines);
        postNotification(NotificationNames::lobbyChatUpdated);
    });

    handler.on(QStringLiteral("playerNotes"), [](const QJsonObject& m) {
        PlayerNotes notes;
        for (const auto& v : m.value(QStringLiteral("notes")).toArray()) {
            const QJsonObject o = v.toObject();
            const int id = o.value(QStringLiteral("playerID")).toInt();
            if (id == 0)
                continue;
            const QString note = o.value(QStringLiteral("note")).toString();
            const int colour = o.value(QStringLiteral("color")).toInt(-1);
            if (!note.isEmpty())
                notes.notes.insert(id, note);
            if (colour >= 0 && colour <= 11)
                notes.colors.insert(id, colour);
        }
        PlayerNotesUpdates::replaceAll(notes);
        if (!TableManager::shared()->activeTables().isEmpty())
            postNotification(NotificationNames::themeChanged);
    });

    handler.on(QStringLiteral("playerNote"), [](const QJsonObject& m) {
        const int id = m.value(QStringLiteral("playerID")).toInt();
        if (PlayerNotesUpdates::set(id, m.value(QStringLiteral("note")).toString(), m.value(QStringLiteral("color")).toInt(-1)))
            postNotification(NotificationNames::themeChanged); // the room kept something else than was shown
    });

    handler.on(QStringLiteral("spinPrize"), [](const QJsonObject& m) {
        auto msg = std::make_shared<ServerMsg>();
        msg->value = m.value(QStringLiteral("multiplier")).toInt();
        if (m.value(QStringLiteral("tableID")).isDouble()) {
            msg->tableID = m.value(QStringLiteral("tableID")).toInt();
            spin_draws::heard(*msg->tableID, msg->value);
        }
        postNotification(NotificationNames::spinPrizeReceived, msg);
    });
}
