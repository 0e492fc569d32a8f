#pragma once

#include "widgets/BaseView.h"

#include <QList>
#include <QPointer>

#include <memory>

class GameModeButton;
class LobbyPreviewTableView;
class LobbyPreviewTournamentView;
class LobbyWaitingView;
class MixTablePreviewView;
struct LobbyTable;

// The side panel beside the lobby list that shows the selected entry: a row of tabs over four
// panels stacked in one place (the ring-table preview, the tournament preview, the waiting list
// and the mixed-game details). The tabs decide which panel is opaque, fading between them in
// 0.3 s; the game mode decides which of the two previews exists on screen at all. A panel that
// is faded out lets every click through, so it never takes one meant for the visible panel.
//
// Tabs: the preview always; "Waiting list" while the table is full; "Mix Table" for a mixed
// game. A panel belongs to a tab when its tag is the tab's index (-1: no tab). Selecting another
// entry picks the mixed-game tab for a mixed game and the preview otherwise; a live update of the
// same entry rebuilds the tabs and refreshes the panels but keeps the tab and the fade.
class LobbySectionContainerView : public BaseView {
    Q_OBJECT
public:
    static constexpr double panelWidth = 330;
    static constexpr double tabHeight = 34;
    static constexpr double panelTop = 40;
    static constexpr double fadeSeconds = 0.3;

    explicit LobbySectionContainerView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> table() const { return table_; }
    // The entry shown; null shows none.
    void setTable(const std::shared_ptr<LobbyTable>& table);

    int selectedItem() const { return selectedItem_; }
    void selectTab(int index);
    const QList<GameModeButton*>& segmentButtons() const { return segmentButtons_; }

    LobbyPreviewTableView* previewRing() const { return previewRing_; }
    LobbyPreviewTournamentView* previewTournament() const { return previewTournament_; }
    LobbyWaitingView* waitingList() const { return waitingList_; }
    MixTablePreviewView* mixTablePreview() const { return mixTablePreview_; }
    // The four panels in stacking order.
    QList<BaseView*> panels() const;

    void localize() override;

signals:
    void tableChanged();
    // The ring preview's join and open buttons, the tournament preview's open button.
    void joinTableRequested(int tableID);
    void openRingTableRequested(int tableID);
    void openTournamentRequested(int tableID);

protected:
    void setupView() override;

private:
    void rebuildTabs();
    void addPanels();
    void fadePanels();
    // The panel under the tab is on screen, or fading in.
    bool isShownPanel(int tab) const;

    std::shared_ptr<LobbyTable> table_;
    QList<GameModeButton*> segmentButtons_;
    LobbyPreviewTableView* previewRing_;
    LobbyPreviewTournamentView* previewTournament_;
    LobbyWaitingView* waitingList_;
    MixTablePreviewView* mixTablePreview_;
    int selectedItem_ = 0;
};
