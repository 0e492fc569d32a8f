#include "tournament/TournamentActiveTablesListCell.h"

#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/FourLabelView.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

TournamentActiveTablesListCell::TournamentActiveTablesListCell(QWidget* parent) : BaseTableCell(parent) {}

void TournamentActiveTablesListCell::setupView()
{
    mainView_ = BaseView::make<FourLabelView>();
    mainView_->setParent(this);
    anchors(mainView_).pinEdgesToSuperview();
    openTableButton_ = new ZeltaButton(this);
    openTableButton_->setObjectName(QStringLiteral("openTableButton"));
    anchors(openTableButton_).top.equalToSuperview().offset(4);
    anchors(openTableButton_).bottom.equalToSuperview().offset(-4);
    anchors(openTableButton_).right.equalTo(anchors(this).right).multipliedBy(0.95);
    anchors(openTableButton_).width.equalTo(70);
}

bool TournamentActiveTablesListCell::isMyTable(const TournamentTable& table)
{
    return std::any_of(table.players.begin(), table.players.end(),
                       [](const TournamentPlayer& p) { return UserManager::shared()->isMyid(p.playerID); });
}

void TournamentActiveTablesListCell::showTable()
{
    if (!tourneyTable)
        return;
    const auto& labels = mainView_->labels();
    labels.at(1)->setText(QString::number(tourneyTable->playerCount));
    labels.at(2)->setText(QString::number(tourneyTable->lowStack));
    labels.at(3)->setText(QString::number(tourneyTable->highStack));
    const bool mine = isMyTable(*tourneyTable);
    ButtonTitle title;
    title.text = mine ? QStringLiteral("My Table") : String::openButton();
    title.font = Fonts::customFont(12.5);
    title.color = Qt::white;
    openTableButton_->setAttributedTitle(title);
    openTableButton_->setBgImage(mine ? SkinImages::ctaSide() : SkinImages::ctaAccent());
}

void TournamentActiveTablesListCell::showIndex() { mainView_->labels().at(0)->setText(QString::number(index)); }
