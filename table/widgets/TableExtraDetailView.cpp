/*
 * Turns the state of a tournament table into five lines of text and shows them in a column, each
 * in the largest font that lets it fit. updateExtraDetails() fetches the table, has linesFor()
 * compose the texts from the table alone, puts them into the labels and ends with fitLines(). A
 * resize runs fitLines() again on the texts already shown. The labels exist only after
 * setupView(), so the update finishes the setup first and fitLines() does nothing before it.
 */
#include "table/widgets/TableExtraDetailView.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/TableManager.h"
#include "engine/tournament/TournamentInfo.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kLeftInset = 4;
constexpr int kRightInset = 2;
constexpr double kFontSize = 12;
constexpr double kSmallestFontSize = 8;
} // namespace

TableExtraDetailView::TableExtraDetailView(QWidget* parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tableExtraDetailView"));
}

void TableExtraDetailView::setupView()
{
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.4f));
    roundCorners(this, 6);
    const auto line = [this](const char* name) {
        auto* label = new LabelText(this);
        label->setObjectName(QLatin1String(name));
        label->setFont(Fonts::systemFont(kFontSize));
        label->setTextColor(Qt::white);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setMaximumNumberOfLines(1);
        return label;
    };
    myPositionLabel_ = line("myPositionLabel");
    playersInLabel_ = line("playersInLabel");
    blindIncreaseLabel_ = line("blindIncreaseLabel");
    gameBreakLabel_ = line("gameBreakLabel");
    firstPrizeLabel_ = line("firstPrizeLabel");
    // Measures a line at a size, so that a line shown changes its font only when the size it
    // needs does. Hidden, it asks for no layout.
    probe_ = line("fitProbe");
    probe_->hide();
    // A left-aligned column, each line under the one before.
    anchors(myPositionLabel_).left.equalToSuperview().offset(kLeftInset);
    anchors(myPositionLabel_).top.equalToSuperview().offset(1);
    anchors(myPositionLabel_).right.equalToSuperview().offset(-kRightInset);
    LabelText* above = myPositionLabel_;
    // Each line hangs from the bottom of the one before but takes its left and right edges from
    // the first, so the order of this list is the order on screen and the insets are set in one
    // place.
    for (LabelText* l : {playersInLabel_.data(), blindIncreaseLabel_.data(), gameBreakLabel_.data(), firstPrizeLabel_.data()}) {
        anchors(l).top.equalTo(anchors(above).bottom);
        anchors(l).left.equalTo(anchors(myPositionLabel_).left);
        anchors(l).right.equalTo(anchors(myPositionLabel_).right);
        above = l;
    }
}

TableExtraDetailView::Lines TableExtraDetailView::linesFor(const ActiveTableModel& table)
{
    // Stands in for a table without a summary, so the code below reads default values and needs no
    // null checks.
    static const LobbyTable none;
    const LobbyTable& summary = table.summary ? *table.summary : none;
    Lines out;
    const int blinds = summary.secondsToBlindIncrease;
    // A finished tournament is tested first, since its seconds alone could otherwise promise a
    // rise with the next hand. While it is not finished, 1 second or more shows as a countdown,
    // and 0 or less means the rise comes with the next hand.
    if (summary.status == wire::TournamentStatus::finished)
        out.blindIncrease = String::blindIncrease() + QStringLiteral(": ") + String::notAvailable(); // no hand is to come
    else
        out.blindIncrease = blinds >= 1 ? String::blindIncrease() + QStringLiteral(": ") + NumberFormat::countingStringFromSeconds(blinds)
                                        : QStringLiteral(" ") + String::blindIncrease() + QStringLiteral(": ") + String::nextHand();
    const int in = table.tourneyInfo ? table.tourneyInfo->playersWithChips() : 0;
    out.playersIn = String::playersStillIn() + QStringLiteral("%1/%2").arg(in).arg(summary.totalPlayers);
    out.myPosition = String::myPosition() + QStringLiteral(": ")
                     + (summary.myPosition ? QString::number(*summary.myPosition) : String::notAvailable());
    // A countdown of at least 1 second wins over breakState. Without one, state 0 reads as not
    // available, a negative state as the next hand and a positive state as a break going on now.
    const int breakIn = summary.secondsToBreak;
    if (breakIn >= 1)
        out.gameBreak = String::gameBreak() + QLatin1Char(' ') + NumberFormat::countingStringFromSeconds(breakIn);
    else if (summary.breakState == 0)
        out.gameBreak = String::gameBreak() + QLatin1Char(' ') + String::notAvailable();
    else
        out.gameBreak = String::gameBreak() + QLatin1Char(' ') + (summary.breakState < 0 ? String::nextHand() : String::gameBreakNow());
    // The conditional yields a temporary optional, which this reference keeps alive to the end of
    // the function. Without tournament info it is empty, and the line says not available.
    const auto& prizes = table.tourneyInfo ? table.tourneyInfo->prizes : std::nullopt;
    if (prizes && !prizes->isEmpty()) {
        const Currency currency = table.tourneyCurrency();
        // Prize amounts are in smallest units: 5000 with a multiplier of 100 is formatted as 50. A
        // multiplier of 0 or less counts as 1, which keeps the division defined.
        const double multiplier = currency.multiplier > 0 ? currency.multiplier : 1;
        out.firstPrize = String::firstPrize() + QLatin1Char(' ')
                         + CurrencyManager::manager()->format(double(prizes->first().amount) / multiplier, currency);
    } else {
        out.firstPrize = String::firstPrize() + QLatin1Char(' ') + String::notAvailable();
    }
    return out;
}

void TableExtraDetailView::updateExtraDetails(int tableID)
{
    const auto table = TableManager::shared()->getActiveTable(tableID);
    if (!table)
        return;
    if (!isSetUp())
        finishInit();
    const Lines lines = linesFor(*table);
    blindIncreaseLabel_->setText(lines.blindIncrease);
    playersInLabel_->setText(lines.playersIn);
    myPositionLabel_->setText(lines.myPosition);
    gameBreakLabel_->setText(lines.gameBreak);
    firstPrizeLabel_->setText(lines.firstPrize);
    // New texts can need another font size even though the strip has kept its width.
    fitLines();
}

void TableExtraDetailView::resizeEvent(QResizeEvent* event)
{
    BaseView::resizeEvent(event);
    fitLines();
}

void TableExtraDetailView::fitLines()
{
    // The strip keeps its place clear of the seats: a line longer than it (a German one, a long
    // prize) is written smaller, down to kSmallestFontSize, rather than cut.
    if (!isSetUp())
        return;
    // The room matches the anchors of the lines: a strip 106 wide leaves 100 for text.
    const int room = width() - kLeftInset - kRightInset;
    for (LabelText* l : {myPositionLabel_.data(), playersInLabel_.data(), blindIncreaseLabel_.data(),
                         gameBreakLabel_.data(), firstPrizeLabel_.data()}) {
        probe_->setText(l->text());
        const auto widthAt = [this](double size) {
            const QFont font = Fonts::systemFont(size);
            if (probe_->font() != font)
                probe_->setFont(font);
            return probe_->sizeHint().width();
        };
        // Each pass starts again from the full size, so a line that was written smaller grows back
        // once its text is shorter or the strip wider.
        double size = kFontSize;
        // The test for a positive width keeps an empty line out of the division below when the
        // strip is narrower than its insets.
        if (const int natural = widthAt(kFontSize); natural > room && natural > 0) {
            // From the size in proportion, down by half points until the line fits.
            size = std::max(kSmallestFontSize, std::floor(kFontSize * room / natural * 2) / 2);
            // Text does not shrink exactly in proportion to its font, so the estimate is measured
            // again. With 100 of room and a natural width of 130, 12 * 100 / 130 is 9.23, which
            // rounds down to 9, and the loop tries 8.5 and then 8 if 9 is still too wide. Sizes
            // stay on half points, so the loop stops exactly at the smallest.
            while (widthAt(size) > room && size > kSmallestFontSize)
                size -= 0.5;
        }
        const QFont font = Fonts::systemFont(size);
        if (l->font() != font)
            l->setFont(font);
    }
}
