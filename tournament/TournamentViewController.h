#pragma once

#include "engine/core/ConnectionStatus.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/controllers/BaseController.h"
#include "widgets/popups/PasswordPrompt.h"

#include <QPointer>
#include <QTimer>

#include <memory>

class AspectFillImage;
class Button;
class LabelText;
class Notification;
class TopHeaderView;
class TournamentBlindScheduleView;
class TournamentFirstContainer;
class TournamentSecondContainer;
class TournamentThirdContainer;
struct LobbyTable;

// The window of one tournament: its name, a countdown to its next moment, four panels
// (information, players and prizes, active tables, blind structure) and a register button.
// It follows the tournament's live details while it is open (subscribeToTournament), asks once
// per connection for the blind schedule, asks for a private tournament's password until the room
// accepts it (the password goes to the secret service only), and stops following the tournament
// when it closes unless the player still watches or plays one of its tables.
//
// The register button answers once: after a toggle is sent it stays disabled until the room
// answers with the tournament's entry or its details.
class TournamentViewController : public BaseController, public ConnectionStatusDelegate {
    Q_OBJECT
public:
    explicit TournamentViewController(std::shared_ptr<LobbyTable> tournament, QObject* parent = nullptr);
    ~TournamentViewController() override;

    // The tournament's lobby entry; its tableID is the tournament id. Never replaced.
    const std::shared_ptr<LobbyTable> tournament;
    int tournamentID() const;

    // The one-second countdown; the shell stops and clears it when the window closes.
    QPointer<QTimer> timer;
    void invalidateTimer();

    // Stops following the tournament unless the player watches it.
    void unsubscribeIfNotWatching();
    // Leaves: unsubscribes (unless watching), stops the countdown and the events, and closes
    // the window when asked.
    void leaveTournament(bool closeWindow);

    // The window closes: the tournament is no longer followed (unless watched), the countdown
    // stops and the events are let go.
    void windowWillClose() override;
    // The same steps, then closed().
    void closeWithoutAsking() override;

    void connectionStatusChanged(ConnectionStatus status) override;

    // State and views, for the shell and for tests.
    bool calledGetBlind() const { return calledGetBlind_; }
    bool subbed() const { return subbed_; }
    TournamentFirstContainer* view1() const { return view1_; }
    TournamentSecondContainer* view2() const { return view2_; }
    TournamentThirdContainer* view3() const { return view3_; }
    TournamentBlindScheduleView* view4() const { return view4_; }
    LabelText* tournamentTitle() const { return tournamentTitle_; }
    LabelText* beginsInLabel() const { return beginsInLabel_; }
    Button* registerButton() const { return registerButton_; }
    TourneyRegisterConfirmPopup* popup() const { return popup_; }
    PasswordPrompt* passwordPrompt() const { return passwordPrompt_; }

    // The countdown line for the tournament's state ("" for a sit & go or Vazi&Za, and once it
    // runs without late registration).
    static QString countdownText(const LobbyTable& tournament);

public slots:
    void refreshTournament();
    void registerToggleTapped();
    void updateTimer();
    // Asks for the password; `refused` says the last one was wrong.
    void showPasswordAlert(bool refused = false);

signals:
    // A table of the tournament the client has open: its window is to come forward.
    void frontTableWindowRequested(int tableID);

protected:
    void setupController() override;

private:
    void restartCountdown();
    void updateRegisterButton();
    void styleRegisterButton();
    void prepareRegisterPopup();
    bool registerAction();
    bool toggleRegistration();
    void updateInfoWithNotif(const Notification& notification);
    void recievedBlindScheduleWithNotif(const Notification& notification);
    void showPasswordPopupNotificationWithNotif(const Notification& notification);
    void roomAnswered(const Notification& notification);
    void passwordConfirmed(const QString& password);

    bool calledGetBlind_ = false;
    bool subbed_ = false;
    bool confirmed_ = false;
    TournamentFirstContainer* view1_ = nullptr;
    TournamentSecondContainer* view2_ = nullptr;
    TournamentThirdContainer* view3_ = nullptr;
    TournamentBlindScheduleView* view4_ = nullptr;
    LabelText* tournamentTitle_ = nullptr;
    LabelText* beginsInLabel_ = nullptr;
    Button* registerButton_ = nullptr;
    TopHeaderView* header_ = nullptr;
    AspectFillImage* background_ = nullptr;
    QPointer<TourneyRegisterConfirmPopup> popup_;
    QPointer<PasswordPrompt> passwordPrompt_;
    bool passwordTried_ = false; // a password went to the room and its answer is awaited
};
