#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace room::table {

// One played hand as the logged-in player saw it.
struct HandRecord {
    qint64 handNumber = 0;
    int tableID = 0;
    QString tableName;
    int variant = 0;
    int maxPlayers = 0;
    QString cards;  // the player's hole cards
    QString board;
    qint64 result = 0; // the player's chips after minus before
    QString details;   // the winners' lines, in English ("Ann wins $5.00 with a Flush; ...")
    // The same lines as their parts, [{"name","units","description"?}], and the table's money
    // (the chips of a tournament), for a history worded in the player's language.
    QJsonArray winnerLines;
    int currencyID = 0;
    bool tournament = false;
    qint64 time = 0;
    int playerID = 0;
    // While the hand is played: the table when it began and its messages as they are sent.
    QJsonObject startInfo;
    QJsonArray messages;
    // Once recorded: the table at the start and the hand's actions, packed (see packReplay()).
    QByteArray replay;
};

} // namespace room::table
