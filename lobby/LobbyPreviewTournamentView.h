#pragma once

#include "lobby/LobbySubView.h"

#include <QList>
#include <memory>

class LabelText;
class ZeltaButton;
struct LobbyTable;

// The side panel's preview of a sit & go, tournament or Vazi&Za entry: its name in the header,
// its buy-in, guarantee, players and start, and a button that opens the tournament's window.
// Without an entry the button hides.
class LobbyPreviewTournamentView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbyPreviewTournamentView(QWidget* parent = nullptr);

    std::shared_ptr<LobbyTable> tourney() const { return tourney_; }
    void setTourney(const std::shared_ptr<LobbyTable>& tourney);

    ZeltaButton* openButton() const { return openButton_; }
    void localize() override;

signals:
    void openTournamentRequested(int tableID);

protected:
    void setupView() override;

private:
    void refresh();

    std::shared_ptr<LobbyTable> tourney_;
    LabelText* titleLabel_ = nullptr;
    QList<LabelText*> captions_;
    QList<LabelText*> values_;
    ZeltaButton* openButton_ = nullptr;
};
