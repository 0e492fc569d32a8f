#pragma once

#include "engine/table/LobbyTable.h"
#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// The entries of one lobby list, in an order.
//
// A room's list can hold ten thousand tables while the player looks at a dozen of them, so the
// list keeps the entries as the room sent them and makes each entry's LobbyTable the first time
// it is read (at(), find(), iteration); an entry is made once and the same object is handed out
// afterwards, so the live updates patch what every reader holds. Ids, names and the sort keys
// are read from the room's form without making the entries; an entry's id is noted whenever its
// form is read, so a live update after the orders have read the list finds its entry without
// reading the list again.
//
// Reordered and filtered lists (sortedByPoker, sortRingByFilter, filteredByName) share their
// entries with the list they came from. Main thread only.
class LobbyTableList {
public:
    LobbyTableList() = default;
    // A list of entries made elsewhere (tests, the open table's summary).
    LobbyTableList(const QList<std::shared_ptr<LobbyTable>>& tables); // NOLINT: a list of entries is a list
    // The room's entries as received at `received` (the base of the tournaments' countdowns).
    static LobbyTableList fromWire(const QJsonArray& tables, const QDateTime& received = QDateTime::currentDateTimeUtc());
    // The same for entries sent in blocks (an array of arrays of entries, as the room sends a
    // lobby list): the list is the blocks' entries one after the other, or, when `picked` is an
    // array, the entries at the places it holds (0: the first entry of the first block), in its
    // order; a place outside the entries is left out. The blocks are kept as they came, so
    // taking a list costs one reference per block, not one per entry.
    static LobbyTableList fromBlocks(const QJsonArray& blocks, const QJsonValue& picked = {},
                                     const QDateTime& received = QDateTime::currentDateTimeUtc());

    qsizetype size() const { return qsizetype(order_.size()); }
    bool isEmpty() const { return order_.empty(); }
    void clear();

    // The entry at a position, made on first use; null outside the list.
    std::shared_ptr<LobbyTable> at(qsizetype index) const;
    std::shared_ptr<LobbyTable> operator[](qsizetype index) const { return at(index); }
    // The entry's id without making it; 0 outside the list.
    int tableID(qsizetype index) const;
    // The first position of an entry with that id, or -1.
    qsizetype indexOf(int tableID) const;
    // The first entry with that id, or null.
    std::shared_ptr<LobbyTable> find(int tableID) const;
    // Whether the entry at a position has been made.
    bool isMade(qsizetype index) const;
    // How many of the list's entries have been made.
    int madeCount() const;
    // Writes the amounts of the made entries again, in the player's language as it is now (the
    // entries made later are written in it anyway); the lists sharing the entries see it too.
    void refreshTexts() const;

    // The entries whose name contains `search`, both lowercased (a plain substring test, no
    // trimming), in this list's order; the list itself for an empty search.
    LobbyTableList filteredByName(const QString& search) const;

    // Every entry, made.
    QList<std::shared_ptr<LobbyTable>> toList() const;

    // Same entries in the same order.
    bool operator==(const LobbyTableList& other) const;
    bool operator!=(const LobbyTableList& other) const { return !(*this == other); }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::shared_ptr<LobbyTable>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::shared_ptr<LobbyTable>;
        const_iterator() = default;
        const_iterator(const LobbyTableList* list, qsizetype index) : list_(list), index_(index) {}
        std::shared_ptr<LobbyTable> operator*() const { return list_->at(index_); }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++index_; return old; }
        bool operator==(const const_iterator& o) const { return index_ == o.index_ && list_ == o.list_; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }
    private:
        const LobbyTableList* list_ = nullptr;
        qsizetype index_ = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    struct Store;

    // Reads one entry's fields for the orders: from the made entry when there is one (it carries
    // the live updates), else from the room's form, reading only the fields asked for.
    class Reader {
    public:
        wire::LobbyMode gameType() const;
        int playersCount() const;
        int registeredCount() const;
        int waitingCount() const;
        int speed() const;
        int limitType() const;
        wire::TournamentStatus status() const;
        std::optional<int> currencyID() const;
        qint64 bigBlind() const;
        qint64 minBuyIn() const;
        qint64 averagePot() const;
        qint64 buyIn() const;
        qint64 fee() const;
        qint64 guarantee() const;
        qint64 startSecs() const; // seconds since the epoch; 0: no start time

    private:
        friend class LobbyTableList;
        qint64 integer(const char* key) const;
        const Store* store_ = nullptr;
        const LobbyTable* made_ = nullptr;
        mutable std::optional<wire::LobbyMode> gameType_; // read once per entry
        QJsonObject wire_;
        QDateTime received_;
    };

    // One number per entry, in list order: `of` applied to each entry's reader. Values read from
    // the room's form are kept under `key` for the list's life (the form does not change), so
    // sorting again by the same key reads only the made entries again.
    std::vector<double> values(int key, const std::function<double(const Reader&)>& of) const;
    // The same with `count` numbers per entry, written by `of` to the array it is given; the
    // result holds them entry after entry.
    std::vector<double> values(int key, int count, const std::function<void(const Reader&, double*)>& of) const;
    // The same for the one entry at `index`, written to `out` (count numbers); nothing outside the list.
    void value(qsizetype index, int key, int count, const std::function<void(const Reader&, double*)>& of,
               double* out) const;
    // The entry's name, lowercased.
    QString lowerName(qsizetype index) const;
    // The same entries in the order of the positions given (positions of this list).
    LobbyTableList reordered(const std::vector<int>& positions) const;
    // The same entries with the one at `from` moved to `to` (the others keep their order).
    LobbyTableList moved(qsizetype from, qsizetype to) const;

private:
    std::shared_ptr<Store> store_;
    std::vector<int> order_; // slots of the store, in list order
};
