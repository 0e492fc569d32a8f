/*
 * Turns the signals of an ActiveTableModel into text, so that a test can compare a whole exchange
 * as a list of strings. The constructor of TableSignalLog makes the connections, and each handler
 * formats its arguments and hands the line to one shared helper, which appends it to `lines`.
 * Optional ids and buy-in requests go through the two free functions first. Nothing emitted before
 * the log is built is recorded, so create it before the messages under test are handled.
 */
#pragma once

// What a table's model says, written down as lines "signal arguments" in the order it said them,
// for the tests that read the room's table messages through the engine.

#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/TableOffers.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace testsupport {

// A player id as a line shows it: "-" for none.
inline QString idText(std::optional<int> id) { return id ? QString::number(*id) : QStringLiteral("-"); }

// A buy-in asked as a line shows it: the players asked, the seconds to answer.
inline QString requestText(const BuyInRequest& r)
{
    // The ids keep the request's order: players 7 and 1001 with 30 seconds give "[7,1001] 30", and
    // no players give "[] 30".
    QStringList ids;
    for (int id : r.playerIDs)
        ids << QString::number(id);
    return QStringLiteral("[%1] %2").arg(ids.join(QLatin1Char(','))).arg(r.seconds);
}

// Being a QObject lets the log be the context of its own connections: they end when it is
// destroyed, so no handler can append to a dead `lines`.
class TableSignalLog : public QObject {
public:
    // The model is used only to connect and is not stored: the log does not keep it alive, and
    // does not follow a model that later takes its place.
    explicit TableSignalLog(ActiveTableModel* model)
    {
        using M = ActiveTableModel;
        // Handlers capture this by value because they outlive the constructor; a reference to the
        // local would dangle.
        const auto note = [this](const QString& line) { lines << line; };
        // Keeps the pointer, not a copy of the text, so pass string literals.
        const auto plain = [note](const char* name) { return [note, name] { note(QLatin1String(name)); }; };
        // Seats 0 and 3 give "seatsChanged 0,3"; an empty list still leaves the space after the
        // name, which an exact comparison must include.
        connect(model, &M::seatsChanged, this, [note](const QList<int>& seats) {
            QStringList s;
            for (int i : seats)
                s << QString::number(i);
            note(QStringLiteral("seatsChanged ") + s.join(QLatin1Char(',')));
        });
        connect(model, &M::tableReceived, this, plain("tableReceived"));
        connect(model, &M::tableReset, this, plain("tableReset"));
        connect(model, &M::gameStatusChanged, this,
                [note](GameStatusType s) { note(QStringLiteral("gameStatusChanged %1").arg(s.rawValue)); });
        // The text is built when the handler runs, so later changes to the shared turn object do
        // not alter a line already written.
        connect(model, &M::turnStarted, this, [note](const std::shared_ptr<PlayerTurnChange>& t) {
            note(QStringLiteral("turnStarted %1 %2").arg(t->playerID).arg(t->isMyTurn ? "mine" : "other"));
        });
        connect(model, &M::drawTurnStarted, this, [note](const std::shared_ptr<PlayerTurnCardsReturnChange>& t) {
            note(QStringLiteral("drawTurnStarted %1 %2").arg(t->playerID).arg(t->secondsToPlay));
        });
        connect(model, &M::turnTimeChanged, this, [note](int id) { note(QStringLiteral("turnTimeChanged %1").arg(id)); });
        connect(model, &M::playerActed, this,
                [note](std::optional<int> id, qint64 added) { note(QStringLiteral("playerActed %1 %2").arg(idText(id)).arg(added)); });
        connect(model, &M::playerCardsChanged, this, [note](int id) { note(QStringLiteral("playerCardsChanged %1").arg(id)); });
        connect(model, &M::seatingChanged, this, [note](std::optional<int> id) { note(QStringLiteral("seatingChanged ") + idText(id)); });
        connect(model, &M::playersChanged, this, [note](std::optional<int> id) { note(QStringLiteral("playersChanged ") + idText(id)); });
        connect(model, &M::playerStatusChanged, this, [note](int id) { note(QStringLiteral("playerStatusChanged %1").arg(id)); });
        // Signals logged by name alone show that something changed and when in the sequence; the
        // new value has to be read from the model.
        connect(model, &M::boardChanged, this, plain("boardChanged"));
        connect(model, &M::potsChanged, this, plain("potsChanged"));
        connect(model, &M::handStrengthChanged, this, plain("handStrengthChanged"));
        connect(model, &M::controlsChanged, this, plain("controlsChanged"));
        connect(model, &M::postBigBlindChanged, this, plain("postBigBlindChanged"));
        connect(model, &M::rabbitHuntingChanged, this, plain("rabbitHuntingChanged"));
        connect(model, &M::runItTwiceChanged, this, plain("runItTwiceChanged"));
        connect(model, &M::dealerStatusChanged, this, plain("dealerStatusChanged"));
        connect(model, &M::pauseChanged, this, plain("pauseChanged"));
        connect(model, &M::variantChanged, this, plain("variantChanged"));
        connect(model, &M::betsCollected, this, plain("betsCollected"));
        connect(model, &M::chipsMovedToPot, this,
                [note](int id, qint64 amount) { note(QStringLiteral("chipsMovedToPot %1 %2").arg(id).arg(amount)); });
        connect(model, &M::chipsMovedFromPot, this,
                [note](int id, qint64 amount) { note(QStringLiteral("chipsMovedFromPot %1 %2").arg(id).arg(amount)); });
        connect(model, &M::winnersAnnounced, this, [note](const std::shared_ptr<HandWinners>& w) {
            QStringList paid;
            // Player 7 winning 120 from pot index 0 reads "7:120@0", with a "b" added for the
            // second board; an amount that is not set shows as -1.
            for (const PotWinner& p : w->winners)
                paid << QStringLiteral("%1:%2@%3%4").arg(p.playerID).arg(p.amount.value_or(-1)).arg(p.potIndex).arg(p.isSecondBoard ? "b" : "");
            // The message is filled in last, so a "%1" inside it is not replaced by a later arg().
            note(QStringLiteral("winnersAnnounced %1 [%2] %3").arg(w->tableID).arg(paid.join(QLatin1Char(','))).arg(w->message));
        });
        connect(model, &M::rabbitHuntingRequested, this, [note](int id) { note(QStringLiteral("rabbitHuntingRequested %1").arg(id)); });
        connect(model, &M::chatLineReceived, this,
                [note](std::optional<int> id, const QString& text) { note(QStringLiteral("chatLineReceived %1 %2").arg(idText(id), text)); });
        connect(model, &M::buyInRequested, this, [note](const BuyInRequest& r) { note(QStringLiteral("buyInRequested ") + requestText(r)); });
        connect(model, &M::addonOffered, this,
                [note](const AddonOffer& o) { note(QStringLiteral("addonOffered %1 %2").arg(o.playerID).arg(o.seconds)); });
        connect(model, &M::showCardsRequested, this,
                [note](const ShowCardsRequest& r) { note(QStringLiteral("showCardsRequested %1").arg(r.seconds)); });
        connect(model, &M::dealerChatChanged, this, plain("dealerChatChanged"));
        connect(model, &M::jumpRequested, this, plain("jumpRequested"));
        connect(model, &M::reEntryOffered, this, plain("reEntryOffered"));
        connect(model, &M::tournamentEnded, this, [note](int id) { note(QStringLiteral("tournamentEnded %1").arg(id)); });
        // Only the count of hands is written, so two replays with the same number and count give
        // equal lines.
        connect(model, &M::replayLoaded, this, [note](const std::shared_ptr<HandReplayData>& d) {
            note(QStringLiteral("replayLoaded %1 %2").arg(d->handNumber).arg(d->hands.size()));
        });
        // Not the warnings: a table whose refusals nobody hears leaves them to the lobby.
    }

    // Grows for the log's whole life; a test may clear it between steps to compare only what
    // follows.
    QStringList lines;
};

} // namespace testsupport
