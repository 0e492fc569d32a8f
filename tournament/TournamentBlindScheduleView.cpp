/*
 * Lists a tournament's blind levels under a caption row. setScheduleData stores the levels and
 * reloads the list, which asks back through its two callbacks for the row count and for each row's
 * widget; viewForRow picks the level and rowTexts turns it into four strings. The data may arrive
 * before the list exists, since setupView ends with a reload that picks it up.
 */
#include "tournament/TournamentBlindScheduleView.h"

#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "widgets/BaseView.h"
#include "widgets/FourLabelView.h"
#include "widgets/Labels.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

#include <cmath>
#include <limits>

TournamentBlindScheduleView::TournamentBlindScheduleView(QWidget* parent) : LobbySubTitleView(parent) {}

void TournamentBlindScheduleView::setupView()
{
    // The base class goes first: the list is anchored below topHeaderView() further down.
    LobbySubTitleView::setupView();
    table_ = LobbySubView::makePanelList(this, QStringLiteral("scheduleTable"), rowHeight);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One more than the levels, for the caption row: 12 levels make 13 rows, and an empty schedule
    // still shows the captions.
    table_->numberOfRows = [this] { return int(scheduleData_.size()) + 1; };
    table_->viewForRow = [this](int row, QWidget* reusable) { return viewForRow(row, reusable); };
    anchors(table_).left.equalToSuperview().offset(8);
    anchors(table_).right.equalToSuperview().offset(-8);
    anchors(table_).bottom.equalToSuperview().offset(-8);
    anchors(table_).top.equalTo(anchors(topHeaderView()).bottom).offset(8);
    table_->reloadData();
}

QString TournamentBlindScheduleView::title() const { return String::structure(); }

void TournamentBlindScheduleView::localize()
{
    LobbySubTitleView::localize();
    // The captions are made with the rows, so a reload is what translates them.
    if (table_)
        table_->reloadData();
}

void TournamentBlindScheduleView::setScheduleData(const QList<BlindInformation>& levels)
{
    scheduleData_ = levels;
    if (table_)
        table_->reloadData();
}

QStringList TournamentBlindScheduleView::rowTexts(int row, const BlindInformation* level)
{
    // A missing level also gives the captions, so level is never dereferenced when null.
    if (row == 0 || !level)
        return {QStringLiteral("#"), String::blinds(), String::ante(), String::startsAfter()};
    // Twice the small blind, and the start offset cut toward zero; a value that does not fit is
    // shown as "-" rather than as a wrapped number.
    const qint64 sb = level->smallBlind;
    // Tested before multiplying, because signed overflow is undefined in C++. The limits are half
    // the qint64 range on either side.
    const bool doubles = sb <= std::numeric_limits<qint64>::max() / 2 && sb >= std::numeric_limits<qint64>::min() / 2;
    const double start = std::trunc(level->startsAfter);
    // Infinity and NaN are refused, and the bound stays below 2^53, where a double still holds
    // every whole number exactly, so the cast to qint64 is well defined. A start of 12.9 is shown
    // as 12.
    const bool startFits = std::isfinite(start) && std::abs(start) < 9.0e15;
    // Blinds and ante are chips, grouped as the table writes them ("1,000/2,000").
    return {QString::number(row),
            Amount::chips(sb) + QLatin1Char('/') + (doubles ? Amount::chips(sb * 2) : QStringLiteral("-")),
            Amount::chips(level->ante),
            startFits ? QString::number(qint64(start)) : QStringLiteral("-")};
}

QWidget* TournamentBlindScheduleView::viewForRow(int row, QWidget* reusable)
{
    Q_UNUSED(reusable); // every row is made afresh
    auto* view = BaseView::make<FourLabelView>();
    view->stretchLabelsToEdges = true;
    // Row 3 reads scheduleData_.at(2). The pointer refers into the list and is used only within
    // this call, before the schedule can be replaced.
    const BlindInformation* level = row >= 1 && row <= scheduleData_.size() ? &scheduleData_.at(row - 1) : nullptr;
    const QStringList t = rowTexts(row, level);
    view->setTexts(t.value(0), t.value(1), t.value(2), t.value(3));
    return view;
}
