#pragma once

#include "engine/table/DealerChatItem.h"
#include "engine/table/Message.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

#include <functional>
#include <memory>

// The room's chat messages as the engine reads them, and how many lines the engine keeps.
namespace ChatWire {

// Lines kept per table (the oldest go first) and in the lobby.
inline constexpr int kTableChatKept = 100;
inline constexpr int kDealerChatKept = 200;
inline constexpr int kLobbyChatKept = 500;

// A table's chat line: {"playerID","name","text"}.
Message tableMessageFrom(const QJsonObject& json);
// A dealer line: {"text"} or {"parts":[{"text","kind","key","args","units"}...]}, with "name" and
// "playerID" when it concerns a player ("nameKey" for the dealer's own name). A part with a key
// the client knows reads in the player's language at the time the line comes; an amount with its
// figure ("units", the table's smallest units) is written by `money` when one is given, as the
// table writes its stacks.
DealerChatItem dealerItemFrom(const QJsonObject& json, const std::function<QString(qint64 units)>& money = {});
// The winners' message of a hand ("Ann wins $5 with a Flush", a line a winner) in the player's
// language: from its "lines" [{"name","units","description"?}] with the dealer's words and
// `money`, as the dealer's lines read; the room's own "message" when it sent no such lines.
QString winnersMessageFrom(const QJsonObject& json, const std::function<QString(qint64 units)>& money,
                           const QString& separator = QStringLiteral("\n"));
// A lobby line: {"id","userID","userName","avatar","text","time","adminLink"}; userID 0 is the room,
// whose lines may carry "texts" {"de": ...}: the text shown is the one of the current language.
std::shared_ptr<Message> lobbyMessageFrom(const QJsonObject& json);
// The time of a line as the chat shows it: "14:05" today, "3 Mar 14:05" on another day.
QString dateText(qint64 msSinceEpoch, const QDateTime& now = QDateTime::currentDateTime());

// Merges lines into a lobby list kept in id order: a line already there is replaced, the list
// keeps the newest kLobbyChatKept.
void mergeLobby(QList<std::shared_ptr<Message>>& list, const QList<std::shared_ptr<Message>>& lines);

} // namespace ChatWire
