#include "table/window/GameViewController.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/TableManager.h"
#include "engine/account/UserManager.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/lobby/LobbyTable.h"
#include "widgets/popups/QivAlertView.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

GameViewController::GameViewController(int tableID, QObject* parent)
    : BaseController(parent), currentTableID(tableID)
{
}

GameViewController::~GameViewController() = default;

void GameViewController::setupController()
{
    QWidget* v = view();
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, QColor(12, 60, 36));
    v->setPalette(pal);
    auto* layout = new QVBoxLayout(v);
    titleLabel_ = new QLabel(v);
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    QString name = String::game();
    if (auto table = TableManager::shared()->getActiveTable(currentTableID)) {
        if (table->summary && !table->summary->name.isEmpty())
            name = table->summary->name;
        else if (!table->tableName.isEmpty())
            name = table->tableName;
    }
    titleLabel_->setText(name);
    layout->addWidget(titleLabel_);
    Socket::shared()->addConnectionStatusDelegate(this);
}

void GameViewController::leaveTapped()
{
    auto table = TableManager::shared()->getActiveTable(currentTableID);
    if (table && table->imPlaying()) {
        if (isLeaveQuestionShowing())
            return;
        auto alert = QivAlertView::create(String::leaveTable(), String::leaveTable() + QStringLiteral("?"));
        QPointer<GameViewController> self(this);
        alert->addAction(String::yes(), [self](QivAlertView& a) {
            a.dismiss();
            if (self)
                self->leaveTable();
        });
        alert->addCancelButton();
        leaveQuestion_ = alert;
        alertManager()->present(alert, view());
        return;
    }
    leaveTable();
}

bool GameViewController::isLeaveQuestionShowing() const
{
    auto alert = leaveQuestion_.lock();
    return alert && !alert->isDismissing();
}

void GameViewController::leaveTable()
{
    if (auto table = TableManager::shared()->getActiveTable(currentTableID)) {
        if (table->tournamentID)
            UserManager::shared()->removeSpectatingTournamentObject(*table->tournamentID);
        Socket::shared()->leaveTable(currentTableID, false);
        TableManager::shared()->removeActiveTable(currentTableID);
    }
    // The window goes a moment later; its owner closes it.
    QTimer::singleShot(leaveCloseDelayMs, this, &BaseController::closed);
}

bool GameViewController::windowShouldClose()
{
    auto table = TableManager::shared()->getActiveTable(currentTableID);
    if (table && table->imPlaying()) {
        leaveTapped();
        return false;
    }
    return true;
}

void GameViewController::windowWillClose()
{
    if (!TableManager::shared()->getActiveTable(currentTableID))
        return;
    leaveTapped();
    TableManager::shared()->removeActiveTable(currentTableID);
}

void GameViewController::windowDidResize(const QSize& frameSize)
{
    setGameSize(gameSize(frameSize.width(), frameSize.height()));
}

void GameViewController::closeWithoutAsking() { leaveTable(); }

MacGameSize GameViewController::gameSize(double width, double height)
{
    if (height <= 526.25 || width <= 710)
        return MacGameSize::verySmall;
    if (width > 1340 && height > 930)
        return MacGameSize::big;
    if (height <= 650 || width <= 860)
        return MacGameSize::small;
    return MacGameSize::medium;
}

void GameViewController::setGameSize(MacGameSize size) { gameSize_ = size; }

void GameViewController::connectionStatusChanged(ConnectionStatus status)
{
    showConnectionStatus(status);
}
