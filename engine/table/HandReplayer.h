#pragma once

#include "engine/core/Models.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTimer>

#include <memory>

// Applies one table message of the room to the model of `tableID`, which then says what changed
// (engine/table/TableMessages.cpp). The replayer plays recorded messages through it.
void dispatchGameMessage(const QJsonObject& message, int tableID);

// Plays a recorded hand back on the replay table (TableIDs::replay) through the same signals as a live
// table, one message per step; the dealer's lines about a step (the table's History) play with
// it. A start shows the first step at once (the table as the hand began). The replay table's
// model says replayEnded when the hand has been played to its end; the last step stays on the table until the replay is stopped
// or started again.
//
// The replayer writes the table only through its messages; emptying the table before the hand is
// played again, and the end of the hand on the table's model, are its owner's (TableManager
// connects startingOver, rewinding and ended as it makes the replayer).
class HandReplayer : public QObject {
    Q_OBJECT
public:
    explicit HandReplayer(std::shared_ptr<HandReplayData> data, QObject* parent = nullptr);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    const std::shared_ptr<HandReplayData>& data() const { return data_; }
    // The index of the next recorded message; length() once the hand has been played through.
    int position() const { return next_; }
    int length() const;
    // Whether a step before the one shown can be shown (never back before the first step).
    bool canStepBack() const { return stepEnds_.size() > 1; }

    // From the beginning of the hand.
    void start();
    // Ends the replay; the next start plays the hand from its beginning.
    void stop();
    void togglePause();
    // One step forward at once (while playing).
    void skip();
    // One step backward: the replay table is cleared and the hand is played again, without
    // pause, up to the step before the one shown. The replay is paused there; after the end of
    // the hand it takes up playing again, paused. Nothing on the first step.
    void stepBack();
    // Milliseconds between two steps (0 while testing).
    void setStepInterval(int ms);
    // The step interval of replayers made from now on (tests set 0).
    static void setDefaultStepInterval(int ms);

    // Whether a recorded message is shown in a replay (the live table's clocks, questions and
    // chat are not).
    static bool playsMessage(const QJsonObject& message);

signals:
    // Playing, paused, stopped or at another step: whatever shows the replay's state redraws.
    void stateChanged();
    // A start plays the hand from its beginning: the replay table is emptied now, before the
    // first step is played on it.
    void startingOver();
    // A step back plays the hand again: the replay table is emptied now, before the first message,
    // and its window told (the seats show no cards until the messages deal them again).
    void rewinding();
    // The hand has been played to its end (after the last step's stateChanged).
    void ended();

private:
    void step();
    void dispatch(const QJsonObject& message);
    void finish();
    std::shared_ptr<HandReplayData> data_;
    QTimer timer_;
    int next_ = 0;
    QList<int> stepEnds_; // position after each step shown, in order
    bool playing_ = false;
    bool paused_ = false;
};
