/*
 * Turns the JSON of a table's info into changes of the model's TableInfo and reports which parts
 * they concern. TableInfoReader::apply() takes one of two paths: with "players" it rewrites every
 * seat and compares it with a copy made beforehand, otherwise it writes only the parts present.
 * Both paths share the helpers for seats, hand fields, boards and pots. At the end apply()
 * refreshes the model's fields about the user's own seat and posts balanceChanged if his cash
 * stack is no longer what it was at the start.
 */
#include "engine/table/TableInfoReader.h"

#include "engine/core/ObservableClass.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/PlayerNotesUpdates.h"
#include "engine/table/TableInfo.h"

#include <QJsonArray>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// A value that is missing or no array gives an empty list, so an absent board clears the one
// shown.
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

// Each seat object has to be complete: a missing key reads as 0, false or empty text and
// overwrites the old value. Fields not read here, such as realName, isPro and bounty, stay as they
// are while the seat stays occupied.
void applyPlayer(Player& p, const QJsonObject& j, int seat)
{
    p.seatNumber = seat;
    p.playerID = j.value(QStringLiteral("playerID")).toInt();
    if (p.playerID == 0) {
        // Starting from a blank Player leaves nothing of the last occupant; the seat number is
        // wiped with the rest and must be set again.
        p = Player{};
        p.seatNumber = seat;
        p.status = PlayerStatus::empty;
        return;
    }
    p.playerName = j.value(QStringLiteral("name")).toString();
    p.avatar = j.value(QStringLiteral("avatar")).toString();
    p.chips = j.value(QStringLiteral("chips")).toInteger();
    // A negative amount counts as 0, so it can't pull chipsAtTable() below chips.
    p.pendingChips = std::max<qint64>(0, j.value(QStringLiteral("pendingChips")).toInteger());
    p.betAmount = j.value(QStringLiteral("bet")).toInteger();
    p.status = j.value(QStringLiteral("status")).toInt();
    p.runItTwice = j.value(QStringLiteral("r2t")).toBool();
    p.isDealer = j.value(QStringLiteral("dealer")).toBool();
    p.isFolded = j.value(QStringLiteral("folded")).toBool();
    p.isAllIn = j.value(QStringLiteral("allIn")).toBool();
    p.isComputer = j.value(QStringLiteral("computer")).toBool();
    p.hasNote = PlayerNotesUpdates::hasNote(p.playerID);
    // Known cards win over backs. "backs": 2 gives two default cards with showsCardBacks set, so
    // hasCards() holds although no face is known; with neither key the hand is cleared.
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
    // Two absent hands are equal, but an absent and an empty one are not. Checking has_value()
    // first also means both sides hold a list when they are dereferenced.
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
std::optional<qint64> myCashStack(const ActiveTableState& model)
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

namespace {

// The hand's fields: numbers, game, blinds, button. Returns whether one changed.
bool applyHand(TableInfo& info, const ActiveTableState& model, const QJsonObject& j)
{
    // The tuple holds copies, not references, so the one taken before the writes keeps the old
    // values for the comparison at the end.
    const auto fields = [&info] {
        return std::tuple(info.handNumber, info.previousHandNumber, info.variant.rawValue, info.limitType.rawValue,
                          info.smallBlind, info.bigBlind, info.buttonSeat);
    };
    const auto before = fields();
    info.handNumber = j.value(QStringLiteral("handNumber")).toInteger();
    if (j.contains(QStringLiteral("previousHandNumber")))
        info.previousHandNumber = j.value(QStringLiteral("previousHandNumber")).toInteger();
    else
        info.previousHandNumber.reset();
    // Without a variant or limit of its own, the hand takes the table's.
    info.variant = j.value(QStringLiteral("variant")).toInt(model.variant.rawValue);
    info.limitType = j.value(QStringLiteral("limitType")).toInt(model.limitType.rawValue);
    info.smallBlind = j.value(QStringLiteral("smallBlind")).toInteger();
    info.bigBlind = j.value(QStringLiteral("bigBlind")).toInteger();
    info.buttonSeat = j.value(QStringLiteral("button")).toInt(-1);
    return fields() != before;
}

// The seat's player as the info writes him; a new occupant is a new player object.
void applySeat(TableInfo& info, int seat, const QJsonObject& j)
{
    auto& p = info.players[seat];
    // Must be tested before applyPlayer() overwrites playerID. A player who stays keeps his
    // object, and with it the fields the message doesn't carry. The seat must already exist in the
    // list; apply() sees to that.
    if (!p || p->playerID != j.value(QStringLiteral("playerID")).toInt())
        p = Player::empty(seat);
    applyPlayer(*p, j, seat);
}

// A run's own cards: its board past the cards both runs share ("board1" and "board2" are each
// run's whole board).
QList<Card> ownCards(QList<Card> run, const QList<Card>& shared)
{
    // With three shared cards and a run of five that begins with the same three, the last two are
    // returned. A run that is shorter than the shared board, or differs from it in one of those
    // cards, comes back whole.
    const qsizetype common = shared.size();
    if (run.size() < common)
        return run;
    for (qsizetype i = 0; i < common; ++i)
        if (!run[i].looksLike(shared[i]))
            return run;
    return run.mid(common);
}

// The boards (both runs' own cards when the hand runs twice). Returns whether one changed.
bool applyBoard(TableInfo& info, const QJsonObject& j)
{
    QList<Card> board = cardsFrom(j.value(QStringLiteral("board")), true);
    QList<Card> first = ownCards(cardsFrom(j.value(QStringLiteral("board1")), true), board);
    QList<Card> second = ownCards(cardsFrom(j.value(QStringLiteral("board2")), true), board);
    // Compared before the moves below, which leave the local lists without dependable contents.
    const bool changed = !looksAlike(board, info.communityCards) || !looksAlike(first, info.communityT1Cards)
                         || !looksAlike(second, info.communityT2Cards);
    info.communityCards = std::move(board);
    info.communityT1Cards = std::move(first);
    info.communityT2Cards = std::move(second);
    return changed;
}

// The pots. Returns whether they changed.
bool applyPots(TableInfo& info, const QJsonObject& j)
{
    QList<PotDetail> pots;
    for (const auto& v : j.value(QStringLiteral("pots")).toArray()) {
        const QJsonObject o = v.toObject();
        PotDetail pot;
        pot.amount = o.value(QStringLiteral("amount")).toInteger();
        pot.index = o.value(QStringLiteral("index")).toInt();
        pot.isRunItTwice = o.value(QStringLiteral("r2t")).toBool();
        pot.isSecondBoard = o.value(QStringLiteral("second")).toBool();
        pots.append(pot);
    }
    // PotDetail compares all its fields and the list compares in order, so the same pots in
    // another order count as a change.
    const bool changed = pots != info.pots;
    info.pots = std::move(pots);
    return changed;
}

// No table has more seats: an index past it is no seat.
constexpr int kSeatsAtMost = 10;

} // namespace

TableChange TableInfoReader::apply(ActiveTableState& model, const QJsonObject& j)
{
    // Read before any seat is written: a player who stays is updated in place, so his old chips
    // would be lost afterwards.
    const std::optional<qint64> myStackBefore = myCashStack(model);
    if (!model.info)
        model.info = std::make_shared<TableInfo>();
    TableInfo& info = *model.info;
    info.tableID = model.tableID;
    TableChange change;

    if (j.contains(QStringLiteral("players"))) {
        // The whole table: each seat compared with what it showed, to say which changed.
        QList<Player> before;
        // Copies the players, not the pointers: applySeat() writes into the same objects, and a
        // copied pointer would show the new values on both sides.
        for (const auto& p : std::as_const(info.players))
            before.append(p ? *p : Player{});
        const QJsonArray players = j.value(QStringLiteral("players")).toArray();
        // Another number of seats rebuilds the list. Going from 6 to 9, the old copies still
        // number 6, so seats 6 to 8 are reported as changed without a comparison.
        if (info.players.size() != players.size()) {
            info.players.clear();
            for (int i = 0; i < players.size(); ++i)
                info.players.append(Player::empty(i));
        }
        for (int i = 0; i < players.size(); ++i) {
            applySeat(info, i, players[i].toObject());
            if (i >= before.size() || !samePlayer(before[i], *info.players[i]))
                change.seats.append(i);
        }
        change.hand = applyHand(info, model, j);
        change.board = applyBoard(info, j);
        change.pots = applyPots(info, j);
    } else {
        // What changed: the parts present, each whole.
        for (const auto& v : j.value(QStringLiteral("seats")).toArray()) {
            const QJsonObject o = v.toObject();
            const int seat = o.value(QStringLiteral("seat")).toInt(-1);
            // A missing "seat" reads as -1 and is skipped. The upper bound also keeps the loop
            // below from growing the list to whatever number arrives.
            if (seat < 0 || seat >= kSeatsAtMost)
                continue;
            // Fills the gap with empty seats: for seat 5 in a list of three, seats 3, 4 and 5 are
            // added.
            while (info.players.size() <= seat)
                info.players.append(Player::empty(int(info.players.size())));
            applySeat(info, seat, o);
            // On this path a seat is reported because it was sent, without comparing it, and only
            // once even if the message repeats it.
            if (!change.seats.contains(seat))
                change.seats.append(seat);
        }
        // "handNumber" stands for the whole group: blinds and button are read along with it, and a
        // blind left out then becomes 0.
        if (j.contains(QStringLiteral("handNumber")))
            change.hand = applyHand(info, model, j);
        // "board1" and "board2" are looked at only when "board" is there too, since each run is
        // cut against the shared cards.
        if (j.contains(QStringLiteral("board")))
            change.board = applyBoard(info, j);
        if (j.contains(QStringLiteral("pots")))
            change.pots = applyPots(info, j);
    }

    // Looked up after the seats are written, so that strength and status come from the new state;
    // both are emptied when the user has no seat.
    const auto me = info.myPlayer();
    model.handStrengthString = (me && me->handStrength) ? me->handStrength->text() : QString();
    model.tableHandStrength = model.handStrengthString;
    model.myPlayerStatus = me ? std::optional<PlayerStatus>(me->status) : std::nullopt;
    // The chips he has on tables are one of his balances: a hand that moved them says so.
    if (myCashStack(model) != myStackBefore)
        postNotification(NotificationNames::balanceChanged);
    return change;
}
