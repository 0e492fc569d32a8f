#include "engine/table/HandReplayer.h"

#include "engine/core/ObservableClass.h"
#include "engine/table/TableManager.h"
#include "engine/table/HandReplayData.h"

namespace {
// Messages of the live table that mean nothing in a replay.
bool skipped(const QString& op)
{
    static const QStringList ops{QStringLiteral("tick"), QStringLiteral("turnTime"), QStringLiteral("buyIn"),
                                 QStringLiteral("showCards"), QStringLiteral("rabbitAvailable"), QStringLiteral("postBigBlind"),
                                 QStringLiteral("playerStatus"), QStringLiteral("chat"), QStringLiteral("dealer"),
                                 QStringLiteral("dealerChat"), QStringLiteral("tableInfo")};
    return ops.contains(op);
}
} // namespace

HandReplayer::HandReplayer(std::shared_ptr<HandReplayData> data, QObject* parent) : QObject(parent), data_(std::move(data))
{
    timer_.setInterval(qEnvironmentVariableIsSet("POKER_TEST") ? 0 : 700);
    connect(&timer_, &QTimer::timeout, this, &HandReplayer::step);
}

int HandReplayer::length() const { return data_ ? int(data_->hands.size()) : 0; }

void HandReplayer::setStepInterval(int ms) { timer_.setInterval(std::max(0, ms)); }

void HandReplayer::start()
{
    TableManager::shared()->resetTable(TableManager::replayerTableID);
    next_ = 0;
    playing_ = true;
    paused_ = false;
    timer_.start();
}

void HandReplayer::stop()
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

void HandReplayer::step()
{
    if (!playing_ || !data_)
        return;
    while (next_ < length()) {
        const QJsonObject m = data_->hands.at(next_++);
        if (skipped(m.value(QStringLiteral("op")).toString()))
            continue;
        dispatchGameMessage(m, TableManager::replayerTableID);
        break;
    }
    if (next_ >= length()) {
        stop();
        postNotification(NotificationNames::replayerReset);
    }
}
