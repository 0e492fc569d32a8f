#pragma once

#include "widgets/controllers/BaseController.h"

#include <QPointer>
#include <QTimer>

#include <memory>

struct LobbyTable;

// The controller of one tournament window. This is the part the application shell relies on:
// the tournament it shows, its countdown timer and the unsubscribe step when the window goes.
class TournamentViewController : public BaseController {
    Q_OBJECT
public:
    explicit TournamentViewController(std::shared_ptr<LobbyTable> tournament, QObject* parent = nullptr);
    ~TournamentViewController() override;

    // The tournament's lobby entry; its tableID is the tournament id.
    const std::shared_ptr<LobbyTable> tournament;
    int tournamentID() const;

    // The one-second countdown; the shell stops and clears it when the window closes.
    QPointer<QTimer> timer;
    void invalidateTimer();

    // Stops following the tournament unless the player watches it.
    void unsubscribeIfNotWatching();

    // The window closes: the tournament is no longer followed (unless watched), the countdown
    // stops and the events are let go.
    void windowWillClose() override;
    // The same steps, then closed().
    void closeWithoutAsking() override;

protected:
    void setupController() override;
};
