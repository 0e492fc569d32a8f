#pragma once

#include "engine/cashier/Transaction.h"

#include <QJsonArray>
#include <QList>

#include <memory>

// The rows of a cashier history, read from the room's message as they are asked for. A history
// holds up to ten thousand rows and the panel shows about a dozen of them at a time: each row is
// read the first time it is asked for, and kept. Copies share the message and the rows read so
// far (the rows never change once read); they are read on the thread that asks, the GUI's, so a
// list is not handed to other threads.
class TransactionList {
public:
    TransactionList() = default;
    // Rows already read (a session's empty history, rows made by hand).
    TransactionList(const QList<Transaction>& rows);
    // The rows of a history message, in its order; an entry that is not a row reads as an empty
    // row (see TransactionReader).
    static TransactionList fromMessage(const QJsonArray& rows);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The row at `i` (0 <= i < size()), read now if it was not yet.
    const Transaction& at(qsizetype i) const;
    const Transaction& first() const { return at(0); }

private:
    struct Rows;
    std::shared_ptr<Rows> d_;
};
