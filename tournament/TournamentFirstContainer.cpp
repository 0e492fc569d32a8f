/*
 * Shows the tournament's descriptive text in a wrapping label under the panel's title.
 * setTournament keeps the shared entry and writes its infoText into the label; localize has the
 * entry rebuild its texts and then goes through setTournament again to show them.
 */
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
    mainLabel_ = new LabelText(this);
    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setFont(Fonts::customFont(13));
    mainLabel_->setTextColor(Qt::white);
    mainLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mainLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(mainLabel_).left.equalToSuperview().offset(14);
    anchors(mainLabel_).right.equalToSuperview().offset(-14);
    // Only the left, right and top are pinned; no bottom is set.
    anchors(mainLabel_).top.equalToSuperview().offset(40);
}

QString TournamentFirstContainer::title() const { return String::tournamentInfo(); }

void TournamentFirstContainer::localize()
{
    LobbySubTitleView::localize();
    // This must come before the label is written, or the label would repeat the amounts in the old
    // format. The entry is shared, so other holders see the refreshed texts too.
    if (tournament_)
        tournament_->refreshTexts(); // its amounts in the language's number format
    setTournament(tournament_);
}

void TournamentFirstContainer::setTournament(const std::shared_ptr<LobbyTable>& tournament)
{
    tournament_ = tournament;
    // A null tournament empties the label; before setupView there is no label and the pointer is
    // just stored.
    if (mainLabel_)
        mainLabel_->setAttributedText(tournament_ ? tournament_->infoText() : QString());
}
