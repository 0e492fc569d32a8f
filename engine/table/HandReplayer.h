#pragma once

#include "engine/Models.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <memory>

// Applies one table message of the room to the model of `tableID` and makes its callbacks
// (engine/table/TableMessages.cpp). The replayer plays recorded messages through it.
void dispatchGameMessage(const QJsonObject& message, int tableID);

// Plays a recorded hand back on the replay table (TableIDs::replay) through the same callbacks as a live
// table, one message per step. replayerReset when the hand has been played to its end.
class HandReplayer : public QObject {
    Q_OBJECT
public:
    explicit HandReplayer(std::shared_ptr<HandReplayData> data, QObject* parent = nullptr);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    const std::shared_ptr<HandReplayData>& data() const { return data_; }
    int position() const { return next_; }
    int length() const;

    // From the beginning of the hand.
    void start();
    void stop();
    void togglePause();
    // One message at once (while playing).
    void skip();
    // Milliseconds between two messages (0 while testing).
    void setStepInterval(int ms);

private:
    void step();
    std::shared_ptr<HandReplayData> data_;
    QTimer timer_;
    int next_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};
