/*
 * Fills a five-label row from a tournament player, taking the currency from the tourney. Texts are
 * matched to labels by their "tag" property.
 */
#include "tournament/CellWithFiveLabels.h"

#include "engine/cashier/CurrencyManager.h"
#include "engine/core/Amount.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "widgets/FiveLabelView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

CellWithFiveLabels::CellWithFiveLabels(QWidget* parent) : BaseTableCell(parent) {}

void CellWithFiveLabels::setupView()
{
    fiveLabelView_ = BaseView::make<FiveLabelView>();
    fiveLabelView_->setParent(this);
    anchors(fiveLabelView_).pinEdgesToSuperview();
}

QStringList CellWithFiveLabels::texts(const TournamentPlayer& p, const Currency& currency)
{
    // Amounts come in units: 1250 with a multiplier of 100 is formatted as 12.5. A multiplier of 0
    // or less skips the division.
    auto money = [&currency](qint64 units) {
        return CurrencyManager::manager()->format(currency.multiplier > 0 ? double(units) / currency.multiplier : double(units),
                                                  currency, true, false, true);
    };
    return {QString::number(p.rank), p.name, Amount::chips(p.chips), money(p.bounty), money(p.bountyWon)};
}

void CellWithFiveLabels::showPlayer()
{
    // With either one unset the labels keep their previous texts.
    if (!player || !tourney)
        return;
    const QStringList t = texts(*player, Skin::shared()->currency(tourney->currencyID));
    // value() gives an empty string for a tag outside the five texts.
    for (LabelText* label : fiveLabelView_->labels())
        label->setText(t.value(label->property("tag").toInt()));
}
