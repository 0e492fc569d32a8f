/*
 * Keeps a history as its raw message plus one slot per row, and decodes a row only when at() finds
 * its slot null. Copies of a list point to the same slots, so a row decoded through one is ready
 * in the others.
 */
#include "engine/cashier/TransactionList.h"

#include "engine/cashier/TransactionReader.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>

#include <utility>
#include <vector>

struct TransactionList::Rows {
    QCborArray message;
    TransactionReader reader;
    std::vector<std::unique_ptr<Transaction>> read; // one per row, null until it is read
};

TransactionList::TransactionList(const QList<Transaction>& rows)
{
    // An empty list leaves d_ null, which size() reports as 0.
    if (rows.isEmpty())
        return;
    d_ = std::make_shared<Rows>();
    d_->read.reserve(size_t(rows.size()));
    // Filling every slot here means at() never turns to the message, which stays empty.
    for (const Transaction& t : rows)
        d_->read.push_back(std::make_unique<Transaction>(t));
}

TransactionList TransactionList::fromMessage(const QJsonArray& rows)
{
    TransactionList list;
    if (rows.isEmpty())
        return list;
    list.d_ = std::make_shared<Rows>();
    // The CBOR array the JSON array is underneath: shared, not copied.
    list.d_->message = QCborArray::fromJsonArray(rows);
    // Null slots give size() its count before anything is decoded.
    list.d_->read.resize(size_t(rows.size()));
    return list;
}

qsizetype TransactionList::size() const { return d_ ? qsizetype(d_->read.size()) : 0; }

const Transaction& TransactionList::at(qsizetype i) const
{
    Q_ASSERT(d_ && i >= 0 && i < size());
    std::unique_ptr<Transaction>& row = d_->read[size_t(i)];
    if (!row) {
        row = std::make_unique<Transaction>();
        d_->reader.read(std::as_const(d_->message).at(i).toMap(), *row);
    }
    return *row;
}
