#include "engine/room/tournament/TournamentService.h"

#include "engine/room/Room.h"
#include "engine/room/RoomLogging.h"
#include "engine/room/accounts/AccountStore.h"
#include "engine/room/lobby/LobbyJson.h"
#include "engine/room/lobby/TableDirectory.h"
#include "engine/room/spin/SpinPrizeDraw.h"
#include "engine/room/table/TableDealer.h"
#include "engine/room/table/TableRouter.h"
#include "engine/room/table/TableService.h"
#include "engine/room/tournament/TournamentPlay.h"
#include "engine/room/tickets/TicketBook.h"

#include <QJsonArray>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <limits>

namespace room::tournament {

namespace {
constexpr int kFirstComputerID = 950001;

// A tournament id as a command carries it: a whole number in range, else nothing.
std::optional<int> idOf(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d <= 0 || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

QString refusalTitle() { return QStringLiteral("Registration"); }
} // namespace

TournamentService::TournamentService(Room& room) : QObject(&room), room_(room)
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
    installCommands();
    // The table commands reach a tournament's tables before the cash tables.
    if (auto* router = table::TableRouter::of(room_))
        router->addTables([this](int tableID, bool) -> table::SeatedTable* { return table(tableID); });
    setOptions(options_);
    room_.onClose([this] { closeAll(); });
    room_.onSessionChanged([this] {
        // Passwords and subscriptions belong to the session that gave them.
        passwordAccepted_.clear();
        subscribed_.clear();
    });
}

TournamentService::~TournamentService() = default;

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
                moveHouse(*t, -def.buyIn);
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
            t->paidPool = qMax(qint64(t->entrantCount()) * (def.buyIn - def.bounty), def.guarantee);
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
    e.gameType = def.gameType;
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
                mine.insert(QStringLiteral("isRegistered"), false);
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
    keepClosingShares(t);
}

// What the orderly close would give from a running tournament's pool, kept with the room's
// money: a room that is killed gives the same on its next start (the computer players' part,
// and the whole pool of a tournament without a player of flesh, goes to the house).
void TournamentService::keepClosingShares(Tournament& t)
{
    QHash<int, qint64> shares;
    const auto& entrants = t.entrants();
    const bool playerInIt = std::any_of(entrants.cbegin(), entrants.cend(), [](const Entrant& e) { return !e.computer && !e.isOut(); });
    if (playerInIt && t.hasStarted() && t.status < status::finished) {
        const QHash<int, qint64> byPlayer = closingShares(t);
        for (auto it = byPlayer.cbegin(); it != byPlayer.cend(); ++it) {
            const Entrant* e = t.entrant(it.key());
            shares[e && !e->computer ? it.key() : 0] += it.value();
        }
        if (shares.size() == 1 && shares.contains(0))
            shares.clear();
    }
    room_.wallet().setClosingShares(store::Holder::inTournament(t.id(), 0), t.def().currencyID, shares);
}

void TournamentService::postInfoSoon(int tournamentID)
{
    if (!subscribed_.contains(tournamentID))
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
        if (Tournament* t = tournament(id); t && subscribed_.contains(id))
            room_.post({{"type", "tournamentInfo"}, {"info", t->infoJson(now)}});
}

void TournamentService::postLobbyEntry(int tournamentID)
{
    if (const lobby::TournamentEntry* e = room_.tableDirectory().tournament(tournamentID))
        room_.post({{"type", "liveLobbyTournament"}, {"table", lobby::tournamentJson(*e, options_.now(), room_.sessionPlayerID())}});
}

void TournamentService::installCommands()
{
    room_.onCommand(QStringLiteral("subscribeTournament"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        Tournament* t = id ? tournament(*id) : nullptr;
        const QJsonValue subscribe = c.value(QStringLiteral("subscribe"));
        const QJsonValue password = c.value(QStringLiteral("password"));
        if (!t || !subscribe.isBool() || !(password.isUndefined() || password.isNull() || password.isString())) {
            room_.postWarning(QStringLiteral("Error"), QStringLiteral("Unknown tournament."));
            return;
        }
        if (!subscribe.toBool()) {
            subscribed_.remove(*id);
            infoDirty_.remove(*id);
            return;
        }
        if (t->def().isPrivate() && !passwordAccepted_.contains(*id)) {
            const bool right = password.isString()
                && accounts::constantTimeEquals(password.toString().toUtf8(), t->def().password.toUtf8());
            if (!right) {
                room_.postEventInt(NotificationNames::tournamentPasswordRequired, *id);
                return;
            }
            passwordAccepted_.insert(*id);
        }
        subscribed_.insert(*id);
        room_.post({{"type", "tournamentInfo"}, {"info", t->infoJson(options_.now())}});
        startPlay(*id);
    });

    room_.onCommand(QStringLiteral("getBlindSchedule"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        Tournament* t = id ? tournament(*id) : nullptr;
        if (!t) {
            room_.postWarning(QStringLiteral("Error"), QStringLiteral("Unknown tournament."));
            return;
        }
        room_.post(t->scheduleJson());
    });

    room_.onCommand(QStringLiteral("toggleRegistration"), [this](const QJsonObject& c) {
        const std::optional<int> id = idOf(c.value(QStringLiteral("tournamentID")));
        const QJsonValue value = c.value(QStringLiteral("value"));
        if (!room_.sessionPlayerID()) {
            room_.postWarning(refusalTitle(), QStringLiteral("Please log in first."));
            return;
        }
        if (!id || !tournament(*id) || !value.isDouble() || (value.toDouble() != 0 && value.toDouble() != 1)) {
            room_.postWarning(refusalTitle(), QStringLiteral("Unknown tournament."));
            return;
        }
        const int player = *room_.sessionPlayerID();
        const QString refusal = value.toDouble() == 1 ? registerPlayer(*id, player) : unregisterPlayer(*id, player);
        if (!refusal.isEmpty()) {
            room_.postWarning(refusalTitle(), refusal);
            postLobbyEntry(*id); // the client's hopeful flag goes back to the room's
        }
    });
}

// The client opens the window of a tournament's table (or asks for the table again): the table
// is followed and shown, a seeded tournament starts dealing, and a Vazi&Za player sees his prize
// drawn.
void TournamentService::follow(TournamentTableDealer& table, int playerID)
{
    const bool fresh = !table.isWatched();
    table.setWatched(true);
    if (fresh)
        postActiveTables({&table});
    table.sendDetails();
    const int tournamentID = table.tableID() / 1000;
    startPlay(tournamentID);
    if (Tournament* t = tournament(tournamentID))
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

QString TournamentService::registerPlayer(int tournamentID, int playerID)
{
    Tournament* t = tournament(tournamentID);
    if (!t)
        return QStringLiteral("Unknown tournament.");
    const accounts::Account* account = room_.accountStore().byID(playerID);
    if (!account)
        return QStringLiteral("Unknown player.");
    if (const Entrant* e = t->entrant(playerID)) {
        // Out during late registration, with an entry left: a re-entry.
        if (e->isOut() && t->status == status::lateRegistration && e->entries <= t->def().reEntries)
            return reEnter(*t, playerID);
        return QStringLiteral("You are already registered for this tournament.");
    }
    if (t->status == status::notOpen)
        return QStringLiteral("Registration is not open yet.");
    if (!t->isRegistrationOpen())
        return QStringLiteral("Registration is closed.");
    if (t->isFull())
        return QStringLiteral("The tournament is full.");
    if (t->def().isPrivate() && !(passwordAccepted_.contains(tournamentID) && room_.sessionPlayerID() == playerID))
        return QStringLiteral("This tournament is private: enter its password first.");
    Entrant e;
    e.playerID = playerID;
    e.name = account->userName;
    e.chips = t->def().startingChips;
    e.bounty = t->def().bounty;
    if (!takeEntry(*t, e))
        return room_.wallet().couldNotWrite()
            ? QStringLiteral("The registration could not be recorded: %1. Nothing was taken.").arg(room_.wallet().refusal())
            : QStringLiteral("Not enough funds for the buy-in.");
    t->addEntrant(e);
    qCDebug(lcRoom) << "tournament" << tournamentID << "registered" << playerID;
    if (TournamentPlay* p = play(tournamentID))
        p->seatEntrant(playerID); // late registration
    changed(*t);
    if (t->def().isSitAndGo()) {
        if (t->isFull())
            start(*t);
        else
            scheduleComputerJoin(tournamentID);
    }
    return {};
}

QString TournamentService::unregisterPlayer(int tournamentID, int playerID)
{
    Tournament* t = tournament(tournamentID);
    if (!t)
        return QStringLiteral("Unknown tournament.");
    if (!t->isRegistered(playerID))
        return QStringLiteral("You are not registered for this tournament.");
    if (t->status != status::registering && t->status != status::notOpen)
        return QStringLiteral("The tournament has started: the registration can no longer be cancelled.");
    const std::optional<Entrant> e = t->removeEntrant(playerID);
    refund(*t, *e);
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
    e.name = names.isEmpty() ? QStringLiteral("Player %1").arg(e.playerID)
                             : names.at((e.playerID - kFirstComputerID) % names.size()).toString();
    e.computer = true;
    e.chips = t->def().startingChips;
    e.bounty = t->def().bounty;
    takeEntry(*t, e);
    t->addEntrant(e);
    changed(*t);
    if (t->def().isSitAndGo() && t->isFull())
        start(*t);
    return true;
}

int TournamentService::nextComputerID() { return kFirstComputerID + computerSerial_++; }

QString TournamentService::reEnter(Tournament& t, int playerID)
{
    Entrant* e = t.entrant(playerID);
    Entrant entry = *e;
    if (!takeEntry(t, entry))
        return QStringLiteral("Not enough funds for the buy-in.");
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
        if (t.def().gameType != kind::scheduled)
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
    collectPool(t);
    const QDateTime now = options_.now();
    if (!t.startTime.isValid() || t.def().isSitAndGo())
        t.startTime = now;
    const bool late = t.def().gameType == kind::scheduled && t.lateRegistrationEnd.isValid() && t.lateRegistrationEnd > now;
    if (t.def().gameType == kind::vaziZa && t.vaziZaMultiplier == 0) {
        // The prize is the buy-in times a multiplier drawn now; the house pays the difference
        // or keeps it.
        // (The chances are the room's prize table, engine/room/spin/SpinPrizeDraw.h.)
        t.vaziZaMultiplier = spin::drawMultiplier(t.def().vaziZaMultipliers, *QRandomGenerator::global());
        const qint64 pool = t.def().buyIn * t.vaziZaMultiplier;
        moveHouse(t, t.prizePool - pool);
        t.prizePool = pool;
    }
    t.status = late ? status::lateRegistration : status::running;
    if (!late)
        closeRegistration(t);
    qCDebug(lcRoom) << "tournament" << t.id() << "started with" << t.entrantCount();
    auto play = std::make_unique<TournamentPlay>(*this, t);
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
    keepClosingShares(t);
}

// The session's player sits at a tournament table: the client hears of the table (its window
// opens) and of everything said at it.
void TournamentService::playerSeated(Tournament& t, int playerID, TournamentTableDealer& table)
{
    if (room_.sessionPlayerID() != playerID)
        return;
    table.setWatched(true);
    postActiveTables({&table});
    table.sendDetails();
    showPrizeReel(t, playerID, table);
}

// A Vazi&Za player's table window turns the reel to the prize drawn, once.
void TournamentService::showPrizeReel(Tournament& t, int playerID, TournamentTableDealer& table)
{
    if (t.def().gameType != kind::vaziZa || t.vaziZaMultiplier <= 0 || table.seatOf(playerID) < 0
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
    const TournamentDef& d = t.def();
    const bool reEntry = t.status == status::lateRegistration && e.entries <= d.reEntries;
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

void TournamentService::tableClosed(Tournament& t, int tableID)
{
    Q_UNUSED(t);
    Q_UNUSED(tableID);
}

// Money out of the tournament's pool: to a player's wallet, or to the house when a computer
// player (or nobody) takes it.
void TournamentService::payOut(Tournament& t, int playerID, bool computer, qint64 units, const QString& kind)
{
    if (units <= 0)
        return;
    if (computer || playerID == 0) {
        moveHouse(t, units);
        return;
    }
    using store::Holder;
    if (!room_.wallet().move(store::Movement{Holder::inTournament(t.id(), 0), Holder::walletOf(playerID), t.def().currencyID,
                                             units, kind, t.id(), t.def().name}))
        qCWarning(lcRoom) << "tournament" << t.id() << "could not pay player" << playerID << room_.wallet().refusal();
}

void TournamentService::payBounty(Tournament& t, const Entrant* winner, qint64 amount)
{
    if (amount <= 0 || amount > t.bounties)
        return;
    t.bounties -= amount;
    payOut(t, winner ? winner->playerID : 0, !winner || winner->computer, amount, QStringLiteral("tournamentBounty"));
}

bool TournamentService::buyMoreChips(Tournament& t, const Entrant& e, qint64 price)
{
    if (price <= 0)
        return false;
    if (e.computer) {
        moveHouse(t, -price);
    } else {
        using store::Holder;
        if (!room_.wallet().move(store::Movement{Holder::walletOf(e.playerID), Holder::inTournament(t.id(), 0),
                                                 t.def().currencyID, price, QStringLiteral("tournamentRebuy"), t.id(), t.def().name}))
            return false;
    }
    t.prizePool += price;
    return true;
}

void TournamentService::tournamentFinished(Tournament& t)
{
    // The pool is final once registration is over; the places are paid from it to the unit.
    if (t.status == status::lateRegistration)
        closeRegistration(t);
    const QList<Prize> prizes = t.prizes();
    t.paidPool = t.shownPrizePool();
    for (const Prize& p : prizes) {
        const Entrant* winner = nullptr;
        for (const Entrant& e : t.entrants())
            if (e.place == p.place)
                winner = &e;
        const qint64 amount = qMin(p.amount, t.prizePool);
        t.prizePool -= amount;
        payOut(t, winner ? winner->playerID : 0, !winner || winner->computer, amount, QStringLiteral("tournamentPrize"));
    }
    // What is left (no entrant took a paid place, a bounty no one could win) goes to the house.
    moveHouse(t, t.prizePool + t.bounties);
    t.prizePool = 0;
    t.bounties = 0;
    t.status = status::finished;
    qCDebug(lcRoom) << "tournament" << t.id() << "finished";
    syncLobby(t);
    postInfoSoon(t.id());
    emit finished(t.id());
}

QHash<int, qint64> TournamentService::closingShares(const Tournament& t) const
{
    QHash<int, qint64> shares;
    TournamentPlay* p = play(t.id());
    if (!p)
        return shares;
    QHash<int, qint64> chips;
    for (const auto& [id, table] : p->tables())
        table->dealer().addChipsOwed(chips);
    qint64 total = 0;
    int leader = 0;
    for (auto it = chips.cbegin(); it != chips.cend(); ++it) {
        total += it.value();
        if (leader == 0 || it.value() > chips.value(leader) || (it.value() == chips.value(leader) && it.key() < leader))
            leader = it.key();
    }
    qint64 given = 0;
    __extension__ typedef __int128 Wide;
    if (total > 0)
        for (auto it = chips.cbegin(); it != chips.cend(); ++it) {
            // pool * chips / total without overflow: chips and pool both stay well below 2^53.
            const qint64 share = qint64((static_cast<Wide>(t.prizePool) * it.value()) / total);
            shares[it.key()] += share;
            given += share;
        }
    if (leader != 0)
        shares[leader] += t.prizePool - given;
    for (const Entrant& e : t.entrants())
        if (!e.isOut() && e.bounty > 0)
            shares[e.playerID] += e.bounty;
    return shares;
}

// Registration is over: the house makes the pool up to the guarantee.
void TournamentService::closeRegistration(Tournament& t)
{
    if (t.def().guarantee > t.prizePool && t.def().gameType != kind::vaziZa) {
        const qint64 overlay = t.def().guarantee - t.prizePool;
        moveHouse(t, -overlay);
        t.prizePool += overlay;
        t.overlay += overlay;
    }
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
            refund(t, *removed);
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
    for (const auto& [id, t] : tournaments_) {
        if (t->def().currencyID != currencyID || t->status >= status::finished)
            continue;
        const Entrant* e = t->entrant(playerID);
        if (!e || e->computer)
            continue;
        if (!t->hasStarted())
            sum += e->paidWithTicket ? 0 : e->paid;
        else
            sum += closingShares(*t).value(playerID);
    }
    return sum;
}

// The room closes: a tournament that has not started gives every entry back; a running one is
// called off and shares its pool by the players' chips, each taking back the bounty on his head.
void TournamentService::closeAll()
{
    for (auto& [id, t] : tournaments_) {
        if (t->status >= status::finished)
            continue;
        if (!t->hasStarted()) {
            for (const Entrant& e : QList<Entrant>(t->entrants()))
                if (const std::optional<Entrant> removed = t->removeEntrant(e.playerID))
                    refund(*t, *removed);
            continue;
        }
        const QHash<int, qint64> shares = closingShares(*t);
        for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
            const Entrant* e = t->entrant(it.key());
            payOut(*t, it.key(), !e || e->computer, it.value(), QStringLiteral("tournamentCalledOff"));
        }
        t->prizePool = 0;
        t->bounties = 0;
        t->cancelled = true;
        t->status = status::finished;
    }
}

bool TournamentService::takeEntry(Tournament& t, Entrant& e)
{
    const TournamentDef& d = t.def();
    tickets::TicketBook* book = d.ticketID ? tickets::TicketBook::of(room_) : nullptr;
    if (e.computer) {
        moveHouse(t, -d.buyIn);
    } else if (book && book->quantity(e.playerID, *d.ticketID) > 0) {
        // One of the player's tickets enters him: the house puts the buy-in into the pool in the
        // same transaction, and takes no fee. Until the start the ticket can come back.
        using store::Holder;
        QList<store::Movement> entry;
        if (d.buyIn > 0)
            entry.append({Holder::world(), Holder::inTournament(t.id(), 0), d.currencyID, d.buyIn,
                          QStringLiteral("tournamentTicket"), t.id(), d.name});
        if (!book->enter(e.playerID, *d.ticketID, t.id(), !t.hasStarted(), entry))
            return false;
        e.paid = 0;
        e.paidWithTicket = true;
    } else {
        // The buy-in is held for the player until the tournament pays it out or gives it back;
        // the fee is the house's. One transaction: both or neither.
        using store::Holder;
        // Once it has started, entries go straight into the pool (they can no longer be refunded).
        const Holder held = Holder::inTournament(t.id(), t.hasStarted() ? 0 : e.playerID);
        QList<store::Movement> entry{{Holder::walletOf(e.playerID), held, d.currencyID, d.buyIn,
                                      QStringLiteral("tournamentBuyIn"), t.id(), d.name}};
        if (d.fee > 0)
            entry.append({Holder::walletOf(e.playerID), Holder::walletOf(houseAccount), d.currencyID, d.fee,
                          QStringLiteral("tournamentFee"), t.id(), d.name});
        if (d.buyIn <= 0)
            entry.removeFirst();
        if (!entry.isEmpty() && !room_.wallet().move(entry))
            return false;
        e.paid = d.buyIn + d.fee;
    }
    t.prizePool += d.buyIn - d.bounty;
    t.bounties += d.bounty;
    return true;
}

void TournamentService::refund(Tournament& t, const Entrant& e)
{
    const TournamentDef& d = t.def();
    t.prizePool -= d.buyIn - d.bounty;
    t.bounties -= d.bounty;
    if (e.computer) {
        moveHouse(t, d.buyIn);
        return;
    }
    using store::Holder;
    if (e.paidWithTicket) {
        // The ticket back to the player, the buy-in back to the house.
        QList<store::Movement> back;
        if (d.buyIn > 0)
            back.append({Holder::inTournament(t.id(), 0), Holder::world(), d.currencyID, d.buyIn,
                         QStringLiteral("tournamentTicketRefund"), t.id(), d.name});
        tickets::TicketBook* book = tickets::TicketBook::of(room_);
        if (!book || !book->giveBack(e.playerID, t.id(), back))
            qCWarning(lcRoom) << "tournament" << t.id() << "could not give the ticket back to" << e.playerID
                              << (book ? book->refusal() : QString());
        return;
    }
    QList<store::Movement> back;
    if (d.buyIn > 0)
        back.append({Holder::inTournament(t.id(), e.playerID), Holder::walletOf(e.playerID), d.currencyID, d.buyIn,
                     QStringLiteral("tournamentRefund"), t.id(), d.name});
    if (e.paid - d.buyIn > 0)
        back.append({Holder::walletOf(houseAccount), Holder::walletOf(e.playerID), d.currencyID, e.paid - d.buyIn,
                     QStringLiteral("tournamentRefund"), t.id(), d.name});
    if (!back.isEmpty() && !room_.wallet().move(back))
        qCWarning(lcRoom) << "tournament" << t.id() << "could not refund player" << e.playerID << room_.wallet().refusal();
}

// The tournament starts: the buy-ins held for each entrant become its pool (player 0), from
// which the house's share and the prizes are paid.
void TournamentService::collectPool(Tournament& t)
{
    using store::Holder;
    QList<store::Movement> moves;
    for (const Entrant& e : t.entrants()) {
        const Holder held = Holder::inTournament(t.id(), e.playerID);
        const qint64 units = e.computer ? 0 : room_.wallet().held(held, t.def().currencyID);
        if (units > 0)
            moves.append({held, Holder::inTournament(t.id(), 0), t.def().currencyID, units, QStringLiteral("tournamentPool"), t.id()});
    }
    if (!moves.isEmpty() && !room_.wallet().move(moves))
        qCWarning(lcRoom) << "tournament" << t.id() << "pool not collected" << room_.wallet().refusal();
    if (tickets::TicketBook* book = tickets::TicketBook::of(room_))
        book->entriesUsed(t.id());
}

// The house puts `-units` into the tournament's pool (units < 0) or takes `units` out of it.
// The house's money is outside the room's books: it comes from and goes to outside.
void TournamentService::moveHouse(Tournament& t, qint64 units)
{
    if (units == 0)
        return;
    using store::Holder;
    const Holder pool = Holder::inTournament(t.id(), 0);
    const int currencyID = t.def().currencyID;
    if (!room_.wallet().move(units < 0 ? store::Movement{Holder::world(), pool, currencyID, -units, QStringLiteral("houseToTournament"), t.id()}
                                       : store::Movement{pool, Holder::world(), currencyID, units, QStringLiteral("tournamentToHouse"), t.id()}))
        qCWarning(lcRoom) << "tournament" << t.id() << "house money not moved" << room_.wallet().refusal();
}

} // namespace room::tournament
