#include "engine/lobby/BannerManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/core/ServerMessageHandler.h"
#include "engine/table/TableManager.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/lobby/Banner.h"
#include "engine/lobby/CasinoInfo.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/table/LobbyTableList.h"
#include "engine/table/Player.h"

#include <QHash>
#include <QJsonArray>

// Lobby messages of the room: the lists per game mode (lobbyTablesReceived), live updates of
// ring tables (liveLobbyRingUpdate), of the selected ring table (liveLobbyRingSelectedUpdate), of
// tournaments (liveLobbyTournamentUpdate), the counters (lobbyStatsUpdated), mixed-game details,
// the player's active tables (activeTablesChanged), banners (bannersUpdated), the casino list
// and casino tokens (casinoAuthTokenReceived).
namespace {

std::shared_ptr<LobbyTableDetails> detailsFrom(const QJsonObject& j)
{
    auto d = std::make_shared<LobbyTableDetails>();
    for (const auto& v : j.value(QStringLiteral("players")).toArray()) {
        const QJsonObject o = v.toObject();
        auto p = std::make_shared<Player>();
        p->playerID = o.value(QStringLiteral("playerID")).toInt();
        p->playerName = o.value(QStringLiteral("playerName")).toString();
        p->seatNumber = o.value(QStringLiteral("seatNumber")).toInt();
        p->chips = o.value(QStringLiteral("chips")).toInteger();
        if (p->playerID == 0)
            p->status = PlayerStatus::empty;
        d->players.append(p);
    }
    d->maxPlayers = lobbyCountFrom(j.value(QStringLiteral("maxPlayers")), int(d->players.size()));
    d->seatedCount = lobbyCountFrom(j.value(QStringLiteral("seatedCount")));
    return d;
}

QStringList names(const QJsonValue& v)
{
    QStringList out;
    for (const auto& e : v.toArray())
        out.append(e.toString());
    return out;
}

// Every model that stands for this lobby entry: the lobby list's and the open table's summary.
QList<std::shared_ptr<LobbyTable>> entriesFor(int tableID)
{
    QList<std::shared_ptr<LobbyTable>> out;
    if (auto t = TableManager::shared()->lobbyTable(tableID))
        out.append(t);
    if (auto a = TableManager::shared()->getActiveTable(tableID); a && a->summary && !out.contains(a->summary))
        out.append(a->summary);
    return out;
}

std::shared_ptr<LiveLobbyRingSelected> selectedFor(const std::shared_ptr<LobbyTable>& t)
{
    auto s = std::make_shared<LiveLobbyRingSelected>();
    s->tableID = t->tableID;
    s->changes = LobbyTable::otherChanged; // the mixed game's details, already in the entry
    s->table = t;
    s->details = t->selectedDetails;
    s->waitingList = t->waitingList;
    return s;
}

} // namespace

void installLobbyMessages(ServerMessageHandler& handler)
{
    // The list is kept as the room sent it; each entry is made when something reads it, so a
    // list of thousands of tables costs little more than holding the room's answer.
    handler.on(QStringLiteral("lobbyTables"), [](const QJsonObject& m) {
        const auto gameType = wire::fromInt<wire::LobbyMode>(m.value(QStringLiteral("gameType")).toInt(-1));
        // An answer for a game mode the lobby has left meanwhile is stale.
        if (gameType != LobbyGameModel(PokerFilters::shared()->mode).serverGetValue())
            return;
        auto* tm = TableManager::shared();
        const LobbyTableList previous = std::move(tm->lobbyTables);
        tm->lobbyTables = LobbyTableList::fromBlocks(m.value(QStringLiteral("blocks")).toArray(),
                                                     m.value(QStringLiteral("picked")));
        // Details already fetched stay with their tables; only entries that were read can have any.
        for (qsizetype i = 0; i < previous.size(); ++i) {
            if (!previous.isMade(i))
                continue;
            const auto old = previous.at(i);
            if (!old->mixRotation && !old->selectedDetails && !old->details)
                continue;
            if (auto t = tm->lobbyTables.find(old->tableID)) {
                t->mixRotation = old->mixRotation;
                t->selectedDetails = old->selectedDetails;
                t->details = old->details;
            }
        }
        postNotification(NotificationNames::lobbyTablesReceived);
    });

    handler.on(QStringLiteral("liveLobbyRing"), [](const QJsonObject& m) {
        auto ring = std::make_shared<LiveLobbyRing>();
        ring->table = LobbyTable::fromJson(m.value(QStringLiteral("table")).toObject());
        ring->tableID = ring->table->tableID;
        // Applied here, once, to every model of the entry; the lobby learns what changed.
        for (const auto& t : entriesFor(ring->tableID))
            ring->changes |= t->update(*ring);
        postNotification(NotificationNames::liveLobbyRingUpdate, ring);
    });

    handler.on(QStringLiteral("liveLobbySelected"), [](const QJsonObject& m) {
        auto s = std::make_shared<LiveLobbyRingSelected>();
        s->tableID = m.value(QStringLiteral("tableID")).toInt();
        s->table = LobbyTable::fromJson(m.value(QStringLiteral("table")).toObject());
        const QJsonObject details = m.value(QStringLiteral("details")).toObject();
        s->details = detailsFrom(details);
        s->waitingList = names(details.value(QStringLiteral("waitingList")));
        for (const auto& t : entriesFor(s->tableID))
            s->changes |= t->update(*s);
        postNotification(NotificationNames::liveLobbyRingSelectedUpdate, s);
    });

    handler.on(QStringLiteral("liveLobbyTournament"), [](const QJsonObject& m) {
        auto fresh = LobbyTable::fromJson(m.value(QStringLiteral("table")).toObject());
        for (const auto& t : entriesFor(fresh->tableID)) {
            fresh->details = t->details;
            fresh->mixRotation = t->mixRotation;
            fresh->selectedDetails = t->selectedDetails;
            *t = *fresh; // in place: every holder of the entry sees the new state
        }
        postNotification(NotificationNames::liveLobbyTournamentUpdate, fresh->tableID);
    });

    handler.on(QStringLiteral("lobbyStats"), [](const QJsonObject& m) {
        auto* tm = TableManager::shared();
        tm->playersOnlineCount = m.value(QStringLiteral("playersOnline")).toInt();
        tm->ringPlayersCount = m.value(QStringLiteral("ringPlayers")).toInt();
        tm->tournamentCount = m.value(QStringLiteral("tournaments")).toInt();
        postNotification(NotificationNames::lobbyStatsUpdated);
    });

    handler.on(QStringLiteral("mixedDetails"), [](const QJsonObject& m) {
        const int id = m.value(QStringLiteral("tableID")).toInt();
        auto details = std::make_shared<MixTableDetails>();
        details->rotationHands = m.value(QStringLiteral("rotationHands")).toInt();
        details->currentVariant = m.value(QStringLiteral("currentVariant")).toInt();
        for (const auto& v : m.value(QStringLiteral("games")).toArray()) {
            const QJsonObject g = v.toObject();
            details->games.append(MixTableRotation{g.value(QStringLiteral("variant")).toInt(),
                                                   g.value(QStringLiteral("limitType")).toInt(),
                                                   g.value(QStringLiteral("smallBlind")).toInteger(),
                                                   g.value(QStringLiteral("ante")).toInteger(),
                                                   g.value(QStringLiteral("bringIn")).toInteger()});
        }
        const auto entries = entriesFor(id);
        for (const auto& t : entries)
            t->mixRotation = details;
        // The side panel learns of the details with the selected table's next update.
        if (!entries.isEmpty())
            postNotification(NotificationNames::liveLobbyRingSelectedUpdate, selectedFor(entries.first()));
    });

    // The player's open tables (after a login, a resumed session or a join): each table the
    // engine does not hold yet is registered, watching, before its first message; then the
    // lobby opens the windows that are missing (activeTablesChanged).
    handler.on(QStringLiteral("activeTables"), [](const QJsonObject& m) {
        auto* tm = TableManager::shared();
        for (const auto& v : m.value(QStringLiteral("tables")).toArray()) {
            const QJsonObject o = v.toObject();
            auto entry = LobbyTable::fromJson(o);
            if (entry->tableID <= 0 || tm->getActiveTable(entry->tableID))
                continue;
            auto summary = tm->lobbyTable(entry->tableID);
            const std::optional<int> tournamentID = o.value(QStringLiteral("tournamentID")).isDouble()
                ? std::optional<int>(o.value(QStringLiteral("tournamentID")).toInt())
                : std::nullopt;
            tm->openTable(summary ? summary : entry, tournamentID);
        }
        postNotification(NotificationNames::activeTablesChanged);
    });

    // A casino game's token (casinoAuthTokenReceived); an empty token is passed on as it came.
    handler.on(QStringLiteral("casinoToken"), [](const QJsonObject& m) {
        auto token = std::make_shared<AuthTokenResponse>();
        token->token = m.value(QStringLiteral("token")).toString();
        token->operatorID = m.value(QStringLiteral("operatorID")).toString();
        token->product = m.value(QStringLiteral("product")).toString();
        postNotification(NotificationNames::casinoAuthTokenReceived, token);
    });

    handler.on(QStringLiteral("banners"), [](const QJsonObject& m) {
        QList<std::shared_ptr<Banner>> list;
        for (const auto& v : m.value(QStringLiteral("banners")).toArray()) {
            const QJsonObject o = v.toObject();
            auto b = std::make_shared<Banner>();
            b->position = Banner::positionFrom(o.value(QStringLiteral("position")).toString());
            b->action = Banner::actionFrom(o.value(QStringLiteral("action")).toString());
            b->link = o.value(QStringLiteral("link")).toString();
            b->imageURL = o.value(QStringLiteral("imageURL")).toString();
            list.append(b);
        }
        BannerManager::shared()->setBanners(list);
        postNotification(NotificationNames::bannersUpdated);
    });

    handler.on(QStringLiteral("casinos"), [](const QJsonObject& m) {
        QList<std::shared_ptr<CasinoInfo>> list;
        for (const auto& v : m.value(QStringLiteral("casinos")).toArray()) {
            const QJsonObject o = v.toObject();
            auto c = std::make_shared<CasinoInfo>();
            c->name = o.value(QStringLiteral("name")).toString();
            c->imageUrl = o.value(QStringLiteral("imageUrl")).toString();
            c->text = o.value(QStringLiteral("text")).toString();
            c->url = o.value(QStringLiteral("url")).toString();
            const QJsonObject params = o.value(QStringLiteral("parameters")).toObject();
            for (auto it = params.begin(); it != params.end(); ++it)
                c->parameters.insert(it.key(), it.value().toString());
            list.append(c);
        }
        UserManager::shared()->casinos = list;
    });
}
