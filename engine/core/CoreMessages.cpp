#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/core/WarningMessage.h"

#include <QJsonObject>

// Messages every room speaks:
//   {"type":"event","event":N}                 plain event N with no object
//   {"type":"event","event":N,"int":V}         event N carrying an int (a table or tournament id)
//   {"type":"event","event":N,"bool":V}        event N carrying a flag
//   {"type":"warning","title":T,"message":M}   warningMessage with a WarningMessage; the title and
//       the message come with their keys and values ("titleKey", "messageKey", "messageArgs")
//       and read in the player's language (String::roomWords)
void installCoreMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("event"), [](const QJsonObject& m) {
        const auto name = static_cast<NotificationNames>(m.value(QStringLiteral("event")).toInt(-1));
        if (m.contains(QStringLiteral("int")))
            postNotification(name, m.value(QStringLiteral("int")).toInt());
        else if (m.contains(QStringLiteral("bool")))
            postNotification(name, m.value(QStringLiteral("bool")).toBool());
        else
            postNotification(name);
    });
    handler.on(QStringLiteral("warning"), [](const QJsonObject& m) {
        auto w = std::make_shared<WarningMessage>();
        w->title = String::roomWords(m, QStringLiteral("title"));
        w->message = String::roomWords(m);
        postNotification(NotificationNames::warningMessage, w);
    });
}
