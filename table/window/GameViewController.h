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
// The window is composed of parts, each built once when the view loads with the table view and
// a lookup of the table's model: the controls around the table (TableControlsBar), the popups
// over it (TablePopups), the replay bar (TableReplayBar), the tournament strip
// (TableTournamentStrip), the captions (TableCaptions), the seats' clicks and hover
// (TableSeatInput) and the prize reel (TablePrizeReel). The controller keeps joining, leaving,
// the password, the table view, the size class and the composition; its game listener
// (TableGameListener) hands each change its table's model says to the part it concerns.

#include "engine/core/ConnectionStatus.h"
#include "engine/protocol/Protocol.h"
#include "engine/table/TableManager.h"
#include "table/widgets/TableSizeClass.h"
#include "table/window/TableGameHost.h"
#include "widgets/WatchedPointer.h"
#include "widgets/controllers/BaseController.h"

#include <QPointer>

#include <memory>
#include <optional>

class AspectFillImage;
class TableChatController;
class VaziZaReelView;
class BettingView;
class HandView;
class LabelText;
class TableCaptions;
class TableContainerView;
class TableGameListener;
class TableControlsBar;
class TablePrizeReel;
class TableSeatInput;
class TablePopups;
class TableReplayBar;
class TableTournamentStrip;
class PreBettingView;
class PasswordPrompt;
class ActiveTableModel;

class GameViewController : public BaseController, public TableGameHost {
    Q_OBJECT
public:
    // The table id of the hand replayer's table.
    static constexpr int replayerTableID = TableIDs::replay;
    // Delay between the leave command and the window closing.
    static constexpr int leaveCloseDelayMs = 330;
    explicit GameViewController(int tableID, QObject* parent = nullptr);
    ~GameViewController() override;

    // The table the window shows; changes only when a tournament moves the player to another table.
    int currentTableID() const override { return currentTableID_; }

    // The leave request: while the player plays at the table it asks first (false); otherwise it
    // leaves (true). Also run by the password prompt's cancel button and by the window when it
    // closes.
    bool leaveTapped();
    // Leaves the table (when the engine still holds it) and closes the window 0.33 s later.
    void leaveTable() override;
    // True while the leave question is up.
    bool isLeaveQuestionShowing() const;

    // The size class: the table view's class now, and the relayout for a new one (nothing when
    // the class does not change).
    TableSizeClass currentGameSize() const;
    void setGameSize(TableSizeClass size);
    // The class for a window whose content is that size.
    static TableSizeClass gameSize(double width, double height);

    // Asks for the private table's password (tablePasswordRequired, and the first appearance of
    // a private table). One prompt at a time; `refused`: the last password given was wrong, and
    // the prompt says so.
    void enterPasswordForTable(bool refused = false);
    // Unregisters from the game callbacks and asks the owner to close the window.
    void closeTableWindow();

    // The window's views and parts, for the owner and for tests.
    TableContainerView* gameContainerView() const override;
    PasswordPrompt* passwordPrompt() const;
    TableControlsBar* controls() const override;
    TablePopups* popups() const override;
    TableReplayBar* replayBar() const override;
    TableTournamentStrip* tournamentStrip() const override;
    TableCaptions* captions() const;
    TableSeatInput* seatInput() const;
    BettingView* bettingView() const;
    PreBettingView* preBettingButtonsView() const;
    bool shownPasswordOnViewAppeared() const { return shownPasswordOnViewAppeared_; }

    // Re-derives which controls show from the model's flags, and their captions.
    void refreshControls() override;
    void refreshLabels() override;
    // The current and the previous hand number under the table.
    void refreshHandIDViews() override;
    HandView* currentHandIDView() const;
    HandView* previousHandIDView() const;
    LabelText* handStrengthLabel() const override;

    // The link's state, shown over the window.
    void connectionStatusChanged(ConnectionStatus status);
    // The session goes on over a new link: the window joins its table again (the first join may
    // have been lost with the old link) and redraws it from the room's fresh state.
    void sessionResumed() override;

    // What listens to this window's table (TableGameListener), for tests.
    TableGameListener* gameListener() const { return listener_.get(); }

    // ---- The redraws the game callbacks share (TableGameListener, through TableGameHost).

    // The table's model while the window follows the table; none once it has left.
    std::shared_ptr<const ActiveTableModel> model() const override;
    // The whole table view from the model (after joining, a replay, a tournament move).
    void refreshTableView();
    void updateCommunityCards() override;
    // The active seat moves to seat index `seat`: the old one and the new one are drawn again.
    void moveActiveSeat(int seat) override;
    // The redraw of the whole table from the model's info, the one after joining.
    void refreshTableFromModel() override;
    // The view once loaded (null before) and its alerts, for the listener's alerts.
    QWidget* loadedView() override;
    AlertManager& windowAlerts() override;


    // The window showing the controller.
    bool windowShouldClose() override;
    void windowWillClose() override;
    // The size class follows the window's content, whatever frame the window manager adds.
    void windowDidResize(const QSize& frameSize) override;
    void closeWithoutAsking() override;


    // ---- The composition: the window's parts redrawn together from the model.

    // The betting bar, the seats and the pre-action bar for the turn now (TableControlsBar).
    void refreshTurnState() override;
    // The previous hand number's click: its replay.
    void onStartReplayerLastHand();
    // A new language: the captions again.
    void localize() override;

    // The chat panel and the notes popup (chat/TableChatController.h), and the prize reel.
    TableChatController* tableChat() const override;
    VaziZaReelView* spinView() const;

signals:
    // The table has been left; closed() follows 0.33 s later.
    void leaveRequested();

protected:
    void setupController() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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
    // The parts, built with the table view.
    void addParts();

    // Event handlers.
    void reloadActiveTable();
    void enterPasswordForTableNotification(const Notification& notification);
    void tableReasign(const Notification& notification);
    void updateTheme();

    // The password prompt's answers.
    void passwordConfirmed(const QString& password);
    void passwordCancelled();

    void showReplay();

    void applySizeFonts(TableSizeClass size);

    int currentTableID_;
    bool left_ = false; // the table was left or the window is closing: no more calls, no model
    bool shownPasswordOnViewAppeared_ = false;
    bool passwordTried_ = false; // a password of ours is on its way: a question now refuses it
    bool laidOut_ = false;
    bool showedLoader_ = false;

    QPointer<TableControlsBar> controls_;
    QPointer<TablePopups> popups_;
    QPointer<TableReplayBar> replayBar_;
    QPointer<TableTournamentStrip> tournament_;
    QPointer<TableSeatInput> seats_;
    QPointer<TablePrizeReel> prizeReel_;
    QPointer<TableChatController> tableChat_;
    QPointer<AspectFillImage> backgroundImage_;
    WatchedPointer<TableContainerView> gameContainerView_;
    QPointer<TableCaptions> captions_;
    QPointer<PasswordPrompt> passwordPrompt_;
    std::unique_ptr<TableGameListener> listener_;
    ConnectionStatusRelay linkStatus_{[this](ConnectionStatus status) { connectionStatusChanged(status); }};
};
