/*
 * Runs one table: it seats people and computer players, moves chips between their wallets and
 * seats, starts hands, times turns, and reports to the player's window and the record of his hand.
 * The play of a hand belongs to dealer_, which this object observes; the code here reacts to its
 * events and then asks whose turn follows. Control goes in a circle: kick schedules betweenHands,
 * which settles the seats and calls startHand; an accepted move ends in turnEnded, which starts
 * the next turn; finishHand schedules the next round. Queued moves carry the turnSerial_ of their
 * turn and are dropped once it has changed. Table messages pass through send, which adds what
 * changed since the last one, so state must be updated before it is called.
 */
#include "engine/room/table/TableDealer.h"

#include "engine/room/Room.h"
#include "engine/protocol/LedgerKinds.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/poker/BitCount.h"
#include "engine/room/cashier/CashierService.h"
#include "engine/room/table/ComputerPlayer.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <chrono>
#include <utility>

namespace room::table {

using namespace room::poker;
using wire::SeatStatus;

namespace {

// The index in seatComputerPlayers is taken modulo 10, so that number must follow the length of
// this list. Table 7, seat 1 gives (7 + 1) % 10 = 8, which is Ines.
const char* const kComputerNames[] = {"Ada", "Boris", "Carmen", "Dmitri", "Elif", "Farid", "Greta", "Hiro", "Ines", "Jonas"};

// How long after its buy-in offer ends a seat with nothing bought is given up: the client's
// answer sent at the last second still arrives in time.
constexpr qint64 kBuyInGraceMs = 2000;

} // namespace

// messages_ keeps references to the state, the dealer and the options, so all three must live as
// long as it does.
TableDealer::TableDealer(TableHost& host, const TableDef& def, QObject* parent)
    : QObject(parent), host_(host), options_(host.tableOptions()), room_(host.room()), messages_(state_, dealer_, options_)
{
    state_.def = def;
    // The copied definition is corrected before anything reads it: loops up to def.seats index the
    // same arrays that other loops walk to kMaxSeats.
    state_.def.seats = std::clamp(state_.def.seats, 2, kMaxSeats);
    // seatComputerPlayers clamps stacks between these two, and std::clamp is undefined when its
    // lower bound is above the upper one.
    if (state_.def.maxBuyIn < state_.def.minBuyIn)
        state_.def.maxBuyIn = state_.def.minBuyIn;
    // A currency the store does not know leaves the default format of MoneyFormat: no symbol and a
    // multiplier of 1.
    if (const accounts::CurrencyDef* currency = room_.accountStore().currency(state_.def.currencyID))
        messages_.setMoney({currency->symbol, std::max(1, currency->multiplier)});
    dealer_.addObserver(this);
    // Each seat gets its own random stream, seeded from the options, the table and the seat, so
    // the same options seed gives the same starting streams. For table 3, seat 2 the seed is
    // combined with 3145728 (3 shifted by 20 bits) and 2.
    for (int i = 0; i < kMaxSeats; ++i)
        state_.seats[std::size_t(i)].rng.seed(options_.seed ^ (std::uint64_t(state_.def.id) << 20) ^ std::uint64_t(i));
    seatComputerPlayers();
}

TableDealer::~TableDealer() = default;

// ---------------------------------------------------------------- seats

void TableDealer::seatComputerPlayers()
{
    // A configured list wins; only an empty one is filled in here. Generated players start at seat
    // 1, which leaves seat 0 free: with 6 seats and 9 computer players asked for, seats 1 to 5 are
    // filled. Their ids are built from the table and the seat, so table 3, seat 2 gets 1000050;
    // ids of different tables stay apart while seat numbers are below 16.
    QList<SeatedComputer> list = state_.def.seatedComputers;
    const bool generate = list.isEmpty();
    for (int i = 1; generate && i < state_.def.seats && i <= state_.def.computerPlayers; ++i)
        list.append(SeatedComputer{i, 1'000'000 + state_.def.id * 16 + i, QString::fromLatin1(kComputerNames[(state_.def.id + i) % 10]),
                                   state_.def.maxBuyIn});
    auto& wallet = room_.wallet();
    for (const auto& c : list) {
        // In a list that names a seat or a player twice, the first entry that could be seated
        // keeps the place and later ones are passed over.
        if (!state_.seatValid(c.seat) || state_.seats[std::size_t(c.seat)].playerID != 0 || c.playerID == 0 || seatOf(c.playerID) >= 0)
            continue;
        // No stack given, or a negative one, means the maximum buy-in. With a range of 100 to 500,
        // 0 becomes 500, 50 becomes 100 and 900 becomes 500.
        const qint64 chips = std::clamp(c.chips > 0 ? c.chips : state_.def.maxBuyIn, state_.def.minBuyIn, state_.def.maxBuyIn);
        fundComputer(c.playerID, chips);
        // Chips at the table are paid for from a wallet, for computer players too. If the debit
        // fails the seat stays empty, so no chips appear from nowhere.
        if (!wallet.debit(c.playerID, state_.def.currencyID, chips))
            continue;
        SeatState& s = state_.seats[std::size_t(c.seat)];
        s.playerID = c.playerID;
        s.name = c.name;
        s.computer = true;
        s.chips = chips;
        s.status = SeatStatus::playing;
        s.runItTwice = true;
        s.timeBank = options_.timeBankSeconds;
    }
    syncDirectory();
}

// Grants only when the balance cannot cover the chips asked for, and then a thousand maximum
// buy-ins: 500000 at a table with a maximum of 500. It takes nothing itself, so callers must still
// make the debit and check it.
void TableDealer::fundComputer(int playerID, qint64 chips)
{
    // A computer player's bankroll: enough for many rebuys.
    auto& wallet = room_.wallet();
    if (wallet.balance(playerID, state_.def.currencyID) < chips)
        wallet.grant(playerID, state_.def.currencyID, state_.def.maxBuyIn * 1000, cashier::ledgerKind(wire::ledger::bankroll));
}

// Hands the room the current seating, people included, although the records are SeatedComputer.
// Pending chips are added to the stack because they have left the wallet but are not in play yet.
void TableDealer::syncDirectory()
{
    QList<SeatedComputer> seats;
    for (int i = 0; i < state_.def.seats; ++i) {
        const SeatState& s = state_.seats[std::size_t(i)];
        if (s.playerID != 0)
            seats.append(SeatedComputer{i, s.playerID, s.name, stackOf(i) + s.pendingChips});
    }
    syncDirectorySeats(room_, state_.def, seats);
}

void TableDealer::addChipsOwed(QHash<int, qint64>& owed) const { dealer_.addChipsOwed(owed); }

void TableDealer::eachChipsOwed(const std::function<void(int, qint64)>& owed) const { dealer_.eachChipsOwed(owed); }

void TableDealer::closeTable()
{
    // The debts are added up first, because the hand and the seats they are read from are wiped
    // below. The wallets are credited from this copy at the end.
    QHash<int, qint64> owed;
    addChipsOwed(owed);
    paused_ = true;
    clock_.stop();
    // Computer moves and folds that are already queued hold the old number and do nothing when
    // they come due.
    ++turnSerial_;
    turnSeat_ = -1;
    dealer_.callOff();
    // The unfinished hand's record is dropped: with recording_ off it is not passed to
    // host_.recordHand.
    recording_ = false;
    recordSeat_ = -1;
    for (int i = 0; i < kMaxSeats; ++i)
        state_.clearSeat(i);
    for (auto it = owed.cbegin(); it != owed.cend(); ++it)
        if (it.key() != 0 && it.value() > 0)
            room_.wallet().credit(it.key(), state_.def.currencyID, it.value());
    syncDirectory();
}

// Pays the player out and empties the seat. The credit comes before clearSeat, because the amounts
// and the player's id are read from the seat. With 40 chips behind a folded hand and 100 pending,
// 140 go back to the wallet.
void TableDealer::unseat(int seat)
{
    SeatState& s = state_.seats[std::size_t(seat)];
    if (s.playerID == 0)
        return;
    // Folded during the hand in play: what he put in stays in the pot, what he has behind
    // is his. (A player still in the hand leaves when it ends.)
    const qint64 chips = dealer_.takeBehind(seat).value_or(s.chips);
    room_.wallet().credit(s.playerID, state_.def.currencyID, chips + s.pendingChips);
    // The recorded player can go before his hand is over. finishHand then works out his result
    // from this amount, since the seat no longer holds his chips.
    if (recording_ && seat == recordSeat_ && s.playerID == recordPlayer_)
        recordLeftWith_ = chips;
    const int id = s.playerID;
    const bool wasViewer = id == viewer();
    state_.clearSeat(seat);
    // Only the viewer is told his own status here. The table's new seating goes out with the
    // sendSeats that callers make after this.
    if (wasViewer && subscribed_) {
        QJsonObject f{{"playerID", id}, {"status", wire::toInt(SeatStatus::empty)}};
        send(QStringLiteral("playerStatus"), f);
    }
}

// ---------------------------------------------------------------- commands

void TableDealer::warn(int playerID, const RoomText& text)
{
    // Computer players and players on other links are not told on this one.
    if (playerID == viewer())
        room_.postTableWarning(state_.def.id, text);
}

void TableDealer::join(int, const std::optional<QString>& password)
{
    if (!state_.def.password.isEmpty() && (!password || *password != state_.def.password)) {
        room_.postEventInt(NotificationNames::tablePasswordRequired, state_.def.id);
        return;
    }
    const bool fresh = !subscribed_;
    subscribed_ = true;
    if (fresh) // the client registers the table before its first message
        host_.postActiveTables();
    sendDetails();
    kick();
}

// Somebody who already hears the table, or sits at it, has no need to give the password again.
void TableDealer::requestDetails(int playerID)
{
    if (!state_.def.password.isEmpty() && !subscribed_ && seatOf(playerID) < 0) {
        room_.postEventInt(NotificationNames::tablePasswordRequired, state_.def.id);
        return;
    }
    sendDetails();
    kick();
}

void TableDealer::sendDetails()
{
    // Set before the first send, which drops messages while neither a window nor a record is
    // listening.
    subscribed_ = true;
    send(QStringLiteral("tableInfo"), {{"table", messages_.tableJson()}});
    sendDealer();
    const int vs = viewerSeat();
    if (vs >= 0)
        sendPlayerStatus(vs);
}

void TableDealer::leave(int playerID)
{
    // The seat is given up while the viewer is still subscribed, so his window hears the seat
    // become empty. In the middle of a hand the seat is only marked leaving, and betweenHands
    // frees it.
    const int seat = seatOf(playerID);
    if (seat >= 0)
        changeStatus(playerID, SeatStatus::leaveSeat);
    if (playerID == viewer())
        subscribed_ = false;
}

bool TableDealer::takeSeat(int playerID, int seat)
{
    if (playerID == 0) {
        warn(playerID, RoomText("ROOM.SEAT_LOG_IN"));
        return false;
    }
    if (!state_.seatValid(seat)) {
        warn(playerID, RoomText("ROOM.SEAT_DOES_NOT_EXIST"));
        return false;
    }
    // A private table seats only a player who joined it with its password.
    if (!state_.def.password.isEmpty() && !subscribed_) {
        room_.postEventInt(NotificationNames::tablePasswordRequired, state_.def.id);
        return false;
    }
    if (seatOf(playerID) >= 0) {
        warn(playerID, RoomText("ROOM.ALREADY_SEATED"));
        return false;
    }
    if (state_.seats[std::size_t(seat)].playerID != 0) {
        warn(playerID, RoomText("ROOM.SEAT_TAKEN"));
        return false;
    }
    // The minimum buy-in must be in the wallet, but nothing is taken yet: the seat starts with 0
    // chips and needsChips until buyChips is called.
    if (room_.wallet().balance(playerID, state_.def.currencyID) < state_.def.minBuyIn) {
        warn(playerID, RoomText("ROOM.FUNDS_TO_SIT"));
        return false;
    }
    SeatState& s = state_.seats[std::size_t(seat)];
    s.playerID = playerID;
    s.name = host_.nameOf(playerID);
    s.avatar = avatarOf(room_, playerID);
    s.computer = false;
    s.chips = 0;
    s.pendingChips = 0;
    s.status = SeatStatus::needsChips;
    s.timeBank = options_.timeBankSeconds;
    // Must come before the messages below, or a viewer who sits down without having joined would
    // miss them.
    if (playerID == viewer())
        subscribed_ = true;
    sendSeats();
    send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{playerID}}, {"amount", options_.buyInSeconds}});
    sendPlayerStatus(seat);
    // A seat nobody buys into is left a little after the offer ends (the client only closes
    // its popup then), or a player could hold seats at any number of tables. No money moves.
    const qint64 seating = ++unboughtSeating_[std::size_t(seat)];
    // An offer of 30 seconds gives 30 * 1000 + 2000 = 32000 ms. The seconds are widened to 64 bits
    // before the multiplication so that it cannot overflow an int.
    QTimer::singleShot(std::chrono::milliseconds(qint64(options_.buyInSeconds) * 1000 + kBuyInGraceMs), this,
                       [this, seat, seating, playerID] {
                           // The state is read again when the timer fires, because the seat may
                           // have changed since. The sitting number tells apart two sittings of
                           // the same player: if he sits, leaves and sits again, the number has
                           // moved on and the first timer leaves him alone.
                           const SeatState& s = state_.seats[std::size_t(seat)];
                           if (unboughtSeating_[std::size_t(seat)] == seating && s.playerID == playerID
                               && s.status == SeatStatus::needsChips && s.chips + s.pendingChips == 0)
                               changeStatus(playerID, SeatStatus::leaveSeat);
                       });
    return true;
}

bool TableDealer::buyChips(int playerID, qint64 amount)
{
    const int seat = seatOf(playerID);
    if (seat < 0) {
        warn(playerID, RoomText("ROOM.NOT_SEATED"));
        return false;
    }
    SeatState& s = state_.seats[std::size_t(seat)];
    // For a seat dealt into a hand, the stack of the hand replaces s.chips, which may be out of
    // date. With s.chips 200, a hand stack of 150 and 50 pending, this is 200 + 50 - 50 = 200, so
    // under a maximum of 500 he may buy 300 more.
    const qint64 have = s.chips + s.pendingChips + (state_.hand[std::size_t(seat)].dealt ? state_.hand[std::size_t(seat)].stack - s.chips : 0);
    // The test against maxAmount stands before the addition, so a huge amount is refused before it
    // could overflow the sum. The minimum applies only to somebody with nothing at the table;
    // later top-ups may be smaller.
    if (amount <= 0 || amount > maxAmount || have + amount > state_.def.maxBuyIn || (have == 0 && amount < state_.def.minBuyIn)) {
        warn(playerID, RoomText("ROOM.BUY_IN_RANGE", {moneyText(state_.def.minBuyIn), moneyText(state_.def.maxBuyIn)}));
        return false;
    }
    if (!room_.wallet().debit(playerID, state_.def.currencyID, amount)) {
        warn(playerID, RoomText("ROOM.FUNDS_TO_SIT"));
        return false;
    }
    // Chips bought by a player dealt into the running hand must not enter its betting. They wait
    // in pendingChips until betweenHands adds them to his stack.
    if (dealer_.engine().inProgress() && dealer_.engine().isDealt(seat))
        s.pendingChips += amount;
    else
        s.chips += amount;
    ++unboughtSeating_[std::size_t(seat)]; // he bought: his seat is his
    if (s.status == SeatStatus::needsChips) {
        int others = 0;
        for (int i = 0; i < state_.def.seats; ++i)
            others += (i != seat && state_.seats[std::size_t(i)].status == SeatStatus::playing && state_.seats[std::size_t(i)].chips > 0) ? 1 : 0;
        // A newcomer waits for the big blind only where a game is already going: at least two
        // others with chips and a hand in play or finished. Before the first hand, or against a
        // single opponent, he plays at once. The message offers him to post early instead of
        // waiting.
        if (others >= 2 && (dealer_.engine().inProgress() || handsPlayed_ > 0)) {
            s.status = SeatStatus::waitingBigBlind;
            send(QStringLiteral("postBigBlind"), {{"playerID", playerID}, {"value", true}});
        } else {
            s.status = SeatStatus::playing;
        }
    }
    sendSeats();
    sendPlayerStatus(seat);
    send(QStringLiteral("tableChanged"));
    kick();
    return true;
}

void TableDealer::changeStatus(int playerID, std::optional<SeatStatus> status)
{
    const int seat = seatOf(playerID);
    if (seat < 0) {
        warn(playerID, RoomText("ROOM.NOT_SEATED"));
        return;
    }
    SeatState& s = state_.seats[std::size_t(seat)];
    const bool inHand = dealer_.engine().inProgress() && dealer_.engine().inHand(seat);
    // A missing status is turned into empty, which has no case of its own, and so ends in the
    // warning of the default branch.
    switch (status.value_or(SeatStatus::empty)) {
    case SeatStatus::leaveSeat:
        if (inHand) {
            // Marked before the fold or the empty draw, because that move can end the hand and
            // betweenHands frees the seats that carry this mark. If it is not his turn yet,
            // turnStarted makes the move for him when it comes.
            s.status = SeatStatus::leaving;
            if (dealer_.engine().actor() == seat)
                move(playerID, Action{ActionType::Fold, 0});
            else if (dealer_.engine().drawer() == seat)
                returnCards(playerID, state_.handNumber, {});
        } else {
            // With no hand to wait for, the seat is freed now. This path sends its own messages
            // and returns, as there is no player left whose status the common end could send.
            unseat(seat);
            sendSeats();
            send(QStringLiteral("tableChanged"));
            kick();
            return;
        }
        break;
    case SeatStatus::sitOut:
        // A seat without chips keeps needsChips: buyChips brings a player into the game only from
        // that status, and the timer of takeSeat gives up only such seats.
        if (s.status != SeatStatus::needsChips)
            s.status = SeatStatus::sitOut;
        break;
    case SeatStatus::playing:
        if (s.chips + s.pendingChips == 0 && !inHand) {
            s.status = SeatStatus::needsChips;
            send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{playerID}}, {"amount", options_.buyInSeconds}});
        } else if (s.status != SeatStatus::leaving) {
            // A seat marked leaving keeps its mark, so a late request to play does not cancel the
            // departure.
            s.status = SeatStatus::playing;
            s.timeouts = 0;
        }
        break;
    default:
        warn(playerID, RoomText("ROOM.UNKNOWN_SEAT_STATUS"));
        break;
    }
    // The user's status always follows a status change, or the sit-out button stays dead.
    if (state_.seats[std::size_t(seat)].playerID != 0)
        sendPlayerStatus(seat);
    send(QStringLiteral("tableChanged"));
    kick();
}

ActionError TableDealer::take(int seat, const Action& action)
{
    // Updated before the action, so whatever the action sets off already finds the new setting.
    // The folding seat is named because its fold has not been carried out yet; -1 names nobody.
    dealer_.updateRunItTwice(action.type == ActionType::Fold ? seat : -1);
    const ActionError error = dealer_.act(seat, action);
    // A refused action leaves the clock and the serial as they are, so the same turn goes on and
    // the player can try again.
    if (error == ActionError::None)
        turnEnded();
    return error;
}

bool TableDealer::returnCards(int playerID, qint64 handNumber, const QList<int>& indexes)
{
    const int seat = seatOf(playerID);
    // The hand number keeps an answer meant for an earlier hand from being applied to this one,
    // even if the same player is drawing again.
    if (seat < 0 || !dealer_.engine().inProgress() || dealer_.engine().drawer() != seat || handNumber != state_.handNumber) {
        warn(playerID, RoomText("ROOM.NOT_YOUR_TURN"));
        return false;
    }
    // An empty list means he keeps all his cards; timeouts and players who are leaving use this.
    std::vector<int> idx(indexes.begin(), indexes.end());
    return played(playerID, dealer_.draw(seat, idx));
}

bool TableDealer::played(int playerID, ActionError error)
{
    if (error != ActionError::None) {
        warn(playerID, refusal(error));
        return false;
    }
    turnEnded();
    return true;
}

void TableDealer::turnEnded()
{
    // The old turn is closed before afterEvents opens the next one, whose clock would otherwise be
    // stopped here. The new serial makes moves queued for the old turn stale.
    clock_.stop();
    ++turnSerial_;
    afterEvents();
}

void TableDealer::setRunItTwice(int playerID, bool on)
{
    const int seat = seatOf(playerID);
    if (seat < 0)
        return;
    state_.seats[std::size_t(seat)].runItTwice = on;
    send(QStringLiteral("runItTwice"), {{"playerID", playerID}, {"value", on}});
}

void TableDealer::setAutoMuck(int playerID, bool on)
{
    const int seat = seatOf(playerID);
    if (seat >= 0)
        state_.seats[std::size_t(seat)].autoMuck = on;
}

void TableDealer::postBigBlind(int playerID, qint64)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || state_.seats[std::size_t(seat)].status != SeatStatus::waitingBigBlind)
        return;
    // Only noted here; startHand reads the wish when it next picks the players. The value false
    // takes the offer down in the window.
    state_.seats[std::size_t(seat)].postBigBlind = true;
    send(QStringLiteral("postBigBlind"), {{"playerID", playerID}, {"value", false}});
    kick();
}

void TableDealer::askRabbitHunting(int playerID, qint64 handNumber)
{
    // Answered once per hand, only for the table's latest hand and only after it has ended, so
    // cards still to come are not given away.
    if (handNumber != state_.handNumber || dealer_.inProgress() || state_.rabbit.empty() || state_.rabbitShown)
        return;
    state_.rabbitShown = true;
    send(QStringLiteral("rabbitRequested"), {{"playerID", playerID}});
    send(QStringLiteral("board"), {{"rabbit", cardsJson(state_.rabbit)}});
}

void TableDealer::tip(int playerID, qint64 value, bool upgrade)
{
    const int seat = seatOf(playerID);
    if (seat < 0)
        return;
    SeatState& s = state_.seats[std::size_t(seat)];
    // During a hand his stack is kept in the hand's state, apart from s.chips, from which the tip
    // is taken.
    if (dealer_.engine().inProgress() && dealer_.engine().isDealt(seat)) {
        warn(playerID, RoomText("ROOM.TIP_BETWEEN_HANDS"));
        return;
    }
    // The tip is the price the table offers for that choice now: a popup that still shows an
    // older offer (or a choice no longer offered) pays nothing.
    const qint64 offered = upgrade ? stripTip() : replaceTip();
    // An offer of 0 stands for a choice that is not available, and the test for value <= 0 keeps a
    // tip of 0 from matching it.
    if (value <= 0 || value != offered || value > s.chips) {
        warn(playerID, RoomText("ROOM.INVALID_AMOUNT"));
        return;
    }
    s.chips -= value;
    room_.wallet().credit(TableHost::houseAccount, state_.def.currencyID, value);
    tipsReceived_ += value;
    if (upgrade) {
        dealerStripped_ = true;
    } else {
        // The index counts from 1 and wraps around: with three dealers 1 becomes 2 and 3 becomes
        // 1. The lower limit of 1 avoids a modulo by zero when the line-up is empty.
        dealerIndex_ = dealerIndex_ % int(qMax<qsizetype>(1, dealers().size())) + 1;
        dealerStripped_ = false;
    }
    sendDealer();
    QJsonObject thanks;
    RoomText("ROOM.TIP_THANKS", {s.name}).writeTo(thanks, QStringLiteral("text"));
    send(QStringLiteral("dealerChat"), thanks);
    sendSeats();
}

QJsonArray TableDealer::dealers() const
{
    return room_.accountStore().seed().value(QStringLiteral("dealers")).toArray();
}

// Prices are set in big blinds: 5 at a big blind of 200 makes 1000. A missing or negative entry
// gives 0, which means not offered, and a big blind of 0 counts as 1 so that a set price does not
// vanish.
qint64 TableDealer::tipOf(const char* key) const
{
    const qint64 bigBlinds = room_.accountStore().seed().value(QStringLiteral("dealerTips")).toObject()
                                 .value(QLatin1String(key)).toInteger();
    return bigBlinds > 0 ? bigBlinds * qMax<qint64>(1, state_.def.bigBlind) : 0;
}

QJsonObject TableDealer::dealerAt(int offset) const
{
    const QJsonArray lineup = dealers();
    // The 1 is taken off because the index counts from 1. With three dealers, index 3 and offset 1
    // give (3 - 1 + 1) % 3 = 0, the first dealer, which is also where a paid change in tip leads.
    return lineup.isEmpty() ? QJsonObject() : lineup.at((dealerIndex_ - 1 + offset) % lineup.size()).toObject();
}

qint64 TableDealer::stripTip() const
{
    // Nothing is offered when the dealer is already stripped or has no second picture to show.
    return dealerStripped_ || dealerAt(0).value(QStringLiteral("strippedPicture")).toString().isEmpty() ? 0 : tipOf("strip");
}

qint64 TableDealer::replaceTip() const { return dealers().size() > 1 ? tipOf("replace") : 0; }

void TableDealer::sendDealer()
{
    // The dealer at the table (a picture of the room's line-up), what the two tips cost now
    // and what each would bring: the same dealer in shirt sleeves, or the next dealer. A tip
    // that is not offered is 0.
    QJsonObject m{{"tips", tipsReceived_}, {"dealerIndex", dealerIndex_}};
    if (!dealers().isEmpty()) {
        const QJsonObject dealer = dealerAt(0);
        const QJsonObject next = dealerAt(1);
        const QString picture = dealer.value(dealerStripped_ ? QStringLiteral("strippedPicture") : QStringLiteral("picture"))
                                    .toString();
        m.insert(QStringLiteral("image"), picture);
        m.insert(QStringLiteral("dealerImage"), picture);
        m.insert(QStringLiteral("upgradeImage"), dealer.value(QStringLiteral("strippedPicture")).toString());
        m.insert(QStringLiteral("changeImage"), next.value(QStringLiteral("picture")).toString());
        m.insert(QStringLiteral("upgradeTip"), stripTip());
        m.insert(QStringLiteral("changeTip"), replaceTip());
    }
    send(QStringLiteral("dealer"), m);
}

bool TableDealer::showCards(int playerID, qint64 handNumber, int value)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || handNumber != state_.handNumber || dealer_.engine().inProgress() || value != 1)
        return false;
    SeatInHand& m = state_.hand[std::size_t(seat)];
    if (!m.dealt || m.hole.empty() || m.shown)
        return false;
    // Set before the send, because the info that goes with the message shows a player's cards to
    // others only once they are shown.
    m.shown = true;
    send(QStringLiteral("cards"), {{"playerID", playerID}});
    return true;
}

void TableDealer::setStraddle(int playerID, bool on)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || state_.def.limitType == wire::toInt(wire::Limit::fixedLimit))
        return;
    state_.seats[std::size_t(seat)].straddle = on;
    send(QStringLiteral("straddle"), {{"playerID", playerID}, {"value", on}});
}

void TableDealer::chat(int playerID, const QString& text)
{
    // A line nobody hears (the computer players' talk at a table nobody watches) is not put
    // together at all.
    if (!wantsMessages())
        return;
    // Trimming comes before the cut, so leading blanks do not use up the 200 characters.
    const QString t = text.trimmed().left(200);
    if (t.isEmpty() || playerID == 0)
        return;
    // Someone without a seat can talk too; his name then comes from the host.
    const int seat = seatOf(playerID);
    send(QStringLiteral("chat"), {{"playerID", playerID},
                                  {"name", seat >= 0 ? state_.seats[std::size_t(seat)].name : host_.nameOf(playerID)},
                                  {"text", t}});
}

void TableDealer::setPaused(bool paused)
{
    // A hand in play is not interrupted: the flag is read in startHand, so the pause takes effect
    // before the next deal.
    paused_ = paused;
    if (!paused)
        kick();
}

// ---------------------------------------------------------------- hand flow

void TableDealer::kick()
{
    // May be called after any change, however often. A running hand schedules its successor in
    // finishHand, and one round already scheduled is enough, so a call during the pause between
    // hands does not shorten it.
    if (!dealer_.engine().inProgress() && !nextHandScheduled_)
        scheduleNextHand(0);
}

void TableDealer::scheduleNextHand(int delayMs)
{
    if (nextHandScheduled_)
        return;
    nextHandScheduled_ = true;
    room_.schedule(delayMs, this, [this] {
        // Cleared first, because the hand started below may be over before this callback returns,
        // and finishHand must then be able to schedule another.
        nextHandScheduled_ = false;
        // At a table nobody hears, the first computer player of the new hand acts in this
        // same pass (see driveComputers).
        driving_ = true;
        // 0 means that no computer move is due. turnStarted puts a turn's serial here instead of
        // queueing the move while driving_ is set, and the lines below pick it up.
        dueSerial_ = 0;
        betweenHands();
        driving_ = false;
        if (dueSerial_ != 0)
            driveComputers(dueSerial_, dueDraw_);
    });
}

void TableDealer::betweenHands()
{
    if (dealer_.engine().inProgress())
        return;
    bool changed = false;
    for (int i = 0; i < state_.def.seats; ++i) {
        SeatState& s = state_.seats[std::size_t(i)];
        // Cleared for empty seats too. From here on s.chips alone is the player's stack, and
        // buyChips counts it that way.
        state_.hand[std::size_t(i)].dealt = false;
        if (s.playerID == 0)
            continue;
        // Pending chips are added before the checks for leaving and for an empty stack. A player
        // who lost everything but bought 300 during the hand goes on with 300 and is not asked to
        // buy in again.
        if (s.pendingChips > 0) {
            s.chips += s.pendingChips;
            s.pendingChips = 0;
            changed = true;
        }
        if (s.status == SeatStatus::leaving) {
            unseat(i);
            changed = true;
            continue;
        }
        if (s.chips == 0 && s.status != SeatStatus::needsChips) {
            changed = true;
            if (s.computer) {
                // A computer player rebuys from its bankroll, renewed once it is spent: the rake
                // drains the computer players, and a table they keep going would stop for good.
                fundComputer(s.playerID, state_.def.maxBuyIn);
                if (room_.wallet().debit(s.playerID, state_.def.currencyID, state_.def.maxBuyIn))
                    s.chips = state_.def.maxBuyIn;
                else
                    unseat(i);
            } else {
                s.status = SeatStatus::needsChips;
                send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{s.playerID}}, {"amount", options_.buyInSeconds}});
                sendPlayerStatus(i);
            }
        }
    }
    // One message after the loop covers all the seats that changed.
    if (changed)
        sendSeats();
    startHand();
}

void TableDealer::startHand()
{
    if (paused_ || dealer_.engine().inProgress())
        return;
    // One bit per seat: seats 0, 2 and 5 give 1 + 4 + 32 = 37.
    std::uint16_t mask = 0;
    for (int i = 0; i < state_.def.seats; ++i) {
        const SeatState& s = state_.seats[std::size_t(i)];
        if (s.playerID != 0 && s.chips > 0 && s.status == SeatStatus::playing)
            mask |= std::uint16_t(1u << i);
    }
    // Players waiting for the big blind come in when it reaches them, when they post it, or
    // when the table needs them to start.
    std::uint16_t posting = 0;
    for (int i = 0; i < state_.def.seats; ++i) {
        SeatState& s = state_.seats[std::size_t(i)];
        if (s.playerID == 0 || s.chips <= 0 || s.status != SeatStatus::waitingBigBlind)
            continue;
        // The big blind is predicted as if this player were already in. The mask grows during the
        // loop: with one active player and others waiting in seats 3 and 5, seat 3 comes in to
        // make two, and seat 5 must then be the big blind or have asked to post.
        const std::uint16_t with = std::uint16_t(mask | (1u << i));
        const bool isBigBlind = dealer_.predictBigBlind(with) == i;
        if (poker::bitCount(mask) < 2 || isBigBlind || s.postBigBlind) {
            // He posts only if he asked to, the blind does not fall on him anyway, and the table
            // could have started without him.
            if (!isBigBlind && s.postBigBlind && poker::bitCount(mask) >= 2)
                posting |= std::uint16_t(1u << i);
            s.status = SeatStatus::playing;
            // The wish is used up here, so it does not carry over to a later wait for the big
            // blind.
            s.postBigBlind = false;
            mask = with;
            // He is dealt in now: the offer to post the big blind early is over.
            if (!s.computer)
                send(QStringLiteral("postBigBlind"), {{"playerID", s.playerID}, {"value", false}});
            sendPlayerStatus(i);
        }
    }
    // No retry is scheduled. The next purchase, status change or visitor calls kick, which tries
    // again.
    if (poker::bitCount(mask) < 2)
        return;

    // Mixed tables rotate their game every few hands.
    if (dealer_.rotateIfDue())
        send(QStringLiteral("variant"), {{"value", state_.currentVariant()}, {"limitType", state_.currentLimit()}});

    HandStart start;
    start.dealt = mask;
    start.postingBigBlind = posting;
    // The number and the seed are drawn only when enough players are ready, so a table that waits
    // uses up neither.
    start.handNumber = host_.nextHandNumber();
    start.seed = host_.nextSeed();
    // A prepared deck serves a single hand: the exchange empties nextDeck_ as it is handed over.
    start.stackedCards = std::exchange(nextDeck_, std::nullopt);
    // Reset before the start, because the events of the new hand set it again.
    turnSeat_ = -1;
    if (dealer_.start(std::move(start)))
        afterEvents();
}

void TableDealer::handStarting(const TableState&, std::uint16_t dealt)
{
    const int vs = viewerSeat();
    // Only a hand the viewer is dealt into is recorded, which the bit of his seat tells.
    recording_ = vs >= 0 && ((dealt >> vs) & 1u);
    recordSeat_ = recording_ ? vs : -1;
    // Kept apart from the seat, because he may leave before the end and the record still has to be
    // filed under his id.
    recordPlayer_ = recording_ ? viewer() : 0;
    if (recording_) {
        record_ = HandRecord{};
        record_.handNumber = state_.handNumber;
        record_.tableID = state_.def.id;
        record_.tableName = state_.def.name;
        record_.variant = state_.currentVariant();
        record_.maxPlayers = state_.def.seats;
        record_.time = QDateTime::currentMSecsSinceEpoch();
        record_.startInfo = messages_.tableJson();
        record_.currencyID = state_.def.currencyID;
        // The starting point for the result that finishHand works out.
        recordStartChips_ = state_.seats[std::size_t(vs)].chips;
        recordLeftWith_.reset();
    }
}

void TableDealer::handEvent(const TableState&, const HandEvent& event)
{
    TableBroadcast::Sink sink;
    // Without a hearer the sink stays empty, which tells messages_ to shape no message. The event
    // is passed on all the same.
    if (wantsMessages())
        sink = [this](const QString& op, QJsonObject fields) { send(op, std::move(fields)); };
    messages_.setPauseBetweenHands(room_.pauseBetweenHands());
    // The messages of the event go out before the reactions below, so at the end of a hand the
    // showdown is sent before the winners that finishHand announces.
    messages_.handEvent(event, viewer(), sink);
    if (const auto* e = std::get_if<HoleCardsDealtEvent>(&event)) {
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->cards);
    } else if (const auto* e = std::get_if<TurnToActEvent>(&event)) {
        // Holds the seat whose turn is open and goes back to -1 once he has moved; turnStillRuns
        // relies on it.
        turnSeat_ = e->seat;
    } else if (std::get_if<ActionTakenEvent>(&event)) {
        turnSeat_ = -1;
    } else if (const auto* e = std::get_if<DrawRequestedEvent>(&event)) {
        turnSeat_ = e->seat;
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        // After a draw the record keeps the new hand in place of the one first dealt.
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->hand);
        turnSeat_ = -1;
    } else if (const auto* e = std::get_if<HandEndedEvent>(&event)) {
        // The rake left the table for the house; the players who paid it are told to the room.
        if (e->rake > 0) {
            room_.wallet().credit(TableHost::houseAccount, state_.def.currencyID, e->rake);
            // The loop is bounded by the list as well as by the seats, as the two may differ in
            // length. What computer players paid is part of the credited rake but is not reported.
            for (int i = 0; i < state_.def.seats && i < int(e->rakePaid.size()); ++i)
                if (e->rakePaid[std::size_t(i)] > 0 && state_.seats[std::size_t(i)].playerID > 0
                    && !state_.seats[std::size_t(i)].computer)
                    room_.rakePaid(state_.seats[std::size_t(i)].playerID, state_.def.currencyID,
                                   e->rakePaid[std::size_t(i)]);
        }
        finishHand();
    }
}

void TableDealer::finishHand()
{
    turnSeat_ = -1;
    clock_.stop();
    ++turnSerial_;
    state_.showPaidPots();
    TableBroadcast::PayoutLines lines;
    // A running record counts as a hearer, so the lines are filled whenever the record below needs
    // them.
    if (wantsMessages())
        lines = messages_.winners(viewer(), [this](const QString& op, QJsonObject fields) { send(op, std::move(fields)); });
    // The record is handed over after the winners were announced, since send also adds those
    // messages to it while recording_ is set.
    if (recording_ && recordSeat_ >= 0) {
        record_.board = cardsToString(state_.board[0]);
        // Net win or loss: a start of 500 and an end of 620 give 120. If he left during the hand,
        // the amount he took along is used; leaving with 380 gives -120.
        record_.result = recordLeftWith_.value_or(state_.seats[std::size_t(recordSeat_)].chips) - recordStartChips_;
        record_.details = lines.english.join(QStringLiteral("; "));
        record_.winnerLines = lines.parts;
        host_.recordHand(recordPlayer_, record_);
    }
    recording_ = false;
    recordSeat_ = -1;
    recordLeftWith_.reset();
    ++handsPlayed_;
    syncDirectory();
    // The hand's money (chips won and lost, the rake) is kept before the next hand is dealt: a
    // room killed between hands keeps every hand it finished.
    room_.wallet().keepInJournal();
    // Two seconds come back per finished hand, up to the full bank: from 0 to 2, then 4, and with
    // a bank of 30 from 29 to 30.
    for (int i = 0; i < state_.def.seats; ++i)
        if (state_.seats[std::size_t(i)].timeBank < options_.timeBankSeconds)
            state_.seats[std::size_t(i)].timeBank = std::min(options_.timeBankSeconds, state_.seats[std::size_t(i)].timeBank + 2);
    scheduleNextHand(room_.pauseBetweenHands());
}

void TableDealer::afterEvents()
{
    bool draw = false;
    // A negative seat means nobody has to move, so no turn is opened.
    const int seat = dealer_.seatToMove(&draw);
    if (seat >= 0)
        turnStarted(seat, draw);
}

void TableDealer::turnStarted(int seat, bool draw)
{
    SeatState& s = state_.seats[std::size_t(seat)];
    // Opens a new turn number; the delayed moves below compare it when they run.
    const qint64 serial = ++turnSerial_;
    if (s.status == SeatStatus::leaving || s.playerID == 0) {
        // Queued instead of made here, so the call that opened this turn can finish first. If the
        // turn has ended by another way meanwhile, the serial differs and nothing happens.
        QTimer::singleShot(0, this, [this, serial, seat, draw] {
            if (serial != turnSerial_)
                return;
            if (draw)
                returnCards(state_.seats[std::size_t(seat)].playerID, state_.handNumber, {});
            else
                move(state_.seats[std::size_t(seat)].playerID, Action{ActionType::Fold, 0});
        });
        return;
    }
    if (s.computer) {
        // Leaving the move to the loop in driveComputers keeps a long run of computer moves from
        // nesting one call inside another.
        if (driving_ && room_.computerThinkTime() <= 0 && !wantsMessages()) { // the running loop plays it next
            dueSerial_ = serial;
            dueDraw_ = draw;
            return;
        }
        room_.schedule(room_.computerThinkTime(), this, [this, serial, draw] { driveComputers(serial, draw); });
        return;
    }
    // A person gets the clock; if it runs out, turnTimedOut moves for him.
    clock_.start(seat, draw, options_.turnSeconds, options_.tickMs);
}

bool TableDealer::turnStillRuns(int) const { return turnSeat_ >= 0 && dealer_.engine().inProgress(); }

void TableDealer::turnTicked(int seat, int secondsLeft, bool timeBank)
{
    send(QStringLiteral("tick"), {{"playerID", state_.seats[std::size_t(seat)].playerID}, {"value", secondsLeft}, {"timebank", timeBank}});
}

// Hands over the whole bank at once and leaves 0, so the same seconds cannot be used twice.
int TableDealer::takeTimeBank(int seat) { return std::exchange(state_.seats[std::size_t(seat)].timeBank, 0); }

void TableDealer::timeBankStarted(int seat, int seconds)
{
    send(QStringLiteral("turnTime"), {{"playerID", state_.seats[std::size_t(seat)].playerID}, {"value", seconds}});
}

// A player whose time ran out takes no cards, or checks, else folds and sits out.
void TableDealer::turnTimedOut(int seat, bool draw)
{
    SeatState& s = state_.seats[std::size_t(seat)];
    ++s.timeouts;
    // The id is copied first, because the move below can end the turn or the hand and change the
    // seat.
    const int id = s.playerID;
    if (draw) {
        returnCards(id, state_.handNumber, {});
        return;
    }
    const ActionType away = TurnClock::awayAction(dealer_.engine().limits());
    move(id, Action{away, 0});
    // The seat is looked at again after the fold: he must still sit there and still be playing, so
    // that a seat marked leaving is not turned into one that sits out.
    if (away == ActionType::Fold && seatOf(id) >= 0 && state_.seats[std::size_t(seat)].status == SeatStatus::playing) {
        state_.seats[std::size_t(seat)].status = SeatStatus::sitOut;
        sendPlayerStatus(seat);
    }
}

void TableDealer::driveComputers(qint64 serial, bool draw)
{
    // At a table nobody hears, without a delay, the computer players who follow each other
    // act in one go, up to a person's turn or the end of the hand, instead of one pass of the
    // event loop each. A table someone hears keeps one move per pass, as a server's would come.
    driving_ = true;
    for (;;) {
        // Reset before each move. If the move opens another computer's turn, turnStarted fills it
        // in and the loop goes on. With computers in seats 1 and 2 and a person in seat 3, two
        // passes are made; the person's turn starts the clock, the value stays 0 and the loop
        // ends.
        dueSerial_ = 0;
        if (draw)
            computerDraw(serial);
        else
            computerAct(serial);
        if (dueSerial_ == 0)
            break;
        serial = dueSerial_;
        draw = dueDraw_;
    }
    driving_ = false;
}

void TableDealer::computerAct(qint64 serial)
{
    const HandEngine& engine = dealer_.engine();
    // By the time a delayed move runs, its turn may be over or the table closed; both change the
    // serial, and the move is dropped.
    if (serial != turnSerial_ || !engine.inProgress() || engine.actor() < 0)
        return;
    const int seat = engine.actor();
    SeatState& s = state_.seats[std::size_t(seat)];
    const ActionLimits limits = engine.limits();
    // The decision gets only this seat's own cards, the board and the limits, and draws its chance
    // from the seat's own stream.
    const Action a = decideAction({state_.currentGame(), limits, engine.holeCards(seat), engine.board(0)}, s.rng);
    if (!move(s.playerID, a)) // the decision keeps to the limits; never stall the table
        move(s.playerID, Action{limits.canCheck ? ActionType::Check : ActionType::Fold, 0});
}

void TableDealer::computerDraw(qint64 serial)
{
    const HandEngine& engine = dealer_.engine();
    if (serial != turnSerial_ || !engine.inProgress() || engine.drawer() < 0)
        return;
    const int seat = engine.drawer();
    const std::vector<int> discard = chooseDiscards(engine.holeCards(seat));
    // Goes the same way as a person's draw, with the current hand number so that it passes the
    // check there.
    returnCards(state_.seats[std::size_t(seat)].playerID, state_.handNumber, QList<int>(discard.begin(), discard.end()));
}

// ---------------------------------------------------------------- messages

int TableDealer::viewer() const { return room_.sessionPlayerID().value_or(0); }

int TableDealer::viewerSeat() const { return seatOf(viewer()); }

// The record counts as well as the window, so a viewer who closes the table in the middle of his
// hand still gets it recorded in full.
bool TableDealer::wantsMessages() const { return subscribed_ || recording_; }

void TableDealer::send(const QString& op, QJsonObject fields)
{
    // Must come before infoFor, which takes its result as sent: asking for it when nobody hears
    // would lose those changes for the next hearer.
    if (!wantsMessages())
        return;
    fields.insert(QStringLiteral("type"), QStringLiteral("game"));
    fields.insert(QStringLiteral("op"), op);
    fields.insert(QStringLiteral("tableID"), state_.def.id);
    // The table as it changed since the last message (the whole table where the hearer may not hold it).
    const QJsonObject info = messages_.infoFor(op, viewer(), {subscribed_, recording_});
    if (!info.isEmpty())
        fields.insert(QStringLiteral("info"), info);
    // The window and the record get the same message with the same info, so infoFor is asked once
    // for both.
    if (subscribed_)
        room_.post(fields);
    if (recording_)
        record_.messages.append(fields);
}

void TableDealer::setAvatar(int playerID, const QString& avatar)
{
    bool changed = false;
    for (SeatState& s : state_.seats) {
        // An unchanged picture causes no message, and computer players are passed over.
        if (s.playerID == playerID && !s.computer && s.avatar != avatar) {
            s.avatar = avatar;
            changed = true;
        }
    }
    if (changed)
        sendSeats();
}

void TableDealer::sendSeats()
{
    // The message below has no fields of its own: the changed seats travel in the info that send
    // adds.
    syncDirectory();
    send(QStringLiteral("seats"));
}

void TableDealer::sendPlayerStatus(int seat)
{
    const SeatState& s = state_.seats[std::size_t(seat)];
    // An empty seat has nobody to report on; unseat tells a departing viewer itself.
    if (s.playerID == 0)
        return;
    send(QStringLiteral("playerStatus"), {{"playerID", s.playerID}, {"status", wire::toInt(s.status)}});
}

} // namespace room::table
