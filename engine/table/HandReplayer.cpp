#include "engine/table/HandReplayer.h"

#include "engine/protocol/Protocol.h"
#include "engine/table/HandReplayData.h"

#include <QStringList>

#include <algorithm>

bool HandReplayer::playsMessage(const QJsonObject& message)
{
    // Messages of the live table that mean nothing in a replay.
    static const QStringList skipped{QStringLiteral("tick"), QStringLiteral("turnTime"), QStringLiteral("buyIn"),
                                     QStringLiteral("showCards"), QStringLiteral("rabbitAvailable"), QStringLiteral("postBigBlind"),
                                     QStringLiteral("playerStatus"), QStringLiteral("chat"), QStringLiteral("dealer"),
                                     QStringLiteral("tableInfo")};
    return !skipped.contains(message.value(QStringLiteral("op")).toString());
}

namespace {
// A line of the dealer's log: shown with the step it tells of, never a step of its own.
bool isLogLine(const QJsonObject& message) { return message.value(QStringLiteral("op")).toString() == QLatin1String("dealerChat"); }

int& defaultStepInterval()
{
    static int ms = 700;
    return ms;
}
} // namespace

void HandReplayer::setDefaultStepInterval(int ms) { defaultStepInterval() = std::max(0, ms); }

HandReplayer::HandReplayer(std::shared_ptr<HandReplayData> data, QObject* parent) : QObject(parent), data_(std::move(data))
{
    timer_.setInterval(defaultStepInterval());
    connect(&timer_, &QTimer::timeout, this, &HandReplayer::step);
}

int HandReplayer::length() const { return data_ ? int(data_->hands.size()) : 0; }

void HandReplayer::setStepInterval(int ms) { timer_.setInterval(std::max(0, ms)); }

void HandReplayer::start()
{
    emit startingOver();
    next_ = 0;
    stepEnds_.clear();
    playing_ = true;
    paused_ = false;
    // The table as the hand began, at once; the steps after it at the step interval.
    step();
    if (playing_)
        timer_.start();
    emit stateChanged();
}

void HandReplayer::stop()
{
    timer_.stop();
    playing_ = false;
    paused_ = false;
    next_ = 0;
    stepEnds_.clear();
    emit stateChanged();
}

void HandReplayer::finish()
{
    timer_.stop();
    playing_ = false;
    paused_ = false;
}

void HandReplayer::togglePause()
{
    if (!playing_)
        return;
    paused_ = !paused_;
    if (paused_)
        timer_.stop();
    else
        timer_.start();
    emit stateChanged();
}

void HandReplayer::skip()
{
    if (playing_)
        step();
}

void HandReplayer::dispatch(const QJsonObject& message)
{
    if (playsMessage(message))
        dispatchGameMessage(message, TableIDs::replay);
}

void HandReplayer::stepBack()
{
    if (!data_ || !canStepBack())
        return;
    // The step shown goes; the one before it is played again.
    stepEnds_.removeLast();
    const int target = stepEnds_.last();
    timer_.stop();
    playing_ = true;
    paused_ = true;
    emit rewinding();
    next_ = 0;
    // Played again at once, up to the end of the step now shown.
    while (next_ < target)
        dispatch(data_->hands.at(next_++));
    emit stateChanged();
}

void HandReplayer::step()
{
    if (!playing_ || !data_)
        return;
    // The next message the table shows, with the dealer's lines before it...
    while (next_ < length()) {
        const QJsonObject m = data_->hands.at(next_++);
        dispatch(m);
        if (playsMessage(m) && !isLogLine(m))
            break;
    }
    // ... and those that tell of it.
    while (next_ < length() && (isLogLine(data_->hands.at(next_)) || !playsMessage(data_->hands.at(next_))))
        dispatch(data_->hands.at(next_++));
    stepEnds_.append(next_);
    const bool atEnd = next_ >= length();
    if (atEnd)
        finish();
    emit stateChanged();
    if (atEnd)
        emit ended();
}
