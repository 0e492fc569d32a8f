/*
 * Shows either a player or a prize in the same three labels. The caller sets the optional fields,
 * then calls showPlayer() or showPrize(), which turns them into texts and hands these to
 * setTexts().
 */
#include "tournament/PlayersPrizesCell.h"

#include "engine/core/Amount.h"
#include "widgets/Labels.h"
#include "widgets/ThreeLabelView.h"
#include "widgets/platform/Anchors.h"

#include <QLocale>
#include <cmath>

PlayersPrizesCell::PlayersPrizesCell(QWidget* parent) : BaseTableCell(parent) {}

void PlayersPrizesCell::setupView()
{
    baseView_ = BaseView::make<ThreeLabelView>();
    baseView_->setParent(this);
    anchors(baseView_).pinEdgesToSuperview();
}

QString PlayersPrizesCell::shortestText(double value)
{
    // NaN and the infinities are answered first, as their texts hold no point and would otherwise
    // get ".0" added at the end.
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Plain notation up to 2^53 as the standard description writes it; beyond, the exponent.
    if (text.contains(QLatin1Char('e')) && std::abs(value) < 1e16 && std::abs(value) >= 1e-4)
        text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (text.contains(QLatin1Char('e'))) {
        // 1e+16 keeps its form; mantissa and exponent as the standard description writes them.
        return text;
    }
    // A whole number such as 25 comes out as "25" and becomes "25.0"; 0.5 already has its point
    // and stays.
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QStringList PlayersPrizesCell::playerTexts(const TournamentPlayer& p)
{
    return {QString::number(p.rank), p.name, Amount::chips(p.chips)}; // grouped, as the table writes a stack
}

QStringList PlayersPrizesCell::prizeTexts(const TournamentPrize& prize, const Currency& currency)
{
    return {QString::number(prize.place), QString::number(prize.percent), Amount::format(prize.amount, currency)};
}

void PlayersPrizesCell::setTexts(const QStringList& texts)
{
    const auto& labels = baseView_->labels();
    // Stops at the shorter of the two lists, so labels without a text keep what they showed.
    for (int i = 0; i < labels.size() && i < texts.size(); ++i)
        labels.at(i)->setText(texts.at(i));
}

void PlayersPrizesCell::showPlayer()
{
    if (player)
        setTexts(playerTexts(*player));
}

void PlayersPrizesCell::showPrize()
{
    // Both are needed; without the currency the row stays as it was.
    if (prize && currency)
        setTexts(prizeTexts(*prize, *currency));
}
