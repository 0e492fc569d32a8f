#include "engine/room/table/TableDealer.h"

#include "engine/room/Room.h"
#include "engine/room/accounts/AccountStore.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <bit>

namespace room::table {

using namespace room::poker;

namespace {

constexpr qint64 kMaxAmount = 1'000'000'000'000'000LL;

QJsonArray cardsJson(std::span<const Card> cards)
{
    QJsonArray a;
    for (const Card& c : cards)
        a.append(c.toString());
    return a;
}

const char* const kComputerNames[] = {"Ada", "Boris", "Carmen", "Dmitri", "Elif", "Farid", "Greta", "Hiro", "Ines", "Jonas"};

int statusForStreet(Street s)
{
    switch (s) {
    case Street::Preflop: return 1;
    case Street::Flop: return 2;
    case Street::Turn: return 3;
    case Street::River: return 4;
    case Street::FirstDraw: return 8;
    case Street::SecondBet: return 7;
    case Street::SecondDraw: return 10;
    case Street::ThirdBet: return 9;
    case Street::ThirdDraw: return 12;
    case Street::FinalBet: return 13;
    case Street::Showdown: return 5;
    }
    return 0;
}

GameType gameFor(int variant)
{
    switch (variant) {
    case game::omaha: return GameType::Omaha;
    case game::omaha5: return GameType::Omaha5;
    case game::tripleDraw27: return GameType::TripleDraw27;
    default: return GameType::Holdem;
    }
}

LimitType limitFor(int limit)
{
    switch (limit) {
    case limits::potLimit: return LimitType::PotLimit;
    case limits::fixedLimit: return LimitType::FixedLimit;
    default: return LimitType::NoLimit;
    }
}

int actionCodeFor(const AppliedAction& a)
{
    switch (a.type) {
    case ActionType::Fold: return actionCode::fold;
    case ActionType::Check: return actionCode::check;
    case ActionType::Call: return a.allIn ? actionCode::allIn : actionCode::call;
    case ActionType::Bet: return a.allIn ? actionCode::allIn : actionCode::bet;
    case ActionType::Raise: return a.allIn ? actionCode::allIn : actionCode::raise;
    case ActionType::AllIn: return actionCode::allIn;
    }
    return actionCode::fold;
}

} // namespace

TableDealer::TableDealer(TableService& service, const TableDef& def)
    : QObject(&service), service_(service), room_(service.room()), def_(def)
{
    def_.seats = std::clamp(def_.seats, 2, kMaxSeats);
    if (def_.maxBuyIn < def_.minBuyIn)
        def_.maxBuyIn = def_.minBuyIn;
    clock_.setSingleShot(false);
    connect(&clock_, &QTimer::timeout, this, &TableDealer::tick);
    for (int i = 0; i < kMaxSeats; ++i)
        seats_[std::size_t(i)].rng.seed(service_.options.seed ^ (std::uint64_t(def_.id) << 20) ^ std::uint64_t(i));
    seatComputerPlayers();
}

TableDealer::~TableDealer() = default;

// ---------------------------------------------------------------- seats

void TableDealer::seatComputerPlayers()
{
    QList<SeatedComputer> list = def_.seatedComputers;
    const bool generate = list.isEmpty();
    for (int i = 1; generate && i < def_.seats && i <= def_.computerPlayers; ++i)
        list.append(SeatedComputer{i, 1'000'000 + def_.id * 16 + i, QString::fromLatin1(kComputerNames[(def_.id + i) % 10]),
                                   def_.maxBuyIn});
    auto& wallet = room_.wallet();
    for (const auto& c : list) {
        if (!seatValid(c.seat) || seats_[std::size_t(c.seat)].playerID != 0 || c.playerID == 0 || seatOf(c.playerID) >= 0)
            continue;
        const qint64 chips = std::clamp(c.chips > 0 ? c.chips : def_.maxBuyIn, def_.minBuyIn, def_.maxBuyIn);
        // A computer player's bankroll: enough for many rebuys.
        if (wallet.balance(c.playerID, def_.currencyID) < chips)
            wallet.credit(c.playerID, def_.currencyID, def_.maxBuyIn * 1000);
        if (!wallet.debit(c.playerID, def_.currencyID, chips))
            continue;
        SeatState& s = seats_[std::size_t(c.seat)];
        s.playerID = c.playerID;
        s.name = c.name;
        s.computer = true;
        s.chips = chips;
        s.status = seatStatus::playing;
        s.runItTwice = true;
        s.timeBank = service_.options.timeBankSeconds;
    }
    syncDirectory();
}

void TableDealer::syncDirectory()
{
    QList<SeatedComputer> seats;
    for (int i = 0; i < def_.seats; ++i) {
        const SeatState& s = seats_[std::size_t(i)];
        if (s.playerID != 0)
            seats.append(SeatedComputer{i, s.playerID, s.name, stackOf(i) + s.pendingChips});
    }
    syncDirectorySeats(room_, def_, seats);
}

int TableDealer::seatOf(int playerID) const
{
    if (playerID == 0)
        return -1;
    for (int i = 0; i < def_.seats; ++i)
        if (seats_[std::size_t(i)].playerID == playerID)
            return i;
    return -1;
}

qint64 TableDealer::stackOf(int seat) const
{
    if (!seatValid(seat))
        return 0;
    const Mirror& m = mirror_[std::size_t(seat)];
    return m.dealt ? m.stack : seats_[std::size_t(seat)].chips;
}

qint64 TableDealer::chipsAtTable() const
{
    qint64 sum = 0;
    const bool live = engine_.inProgress();
    for (int i = 0; i < kMaxSeats; ++i) {
        const SeatState& s = seats_[std::size_t(i)];
        sum += s.pendingChips;
        if (!(live && engine_.isDealt(i)))
            sum += s.chips;
    }
    if (live) {
        sum += engine_.totalChips();
        for (int i = 0; i < kMaxSeats; ++i)
            if ((paidOut_ >> i) & 1u)
                sum -= engine_.stack(i);
    }
    return sum;
}

void TableDealer::addChipsOwed(QHash<int, qint64>& owed) const
{
    const bool live = engine_.inProgress();
    for (int i = 0; i < kMaxSeats; ++i) {
        const SeatState& s = seats_[std::size_t(i)];
        if (s.playerID != 0)
            owed[s.playerID] += s.pendingChips;
        if (live && engine_.isDealt(i)) {
            const qint64 behind = (paidOut_ >> i) & 1u ? 0 : engine_.stack(i);
            owed[dealtPlayers_[std::size_t(i)]] += engine_.contributed(i) + behind;
        } else if (s.playerID != 0) {
            owed[s.playerID] += s.chips;
        }
    }
}

void TableDealer::closeTable()
{
    QHash<int, qint64> owed;
    addChipsOwed(owed);
    paused_ = true;
    clock_.stop();
    ++turnSerial_;
    turnSeat_ = -1;
    engine_ = HandEngine(rulesForHand());
    paidOut_ = 0;
    recording_ = false;
    recordSeat_ = -1;
    for (int i = 0; i < kMaxSeats; ++i) {
        std::mt19937_64 rng = seats_[std::size_t(i)].rng;
        seats_[std::size_t(i)] = SeatState{};
        seats_[std::size_t(i)].rng = rng;
        mirror_[std::size_t(i)] = Mirror{};
    }
    for (auto it = owed.cbegin(); it != owed.cend(); ++it)
        if (it.key() != 0 && it.value() > 0)
            room_.wallet().credit(it.key(), def_.currencyID, it.value());
    syncDirectory();
}

void TableDealer::unseat(int seat)
{
    SeatState& s = seats_[std::size_t(seat)];
    if (s.playerID == 0)
        return;
    qint64 chips = s.chips;
    if (engine_.inProgress() && engine_.isDealt(seat) && !((paidOut_ >> seat) & 1u)) {
        // Folded during the hand in play: what he put in stays in the pot, what he has behind
        // is his. (A player still in the hand leaves when it ends.)
        chips = engine_.stack(seat);
        paidOut_ |= std::uint16_t(1u << seat);
    }
    room_.wallet().credit(s.playerID, def_.currencyID, chips + s.pendingChips);
    const int id = s.playerID;
    const bool wasViewer = id == viewer();
    std::mt19937_64 rng = s.rng;
    s = SeatState{};
    s.rng = rng;
    mirror_[std::size_t(seat)] = Mirror{};
    if (wasViewer && subscribed_) {
        QJsonObject f{{"playerID", id}, {"status", seatStatus::empty}};
        send(QStringLiteral("playerStatus"), f);
    }
}

// ---------------------------------------------------------------- commands

void TableDealer::warn(const QString& text) { room_.postWarning(QStringLiteral("Error"), text); }

void TableDealer::join(int, const std::optional<QString>& password)
{
    if (!def_.password.isEmpty() && (!password || *password != def_.password)) {
        room_.postEventInt(NotificationNames::tablePasswordRequired, def_.id);
        return;
    }
    const bool fresh = !subscribed_;
    subscribed_ = true;
    if (fresh) // the client registers the table before its first message
        service_.postActiveTables();
    sendDetails();
    kick();
}

void TableDealer::sendDetails()
{
    subscribed_ = true;
    send(QStringLiteral("tableInfo"), {{"table", tableJson()}});
    send(QStringLiteral("dealer"), {{"tips", tipsReceived_}, {"dealerIndex", dealerIndex_}});
    const int vs = viewerSeat();
    if (vs >= 0)
        sendPlayerStatus(vs);
}

void TableDealer::leave(int playerID)
{
    const int seat = seatOf(playerID);
    if (seat >= 0)
        changeStatus(playerID, seatStatus::leaveSeat);
    if (playerID == viewer())
        subscribed_ = false;
}

bool TableDealer::takeSeat(int playerID, int seat)
{
    if (playerID == 0) {
        warn(QStringLiteral("Please log in to take a seat."));
        return false;
    }
    if (!seatValid(seat)) {
        warn(QStringLiteral("This seat does not exist."));
        return false;
    }
    if (seatOf(playerID) >= 0) {
        warn(QStringLiteral("You are already seated at this table."));
        return false;
    }
    if (seats_[std::size_t(seat)].playerID != 0) {
        warn(QStringLiteral("This seat is taken."));
        return false;
    }
    if (room_.wallet().balance(playerID, def_.currencyID) < def_.minBuyIn) {
        warn(QStringLiteral("You do not have enough funds to sit at this table."));
        return false;
    }
    SeatState& s = seats_[std::size_t(seat)];
    s.playerID = playerID;
    s.name = service_.nameOf(playerID);
    s.computer = false;
    s.chips = 0;
    s.pendingChips = 0;
    s.status = seatStatus::needsChips;
    s.timeBank = service_.options.timeBankSeconds;
    if (playerID == viewer())
        subscribed_ = true;
    sendSeats();
    send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{playerID}}, {"amount", service_.options.buyInSeconds}});
    sendPlayerStatus(seat);
    return true;
}

bool TableDealer::buyChips(int playerID, qint64 amount)
{
    const int seat = seatOf(playerID);
    if (seat < 0) {
        warn(QStringLiteral("You are not seated at this table."));
        return false;
    }
    SeatState& s = seats_[std::size_t(seat)];
    const qint64 have = s.chips + s.pendingChips + (mirror_[std::size_t(seat)].dealt ? mirror_[std::size_t(seat)].stack - s.chips : 0);
    if (amount <= 0 || amount > kMaxAmount || have + amount > def_.maxBuyIn || (have == 0 && amount < def_.minBuyIn)) {
        warn(QStringLiteral("The buy-in must be between %1 and %2.").arg(def_.minBuyIn).arg(def_.maxBuyIn));
        return false;
    }
    if (!room_.wallet().debit(playerID, def_.currencyID, amount)) {
        warn(QStringLiteral("You do not have enough funds to sit at this table."));
        return false;
    }
    if (engine_.inProgress() && engine_.isDealt(seat))
        s.pendingChips += amount;
    else
        s.chips += amount;
    if (s.status == seatStatus::needsChips) {
        int others = 0;
        for (int i = 0; i < def_.seats; ++i)
            others += (i != seat && seats_[std::size_t(i)].status == seatStatus::playing && seats_[std::size_t(i)].chips > 0) ? 1 : 0;
        if (others >= 2 && (engine_.inProgress() || handsPlayed_ > 0)) {
            s.status = seatStatus::waitingBigBlind;
            send(QStringLiteral("postBigBlind"), {{"playerID", playerID}, {"value", true}});
        } else {
            s.status = seatStatus::playing;
        }
    }
    sendSeats();
    sendPlayerStatus(seat);
    send(QStringLiteral("tableChanged"));
    kick();
    return true;
}

void TableDealer::changeStatus(int playerID, int status)
{
    const int seat = seatOf(playerID);
    if (seat < 0) {
        warn(QStringLiteral("You are not seated at this table."));
        return;
    }
    SeatState& s = seats_[std::size_t(seat)];
    const bool inHand = engine_.inProgress() && engine_.inHand(seat);
    switch (status) {
    case seatStatus::leaveSeat:
        if (inHand) {
            s.status = seatStatus::leaving;
            if (engine_.actor() == seat)
                act(playerID, actionCode::fold, 0);
            else if (engine_.drawer() == seat)
                returnCards(playerID, handNumber_, {});
        } else {
            unseat(seat);
            sendSeats();
            send(QStringLiteral("tableChanged"));
            kick();
            return;
        }
        break;
    case seatStatus::sitOut:
        if (s.status != seatStatus::needsChips)
            s.status = seatStatus::sitOut;
        break;
    case seatStatus::playing:
        if (s.chips + s.pendingChips == 0 && !inHand) {
            s.status = seatStatus::needsChips;
            send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{playerID}}, {"amount", service_.options.buyInSeconds}});
        } else if (s.status != seatStatus::leaving) {
            s.status = seatStatus::playing;
            s.timeouts = 0;
        }
        break;
    default:
        warn(QStringLiteral("Unknown seat status."));
        break;
    }
    // The user's status always follows a status change, or the sit-out button stays dead.
    if (seats_[std::size_t(seat)].playerID != 0)
        sendPlayerStatus(seat);
    send(QStringLiteral("tableChanged"));
    kick();
}

bool TableDealer::act(int playerID, int action, qint64 amount)
{
    const int seat = seatOf(playerID);
    if (seat < 0) {
        warn(QStringLiteral("You are not seated at this table."));
        return false;
    }
    if (!engine_.inProgress() || engine_.actor() != seat) {
        warn(QStringLiteral("It is not your turn."));
        return false;
    }
    if (amount < 0 || amount > kMaxAmount) {
        warn(QStringLiteral("Invalid amount."));
        return false;
    }
    Action a;
    switch (action) {
    case actionCode::fold: a.type = ActionType::Fold; break;
    case actionCode::check: a.type = ActionType::Check; break;
    case actionCode::call: a.type = ActionType::Call; break;
    case actionCode::bet: a.type = ActionType::Bet; break;
    case actionCode::raise: a.type = ActionType::Raise; break;
    case actionCode::allIn: a.type = ActionType::AllIn; break;
    default:
        warn(QStringLiteral("Unknown action."));
        return false;
    }
    a.amount = amount;
    bool twice = true;
    for (int i = 0; i < def_.seats; ++i)
        if (engine_.inHand(i) && !(i == seat && a.type == ActionType::Fold))
            twice = twice && seats_[std::size_t(i)].runItTwice;
    engine_.setRunItTwice(twice && currentVariant() != game::tripleDraw27);
    return played(engine_.act(seat, a));
}

bool TableDealer::returnCards(int playerID, qint64 handNumber, const QList<int>& indexes)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || !engine_.inProgress() || engine_.drawer() != seat || handNumber != handNumber_) {
        warn(QStringLiteral("It is not your turn."));
        return false;
    }
    std::vector<int> idx(indexes.begin(), indexes.end());
    return played(engine_.draw(seat, idx));
}

bool TableDealer::played(ActionError error)
{
    if (error != ActionError::None) {
        warn(QString::fromLatin1(actionErrorText(error)));
        return false;
    }
    clock_.stop();
    ++turnSerial_;
    drain();
    return true;
}

void TableDealer::setRunItTwice(int playerID, bool on)
{
    const int seat = seatOf(playerID);
    if (seat < 0)
        return;
    seats_[std::size_t(seat)].runItTwice = on;
    send(QStringLiteral("runItTwice"), {{"playerID", playerID}, {"value", on}});
}

void TableDealer::postBigBlind(int playerID, qint64)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || seats_[std::size_t(seat)].status != seatStatus::waitingBigBlind)
        return;
    seats_[std::size_t(seat)].postBigBlind = true;
    send(QStringLiteral("postBigBlind"), {{"playerID", playerID}, {"value", false}});
    kick();
}

void TableDealer::askRabbitHunting(int playerID, qint64 handNumber)
{
    if (handNumber != handNumber_ || engine_.inProgress() || rabbitCards_.empty() || rabbitShown_)
        return;
    rabbitShown_ = true;
    send(QStringLiteral("rabbitRequested"), {{"playerID", playerID}});
    send(QStringLiteral("board"), {{"rabbit", cardsJson(rabbitCards_)}});
}

void TableDealer::tip(int playerID, qint64 value, bool upgrade)
{
    const int seat = seatOf(playerID);
    if (seat < 0)
        return;
    SeatState& s = seats_[std::size_t(seat)];
    if (engine_.inProgress() && engine_.isDealt(seat)) {
        warn(QStringLiteral("Tips can be given between hands."));
        return;
    }
    if (value <= 0 || value > s.chips) {
        warn(QStringLiteral("Invalid amount."));
        return;
    }
    s.chips -= value;
    room_.wallet().credit(TableService::houseAccount, def_.currencyID, value);
    tipsReceived_ += value;
    if (!upgrade)
        dealerIndex_ = dealerIndex_ % 21 + 1;
    send(QStringLiteral("dealer"), {{"tips", tipsReceived_}, {"dealerIndex", dealerIndex_}});
    send(QStringLiteral("dealerChat"), {{"text", QStringLiteral("Thank you for the tip, %1!").arg(s.name)}});
    sendSeats();
}

void TableDealer::showCards(int playerID, qint64 handNumber, int value)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || handNumber != handNumber_ || engine_.inProgress() || value != 1)
        return;
    Mirror& m = mirror_[std::size_t(seat)];
    if (!m.dealt || m.hole.empty() || m.shown)
        return;
    m.shown = true;
    send(QStringLiteral("cards"), {{"playerID", playerID}});
}

void TableDealer::setStraddle(int playerID, bool on)
{
    const int seat = seatOf(playerID);
    if (seat < 0 || def_.limitType == limits::fixedLimit)
        return;
    seats_[std::size_t(seat)].straddle = on;
    send(QStringLiteral("straddle"), {{"playerID", playerID}, {"value", on}});
}

void TableDealer::chat(int playerID, const QString& text)
{
    const QString t = text.trimmed().left(200);
    if (t.isEmpty() || playerID == 0)
        return;
    const int seat = seatOf(playerID);
    send(QStringLiteral("chat"), {{"playerID", playerID},
                                  {"name", seat >= 0 ? seats_[std::size_t(seat)].name : service_.nameOf(playerID)},
                                  {"text", t}});
}

void TableDealer::setPaused(bool paused)
{
    paused_ = paused;
    if (!paused)
        kick();
}

// ---------------------------------------------------------------- hand flow

int TableDealer::currentVariant() const
{
    if (def_.variant > 20 && !def_.rotation.isEmpty())
        return def_.rotation[rotationIndex_ % def_.rotation.size()].variant;
    return def_.variant;
}

int TableDealer::currentLimit() const
{
    if (def_.variant > 20 && !def_.rotation.isEmpty())
        return def_.rotation[rotationIndex_ % def_.rotation.size()].limitType;
    return def_.limitType;
}

TableRules TableDealer::rulesForHand() const
{
    TableRules r;
    r.game = gameFor(currentVariant());
    r.limit = limitFor(currentLimit());
    r.smallBlind = def_.smallBlind;
    r.bigBlind = def_.bigBlind;
    r.ante = def_.ante;
    r.smallBet = def_.bigBlind;
    r.bigBet = def_.bigBlind * 2;
    return r;
}

void TableDealer::kick()
{
    if (!engine_.inProgress() && !nextHandScheduled_)
        scheduleNextHand(0);
}

void TableDealer::scheduleNextHand(int delayMs)
{
    if (nextHandScheduled_)
        return;
    nextHandScheduled_ = true;
    QTimer::singleShot(delayMs, this, [this] {
        nextHandScheduled_ = false;
        betweenHands();
    });
}

int TableDealer::nextSeatIn(std::uint16_t mask, int from) const
{
    for (int k = 1; k <= kMaxSeats; ++k) {
        const int i = ((from < 0 ? -1 : from) + k + kMaxSeats) % kMaxSeats;
        if ((mask >> i) & 1u)
            return i;
    }
    return -1;
}

std::optional<int> TableDealer::predictBigBlind(std::uint16_t mask) const
{
    const int count = std::popcount(unsigned(mask));
    if (count < 2)
        return std::nullopt;
    const int b = nextSeatIn(mask, button_);
    const int sb = count == 2 ? b : nextSeatIn(mask, b);
    return nextSeatIn(mask, sb);
}

void TableDealer::betweenHands()
{
    if (engine_.inProgress())
        return;
    bool changed = false;
    for (int i = 0; i < def_.seats; ++i) {
        SeatState& s = seats_[std::size_t(i)];
        mirror_[std::size_t(i)].dealt = false;
        if (s.playerID == 0)
            continue;
        if (s.pendingChips > 0) {
            s.chips += s.pendingChips;
            s.pendingChips = 0;
            changed = true;
        }
        if (s.status == seatStatus::leaving) {
            unseat(i);
            changed = true;
            continue;
        }
        if (s.chips == 0 && s.status != seatStatus::needsChips) {
            changed = true;
            if (s.computer) {
                // A computer player rebuys from its bankroll, or leaves when it is gone.
                if (room_.wallet().debit(s.playerID, def_.currencyID, def_.maxBuyIn))
                    s.chips = def_.maxBuyIn;
                else
                    unseat(i);
            } else {
                s.status = seatStatus::needsChips;
                send(QStringLiteral("buyIn"), {{"playerIDs", QJsonArray{s.playerID}}, {"amount", service_.options.buyInSeconds}});
                sendPlayerStatus(i);
            }
        }
    }
    if (changed)
        sendSeats();
    startHand();
}

void TableDealer::startHand()
{
    if (paused_ || engine_.inProgress())
        return;
    std::uint16_t mask = 0;
    for (int i = 0; i < def_.seats; ++i) {
        const SeatState& s = seats_[std::size_t(i)];
        if (s.playerID != 0 && s.chips > 0 && s.status == seatStatus::playing)
            mask |= std::uint16_t(1u << i);
    }
    // Players waiting for the big blind come in when it reaches them, when they post it, or
    // when the table needs them to start.
    std::uint16_t posting = 0;
    for (int i = 0; i < def_.seats; ++i) {
        SeatState& s = seats_[std::size_t(i)];
        if (s.playerID == 0 || s.chips <= 0 || s.status != seatStatus::waitingBigBlind)
            continue;
        const std::uint16_t with = std::uint16_t(mask | (1u << i));
        const bool isBigBlind = predictBigBlind(with) == i;
        if (std::popcount(unsigned(mask)) < 2 || isBigBlind || s.postBigBlind) {
            if (!isBigBlind && s.postBigBlind && std::popcount(unsigned(mask)) >= 2)
                posting |= std::uint16_t(1u << i);
            s.status = seatStatus::playing;
            s.postBigBlind = false;
            mask = with;
            // He is dealt in now: the offer to post the big blind early is over.
            if (!s.computer)
                send(QStringLiteral("postBigBlind"), {{"playerID", s.playerID}, {"value", false}});
            sendPlayerStatus(i);
        }
    }
    if (std::popcount(unsigned(mask)) < 2)
        return;

    // Mixed tables rotate their game every few hands.
    if (def_.variant > 20 && !def_.rotation.isEmpty() && handsInGame_ >= std::max(1, def_.rotationHands)) {
        handsInGame_ = 0;
        rotationIndex_ = (rotationIndex_ + 1) % int(def_.rotation.size());
        send(QStringLiteral("variant"), {{"value", currentVariant()}, {"limitType", currentLimit()}});
    }

    button_ = nextSeatIn(mask, button_);
    HandSetup setup;
    previousHandNumber_ = handNumber_;
    handNumber_ = service_.nextHandNumber();
    setup.handNumber = int(handNumber_);
    setup.button = button_;
    for (int i = 0; i < def_.seats; ++i) {
        const bool in = (mask >> i) & 1u;
        setup.seats[std::size_t(i)].occupied = in;
        setup.seats[std::size_t(i)].stack = in ? seats_[std::size_t(i)].chips : 0;
        setup.seats[std::size_t(i)].postsBigBlind = (posting >> i) & 1u;
    }
    if (const auto bb = predictBigBlind(mask)) {
        const int utg = nextSeatIn(mask, *bb);
        setup.straddle = utg >= 0 && seats_[std::size_t(utg)].straddle && currentLimit() != limits::fixedLimit;
    }
    bool twice = true;
    for (int i = 0; i < def_.seats; ++i)
        if ((mask >> i) & 1u)
            twice = twice && seats_[std::size_t(i)].runItTwice;
    setup.runItTwice = twice && currentVariant() != game::tripleDraw27;
    setup.seed = service_.nextSeed();
    if (nextDeck_) {
        setup.stackedCards = *nextDeck_;
        nextDeck_.reset();
    }

    engine_ = HandEngine(rulesForHand());
    board_[0].clear();
    board_[1].clear();
    boardCount_ = 1;
    pots_ = QJsonArray();
    shares_.clear();
    pendingStatus_ = -1;
    atShowdown_ = false;
    rabbitCards_.clear();
    rabbitShown_ = false;
    turnSeat_ = -1;
    for (auto& m : mirror_)
        m = Mirror{};
    paidOut_ = 0;
    for (int i = 0; i < kMaxSeats; ++i)
        dealtPlayers_[std::size_t(i)] = ((mask >> i) & 1u) ? seats_[std::size_t(i)].playerID : 0;
    const int vs = viewerSeat();
    recording_ = vs >= 0 && ((mask >> vs) & 1u);
    recordSeat_ = recording_ ? vs : -1;
    recordPlayer_ = recording_ ? viewer() : 0;
    if (recording_) {
        record_ = HandRecord{};
        record_.handNumber = handNumber_;
        record_.tableID = def_.id;
        record_.tableName = def_.name;
        record_.variant = currentVariant();
        record_.maxPlayers = def_.seats;
        record_.time = QDateTime::currentMSecsSinceEpoch();
        record_.startInfo = tableJson();
        recordStartChips_ = seats_[std::size_t(vs)].chips;
    }
    if (!engine_.start(setup)) {
        recording_ = false;
        recordSeat_ = -1;
        return;
    }
    ++handsInGame_;
    drain();
}

void TableDealer::drain()
{
    const auto events = engine_.takeEvents();
    for (const HandEvent& e : events)
        handle(e);
    afterEvents();
}

void TableDealer::handle(const HandEvent& event)
{
    if (const auto* e = std::get_if<HandStartedEvent>(&event)) {
        for (int i = 0; i < kMaxSeats; ++i) {
            Mirror& m = mirror_[std::size_t(i)];
            m.dealt = (e->dealtSeats >> i) & 1u;
            m.stack = e->stacks[std::size_t(i)];
        }
        button_ = e->button;
        send(QStringLiteral("reset"));
    } else if (const auto* e = std::get_if<StreetStartedEvent>(&event)) {
        const int status = statusForStreet(e->street);
        if (e->street == Street::Flop || e->street == Street::Turn || e->street == Street::River)
            pendingStatus_ = status; // sent after the board
        else if (e->street == Street::Showdown)
            atShowdown_ = true;
        else
            send(QStringLiteral("gameStatus"), {{"status", status}});
    } else if (const auto* e = std::get_if<BlindPostedEvent>(&event)) {
        Mirror& m = mirror_[std::size_t(e->seat)];
        m.bet += e->amount;
        m.stack = e->stack;
        m.allIn = e->allIn;
        static const int codes[] = {actionCode::ante, actionCode::smallBlind, actionCode::bigBlind, actionCode::straddle,
                                    actionCode::deadBlind};
        send(QStringLiteral("acted"), {{"playerID", seats_[std::size_t(e->seat)].playerID},
                                       {"value", e->amount},
                                       {"action", codes[int(e->kind)]}});
    } else if (const auto* e = std::get_if<HoleCardsDealtEvent>(&event)) {
        mirror_[std::size_t(e->seat)].hole = e->cards;
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->cards);
        send(QStringLiteral("cards"), {{"playerID", seats_[std::size_t(e->seat)].playerID}});
    } else if (const auto* e = std::get_if<TurnToActEvent>(&event)) {
        turnSeat_ = e->seat;
        turnIsDraw_ = false;
        send(QStringLiteral("turn"), {{"turn", turnJson(e->seat, e->limits, false)}});
    } else if (const auto* e = std::get_if<ActionTakenEvent>(&event)) {
        Mirror& m = mirror_[std::size_t(e->seat)];
        m.bet = e->action.totalBet;
        m.stack = e->stack;
        m.allIn = e->action.allIn;
        if (e->action.type == ActionType::Fold)
            m.folded = true;
        turnSeat_ = -1;
        send(QStringLiteral("acted"), {{"playerID", seats_[std::size_t(e->seat)].playerID},
                                       {"value", e->action.added},
                                       {"amount", e->action.totalBet},
                                       {"action", actionCodeFor(e->action)}});
    } else if (const auto* e = std::get_if<UncalledBetReturnedEvent>(&event)) {
        Mirror& m = mirror_[std::size_t(e->seat)];
        m.bet -= e->amount;
        m.stack = e->stack;
        m.allIn = m.stack == 0;
        send(QStringLiteral("players"), {{"playerID", seats_[std::size_t(e->seat)].playerID}, {"value", e->amount}});
    } else if (const auto* e = std::get_if<BetsCollectedEvent>(&event)) {
        for (auto& m : mirror_)
            m.bet = 0;
        pots_ = QJsonArray();
        for (std::size_t p = 0; p < e->pots.size(); ++p)
            pots_.append(QJsonObject{{"amount", e->pots[p].amount}, {"index", int(p)}});
        send(QStringLiteral("collected"));
        send(QStringLiteral("pots"));
    } else if (const auto* e = std::get_if<BoardDealtEvent>(&event)) {
        board_[e->board & 1] = e->fullBoard;
        if (e->board == 1) {
            boardCount_ = 2;
        }
        send(QStringLiteral("board"));
        if (pendingStatus_ >= 0 && e->board == 0) {
            send(QStringLiteral("gameStatus"), {{"status", pendingStatus_}});
            pendingStatus_ = -1;
        }
        const int vs = viewerSeat();
        if (vs >= 0 && mirror_[std::size_t(vs)].dealt && !mirror_[std::size_t(vs)].folded)
            send(QStringLiteral("strength"));
    } else if (std::get_if<RunOutPendingEvent>(&event)) {
        // not used: run-outs are dealt at once
    } else if (const auto* e = std::get_if<DrawRequestedEvent>(&event)) {
        turnSeat_ = e->seat;
        turnIsDraw_ = true;
        send(QStringLiteral("drawTurn"), {{"playerID", seats_[std::size_t(e->seat)].playerID},
                                          {"seconds", service_.options.turnSeconds}});
    } else if (const auto* e = std::get_if<CardsReplacedEvent>(&event)) {
        mirror_[std::size_t(e->seat)].hole = e->hand;
        if (e->seat == recordSeat_)
            record_.cards = cardsToString(e->hand);
        turnSeat_ = -1;
        send(QStringLiteral("cards"), {{"playerID", seats_[std::size_t(e->seat)].playerID},
                                       {"value", int(e->indexes.size())},
                                       {"draw", true}});
    } else if (const auto* e = std::get_if<HandShownEvent>(&event)) {
        Mirror& m = mirror_[std::size_t(e->seat)];
        m.shown = true;
        m.hole = e->cards;
        if (!e->values.empty())
            m.strength = e->values.front().description();
        send(QStringLiteral("cards"), {{"playerID", seats_[std::size_t(e->seat)].playerID}, {"shown", true}});
    } else if (const auto* e = std::get_if<PotWonEvent>(&event)) {
        for (const Payout& p : e->winners)
            mirror_[std::size_t(p.seat)].stack += p.amount;
        shares_.push_back(PotShare{e->pot, e->board, e->amount, e->winners, e->description});
    } else if (const auto* e = std::get_if<HandEndedEvent>(&event)) {
        finishHand(*e);
    }
}

void TableDealer::finishHand(const HandEndedEvent& ended)
{
    turnSeat_ = -1;
    clock_.stop();
    ++turnSerial_;
    for (int i = 0; i < kMaxSeats; ++i)
        if (mirror_[std::size_t(i)].dealt) {
            mirror_[std::size_t(i)].stack = ended.stacks[std::size_t(i)];
            seats_[std::size_t(i)].chips = ended.stacks[std::size_t(i)];
        }
    if (atShowdown_)
        send(QStringLiteral("gameStatus"), {{"status", 5}});
    const int vs = viewerSeat();
    if (vs >= 0 && !ended.showdown && mirror_[std::size_t(vs)].dealt && !mirror_[std::size_t(vs)].folded)
        send(QStringLiteral("showCards"), {{"playerID", viewer()}, {"value", service_.options.showCardsSeconds}});

    // Pots as they are paid: run it twice splits each pot between the two boards.
    const bool twice = std::any_of(shares_.begin(), shares_.end(), [](const PotShare& s) { return s.board == 1; });
    QJsonArray pots;
    QJsonArray winners;
    QStringList lines;
    for (const PotShare& s : shares_) {
        const int index = int(pots.size());
        pots.append(QJsonObject{{"amount", s.amount}, {"index", s.pot}, {"r2t", twice}, {"second", s.board == 1}});
        for (const Payout& p : s.winners) {
            winners.append(QJsonObject{{"playerID", seats_[std::size_t(p.seat)].playerID},
                                       {"amount", p.amount},
                                       {"pot", index},
                                       {"second", s.board == 1}});
            QString line = QStringLiteral("%1 wins %2").arg(seats_[std::size_t(p.seat)].name, moneyText(p.amount));
            if (!s.description.isEmpty())
                line += QStringLiteral(" with ") + s.description;
            lines << line;
        }
    }
    if (!shares_.empty())
        pots_ = pots;
    send(QStringLiteral("winners"), {{"winners", winners}, {"message", lines.join(QStringLiteral("\n"))}});
    // Each payout as chips moving from the pot to the winner's seat.
    for (const PotShare& s : shares_)
        for (const Payout& p : s.winners)
            send(QStringLiteral("chipsFromPot"), {{"playerID", seats_[std::size_t(p.seat)].playerID}, {"value", p.amount}});

    if (!ended.showdown && currentVariant() != game::tripleDraw27) {
        rabbitCards_ = engine_.rabbitHunt();
        if (!rabbitCards_.empty() && vs >= 0)
            send(QStringLiteral("rabbitAvailable"), {{"value", true}});
    }
    if (recording_ && recordSeat_ >= 0) {
        record_.board = cardsToString(board_[0]);
        record_.result = ended.stacks[std::size_t(recordSeat_)] - recordStartChips_;
        record_.details = lines.join(QStringLiteral("; "));
        service_.recordHand(recordPlayer_, record_);
    }
    recording_ = false;
    recordSeat_ = -1;
    ++handsPlayed_;
    syncDirectory();
    // The players' chips at the table changed: they are saved with their balances.
    for (int i = 0; i < def_.seats; ++i)
        if (mirror_[std::size_t(i)].dealt && !seats_[std::size_t(i)].computer)
            room_.scheduleSave();
    for (int i = 0; i < def_.seats; ++i)
        if (seats_[std::size_t(i)].timeBank < service_.options.timeBankSeconds)
            seats_[std::size_t(i)].timeBank = std::min(service_.options.timeBankSeconds, seats_[std::size_t(i)].timeBank + 2);
    scheduleNextHand(room_.actionDelay() * 5);
}

void TableDealer::afterEvents()
{
    if (!engine_.inProgress())
        return;
    const int seat = engine_.actor() >= 0 ? engine_.actor() : engine_.drawer();
    if (seat < 0)
        return;
    turnStarted(seat, engine_.actor() < 0);
}

void TableDealer::turnStarted(int seat, bool draw)
{
    SeatState& s = seats_[std::size_t(seat)];
    const qint64 serial = ++turnSerial_;
    if (s.status == seatStatus::leaving || s.playerID == 0) {
        QTimer::singleShot(0, this, [this, serial, seat, draw] {
            if (serial != turnSerial_)
                return;
            if (draw)
                returnCards(seats_[std::size_t(seat)].playerID, handNumber_, {});
            else
                act(seats_[std::size_t(seat)].playerID, actionCode::fold, 0);
        });
        return;
    }
    if (s.computer) {
        QTimer::singleShot(room_.actionDelay(), this, [this, serial, draw] {
            if (draw)
                botDraw(serial);
            else
                botAct(serial);
        });
        return;
    }
    secondsLeft_ = service_.options.turnSeconds;
    inTimeBank_ = false;
    clock_.start(std::max(1, service_.options.tickMs));
}

void TableDealer::tick()
{
    if (turnSeat_ < 0 || !engine_.inProgress()) {
        clock_.stop();
        return;
    }
    SeatState& s = seats_[std::size_t(turnSeat_)];
    --secondsLeft_;
    send(QStringLiteral("tick"), {{"playerID", s.playerID}, {"value", std::max(0, secondsLeft_)}, {"timebank", inTimeBank_}});
    if (secondsLeft_ > 0)
        return;
    if (!inTimeBank_ && s.timeBank > 0) {
        inTimeBank_ = true;
        secondsLeft_ = s.timeBank;
        s.timeBank = 0;
        send(QStringLiteral("turnTime"), {{"playerID", s.playerID}, {"value", secondsLeft_}});
        return;
    }
    timeout();
}

void TableDealer::timeout()
{
    clock_.stop();
    const int seat = turnSeat_;
    if (seat < 0)
        return;
    SeatState& s = seats_[std::size_t(seat)];
    ++s.timeouts;
    const int id = s.playerID;
    if (turnIsDraw_) {
        returnCards(id, handNumber_, {});
        return;
    }
    const bool canCheck = engine_.limits().canCheck;
    act(id, canCheck ? actionCode::check : actionCode::fold, 0);
    if (!canCheck && seatOf(id) >= 0 && seats_[std::size_t(seat)].status == seatStatus::playing) {
        seats_[std::size_t(seat)].status = seatStatus::sitOut;
        sendPlayerStatus(seat);
    }
}

void TableDealer::botAct(qint64 serial)
{
    if (serial != turnSerial_ || !engine_.inProgress() || engine_.actor() < 0)
        return;
    const int seat = engine_.actor();
    SeatState& s = seats_[std::size_t(seat)];
    const ActionLimits l = engine_.limits();
    std::uniform_real_distribution<double> uni(0.0, 1.0);
    const double r = uni(s.rng);

    // How good the hand looks: the made hand once the board has cards, the hole cards before.
    double strength = 0;
    const CardList& hole = engine_.holeCards(seat);
    if (currentVariant() == game::tripleDraw27) {
        int low = 0;
        for (const Card& c : hole)
            low += c.rank <= 8 ? 1 : 0;
        strength = low / 5.0;
    } else if (engine_.board(0).size() >= 3) {
        const HandValue v = engine_.handValue(seat, 0);
        strength = v.valid ? 0.15 + int(v.category) / 8.0 * 0.85 : 0.3;
    } else if (hole.size() >= 2) {
        int hi = 0, lo = 15;
        bool pair = false;
        for (std::size_t i = 0; i < hole.size(); ++i) {
            hi = std::max<int>(hi, hole[i].rank);
            lo = std::min<int>(lo, hole[i].rank);
            for (std::size_t j = i + 1; j < hole.size(); ++j)
                pair = pair || hole[i].rank == hole[j].rank;
        }
        strength = pair ? 0.55 + hi / 40.0 : (hi + lo) / 32.0;
    }
    strength = std::clamp(strength + (uni(s.rng) - 0.5) * 0.2, 0.0, 1.0);

    Action a;
    auto raiseAmount = [&] {
        if (r < 0.06)
            return l.allInTo;
        const double f = std::pow(uni(s.rng), 3.0);
        return std::clamp<Chips>(l.minRaiseTo + Chips(double(l.maxRaiseTo - l.minRaiseTo) * f), l.minRaiseTo, l.maxRaiseTo);
    };
    if (l.canCheck) {
        if (l.canRaise && strength > 0.55 && r < 0.5) {
            a.type = l.isBet ? ActionType::Bet : ActionType::Raise;
            a.amount = raiseAmount();
        } else {
            a.type = ActionType::Check;
        }
    } else {
        const double price = double(l.callAmount) / double(std::max<Chips>(1, l.pot + l.callAmount));
        if (l.canRaise && strength > 0.72 && r < 0.45) {
            a.type = ActionType::Raise;
            a.amount = raiseAmount();
        } else if (strength > price * 1.3 || r < 0.12) {
            a.type = ActionType::Call;
        } else {
            a.type = ActionType::Fold;
        }
    }
    if (a.type == ActionType::Raise && l.isBet)
        a.type = ActionType::Bet;
    int code = actionCode::fold;
    switch (a.type) {
    case ActionType::Check: code = actionCode::check; break;
    case ActionType::Call: code = actionCode::call; break;
    case ActionType::Bet: code = actionCode::bet; break;
    case ActionType::Raise: code = actionCode::raise; break;
    case ActionType::AllIn: code = actionCode::allIn; break;
    case ActionType::Fold: code = actionCode::fold; break;
    }
    if (!act(s.playerID, code, a.amount)) // cannot happen with the limits above; never stall the table
        act(s.playerID, l.canCheck ? actionCode::check : actionCode::fold, 0);
}

void TableDealer::botDraw(qint64 serial)
{
    if (serial != turnSerial_ || !engine_.inProgress() || engine_.drawer() < 0)
        return;
    const int seat = engine_.drawer();
    const CardList& hole = engine_.holeCards(seat);
    QList<int> discard;
    for (int i = 0; i < int(hole.size()); ++i) {
        bool dup = false;
        for (int j = 0; j < i; ++j)
            dup = dup || hole[std::size_t(j)].rank == hole[std::size_t(i)].rank;
        if (hole[std::size_t(i)].rank > 8 || dup)
            discard.append(i);
    }
    returnCards(seats_[std::size_t(seat)].playerID, handNumber_, discard);
}

// ---------------------------------------------------------------- messages

int TableDealer::viewer() const { return room_.sessionPlayerID().value_or(0); }

int TableDealer::viewerSeat() const { return seatOf(viewer()); }

bool TableDealer::wantsMessages() const { return subscribed_ || recording_; }

void TableDealer::send(const QString& op, QJsonObject fields)
{
    if (!wantsMessages())
        return;
    fields.insert(QStringLiteral("type"), QStringLiteral("game"));
    fields.insert(QStringLiteral("op"), op);
    fields.insert(QStringLiteral("tableID"), def_.id);
    fields.insert(QStringLiteral("info"), infoJson());
    if (subscribed_)
        room_.post(fields);
    if (recording_)
        record_.messages.append(fields);
}

void TableDealer::sendSeats()
{
    syncDirectory();
    send(QStringLiteral("seats"));
}

void TableDealer::sendPlayerStatus(int seat)
{
    const SeatState& s = seats_[std::size_t(seat)];
    if (s.playerID == 0)
        return;
    send(QStringLiteral("playerStatus"), {{"playerID", s.playerID}, {"status", s.status}});
}

QJsonObject TableDealer::tableJson() const
{
    return {{"name", def_.name},
            {"variant", def_.variant},
            {"limitType", def_.limitType},
            {"currencyID", def_.currencyID},
            {"seats", def_.seats},
            {"minBuyIn", def_.minBuyIn},
            {"maxBuyIn", def_.maxBuyIn},
            {"speed", def_.speed},
            {"smallBlind", def_.smallBlind},
            {"bigBlind", def_.bigBlind},
            {"straddle", def_.limitType != limits::fixedLimit}};
}

QJsonObject TableDealer::playerJson(int seat) const
{
    const SeatState& s = seats_[std::size_t(seat)];
    QJsonObject p{{"seat", seat}, {"playerID", s.playerID}};
    if (s.playerID == 0)
        return p;
    const Mirror& m = mirror_[std::size_t(seat)];
    p.insert(QStringLiteral("name"), s.name);
    p.insert(QStringLiteral("chips"), m.dealt ? m.stack : s.chips);
    p.insert(QStringLiteral("bet"), m.dealt ? m.bet : 0);
    p.insert(QStringLiteral("status"), s.status);
    p.insert(QStringLiteral("r2t"), s.runItTwice);
    p.insert(QStringLiteral("dealer"), seat == button_);
    if (s.computer)
        p.insert(QStringLiteral("computer"), true);
    if (m.dealt) {
        p.insert(QStringLiteral("folded"), m.folded);
        p.insert(QStringLiteral("allIn"), m.allIn);
        const bool visible = m.shown || (s.playerID == viewer() && s.playerID != 0);
        // A folded hand stays on the table face down until the hand ends.
        if (!m.hole.empty()) {
            if (visible)
                p.insert(QStringLiteral("cards"), cardsJson(m.hole));
            else
                p.insert(QStringLiteral("backs"), int(m.hole.size()));
        }
        if (visible && !m.hole.empty()) {
            QString strength = m.strength;
            if (strength.isEmpty() && engine_.inProgress() && currentVariant() != game::tripleDraw27 && engine_.board(0).size() >= 3)
                strength = engine_.handValue(seat, 0).description();
            if (!strength.isEmpty())
                p.insert(QStringLiteral("strength"), strength);
        }
    }
    return p;
}

QJsonObject TableDealer::infoJson() const
{
    QJsonArray players;
    for (int i = 0; i < def_.seats; ++i)
        players.append(playerJson(i));
    QJsonObject info{{"tableID", def_.id},
                     {"handNumber", handNumber_},
                     {"variant", currentVariant()},
                     {"limitType", currentLimit()},
                     {"smallBlind", def_.smallBlind},
                     {"bigBlind", def_.bigBlind},
                     {"button", button_},
                     {"players", players},
                     {"pots", pots_}};
    if (previousHandNumber_ > 0)
        info.insert(QStringLiteral("previousHandNumber"), previousHandNumber_);
    if (boardCount_ == 2) {
        // The cards both runs share, then each run's board.
        std::size_t common = 0;
        while (common < board_[0].size() && common < board_[1].size() && board_[0][common] == board_[1][common])
            ++common;
        info.insert(QStringLiteral("board"), cardsJson(std::span<const Card>(board_[0].data(), common)));
        info.insert(QStringLiteral("board1"), cardsJson(board_[0]));
        info.insert(QStringLiteral("board2"), cardsJson(board_[1]));
    } else {
        info.insert(QStringLiteral("board"), cardsJson(board_[0]));
    }
    return info;
}

QJsonObject TableDealer::turnJson(int seat, const ActionLimits& l, bool draw) const
{
    QJsonObject t{{"playerID", seats_[std::size_t(seat)].playerID},
                  {"handNumber", handNumber_},
                  {"seconds", service_.options.turnSeconds},
                  {"draw", draw}};
    t.insert(QStringLiteral("canCheck"), l.canCheck);
    t.insert(QStringLiteral("canRaise"), l.canRaise);
    t.insert(QStringLiteral("isBet"), l.isBet);
    t.insert(QStringLiteral("callIsAllIn"), l.callIsAllIn);
    t.insert(QStringLiteral("currentBet"), l.currentBet);
    t.insert(QStringLiteral("playerBet"), l.playerBet);
    t.insert(QStringLiteral("stack"), l.stack);
    t.insert(QStringLiteral("callAmount"), l.callAmount);
    t.insert(QStringLiteral("minRaiseTo"), l.minRaiseTo);
    t.insert(QStringLiteral("maxRaiseTo"), l.maxRaiseTo);
    t.insert(QStringLiteral("allInTo"), l.allInTo);
    t.insert(QStringLiteral("potRaiseTo"), l.potRaiseTo);
    t.insert(QStringLiteral("pot"), l.pot);
    t.insert(QStringLiteral("betUnit"), l.betUnit);
    t.insert(QStringLiteral("raisesLeft"), l.raisesLeft);
    t.insert(QStringLiteral("allInOnly"), l.allInOnly());
    t.insert(QStringLiteral("callOnly"), l.callOnly());
    t.insert(QStringLiteral("callOrAllIn"), l.callOrAllIn());
    return t;
}

QString TableDealer::moneyText(qint64 amount) const
{
    const accounts::CurrencyDef* currency = room_.accountStore().currency(def_.currencyID);
    const int multiplier = currency ? std::max(1, currency->multiplier) : 1;
    int decimals = 0;
    for (int m = multiplier; m >= 10; m /= 10)
        ++decimals;
    const QLocale english(QLocale::English);
    const QString number = decimals == 0 ? english.toString(amount) : english.toString(double(amount) / multiplier, 'f', decimals);
    return (currency ? currency->symbol : QString()) + number;
}

} // namespace room::table
