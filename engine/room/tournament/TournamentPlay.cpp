/*
 * Drives one tournament from the seat draw to the final places. In live play scheduleNextHand()
 * and nextHand() deal each table on its own timing; runToEnd() deals round after round in one
 * call. Both paths end each hand in afterHand(), which copies chips to the entrants, removes
 * busted players, carries out moves and evens the tables. tables_ owns the tables and
 * tableOfPlayer_ maps a player to his table's ID, so seating, moving and unseating must update
 * that map and the entrant together. Tables can vanish during balance(), so callers look them up
 * by ID afterwards.
 */
#include "engine/room/tournament/TournamentPlay.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentPlayHost.h"
#include "engine/room/tournament/TournamentPurse.h"

#include <QJsonArray>

#include <algorithm>
#include <random>

namespace room::tournament {

namespace {
// Limit per entrant for the whole tournament: with 2 rebuys taken a third is still possible, with
// 3 the next bust is final.
constexpr int kMaxRebuys = 3;
}

TournamentPlay::TournamentPlay(TournamentPlayHost& host, Tournament& tournament, QObject* parent)
    : QObject(parent), host_(host), tournament_(tournament)
{
    // One shot per break: nextHand() starts it again when the next break is reached.
    breakTimer_.setSingleShot(true);
    connect(&breakTimer_, &QTimer::timeout, this, [this] {
        // Cleared first, so that the next break is announced again and starts the timer anew.
        breakAnnounced_ = false;
        for (auto& [id, t] : tables_) {
            // A value of 0 lifts the pause that nextHand() announced with the seconds left.
            t->send(QStringLiteral("pause"), {{"value", 0}, {"suppressed", false}});
            t->sendClock();
        }
        // No table dealt during the break, so none has a hand end to trigger its next one; each
        // must be scheduled here.
        for (auto& [id, t] : tables_)
            scheduleNextHand(*t, 0);
    });
}

TournamentPlay::~TournamentPlay() = default;

Room& TournamentPlay::room() const { return host_.room(); }

const table::TableOptions& TournamentPlay::tableOptions() const { return host_.tableOptions(); }

QDateTime TournamentPlay::now() const { return host_.now(); }

void TournamentPlay::follow(TournamentTableDealer& table, int playerID) { host_.follow(table, playerID); }

// Gives null for an unknown ID, which is also how callers find out that a table has been broken
// up.
TournamentTableDealer* TournamentPlay::table(int tableID) const
{
    const auto it = tables_.find(tableID);
    return it == tables_.end() ? nullptr : it->second.get();
}

// Takes two lookups, player to table ID and ID to table, and gives null when either fails.
TournamentTableDealer* TournamentPlay::tableOf(int playerID) const
{
    const auto it = tableOfPlayer_.constFind(playerID);
    return it == tableOfPlayer_.constEnd() ? nullptr : table(*it);
}

TournamentTableDealer* TournamentPlay::makeTable()
{
    // Table numbers start at 1 and are not reused within a tournament: tournament 7 opens 7001,
    // then 7002, even if 7001 has been broken up since.
    const int id = tournament_.id() * 1000 + nextTableNumber_++;
    auto t = std::make_unique<TournamentTableDealer>(*this, id, tournament_.def().seatsPerTable, this);
    TournamentTableDealer* raw = t.get();
    tables_.emplace(id, std::move(t));
    // The table is already in tables_ when the host hears of it, so a lookup by its ID works from
    // then on.
    host_.tableOpened(raw);
    return raw;
}

// ---------------------------------------------------------------- the clock

qint64 TournamentPlay::elapsedSeconds() const
{
    // Without a valid start time the clock stands at 0, and a start still in the future is held at
    // 0 by the max below.
    if (!tournament_.startTime.isValid())
        return 0;
    return std::max<qint64>(0, tournament_.startTime.secsTo(host_.now()));
}

int TournamentPlay::level() const { return tournament_.levelAt(host_.now()); }

BlindLevel TournamentPlay::blinds() const { return tournament_.def().structure.level(level()); }

int TournamentPlay::secondsToNextLevel() const
{
    // Counts from the start of the tournament, not of the level: if the next level begins at 3600
    // seconds and 3400 have passed, 200 are left.
    return int(std::max<qint64>(0, tournament_.def().structure.secondsBefore(level() + 1) - elapsedSeconds()));
}

// A break is the last part of a level, not extra time after it. With breakEvery 4 and breakSeconds
// 300, level 3 (0-based) has the break, since next is 4; if level 4 begins at 3600 seconds, the
// break runs from 3300 up to but not including 3600, and at 3400 this gives 200.
int TournamentPlay::breakSecondsLeft() const
{
    const BlindStructure& s = tournament_.def().structure;
    const int next = level() + 1;
    if (s.breakEvery <= 0 || s.breakSeconds <= 0 || next % s.breakEvery != 0)
        return 0;
    const qint64 end = s.secondsBefore(next);
    const qint64 elapsed = elapsedSeconds();
    return elapsed >= end - s.breakSeconds && elapsed < end ? int(end - elapsed) : 0;
}

int TournamentPlay::secondsToBreak() const
{
    const BlindStructure& s = tournament_.def().structure;
    if (s.breakEvery <= 0 || s.breakSeconds <= 0)
        return 0;
    // The next multiple of breakEvery above the current level: with 4, levels 0 to 3 give 4 and
    // level 4 gives 8. During the break itself the result is held at 0.
    const int next = (level() / s.breakEvery + 1) * s.breakEvery;
    return int(std::max<qint64>(0, s.secondsBefore(next) - s.breakSeconds - elapsedSeconds()));
}

// Counts only what the tables report, so chips known to an entrant who has no seat are not in the
// sum.
qint64 TournamentPlay::chipsInPlay() const
{
    qint64 sum = 0;
    for (const auto& [id, t] : tables_)
        sum += t->chipsAtTable();
    return sum;
}

// ---------------------------------------------------------------- seating

void TournamentPlay::seatEveryone()
{
    QList<int> players;
    for (const Entrant& e : tournament_.entrants())
        if (!e.isOut())
            players.append(e.playerID);
    // A fair draw for seats, the same on every run of the same tournament.
    std::mt19937_64 rng(tableOptions().seed ^ std::uint64_t(tournament_.id()));
    std::shuffle(players.begin(), players.end(), rng);
    const int seats = tournament_.def().seatsPerTable;
    // Rounds up, so 19 players at 9 seats need (19 + 8) / 9 = 3 tables. The minimum of 1 opens a
    // table even for an empty field.
    const int count = std::max(1, int((players.size() + seats - 1) / seats));
    QList<TournamentTableDealer*> made;
    for (int i = 0; i < count; ++i)
        made.append(makeTable());
    for (int i = 0; i < players.size(); ++i) {
        // Dealing the shuffled players round the tables in turn keeps the sizes within one of each
        // other: 19 players at 3 tables sit 7, 6 and 6.
        TournamentTableDealer* t = made.at(i % count);
        Entrant* e = tournament_.entrant(players.at(i));
        // A negative result means no seat was given; the entrant and the map are then left
        // untouched, so the two agree.
        if (t->seat(*e) >= 0) {
            e->tableID = t->tableID();
            tableOfPlayer_.insert(e->playerID, t->tableID());
        }
    }
}

void TournamentPlay::seatEntrant(int playerID)
{
    Entrant* e = tournament_.entrant(playerID);
    // A player who already has a table is left where he is, so a repeated call cannot seat him
    // twice.
    if (!e || tableOfPlayer_.contains(playerID))
        return;
    TournamentTableDealer* best = nullptr;
    // Picks the table with the fewest players among those with a free seat; on a tie the lowest ID
    // stays, as the map is ordered by ID. A new table opens only when none has room.
    for (auto& [id, t] : tables_)
        if (t->freeSeats() > 0 && (!best || t->playerCount() < best->playerCount()))
            best = t.get();
    if (!best)
        best = makeTable();
    if (best->seat(*e) < 0)
        return;
    e->tableID = best->tableID();
    tableOfPlayer_.insert(playerID, best->tableID());
    host_.playerSeated(tournament_, playerID, *best);
    // The table may have been idle for want of players, so it gets another try at a hand. If it is
    // in one, the scheduled call does nothing.
    if (live_)
        scheduleNextHand(*best, 0);
}

// At a table the dealer's count is the true one; the entrant's chips are a copy that is brought up
// to date here. A player without a table keeps his last values.
void TournamentPlay::syncEntrant(int playerID)
{
    Entrant* e = tournament_.entrant(playerID);
    if (!e)
        return;
    if (TournamentTableDealer* t = tableOf(playerID)) {
        e->tableID = t->tableID();
        e->chips = t->chipsOf(playerID);
    }
}

// ---------------------------------------------------------------- hands

void TournamentPlay::startLive()
{
    // A second call would queue a further hand for every table, so it is ignored.
    if (live_)
        return;
    live_ = true;
    for (auto& [id, t] : tables_)
        scheduleNextHand(*t, 0);
}

void TournamentPlay::scheduleNextHand(TournamentTableDealer& table, int delayMs)
{
    if (!live_ || finished_)
        return;
    const int id = table.tableID();
    // Captures the ID and looks the table up again when the time comes, as it may have been broken
    // up meanwhile. Several calls can be queued for one table: the first to start a hand makes the
    // others do nothing while it runs.
    room().schedule(delayMs, &table, [this, id] {
        if (TournamentTableDealer* t = this->table(id); t && !t->inHand())
            nextHand(*t);
    });
}

void TournamentPlay::nextHand(TournamentTableDealer& table)
{
    if (finished_ || table.inHand())
        return;
    // Hands under way are played out; a table meets the break only when it wants a new hand. The
    // first to do so announces it to every table and starts the timer, later ones just return, and
    // the timer's end schedules them all.
    if (const int left = breakSecondsLeft(); left > 0) {
        if (!breakAnnounced_) {
            breakAnnounced_ = true;
            for (auto& [id, t] : tables_) {
                t->send(QStringLiteral("pause"), {{"value", left}, {"suppressed", false}});
                t->sendClock();
            }
            offerAddOns();
            breakTimer_.start(left * 1000);
        }
        return;
    }
    // Kept before balance(), which may break up this very table; the lookup by ID then fails and
    // no hand is started at it.
    const int id = table.tableID();
    balance(table); // a table with two more players than the smallest gives one away first
    if (!this->table(id) || !table.startHand(blinds(), host_.nextHandNumber(), host_.nextSeed()))
        return; // broken up, or too few players: the tournament brings more or breaks the table
    ++handsPlayed_;
    table.playOn(false);
    // The hand may end within playOn(); then its aftermath is handled here. Otherwise it goes on
    // over the event loop and the table calls afterHand() itself.
    if (table.takeHandEnded())
        afterHand(table);
}

bool TournamentPlay::runToEnd(const std::function<void()>& afterRound)
{
    int idleRounds = 0;
    while (!finished_) {
        bool dealt = false;
        if (!onBreak()) {
            // A snapshot of the IDs, because balance() and afterHand() can erase tables and so
            // break a loop over tables_ itself. An ID whose table has gone is skipped below.
            const auto ids = [this] {
                QList<int> out;
                for (const auto& [id, t] : tables_)
                    out.append(id);
                return out;
            }();
            for (int id : ids) {
                TournamentTableDealer* t = table(id);
                if (!t || t->inHand())
                    continue;
                balance(*t); // a table with two more players than the smallest gives one away first
                if (!(t = table(id)))
                    continue;
                if (!t->startHand(blinds(), host_.nextHandNumber(), host_.nextSeed()))
                    continue;
                ++handsPlayed_;
                dealt = true;
                t->playOn(true);
                // playOn() is meant to finish the hand in one go here; a hand still open is
                // waiting for someone, and looping on would never end it.
                if (t->inHand())
                    return false; // a player who is here holds the hand up
                // Clears the ended mark; the result is not needed, since the check above has shown
                // that the hand is over.
                t->takeHandEnded();
                afterHand(*t);
                if (finished_)
                    break;
            }
        }
        // Every table is between hands: the tables are evened out for the next round.
        if (!finished_)
            for (bool moved = true; moved;) {
                moved = false;
                TournamentTableDealer* most = nullptr;
                TournamentTableDealer* least = nullptr;
                for (auto& [id, t] : tables_) {
                    if (!most || t->playerCount() > most->playerCount())
                        most = t.get();
                    if (!least || t->playerCount() < least->playerCount())
                        least = t.get();
                }
                if (most && least && most->playerCount() - least->playerCount() >= 2) {
                    const int before = most->playerCount();
                    balance(*most);
                    // Goes on only if the table still exists and really lost a player; otherwise a
                    // move that failed would repeat without end.
                    moved = table(most->tableID()) && most->playerCount() < before;
                }
            }
        // Runs on breaks too, when no hand is dealt. The clock has to move on here or by itself,
        // or the break would never be over.
        if (afterRound)
            afterRound();
        // Rounds on a break do not count as idle. Outside one, the third round in a row without a
        // hand gives up.
        idleRounds = dealt || onBreak() ? 0 : idleRounds + 1;
        if (idleRounds > 2) {
            qCWarning(lcRoom) << "tournament" << tournament_.id() << "cannot deal a hand";
            return false;
        }
    }
    return true;
}

// The order matters: chips are copied before bust-outs are judged, busted players leave before
// anyone is moved, and the floor's waiting moves go before balance(), which then evens out what
// they left.
void TournamentPlay::afterHand(TournamentTableDealer& table)
{
    for (int id : table.playerIDs())
        syncEntrant(id);
    bustOuts(table);
    if (finished_)
        return;
    movesAfterHand(table);
    balance(table);
    host_.playChanged(tournament_);
    // balance() may have broken up this table, and then there is no next hand to schedule for it.
    if (live_ && this->table(table.tableID()))
        scheduleNextHand(table, room().pauseBetweenHands());
}

// Sorts the players without chips into those who get or are offered a rebuy and those who are out,
// then gives the latter their places and pays their bounties. Places are given only after the
// first loop, so a rebuy never takes up a place.
void TournamentPlay::bustOuts(TournamentTableDealer& table)
{
    const table::TableState& s = table.state();
    QList<int> busted; // seats
    // Chips still pending keep a player in, and one who already has a rebuy offer open is not
    // handled a second time.
    for (int i = 0; i < s.def.seats; ++i)
        if (s.seats[std::size_t(i)].playerID != 0 && s.seats[std::size_t(i)].chips == 0
            && s.seats[std::size_t(i)].pendingChips == 0 && !awaitingRebuy_.contains(s.seats[std::size_t(i)].playerID))
            busted.append(i);
    if (busted.isEmpty())
        return;
    // Who took the most in the hand takes the bounties of the players he put out.
    QHash<int, qint64> won;
    // Adds up each seat's winnings over all pots: 400 from the main pot loses to 300 and 200 from
    // two side pots. One player thus collects for everyone put out in the hand.
    for (const table::PotShare& share : s.shares)
        for (const poker::Payout& p : share.winners)
            won[p.seat] += p.amount;
    int buster = -1;
    for (auto it = won.cbegin(); it != won.cend(); ++it)
        if (!busted.contains(it.key()) && (buster < 0 || it.value() > won.value(buster)))
            buster = it.key();
    const int busterID = buster >= 0 ? s.seats[std::size_t(buster)].playerID : 0;

    // The fewer chips a player had when the hand began, the sooner he went out.
    std::stable_sort(busted.begin(), busted.end(), [&table](int a, int b) { return table.startChipsOf(a) < table.startChipsOf(b); });
    const TournamentDef& d = tournament_.def();
    // untilLevel counts from 1 while level() counts from 0: with untilLevel 6, rebuys are open
    // during levels 0 to 5.
    const bool rebuyOpen = d.rebuy.isValid() && level() + 1 <= d.rebuy.untilLevel;
    QList<int> out;
    for (int seat : busted) {
        const table::SeatState& st = s.seats[std::size_t(seat)];
        Entrant* e = tournament_.entrant(st.playerID);
        if (!e)
            continue;
        if (rebuyOpen && e->rebuys < kMaxRebuys) {
            if (e->computer) {
                // Seeded from the room's seed, the player and the number of hands dealt, so the
                // same run gives the same choice. He wants to rebuy on an even number, and only
                // then is the purse asked; if either fails he goes out.
                std::mt19937_64 rng(tableOptions().seed ^ std::uint64_t(e->playerID) ^ std::uint64_t(handsPlayed_));
                if (rng() % 2 == 0 && host_.purse().buyMoreChips(tournament_, *e, d.rebuy.price)) {
                    ++e->rebuys;
                    table.addChips(e->playerID, d.rebuy.chips);
                    e->chips = d.rebuy.chips;
                    continue;
                }
            } else {
                // He has a while to rebuy; his seat waits for him.
                const quint64 offer = ++rebuyOffers_;
                awaitingRebuy_.insert(e->playerID, offer);
                const int seconds = host_.rebuyOfferSeconds();
                table.send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{e->playerID}}, {"amount", seconds}});
                const int id = e->playerID;
                QTimer::singleShot(seconds * 1000, this, [this, id, offer] {
                    // Running out of time is treated as declining, through the same path as the
                    // client's own answer.
                    if (awaitingRebuy_.value(id) == offer)
                        buyChips(id, -1);
                });
                continue;
            }
        }
        out.append(seat);
    }
    // Read once, before any place is given, and counted down: with 10 left and two going out, the
    // one who began the hand with 300 chips is 10th and the one with 1200 is 9th.
    int left = tournament_.playersLeft();
    for (int seat : out) {
        const int id = s.seats[std::size_t(seat)].playerID;
        Entrant* e = tournament_.entrant(id);
        e->place = left--;
        e->chips = 0;
        e->tableID = 0;
        if (busterID != 0 && e->bounty > 0) {
            Entrant* b = tournament_.entrant(busterID);
            host_.purse().payBounty(tournament_, b, e->bounty);
            if (b)
                b->bountyWon += e->bounty;
            // Set to zero once paid, so the same bounty cannot be paid out again.
            e->bounty = 0;
        }
        table.unseat(id);
        tableOfPlayer_.remove(id);
        host_.playerOut(tournament_, *e, table);
        qCDebug(lcRoom) << "tournament" << tournament_.id() << "player" << id << "out in place" << e->place;
    }
    // An open rebuy offer can bring a player back, so the end waits until the last one is answered
    // or has lapsed.
    if (tournament_.playersLeft() <= 1 && awaitingRebuy_.isEmpty())
        finish();
}

// Answers a rebuy offer first, then an add-on offer. An empty text means that the answer was
// accepted, which includes declining; a text with a key is the reason for refusing.
RoomText TournamentPlay::buyChips(int playerID, int value)
{
    Entrant* e = tournament_.entrant(playerID);
    TournamentTableDealer* t = tableOf(playerID);
    if (!e || !t)
        return RoomText("ROOM.NOT_PLAYING");
    const TournamentDef& d = tournament_.def();
    // The offer is of one rebuy (the room offers no double one): it is answered by taking it or
    // declining it; another answer is none, and the offer stands.
    if (awaitingRebuy_.contains(playerID) && (value == 1 || value == -1)) {
        // Removed before anything else: the lapse timer then finds no offer, and the check for the
        // end below does not wait for this player.
        awaitingRebuy_.remove(playerID);
        // The limit is tested before the purse is asked, so no money is taken for a rebuy that is
        // not allowed.
        if (value == 1 && e->rebuys + 1 <= kMaxRebuys && host_.purse().buyMoreChips(tournament_, *e, d.rebuy.price)) {
            ++e->rebuys;
            t->addChips(playerID, d.rebuy.chips);
            e->chips = t->chipsOf(playerID);
            host_.playChanged(tournament_);
            // The table may have stopped for want of players with chips; it can now try again.
            if (live_)
                scheduleNextHand(*t, 0);
            return {};
        }
        // Declined, not paid or run out of time: he is out now.
        e->place = tournament_.playersLeft();
        e->chips = 0;
        e->tableID = 0;
        t->unseat(playerID);
        tableOfPlayer_.remove(playerID);
        host_.playerOut(tournament_, *e, *t);
        if (tournament_.playersLeft() <= 1 && awaitingRebuy_.isEmpty())
            finish();
        else
            host_.playChanged(tournament_);
        return value == -1 ? RoomText() : RoomText("ROOM.FUNDS_FOR_REBUY");
    }
    if (addOnOffered_.contains(playerID) && value == 1) {
        // Accepting uses up the offer whether or not the purchase goes through.
        addOnOffered_.remove(playerID);
        // The add-on is sold at its break only: an answer that comes after it buys nothing.
        if (!onBreak())
            return RoomText("ROOM.ADD_ON_OVER");
        if (e->addOnTaken || !host_.purse().buyMoreChips(tournament_, *e, d.addOn.price))
            return RoomText("ROOM.FUNDS_FOR_ADD_ON");
        e->addOnTaken = true;
        t->addChips(playerID, d.addOn.chips);
        e->chips = t->chipsOf(playerID);
        host_.playChanged(tournament_);
        return {};
    }
    if (value == -1) {
        addOnOffered_.remove(playerID);
        return {};
    }
    return RoomText("ROOM.NOTHING_TO_BUY");
}

void TournamentPlay::offerAddOns()
{
    const TournamentDef& d = tournament_.def();
    // Add-ons come only at the break that closes level untilLevel, counted from 1: with 4 it is
    // the break at the end of level 3 (0-based). If no break falls there, none is offered.
    if (!d.addOn.isValid() || level() + 1 != d.addOn.untilLevel)
        return;
    for (auto& [id, t] : tables_)
        for (int playerID : t->playerIDs()) {
            Entrant* e = tournament_.entrant(playerID);
            if (!e || e->addOnTaken)
                continue;
            // Computer players buy at once whenever the purse allows it; the others are noted in
            // addOnOffered_ and answer through buyChips().
            if (e->computer) {
                if (host_.purse().buyMoreChips(tournament_, *e, d.addOn.price)) {
                    e->addOnTaken = true;
                    t->addChips(playerID, d.addOn.chips);
                    e->chips = t->chipsOf(playerID);
                }
                continue;
            }
            addOnOffered_.insert(playerID);
            t->send(QStringLiteral("addon"), {{"playerID", playerID}, {"value", breakSecondsLeft()}});
        }
}

// ---------------------------------------------------------------- moves

// Keeps the tables even: a table two players larger than the smallest gives one away, and a
// table that is no longer needed is broken up into the others' free seats.
void TournamentPlay::balance(TournamentTableDealer& table)
{
    if (tables_.size() <= 1)
        return;
    const int seats = tournament_.def().seatsPerTable;
    int seated = 0;
    for (const auto& [id, t] : tables_)
        seated += t->playerCount();
    // The fewest tables that hold everyone, rounded up: at 9 seats, 19 players need 3 tables and
    // 18 need 2, so the third can go.
    const int needed = std::max(1, (seated + seats - 1) / seats);
    TournamentTableDealer* smallest = nullptr;
    for (auto& [id, t] : tables_)
        if (!smallest || t->playerCount() < smallest->playerCount())
            smallest = t.get();
    if (int(tables_.size()) > needed) {
        // The smallest table goes when it is between hands (this one, or a later hand's end).
        TournamentTableDealer* victim = table.playerCount() == smallest->playerCount() ? &table : smallest;
        if (!victim->inHand()) {
            breakTable(*victim);
            return;
        }
    }
    // Each pass narrows the gap by two: 9 against 5 becomes 8 and 6, then 7 and 7, and stops.
    while (table.playerCount() - smallest->playerCount() >= 2 && smallest != &table) {
        // The player who would be big blind next moves: nobody skips or pays the blinds twice.
        std::uint16_t mask = 0;
        for (int i = 0; i < table.state().def.seats; ++i)
            if (table.state().seats[std::size_t(i)].playerID != 0)
                mask |= std::uint16_t(1u << i);
        const std::optional<int> bb = table.dealer().predictBigBlind(mask);
        // When no big blind can be predicted, the first player in the table's list moves instead.
        const int seat = bb ? *bb : table.state().seatOf(table.playerIDs().first());
        move(table.state().seats[std::size_t(seat)].playerID, table, *smallest);
    }
}

QString TournamentPlay::movePlayer(int playerID, int tableID)
{
    TournamentTableDealer* from = tableOf(playerID);
    TournamentTableDealer* to = table(tableID);
    if (!from)
        return QStringLiteral("The player does not sit at a table of this tournament.");
    if (!to)
        return QStringLiteral("No such table in this tournament.");
    if (from == to)
        return QStringLiteral("The player already sits at that table.");
    if (to->freeSeats() <= 0)
        return QStringLiteral("That table is full.");
    if (from->inHand()) {
        // An empty answer here means accepted, not yet done. A later request for the same player
        // replaces this one.
        pendingMoves_.insert(playerID, tableID);
        return {};
    }
    move(playerID, *from, *to);
    // move() schedules only the table that receives the player, so the one he left is scheduled
    // here.
    if (live_ && !from->inHand())
        scheduleNextHand(*from, 0);
    return {};
}

void TournamentPlay::movesAfterHand(TournamentTableDealer& table)
{
    for (int playerID : table.playerIDs()) {
        const auto it = pendingMoves_.constFind(playerID);
        if (it == pendingMoves_.constEnd())
            continue;
        // The target is read before the erase, which ends the iterator. It is checked again
        // because it may have filled up or gone since the request; in that case the request is
        // dropped and the player stays.
        TournamentTableDealer* to = this->table(*it);
        pendingMoves_.erase(it);
        if (to && to != &table && to->freeSeats() > 0)
            move(playerID, table, *to);
    }
}

void TournamentPlay::breakTable(TournamentTableDealer& table)
{
    const QList<int> players = table.playerIDs();
    QHash<TournamentTableDealer*, int> taken; // players each table took
    // The table with the fewest players is chosen afresh for each player, so they spread out:
    // three players going to tables of 6 and 7 leave both with 8.
    for (int playerID : players) {
        TournamentTableDealer* to = nullptr;
        for (auto& [id, t] : tables_)
            if (t.get() != &table && t->freeSeats() > 0 && (!to || t->playerCount() < to->playerCount()))
                to = t.get();
        if (!to)
            return; // no room anywhere: the table stays
        move(playerID, table, *to);
        ++taken[to];
    }
    // Its successor: the table that took most of its players, one already watched last (the
    // watcher's window on it stands).
    TournamentTableDealer* successor = nullptr;
    for (auto& [id, t] : tables_) {
        const int n = taken.value(t.get());
        if (t.get() == &table || n == 0)
            continue;
        // Being unwatched counts before numbers: an unwatched table that took 1 player is chosen
        // over a watched one that took 2. Numbers decide only between tables alike in this.
        if (!successor || (successor->isWatched() && !t->isWatched())
            || (successor->isWatched() == t->isWatched() && n > taken.value(successor)))
            successor = t.get();
    }
    // Told while the table is still in tables_, so the host can look up both it and its successor.
    host_.tableClosed(tournament_, table, successor);
    const int id = table.tableID();
    auto it = tables_.find(id);
    // The table may be in the middle of one of its own calls: it goes once they are over.
    it->second.release()->deleteLater();
    // From here table(id) gives null, though references held by callers such as nextHand() and
    // afterHand() stay valid until the deferred deletion. Their lookups by ID rely on this.
    tables_.erase(it);
}

void TournamentPlay::move(int playerID, TournamentTableDealer& from, TournamentTableDealer& to)
{
    Entrant* e = tournament_.entrant(playerID);
    if (!e)
        return;
    // Asked before he is unseated, since the mark belongs to his seat at the old table and has to
    // be carried over.
    const bool away = from.isAway(playerID);
    // unseat() hands back his chips, and the entrant carries them to whichever table seats him
    // next.
    e->chips = from.unseat(playerID);
    if (to.seat(*e) < 0) {
        from.seat(*e); // no room after all: he stays
        return;
    }
    if (away)
        to.setAway(playerID, true);
    e->tableID = to.tableID();
    // Overwrites his old entry, so tableOf() finds the new table by the time the host and the
    // signal's receivers hear of the move.
    tableOfPlayer_.insert(playerID, to.tableID());
    host_.playerMoved(tournament_, playerID, from, to);
    emit playerMoved(playerID, from.tableID(), to.tableID());
    if (live_ && !to.inHand())
        scheduleNextHand(to, 0);
}

void TournamentPlay::finish()
{
    if (finished_)
        return;
    // Set before anything else, so that calls made from here cannot finish it twice and no further
    // hand is scheduled or dealt.
    finished_ = true;
    // The last player standing wins; his chips leave the table with him.
    for (auto& [id, t] : tables_)
        for (int playerID : t->playerIDs()) {
            Entrant* e = tournament_.entrant(playerID);
            if (e && !e->isOut()) {
                // Chips and place are stored before the host is told, as its final standings come
                // from the entrants, and before the players are unseated below.
                e->chips = t->chipsOf(playerID);
                e->place = 1;
            }
        }
    host_.tournamentFinished(tournament_);
    for (auto& [id, t] : tables_) {
        t->sendClock(); // the final standings and places, before the word that it is over
        t->send(QStringLiteral("tournamentEnded"), {{"tournamentID", tournament_.id()}});
        for (int playerID : t->playerIDs())
            t->unseat(playerID);
    }
    // A break still running would otherwise end later and send its messages to tables that are
    // done.
    breakTimer_.stop();
}

} // namespace room::tournament
