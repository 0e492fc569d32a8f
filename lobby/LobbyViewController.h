#pragma once

#include "account/RankView.h"
#include "engine/lobby/LobbyNameFilterSelectionDelegate.h"
#include "engine/protocol/Wire.h"
#include "lobby/LobbyListSource.h"
#include "widgets/controllers/BaseController.h"

#include <QList>
#include <QPointer>

#include <memory>
#include <optional>

class AspectFitImage;
class BaseView;
class ClickableAspectImage;
class GameModeButton;
class LobbyFilterBar;
class LobbyFooterView;
class LobbyGameSettingsView;
class LobbySectionContainerView;
class LobbyWindowHost;
class LobbyWindowOpener;
class LobbyTableView;
class QTimer;
class ZELTATextField;
struct LobbyTable;

// The lobby tab of the main window: the list of one game mode at a time (ring games, sit & go,
// tournaments, Vazi&Za) with its mode tabs, search field and footers, the selected entry's side
// panel; the opening of table and tournament windows is its LobbyWindowOpener's.
//
// It turns tab clicks and filter choices into lobby requests and follows the engine's lobby events:
// a new list (lobbyTablesReceived) is shown in the order the header shows; a
// live update (liveLobbyTournamentUpdate, liveLobbyRingSelectedUpdate, liveLobbyRingUpdate), which
// the engine has applied to its entry, fills that entry's row again and moves it only when the
// order in force reads what changed; the search (lobbySearchChanged) narrows the list by name.
// Every row index refers to the list as narrowed by the search. Selecting a row happens on the
// mouse press; a ring table selected is followed live (the selected-table subscription); the
// selection goes with the side panel's entry when the mode changes.
//
// The list makes row views for the rows on screen only; the once-a-second countdown refresh
// touches only those.
class LobbyViewController : public BaseController, public LobbyNameFilterSelectionDelegate {
    Q_OBJECT
public:
    explicit LobbyViewController(QObject* parent = nullptr);
    ~LobbyViewController() override;

    // The application's side of opening windows; held weakly, set by the owner.
    void setWindowHost(LobbyWindowHost* host);
    // Opens the lobby's table and tournament windows.
    LobbyWindowOpener* windowOpener() const { return opener_; }

    // State (read by tests and by the side panel).
    const LobbyListSource& listSource() const { return source_; }
    std::optional<int> selectedLobbyID() const { return selectedLobbyID_; }
    void setSelectedLobbyID(std::optional<int> id);
    bool shouldDeselectOldValue() const { return shouldDeselectOldValue_; }
    bool isChatViewOpened() const { return isChatViewOpened_; }
    bool didLoadLobby() const { return didLoadLobby_; }

    LobbyTableView* tableView() const;
    ZELTATextField* searchTextField() const;
    LobbySectionContainerView* segmentContainerView() const;
    LobbyFooterView* footer() const;
    QList<GameModeButton*> gameModeButtons() const;
    // The filter dropdowns (no currency dropdown where the skin has the currency switch).
    QList<LobbyGameSettingsView*> filterDropdowns() const;

    // The list as narrowed by the search.
    const LobbyTableList& filteredTables() const { return source_.filtered(); }

    // Mode tabs.
    QSizeF gameModeButtonSize(int index) const;
    void refreshGameModeButtons();
    void selectGameMode(wire::LobbyMode mode);
    // The player's session ended: the lobby is left as a fresh login finds it, on the first tab.
    void startClean();
    // A filter was chosen: the list is asked for again at once.
    void filtersChanged();

    // Appearance: the first time applies the skin's default mode; every time drops the column
    // sort.
    void viewWillAppear();
    // After it: the announcement of a fresh login, when the server settings carry one.
    void viewDidAppear();

    // Order, search, selection and live updates.
    void didSelectFilter(int tag) override;
    void reloadLobbyTables();
    void resetSort(bool resort);
    void searchTextChanged(const QString& text);
    void handleSearchChange();
    void tableViewSelectionIsChanging(int row);
    void updateLiveLobbyRing(const Notification& notification);
    void updateLiveLobbyRingSelected(const Notification& notification);
    void liveLobbyTournamendUpdate(const Notification& notification);

    // Countdowns of the tournament rows on screen (mode 2 only).
    void updateTimer();
    void refreshVisibleCountdowns();

    // The profile panel's rank button: the rank popup over the lobby, filled a moment later.
    void rankTapped();
    RankView* rankView() const { return rankView_; }

    void localize() override;
    // The room's warnings (warningMessage), the table windows' included: over the lobby while it is
    // the screen in front of the root, else over the whole root (header and the screen in front),
    // so that a warning that comes while another tab shows is seen there and never left on the
    // hidden lobby, where its dimming would hold the header. Nothing while the root is not in the
    // main window (the login screen shows the room's warnings itself).
    void showWarningNotification(const Notification& notification) override;
    // Back on a new link: the current mode's list again, and the selected ring table followed
    // again (the updates sent while the link was down are lost).
    void sessionResumed() override;

    static constexpr int rowHeight = 50;
    static constexpr int listWidth = 660;

protected:
    QWidget* loadView() override;
    void setupController() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectedLobbyIDDidChange(std::optional<int> oldValue);
    // Asks the room for the current mode's list under the filters in force.
    void requestLobbyList();
    // Shows a mode's tab, header and footer with an empty list and no selection.
    void showGameMode(wire::LobbyMode mode);
    // Shows a live update the engine has applied to an entry: its row, moved where the order
    // wants it.
    void showEntryChange(int tableID, LobbyTable::Changes changes);
    // Drops the selection and the side panel's entry, ending the selected table's subscription.
    void forgetSelection();
    // The entry a side-panel button names: the one the panel shows, else the listed one.
    std::shared_ptr<LobbyTable> entryFor(int tableID) const;
    QWidget* viewForRow(int row, QWidget* reusable);
    void reloadList();
    // The side panel shows the selected entry while the list holds it, and none otherwise.
    void showListedSelection();
    void updateHeaderHighlight();

    LobbyListSource source_;
    std::optional<int> selectedLobbyID_;
    bool shouldDeselectOldValue_ = false;
    bool isChatViewOpened_ = false;
    bool didLoadLobby_ = false;
    LobbyWindowOpener* opener_ = nullptr; // a child

    QPointer<LobbyTableView> tableView_;
    QPointer<AspectFitImage> logoView_;
    QPointer<BaseView> profileView_;
    QPointer<RankView> rankView_;
    QPointer<BaseView> gameButtonContainerView_;
    QPointer<LobbySectionContainerView> segmentContainerView_;
    QPointer<ClickableAspectImage> bottomRightBanner_;
    QPointer<ClickableAspectImage> topRightBanner_;
    QPointer<BaseView> chatView_;
    QPointer<LobbyFooterView> footer_;
    QPointer<ZELTATextField> searchTextField_;
    QPointer<LobbyFilterBar> filters_;
    QTimer* timer_ = nullptr;
};
