#include "engine/room/tournament/TournamentService.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/spin/SpinPrizeDraw.h"
#include "engine/room/table/TableRouter.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentCommands.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tournament/TournamentTableDealer.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace room::tournament {

namespace {
constexpr int kFirstComputerID = 950001;

// An entrant out of the tournament may enter again while late registration lasts, as many times
// as it allows re-entries.
bool mayReEnter(const Tournament& t, const Entrant& e)
{
    return e.isOut() && t.status == status::lateRegistration && e.entries <= t.def().reEntries;
}

// The chips owed to each player at a running tournament's tables; none before its play began.
TournamentPurse::Chips chipsOwed(const TournamentPlay* play)
{
    if (!play)
        return std::nullopt;
    QHash<int, qint64> chips;
    for (const auto& [id, table] : play->tables())
        table->dealer().addChipsOwed(chips);
    return chips;
}

} // namespace

TournamentService::TournamentService(Room& room) : QObject(&room), room_(room), purse_(room)
{
    setObjectName(QStringLiteral("tournamentService"));
    infoTimer_.setSingleShot(true);
    connect(&infoTimer_, &QTimer::timeout, this, &TournamentService::postInfoNow);
    connect(&clock_, &QTimer::timeout, this, &TournamentService::tick);
    lobbyTimer_.setSingleShot(true);
    connect(&lobbyTimer_, &QTimer::timeout, this, [this] {
        for (int id : std::exchange(lobbyDirty_, {}))
            if (Tournament* t = tournament(id))
                syncLobby(*t);
    });
    loadFromSeed();
    commands_ = std::make_unique<TournamentCommands>(room_, TournamentCommands::Tournaments{
        .now = [this] { return now(); },
        .find = [this](int id) { return tournament(id); },
        .unsubscribed = [this](int id) { unsubscribed(id); },
        .startPlay = [this](int id) { startPlay(id); },
        .registerPlayer = [this](int id, int playerID) { return registerPlayer(id, playerID); },
        .unregisterPlayer = [this](int id, int playerID) { return unregisterPlayer(id, playerID); },
    });
    // The table commands reach a tournament's tables before the cash tables.
    if (auto* router = table::TableRouter::of(room_))
        router->addTables([this](int tableID, bool) -> table::SeatedTable* { return table(tableID); });
    setOptions(options_);
    room_.onClose([this] { closeAll(); });
    // Another player logging in on this link does not inherit the tournament tables the last one
    // watched: only a table he sits at may stay followed.
    room_.onSessionChanged([this] {
        const std::optional<int> now = room_.sessionPlayerID();
        if (!now)
            return;
        if (lastSessionPlayer_ != now)
            for (const auto& [id, p] : plays_)
                for (const auto& [tableID, table] : p->tables())
                    if (table->seatOf(*now) < 0)
                        table->setWatched(false);
        lastSessionPlayer_ = now;
    });
}

TournamentService::~TournamentService() = default;

bool TournamentService::isSubscribed(int tournamentID) const { return commands_ && commands_->isSubscribed(tournamentID); }

TournamentService* TournamentService::of(Room& room)
{
    return room.findChild<TournamentService*>(QStringLiteral("tournamentService"), Qt::FindDirectChildrenOnly);
}

void TournamentService::setOptions(const TournamentOptions& options)
{
    options_ = options;
    if (!options_.now)
        options_.now = [] { return QDateTime::currentDateTimeUtc(); };
    clock_.stop();
    if (options_.tickMs > 0) {
        clock_.setInterval(options_.tickMs);
        clock_.start();
    }
}

Tournament* TournamentService::tournament(int id)
{
    const auto it = tournaments_.find(id);
    return it == tournaments_.end() ? nullptr : it->second.get();
}

QList<int> TournamentService::tournamentIDs() const
{
    QList<int> ids;
    for (const auto& [id, t] : tournaments_)
        ids.append(id);
    return ids;
}

void TournamentService::loadFromSeed()
{
    // A room that cannot use its data runs no tournament: their money could not be kept.
    if (!room_.dataProblem().isEmpty())
        return;
    const QDateTime now = options_.now();
    lobby::TableDirectory& dir = room_.tableDirectory();
    for (const TournamentDef& def : tournamentsFromSeed(room_.accountStore().seed())) {
        const lobby::TournamentEntry* entry = dir.tournament(def.id);
        if (!entry)
            continue; // the lobby left it out
        auto t = std::make_unique<Tournament>(def);
        t->status = qBound(status::notOpen, def.seedStatus, status::finished);
        if (def.registrationOpensIn)
            t->registrationOpens = now.addSecs(*def.registrationOpensIn);
        if (def.startsIn)
            t->startTime = now.addSecs(*def.startsIn);
        if (t->startTime.isValid() && def.lateRegistrationSeconds > 0)
            t->lateRegistrationEnd = t->startTime.addSecs(def.lateRegistrationSeconds);
        // The computer players the lobby registered play on the house's money.
        for (int i = 0; i < entry->registered.size(); ++i) {
            Entrant e;
            e.playerID = entry->registered.at(i);
            e.name = entry->registeredNames.value(i);
            e.computer = true;
            e.chips = def.startingChips;
            e.bounty = def.bounty;
            t->addEntrant(e);
            if (t->status != status::finished) {
                purse_.moveHouse(*t, -def.buyIn);
                t->prizePool += def.buyIn - def.bounty;
                t->bounties += def.bounty;
            }
        }
        if (t->status == status::finished) {
            // Finished before the room started: its results are history, its money long paid.
            int place = 0;
            for (const Entrant& e : t->entrants())
                t->entrant(e.playerID)->place = ++place;
            for (const Entrant& e : t->entrants())
                t->entrant(e.playerID)->chips = 0;
            t->paidPool = qMax(qint64(t->entrantCount()) * (def.buyIn - def.bounty), def.guaranteed());
        }
        Tournament& ref = *t;
        tournaments_.emplace(def.id, std::move(t));
        if (ref.status == status::lateRegistration || ref.status == status::running)
            start(ref, false); // its tables deal once somebody follows it
        syncLobby(ref);
    }
}

bool TournamentService::addTournament(const TournamentDef& def)
{
    if (def.id <= 0 || tournaments_.count(def.id) || room_.tableDirectory().tournament(def.id) || !def.structure.isValid()
        || !def.payouts.isValid())
        return false;
    lobby::TournamentEntry e;
    e.id = def.id;
    e.name = def.name;
    e.gameType = def.kind->tab;
    e.variant = def.variant;
    e.limitType = def.limitType;
    e.speed = def.speed;
    e.currencyID = def.currencyID;
    e.buyIn = def.buyIn;
    e.fee = def.fee;
    e.guarantee = def.guarantee;
    e.maxEntries = def.maxEntries;
    e.startingChips = int(qMin<qint64>(def.startingChips, std::numeric_limits<int>::max()));
    e.password = def.password;
    e.isBounty = def.isBounty();
    auto t = std::make_unique<Tournament>(def);
    const QDateTime now = options_.now();
    t->status = def.registrationOpensIn ? status::notOpen : status::registering;
    if (def.registrationOpensIn)
        t->registrationOpens = now.addSecs(*def.registrationOpensIn);
    if (def.startsIn)
        t->startTime = now.addSecs(*def.startsIn);
    if (t->startTime.isValid() && def.lateRegistrationSeconds > 0)
        t->lateRegistrationEnd = t->startTime.addSecs(def.lateRegistrationSeconds);
    e.status = t->status;
    room_.tableDirectory().addTournament(e);
    Tournament& ref = *t;
    tournaments_.emplace(def.id, std::move(t));
    syncLobby(ref);
    return true;
}

// The lobby's entry follows the tournament: state, times, entrants and the service's figures.
void TournamentService::syncLobby(Tournament& t)
{
    const QDateTime now = options_.now();
    room_.tableDirectory().updateTournament(t.id(), [&t, &now](lobby::TournamentEntry& e) {
        e.status = t.status;
        e.startTime = t.startTime;
        e.lateRegistrationEnd = t.lateRegistrationEnd;
        e.registrationOpens = t.registrationOpens;
        e.registered.clear();
        e.registeredNames.clear();
        e.perPlayer.clear();
        for (const Entrant& en : t.entrants()) {
            e.registered.append(en.playerID);
            e.registeredNames.append(en.name);
            if (en.computer)
                continue;
            QJsonObject mine;
            if (en.tableID != 0 && !en.isOut())
                mine.insert(QStringLiteral("myTable"), en.tableID);
            if (en.isOut()) {
                // His tournament is over: he finished in this place and is no longer in it.
                mine.insert(QStringLiteral("myPosition"), en.place);
                // While others may still register, his entry stands unless he may enter again:
                // the lobby offers him no registration the room would refuse.
                mine.insert(QStringLiteral("isRegistered"), t.status == status::lateRegistration && !mayReEnter(t, en));
            }
            mine.insert(QStringLiteral("paidWithTicket"), en.paidWithTicket);
            e.perPlayer.insert(en.playerID, mine);
        }
        e.playersLeft = t.playersLeft();
        e.extra = t.lobbyExtraJson(now);
    });
}

void TournamentService::changed(Tournament& t)
{
    syncLobby(t);
    postInfoSoon(t.id());
    purse_.keepClosingShares(t, chipsOwed(play(t.id())));
}

void TournamentService::postInfoSoon(int tournamentID)
{
    if (!isSubscribed(tournamentID))
        return;
    infoDirty_.insert(tournamentID);
    if (!infoTimer_.isActive())
        infoTimer_.start(qMax(0, options_.infoIntervalMs));
}

void TournamentService::postInfoNow()
{
    const QDateTime now = options_.now();
    const QSet<int> dirty = std::exchange(infoDirty_, {});
    for (int id : dirty)
        if (Tournament* t = tournament(id); t && isSubscribed(id))
            room_.post({{"type", "tournamentInfo"}, {"info", t->infoJson(now)}});
}

// The client opens the window of a tournament's table (or asks for the table again): the table
// is followed and shown, a seeded tournament starts dealing, and a Vazi&Za player sees his prize
// drawn.
void TournamentService::follow(TournamentTableDealer& table, int playerID)
{
    const int tournamentID = table.tableID() / 1000;
    Tournament* t = tournament(tournamentID);
    // A private tournament's tables are for its entrants and for whoever gave its password in
    // this session, as its lobby is.
    if (t && t->def().isPrivate() && !t->isRegistered(playerID)
        && !(commands_->passwordGiven(tournamentID) && room_.sessionPlayerID() == playerID)) {
        room_.postEventInt(NotificationNames::tournamentPasswordRequired, tournamentID);
        return;
    }
    const bool fresh = !table.isWatched();
    table.setWatched(true);
    if (fresh)
        postActiveTables({&table});
    table.sendDetails();
    startPlay(tournamentID);
    if (t)
        showPrizeReel(*t, playerID, table);
}

void TournamentService::postActiveTables(const QList<TournamentTableDealer*>& tables)
{
    QJsonArray list;
    for (const TournamentTableDealer* t : tables)
        list.append(t->activeEntryJson());
    room_.post({{"type", "activeTables"}, {"tables", list}});
}

void TournamentService::postTableMove(int tournamentID, int oldTableID, int newTableID)
{
    room_.post({{"type", "tournamentTableAssigned"},
                {"tournamentID", tournamentID},
                {"playerID", room_.sessionPlayerID().value_or(0)},
                {"oldTableID", oldTableID},
                {"newTableID", newTableID}});
}

RoomText TournamentService::registerPlayer(int tournamentID, int playerID)
{
    Tournament* t = tournament(tournamentID);
    if (!t)
        return RoomText("ROOM.UNKNOWN_TOURNAMENT");
    const accounts::Account* account = room_.accountStore().byID(playerID);
    if (!account)
        return RoomText("ROOM.UNKNOWN_PLAYER");
    if (const Entrant* e = t->entrant(playerID)) {
        // Out during late registration, with an entry left: a re-entry.
        if (mayReEnter(*t, *e))
            return reEnter(*t, playerID);
        if (e->isOut() && t->isRegistrationOpen())
            return RoomText("ROOM.NO_RE_ENTRY_LEFT");
        return RoomText("ROOM.ALREADY_REGISTERED");
    }
    if (t->status == status::notOpen)
        return RoomText("ROOM.REGISTRATION_NOT_OPEN");
    if (!t->isRegistrationOpen())
        return RoomText("ROOM.REGISTRATION_CLOSED");
    if (t->isFull())
        return RoomText("ROOM.TOURNAMENT_FULL");
    if (t->def().isPrivate() && !(commands_->passwordGiven(tournamentID) && room_.sessionPlayerID() == playerID))
        return RoomText("ROOM.TOURNAMENT_PRIVATE");
    Entrant e;
    e.playerID = playerID;
    e.name = account->userName;
    e.chips = t->def().startingChips;
    e.bounty = t->def().bounty;
    if (!purse_.takeEntry(*t, e))
        return room_.wallet().couldNotWrite()
            ? RoomText("ROOM.REGISTRATION_NOT_RECORDED", {room_.wallet().refusal()})
            : RoomText("ROOM.FUNDS_FOR_BUY_IN");
    t->addEntrant(e);
    qCDebug(lcRoom) << "tournament" << tournamentID << "registered" << playerID;
    if (TournamentPlay* p = play(tournamentID))
        p->seatEntrant(playerID); // late registration
    changed(*t);
    if (t->def().startsWhenFull()) {
        if (t->isFull())
            start(*t);
        else
            scheduleComputerJoin(tournamentID);
    }
    return {};
}

RoomText TournamentService::unregisterPlayer(int tournamentID, int playerID)
{
    Tournament* t = tournament(tournamentID);
    if (!t)
        return RoomText("ROOM.UNKNOWN_TOURNAMENT");
    if (!t->isRegistered(playerID))
        return RoomText("ROOM.NOT_REGISTERED");
    if (t->status != status::registering && t->status != status::notOpen)
        return RoomText("ROOM.TOURNAMENT_STARTED");
    // The money back first: a refund the room cannot record leaves the entry as it was.
    if (!purse_.refund(*t, *t->entrant(playerID)))
        return RoomText("ROOM.UNREGISTRATION_FAILED");
    t->removeEntrant(playerID);
    changed(*t);
    return {};
}

bool TournamentService::registerComputer(int tournamentID)
{
    Tournament* t = tournament(tournamentID);
    if (!t || !t->isRegistrationOpen() || t->isFull())
        return false;
    const QJsonArray names = room_.accountStore().seed().value(QStringLiteral("computerPlayers")).toArray();
    Entrant e;
    e.playerID = nextComputerID();
    QStringList taken;
    for (const Entrant& other : t->entrants())
        taken << other.name;
    e.name = lobby::distinctName(names.isEmpty() ? QStringLiteral("Player %1").arg(e.playerID)
                                                 : names.at((e.playerID - kFirstComputerID) % names.size()).toString(),
                                 taken);
    e.computer = true;
    e.chips = t->def().startingChips;
    e.bounty = t->def().bounty;
    purse_.takeEntry(*t, e);
    t->addEntrant(e);
    changed(*t);
    if (t->def().startsWhenFull() && t->isFull())
        start(*t);
    return true;
}

int TournamentService::nextComputerID() { return kFirstComputerID + computerSerial_++; }

RoomText TournamentService::reEnter(Tournament& t, int playerID)
{
    Entrant* e = t.entrant(playerID);
    Entrant entry = *e;
    if (!purse_.takeEntry(t, entry))
        return RoomText("ROOM.FUNDS_FOR_BUY_IN");
    e->paid += entry.paid;
    e->place = 0;
    e->chips = t.def().startingChips;
    e->bounty = t.def().bounty;
    e->entries += 1;
    if (TournamentPlay* p = play(t.id()))
        p->seatEntrant(playerID);
    changed(t);
    return {};
}

void TournamentService::registerComputerAgain(int tournamentID, int playerID)
{
    Tournament* t = tournament(tournamentID);
    if (t && t->status == status::lateRegistration)
        reEnter(*t, playerID);
}

void TournamentService::scheduleComputerJoin(int tournamentID)
{
    if (options_.computerJoinMs < 0 || filling_.contains(tournamentID))
        return;
    filling_.insert(tournamentID);
    QTimer::singleShot(options_.computerJoinMs, this, [this, tournamentID] {
        filling_.remove(tournamentID);
        Tournament* t = tournament(tournamentID);
        // Only while a player waits in it: computer players do not fill a sit & go by themselves.
        if (!t || t->status != status::registering || t->isFull())
            return;
        const bool playerWaits = std::any_of(t->entrants().begin(), t->entrants().end(), [](const Entrant& e) { return !e.computer; });
        if (!playerWaits)
            return;
        registerComputer(tournamentID);
        if (t->status == status::registering && !t->isFull())
            scheduleComputerJoin(tournamentID);
    });
}

void TournamentService::tick()
{
    const QDateTime now = options_.now();
    for (auto& [id, ptr] : tournaments_) {
        Tournament& t = *ptr;
        if (t.def().kind->start != wire::TournamentStart::atSetTime)
            continue;
        if (t.status == status::notOpen && (!t.registrationOpens.isValid() || t.registrationOpens <= now)) {
            t.status = status::registering;
            changed(t);
        }
        if (t.status == status::registering && t.startTime.isValid() && t.startTime <= now)
            start(t);
        if (t.status == status::lateRegistration && (!t.lateRegistrationEnd.isValid() || t.lateRegistrationEnd <= now))
            closeRegistration(t);
    }
}

void TournamentService::start(Tournament& t, bool live)
{
    if (t.status >= status::finished)
        return;
    if (t.entrantCount() < t.def().minEntries) {
        cancel(t);
        return;
    }
    purse_.collectPool(t);
    const QDateTime now = options_.now();
    if (!t.startTime.isValid() || t.def().startsWhenFull())
        t.startTime = now;
    const bool late = t.def().kind->lateEntry && t.lateRegistrationEnd.isValid() && t.lateRegistrationEnd > now;
    if (t.def().kind->prizeDraw && t.vaziZaMultiplier == 0) {
        // The prize is the buy-in times a multiplier drawn now; the house pays the difference
        // or keeps it.
        // (The chances are the room's prize table, engine/room/spin/SpinPrizeDraw.h.)
        t.vaziZaMultiplier = spin::drawMultiplier(t.def().vaziZaMultipliers, *QRandomGenerator::global());
        const qint64 pool = t.def().buyIn * t.vaziZaMultiplier;
        purse_.moveHouse(t, t.prizePool - pool);
        t.prizePool = pool;
    }
    t.status = late ? status::lateRegistration : status::running;
    if (!late)
        closeRegistration(t);
    qCDebug(lcRoom) << "tournament" << t.id() << "started with" << t.entrantCount();
    auto play = std::make_unique<TournamentPlay>(*this, t, this);
    TournamentPlay& p = *play;
    plays_[t.id()] = std::move(play);
    p.seatEveryone();
    for (const auto& [id, table] : p.tables())
        for (int playerID : table->playerIDs())
            playerSeated(t, playerID, *table);
    changed(t);
    emit started(t.id());
    if (live && options_.livePlay)
        p.startLive();
}

TournamentPlay* TournamentService::play(int tournamentID) const
{
    const auto it = plays_.find(tournamentID);
    return it == plays_.end() ? nullptr : it->second.get();
}

TournamentTableDealer* TournamentService::table(int tableID) const
{
    // A tournament's tables are numbered from its id times a thousand.
    if (tableID <= 0)
        return nullptr;
    TournamentPlay* p = play(tableID / 1000);
    return p ? p->table(tableID) : nullptr;
}

void TournamentService::startPlay(int tournamentID)
{
    TournamentPlay* p = play(tournamentID);
    if (p && options_.livePlay && !p->isFinished())
        p->startLive();
}

const table::TableOptions& TournamentService::tableOptions() const { return table::TableService::of(room_)->options; }

qint64 TournamentService::nextHandNumber() { return table::TableService::of(room_)->nextHandNumber(); }

std::uint64_t TournamentService::nextSeed() { return table::TableService::of(room_)->nextSeed(); }

void TournamentService::playChanged(Tournament& t)
{
    lobbyDirty_.insert(t.id());
    if (!lobbyTimer_.isActive())
        lobbyTimer_.start(qMax(0, options_.infoIntervalMs));
    postInfoSoon(t.id());
    purse_.keepClosingShares(t, chipsOwed(play(t.id())));
}

// The session's player sits at a tournament table: the client hears of the table (its window
// opens) and of everything said at it. His window follows the table: a tournament that deals
// only once somebody follows it (one seeded as running) deals now.
void TournamentService::playerSeated(Tournament& t, int playerID, TournamentTableDealer& table)
{
    if (room_.sessionPlayerID() != playerID)
        return;
    table.setWatched(true);
    postActiveTables({&table});
    table.sendDetails();
    showPrizeReel(t, playerID, table);
    startPlay(t.id());
}

// A Vazi&Za player's table window turns the reel to the prize drawn, once.
void TournamentService::showPrizeReel(Tournament& t, int playerID, TournamentTableDealer& table)
{
    if (!t.def().kind->prizeDraw || t.vaziZaMultiplier <= 0 || table.seatOf(playerID) < 0
        || t.prizeReelShownTo.contains(playerID))
        return;
    t.prizeReelShownTo.insert(playerID);
    spin::announce(room_, table.tableID(), t.vaziZaMultiplier);
}

void TournamentService::playerMoved(Tournament& t, int playerID, TournamentTableDealer& from, TournamentTableDealer& to)
{
    if (room_.sessionPlayerID() != playerID)
        return;
    // The window of the old table follows the player to the new one: the client knows the new
    // table before it hears of the move.
    from.setWatched(false);
    to.setWatched(true);
    postActiveTables({&to});
    postTableMove(t.id(), from.tableID(), to.tableID());
    to.sendDetails();
}

void TournamentService::playerOut(Tournament& t, Entrant& e, TournamentTableDealer& table)
{
    const bool reEntry = mayReEnter(t, e);
    if (e.computer) {
        // Computer players come back for another entry every other time they can.
        if (reEntry && (e.playerID + e.entries) % 2 == 0)
            QTimer::singleShot(0, this, [this, id = t.id(), playerID = e.playerID] { registerComputerAgain(id, playerID); });
        return;
    }
    if (reEntry)
        table.send(QStringLiteral("reEntry"), {{"playerID", e.playerID}, {"value", 30}});
    if (room_.sessionPlayerID() == e.playerID) {
        // His table's strip hears his place and the field as they are now, before the word
        // that his tournament is over.
        table.sendClock();
        room_.post({{"type", "game"}, {"op", "tournamentEnded"}, {"tableID", table.tableID()}, {"tournamentID", t.id()},
                    {"info", QJsonObject{}}});
    }
}

void TournamentService::tableClosed(Tournament& t, TournamentTableDealer& closed, TournamentTableDealer* successor)
{
    // A player seated there has followed his seat already (playerMoved); one who only watched
    // is told as he would be of his own move, so his window goes on with the table's players
    // instead of showing a table that is no more.
    if (!closed.isWatched() || !successor || !room_.sessionPlayerID())
        return;
    closed.setWatched(false);
    const bool fresh = !successor->isWatched();
    successor->setWatched(true);
    if (fresh)
        postActiveTables({successor});
    postTableMove(t.id(), closed.tableID(), successor->tableID());
    successor->sendDetails();
}

void TournamentService::tournamentFinished(Tournament& t)
{
    // The pool is final once registration is over; the places are paid from it to the unit.
    if (t.status == status::lateRegistration)
        closeRegistration(t);
    purse_.payPrizes(t);
    t.status = status::finished;
    qCDebug(lcRoom) << "tournament" << t.id() << "finished";
    syncLobby(t);
    postInfoSoon(t.id());
    emit finished(t.id());
}

// Registration is over: the house makes the pool up to the guarantee.
void TournamentService::closeRegistration(Tournament& t)
{
    purse_.addOverlay(t);
    if (t.status == status::lateRegistration)
        t.status = status::running;
    changed(t);
}

// Too few entrants at the start: everybody gets back what the entry took.
void TournamentService::cancel(Tournament& t)
{
    const QList<Entrant> entrants = t.entrants();
    for (const Entrant& e : entrants) {
        if (const std::optional<Entrant> removed = t.removeEntrant(e.playerID))
            purse_.refund(t, *removed);
    }
    t.cancelled = true;
    t.status = status::finished;
    qCDebug(lcRoom) << "tournament" << t.id() << "called off";
    changed(t);
    emit finished(t.id());
}

qint64 TournamentService::heldMoney(int currencyID) const
{
    qint64 sum = 0;
    for (const auto& [id, t] : tournaments_)
        if (t->def().currencyID == currencyID)
            sum += t->held();
    return sum;
}

qint64 TournamentService::moneyOwed(int playerID, int currencyID) const
{
    qint64 sum = 0;
    for (const auto& [id, t] : tournaments_)
        if (t->def().currencyID == currencyID)
            sum += purse_.moneyOwed(*t, chipsOwed(play(id)), playerID);
    return sum;
}

// The room closes: a tournament that has not started gives every entry back; a running one is
// called off and shares its pool by the players' chips, each taking back the bounty on his head.
void TournamentService::closeAll()
{
    for (auto& [id, t] : tournaments_)
        purse_.closeDown(*t, chipsOwed(play(id)));
}

} // namespace room::tournament

namespace room {

void installTournamentService(Room& room) { new tournament::TournamentService(room); }

} // namespace room
