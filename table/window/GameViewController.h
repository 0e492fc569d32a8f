#pragma once

// The controller of one table window. It joins the table when the window first comes on screen
// (asking for the password of a private table), draws the table from the engine's game
// callbacks, sends the player's actions and leaves. It keeps no copy of the table's state: every
// operation looks the engine's model up again by the window's table id.
//
// It tells its owner what happened by signals: leaveRequested when the table has been left,
// closed (BaseController's) when the window should close, 0.33 s after leaving. The owner closes
// the window and drops the controller; the controller never reaches up to it. The window's close
// button asks first while the player plays here; closing the window leaves the table.
//
// The window's controls are built once when the view loads (GameViewControllerControls.cpp);
// the game callbacks are in GameViewControllerCallbacks.cpp.

#include "engine/core/ConnectionStatus.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/PokerGameHandleDelegate.h"
#include "engine/table/TableManager.h"
#include "table/widgets/TableQuestionDelegate.h"
#include "table/widgets/TableSizeClass.h"
#include "table/widgets/TripleDrawActionDelegate.h"
#include "widgets/controllers/BaseController.h"

#include <QPointer>

#include <memory>
#include <optional>

class AspectFillImage;
class BuyChipsPopup;
class DealerPopupView;
class PlayerNoteEditor;
class PauseView;
class TableChatController;
class VaziZaReelView;
class PokerPlayerCell;
class WaitingListView;
class BettingView;
class BottomReplayerView;
class Button;
class ClickableAspectImage;
class FoldedHandView;
class GameBottomContainerView;
class HandView;
class LabelText;
class TableContainerView;
class TableExtraDetailView;
class TableQuestionPopup;
class PreBettingView;
class PasswordPrompt;
class TripleDrawButtonContainer;
struct ActiveTableModel;

class GameViewController : public BaseController,
                           public ConnectionStatusDelegate,
                           public PokerGameHandleDelegate,
                           public TripleDrawActionDelegate,
                           public TableQuestionDelegate {
    Q_OBJECT
public:
    // The table id of the hand replayer's table.
    static constexpr int replayerTableID = TableIDs::replay;
    // Delay between the leave command and the window closing.
    static constexpr int leaveCloseDelayMs = 330;
    // The side and sit-out buttons' side by size class (square buttons).
    static constexpr std::array<double, 4> kSideButtonSizes {40, 50, 60, 70};

    explicit GameViewController(int tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    // The table the window shows; changes only when a tournament moves the player to another table.
    int currentTableID() const { return currentTableID_; }

    // The leave request: while the player plays at the table it asks first (false); otherwise it
    // leaves (true). Also run by the password prompt's cancel button and by the window when it
    // closes.
    bool leaveTapped();
    // Leaves the table (when the engine still holds it) and closes the window 0.33 s later.
    void leaveTable();
    // The window's title: the table's name and its game ("Aurora – Texas Hold'em"), so that
    // several table windows can be told apart.
    static QString windowTitleFor(const ActiveTableModel& table);
    // True while the leave question is up.
    bool isLeaveQuestionShowing() const;

    // The size class: the table view's class now, and the relayout for a new one (nothing when
    // the class does not change).
    TableSizeClass currentGameSize() const;
    void setGameSize(TableSizeClass size);
    // The class for a window whose content is that size.
    static TableSizeClass gameSize(double width, double height);

    // Asks for the private table's password (event 85, and the first appearance of a private
    // table). One prompt at a time.
    void enterPasswordForTable();
    // Unregisters from the game callbacks and asks the owner to close the window.
    void closeTableWindow();

    // The window's views, for the owner and for tests.
    TableContainerView* gameContainerView() const;
    PasswordPrompt* passwordPrompt() const;
    BettingView* bettingView() const;
    PreBettingView* preBettingButtonsView() const;
    TableQuestionPopup* gamePopup() const;
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }

    // Re-derives which controls show from the model's flags, and their captions.
    void refreshControls();
    void refreshLabels();
    // Titles the window after its table (windowTitleFor).
    void updateWindowTitle();
    // The seat indexes the engine says the last message changed.
    QList<int> changedSeats() const;
    // The current and the previous hand number under the table.
    void refreshHandIDViews();
    HandView* currentHandIDView() const;
    HandView* previousHandIDView() const;
    LabelText* handStrengthLabel() const;

    // TripleDrawActionDelegate: the draw bar's answers. Both end the user's draw turn.
    void standPat() override;
    void discardSelectedCards() override;
    // The hole cards the user has picked to exchange (kept until the seat reports a new pick).
    QList<int> tripleDrawCardsSelected() const { return tripleDrawCardsSelected_; }

    // TableQuestionDelegate: the answers to the window's questions.
    void gamePopupFirstButtonTapped() override;
    void gamePopupSecondButtonTapped() override;
    void gamePopupThirdButtonTapped() override;

    // ConnectionStatusDelegate
    void connectionStatusChanged(ConnectionStatus status) override;
    // The session goes on over a new link: the window joins its table again (the first join may
    // have been lost with the old link) and redraws it from the room's fresh state.
    void sessionResumed() override;

    // PokerGameHandleDelegate: the engine calls this window for its own table only.
    std::optional<int> gameTableID() const override { return currentTableID_; }
    void communityCardsChanged() override;
    void tableChanged() override;
    void playerCardsChanged(const ServerMsg& msg) override;
    void tableInfoReceived(const std::shared_ptr<TableInfo>& info) override;
    void playerTurnStarted(const std::shared_ptr<PlayerTurnChange>& turn) override;
    void playerActed(const ServerMsg& msg) override;
    void playersUpdated(const ServerMsg& msg) override;
    void potsChanged(const ServerMsg& msg) override;
    void betsCollected(int tableID) override;
    void seatsUpdated(const ServerMsg& msg) override;
    void winnersAnnounced(const std::shared_ptr<HandWinners>& winners) override;
    void tableReset(int tableID) override;
    void tableDetailsRequested(bool request) override;
    void tableLabelsChanged() override;
    // The rest of the game callbacks, the toasts and the redraws they share
    // (GameViewControllerCallbacks.cpp).
    void rabbitHuntingRequested(const ServerMsg& msg) override;
    void chipsMovedFromPot(const ServerMsg& msg) override;
    void chipsMovedToPot(const ServerMsg& msg) override;
    void addonOffered(const ServerMsg& msg) override;
    void reEntryOffered(const ServerMsg& msg) override;
    void tableDataChanged(const QJsonObject& json) override;
    void playersUpdated(const QJsonObject& json) override;
    void postBigBlindChanged(const QJsonObject& json) override;
    void seatsUpdated(const QJsonObject& json) override;
    void tournamentEnded(int tournamentID) override;
    void showCardsRequested(const ServerMsg& msg) override;
    void turnTimeChanged(const ServerMsg& msg) override;
    void playerValueChanged(const ServerMsg& msg) override;
    void gameStatusChanged(const std::shared_ptr<GameStatusChange>& status) override;
    void playerDataChanged(const QJsonObject& json) override;
    void handStrengthChanged(int tableID) override;
    void postBigBlindChanged(int tableID) override;
    void rabbitHuntingChanged(int tableID) override;
    void pauseChanged() override;
    void chatMessageReceived(const ServerMsg& msg) override;
    void activePlayerChanged(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn) override;
    void variantChanged(const ServerMsg& msg) override;
    void warningReceived(const WarningMessage& warning) override;
    // A message sliding in over the whole window, shown for `seconds`, sliding out; toasts do
    // not queue, a second one lies over the first.
    void showToast(const QString& text, double seconds);
    void showWinnerToast(const std::shared_ptr<HandWinners>& winners);
    // The redraw of the whole table from the model's info, the one after joining.
    void refreshTableFromModel();
    // Seconds of the winner toast, on the replay table and elsewhere.
    static constexpr double kReplayWinnerToastSeconds = 1.0;
    static constexpr double kWinnerToastSeconds = 2.0;
    static constexpr double kToastSlideSeconds = 0.4;

private:
    void moveChipsBetweenPotAndSeat(const ServerMsg& msg, bool toPot);
    void reloadReplay();

public:

    // The window showing the controller.
    bool windowShouldClose() override;
    void windowWillClose() override;
    // The size class follows the window's content, whatever frame the window manager adds.
    void windowDidResize(const QSize& frameSize) override;
    void closeWithoutAsking() override;


    // ---- Control state, the player's actions and the in-table popups
    // (GameViewControllerControlState.cpp, GameViewControllerActions.cpp).

    // The betting bar, the seats and the pre-action bar for the turn now; the turn clocks tick
    // into the acting seat.
    void refreshTurnState();
    void turnClockTick();
    // The run-it-twice button's look from r2tEnabled.
    void updateR2TButton();
    bool r2tEnabled() const { return r2tEnabled_; }
    // A sit-out or back request is on its way (until the room reports the user's status).
    bool backOrSitoutTapped() const { return backOrSitoutTapped_; }

    // Actions of the window's buttons and seats.
    void didSelectPlayerCellWithTag(int tag);
    void buyChipsTapped();
    void changeStatus();
    void toggleR2T();
    void postBigBlindTapped();
    void askRabbitHunting();
    void showDealerPopup();
    void tipUpgrade();
    void tipChange();
    void closeDealerButtonTapped();
    void onStartReplayerLastHand();
    // The buy-in flow with a countdown of `seconds`.
    void showBuyChips(int seconds);
    // Asks `type` about the window's table, without a countdown unless one is given.
    void showGamePopup(TableQuestionType type, std::optional<int> countdownSeconds = std::nullopt);
    // The note editor for another player, and the redraw after a note was cleared.
    void editPlayerNote(int playerID);
    void playerNoteCleared();
    // Collapses or expands the waiting-list panel.
    void toggleWaitingList();
    // Offers the tournament's re-entry, for 30 seconds.
    void showReEntryAlert();
    // A new language: the captions again.
    void localize() override;

    BuyChipsPopup* buyChipsPopup() const;
    DealerPopupView* dealerPopUpView() const;
    PlayerNoteEditor* playerNoteEditor() const;
    // The chat panel and the notes popup (chat/TableChatController.h), and the prize reel.
    TableChatController* tableChat() const;
    VaziZaReelView* spinView() const;
    WaitingListView* waitingListView() const;

    // Game callbacks the actions wait for.
    void runItTwiceChanged() override;
    void dealerStatusChanged() override;
    void buyInRequested(const ServerMsg& msg) override;
    void playerStatusChanged(const QJsonObject& json) override;
    // ---- end of control state and actions

signals:
    // The table has been left; closed() follows 0.33 s later.
    void leaveRequested();

protected:
    void setupController() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<ActiveTableModel> model() const;

    // Life-cycle.
    void viewWillAppear();
    void viewDidAppear();
    void join();
    void showTableLoader();
    // Takes the loader away when this window put it up and is no longer waiting for the table.
    void hideTableLoader();
    // Stops hearing the table's calls and drops the model, for good.
    void detachFromTable();
    void addWindowBackground();
    // The title, the hand-number views and the hand-strength line.
    void addHeaderAndHandViews();
    // The engine's debug mode: mock players and cards on the table.
    void fillWithDebugState();

    // Event handlers.
    void reloadActiveTable();
    void enterPasswordForTableNotification(const Notification& notification);
    void tableReasign(const Notification& notification);
    void updateTheme();
    // Event 58: the prize reel spins for a draw of this window's table.
    void showVaziZa(const Notification& notification);

    // The tournament strip and the break's veil (GameViewControllerTournament.cpp).
    void prepareTournamentViews();
    void tickNotif(const Notification& notification);
    void updatePauseView();

    // The password prompt's answers.
    void passwordConfirmed(const QString& password);
    void passwordCancelled();

    // Redraws of the table view from the model.
    void refreshTableView();
    void updateCommunityCards();
    void moveActiveSeat(int seat);
    void clearActiveSeat();

    void applySizeFonts(TableSizeClass size);

    // Controls (GameViewControllerControls.cpp).
    void prepareBuyChipsButton();
    void prepareR2TButton();
    void prepareLeaveButton();
    void prepareSitOutButton();
    void prepareLeaveSeatButton();
    void prepareBettingControls();
    void prepareFoldedCards();
    void prepareTripleDrawButtons();
    void prepareChatAndBottomStrip();
    void prepareDealerImage();
    void leaveSeatRequested();
    void straddleToggled(bool on);
    void returnCards(const QList<int>& indexes);
    // The betting bar follows the window's table (after a tournament move).
    void rebindBettingView();

    // ---- Control state and actions: fields and helpers.
    void prepareWaitingList();
    void prepareGamePopups();
    void layoutWaitingList();
    void showFold(const Notification& notification);
    void updateActingSeatClock();
    void hoverSeatAt(const QPoint& pointInTableView);
    void endTyping();
    bool r2tEnabled_ = false;
    bool backOrSitoutTapped_ = false;
    QPointer<PokerPlayerCell> hoveredCell_;
    QPointer<BuyChipsPopup> buyChipsPopup_;
    QPointer<DealerPopupView> dealerPopUpView_;
    QPointer<PlayerNoteEditor> playerNoteEditor_;
    QPointer<TableChatController> tableChat_;
    QPointer<VaziZaReelView> spinView_;
    QPointer<WaitingListView> waitingListView_;
    // ---- end of control state and actions

    int currentTableID_;
    bool left_ = false; // the table was left or the window is closing: no more calls, no model
    bool shownPasswordOnViewAppeared_ = false;
    bool laidOut_ = false;
    bool showedLoader_ = false;

    QPointer<AspectFillImage> backgroundImage_;
    QPointer<TableContainerView> gameContainerView_;
    QPointer<LabelText> tableNameLabel_;
    QPointer<HandView> currentHandIDView_;
    QPointer<HandView> previousHandIDView_;
    QPointer<LabelText> handStrengthLabel_;
    QPointer<ClickableAspectImage> dealerGirl_;
    QPointer<Button> buyChipsBtn_;
    QPointer<Button> r2TButton_;
    QPointer<Button> leaveBtn_;
    QPointer<Button> backOrSitoutBtn_;
    QPointer<Button> leaveSeatButton_;
    QPointer<Button> postBigBlindButton_;
    QPointer<Button> askRabbitHuntingButton_;
    QPointer<FoldedHandView> foldedCV_;
    QPointer<TripleDrawButtonContainer> tripleDrawButtonsView_;
    QPointer<GameBottomContainerView> gameBottomContainerView_;
    QList<int> tripleDrawCardsSelected_;
    QPointer<PasswordPrompt> passwordPrompt_;
    QPointer<BettingView> bettingView_;
    QPointer<PreBettingView> preBettingButtonsView_;
    QPointer<TableQuestionPopup> gamePopup_;

    // Hand replay (GameViewControllerReplay.cpp): the replay bar under the replay table.
public:
    BottomReplayerView* replayerView() const;
    void replayLoaded(const std::shared_ptr<HandReplayData>& data) override;
private:
    void prepareReplayerView();
    void showReplay();
    QPointer<BottomReplayerView> replayerView_;
    QPointer<TableExtraDetailView> tableExtraDetailView_;
    QPointer<PauseView> breakView_;
};
