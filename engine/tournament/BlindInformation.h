#pragma once

#include <QJsonObject>

// One level of a tournament's blind schedule (blindScheduleReceived). Blinds and ante are
// tournament chips; `startsAfter` is the minutes from the start of the tournament to the start of
// the level, `minutes` the level's length. A break is a level of its own with no blinds.
struct BlindInformation {
    qint64 smallBlind = 0;
    qint64 ante = 0;
    double startsAfter = 0;
    int minutes = 0;
    qint64 bigBlind = 0;
    bool isBreak = false;

    static BlindInformation fromJson(const QJsonObject& json);
};

#include <QList>

// The blind schedule of one tournament, as blindScheduleReceived carries it.
struct BlindSchedule {
    int tournamentID = 0;
    QList<BlindInformation> levels;
};
