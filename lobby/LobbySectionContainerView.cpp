/*
 * Keeps four panels stacked in one place and drives them by two separate switches: the selected
 * tab sets their opacity, the game mode hides one of the two previews. Tags join the two sides:
 * rebuildTabs numbers the buttons and gives the panels the indexes of their tabs, and the
 * selecting and fading code then finds a panel by comparing tags. A new selection enters through
 * setTable, which feeds the panels, sets their visibility, rebuilds the tabs and last picks a tab.
 */
#include "lobby/LobbySectionContainerView.h"
#include "engine/protocol/Wire.h"

#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/LobbyTable.h"
#include "lobby/LobbyPreviewTableView.h"
#include "lobby/LobbyPreviewTournamentView.h"
#include "lobby/LobbyWaitingView.h"
#include "lobby/MixTablePreviewView.h"
#include "widgets/GameModeButton.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"

namespace {
constexpr double kSectionTabGap = 4;
} // namespace

LobbySectionContainerView::LobbySectionContainerView(QWidget* parent)
    : BaseView(parent), previewRing_(BaseView::make<LobbyPreviewTableView>()),
      previewTournament_(BaseView::make<LobbyPreviewTournamentView>()), waitingList_(BaseView::make<LobbyWaitingView>()),
      mixTablePreview_(BaseView::make<MixTablePreviewView>())
{
    previewRing_->setObjectName(QStringLiteral("previewRing"));
    previewTournament_->setObjectName(QStringLiteral("previewTournament"));
    waitingList_->setObjectName(QStringLiteral("waitingListPanel"));
    mixTablePreview_->setObjectName(QStringLiteral("mixTablePreview"));
    // Signals are chained to signals, so an owner can connect to this container alone for these
    // requests.
    connect(previewRing_, &LobbyPreviewTableView::joinTableRequested, this, &LobbySectionContainerView::joinTableRequested);
    connect(previewRing_, &LobbyPreviewTableView::openTableRequested, this, &LobbySectionContainerView::openRingTableRequested);
    connect(previewTournament_, &LobbyPreviewTournamentView::openTournamentRequested, this,
            &LobbySectionContainerView::openTournamentRequested);
}

QList<BaseView*> LobbySectionContainerView::panels() const
{
    // Setup, the shown-panel test and the fade all walk this list, so a panel left out of it would
    // get no parent and never fade in.
    return {previewRing_, previewTournament_, waitingList_, mixTablePreview_};
}

void LobbySectionContainerView::setupView()
{
    rebuildTabs();
    addPanels();
}

void LobbySectionContainerView::addPanels()
{
    for (BaseView* panel : panels()) {
        panel->setParent(this);
        Animations::setOpacity(panel, 0);
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        anchors(panel).left.equalToSuperview();
        anchors(panel).right.equalToSuperview();
        anchors(panel).bottom.equalToSuperview();
        anchors(panel).top.equalToSuperview().offset(panelTop);
        panel->show();
    }
    // The ring preview starts as the opaque one in every mode. In another mode it is hidden just
    // below, and the tournament preview, still at opacity 0, fades in with the first setTable.
    Animations::setOpacity(previewRing_, 1);
    previewRing_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    previewRing_->raise();
    waitingList_->refreshPanel();
    mixTablePreview_->refreshMixDetails();
    previewRing_->setHidden(PokerFilters::shared()->mode != wire::LobbyMode::ring);
    previewTournament_->setHidden(PokerFilters::shared()->mode == wire::LobbyMode::ring);
}

void LobbySectionContainerView::setTable(const std::shared_ptr<LobbyTable>& table)
{
    // Compared by tableID further down, so a different object with the same id still counts as the
    // same entry.
    const std::shared_ptr<LobbyTable> old = table_;
    table_ = table;
    previewRing_->setTable(table);
    previewRing_->updatePreviewButtons();
    previewRing_->refreshPreview();
    previewTournament_->setTourney(table);
    waitingList_->setTable(table);
    waitingList_->refreshPanel();
    mixTablePreview_->setTable(table);
    mixTablePreview_->refreshMixDetails();
    const wire::LobbyMode mode = PokerFilters::shared()->mode;
    previewRing_->setHidden(mode != wire::LobbyMode::ring);
    previewTournament_->setHidden(mode == wire::LobbyMode::ring);
    rebuildTabs();
    emit tableChanged();

    if ((!table && !old) || (table && old && table->tableID == old->tableID)) {
        // The same entry again: the tab and the fade stay, unless a change of game mode put
        // the other preview under the tab (nothing selected before and after it), which then
        // fades in as the one shown.
        if (!isShownPanel(selectedItem_))
            fadePanels();
        return;
    }
    // The tags must be current here, as rebuildTabs has just left them: the mixed-game tab is 1
    // for a table with free seats and 2 for a full one, where the waiting list takes 1.
    selectedItem_ = table && table->isMixed() ? mixTablePreview_->tag() : 0;
    // The buttons were built while selectedItem_ still held the previous index, so their selected
    // look is set again.
    for (GameModeButton* button : segmentButtons_)
        button->setSelected(button->tag() == selectedItem_);
    fadePanels();
}

void LobbySectionContainerView::rebuildTabs()
{
    for (GameModeButton* button : segmentButtons_)
        button->deleteLater();
    // deleteLater frees the buttons only once control is back in the event loop. Hiding them keeps
    // the old row from showing together with the new one until then.
    for (GameModeButton* button : segmentButtons_)
        button->hide();
    segmentButtons_.clear();

    QStringList titles{String::preview()};
    // The other mode's preview keeps the tag it had, so after a change of mode both previews can
    // carry 0. Only their hidden state tells them apart.
    if (PokerFilters::shared()->mode == wire::LobbyMode::ring)
        previewRing_->setTag(0);
    else
        previewTournament_->setTag(0);
    if (table_) {
        if (table_->isFull())
            titles << String::waitingList();
        if (table_->isMixed())
            titles << String::mixTable();
    }
    // indexOf gives -1 for a title that was not added, which matches no button. The lookup is by
    // text, so the titles must differ in every language: if two were equal, both panels would get
    // the first one's index.
    waitingList_->setTag(int(titles.indexOf(String::waitingList())));
    mixTablePreview_->setTag(int(titles.indexOf(String::mixTable())));

    // With a panelWidth of 330 a tab is 102 wide; with the gap of 4 the tabs start at 0, 106 and
    // 212, and the third ends at 314.
    const double width = panelWidth / 3 - 8;
    for (int i = 0; i < titles.size(); ++i) {
        auto* button = BaseView::make<GameModeButton>();
        button->setObjectName(QStringLiteral("segmentButton%1").arg(i));
        button->setTag(i);
        // i is captured by value because the loop is over when the click comes.
        button->onClick = [this, i] { selectTab(i); };
        button->setParent(this);
        button->titleLabel()->setText(titles.at(i));
        button->setSelected(i == selectedItem_);
        anchors(button).top.equalToSuperview();
        anchors(button).left.equalToSuperview().offset(i * (width + kSectionTabGap));
        anchors(button).width.equalTo(width);
        anchors(button).height.equalTo(tabHeight);
        button->show();
        segmentButtons_.append(button);
    }
}

void LobbySectionContainerView::localize()
{
    // The tabs are titled anew; the one shown stays.
    rebuildTabs();
}

void LobbySectionContainerView::selectTab(int index)
{
    // The index is not checked, so it has to be that of a tab now in the row.
    selectedItem_ = index;
    for (GameModeButton* button : segmentButtons_)
        button->setSelected(button->tag() == index);
    fadePanels();
}

bool LobbySectionContainerView::isShownPanel(int tab) const
{
    // A hidden preview is skipped because it may share tag 0 with the visible one. An animating
    // panel counts as shown, so an update that arrives during a fade does not start it again.
    for (BaseView* panel : panels())
        if (panel->tag() == tab && !panel->isHidden())
            return Animations::opacity(panel) >= 1.0 || Animations::isAnimating(panel);
    return true;
}

void LobbySectionContainerView::fadePanels()
{
    // A faded-out panel lets clicks through at once, and the one fading in lies on top, so a
    // click never lands on a panel the player cannot see.
    for (BaseView* panel : panels()) {
        const bool shown = panel->tag() == selectedItem_;
        panel->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
        if (shown)
            panel->raise();
    }
    // Only the opacity is animated. With tab 1 selected on a full table, the waiting list goes to
    // 1.0 and the visible preview to 0.0.
    Animations::group(Timing(fadeSeconds, QEasingCurve(QEasingCurve::InQuad)), [this] {
        for (BaseView* panel : panels())
            Animations::fade(panel, std::nullopt, panel->tag() == selectedItem_ ? 1.0 : 0.0);
    });
}
