#pragma once

#include "engine/cashier/Transaction.h"

#include <QCborMap>
#include <QCborValue>
#include <QJsonObject>

#include <array>
#include <vector>

// Reads the rows of a history message into transactions. A history can hold ten thousand rows,
// so each row is read once, field after field in its own order (no search by key for each
// field), and the texts that repeat from row to row (the kinds, the payment methods, the other
// players) are made once and shared by the rows that carry them. Fields it does not know are
// left alone; a missing field keeps the transaction's default.
class TransactionReader {
public:
    TransactionReader();

    Transaction read(const QJsonObject& row);
    // The same, into a transaction made by the caller.
    void read(const QJsonObject& row, Transaction& into);
    // A row as the CBOR map a JSON object is underneath.
    void read(const QCborMap& row, Transaction& into);

private:
    // The fields, in the order a JSON object keeps its keys (sorted), which is the order a row
    // is read in.
    enum Field { currencyID, gateway, id, kind, status, time, units, with, fieldCount };
    struct Seen {
        QCborValue value;
        QString text;
    };
    int fieldOf(const QCborValue& key, int next) const;
    static QString shared(const QCborValue& value, std::vector<Seen>& seen);

    std::array<QCborValue, fieldCount> keys_;
    std::vector<Seen> kinds_;
    std::vector<Seen> names_;
};
