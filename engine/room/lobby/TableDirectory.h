#pragma once

#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace room::lobby {

// One game of a mixed table's rotation.
struct MixGame {
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
    qint64 smallBlind = 0; // smallest units
    qint64 ante = 0;
    qint64 bringIn = 0;
};

// A player sitting at a ring table, as the lobby shows it.
struct SeatedPlayer {
    int playerID = 0;  // 0: the seat is empty
    QString name;
    qint64 chips = 0;  // smallest units of the table's currency
    bool isComputer = false;
};

// What a cash table is: the lobby lists it and the table's dealer runs it from this one
// definition (engine/room/table/TableDefs.h adds the computer players a dealer starts with).
// Amounts in smallest units of currencyID.
struct RingTableDef {
    int id = 0;
    QString name;
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
    int speed = 0;            // 0 regular, 1 turbo, 2 hyper
    qint64 smallBlind = 1;
    qint64 bigBlind = 2;
    qint64 ante = 0;
    int seats = 6;            // 2..10
    int currencyID = 1;
    QString password;         // empty: a public table
    qint64 minBuyIn = 40;
    qint64 maxBuyIn = 200;
    QList<MixGame> rotation;  // mixed tables only
    int rotationHands = 6;    // hands per game of the rotation
    int rakeBasisPoints = 0;  // the house's share of each pot, 500 = 5 %; 0: no rake
    qint64 rakeCap = 0;       // at most this much a hand (smallest units); 0: no cap
};

// A cash table: its fixed definition and its live state.
struct RingTable : RingTableDef {
    // Live state.
    QVector<SeatedPlayer> seated; // exactly `seats` entries; playerID 0 = empty
    QStringList waitingList;      // user names, in joining order
    qint64 averagePot = 0;        // smallest units
    int handsPerHour = 0;
    int rotationIndex = 0;        // game of the rotation being played

    bool isPrivate() const { return !password.isEmpty(); }
    bool isMixed() const { return wire::isMixed(static_cast<wire::Variant>(variant)); }
    int seatedCount() const;
    bool isFull() const { return seatedCount() >= seats; }
    int firstEmptySeat() const; // -1 when full
    int seatOf(int playerID) const; // -1 when not seated
};

// What the lobby's filters read of a ring table, kept for every table side by side in lobby
// order (TableDirectory::ringKeyAt): a filtered list walks these few bytes per table instead of
// the tables themselves.
struct RingKey {
    qint64 bigBlind = 0;
    int currencyID = 0;
    int variant = 0;
    int limitType = 0;
    int speed = 0;
    qint16 seats = 0;
    qint16 seatedCount = 0;
    bool isPrivate = false;

    static RingKey of(const RingTable& t);
};

// A sit & go, scheduled tournament or Vazi&Za game as the lobby lists it.
struct TournamentEntry {
    int id = 0;
    QString name;
    wire::LobbyMode gameType = wire::LobbyMode::tournaments; // the tab of its kind (never ring)
    int variant = wire::toInt(wire::Variant::texasHoldem);
    int limitType = wire::toInt(wire::Limit::noLimit);
    int speed = 0;
    int currencyID = 0;
    qint64 buyIn = 0;         // smallest units, fee excluded
    qint64 fee = 0;
    qint64 guarantee = 0;     // 0: none
    int maxEntries = 0;
    int startingChips = 0;
    QString password;         // empty: public
    bool isBounty = false;
    int status = wire::toInt(wire::TournamentStatus::registering); // a wire::TournamentStatus
    QDateTime startTime;       // scheduled tournaments; invalid for sit & go (starts when full)
    QDateTime lateRegistrationEnd;
    QDateTime registrationOpens;
    QList<int> registered;     // player ids
    QStringList registeredNames;
    int playersLeft = 0;       // while running
    // The tournament service's own fields of the entry (prize pool, level, ...), sent as they are,
    // and the fields one player sees besides (his table and place), both over the fields above.
    QJsonObject extra;
    QHash<int, QJsonObject> perPlayer;
};

// The room's list of tables and tournaments: one place for everything the lobby shows and
// everything the table service needs to run a table. Owned by the Room (Room::tableDirectory()).
//
// Reading: ring(id) / tournament(id) give an entry or null; rings() / tournaments() list them
// in lobby order.
// Writing: every change of live state goes through the setters below (seatPlayer, unseat,
// setChips, setAveragePot, ...). Each setter checks its input, returns false and changes
// nothing when it is wrong, and tells the observers (onChanged) so that the lobby sends its
// live updates. Amounts are always in the table currency's smallest units.
class TableDirectory {
public:
    enum class Change { seats, stats, waitingList, rotation, tournament };
    using Observer = std::function<void(int id, Change change)>;

    void addRing(RingTable table);             // replaces an entry with the same id
    void addTournament(TournamentEntry entry); // idem
    void clear();

    const RingTable* ring(int id) const;
    const TournamentEntry* tournament(int id) const;
    const QList<int>& ringIDs() const { return ringOrder_; }
    const QList<int>& tournamentIDs() const { return tournamentOrder_; }
    int ringCount() const { return int(ringOrder_.size()); }
    // The ring table at a place of the lobby order (0 <= index < ringCount()), read without a
    // look-up by id: a list that walks every table reads them one after the other.
    const RingTable& ringAt(qsizetype index) const { return ringStore_[size_t(index)]; }

    // Live ring state.
    bool seatPlayer(int tableID, int seat, const SeatedPlayer& player);
    bool unseat(int tableID, int seat);
    bool unseatPlayer(int tableID, int playerID);
    bool setChips(int tableID, int seat, qint64 chips);
    bool setAveragePot(int tableID, qint64 averagePot, int handsPerHour = -1);
    bool setRotationIndex(int tableID, int index);
    // Waiting list by user name; false when nothing changes.
    bool joinWaitingList(int tableID, const QString& userName);
    bool leaveWaitingList(int tableID, const QString& userName);
    // Constant-time check; a public table accepts any password.
    bool checkPassword(int tableID, const QString& password) const;

    // Tournaments.
    bool setTournamentStatus(int id, int status);
    bool registerPlayer(int id, int playerID, const QString& name);
    bool unregisterPlayer(int id, int playerID);
    // Any other change of a tournament's entry, by the tournament service; false for unknown ids.
    bool updateTournament(int id, const std::function<void(TournamentEntry&)>& edit);

    // Players seated at any ring table, and ring seats taken.
    int ringPlayersCount() const;

    void addObserver(Observer observer) { observers_.append(std::move(observer)); }

    // The filter fields of the table at a place of the lobby order (0 <= index < ringCount()).
    const RingKey& ringKeyAt(qsizetype index) const { return ringKeys_[size_t(index)]; }

    // The ring entry as the lobby sends it, made once and kept until the table changes (a
    // full lobby list then costs little more than copying references). Empty for unknown ids.
    QJsonObject ringWire(int id) const;
    // The same for the table at a place of the lobby order (0 <= index < ringCount()).
    const QJsonObject& ringWireAt(qsizetype index) const;

    // A lobby list goes out in blocks of at most this many entries (an array of arrays): a
    // list's copy then touches one reference per block, not one per entry.
    static constexpr qsizetype ringBlockSize = 512;
    // Every ring entry as the lobby sends it, in lobby order, in blocks of ringBlockSize
    // entries (block b holds the places b * ringBlockSize onwards). Kept between lists and
    // renewed only in the blocks of tables changed since the last one, so a list costs about
    // the same for a thousand tables as for a hundred thousand, before a change or after it; a
    // list already handed out keeps what it held.
    QJsonArray ringBlocks() const;

private:
    void changed(int id, Change change);
    RingTable* ringMut(int id);
    void markRingStale(qsizetype index);
    void packRingWires() const;
    // Ring tables in lobby order (a deque: a table stays where it is while others are added, so
    // ring() hands out stable pointers), their ids in the same order, and id -> place.
    std::deque<RingTable> ringStore_;
    QHash<int, TournamentEntry> tournaments_;
    QList<int> ringOrder_;
    QList<int> tournamentOrder_;
    QList<Observer> observers_;
    std::vector<RingKey> ringKeys_;              // by place, renewed with every change of a table
    mutable std::vector<QJsonObject> ringWires_; // by place
    mutable std::vector<char> ringWireMade_;     // by place; 0: not made since the table changed
    QHash<int, qsizetype> ringIndex_; // id -> place in ringOrder_ and ringStore_
    mutable QJsonArray ringBlocks_;   // valid when ringBlocksValid_, but for the places in ringsStale_
    mutable bool ringBlocksValid_ = false;
    mutable QSet<qsizetype> ringsStale_; // places
    // Players seated at ring tables, counted again after a ring table changed (-1); the lobby's
    // statistics ask for it with every list.
    mutable int ringPlayers_ = -1;
};

// A cash table as the lobby lists it (the wire form the directory keeps for each).
QJsonObject ringJson(const RingTable& t);

// Builds the lobby from the room's seed ("rings", "tournaments" and "computerPlayers").
// `now` places the scheduled tournaments in time.
void fillFromSeed(TableDirectory& directory, const QJsonObject& seed, const QDateTime& now);
// `name` told apart from the names in `taken` by a number ("Yara 2"): a large field has more
// computer players than the seed has names for them.
QString distinctName(const QString& name, const QStringList& taken);

} // namespace room::lobby
