#include "engine/table/HandReplayer.h"

#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/PokerGameHandleDelegate.h"
#include "engine/table/TableManager.h"

bool HandReplayer::playsMessage(const QJsonObject& message)
{
    // Messages of the live table that mean nothing in a replay.
    static const QStringList skipped{QStringLiteral("tick"), QStringLiteral("turnTime"), QStringLiteral("buyIn"),
                                     QStringLiteral("showCards"), QStringLiteral("rabbitAvailable"), QStringLiteral("postBigBlind"),
                                     QStringLiteral("playerStatus"), QStringLiteral("chat"), QStringLiteral("dealer"),
                                     QStringLiteral("dealerChat"), QStringLiteral("tableInfo")};
    return !skipped.contains(message.value(QStringLiteral("op")).toString());
}

namespace {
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
    TableManager::shared()->resetTable(TableManager::replayerTableID);
    next_ = 0;
    stepEnds_.clear();
    playing_ = true;
    paused_ = false;
    timer_.start();
}

void HandReplayer::stop()
{
    timer_.stop();
    playing_ = false;
    paused_ = false;
    next_ = 0;
    stepEnds_.clear();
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
}

void HandReplayer::skip()
{
    if (playing_)
        step();
}

void HandReplayer::stepBack()
{
    if (!data_ || next_ <= 0)
        return;
    // The step shown goes; the one before it is played again.
    if (!stepEnds_.isEmpty())
        stepEnds_.removeLast();
    const int target = stepEnds_.isEmpty() ? 0 : stepEnds_.last();
    timer_.stop();
    playing_ = true;
    paused_ = true;
    TableManager::shared()->resetTable(TableManager::replayerTableID);
    ServerMessageHandler::shared()->forEachGameDelegate(
        [](PokerGameHandleDelegate* d) { d->tableReset(TableManager::replayerTableID); });
    next_ = 0;
    // Played again at once, up to the end of the step now shown.
    while (next_ < target) {
        const QJsonObject m = data_->hands.at(next_++);
        if (playsMessage(m))
            dispatchGameMessage(m, TableManager::replayerTableID);
    }
}

void HandReplayer::step()
{
    if (!playing_ || !data_)
        return;
    while (next_ < length()) {
        const QJsonObject m = data_->hands.at(next_++);
        if (!playsMessage(m))
            continue;
        dispatchGameMessage(m, TableManager::replayerTableID);
        stepEnds_.append(next_);
        break;
    }
    if (next_ >= length()) {
        finish();
        postNotification(NotificationNames::replayerReset);
    }
}
