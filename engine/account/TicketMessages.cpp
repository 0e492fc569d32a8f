#include "engine/account/UserManager.h"
#include "engine/cashier/Ticket.h"
#include "engine/core/Amount.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/skin/Skin.h"

#include <QJsonArray>

// The player's tournament tickets (the "tickets" message, after a login and after every change):
// UserManager::tickets, read by the tickets popup when it is shown and by the registration's
// ticket rule. A ticket's value comes in the smallest units of its currency and is kept in
// currency units.
void installTicketMessages(ServerMessageHandler& handler)
{
    handler.on(QStringLiteral("tickets"), [](const QJsonObject& m) {
        auto* um = UserManager::shared();
        if (!um->isLoggedIn())
            return;
        um->tickets.clear();
        for (const auto& v : m.value(QStringLiteral("tickets")).toArray()) {
            const QJsonObject o = v.toObject();
            auto t = std::make_shared<Ticket>();
            t->ticketID = o.value(QStringLiteral("id")).toInt();
            t->name = o.value(QStringLiteral("name")).toString();
            t->quantity = o.value(QStringLiteral("quantity")).toInt();
            t->currencyID = o.value(QStringLiteral("currencyID")).toInt();
            t->value = Amount::toDisplay(o.value(QStringLiteral("value")).toInteger(), Skin::shared()->currency(t->currencyID).multiplier);
            if (t->ticketID > 0 && t->quantity > 0)
                um->tickets.append(t);
        }
    });
}
