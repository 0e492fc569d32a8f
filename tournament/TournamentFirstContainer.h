#pragma once

#include "tournament/LobbySubTitleView.h"

#include <memory>

class LabelText;
struct LobbyTable;

// The tournament window's information panel: the engine's description of the tournament
// (LobbyTable::infoText), refreshed each time the window assigns the tournament.
class TournamentFirstContainer : public LobbySubTitleView {
    Q_OBJECT
public:
    explicit TournamentFirstContainer(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> tournament() const { return tournament_; }
    void setTournament(const std::shared_ptr<LobbyTable>& tournament);
    LabelText* mainLabel() const { return mainLabel_; }
    QString title() const override;
    // The title and the description (its amounts too) in the new language.
    void localize() override;

protected:
    void setupView() override;

private:
    std::shared_ptr<LobbyTable> tournament_;
    LabelText* mainLabel_ = nullptr;
};
