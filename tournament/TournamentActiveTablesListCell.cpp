/*
 * Shows one tournament table as a row of four labels with an open button on top. The owner assigns
 * tourneyTable and calls showTable for the counts, stacks and button, then assigns index and calls
 * showIndex for the id in the first label. The id's font depends on the column's width, so it is
 * fitted both when the text is set and, through an event filter, whenever that label is resized.
 */
#include "tournament/TournamentActiveTablesListCell.h"

#include "engine/account/UserManager.h"
#include "engine/core/Amount.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/FourLabelView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

#include <QEvent>
#include <QFontMetricsF>

namespace {
constexpr double kIndexFontSize = 12.5;
constexpr double kSmallestIndexFontSize = 8;
} // namespace

TournamentActiveTablesListCell::TournamentActiveTablesListCell(QWidget* parent) : BaseTableCell(parent) {}

void TournamentActiveTablesListCell::setupView()
{
    mainView_ = BaseView::make<FourLabelView>();
    mainView_->setParent(this);
    anchors(mainView_).pinEdgesToSuperview();
    // The row watches the id label itself, because its column can get its width after showIndex
    // has run or change it later; eventFilter then fits the font again.
    mainView_->labels().at(0)->installEventFilter(this);
    openTableButton_ = new ZeltaButton(this);
    openTableButton_->setObjectName(QStringLiteral("openTableButton"));
    anchors(openTableButton_).top.equalToSuperview().offset(4);
    anchors(openTableButton_).bottom.equalToSuperview().offset(-4);
    anchors(openTableButton_).right.equalTo(anchors(this).right).multipliedBy(0.95);
    anchors(openTableButton_).width.equalTo(70);
}

// One match among the seated players is enough; a table with an empty player list is never the
// player's own.
bool TournamentActiveTablesListCell::isMyTable(const TournamentTable& table)
{
    return std::any_of(table.players.begin(), table.players.end(),
                       [](const TournamentPlayer& p) { return UserManager::shared()->isMyid(p.playerID); });
}

void TournamentActiveTablesListCell::showTable()
{
    if (!tourneyTable)
        return;
    // Label 0 is left out here: the id belongs to showIndex.
    const auto& labels = mainView_->labels();
    labels.at(1)->setText(QString::number(tourneyTable->playerCount));
    labels.at(2)->setText(Amount::chips(tourneyTable->lowStack));
    labels.at(3)->setText(Amount::chips(tourneyTable->highStack));
    const bool mine = isMyTable(*tourneyTable);
    ButtonTitle title;
    title.text = mine ? String::myTable() : String::openButton();
    title.font = Fonts::customFont(12.5);
    title.color = Qt::white;
    openTableButton_->setAttributedTitle(title);
    openTableButton_->setBgImage(mine ? SkinImages::ctaSide() : SkinImages::ctaAccent());
}

void TournamentActiveTablesListCell::showIndex()
{
    // A table id reads whole on one line ("3002001"), however narrow its column.
    LabelText* id = mainView_->labels().at(0);
    id->setMaximumNumberOfLines(1);
    id->setText(QString::number(index));
    fitIndex();
}

void TournamentActiveTablesListCell::fitIndex()
{
    LabelText* id = mainView_->labels().at(0);
    if (id->width() <= 0)
        return; // placed later: its resize fits it
    const QString text = id->text();
    const double room = id->width() - 4; // a label draws 2 points inside each side
    // The text is measured in each candidate font: a column 60 wide leaves 56 for the digits, and
    // a size is accepted once their advance is 56 or less.
    id->setFont(Fonts::customFontFitting(kIndexFontSize, kSmallestIndexFontSize,
                                         [&text, room](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(text) <= room; }));
}

bool TournamentActiveTablesListCell::eventFilter(QObject* watched, QEvent* event)
{
    // Only the id label's resize matters. The event is still passed on to the base class, so the
    // label handles its own resize as usual.
    if (event->type() == QEvent::Resize && mainView_ && !mainView_->labels().isEmpty() && watched == mainView_->labels().at(0))
        fitIndex();
    return BaseTableCell::eventFilter(watched, event);
}
