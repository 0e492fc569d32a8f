/*
 * Lists the games of a mixed table in five columns under a header, with the rotation interval
 * below. refreshMixDetails() brings the panel in line with its table and requests the rotation
 * when it is not there yet. Refreshes, resizes and language changes all lead to refitColumns(),
 * which measures titles and games together and stores one set of widths. The header and the list
 * rows both apply that set, which keeps their columns in line.
 */
#include "lobby/MixTablePreviewView.h"

#include "engine/core/Amount.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/LiveLobby.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "lobby/LobbyPreviewTableView.h"
#include "widgets/FiveLabelView.h"
#include "widgets/LabelRows.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/VirtualTableView.h"
#include "widgets/platform/Anchors.h"

#include <QFontMetricsF>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

MixTablePreviewView::MixTablePreviewView(QWidget* parent) : LobbySubView(parent), rotationLabel_(new LabelText(this))
{
    rotationLabel_->setFont(Fonts::customFont(13));
}

// The tag is the column's number from the left, as the labels carry it in their "tag" property; a
// tag outside 0 to 4 gives an empty text. refitColumns() measures these same strings, so what is
// measured is what the rows show.
QString MixTablePreviewView::rotationColumnText(int tag, int row, const MixTableRotation& game, const Currency& currency)
{
    // Amounts as the lobby's stakes write them: the currency's sign and decimals ("$0.25/$0.50").
    switch (tag) {
    case 0: return QString::number(row + 1) + QLatin1Char('.') + game.variant.getStringName();
    case 1: return game.limit.getString();
    // The big blind is derived as twice the small one, not read from the game.
    case 2: return Amount::format(game.smallBlind, currency) + QLatin1Char('/') + Amount::format(2 * game.smallBlind, currency);
    case 3: return game.ante == 0 ? QStringLiteral("-") : Amount::format(game.ante, currency);
    case 4: return game.bringIn == 0 ? QStringLiteral("-") : Amount::format(game.bringIn, currency);
    }
    return {};
}

// Tries type sizes from 11.2 downwards and takes the first at which the widest text of each column
// fits. The result holds four widths for five columns: the last gets none, and applyColumns() runs
// it to the right edge.
MixTablePreviewView::Columns MixTablePreviewView::fitColumns(const QList<QStringList>& rows, double width)
{
    constexpr double largest = 11.2, smallest = 8, step = 0.4;
    constexpr int count = 5;
    constexpr double kLabelInsets = 4; // a label draws its text 2 in from each side
    // What is left for text after both outer edges and the four gaps, held at 0 for a panel
    // narrower than those.
    const double room = std::max(0.0, width - 2 * LabelRows::edge - (count - 1) * LabelRows::gap);
    Columns fit;
    for (double size = largest;; size -= step) {
        const QFontMetricsF metrics(Fonts::customFont(size));
        QList<double> need(count, 0.0);
        for (const QStringList& texts : rows)
            for (int i = 0; i < count && i < texts.size(); ++i)
                need[i] = std::max(need[i], std::ceil(metrics.horizontalAdvance(texts.at(i))) + kLabelInsets + 1);
        double total = 0;
        for (double n : std::as_const(need))
            total += n;
        // True at the ninth size, 8.0. The small tolerance absorbs the rounding of repeated
        // subtraction, which could otherwise end the search at 8.4. The last size is accepted
        // whether it fits or not, so the loop ends.
        const bool last = size - step < smallest - 1e-9;
        if (total > room && !last)
            continue;
        // A panel too narrow even at the smallest type shares its room in proportion.
        const double scale = total > room && total > 0 ? room / total : 1.0;
        fit.fontSize = size;
        // With needs of 80, 40, 60, 30 and 40 (250) in a room of 200, the scale is 0.8: the others
        // take 32 + 48 + 24 + 32 = 136 and the variant 64. In a room of 300 nothing is scaled, the
        // others take 170 and the variant gets 130.
        double others = 0;
        for (int i = 1; i < count; ++i)
            others += need.at(i) * scale;
        // The variant takes what the others leave.
        fit.widths = {room - others};
        for (int i = 1; i < count - 1; ++i)
            fit.widths << need.at(i) * scale;
        return fit;
    }
}

// A title's index is its column tag, so the order must match the cases of rotationColumnText().
QStringList MixTablePreviewView::headerTitles() const
{
    return {String::clean(QStringLiteral("LABEL.VARIANT")), String::clean(QStringLiteral("LABEL.LIMIT")), String::blinds(),
            String::ante(), String::bringIn()};
}

void MixTablePreviewView::refitColumns()
{
    // There is nothing to fit before setupView() has made the header.
    if (!headerRow_)
        return;
    // The titles are measured along with the games, so a long translated title widens its column
    // too.
    QList<QStringList> rows{headerTitles()};
    if (table_ && table_->mixRotation) {
        const Currency currency = LobbyPreviewTableView::currencyOf(*table_);
        const auto& games = table_->mixRotation->games;
        for (int row = 0; row < games.size(); ++row) {
            QStringList texts;
            for (int tag = 0; tag < 5; ++tag)
                texts << rotationColumnText(tag, row, games.at(row), currency);
            rows << texts;
        }
    }
    // Lets resizeEvent() skip the measuring when just the height changes.
    fittedWidth_ = width();
    // The 4 is the header row's inset of 2 on each side.
    columns_ = fitColumns(rows, width() - 4);
    applyColumns(headerRow_);
    // Reloading sends the rows through makeRotationRow(), where they take the new widths.
    if (tableView_)
        tableView_->reloadData();
}

void MixTablePreviewView::applyColumns(FiveLabelView* row) const
{
    // Before the first fit the row keeps the constraints it has.
    if (columns_.widths.isEmpty())
        return;
    const QList<LabelText*> labels = row->labels();
    LabelText* previous = nullptr;
    for (int i = 0; i < labels.size(); ++i) {
        LabelText* label = labels.at(i);
        label->setFont(Fonts::customFont(columns_.fontSize));
        // Remaking replaces a label's earlier constraints, so a reused row can be fitted again
        // without old widths conflicting. Each label hangs on the one to its left, which is why
        // they are handled in order.
        Anchors::remakeConstraints(label, [&](ViewAnchors& a) {
            a.top.equalToSuperview();
            a.bottom.equalToSuperview();
            if (previous)
                a.left.equalTo(anchors(previous).right).offset(LabelRows::gap);
            else
                a.left.equalToSuperview().offset(LabelRows::edge);
            if (i < columns_.widths.size())
                a.width.equalTo(columns_.widths.at(i));
            else
                a.right.equalToSuperview().offset(-LabelRows::edge);
        });
        previous = label;
    }
}

void MixTablePreviewView::localize()
{
    if (!headerRow_)
        return;
    const QStringList titles = headerTitles();
    for (LabelText* label : headerRow_->labels())
        label->setText(titles.value(label->property("tag").toInt()));
    // New titles have new lengths, so the old widths and type size no longer hold.
    refitColumns();
}

void MixTablePreviewView::resizeEvent(QResizeEvent* e)
{
    LobbySubView::resizeEvent(e);
    if (width() != fittedWidth_)
        refitColumns();
}

void MixTablePreviewView::setupView()
{
    // The panel's own look; the base panel's setup does not run.
    setBackgroundColor(Colors::greyBgLight());
    setCornerRadius(8);
    // The list comes last because it is anchored between the header and the rotation label, and
    // topHeaderView() has to return this panel's header by then.
    setupMixHeader();
    setupRotationLabel();
    setupMixList();
}

void MixTablePreviewView::setupMixHeader()
{
    auto* header = BaseView::make<BaseView>();
    header->setObjectName(QStringLiteral("topHeaderView"));
    header->setParent(this);
    roundCorners(header);
    addGradient(header, QStringLiteral("gradijent"), true);
    anchors(header).left.equalToSuperview();
    anchors(header).top.equalToSuperview();
    anchors(header).right.equalToSuperview();
    anchors(header).height.equalTo(headerHeight);
    setTopHeaderView(header);

    headerRow_ = BaseView::make<FiveLabelView>();
    headerRow_->setObjectName(QStringLiteral("headerRow"));
    headerRow_->useFirstBig = true;
    // Follows the flag above, so that the rebuilt columns take it into account; makeRotationRow()
    // keeps the same order.
    headerRow_->rebuildColumns();
    const QStringList titles = headerTitles();
    for (LabelText* label : headerRow_->labels())
        label->setText(titles.value(label->property("tag").toInt()));
    headerRow_->setParent(header);
    anchors(headerRow_).top.equalToSuperview();
    anchors(headerRow_).bottom.equalToSuperview();
    anchors(headerRow_).left.equalToSuperview().offset(2);
    anchors(headerRow_).right.equalToSuperview().offset(-2);
}

void MixTablePreviewView::setupRotationLabel()
{
    rotationLabel_->setObjectName(QStringLiteral("rotationLabel"));
    rotationLabel_->setAlignment(Qt::AlignCenter);
    rotationLabel_->setMaximumNumberOfLines(1);
    const SkinConfig& skin = Skin::current();
    rotationLabel_->setTextColor(skin.palette ? skin.palette->textColor : QColor(Qt::white));
    // The "x" holds the place of the number of hands until refreshMixDetails() has a table.
    rotationLabel_->setText(String::rotationEvery().arg(QStringLiteral("x")));
    anchors(rotationLabel_).left.equalToSuperview().offset(4);
    anchors(rotationLabel_).right.equalToSuperview().offset(-4);
    anchors(rotationLabel_).bottom.equalToSuperview().offset(-4);
}

void MixTablePreviewView::setupMixList()
{
    tableView_ = LobbySubView::makePanelList(this, QStringLiteral("rotationList"), rowHeight);
    tableView_->numberOfRows = [this] { return gameCount(); };
    tableView_->viewForRow = [this](int row, QWidget* reusable) { return makeRotationRow(row, reusable); };
    anchors(tableView_).left.equalToSuperview();
    anchors(tableView_).right.equalToSuperview();
    anchors(tableView_).top.equalTo(anchors(topHeaderView()).bottom);
    anchors(tableView_).bottom.equalTo(anchors(rotationLabel_).top).offset(-4);
    tableView_->reloadData();
}

void MixTablePreviewView::refreshMixDetails()
{
    if (!table_ || !table_->isMixed()) {
        hide();
        return;
    }
    show();
    if (table_->mixRotation)
        rotationLabel_->setText(String::rotationEvery().arg(table_->mixRotation->rotationHands));
    else {
        // The request is not waited for: the games appear at the next refresh after mixRotation
        // has been filled, and each refresh before that asks again.
        rotationLabel_->setText(String::loading());
        Socket::shared()->getMixedDetailsForTableWithID(table_->tableID);
    }
    // Runs without a rotation too: gameCount() is then 0, and the reload clears the games of the
    // table shown before.
    refitColumns();
}

int MixTablePreviewView::gameCount() const
{
    return table_ && table_->mixRotation ? int(table_->mixRotation->games.size()) : 0;
}

QWidget* MixTablePreviewView::makeRotationRow(int row, QWidget* reusable)
{
    // Gives null both for no view and for a view of another type; a new row is made in either
    // case.
    auto* rowView = qobject_cast<FiveLabelView*>(reusable);
    if (!rowView) {
        rowView = BaseView::make<FiveLabelView>();
        rowView->useFirstBig = true;
        rowView->rebuildColumns();
    }
    // A row outside the current games still gets a view back, never null.
    if (!table_ || !table_->mixRotation || row < 0 || row >= table_->mixRotation->games.size())
        return rowView;
    // A reused row may still carry the widths and type size of an earlier fit.
    applyColumns(rowView);
    const MixTableRotation& game = table_->mixRotation->games.at(row);
    const Currency currency = LobbyPreviewTableView::currencyOf(*table_);
    for (LabelText* label : rowView->labels())
        label->setText(rotationColumnText(label->property("tag").toInt(), row, game, currency));
    return rowView;
}
