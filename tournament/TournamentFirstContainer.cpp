#include "tournament/TournamentFirstContainer.h"

#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"

TournamentFirstContainer::TournamentFirstContainer(QWidget* parent) : LobbySubTitleView(parent) {}

void TournamentFirstContainer::setupView()
{
    LobbySubTitleView::setupView();
    nameLabel()->setText(String::tournamentInfo());
    mainLabel_ = new LabelText(this);
    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setFont(Fonts::customFont(13));
    mainLabel_->setTextColor(Qt::white);
    mainLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mainLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(mainLabel_).left.equalToSuperview().offset(14);
    anchors(mainLabel_).right.equalToSuperview().offset(-14);
    anchors(mainLabel_).top.equalToSuperview().offset(40);
}

void TournamentFirstContainer::setTournament(const std::shared_ptr<LobbyTable>& tournament)
{
    tournament_ = tournament;
    if (mainLabel_)
        mainLabel_->setAttributedText(tournament_ ? tournament_->infoText() : QString());
}
