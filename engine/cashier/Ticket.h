#pragma once

#include <QString>

// A ticket the player holds: entries to tournaments of its kind, worth `value` display units of
// its currency each.
struct Ticket {
    int ticketID = 0; // the kind; a tournament names the kind it accepts
    QString name;
    int quantity = 0;
    int currencyID = 0;
    double value = 0;
};
