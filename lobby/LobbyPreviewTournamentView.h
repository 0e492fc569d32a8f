#pragma once

#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/LobbySubView.h"

#include <QPointer>
#include <memory>

class Button;
class LabelText;
struct LobbyTable;

// The side panel's preview of a sit & go, tournament or Vazi&Za entry: the engine's description
// of it under a "Tournament details" header, a button that opens the tournament's window and a
// register button that registers or unregisters by the rule the tournament window follows (a
// registration is confirmed in a popup over the lobby first). A private tournament is registered
// for from its window, where its password is asked. Every tournament update refreshes the
// preview from its entry.
//
// The register button answers once: after a toggle is sent it stays disabled until the room
// answers with the tournament's entry. With no entry selected the panel shows no details and no
// buttons, only that no table is selected (as the ring-table preview does).
class LobbyPreviewTournamentView : public LobbySubView {
    Q_OBJECT
public:
    explicit LobbyPreviewTournamentView(QWidget* parent = nullptr);
    ~LobbyPreviewTournamentView() override;

    std::shared_ptr<LobbyTable> tourney() const { return tourney_; }
    void setTourney(const std::shared_ptr<LobbyTable>& tourney);

    LabelText* nameLabel() const { return nameLabel_; }
    LabelText* mainLabel() const { return mainLabel_; }
    // "No table selected", while no entry is.
    LabelText* centerLabel() const { return centerLabel_; }
    Button* openLobbyButton() const { return openLobbyButton_; }
    Button* registerButton() const { return registerButton_; }
    TourneyRegisterConfirmPopup* popup() const { return popup_; }

    void localize() override;
    // The register button's look for the entry: enabled as the engine says (never for a private
    // tournament), its title, the ticket icon, and the image that goes with its state.
    void updateRegisterButton(const LobbyTable& tournament);

public slots:
    void openTableTapped();
    void registerToggleTapped();
    void showRegisterPopup();
    bool toggleRegistration();

signals:
    // The open-lobby button: the lobby opens the tournament's window or brings it forward.
    void openTournamentRequested(int tableID);

protected:
    void setupView() override;

private:
    void refresh();
    void updateView(const Notification& notification);
    void styleRegisterButton();
    // The register button's action: true when a toggle went to the room.
    bool registerAction();

    std::shared_ptr<LobbyTable> tourney_;
    LabelText* nameLabel_ = nullptr;
    LabelText* mainLabel_ = nullptr;
    LabelText* centerLabel_ = nullptr;
    Button* openLobbyButton_ = nullptr;
    Button* registerButton_ = nullptr;
    QPointer<TourneyRegisterConfirmPopup> popup_;
    bool confirmed_ = false; // the popup's Register is running the action
};
