#pragma once

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/HandDealer.h"
#include "engine/room/table/HandRecord.h"
#include "engine/room/table/SeatedTable.h"
#include "engine/room/table/TableBroadcast.h"
#include "engine/room/table/TableDefs.h"
#include "engine/room/table/TableHost.h"
#include "engine/room/table/TableState.h"
#include "engine/room/table/TurnClock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

namespace room::table {

// The dealer of one cash table: who may sit, buy chips and leave, which seats are dealt in,
// the turn clocks, the computer players' turns, the money and the hand record. The dealing
// itself is the HandDealer's, the messages' shape TableBroadcast', the computer players'
// choices ComputerPlayer's. Every command is checked; a refused command changes nothing and
// is answered with a warning to the one who sent it. What it asks of the room's cash tables (hand
// numbers, names, the hand history) goes through its host (TableHost, the TableService).
class TableDealer : public QObject, private HandObserver, private TurnClockTable, public SeatedTable {
    Q_OBJECT
public:
    TableDealer(TableHost& host, const TableDef& def, QObject* parent = nullptr);
    ~TableDealer() override;

    const TableDef& definition() const { return state_.def; }
    // What the table holds and shows.
    const TableState& state() const override { return state_; }
    QObject* tableObject() override { return this; }
    // Listens to the table's hands (a hand recorder, the dealer's chat), after the table's
    // own messages of each event.
    void addHandObserver(HandObserver* observer) { dealer_.addObserver(observer); }
    void removeHandObserver(HandObserver* observer) { dealer_.removeObserver(observer); }

    // Commands of a player (the logged-in one, or a test's scripted one). A private table asks
    // for its password before it shows itself.
    void join(int playerID, const std::optional<QString>& password) override;
    void requestDetails(int playerID) override;
    void sendDetails();
    void leave(int playerID) override;
    bool takeSeat(int playerID, int seat) override;
    bool buyChips(int playerID, qint64 amount) override;
    void changeStatus(int playerID, std::optional<wire::SeatStatus> status) override;
    bool returnCards(int playerID, qint64 handNumber, const QList<int>& indexes) override;
    void setRunItTwice(int playerID, bool on) override;
    // A player who mucks automatically is not offered to show the cards of a hand he won
    // without a showdown.
    void setAutoMuck(int playerID, bool on);
    void postBigBlind(int playerID, qint64 handNumber) override;
    void askRabbitHunting(int playerID, qint64 handNumber) override;
    // A tip to the dealer: `upgrade` strips the dealer to his shirt sleeves, else the next
    // dealer of the line-up takes over. Only the price the table offers is taken.
    void tip(int playerID, qint64 value, bool upgrade) override;
    bool showCards(int playerID, qint64 handNumber, int value) override;
    void setStraddle(int playerID, bool on) override;
    void chat(int playerID, const QString& text) override;
    // A seated player changed his picture: his seat shows the new one at once.
    void setAvatar(int playerID, const QString& avatar);
    void sayDealerLine(QJsonObject line) override { send(QStringLiteral("dealerChat"), std::move(line)); }
    // An amount of the table's currency as players read it.
    QString moneyText(qint64 amount) const override { return messages_.moneyText(amount); }

    // Closing: the hand in play is called off (every player gets back what he put in) and
    // every seat's chips go back to its player's wallet.
    void closeTable();
    // What each player would get back if the table closed now, added to owed (by player id).
    void addChipsOwed(QHash<int, qint64>& owed) const;
    // The same, part by part (see HandDealer::eachChipsOwed).
    void eachChipsOwed(const std::function<void(int, qint64)>& owed) const;

    // State for tests and the audit.
    bool handInProgress() const { return dealer_.inProgress(); }
    qint64 handNumber() const { return state_.handNumber; }
    qint64 chipsAtTable() const { return dealer_.chipsAtTable(); } // stacks, bets and pots
    qint64 stackOf(int seat) const { return state_.stackOf(seat); }
    int handsPlayed() const { return handsPlayed_; }
    bool isSubscribed() const { return subscribed_; }
    void setSubscribed(bool subscribed) { subscribed_ = subscribed; }
    bool isWatched() const override { return subscribed_; }
    // Whether the table's messages go anywhere now (posted to a subscriber, or recorded).
    bool isHeard() const override { return wantsMessages(); }
    // Starts a hand when enough players are ready (normally automatic).
    void kick();
    // Stacks the next hand's deck (tests).
    void setNextDeck(const poker::CardList& cards) { nextDeck_ = cards; }
    // Stops dealing new hands (after the current one).
    void setPaused(bool paused);

private:
    const poker::HandEngine& handEngine() const override { return dealer_.engine(); }
    poker::ActionError take(int seat, const poker::Action& action) override;
    // Hand flow.
    void scheduleNextHand(int delayMs);
    void startHand();
    void betweenHands();
    // After a player's draw: a refused draw is told to the player; an accepted one ends the
    // turn clock and lets the hand go on.
    bool played(int playerID, poker::ActionError error);
    // An accepted move or draw ends the turn clock and lets the hand go on.
    void turnEnded();
    void handStarting(const TableState& state, std::uint16_t dealt) override;
    void handEvent(const TableState& state, const poker::HandEvent& event) override;
    void finishHand();
    void afterEvents();
    void turnStarted(int seat, bool draw);
    bool turnStillRuns(int seat) const override;
    void turnTicked(int seat, int secondsLeft, bool timeBank) override;
    int takeTimeBank(int seat) override;
    void timeBankStarted(int seat, int seconds) override;
    void turnTimedOut(int seat, bool draw) override;
    void driveComputers(qint64 serial, bool draw);
    void computerAct(qint64 serial);
    void computerDraw(qint64 serial);
    void seatComputerPlayers();
    // Tops a computer player's bankroll up when it cannot pay `chips`.
    void fundComputer(int playerID, qint64 chips);
    void syncDirectory();
    void unseat(int seat);

    // Messages.
    bool wantsMessages() const;
    void send(const QString& op, QJsonObject fields = {});
    void sendSeats();
    // The dealer: the room's line-up ("dealers" of its data: a "picture" and a "strippedPicture"
    // each), the one `offset` places after the dealer at the table, the prices of the two tips
    // ("dealerTips" in big blinds) and the message that tells them.
    QJsonArray dealers() const;
    QJsonObject dealerAt(int offset) const;
    qint64 tipOf(const char* key) const;
    qint64 stripTip() const;
    qint64 replaceTip() const;
    void sendDealer();
    void sendPlayerStatus(int seat);
    int viewer() const;
    int viewerSeat() const;
    // A refusal, told only to the player who sent the command (when his client is linked).
    void warn(int playerID, const RoomText& text) override;

    TableHost& host_;
    const TableOptions& options_;
    Room& room_;
    TableState state_;
    HandDealer dealer_{state_};
    TableBroadcast messages_;
    int handsPlayed_ = 0;
    bool subscribed_ = false;
    bool paused_ = false;
    bool nextHandScheduled_ = false;
    // The hand is recorded for the player who was dealt in at this seat, whoever holds the
    // link when it ends.
    int recordSeat_ = -1;
    int recordPlayer_ = 0;
    qint64 recordStartChips_ = 0;
    // The chips he took from the table when he left it before the hand ended.
    std::optional<qint64> recordLeftWith_;
    std::optional<poker::CardList> nextDeck_;
    qint64 turnSerial_ = 0;
    int turnSeat_ = -1;
    bool driving_ = false;   // computer players are acting in a loop
    qint64 dueSerial_ = 0;   // the next computer turn for that loop
    bool dueDraw_ = false;
    TurnClock clock_{*this};
    HandRecord record_;
    bool recording_ = false;
    qint64 tipsReceived_ = 0;
    int dealerIndex_ = 1;       // 1-based, in the room's line-up of dealers
    bool dealerStripped_ = false;
    // Per seat, a count of the seatings with nothing bought yet: a seat taken and not bought
    // into is given up when its buy-in offer has run out, unless a buy or another seating came.
    std::array<qint64, poker::kMaxSeats> unboughtSeating_{};
};

} // namespace room::table
