#pragma once

#include "engine/room/RoomText.h"
#include "engine/room/tournament/Tournament.h"
#include "engine/room/tournament/TournamentPlayHost.h"
#include "engine/room/tournament/TournamentPurse.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace room {
class Room;
}
namespace room::table {
struct TableOptions;
}

namespace room::tournament {

class TournamentCommands;
class TournamentPlay;
class TournamentTableDealer;

// Timing of the room's tournaments.
struct TournamentOptions {
    // The room's clock; the wall clock by default. A benchmark or a test sets its own and calls
    // TournamentService::tick() after moving it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    int tickMs = 1000; // how often the service looks at the clock by itself; 0: never
    // Computer players join a sit & go one by one this long after a player registered for it,
    // until it is full. Negative: they do not.
    int computerJoinMs = 1500;
    // Live details go to subscribers at most this often.
    int infoIntervalMs = 250;
    // A tournament that starts plays on the event loop by itself; off, its tables wait for
    // TournamentPlay::runToEnd() (a benchmark's field of computer players).
    bool livePlay = true;
    // How long a player out of chips has to answer a rebuy offer before he is out.
    int rebuyOfferSeconds = 30;
};

// The room's tournaments: sit & go (starts when full), scheduled tournaments (registration opens,
// the start, late registration) and Vazi&Za, their registrations, their lobby entries and the
// live details their followers hear, and their blind schedules. One per Room. The money they
// hold is their purse's (TournamentPurse), the client's commands TournamentCommands', the play of
// a running tournament its TournamentPlay's, which calls back through TournamentPlayHost.
// heldMoney() is the tournaments' part of the room's money audit.
class TournamentService : public QObject, public TournamentPlayHost {
    Q_OBJECT
public:
    explicit TournamentService(Room& room);
    ~TournamentService() override;
    static TournamentService* of(Room& room);
    // Hooks run with each tournament table as it is made (the chat's dealer lines), and the call
    // that runs them.
    void onTableOpened(std::function<void(TournamentTableDealer*)> hook) { tableHooks_.append(std::move(hook)); }
    void tableOpened(TournamentTableDealer* table) override
    {
        const auto hooks = tableHooks_;
        for (const auto& h : hooks)
            h(table);
    }

    TournamentOptions& options() { return options_; }
    void setOptions(const TournamentOptions& options);
    QDateTime now() const override { return options_.now(); }

    Tournament* tournament(int id);
    QList<int> tournamentIDs() const;
    // Adds a tournament (tests and benchmarks); its lobby entry is made too. False when the id is
    // taken or the definition is broken.
    bool addTournament(const TournamentDef& def);

    // Registration as the commands do it, for any player (tests, computer players). An empty
    // result means done; otherwise the reason it was refused, and nothing changed.
    RoomText registerPlayer(int tournamentID, int playerID);
    RoomText unregisterPlayer(int tournamentID, int playerID);
    // A computer player joins; false when the tournament is full or closed.
    bool registerComputer(int tournamentID);

    // Moves every tournament along the clock: registration opens, the start, the end of late
    // registration. Runs by itself every tickMs.
    void tick();

    // Money held by tournaments in a currency (prize pools and bounties), for the audit.
    qint64 heldMoney(int currencyID) const;
    // What a player would get back in a currency if the room closed now.
    qint64 moneyOwed(int playerID, int currencyID) const;
    // The room closes: tournaments not finished are called off and their money goes back.
    void closeAll();

    // The tournaments the client follows (subscribeTournament).
    bool isSubscribed(int tournamentID) const;
    // The client stopped following a tournament: details not yet sent are dropped.
    void unsubscribed(int tournamentID) { infoDirty_.remove(tournamentID); }

    // The play of a running tournament (null before its start); the table of a running
    // tournament by its id, and the tournament it belongs to.
    TournamentPlay* play(int tournamentID) const;
    TournamentTableDealer* table(int tableID) const;
    // The session's client follows a tournament table (opens its window or asks for it again).
    void follow(TournamentTableDealer& table, int playerID) override;
    // A seeded tournament that was running when the room started deals its hands once somebody
    // follows it; this starts it now.
    void startPlay(int tournamentID);

    // What the play asks of the service.
    Room& room() const override { return room_; }
    const table::TableOptions& tableOptions() const override;
    int rebuyOfferSeconds() const override { return options_.rebuyOfferSeconds; }
    qint64 nextHandNumber() override;
    std::uint64_t nextSeed() override;
    void playChanged(Tournament& t) override;
    void playerSeated(Tournament& t, int playerID, TournamentTableDealer& table) override;
    void playerMoved(Tournament& t, int playerID, TournamentTableDealer& from, TournamentTableDealer& to) override;
    void playerOut(Tournament& t, Entrant& e, TournamentTableDealer& table) override;
    // A table was broken up, its players moved; `successor` is the table that took most of
    // them. A watcher of the closed table (not seated there) follows them to it.
    void tableClosed(Tournament& t, TournamentTableDealer& closed, TournamentTableDealer* successor) override;
    // The tournaments' money (entries, bounties, rebuys, prizes).
    TournamentPurse& purse() override { return purse_; }
    // The winner is known: the prizes go out by place and the tournament is over.
    void tournamentFinished(Tournament& t) override;

signals:
    // A tournament started (its tables are to be seated) or was called off.
    void started(int tournamentID);
    void finished(int tournamentID);

private:
    QList<std::function<void(TournamentTableDealer*)>> tableHooks_;
    void showPrizeReel(Tournament& t, int playerID, TournamentTableDealer& table);
    void postActiveTables(const QList<TournamentTableDealer*>& tables);
    void postTableMove(int tournamentID, int oldTableID, int newTableID);
    void loadFromSeed();
    void syncLobby(Tournament& t);
    void changed(Tournament& t);
    void postInfoSoon(int tournamentID);
    void postInfoNow();
    void start(Tournament& t, bool live = true);
    void cancel(Tournament& t);
    void closeRegistration(Tournament& t);
    void scheduleComputerJoin(int tournamentID);
    RoomText reEnter(Tournament& t, int playerID);
    void registerComputerAgain(int tournamentID, int playerID);
    int nextComputerID();

    Room& room_;
    TournamentPurse purse_;
    TournamentOptions options_;
    std::map<int, std::unique_ptr<Tournament>> tournaments_;
    std::unique_ptr<TournamentCommands> commands_;
    QSet<int> infoDirty_;
    QTimer infoTimer_;
    QTimer clock_;
    QSet<int> filling_;          // sit & gos computer players are joining
    int computerSerial_ = 0;
    std::map<int, std::unique_ptr<TournamentPlay>> plays_;
    QSet<int> lobbyDirty_;
    QTimer lobbyTimer_;
    qint64 handCounter_ = 500000000;
    std::optional<int> lastSessionPlayer_; // the player of the link's last session
};

} // namespace room::tournament
