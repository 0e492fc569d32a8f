#include "tournament/TournamentViewController.h"

#include "engine/core/Socket.h"
#include "engine/account/UserManager.h"
#include "engine/lobby/LobbyTable.h"

#include <QLabel>
#include <QVBoxLayout>

TournamentViewController::TournamentViewController(std::shared_ptr<LobbyTable> tournament, QObject* parent)
    : BaseController(parent), tournament(std::move(tournament))
{
}

TournamentViewController::~TournamentViewController() { invalidateTimer(); }

int TournamentViewController::tournamentID() const { return tournament ? tournament->tableID : -1; }

void TournamentViewController::setupController()
{
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, QColor(20, 24, 32));
    v->setPalette(pal);
    auto* layout = new QVBoxLayout(v);
    auto* label = new QLabel(tournament ? tournament->name : QString(), v);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    layout->addWidget(label);
    timer = new QTimer(this);
    timer->setInterval(1000);
    timer->start();
}

void TournamentViewController::invalidateTimer()
{
    if (timer) {
        timer->stop();
        delete timer;
    }
    timer = nullptr;
}

void TournamentViewController::unsubscribeIfNotWatching()
{
    if (!tournament)
        return;
    if (tournament->details
        && (UserManager::shared()->containsSpectatingForTournamentID(tournament->tableID) || tournament->myTable))
        return;
    Socket::shared()->subscribeToTournament(tournament->tableID, std::nullopt, false);
}

void TournamentViewController::windowWillClose()
{
    unsubscribeIfNotWatching();
    invalidateTimer();
    removeAddedListeners();
}

void TournamentViewController::closeWithoutAsking()
{
    windowWillClose();
    emit closed();
}
