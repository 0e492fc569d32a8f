#pragma once

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableDefs.h"
#include "engine/room/table/TableService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <array>
#include <random>

namespace room::table {

// Seat status ordinals on the wire.
namespace seatStatus {
inline constexpr int playing = 0;
inline constexpr int sitOut = 1;
inline constexpr int waitingBigBlind = 3;
inline constexpr int needsChips = 5;
inline constexpr int leaving = 6;
inline constexpr int leaveSeat = 7;
inline constexpr int empty = 8;
}

// Player actions on the wire (playerAction's "action").
namespace actionCode {
inline constexpr int fold = 0, check = 1, call = 2, bet = 3, raise = 4, allIn = 5;
inline constexpr int smallBlind = 10, bigBlind = 11, ante = 12, straddle = 13, deadBlind = 14;
}

// The dealer of one cash table: seats, the hand in play, computer players, clocks, and the
// messages the logged-in client sees. Every command is checked; a refused command changes
// nothing and is answered with a warning where a server would warn.
class TableDealer : public QObject {
    Q_OBJECT
public:
    TableDealer(TableService& service, const TableDef& def);
    ~TableDealer() override;

    const TableDef& definition() const { return def_; }
    int tableID() const { return def_.id; }

    // Commands of a player (the logged-in one, or a test's scripted one).
    void join(int playerID, const std::optional<QString>& password);
    void sendDetails();
    void leave(int playerID);
    bool takeSeat(int playerID, int seat);
    bool buyChips(int playerID, qint64 amount);
    void changeStatus(int playerID, int status);
    bool act(int playerID, int action, qint64 amount);
    bool returnCards(int playerID, qint64 handNumber, const QList<int>& indexes);
    void setRunItTwice(int playerID, bool on);
    void postBigBlind(int playerID, qint64 handNumber);
    void askRabbitHunting(int playerID, qint64 handNumber);
    void tip(int playerID, qint64 value, bool upgrade);
    void showCards(int playerID, qint64 handNumber, int value);
    void setStraddle(int playerID, bool on);
    void chat(int playerID, const QString& text);

    // Closing: the hand in play is called off (every player gets back what he put in) and
    // every seat's chips go back to its player's wallet.
    void closeTable();
    // What each player would get back if the table closed now, added to owed (by player id).
    void addChipsOwed(QHash<int, qint64>& owed) const;

    // State for tests and the audit.
    bool handInProgress() const { return engine_.inProgress(); }
    qint64 handNumber() const { return handNumber_; }
    qint64 chipsAtTable() const; // stacks, bets and pots
    int seatOf(int playerID) const;
    qint64 stackOf(int seat) const;
    int handsPlayed() const { return handsPlayed_; }
    bool isSubscribed() const { return subscribed_; }
    void setSubscribed(bool subscribed) { subscribed_ = subscribed; }
    // Starts a hand when enough players are ready (normally automatic).
    void kick();
    // Stacks the next hand's deck (tests).
    void setNextDeck(const poker::CardList& cards) { nextDeck_ = cards; }
    // Stops dealing new hands (after the current one).
    void setPaused(bool paused);

private:
    struct SeatState {
        int playerID = 0;
        QString name;
        bool computer = false;
        qint64 chips = 0;        // between hands
        qint64 pendingChips = 0; // bought during a hand, added after it
        int status = seatStatus::empty;
        bool runItTwice = false;
        bool straddle = false;
        bool postBigBlind = false;
        int timeouts = 0;
        int timeBank = 0;
        std::mt19937_64 rng;
    };
    struct Mirror { // what the table shows during a hand, event by event
        qint64 stack = 0;
        qint64 bet = 0;
        bool dealt = false;
        bool folded = false;
        bool allIn = false;
        bool shown = false;
        poker::CardList hole;
        QString strength;
    };
    struct PotShare {
        int pot = 0;
        int board = 0;
        qint64 amount = 0;
        std::vector<poker::Payout> winners;
        QString description;
    };

    // An amount of the table's currency as players read it ("$1,250.50", "1,250" in chips).
    QString moneyText(qint64 amount) const;

    // Hand flow.
    void scheduleNextHand(int delayMs);
    void startHand();
    void drain();
    // After a player's move: a refused move is told to the player; an accepted one ends the
    // turn clock and lets the hand go on.
    bool played(poker::ActionError error);
    void handle(const poker::HandEvent& event);
    void afterEvents();
    void finishHand(const poker::HandEndedEvent& ended);
    void betweenHands();
    void turnStarted(int seat, bool draw);
    void tick();
    void timeout();
    void botAct(qint64 serial);
    void botDraw(qint64 serial);
    poker::TableRules rulesForHand() const;
    int currentVariant() const;
    int currentLimit() const;
    void seatComputerPlayers();
    void syncDirectory();
    void unseat(int seat);
    std::optional<int> predictBigBlind(std::uint16_t dealt) const;
    int nextSeatIn(std::uint16_t mask, int from) const;

    // Messages.
    bool wantsMessages() const;
    void send(const QString& op, QJsonObject fields = {});
    QJsonObject infoJson() const;
    QJsonObject tableJson() const;
    QJsonObject playerJson(int seat) const;
    QJsonObject turnJson(int seat, const poker::ActionLimits& limits, bool draw) const;
    void sendSeats();
    void sendPlayerStatus(int seat);
    int viewer() const;
    int viewerSeat() const;
    bool seatValid(int seat) const { return seat >= 0 && seat < def_.seats; }
    void warn(const QString& text);

    TableService& service_;
    Room& room_;
    TableDef def_;
    std::array<SeatState, poker::kMaxSeats> seats_{};
    std::array<Mirror, poker::kMaxSeats> mirror_{};
    poker::HandEngine engine_;
    poker::CardList board_[2];
    int boardCount_ = 1;
    QJsonArray pots_;
    std::vector<PotShare> shares_;
    int pendingStatus_ = -1;
    bool atShowdown_ = false;
    qint64 handNumber_ = 0;
    qint64 previousHandNumber_ = 0;
    int button_ = -1;
    int handsPlayed_ = 0;
    int rotationIndex_ = 0;
    int handsInGame_ = 0;
    bool subscribed_ = false;
    bool paused_ = false;
    bool nextHandScheduled_ = false;
    int waitingDeal_ = 0;
    poker::CardList rabbitCards_;
    bool rabbitShown_ = false;
    // The hand is recorded for the player who was dealt in at this seat, whoever holds the
    // link when it ends.
    int recordSeat_ = -1;
    int recordPlayer_ = 0;
    qint64 recordStartChips_ = 0;
    // Who was dealt in at each seat, and the seats that folded and left during the hand with
    // what they had behind (the rest of their chips stays in the pot).
    std::array<int, poker::kMaxSeats> dealtPlayers_{};
    std::uint16_t paidOut_ = 0;
    std::optional<poker::CardList> nextDeck_;
    qint64 turnSerial_ = 0;
    int turnSeat_ = -1;
    bool turnIsDraw_ = false;
    int secondsLeft_ = 0;
    bool inTimeBank_ = false;
    QTimer clock_;
    HandRecord record_;
    bool recording_ = false;
    qint64 tipsReceived_ = 0;
    int dealerIndex_ = 1;
};

} // namespace room::table
