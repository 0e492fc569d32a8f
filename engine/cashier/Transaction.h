#pragma once

#include "engine/protocol/Wire.h"

#include <QDateTime>
#include <QString>

// One row of the player's cashier history. Its texts are made by the engine when they are
// read, in the language of the moment, so a long history costs nothing until its rows show.
struct Transaction {
    qint64 id = 0;
    int currencyID = 0;
    wire::TransactionStatus status = wire::TransactionStatus::done; // pending: a withdrawal that can be cancelled
    qint64 units = 0; // signed: what the player's balance gained, smallest units
    QString kind;     // why the money moved: a wire::ledger kind (deposit, transfer, promo...)
    QDateTime time;
    QString counterparty; // the other player of a transfer
    QString gateway;      // the payment method of a deposit or withdrawal

    QString dateText() const;   // "2026-12-14 18:05": date and time, one space apart
    QString typeText() const;
    QString amountText() const; // signed, with the currency
    QString statusText() const;
};
