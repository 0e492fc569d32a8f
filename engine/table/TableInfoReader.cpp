#include "engine/table/TableInfoReader.h"

#include "engine/core/ObservableClass.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/table/TableInfo.h"

#include <QJsonArray>

#include <optional>

namespace {

QList<Card> cardsFrom(const QJsonValue& v, bool isPublic, bool rabbit = false)
{
    QList<Card> out;
    for (const auto& c : v.toArray()) {
        Card card = Card::fromText(c.toString());
        card.isPublic = isPublic;
        card.isRabbitHunting = card.showsRabbitBadge = rabbit;
        out.append(card);
    }
    return out;
}

void applyPlayer(Player& p, const QJsonObject& j, int seat)
{
    p.seatNumber = seat;
    p.playerID = j.value(QStringLiteral("playerID")).toInt();
    if (p.playerID == 0) {
        p = Player{};
        p.seatNumber = seat;
        p.status = PlayerStatus::empty;
        return;
    }
    p.playerName = j.value(QStringLiteral("name")).toString();
    p.avatar = j.value(QStringLiteral("avatar")).toString();
    p.chips = j.value(QStringLiteral("chips")).toInteger();
    p.betAmount = j.value(QStringLiteral("bet")).toInteger();
    p.status = j.value(QStringLiteral("status")).toInt();
    p.runItTwice = j.value(QStringLiteral("r2t")).toBool();
    p.isDealer = j.value(QStringLiteral("dealer")).toBool();
    p.isFolded = j.value(QStringLiteral("folded")).toBool();
    p.isAllIn = j.value(QStringLiteral("allIn")).toBool();
    p.isComputer = j.value(QStringLiteral("computer")).toBool();
    p.hasNote = PlayerNotesUpdates::hasNote(p.playerID);
    if (j.contains(QStringLiteral("cards"))) {
        p.cards = cardsFrom(j.value(QStringLiteral("cards")), false);
        p.showsCardBacks = false;
    } else if (j.contains(QStringLiteral("backs"))) {
        p.cards = QList<Card>(j.value(QStringLiteral("backs")).toInt(), Card());
        p.showsCardBacks = true;
    } else {
        p.cards.reset();
        p.showsCardBacks = false;
    }
    if (j.contains(QStringLiteral("strength"))) {
        HandStrength h;
        h.description = j.value(QStringLiteral("strength")).toString();
        p.handStrength = h;
    } else {
        p.handStrength.reset();
    }
}

// Everything of a player a seat shows, to tell which seats a message changed.
bool samePlayer(const Player& a, const Player& b)
{
    const auto sameCards = [](const std::optional<QList<Card>>& x, const std::optional<QList<Card>>& y) {
        return x.has_value() == y.has_value() && (!x || looksAlike(*x, *y));
    };
    const auto sameStrength = [](const std::optional<HandStrength>& x, const std::optional<HandStrength>& y) {
        return x.has_value() == y.has_value() && (!x || (x->type == y->type && x->description == y->description));
    };
    return a.playerID == b.playerID && a.playerName == b.playerName && a.realName == b.realName && a.avatar == b.avatar
           && a.seatNumber == b.seatNumber && a.chips == b.chips && a.betAmount == b.betAmount && a.status == b.status
           && a.runItTwice == b.runItTwice && a.showsCardBacks == b.showsCardBacks && a.isDealer == b.isDealer
           && a.isFolded == b.isFolded && a.isAllIn == b.isAllIn && a.isPro == b.isPro && a.hasNote == b.hasNote
           && a.bounty == b.bounty && sameCards(a.cards, b.cards) && sameStrength(a.handStrength, b.handStrength);
}

// The player's own stack at a cash table (not at a tournament's, nor in a replay), if he sits.
std::optional<qint64> myCashStack(const ActiveTableModel& model)
{
    if (!model.info || model.isTournament() || model.tableID == TableIDs::replay)
        return std::nullopt;
    const auto me = model.info->myPlayer();
    return me ? std::optional<qint64>(me->chips) : std::nullopt;
}

} // namespace

QList<Card> TableInfoReader::cards(const QJsonValue& texts, bool isPublic, bool rabbit)
{
    return cardsFrom(texts, isPublic, rabbit);
}

void TableInfoReader::apply(ActiveTableModel& model, const QJsonObject& j)
{
    const std::optional<qint64> myStackBefore = myCashStack(model);
    // What each seat showed before, to say which seats changed.
    QList<Player> before;
    if (model.info)
        for (const auto& p : std::as_const(model.info->players))
            before.append(p ? *p : Player{});

    if (!model.info)
        model.info = std::make_shared<TableInfo>();
    TableInfo& info = *model.info;
    info.tableID = model.tableID;
    info.handNumber = j.value(QStringLiteral("handNumber")).toInteger();
    if (j.contains(QStringLiteral("previousHandNumber")))
        info.previousHandNumber = j.value(QStringLiteral("previousHandNumber")).toInteger();
    else
        info.previousHandNumber.reset();
    info.variant = j.value(QStringLiteral("variant")).toInt(model.variant.rawValue);
    info.limitType = j.value(QStringLiteral("limitType")).toInt(model.limitType.rawValue);
    info.smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
    info.bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
    info.buttonSeat = j.value(QStringLiteral("button")).toInt(-1);

    const QJsonArray players = j.value(QStringLiteral("players")).toArray();
    if (info.players.size() != players.size()) {
        info.players.clear();
        for (int i = 0; i < players.size(); ++i)
            info.players.append(Player::empty(i));
    }
    for (int i = 0; i < players.size(); ++i) {
        auto& p = info.players[i];
        const int id = players[i].toObject().value(QStringLiteral("playerID")).toInt();
        if (!p || p->playerID != id) // a new occupant is a new player object
            p = Player::empty(i);
        applyPlayer(*p, players[i].toObject(), i);
    }

    info.communityCards = cardsFrom(j.value(QStringLiteral("board")), true);
    info.communityT1Cards = cardsFrom(j.value(QStringLiteral("board1")), true);
    info.communityT2Cards = cardsFrom(j.value(QStringLiteral("board2")), true);

    info.pots.clear();
    for (const auto& v : j.value(QStringLiteral("pots")).toArray()) {
        const QJsonObject o = v.toObject();
        PotDetail pot;
        pot.amount = o.value(QStringLiteral("amount")).toInteger();
        pot.index = o.value(QStringLiteral("index")).toInt();
        pot.isRunItTwice = o.value(QStringLiteral("r2t")).toBool();
        pot.isSecondBoard = o.value(QStringLiteral("second")).toBool();
        info.pots.append(pot);
    }

    for (int i = 0; i < info.players.size(); ++i)
        if ((i >= before.size() || !info.players[i] || !samePlayer(before[i], *info.players[i]))
            && !model.changedSeats.contains(i))
            model.changedSeats.append(i);

    const auto me = info.myPlayer();
    model.handStrengthString = (me && me->handStrength) ? me->handStrength->text() : QString();
    model.tableHandStrength = model.handStrengthString;
    model.myPlayerStatus = me ? std::optional<PlayerStatus>(me->status) : std::nullopt;
    // The chips he has on tables are one of his balances: a hand that moved them says so.
    if (myCashStack(model) != myStackBefore)
        postNotification(NotificationNames::balanceChanged);
}
