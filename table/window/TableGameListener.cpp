// What one table window does with each change its table's model says. Each ends silently where
// a model, view or player is missing.
#include "table/window/TableGameListener.h"

#include "chat/TableChatController.h"
#include "engine/account/UserManager.h"
#include "engine/core/Strings.h"
#include "engine/core/WarningMessage.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameStatusChange.h"
#include "engine/table/HandReplayData.h"
#include "engine/table/HandWinners.h"
#include "engine/table/PlayerTurnChange.h"
#include "engine/table/PotDetail.h"
#include "engine/table/TableInfo.h"
#include "engine/table/TableManager.h"
#include "engine/table/TableOffers.h"
#include "engine/tournament/TournamentResult.h"
#include "table/widgets/ChipView.h"
#include "table/widgets/PlayerCardContainer.h"
#include "table/widgets/PokerPlayerCell.h"
#include "table/widgets/PokerTableCardsCollection.h"
#include "table/widgets/QuietSetters.h"
#include "table/widgets/TableQuestionDelegate.h"
#include "table/window/SoundManager.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TablePopups.h"
#include "table/window/TableReplayBar.h"
#include "table/window/TableTournamentStrip.h"
#include "widgets/Labels.h"
#include "widgets/platform/Anchors.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/PopupKit.h"
#include "widgets/popups/QivAlertView.h"

#include <QPointer>
#include <QTimer>

namespace {

// Toast seconds of the rabbit-hunting request and the new variant of a mixed game.
constexpr double kRabbitToastSeconds = 1.5;
constexpr double kVariantToastSeconds = 2.0;

} // namespace

TableGameListener::TableGameListener(TableGameHost& host) : host_(host) {}

int TableGameListener::windowTableID() const { return host_.currentTableID(); }
TableContainerView* TableGameListener::tableView() const { return host_.gameContainerView(); }

void TableGameListener::start()
{
    if (started_)
        return;
    started_ = true;
    // A new model of the window's table (a tournament table the player was moved to, a replay
    // loaded again) takes the place of the old one.
    connect(TableManager::shared(), &TableManager::tableOpened, this, [this](const std::shared_ptr<const ActiveTableModel>& table) {
        if (table && table->tableID == windowTableID())
            followTable();
    });
    followTable();
}

void TableGameListener::stop()
{
    started_ = false;
    disconnect(TableManager::shared(), nullptr, this, nullptr);
    listenTo(nullptr);
}

void TableGameListener::followTable()
{
    if (started_)
        listenTo(host_.model().get());
}

void TableGameListener::listenTo(const ActiveTableModel* model)
{
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (!model)
        return;
    using M = ActiveTableModel;
    using L = TableGameListener;
    TableGameHost* w = &host_;
    connect(model, &M::seatsChanged, this, [this](const QList<int>& seats) {
        if (tableView())
            tableView()->noteChangedSeats(seats);
    });
    connect(model, &M::tableReceived, this, &L::tableReceived);
    connect(model, &M::tableReset, this, &L::tableReset);
    connect(model, &M::gameStatusChanged, this, &L::gameStatusChanged);
    connect(model, &M::turnStarted, this, &L::turnStarted);
    connect(model, &M::drawTurnStarted, this, &L::drawTurnStarted);
    connect(model, &M::turnTimeChanged, this, &L::turnTimeChanged);
    connect(model, &M::playerActed, this, &L::playerActed);
    connect(model, &M::playerCardsChanged, this, &L::playerCardsChanged);
    connect(model, &M::seatingChanged, this, &L::playersChanged);
    connect(model, &M::playersChanged, this, &L::playersChanged);
    connect(model, &M::playerStatusChanged, this, &L::playerStatusChanged);
    connect(model, &M::boardChanged, this, &L::boardChanged);
    connect(model, &M::potsChanged, this, &L::potsChanged);
    connect(model, &M::handStrengthChanged, this, &L::handStrengthChanged);
    connect(model, &M::controlsChanged, this, [w] { w->refreshControls(); });
    connect(model, &M::postBigBlindChanged, this, [w] {
        if (w->controls())
            w->controls()->refreshPostBigBlind();
    });
    connect(model, &M::rabbitHuntingChanged, this, [w] {
        if (w->controls())
            w->controls()->refreshRabbitHunting();
    });
    connect(model, &M::runItTwiceChanged, this, [w] {
        if (w->controls())
            w->controls()->runItTwiceChanged();
    });
    connect(model, &M::dealerStatusChanged, this, [w] {
        if (w->controls())
            w->controls()->dealerStatusChanged();
        if (w->popups())
            w->popups()->dealerStatusChanged();
    });
    connect(model, &M::pauseChanged, this, &L::pauseChanged);
    connect(model, &M::variantChanged, this, &L::variantChanged);
    connect(model, &M::betsCollected, this, &L::betsCollected);
    connect(model, &M::chipsMovedToPot, this, [this](int playerID, qint64 amount) { moveChipsBetweenPotAndSeat(playerID, amount, true); });
    connect(model, &M::chipsMovedFromPot, this, [this](int playerID, qint64 amount) { moveChipsBetweenPotAndSeat(playerID, amount, false); });
    connect(model, &M::winnersAnnounced, this, &L::winnersAnnounced);
    connect(model, &M::rabbitHuntingRequested, this, &L::rabbitHuntingRequested);
    connect(model, &M::chatLineReceived, this, &L::chatLineReceived);
    connect(model, &M::buyInRequested, this, [w](const BuyInRequest& request) {
        if (w->popups())
            w->popups()->buyInRequested(request);
    });
    connect(model, &M::addonOffered, this, [w](const AddonOffer& offer) {
        if (w->popups())
            w->popups()->addonOffered(offer);
    });
    connect(model, &M::showCardsRequested, this, [w](const ShowCardsRequest& request) {
        if (w->model() && w->popups())
            w->popups()->showCardsRequested(request);
    });
    connect(model, &M::reEntryOffered, this, [w] {
        if (w->popups())
            w->popups()->showReEntryAlert();
    });
    connect(model, &M::tournamentEnded, this, &L::tournamentEnded);
    connect(model, &M::warningReceived, this, &L::warningReceived);
    connect(model, &M::dealerChatChanged, this, [w] {
        if (w->tableChat())
            w->tableChat()->refreshDealerChat();
    });
    connect(model, &M::foldConfirmationAsked, this, [w] {
        if (w->popups())
            w->popups()->showGamePopup(TableQuestionType::confirmFold);
    });
    connect(model, &M::replayLoaded, this, &L::replayLoaded);
    connect(model, &M::replayEnded, this, [w] {
        if (w->replayBar())
            w->replayBar()->replayEnded();
    });
}

void TableGameListener::rabbitHuntingRequested(int playerID)
{
    const auto table = host_.model();
    if (!table || !table->info)
        return;
    const auto player = table->info->player(playerID);
    if (!player)
        return;
    if (host_.popups())
        host_.popups()->showToast(String::rabbitHuntingRequestedBy().arg(player->playerName), kRabbitToastSeconds);
}

void TableGameListener::boardChanged()
{
    host_.updateCommunityCards();
    host_.refreshControls();
}

void TableGameListener::moveChipsBetweenPotAndSeat(int playerID, qint64 amount, bool toPot)
{
    const auto table = host_.model();
    if (!table || !table->info || !tableView())
        return;
    const auto seat = table->info->seatIndex(playerID);
    if (!seat)
        return;
    if (toPot)
        tableView()->animateSeatToPot(*seat, double(amount));
    else
        tableView()->animatePotToSeat(*seat, double(amount));
}

void TableGameListener::playerCardsChanged(int playerID)
{
    if (!tableView())
        return;
    if (UserManager::shared()->isMyid(playerID))
        if (PokerPlayerCell* mine = tableView()->mySeatCell(); mine && mine->cardsView()) {
            // New cards: the draw pick starts again.
            PlayerCardContainer* cards = mine->cardsView();
            cards->setSelectedIndexes({});
            cards->layoutCardsAnimated();
            if (cards->cardSelectionChange)
                cards->cardSelectionChange({});
        }
    host_.refreshTurnState();
    tableView()->updateSeats(QList<int>{}); // the seats the model named
    host_.refreshControls();
}

void TableGameListener::tableReceived()
{
    // The redraw reads the model as it is then.
    QTimer::singleShot(100, this, [this] { host_.refreshTableFromModel(); });
}

void TableGameListener::turnStarted(const std::shared_ptr<PlayerTurnChange>& turn)
{
    const auto table = host_.model();
    if (!turn || !table || !table->info || !tableView())
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    // The seat that acts now and the one that acted before.
    QList<int> changed{*seat};
    if (const auto previous = tableView()->activeIndex())
        changed.append(*previous);
    host_.moveActiveSeat(*seat);
    host_.refreshTurnState();
    host_.refreshControls();
    tableView()->updateSeats(changed);
}

void TableGameListener::playerActed()
{
    if (!tableView())
        return;
    host_.refreshControls();
    // The seats the model named (the one that acted among them), and the one that was to act;
    // nobody acts now. One redraw for all.
    QList<int> changed;
    if (const auto active = tableView()->activeIndex())
        changed.append(*active);
    tableView()->setActiveIndex(std::nullopt);
    tableView()->updateSeats(changed);
    tableView()->refreshPotLabel();
}

void TableGameListener::playersChanged()
{
    if (!tableView())
        return;
    tableView()->updateSeats(QList<int>{}); // the seats the model named
    host_.refreshControls();
}

void TableGameListener::potsChanged()
{
    if (!tableView())
        return;
    host_.refreshControls();
    if (host_.tournamentStrip())
        host_.tournamentStrip()->redrawPause();
    tableView()->refreshPots();
    Anchors::layoutIfNeeded(tableView());
    // The bets went into the pots: the seats whose bet changed redraw.
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::betsCollected()
{
    if (!tableView())
        return;
    tableView()->refreshPotLabel();
    // The seats' chips still show the bets: each one flies to the pot.
    QList<int> seats;
    for (ChipView* chip : tableView()->playerChipViews())
        if (chip->moneyAmount() > 0)
            seats.append(chip->tag());
    for (int seat : std::as_const(seats))
        tableView()->animateBetToPot(seat);
    tableView()->refreshPots();
}

void TableGameListener::winnersAnnounced(const std::shared_ptr<HandWinners>& winners)
{
    const auto table = host_.model();
    if (!winners || !tableView())
        return;
    // The turn is over (the clock stops); the seat stays marked.
    tableView()->updateSeats(QList<int>{});
    if (host_.popups())
        host_.popups()->showWinnerToast(winners);
    // Each winner's pot is the one the payout names, as the pots stand before any is paid.
    const QList<PotDetail> pots = table && table->info ? table->info->pots : QList<PotDetail>{};
    bool iWon = false;
    for (const PotWinner& winner : winners->winners) {
        iWon = iWon || UserManager::shared()->isMyid(winner.playerID);
        if (!table || !table->info)
            continue;
        const auto seat = table->info->seatIndex(winner.playerID);
        if (!seat || pots.isEmpty())
            continue;
        const PotDetail pot = winner.potIndex >= 0 && winner.potIndex < pots.size() ? pots[winner.potIndex] : pots.first();
        tableView()->animatePotToWinners(*seat, pot, winner.amount);
    }
    if (iWon)
        SoundManager::play(SoundManager::potWon);
    host_.updateCommunityCards();
}

void TableGameListener::tableReset()
{
    const auto table = host_.model();
    if (!table || !tableView())
        return;
    if (host_.handStrengthLabel())
        quiet::setLabelText(host_.handStrengthLabel(), QString());
    // Nobody acts; the seats are drawn once, at the end, without their cards (the engine took
    // them before it said the table was reset).
    tableView()->setActiveIndex(std::nullopt);
    if (host_.controls())
        host_.controls()->handReset();
    tableView()->refreshPotLabel();
    tableView()->communityCardsCollection()->setCards({}, {}, {});
    tableView()->refreshPots();
    Anchors::layoutIfNeeded(tableView());
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::tournamentEnded(int tournamentID)
{
    const auto table = host_.model();
    // The table's own entry carries the table's id; the tournament it belongs to is the model's.
    if (!table || !table->summary || table->tournamentID != tournamentID || !host_.loadedView())
        return;
    // The word comes when the player is out and again when the tournament finishes (at the table
    // he still watches). Each is said once: a player out in the last hand hears it for himself
    // and then for the table; the word that the tournament ended takes the place of the one that
    // he was out.
    const bool over = tournamentIsOver(*table);
    const QString name = over ? QStringLiteral("tournamentEndedAlert") : QStringLiteral("tournamentOutAlert");
    const QList<std::shared_ptr<QivAlertView>> shown = host_.windowAlerts().alerts;
    for (const auto& alert : shown)
        if (alert->objectName() == QLatin1String("tournamentEndedAlert") || alert->objectName() == name)
            return;
    if (over)
        for (const auto& alert : shown)
            if (alert->objectName() == QLatin1String("tournamentOutAlert"))
                alert->dismiss();
    // Over the window, not modal: the other tables play on while the player reads it. Its one
    // button leaves the table as closing the window does, so the finished table is no longer
    // among the active ones (a window left there would open again with the next table).
    // It says how he finished: his place and its prize.
    auto alert = QivAlertView::create(QString(), tournamentEndedText(*table));
    alert->setObjectName(name);
    QPointer<TableGameListener> self(this); // goes with its window
    alert->addButton(popupkit::makeActionButton(String::goToLobby(), 13), [self](QivAlertView&) {
        if (self)
            self->host_.leaveTable();
    });
    host_.windowAlerts().present(alert, host_.loadedView());
}

void TableGameListener::turnTimeChanged()
{
    // The engine gave the turn its new time: the acting seat's clock shows it.
    if (tableView())
        tableView()->updateSeats(QList<int>{});
}

void TableGameListener::gameStatusChanged(GameStatusType status)
{
    if (!tableView())
        return;
    tableView()->tableTextDetailLabel()->setText(status.stringValue());
    host_.updateCommunityCards();
    host_.refreshHandIDViews();
    host_.refreshControls();
    const int raw = status.rawValue;
    if (raw == GameStatusType::waiting || raw == GameStatusType::finalBet) {
        if (PokerPlayerCell* mine = tableView()->mySeatCell())
            mine->setCardSelection(false, nullptr);
    } else if (raw == GameStatusType::showdown) {
        if (host_.controls())
            host_.controls()->hidePreActions();
    }
    // The phase is part of every seat's look (the clock stops at the showdown, shown hands, draws).
    tableView()->updateSeats(QList<int>{});
}

void TableGameListener::handStrengthChanged()
{
    const auto table = host_.model();
    if (!table || !host_.handStrengthLabel())
        return;
    quiet::setLabelText(host_.handStrengthLabel(), table->handStrengthString);
}

void TableGameListener::replayLoaded(const std::shared_ptr<HandReplayData>& data)
{
    if (host_.replayBar())
        host_.replayBar()->replayLoaded(data);
    if (!data || data->hands.isEmpty() || !tableView())
        return;
    tableView()->setTableData(host_.model());
    QTimer::singleShot(300, this, [this] { reloadReplay(); });
}

void TableGameListener::reloadReplay()
{
    host_.refreshControls();
    if (tableView())
        tableView()->refreshPotLabel();
    host_.refreshTableFromModel();
}

void TableGameListener::chatLineReceived(std::optional<int> playerID, const QString& text)
{
    if (!playerID || !tableView())
        return;
    const int sender = *playerID;
    PokerPlayerCell* cell = nullptr;
    if (sender != 0)
        for (PokerPlayerCell* c : tableView()->playerCells())
            if (c->player() && c->player()->playerID == sender) {
                cell = c;
                break;
            }
    if (!cell) {
        const auto bound = tableView()->tableData();
        if (const auto seat = bound && bound->info ? bound->info->seatIndex(sender) : std::nullopt)
            cell = tableView()->seatCell(*seat);
    }
    if (cell)
        cell->showChatBubble(text);
    host_.tableChat()->refresh();
}

void TableGameListener::drawTurnStarted(const std::shared_ptr<PlayerTurnCardsReturnChange>& turn)
{
    const auto table = host_.model();
    if (!turn || !table || !table->info)
        return;
    const auto seat = table->info->seatIndex(turn->playerID);
    if (!seat)
        return;
    host_.moveActiveSeat(*seat);
    host_.refreshTurnState();
    host_.refreshControls();
}

void TableGameListener::variantChanged()
{
    const auto table = host_.model();
    if (table && table->summary && table->summary->mixRotation && host_.popups())
        host_.popups()->showToast(table->summary->mixRotation->currentVariant.getStringName(), kVariantToastSeconds);
    host_.refreshLabels();
}

// A command of this window refused by the room ("It is not your turn."): said in this window.
void TableGameListener::warningReceived(const WarningMessage& warning)
{
    QWidget* view = host_.loadedView();
    if (!view)
        return;
    auto alert = QivAlertView::create(warning.title, warning.message);
    alert->setObjectName(QStringLiteral("tableWarningAlert"));
    host_.windowAlerts().present(alert, view);
}

void TableGameListener::pauseChanged()
{
    if (!host_.model())
        return;
    host_.refreshControls();
    if (host_.tournamentStrip())
        host_.tournamentStrip()->updatePauseView();
}

void TableGameListener::playerStatusChanged(int playerID)
{
    if (UserManager::shared()->isMyid(playerID)) {
        if (host_.controls())
            host_.controls()->statusAnswered();
        host_.refreshControls();
    }
    if (tableView())
        tableView()->updateSeats();
}
