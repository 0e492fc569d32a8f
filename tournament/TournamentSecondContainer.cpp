/*
 * Shows a tournament's entrants and its prizes in two lists side by side. updateTournament stores
 * the shared entry, has it prepare its details and reloads both lists; they then call back into
 * numberOfRows, playerRow and prizeRow, which read the details directly. No copy of the lists is
 * kept here, so whatever the entry holds at the reload is what appears.
 */
#include "tournament/TournamentSecondContainer.h"

#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/tournament/TournamentInfo.h"
#include "tournament/BountyInfoHeaderView.h"
#include "tournament/CellWithFiveLabels.h"
#include "tournament/PlayersAndPrizesTableHeader.h"
#include "tournament/PlayersPrizesCell.h"
#include "widgets/ThreeLabelView.h"
#include "widgets/Labels.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

TournamentSecondContainer::TournamentSecondContainer(QWidget* parent) : LobbySubTitleView(parent) {}

void TournamentSecondContainer::setupView()
{
    LobbySubTitleView::setupView();

    leftTable_ = LobbySubView::makePanelList(this, QStringLiteral("leftTable"), rowHeight);
    rightTable_ = LobbySubView::makePanelList(this, QStringLiteral("rightTable"), rowHeight);
    // Both lists share one counting function, which tells them apart by the pointer captured here.
    for (VirtualTableView* list : {leftTable_, rightTable_}) {
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->numberOfRows = [this, list] { return numberOfRows(list); };
    }
    // The widget offered for reuse is ignored: each row is built new from the current details.
    leftTable_->viewForRow = [this](int row, QWidget*) { return playerRow(row); };
    rightTable_->viewForRow = [this](int row, QWidget*) { return prizeRow(row); };
    anchors(leftTable_).top.equalToSuperview().offset(40);
    anchors(leftTable_).left.equalToSuperview();
    anchors(leftTable_).bottom.equalToSuperview();
    anchors(leftTable_).width.equalTo(anchors(this).width).multipliedBy(0.6);
    anchors(rightTable_).top.equalToSuperview().offset(40);
    // The list ends a little inside the panel's right edge, as the active tables' list does.
    anchors(rightTable_).right.equalToSuperview().offset(-LobbySubTitleView::structureInset);
    anchors(rightTable_).bottom.equalToSuperview();
    // The inset is taken off the width as well as the right edge, so the two lists meet exactly:
    // in a panel 500 wide the left one ends at 300, and the right one starts at (500 - inset) -
    // (200 - inset) = 300.
    anchors(rightTable_).width.equalTo(anchors(this).width).multipliedBy(0.4).offset(-LobbySubTitleView::structureInset);

    // The line stands 2 to the right of that border, over the right list. It is added after the
    // lists, so it is stacked above them.
    auto* separator = BaseView::make<BaseView>();
    separator->setObjectName(QStringLiteral("separator"));
    separator->setBackgroundColor(Qt::black);
    separator->setParent(this);
    anchors(separator).width.equalTo(0.5);
    anchors(separator).left.equalTo(anchors(leftTable_).right).offset(2);
    anchors(separator).top.equalTo(anchors(leftTable_).top).offset(10);
    anchors(separator).bottom.equalTo(anchors(leftTable_).bottom).offset(-10);
    leftTable_->reloadData();
    rightTable_->reloadData();
}

QString TournamentSecondContainer::title() const { return String::playersAndPrizes(); }

void TournamentSecondContainer::localize()
{
    LobbySubTitleView::localize();
    // One check covers both lists, as setupView creates them together.
    if (leftTable_) {
        leftTable_->reloadData();
        rightTable_->reloadData();
    }
}

void TournamentSecondContainer::updateTournament(const std::shared_ptr<LobbyTable>& tournament)
{
    tournament_ = tournament;
    // The details are prepared before the reload, because the row callbacks read them. A null
    // tournament is accepted and empties the panel.
    if (tournament_)
        tournament_->prepareDetails();
    if (leftTable_) {
        leftTable_->reloadData();
        rightTable_->reloadData();
    }
}

int TournamentSecondContainer::numberOfRows(const VirtualTableView* list) const
{
    // Without details there is still one row, the captions.
    if (!tournament_ || !tournament_->details)
        return 1;
    if (list == leftTable_)
        return 1 + int(tournament_->details->players.size());
    // The prizes are optional on their own: 9 paid places give 10 rows, while no prize list gives
    // just the caption.
    return 1 + (tournament_->details->prizes ? int(tournament_->details->prizes->size()) : 0);
}

QWidget* TournamentSecondContainer::playerRow(int row)
{
    if (!tournament_)
        return BaseView::make<BaseView>(); // nothing is drawn for a row without a tournament
    // A bounty tournament needs a different header and a different cell, so both choices below
    // follow this one flag and the columns stay matched.
    const bool bounty = tournament_->isBounty;
    // The cast gives both branches one pointer type, which the conditional operator needs.
    if (row == 0)
        return bounty ? static_cast<QWidget*>(BaseView::make<BountyInfoHeaderView>())
                      : BaseView::make<PlayersAndPrizesTableHeader>(PlayersAndPrizesHeaderType::Players);
    // The details read as the row is made; a row past a list that shrank stays empty.
    std::optional<TournamentPlayer> player;
    // Row 1 is the first player, hence row - 1. The bound is checked here again, since the list
    // may differ from when the rows were counted.
    if (tournament_->details && row - 1 < tournament_->details->players.size())
        player = tournament_->details->players.at(row - 1);
    if (bounty) {
        auto* cell = BaseTableCell::make<CellWithFiveLabels>();
        cell->tourney = tournament_;
        cell->player = player;
        cell->showPlayer();
        return cell;
    }
    auto* cell = BaseTableCell::make<PlayersPrizesCell>();
    cell->player = player;
    cell->showPlayer();
    return cell;
}

QWidget* TournamentSecondContainer::prizeRow(int row)
{
    if (!tournament_)
        return BaseView::make<BaseView>();
    if (row == 0)
        return BaseView::make<PlayersAndPrizesTableHeader>(PlayersAndPrizesHeaderType::Prizes);
    auto* cell = BaseTableCell::make<PlayersPrizesCell>();
    // When there are no details this is an empty optional. The conditional yields a temporary
    // copy, which the const reference keeps alive until the function ends.
    const auto& prizes = tournament_->details ? tournament_->details->prizes : std::nullopt;
    // Past the end the prize stays unset, and the cell is still returned so that the list gets a
    // widget for the row.
    if (prizes && row - 1 < prizes->size())
        cell->prize = prizes->at(row - 1);
    // The tournament's own currency: its prizes are paid in it.
    cell->currency = Skin::shared()->currency(tournament_->currencyID);
    cell->showPrize();
    return cell;
}
