#include "engine/table/HandReplayer.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/core/Strings.h"
#include "engine/core/Socket.h"
#include "engine/core/UserDefaults.h"
#include "engine/protocol/Wire.h"
#include "engine/table/TableInfoReader.h"
#include "engine/table/TableManager.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/core/WarningMessage.h"
#include "engine/account/User.h"
#include "engine/table/ChatWire.h"
#include "engine/table/DealerStatus.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/table/TableOffers.h"

#include <QJsonArray>
#include <QVariantMap>

#include <cmath>
#include <limits>
#include <optional>

// Table messages of the room:
//   {"type":"game","op":OP,"tableID":T,"info":{...}, ...}
// "info" is the table as the player sees it after the change (seats, stacks, bets, cards he
// may see, boards, pots, hand numbers): the whole table ("players", every seat) when a window
// opens, a hand starts or the link's player changes, else only what changed ("seats", each with
// its "seat"; the boards, the pots, the hand numbers when they changed; no "info" when nothing
// did), as TableInfoReader reads it. It is applied to the table's model first; then the
// operation's own fields make the model's signal. Tables without an open model are ignored.
// Chip moves and tournament messages carry their own fields:
//   chipsFromPot / chipsToPot  "playerID", "value" (the amount)
//   buyIn                      "playerIDs" (the players asked), "amount" (seconds to answer)
//   showCards                  "value" (seconds to answer)
//   addon / reEntry            "playerID", "value" (seconds to answer)
//   tournamentEnded            "tournamentID"
//   pause                      "value" (seconds of the break, 0 none), "suppressed"
//   {"type":"game","op":"handHistory","hands":[...]}   handHistoryReceived
//   {"type":"game","op":"replay",...}                   replay table, replayerDataReceived, replayLoaded
//   {"type":"game","op":"replayUnavailable","handID"}   replayUnavailable (no such hand of the player's)
//   {"type":"game","op":"warning","tableID","title","message"} (with their keys, as warnings carry them)
//       a command at the table refused: warningReceived of the table's model when a window
//       listens to it, else warningMessage for the lobby

namespace {

// A number of the room's message as an int (its whole part); nothing when it is not a finite
// number in the range of an int.
std::optional<int> intFrom(const QJsonValue& v)
{
    const double d = v.toDouble(std::numeric_limits<double>::quiet_NaN());
    if (!std::isfinite(d) || d < double(std::numeric_limits<int>::min()) || d >= double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(d);
}

// The buy-in the room asks of players; nothing when a player or the seconds cannot be read.
std::optional<BuyInRequest> buyInFrom(const QJsonObject& m)
{
    BuyInRequest request;
    for (const auto& v : m.value(QStringLiteral("playerIDs")).toArray()) {
        const auto id = intFrom(v);
        if (!id)
            return std::nullopt;
        request.playerIDs.append(*id);
    }
    const auto seconds = intFrom(QJsonValue(m.value(QStringLiteral("amount")).toDouble(0)));
    if (!seconds)
        return std::nullopt;
    request.seconds = *seconds;
    return request;
}

// Remembers the choice the user made on another player's turn before that turn goes away.
void keepPreAction(ActiveTableModel& model)
{
    if (model.playerTurn && !model.playerTurn->isMyTurn) {
        model.pendingPreAction = model.playerTurn->preAction;
        model.pendingPreActionBetToMatch = model.playerTurn->preActionBetToMatch;
    }
}

// A call or a check chosen in advance is for the bet the player saw when he chose it. Once the
// bet to match has changed the choice is dropped, so the pre-action bar never shows a ticked
// call for an amount the player did not agree to. Call any and fold hold whatever the bet.
void dropOutdatedPreAction(ActiveTableModel& model, const PlayerTurnChange& next)
{
    const PreAction pre = model.pendingPreAction;
    if ((pre == PreAction::call || pre == PreAction::check) && next.betToMatch != model.pendingPreActionBetToMatch) {
        model.pendingPreAction = PreAction::none;
        model.pendingPreActionBetToMatch = 0;
    }
}

std::shared_ptr<PlayerTurnChange> turnFrom(int tableID, const QJsonObject& t, bool replay)
{
    auto turn = std::make_shared<PlayerTurnChange>();
    turn->tableID = tableID;
    turn->playerID = t.value(QStringLiteral("playerID")).toInt();
    turn->handNumber = t.value(QStringLiteral("handNumber")).toInteger();
    turn->secondsToPlay = turn->totalTime = t.value(QStringLiteral("seconds")).toInt();
    turn->isMyTurn = !replay && turn->playerID != 0 && turn->playerID == UserManager::shared()->currentUserID();
    turn->canCheck = t.value(QStringLiteral("canCheck")).toBool();
    turn->canRaise = t.value(QStringLiteral("canRaise")).toBool();
    turn->foldHidden = turn->canCheck;
    turn->allInOnly = t.value(QStringLiteral("allInOnly")).toBool();
    turn->callOnly = t.value(QStringLiteral("callOnly")).toBool();
    turn->callOrAllIn = t.value(QStringLiteral("callOrAllIn")).toBool();
    turn->isBet = t.value(QStringLiteral("isBet")).toBool();
    turn->minBet = t.value(QStringLiteral("minRaiseTo")).toInteger();
    turn->maxRaise = t.value(QStringLiteral("maxRaiseTo")).toInteger();
    turn->allInTo = t.value(QStringLiteral("allInTo")).toInteger();
    turn->maxPotBet = t.value(QStringLiteral("potRaiseTo")).toInteger();
    turn->amountCeiling = turn->maxRaise + 1;
    turn->callAmount = t.value(QStringLiteral("callAmount")).toInteger();
    turn->playerBet = t.value(QStringLiteral("playerBet")).toInteger();
    turn->pot = t.value(QStringLiteral("pot")).toInteger();
    turn->betUnit = t.value(QStringLiteral("betUnit")).toInteger();
    turn->betToMatch = t.value(QStringLiteral("currentBet")).toInteger();
    const int left = t.value(QStringLiteral("raisesLeft")).toInt(-1);
    turn->extraBetCount = left < 0 ? 0 : left;
    // Pot limit: the largest raise is the pot; the max button says "All in" when that is the stack.
    turn->showsAllIn = turn->maxPotBet >= turn->allInTo;
    turn->showsMax = !turn->showsAllIn && turn->maxRaise < turn->maxPotBet;
    return turn;
}

// Plays the user's stored choice when his turn comes. Returns true when an action was sent.
bool playPreAction(ActiveTableModel& model, const PlayerTurnChange& turn)
{
    const PreAction pre = model.pendingPreAction;
    const qint64 seen = model.pendingPreActionBetToMatch;
    model.pendingPreAction = PreAction::none;
    model.pendingPreActionBetToMatch = 0;
    using wire::Action;
    std::optional<Action> action;
    switch (pre) {
    case PreAction::callAny: action = turn.canCheck ? Action::check : Action::call; break;
    case PreAction::fold:
    case PreAction::checkElseFold: action = turn.canCheck ? Action::check : Action::fold; break;
    case PreAction::check:
        if (turn.canCheck)
            action = Action::check;
        break;
    case PreAction::call:
        if (turn.canCheck)
            action = Action::check;
        else if (turn.betToMatch == seen)
            action = Action::call;
        break;
    case PreAction::none: break;
    }
    if (!action)
        return false;
    model.playerTurn.reset();
    Socket::shared()->playerAction(model.tableID, *action, 0);
    return true;
}

void loadReplay(const QJsonObject& m)
{
    auto data = std::make_shared<HandReplayData>();
    data->handNumber = m.value(QStringLiteral("handNumber")).toInteger();
    data->tableID = m.value(QStringLiteral("sourceTableID")).toInt();
    data->maxPlayers = m.value(QStringLiteral("maxPlayers")).toInt();
    data->tableInfo = m.value(QStringLiteral("table")).toObject();
    for (const auto& v : m.value(QStringLiteral("messages")).toArray())
        data->hands.append(v.toObject());
    if (data->hands.isEmpty())
        return;
    TableManager::shared()->loadReplay(data);
}

} // namespace

void dispatchGameMessage(const QJsonObject& m, int tableID)
{
    const QString op = m.value(QStringLiteral("op")).toString();
    auto model = TableManager::shared()->writableTable(tableID);
    if (!model)
        return;
    const bool replay = tableID == TableIDs::replay;
    ActiveTableModel& t = *model;

    if (op == QLatin1String("tableInfo")) {
        const QJsonObject def = m.value(QStringLiteral("table")).toObject();
        t.tableName = def.value(QStringLiteral("name")).toString(t.tableName);
        t.variant = def.value(QStringLiteral("variant")).toInt();
        t.limitType = def.value(QStringLiteral("limitType")).toInt();
        t.currencyID = def.value(QStringLiteral("currencyID")).toInt();
        t.maxPlayers = def.value(QStringLiteral("seats")).toInt();
        t.minBuyInUnits = def.value(QStringLiteral("minBuyIn")).toInteger();
        t.maxBuyInUnits = def.value(QStringLiteral("maxBuyIn")).toInteger();
        t.speed = def.value(QStringLiteral("speed")).toInt();
        t.straddleAllowed = def.value(QStringLiteral("straddle")).toBool(true);
    }
    TableChange change;
    if (m.contains(QStringLiteral("info")))
        change = TableInfoReader::apply(t, m.value(QStringLiteral("info")).toObject());
    if (!t.info) // nothing can be shown before the table's info
        return;
    if (!change.seats.isEmpty())
        emit t.seatsChanged(change.seats);
    const int pid = m.value(QStringLiteral("playerID")).toInt();
    const std::optional<int> namedPlayer = m.contains(QStringLiteral("playerID")) ? std::optional<int>(pid) : std::nullopt;

    if (op == QLatin1String("tableInfo")) {
        emit t.tableReceived();
    } else if (op == QLatin1String("reset")) {
        t.playerTurn.reset();
        t.playerReturnCardsTurn.reset();
        t.rabbitHuntingAvailable = false;
        t.pickedCardThisDrawingRound = false;
        t.pendingPreAction = PreAction::none;
        t.pendingPreActionBetToMatch = 0;
        t.tripleDrawValues.clear();
        // The seats are shown without cards from now on.
        t.removeCardsFromPlayers();
        emit t.tableReset();
    } else if (op == QLatin1String("gameStatus")) {
        auto gs = std::make_shared<GameStatusChange>();
        gs->tableID = tableID;
        gs->status = m.value(QStringLiteral("status")).toInt();
        t.gameStatus = gs;
        if (gs->status.isReplaceCardsMode())
            t.pickedCardThisDrawingRound = false;
        emit t.gameStatusChanged(gs->status);
    } else if (op == QLatin1String("acted")) {
        keepPreAction(t);
        t.playerTurn.reset();
        emit t.playerActed(namedPlayer, m.value(QStringLiteral("value")).toInteger());
    } else if (op == QLatin1String("cards")) {
        const bool draw = m.value(QStringLiteral("draw")).toBool();
        if (draw && pid != 0) // how many cards the player exchanged, one entry per draw of the hand
            t.tripleDrawValues[pid].append(m.value(QStringLiteral("value")).toInt());
        if (draw && t.playerReturnCardsTurn && t.playerReturnCardsTurn->playerID == pid) {
            t.playerReturnCardsTurn->finish();
            t.playerReturnCardsTurn.reset();
        }
        emit t.playerCardsChanged(pid);
        if (pid != 0 && pid == UserManager::shared()->currentUserID())
            emit t.handStrengthChanged();
    } else if (op == QLatin1String("strength")) {
        emit t.handStrengthChanged();
    } else if (op == QLatin1String("turn")) {
        keepPreAction(t);
        auto turn = turnFrom(tableID, m.value(QStringLiteral("turn")).toObject(), replay);
        dropOutdatedPreAction(t, *turn);
        if (!turn->isMyTurn) {
            turn->preAction = t.pendingPreAction;
            turn->preActionBetToMatch = t.pendingPreActionBetToMatch;
        }
        t.playerTurn = turn;
        emit t.turnStarted(turn);
        if (turn->isMyTurn && t.pendingPreAction != PreAction::none && t.playerTurn == turn)
            playPreAction(t, *turn);
        // A turn the player must answer himself brings his table's window forward.
        if (turn->isMyTurn && t.playerTurn == turn && UserDefaults::jumpToTableTurnedOn())
            emit t.jumpRequested();
    } else if (op == QLatin1String("tick")) {
        const int seconds = m.value(QStringLiteral("value")).toInt();
        if (t.playerTurn && t.playerTurn->playerID == pid) {
            auto turn = t.playerTurn;
            turn->secondsToPlay = seconds;
            turn->isTimebank = m.value(QStringLiteral("timebank")).toBool();
            if (turn->onTick)
                turn->onTick();
        } else if (t.playerReturnCardsTurn && t.playerReturnCardsTurn->playerID == pid) {
            auto turn = t.playerReturnCardsTurn;
            turn->secondsToPlay = seconds;
            if (turn->onTick)
                turn->onTick();
        }
    } else if (op == QLatin1String("turnTime")) {
        if (t.playerTurn && t.playerTurn->playerID == pid) {
            t.playerTurn->isTimebank = true;
            t.playerTurn->secondsToPlay = m.value(QStringLiteral("value")).toInt();
        }
        emit t.turnTimeChanged(pid);
    } else if (op == QLatin1String("collected")) {
        keepPreAction(t);
        t.playerTurn.reset();
        t.pendingPreAction = PreAction::none; // choices hold for one betting round
        t.pendingPreActionBetToMatch = 0;
        emit t.betsCollected();
    } else if (op == QLatin1String("pots")) {
        emit t.potsChanged();
    } else if (op == QLatin1String("board")) {
        if (m.contains(QStringLiteral("rabbit")))
            t.info->communityCards.append(TableInfoReader::cards(m.value(QStringLiteral("rabbit")), true, true));
        emit t.boardChanged();
    } else if (op == QLatin1String("showCards")) {
        if (!replay)
            emit t.showCardsRequested(ShowCardsRequest{m.value(QStringLiteral("value")).toInt()});
    } else if (op == QLatin1String("winners")) {
        t.playerTurn.reset();
        auto w = std::make_shared<HandWinners>();
        w->tableID = tableID;
        w->message = ChatWire::winnersMessageFrom(m, [&t](qint64 units) { return t.chipsText(units); });
        for (const auto& v : m.value(QStringLiteral("winners")).toArray()) {
            const QJsonObject o = v.toObject();
            PotWinner pw;
            pw.playerID = o.value(QStringLiteral("playerID")).toInt();
            pw.amount = o.value(QStringLiteral("amount")).toInteger();
            pw.potIndex = o.value(QStringLiteral("pot")).toInt();
            pw.isSecondBoard = o.value(QStringLiteral("second")).toBool();
            w->winners.append(pw);
        }
        emit t.winnersAnnounced(w);
    } else if (op == QLatin1String("seats")) {
        emit t.seatingChanged(namedPlayer);
    } else if (op == QLatin1String("players")) {
        emit t.playersChanged(namedPlayer);
    } else if (op == QLatin1String("playerStatus")) {
        const int status = m.value(QStringLiteral("status")).toInt();
        if (pid != 0 && pid == UserManager::shared()->currentUserID())
            t.myPlayerStatus = PlayerStatus(status) == PlayerStatus::empty ? std::nullopt : std::optional<PlayerStatus>(status);
        emit t.playerStatusChanged(pid);
        emit t.controlsChanged();
    } else if (op == QLatin1String("buyIn")) {
        if (const auto request = buyInFrom(m); request && !replay)
            emit t.buyInRequested(*request);
    } else if (op == QLatin1String("runItTwice")) {
        emit t.runItTwiceChanged();
    } else if (op == QLatin1String("dealer")) {
        // The room's dealer: his pictures and the prices of the two tips (absent: none offered).
        auto ds = t.dealerStatus ? t.dealerStatus : std::make_shared<DealerStatus>();
        ds->tipsReceived = m.value(QStringLiteral("tips")).toInteger();
        ds->dealerIndex = m.value(QStringLiteral("dealerIndex")).toInt(1);
        ds->imageURL = m.value(QStringLiteral("image")).toString();
        const QString dealerImage = m.value(QStringLiteral("dealerImage")).toString();
        ds->dealerImage = dealerImage.isEmpty() ? std::nullopt : std::optional<QString>(dealerImage);
        ds->upgradeImage = m.value(QStringLiteral("upgradeImage")).toString();
        ds->changeImage = m.value(QStringLiteral("changeImage")).toString();
        const auto tip = [&m](const char* key) -> std::optional<qint64> {
            const qint64 value = m.value(QLatin1String(key)).toInteger(-1);
            return value >= 0 ? std::optional<qint64>(value) : std::nullopt;
        };
        ds->upgradeTip = tip("upgradeTip");
        ds->changeTip = tip("changeTip");
        t.dealerStatus = ds;
        emit t.dealerStatusChanged();
    } else if (op == QLatin1String("dealerChat")) {
        // Its amounts are written as the seats write their stacks, in the player's language.
        t.dealerChatMessages.append(ChatWire::dealerItemFrom(m, [&t](qint64 units) { return t.chipsText(units); }));
        if (t.dealerChatMessages.size() > ChatWire::kDealerChatKept)
            t.dealerChatMessages.removeFirst();
        emit t.dealerChatChanged();
    } else if (op == QLatin1String("postBigBlind")) {
        if (pid == UserManager::shared()->currentUserID())
            t.postBigBlind = m.value(QStringLiteral("value")).toBool();
        emit t.postBigBlindChanged();
    } else if (op == QLatin1String("rabbitAvailable")) {
        // A player who never hunts is not offered it.
        t.rabbitHuntingAvailable = m.value(QStringLiteral("value")).toBool() && !replay && !UserDefaults::neverRabbitHunting();
        emit t.rabbitHuntingChanged();
    } else if (op == QLatin1String("rabbitRequested")) {
        t.rabbitHuntingAvailable = false;
        emit t.rabbitHuntingRequested(pid);
    } else if (op == QLatin1String("chat")) {
        t.chatMessages.append(ChatWire::tableMessageFrom(m));
        if (t.chatMessages.size() > ChatWire::kTableChatKept)
            t.chatMessages.removeFirst();
        emit t.chatLineReceived(namedPlayer, m.value(QStringLiteral("text")).toString());
    } else if (op == QLatin1String("drawTurn")) {
        auto turn = std::make_shared<PlayerTurnCardsReturnChange>();
        turn->tableID = tableID;
        turn->playerID = pid;
        turn->handNumber = t.info->handNumber;
        turn->secondsToPlay = m.value(QStringLiteral("seconds")).toInt();
        turn->isMyTurn = !replay && pid != 0 && pid == UserManager::shared()->currentUserID();
        t.playerReturnCardsTurn = turn;
        t.pickedCardThisDrawingRound = false;
        emit t.drawTurnStarted(turn);
    } else if (op == QLatin1String("variant")) {
        emit t.variantChanged();
    } else if (op == QLatin1String("straddle")) {
        if (pid == UserManager::shared()->currentUserID())
            t.straddleOn = m.value(QStringLiteral("value")).toBool();
        emit t.controlsChanged();
    } else if (op == QLatin1String("tableChanged")) {
        emit t.controlsChanged();
    } else if (op == QLatin1String("chipsFromPot")) {
        emit t.chipsMovedFromPot(pid, m.value(QStringLiteral("value")).toInteger());
    } else if (op == QLatin1String("chipsToPot")) {
        emit t.chipsMovedToPot(pid, m.value(QStringLiteral("value")).toInteger());
    } else if (op == QLatin1String("addon")) {
        // An offer to nobody is no offer.
        if (namedPlayer)
            emit t.addonOffered(AddonOffer{*namedPlayer, m.value(QStringLiteral("value")).toInt()});
    } else if (op == QLatin1String("reEntry")) {
        emit t.reEntryOffered();
    } else if (op == QLatin1String("tournamentEnded")) {
        const int tournament = m.value(QStringLiteral("tournamentID")).toInt();
        emit t.tournamentEnded(tournament);
    } else if (op == QLatin1String("pause")) {
        t.pauseTime = m.value(QStringLiteral("value")).toInt();
        t.info->pauseViewSuppressed = m.value(QStringLiteral("suppressed")).toBool();
        emit t.pauseChanged();
    }
}

void installGameMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("game"), [](const QJsonObject& m) {
        const QString op = m.value(QStringLiteral("op")).toString();
        if (op == QLatin1String("handHistory")) {
            QList<QVariantMap> hands;
            for (const auto& v : m.value(QStringLiteral("hands")).toArray())
                hands.append(v.toObject().toVariantMap());
            postNotification(NotificationNames::handHistoryReceived, hands);
            return;
        }
        if (op == QLatin1String("replay")) {
            loadReplay(m);
            return;
        }
        if (op == QLatin1String("replayUnavailable")) {
            postNotification(NotificationNames::replayUnavailable, qint64(m.value(QStringLiteral("handID")).toInteger()));
            return;
        }
        if (op == QLatin1String("warning")) {
            auto w = std::make_shared<WarningMessage>();
            w->title = String::roomWords(m, QStringLiteral("title"));
            w->message = String::roomWords(m);
            const int tableID = m.value(QStringLiteral("tableID")).toInt();
            const auto table = TableManager::shared()->writableTable(tableID);
            if (table && table->hearsWarnings())
                emit table->warningReceived(*w);
            else
                postNotification(NotificationNames::warningMessage, w);
            return;
        }
        dispatchGameMessage(m, m.value(QStringLiteral("tableID")).toInt());
    });
}
