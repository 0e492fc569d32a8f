/*
 * Captions a three-label row for one of two lists, chosen by the header type fixed at
 * construction. The titles are put into the labels by position.
 */
#include "tournament/PlayersAndPrizesTableHeader.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"
#include "widgets/ViewExtensions.h"

PlayersAndPrizesTableHeader::PlayersAndPrizesTableHeader(PlayersAndPrizesHeaderType type, QWidget* parent)
    : ThreeLabelView(parent), headerType(type)
{
}

QStringList PlayersAndPrizesTableHeader::titles(PlayersAndPrizesHeaderType type)
{
    if (type == PlayersAndPrizesHeaderType::Players)
        return {String::rank(), String::name(), String::chips()};
    return {QStringLiteral("#"), QStringLiteral("%Pool"), String::amount()};
}

void PlayersAndPrizesTableHeader::setupView()
{
    ThreeLabelView::setupView();
    addSeparatorLine(this);
    const QStringList t = titles(headerType);
    // value(i) yields an empty string past the third title, so a surplus label would be blanked.
    for (int i = 0; i < labels().size(); ++i)
        labels().at(i)->setText(t.value(i));
}
