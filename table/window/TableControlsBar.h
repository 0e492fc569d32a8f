#pragma once

// The table window's controls around the table: the corner buttons (buy chips, run it twice,
// leave, sit out or back, leave seat), the betting bar and the pre-action bar, the post-big-blind
// and rabbit-hunting buttons, the folded cards, the draw bar, the strip with the straddle check
// box, the dealer's picture and the waiting-list panel.
//
// It is built once with the window's view, the table view and a lookup of its table's model
// (the window keeps no copy of the table: a window that left its table finds none). What the
// controls show is derived again from the model every time (refresh(), refreshLabels(),
// refreshTurnState()); nothing remembers what it showed before, so any order of calls ends on the
// model's state. The bar sends the commands of its own buttons (status, run it twice, big blind,
// rabbit hunting, leave seat, straddle, the draws); what belongs to the window it asks for by
// signals: buying chips, the dealer's popup, a redraw of the whole window. The leave button is the
// window's: the window attaches its action.

#include "table/widgets/TableSizeClass.h"
#include "table/widgets/TripleDrawActionDelegate.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class BettingView;
class Button;
class ClickableAspectImage;
class FoldedHandView;
class GameBottomContainerView;
class PokerPlayerCell;
class PreBettingView;
class TableContainerView;
class TripleDrawButtonContainer;
class WaitingListView;
class QWidget;
class ActiveTableModel;

class TableControlsBar : public QObject, public TripleDrawActionDelegate {
    Q_OBJECT
public:
    using ModelLookup = std::function<std::shared_ptr<const ActiveTableModel>()>;
    // The side and sit-out buttons' side by size class (square buttons).
    static constexpr std::array<double, 4> kSideButtonSizes {40, 50, 60, 70};

    // Builds the controls into `root` over the table view `table`, for the table `tableID`.
    TableControlsBar(QWidget* root, TableContainerView* table, int tableID, ModelLookup model, QObject* parent);

    // The table the controls send for; the betting bar follows it (a tournament moved the player).
    void setTableID(int tableID);

    // Which controls show, from the model's flags; the captions that follow the size class.
    void refresh();
    void refreshLabels(TableSizeClass size);
    // The betting bar, the seats and the pre-action bar for the turn now; the turn clocks tick
    // into the acting seat.
    void refreshTurnState();
    void turnClockTick();
    // A new hand: no big blind to post, no rabbit to hunt, no folded cards.
    void handReset();
    // The post-big-blind and rabbit-hunting buttons from the model's flags.
    void refreshPostBigBlind();
    void refreshRabbitHunting();
    // The run-it-twice button's look from r2tEnabled, and the user's choice as the model has it.
    void updateR2TButton();
    void runItTwiceChanged();
    bool r2tEnabled() const { return r2tEnabled_; }
    // The dealer's picture from the model's dealer status.
    void dealerStatusChanged();
    // The room reported the user's status: a new sit-out or back request may go out.
    void statusAnswered() { backOrSitoutTapped_ = false; }
    // A sit-out or back request is on its way (until the room reports the user's status).
    bool backOrSitoutTapped() const { return backOrSitoutTapped_; }
    // Nobody waits for a turn any more: the pre-action bar goes.
    void hidePreActions();
    // The captions titled when the controls were made, in the new language; the buy-chips
    // button's picture in the new skin.
    void localize();
    void updateTheme();

    // The places and sizes of a size class; the chat panel's size decides where the strip begins.
    void layoutForSize(TableSizeClass size, const QSizeF& chat);
    void applySizeFonts(TableSizeClass size);
    // The dealer's picture and the waiting list lie above the window's chat panel.
    void raiseOverChat();
    // A click on the table ends typing in the bet field.
    void endTyping();

    // The actions of the controls.
    void changeStatus();
    void toggleR2T();
    void postBigBlindTapped();
    void askRabbitHunting();
    void toggleWaitingList();

    // TripleDrawActionDelegate: the draw bar's answers. Both end the user's draw turn.
    void standPat() override;
    void discardSelectedCards() override;
    // The hole cards the user has picked to exchange (kept until the seat reports a new pick).
    QList<int> tripleDrawCardsSelected() const { return tripleDrawCardsSelected_; }

    BettingView* bettingView() const;
    PreBettingView* preBettingButtonsView() const;
    WaitingListView* waitingListView() const;
    Button* leaveButton() const;

signals:
    // The buy-chips button, or the sit-out button of a player without chips.
    void buyChipsRequested();
    // The dealer's picture was clicked.
    void dealerTapped();
    // The model changed by the user's own action: the whole window redraws its controls.
    void refreshRequested();

private:
    std::shared_ptr<const ActiveTableModel> model() const;
    void prepareCornerButtons();
    void prepareBettingControls();
    void prepareTripleDrawButtons();
    void prepareBottomStrip();
    void prepareDealerImage();
    // The seat that shows the player's own cards (from the hand's start to its end, as they show).
    PokerPlayerCell* ownCardsSeat() const;
    // Which of the buttons over the table show (a bit each): a change moves the own cards.
    unsigned buttonsShownOverTable() const;
    // The dealer above the top seat, or beside it while the player sits there.
    // Places the dealer for the size class `size` (the table's own, or the one a resize gives it
    // before the table has taken it).
    void placeDealer(TableSizeClass size);
    void prepareWaitingList();
    void layoutWaitingList();
    void fillWaitingList(const ActiveTableModel& table);
    void leaveSeatRequested();
    void straddleToggled(bool on);
    void returnCards(const QList<int>& indexes);

    QWidget* root_;
    QPointer<TableContainerView> table_;
    int tableID_;
    ModelLookup model_;
    bool r2tEnabled_ = false;
    bool backOrSitoutTapped_ = false;
    QList<int> tripleDrawCardsSelected_;

    QPointer<Button> buyChipsBtn_;
    QPointer<Button> r2TButton_;
    QPointer<Button> leaveBtn_;
    QPointer<Button> backOrSitoutBtn_;
    QPointer<Button> leaveSeatButton_;
    QPointer<Button> postBigBlindButton_;
    QPointer<Button> askRabbitHuntingButton_;
    QPointer<BettingView> bettingView_;
    QPointer<PreBettingView> preBettingButtonsView_;
    QPointer<FoldedHandView> foldedCV_;
    QPointer<TripleDrawButtonContainer> tripleDrawButtonsView_;
    QPointer<GameBottomContainerView> gameBottomContainerView_;
    QPointer<ClickableAspectImage> dealerGirl_;
    // Where the dealer was last placed: the size class, and the player's own seat she stands
    // beside (none: above the top seat).
    struct DealerPlace {
        TableSizeClass size = TableSizeClass::medium;
        const QWidget* besideSeat = nullptr;
        bool operator==(const DealerPlace&) const = default;
    };
    std::optional<DealerPlace> dealerPlace_;
    QPointer<WaitingListView> waitingListView_;
};
