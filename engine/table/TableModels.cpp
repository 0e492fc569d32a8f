/*
 * Answers what a poker table's window needs to draw: card and hand texts, seat lookups, chip
 * amounts and the yes/no questions that decide which buttons appear. TableInfo finds players by
 * ID, with ID 0 standing for an empty seat. ActiveTableState combines those lookups with the game
 * status and the table's settings, and has to cope with info or the status not being there yet.
 * Amounts stay in whole units until they are written out, when they are divided by the currency's
 * multiplier.
 */
#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/account/UserManager.h"
#include "engine/protocol/Wire.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/ChatWire.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWords.h"
#include "engine/table/LobbyTable.h"
#include "engine/account/User.h"

#include <QMetaMethod>

// The order of the tests is the priority: an active seat gets the active frame even if it is
// folded or disconnected. Folded, sitting out and disconnected share one frame.
QString Player::backgroundImageNameFor(const Player& player, bool isActive)
{
    if (isActive)
        return QStringLiteral("player_frame_active");
    const wire::SeatStatus status = player.status.ordinal;
    if (player.isFolded || status == PlayerStatus::sitOut || status == PlayerStatus::disconnected)
        return QStringLiteral("player_frame_folded");
    return QStringLiteral("player_frame_default");
}

QChar Card::rankLetter(int number) { return QChar::fromLatin1(wire::rankLetter(number)); }

QChar Card::suitLetter(int type) { return QChar::fromLatin1(wire::suitLetter(type)); }

QString Card::text() const
{
    if (number < 2 || number > 14 || type < 0 || type > 3)
        return QStringLiteral("??");
    return QString(rankLetter(number)) + suitLetter(type);
}

// The last character is the suit and what stands before it the rank, so " 10H " is trimmed and
// lowered to "10h" and splits into "10" and "h". Text that cannot be read gives a default-made
// Card, not an error.
Card Card::fromText(const QString& t)
{
    const QString s = t.trimmed().toLower();
    if (s.size() < 2 || s.size() > 3)
        return {};
    const QString rank = s.left(s.size() - 1);
    const int suit = wire::suitOfLetter(s.back().toLatin1());
    // Stays 0 for a two-character rank other than "10", so a text such as "12h" is refused by the
    // test below.
    int number = 0;
    if (rank == QLatin1String("10"))
        number = 10;
    else if (rank.size() == 1)
        number = wire::rankOfLetter(rank.front().toLatin1());
    if (suit < 0 || number < 2)
        return {};
    return Card(suit, number, true);
}

// Replaces the whole list, whatever its length; nothing of the old cards is merged in.
void applyUnfoldItemsFrom(QList<Card>& list, const QList<Card>& other)
{
    list = other;
}

QString HandStrength::text() const
{
    // A description wins over the numeric type, which is used only when there is none.
    if (!description.isEmpty())
        return HandWords::localized(description);
    // Indexed by type, so the order must match the type numbers: 0 is the high card, 6 the full
    // house, 8 the straight flush. A new entry also needs the range check below widened.
    static const char* names[] = {"HAND.HIGH_CARD", "HAND.PAIR", "HAND.TWO_PAIR", "HAND.THREE_OF_A_KIND", "HAND.STRAIGHT",
                                  "HAND.FLUSH", "HAND.FULL_HOUSE", "HAND.FOUR_OF_A_KIND", "HAND.STRAIGHT_FLUSH"};
    return (type >= 0 && type <= 8) ? String::clean(QLatin1String(names[type])) : QString();
}

// Sets the seat and the status alone; the player ID keeps its default.
std::shared_ptr<Player> Player::empty(int seat)
{
    auto p = std::make_shared<Player>();
    p->seatNumber = seat;
    p->status = PlayerStatus::empty;
    return p;
}

// Index 0 gives ID 1000, the name "Player 1" and seat 0: the name counts from 1, the seat from 0.
std::shared_ptr<Player> Player::createMock(int index)
{
    auto p = std::make_shared<Player>();
    p->playerID = 1000 + index;
    p->playerName = QStringLiteral("Player %1").arg(index + 1);
    p->seatNumber = index;
    p->chips = 10000;
    return p;
}

// Seats are numbered from 0 to num - 1; a num of zero or less gives an empty list.
QList<std::shared_ptr<Player>> Player::generate(int num)
{
    QList<std::shared_ptr<Player>> list;
    for (int i = 0; i < num; ++i)
        list.append(empty(i));
    return list;
}

std::shared_ptr<Player> TableInfo::player(int userID) const
{
    // Empty seats carry ID 0, so without this test a search for 0 would return the first of them
    // as if it were a player.
    if (userID == 0)
        return nullptr;
    for (const auto& p : players)
        if (p && p->playerID == userID)
            return p;
    return nullptr;
}

// Returns the position in the players list, which is not read from the player's own seatNumber.
std::optional<int> TableInfo::seatIndex(int playerID) const
{
    if (playerID == 0)
        return std::nullopt;
    for (int i = 0; i < players.size(); ++i)
        if (players[i] && players[i]->playerID == playerID)
            return i;
    return std::nullopt;
}

// Null when the current user has no seat here or the current ID is 0, so callers test the result
// before using it.
std::shared_ptr<Player> TableInfo::myPlayer() const { return player(UserManager::shared()->currentUserID()); }

// An empty optional has two causes that the caller cannot tell apart: the user is not seated, or
// his cards are not set.
std::optional<QList<Card>> TableInfo::myCards() const
{
    const auto me = myPlayer();
    return me ? me->cards : std::nullopt;
}

int TableInfo::playersCount() const
{
    int n = 0;
    for (const auto& p : players)
        n += (p && p->playerID != 0) ? 1 : 0;
    return n;
}

// Bets still in front of the players count along with the pots: pots of 300 and 150 with two bets
// of 50 give 550.
qint64 TableInfo::totalPot() const
{
    qint64 sum = 0;
    for (const auto& pot : pots)
        sum += pot.amount;
    for (const auto& p : players)
        if (p)
            sum += p->betAmount;
    return sum;
}

QString GameStatusType::stringValue() const
{
    switch (rawValue) {
    case waiting: return QStringLiteral("Waiting");
    case preflop: return QStringLiteral("Pre-flop");
    case flop: return QStringLiteral("Flop");
    case turn: return QStringLiteral("Turn");
    case river: return QStringLiteral("River");
    case showdown: return QStringLiteral("Showdown");
    case handOver: return QStringLiteral("Hand over");
    case secondBet: return QStringLiteral("Second bet");
    case firstDraw: return QStringLiteral("First draw");
    case thirdBet: return QStringLiteral("Third bet");
    case secondDraw: return QStringLiteral("Second draw");
    case thirdDraw: return QStringLiteral("Third draw");
    case finalBet: return QStringLiteral("Final bet");
    default: return QString();
    }
}

// A key missing from the map leaves its field at zero, false or empty, so a partial record still
// loads.
HandHistory::HandHistory(const QVariantMap& m)
    : handNumber(m.value(QStringLiteral("handNumber")).toLongLong()),
      tableID(m.value(QStringLiteral("tableID")).toInt()),
      tableName(m.value(QStringLiteral("tableName")).toString()),
      cards(m.value(QStringLiteral("cards")).toString()),
      board(m.value(QStringLiteral("board")).toString()),
      variant(m.value(QStringLiteral("variant")).toInt()),
      details(m.value(QStringLiteral("details")).toString()),
      result(m.value(QStringLiteral("result")).toLongLong()),
      time(m.value(QStringLiteral("time")).toLongLong()),
      winnerLines(QJsonArray::fromVariantList(m.value(QStringLiteral("lines")).toList())),
      currencyID(m.value(QStringLiteral("currencyID")).toInt()),
      tournament(m.value(QStringLiteral("tournament")).toBool())
{
}

QString HandHistory::detailsText() const
{
    // Without winner lines the stored text is used as it is. Otherwise the message is put together
    // anew, with amounts written in this hand's own currency, or in chips for a tournament hand.
    if (winnerLines.isEmpty())
        return details;
    return ChatWire::winnersMessageFrom(
        QJsonObject{{"message", details}, {"lines", winnerLines}},
        [this](qint64 units) { return tableChipsText(units, currencyID, tournament); }, QStringLiteral("; "));
}

QString PlayerTurnChange::callAmountText(const Currency& currency, qint64 bet) const
{
    // What is still owed, never below zero: 200 to match with 50 already bet leaves 150, shown as
    // 1.5 at a multiplier of 100. A multiplier of zero or less shows the units undivided.
    const qint64 due = std::max<qint64>(0, betToMatch - bet);
    return CurrencyManager::manager()->format(currency.multiplier > 0 ? double(due) / currency.multiplier : double(due), currency);
}

// The ID and name are copied once here; without a summary both keep their defaults.
ActiveTableModel::ActiveTableModel(const std::shared_ptr<LobbyTable>& s)
{
    summary = s;
    if (s) {
        tableID = s->tableID;
        tableName = s->name;
    }
}

// QObject keeps isSignalConnected protected, so other classes need this member to learn whether
// anyone listens to warningReceived.
bool ActiveTableModel::hearsWarnings() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ActiveTableModel::warningReceived));
}

// A tournament table counts in chips, so its currencyID is ignored: the skin's first currency
// marked isTourney is taken, or a plain "Chips" currency made here if the skin has none.
Currency tableChipsCurrency(int currencyID, bool tournament)
{
    if (!tournament)
        return Skin::shared()->currency(currencyID);
    for (const Currency& c : Skin::shared()->currencies())
        if (c.isTourney)
            return c;
    Currency chips;
    chips.displayName = QStringLiteral("Chips");
    chips.chipFormatFlag = true;
    chips.isTourney = true;
    return chips;
}

QString tableChipsText(qint64 units, int currencyID, bool tournament, bool compact)
{
    const Currency currency = tableChipsCurrency(currencyID, tournament);
    // Guards the division: 2500 units at a multiplier of 100 become 25, and a currency without a
    // positive multiplier is shown in raw units.
    const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
    return CurrencyManager::manager()->formatAmount(double(units) / multiplier, true, tournament, compact, currency);
}

Currency ActiveTableState::tableCurrency() const { return tableChipsCurrency(currencyID, isTournament()); }

QString ActiveTableState::chipsText(qint64 units, bool compact) const
{
    return tableChipsText(units, currencyID, isTournament(), compact);
}

// The currency the tournament is paid in, used for prizes; tableCurrency gives the chips currency
// for the same table.
Currency ActiveTableState::tourneyCurrency() const { return Skin::shared()->currency(currencyID); }

bool ActiveTableState::imPlaying() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    return me && me->status.ordinal == PlayerStatus::playing && handInProgress() && me->hasCards();
}

// The folded flag counts only during a hand, so one left over from the last hand does not hide
// anything between hands.
bool ActiveTableState::imFolded() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    return me && handInProgress() && me->isFolded;
}

bool ActiveTableState::handInProgress() const
{
    if (!info || info->handNumber <= 0)
        return false;
    // Everything but the three statuses tested below counts as a running hand, the draw and bet
    // rounds included. A status not yet received is treated as raw value 0.
    const int s = gameStatus ? gameStatus->status.rawValue : 0;
    return s != GameStatusType::waiting && s != GameStatusType::showdown && s != GameStatusType::handOver;
}

bool ActiveTableState::showBettingButtons() const
{
    // While cards are being exchanged a turn is not a betting turn, so these buttons give way;
    // showTripleDrawButtons answers for that phase.
    return !isReplayerTable() && isMyTurn() && !imFolded() && !(gameStatus && gameStatus->status.isReplaceCardsMode());
}

// Choices made ahead of the turn, so they exclude isMyTurn. A player who is all in or has no chips
// left has nothing to decide.
bool ActiveTableState::showPreBettingButtons() const
{
    if (isReplayerTable() || !info || !handInProgress() || isMyTurn())
        return false;
    const auto me = info->myPlayer();
    return me && me->hasCards() && !me->isAllIn && me->chips > 0;
}

bool ActiveTableState::showBlindButtons() const
{
    return gameStatus && gameStatus->status.rawValue == GameStatusType::preflop && !isDrawCardGame();
}

// Straddles and running it twice are cash-table choices: a tournament table plays neither.
bool ActiveTableState::showStraddleButton() const
{
    return straddleAllowed && !isReplayerTable() && !isTournament() && !isFixedLimit() && info && info->imSeated();
}

bool ActiveTableState::showTotalPotAmountOnTable() const
{
    return info && handInProgress() && info->totalPot() > 0;
}

bool ActiveTableState::showAddChipsButton() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    // The comparison is strict: a player exactly at the maximum buy-in gets no button.
    return !isReplayerTable() && !isTournament() && me && me->chipsAtTable() < maxBuyInUnits;
}

bool ActiveTableState::showLeaveSeatButton() const { return !isReplayerTable() && !isTournament() && info && info->imSeated(); }

// Unlike the seat and chips buttons this one is shown at tournament tables too. A player who needs
// chips does not get it.
bool ActiveTableState::showBackOrSitoutBtn() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    return !isReplayerTable() && me && me->status.ordinal != PlayerStatus::needsChips;
}

bool ActiveTableState::showR2T() const
{
    return !isReplayerTable() && !isTournament() && !isDrawCardGame() && info && info->imSeated();
}

bool ActiveTableState::isR2TActive() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    return me && me->runItTwice;
}

bool ActiveTableState::showDealerTip() const { return !isReplayerTable() && !isTournament() && info && info->imSeated(); }

bool ActiveTableState::showWaitingList() const
{
    // Shown to someone without a seat at a full table, such as 9 players of 9. The last test
    // matters because with maxPlayers at 0 even an empty table would pass as full.
    return !isReplayerTable() && !isTournament() && info && !info->imSeated() && info->playersCount() >= maxPlayers && maxPlayers > 0;
}

bool ActiveTableState::showTripleDrawButtons() const
{
    return isDrawCardGame() && playerReturnCardsTurn && playerReturnCardsTurn->isMyTurn && !playerReturnCardsTurn->finished;
}

// The index is a position in the players list; out of range gives null.
std::shared_ptr<Player> ActiveTableState::getPlayerByFakeIndex(int index) const
{
    if (!info || index < 0 || index >= info->players.size())
        return nullptr;
    return info->players[index];
}

ChipsScreenModel ActiveTableState::getChipModel() const
{
    const double m = tableCurrency().multiplier > 0 ? tableCurrency().multiplier : 1;
    ChipsScreenModel c;
    c.minBuyIn = double(minBuyInUnits) / m;
    c.maxBuyIn = double(maxBuyInUnits) / m;
    // The suggested buy-in is the maximum: limits of 4000 and 20000 units at a multiplier of 100
    // give 40 and 200, with 200 proposed.
    c.defaultBuyIn = c.maxBuyIn;
    return c;
}

double ActiveTableState::getMyMoney() const
{
    const auto me = info ? info->myPlayer() : nullptr;
    return me ? me->getMoney(tableCurrency()) : 0.0;
}

// Works on the shared Player objects, so whoever holds one sees its cards vanish. Fold flags and
// bets are left alone.
void ActiveTableState::removeCardsFromPlayers()
{
    if (!info)
        return;
    for (const auto& p : info->players)
        if (p) {
            p->cards.reset();
            p->showsCardBacks = false;
            p->handStrength.reset();
        }
}

void ActiveTableState::setPlayerValue(int playerID, int value)
{
    if (!info)
        return;
    // std::as_const keeps the range loop from detaching the QList, which would copy it if it is
    // shared. An ID that nobody here has changes nothing.
    for (const auto& player : std::as_const(info->players))
        if (player && player->playerID == playerID) {
            player->value = value;
            return;
        }
}

// Gives a list position, or -1 when no seat is free or info is missing. A null entry is skipped,
// not taken for an empty seat.
int ActiveTableState::firstEmptySeat() const
{
    if (!info)
        return -1;
    for (int i = 0; i < info->players.size(); ++i)
        if (info->players[i] && info->players[i]->playerID == 0)
            return i;
    return -1;
}

QString ActiveTableState::totalPotAmountString() const
{
    if (!info)
        return QString();
    const Currency c = tableCurrency();
    return CurrencyManager::manager()->format(double(info->totalPot()) / (c.multiplier > 0 ? c.multiplier : 1), c);
}
