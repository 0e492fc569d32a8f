/*
 * Plays single hands at one tournament table and reports them to the client that watches it. The
 * host seats players and calls startHand(); playOn() then either starts the clock for a present
 * player or makes the move of a computer or absent one. After a player's, a timed-out or a
 * scheduled move the code asks takeHandEnded() and goes to host_.afterHand() or back to playOn().
 * What happens in dealer_ returns through handStarting() and handEvent(), which feed the messages
 * and the session player's hand record. Raising turnSerial_ cancels a scheduled move that has
 * become stale.
 */
#include "engine/room/tournament/TournamentTableDealer.h"

#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/poker/Deck.h"
#include "engine/room/table/ComputerPlayer.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentTableHost.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <bit>
#include <limits>

namespace room::tournament {

using namespace room::poker;
using wire::SeatStatus;

// dealer_ and messages_ are both built on this table's state_, so a change made there is what the
// next move and the next message work from.
TournamentTableDealer::TournamentTableDealer(TournamentTableHost& host, int tableID, int seats, QObject* parent)
    : QObject(parent), host_(host), room_(host.room()), dealer_(state_), messages_(state_, dealer_, host.tableOptions())
{
    const TournamentDef& d = host.tournament().def();
    state_.def.id = tableID;
    state_.def.name = d.name;
    state_.def.variant = d.variant;
    state_.def.limitType = d.limitType;
    // A table has at least two seats and at most kMaxSeats, whatever the caller asks for.
    state_.def.seats = std::clamp(seats, 2, int(kMaxSeats));
    state_.def.currencyID = d.currencyID;
    state_.def.speed = d.speed;
    // Stacks, bets and pots are tournament chips.
    messages_.setMoney({QString(), 1});
    // From here on the hand's start and its events come back to handStarting() and handEvent().
    dealer_.addObserver(this);
    // Every seat gets its own random stream that repeats for the same seed. The table's id goes
    // above bit 24 and the seat into the low bits: table 3, seat 5 mixes the seed with 0x3000005.
    // The id is widened before the shift so that it is not cut to an int.
    const std::uint64_t base = host.tableOptions().seed ^ (std::uint64_t(tableID) << 24);
    for (int i = 0; i < kMaxSeats; ++i)
        state_.seats[std::size_t(i)].rng.seed(base ^ std::uint64_t(i));
}

TournamentTableDealer::~TournamentTableDealer() = default;

int TournamentTableDealer::playerCount() const
{
    int n = 0;
    for (int i = 0; i < state_.def.seats; ++i)
        n += state_.seats[std::size_t(i)].playerID != 0;
    return n;
}

QList<int> TournamentTableDealer::playerIDs() const
{
    QList<int> out;
    for (int i = 0; i < state_.def.seats; ++i)
        if (const int id = state_.seats[std::size_t(i)].playerID)
            out.append(id);
    return out;
}

// Zero means either no chips or no seat here; a caller who needs the difference has to ask for the
// seat.
qint64 TournamentTableDealer::chipsOf(int playerID) const
{
    const int seat = seatOf(playerID);
    return seat < 0 ? 0 : state_.stackOf(seat);
}

// Returns the seat index, or -1 when the table is full. A player already seated keeps his seat and
// stack: e.chips is not applied a second time.
int TournamentTableDealer::seat(const Entrant& e)
{
    if (e.playerID == 0 || seatOf(e.playerID) >= 0)
        return seatOf(e.playerID);
    // The free seat farthest from the others, so a new player does not sit in the blinds' way
    // more than chance puts him there: simply the first free seat after the button.
    for (int k = 1; k <= state_.def.seats; ++k) {
        // With the button on 4 of 6 seats the search goes 5, 0, 1, 2, 3 and last 4. A negative
        // button counts as 0, so the search then starts at seat 1.
        const int i = (std::max(state_.button, 0) + k) % state_.def.seats;
        table::SeatState& s = state_.seats[std::size_t(i)];
        if (s.playerID != 0)
            continue;
        // The seat's random stream outlives its players: it is carried over the reset below, which
        // would otherwise put it back to its default state.
        const std::mt19937_64 rng = s.rng;
        s = table::SeatState{};
        s.rng = rng;
        s.playerID = e.playerID;
        s.name = e.name;
        s.computer = e.computer;
        s.chips = e.chips;
        s.status = SeatStatus::playing;
        s.timeBank = host_.tableOptions().timeBankSeconds;
        // Clears what the seat's last holder left of a hand. A player seated while a hand runs
        // thus counts as not dealt in, which unseat() and addChips() rely on.
        state_.hand[std::size_t(i)] = table::SeatInHand{};
        away_[std::size_t(i)] = false;
        return i;
    }
    return -1;
}

// Frees the seat and returns the stack for the caller to carry on. A player dealt into the running
// hand stays where he is and 0 comes back, so moves between tables belong between hands.
qint64 TournamentTableDealer::unseat(int playerID)
{
    const int seat = seatOf(playerID);
    // Both tests are needed: the dealt flag stays set after a hand until the next startHand()
    // clears it.
    if (seat < 0 || (inHand() && state_.hand[std::size_t(seat)].dealt))
        return 0;
    const qint64 chips = state_.seats[std::size_t(seat)].chips;
    state_.clearSeat(seat);
    away_[std::size_t(seat)] = false;
    return chips;
}

void TournamentTableDealer::addChips(int playerID, qint64 chips)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || chips <= 0)
        return;
    table::SeatState& s = state_.seats[std::size_t(seat)];
    // The stack of a player in the running hand must not change under the engine, so his chips
    // wait in pendingChips until startHand() adds them.
    if (inHand() && state_.hand[std::size_t(seat)].dealt)
        s.pendingChips += chips;
    else
        s.chips += chips;
    if (s.status == SeatStatus::needsChips)
        s.status = SeatStatus::playing;
}

// Returns false while a hand runs or when fewer than two players can be dealt in. In the second
// case the waiting chips have already joined the stacks and the dealt flags are cleared, but
// blinds and hand state are untouched.
bool TournamentTableDealer::startHand(const BlindLevel& level, qint64 handNumber, std::uint64_t seed)
{
    if (inHand())
        return false;
    std::uint16_t mask = 0;
    for (int i = 0; i < state_.def.seats; ++i) {
        table::SeatState& s = state_.seats[std::size_t(i)];
        state_.hand[std::size_t(i)].dealt = false;
        if (s.playerID == 0)
            continue;
        if (s.pendingChips > 0) {
            s.chips += std::exchange(s.pendingChips, 0);
            if (s.status == SeatStatus::needsChips)
                s.status = SeatStatus::playing;
        }
        // Every player with chips is dealt in, away or not: the blinds come round in a
        // tournament whoever is there.
        if (s.chips > 0 && s.status != SeatStatus::needsChips)
            mask |= std::uint16_t(1u << i);
    }
    // One bit per seat: seats 0, 2 and 5 give 1 + 4 + 32 = 37, which has three bits set, enough
    // for a hand.
    if (std::popcount(unsigned(mask)) < 2)
        return false;
    state_.def.smallBlind = level.smallBlind;
    state_.def.bigBlind = level.bigBlind;
    state_.def.ante = level.ante;
    state_.def.minBuyIn = state_.def.maxBuyIn = 0;
    // Taken after waiting chips came in and before dealer_.start(), so these are the stacks before
    // this hand's bets.
    for (int i = 0; i < state_.def.seats; ++i)
        startChips_[std::size_t(i)] = state_.seats[std::size_t(i)].chips;
    table::HandStart start;
    start.dealt = mask;
    start.handNumber = handNumber;
    start.seed = seed;
    turnSeat_ = -1;
    // Reset before start(), because handEvent() sets it; resetting it afterwards would lose an end
    // reported while the hand is being started.
    handEnded_ = false;
    return dealer_.start(std::move(start));
}

// With `now` set, automatic moves are made in this loop until a present player is to move or
// nobody is; the caller must then ask whether the hand ended. Otherwise one move is scheduled, and
// its callback carries the play on.
void TournamentTableDealer::playOn(bool now)
{
    for (;;) {
        bool draw = false;
        const int seat = dealer_.seatToMove(&draw);
        if (seat < 0)
            return;
        const table::SeatState& s = state_.seats[std::size_t(seat)];
        // An away player and a seat without a player must still act, or the hand would wait for
        // them without end.
        const bool automatic = s.computer || away_[std::size_t(seat)] || s.playerID == 0;
        if (!automatic) {
            turnStarted(seat, draw);
            return;
        }
        if (now) {
            computerMove(seat, draw);
            continue;
        }
        // The callback keeps this number; any later turn, ended turn or ended hand raises
        // turnSerial_ and the callback then does nothing.
        const qint64 serial = ++turnSerial_;
        // Only computer players appear to think; the move of an absent player is scheduled with no
        // delay.
        const int delay = s.computer ? room_.computerThinkTime() : 0;
        room_.schedule(delay, this, [this, serial, seat, draw] {
            if (serial != turnSerial_ || dealer_.seatToMove() != seat)
                return;
            computerMove(seat, draw);
            if (takeHandEnded())
                host_.afterHand(*this);
            else
                playOn(false);
        });
        return;
    }
}

// Makes the move for a computer player or for one who is away. It does not look at whether the
// hand ended; the caller does that afterwards.
void TournamentTableDealer::computerMove(int seat, bool draw)
{
    const HandEngine& engine = dealer_.engine();
    table::SeatState& s = state_.seats[std::size_t(seat)];
    if (draw) {
        // An absent player discards nothing and keeps the cards he has.
        const std::vector<int> discard = s.computer ? table::chooseDiscards(engine.holeCards(seat)) : std::vector<int>{};
        dealer_.draw(seat, discard);
        return;
    }
    const ActionLimits limits = engine.limits();
    Action a;
    if (s.computer) {
        // A tournament's computer player keeps his bets to the pot while his stack is deep: all
        // in only once he is short (fifteen big blinds or less).
        ActionLimits sized = limits;
        // With a big blind of 100 the cap works above 1500 chips: a stack of 2000 facing a pot
        // raise to 600 may raise to 600 at most, while exactly 1500 may go all in. The minimum
        // raise wins where the pot raise is smaller, and a big blind of 0 counts as 1.
        if (sized.canRaise && sized.stack > 15 * std::max<qint64>(1, state_.def.bigBlind))
            sized.maxRaiseTo = std::max(sized.minRaiseTo, std::min(sized.maxRaiseTo, sized.potRaiseTo));
        a = table::decideAction({state_.currentGame(), sized, engine.holeCards(seat), engine.board(0)}, s.rng);
    } else {
        a.type = table::TurnClock::awayAction(limits);
    }
    // A refused action would leave the hand standing at this seat, so a check, or a fold where no
    // check is allowed, takes its place.
    if (dealer_.act(seat, a) != ActionError::None) {
        Action safe;
        safe.type = limits.canCheck ? ActionType::Check : ActionType::Fold;
        dealer_.act(seat, safe);
    }
}

// A player's own move. A refused one changes nothing here: his clock runs on and he may try again.
ActionError TournamentTableDealer::take(int seat, const Action& action)
{
    const ActionError error = dealer_.act(seat, action);
    if (error != ActionError::None)
        return error;
    // Acting in time wipes out the timeouts that turnTimedOut() counted.
    state_.seats[std::size_t(seat)].timeouts = 0;
    turnEnded();
    return error;
}

// Common end of a move the player made himself, a bet or a draw. The clock stops and turnSerial_
// rises before play goes on, so nothing left from this turn can act in the next.
void TournamentTableDealer::turnEnded()
{
    clock_.stop();
    ++turnSerial_;
    if (takeHandEnded())
        host_.afterHand(*this);
    else
        playOn(false);
}

void TournamentTableDealer::warn(int playerID, const RoomText& text)
{
    // Computer players and players on other links are not told on this one.
    if (playerID == viewer())
        room_.postTableWarning(tableID(), text);
}

void TournamentTableDealer::join(int playerID, const std::optional<QString>&) { requestDetails(playerID); }

void TournamentTableDealer::requestDetails(int playerID) { host_.follow(*this, playerID); }

// Only a watcher without a seat stops following; a seated player keeps his seat and goes on
// receiving the table's messages.
void TournamentTableDealer::leave(int playerID)
{
    if (seatOf(playerID) < 0)
        watched_ = false;
}

// Always refused: seats are given by seat(), not chosen by players.
bool TournamentTableDealer::takeSeat(int, int)
{
    room_.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.NOT_AT_TOURNAMENT_TABLE"));
    return false;
}

void TournamentTableDealer::tip(int, qint64, bool)
{
    room_.postWarning(RoomText("ROOM.TITLE_ERROR"), RoomText("ROOM.NOT_AT_TOURNAMENT_TABLE"));
}

// Here `amount` is the player's answer to an offer and not a number of chips. The host decides on
// it, and an empty refusal means it was accepted.
bool TournamentTableDealer::buyChips(int playerID, qint64 amount)
{
    // The answers are small numbers; another is no answer the tournament knows.
    const int value = amount >= std::numeric_limits<int>::min() && amount <= std::numeric_limits<int>::max() ? int(amount) : 0;
    const RoomText refusal = host_.buyChips(playerID, value);
    if (!refusal.isEmpty())
        room_.postWarning(RoomText("ROOM.TITLE_ERROR"), refusal);
    return refusal.isEmpty();
}

// Only playing and sitOut have an effect; an absent or other status is ignored.
void TournamentTableDealer::changeStatus(int playerID, std::optional<wire::SeatStatus> status)
{
    if (status == SeatStatus::playing)
        setAway(playerID, false);
    else if (status == SeatStatus::sitOut)
        setAway(playerID, true);
}

// The name comes from the seat, else from the account; with neither the line still goes out, with
// an empty name.
void TournamentTableDealer::chat(int playerID, const QString& text)
{
    const int seat = seatOf(playerID);
    QString name;
    if (seat >= 0)
        name = state_.seats[std::size_t(seat)].name;
    else if (const auto* a = room_.accountStore().byID(playerID))
        name = a->userName;
    send(QStringLiteral("chat"), {{"playerID", playerID}, {"name", name}, {"text", text}});
}

// Cards can be shown once, by a player who was dealt in, after the hand ended and before the next
// one takes over state_.handNumber.
bool TournamentTableDealer::showCards(int playerID, qint64 handNumber, int value)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || handNumber != state_.handNumber || inHand() || value != 1)
        return false;
    table::SeatInHand& m = state_.hand[std::size_t(seat)];
    if (!m.dealt || m.hole.empty() || m.shown)
        return false;
    m.shown = true;
    send(QStringLiteral("cards"), {{"playerID", playerID}});
    return true;
}

// The player's draw: accepted only while the engine waits for this very seat to discard. After a
// refused draw his turn and clock go on.
bool TournamentTableDealer::returnCards(int playerID, qint64, const QList<int>& indexes)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || !inHand() || dealer_.engine().drawer() != seat)
        return false;
    const std::vector<int> idx(indexes.begin(), indexes.end());
    if (dealer_.draw(seat, idx) != ActionError::None)
        return false;
    turnEnded();
    return true;
}

// Asking for the state he is already in does nothing and sends nothing.
void TournamentTableDealer::setAway(int playerID, bool away)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || away_[std::size_t(seat)] == away)
        return;
    away_[std::size_t(seat)] = away;
    state_.seats[std::size_t(seat)].status = away ? SeatStatus::sitOut : SeatStatus::playing;
    sendPlayerStatus(seat);
    // His turn is running, so it cannot wait for the clock: away_ is already set, and playOn()
    // therefore schedules the automatic move instead of starting a new turn.
    if (away && turnSeat_ == seat) {
        clock_.stop();
        playOn(false);
    }
}

bool TournamentTableDealer::isAway(int playerID) const
{
    const int seat = seatOf(playerID);
    return seat >= 0 && away_[std::size_t(seat)];
}

// Raising turnSerial_ drops an automatic move still scheduled from before this turn.
void TournamentTableDealer::turnStarted(int seat, bool draw)
{
    turnSeat_ = seat;
    ++turnSerial_;
    clock_.start(seat, draw, host_.tableOptions().turnSeconds, host_.tableOptions().tickMs);
}

bool TournamentTableDealer::turnStillRuns(int) const { return turnSeat_ >= 0 && inHand() && dealer_.seatToMove() == turnSeat_; }

void TournamentTableDealer::turnTicked(int seat, int secondsLeft, bool timeBank)
{
    send(QStringLiteral("tick"), {{"playerID", state_.seats[std::size_t(seat)].playerID}, {"value", secondsLeft}, {"timebank", timeBank}});
}

// A player who lets his time run out is away: his moves are made for him (check, else fold)
// until he is back.
void TournamentTableDealer::turnTimedOut(int seat, bool draw)
{
    ++state_.seats[std::size_t(seat)].timeouts;
    // Cleared before the status goes out and the move is made, as this turn no longer belongs to
    // the player.
    turnSeat_ = -1;
    away_[std::size_t(seat)] = true;
    state_.seats[std::size_t(seat)].status = SeatStatus::sitOut;
    sendPlayerStatus(seat);
    computerMove(seat, draw);
    if (takeHandEnded())
        host_.afterHand(*this);
    else
        playOn(false);
}

// The player of the session on this link, or 0 when there is none.
int TournamentTableDealer::viewer() const { return room_.sessionPlayerID().value_or(0); }

void TournamentTableDealer::sendPlayerStatus(int seat)
{
    const table::SeatState& s = state_.seats[std::size_t(seat)];
    if (s.playerID != 0)
        send(QStringLiteral("playerStatus"), {{"playerID", s.playerID}, {"status", wire::toInt(s.status)}});
}

void TournamentTableDealer::sendDetails()
{
    QJsonObject table = messages_.tableJson();
    table.insert(QStringLiteral("tournamentID"), host_.tournament().id());
    send(QStringLiteral("tableInfo"), {{"table", table}});
    const int vs = seatOf(viewer());
    if (vs >= 0)
        sendPlayerStatus(vs);
    sendClock();
}

// Posted straight to the room and not through send(), so it never becomes part of a hand record.
void TournamentTableDealer::sendClock()
{
    if (!watched_)
        return;
    const Tournament& t = host_.tournament();
    room_.post({{"type", "tournamentTableClock"},
                {"tableID", state_.def.id},
                {"table", activeEntryJson()},
                {"pauseTime", t.status >= status::finished ? 0 : host_.breakSecondsLeft()},
                {"tournament", t.infoJson(host_.now())}});
}

// One message serves two takers, the watching client and the hand record; with neither it is not
// even built. The record keeps the same fields the client gets, and goes on when the player is not
// watching.
void TournamentTableDealer::send(const QString& op, QJsonObject fields)
{
    if (!watched_ && !recording_)
        return;
    fields.insert(QStringLiteral("type"), QStringLiteral("game"));
    fields.insert(QStringLiteral("op"), op);
    fields.insert(QStringLiteral("tableID"), state_.def.id);
    // The table as it changed since the last message (the whole table where the hearer may not hold it).
    const QJsonObject info = messages_.infoFor(op, viewer(), {watched_, recording_});
    if (!info.isEmpty())
        fields.insert(QStringLiteral("info"), info);
    if (watched_)
        room_.post(fields);
    if (recording_)
        record_.messages.append(fields);
}

// The table's lobby entry as the session player sees it. The host counts levels from 0 and the
// client from 1. The standings index is raised by one in the same way, so the leader at index 0
// has position 1.
QJsonObject TournamentTableDealer::activeEntryJson() const
{
    Tournament& t = host_.tournament();
    QJsonObject o{{"id", state_.def.id},
                  {"tournamentID", t.id()},
                  {"gameType", wire::toInt(t.def().kind->tab)},
                  {"name", t.def().name},
                  {"variant", state_.def.variant},
                  {"limitType", state_.def.limitType},
                  {"speed", state_.def.speed},
                  {"currencyID", t.def().currencyID},
                  {"maxEntries", state_.def.seats},
                  {"status", t.status},
                  {"totalPlayers", t.entryCount()},
                  {"playersCount", t.playersLeft()},
                  {"smallBlind", state_.def.smallBlind},
                  {"bigBlind", state_.def.bigBlind},
                  {"ante", state_.def.ante},
                  {"secondsToBlindIncrease", host_.secondsToNextLevel()},
                  {"secondsToBreak", host_.secondsToBreak()},
                  {"breakState", host_.onBreak() ? 1 : 0},
                  {"level", host_.level() + 1}};
    // These replace the values put in above, since insert() overwrites an existing key.
    if (t.status >= status::finished) {
        // Over: no level, break or pause is to come.
        o.insert(QStringLiteral("secondsToBlindIncrease"), 0);
        o.insert(QStringLiteral("secondsToBreak"), 0);
        o.insert(QStringLiteral("breakState"), 0);
    }
    // His place in the standings while he plays; the place he finished in once he is out.
    if (const Entrant* me = t.entrant(viewer()))
        o.insert(QStringLiteral("myPosition"), me->isOut() ? me->place : int(t.standings().indexOf(me)) + 1);
    return o;
}

void TournamentTableDealer::handStarting(const table::TableState&, std::uint16_t dealt)
{
    const int me = viewer();
    // Free seats carry playerID 0, so a missing session player must not be looked up: he could
    // match an empty seat.
    const int seat = me > 0 ? seatOf(me) : -1;
    // The hand is recorded only if the session player is dealt in. With a mask of 37, seat 2 gives
    // 37 >> 2 = 9, whose lowest bit is set; seat 1 gives 18, whose lowest bit is not.
    recording_ = seat >= 0 && ((dealt >> seat) & 1u);
    recordSeat_ = recording_ ? seat : -1;
    // Kept for the whole hand, so the record goes to the player who was dealt in even if the
    // session's player changes meanwhile.
    recordPlayer_ = recording_ ? me : 0;
    if (recording_) {
        record_ = table::HandRecord{};
        record_.handNumber = state_.handNumber;
        record_.tableID = state_.def.id;
        record_.tableName = host_.tournament().def().name;
        record_.variant = state_.currentVariant();
        record_.maxPlayers = state_.def.seats;
        record_.time = QDateTime::currentMSecsSinceEpoch();
        // The table as it stood before the recorded messages, which a replay applies on top of it.
        record_.startInfo = messages_.tableJson();
        record_.currencyID = state_.def.currencyID;
        record_.tournament = true;
        // The stacks are tournament chips, not the buy-in's money: the replay shows them so.
        for (const auto& c : room_.accountStore().currencies())
            if (c.tourney) {
                record_.startInfo.insert(QStringLiteral("currencyID"), c.id);
                break;
            }
        recordStartChips_ = state_.seats[std::size_t(seat)].chips;
    }
    if (watched_) {
        send(QStringLiteral("tableChanged"));
        sendClock();
    }
}

void TournamentTableDealer::handEvent(const table::TableState&, const HandEvent& event)
{
    const int me = viewer();
    messages_.setPauseBetweenHands(room_.pauseBetweenHands());
    if (watched_ || recording_)
        messages_.handEvent(event, me, [this](const QString& op, QJsonObject fields) { send(op, std::move(fields)); });
    if (const auto* e = std::get_if<HoleCardsDealtEvent>(&event)) {
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->cards);
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        // After a draw the record holds the new hand in place of the one first dealt.
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->hand);
    }
    if (std::get_if<HandEndedEvent>(&event)) {
        state_.showPaidPots();
        table::TableBroadcast::PayoutLines lines;
        if (watched_ || recording_)
            lines = messages_.winners(me, [this](const QString& op, QJsonObject fields) { send(op, std::move(fields)); });
        if (recording_ && recordSeat_ >= 0) {
            record_.board = cardsToString(state_.board[0]);
            // Net result of the hand: from 1500 to 1800 chips gives 300, and a loss is negative.
            record_.result = state_.seats[std::size_t(recordSeat_)].chips - recordStartChips_;
            record_.details = lines.english.join(QStringLiteral("; "));
            record_.winnerLines = lines.parts;
            if (auto* tables = table::TableService::of(room_))
                tables->recordHand(recordPlayer_, record_);
        }
        // Switched off only now, so that the winners' messages above still reach the record.
        recording_ = false;
        recordSeat_ = -1;
        turnSeat_ = -1;
        clock_.stop();
        ++turnSerial_;
        // Only noted here, because this event arrives while dealer_ is still inside a call.
        // Whoever made the move asks takeHandEnded() once that call has returned, and only then
        // tells the host.
        handEnded_ = true;
    }
}

} // namespace room::tournament
