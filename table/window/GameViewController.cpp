/*
 * Runs the window of one table, from building its view to leaving. setupController makes the parts
 * and wires their signals; the view's Show event then sets the size class and, one event loop turn
 * later, joins the table if its info has not come. Steps fetch the table anew through model(),
 * which gives nothing once detachFromTable has run, so they must bear a null table.
 * currentTableID_ can change under a running window, when a tournament moves the player.
 */
#include "table/window/GameViewController.h"

#include "engine/account/UserManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/skin/Skin.h"
#include "engine/skin/SkinControllerDataSource.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/MTTTableAssigned.h"
#include "engine/table/TableInfo.h"
#include "table/widgets/BettingView.h"
#include "table/widgets/HandView.h"
#include "table/widgets/PreBettingView.h"
#include "chat/ChatView.h"
#include "chat/TableChatController.h"
#include "table/window/TableCaptions.h"
#include "table/window/TableContainerView.h"
#include "table/window/TableControlsBar.h"
#include "table/window/TableGameListener.h"
#include "table/window/TablePopups.h"
#include "table/window/TablePrizeReel.h"
#include "table/window/TableReplayBar.h"
#include "table/window/TableDebugFill.h"
#include "table/window/TableSeatInput.h"
#include "table/window/TableSizing.h"
#include "table/window/TableTournamentStrip.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/platform/Anchors.h"
#include "widgets/platform/Animations.h"
#include "widgets/popups/PasswordPrompt.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/TextFields.h"
#include "widgets/ViewExtensions.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include <initializer_list>
#include <utility>

// The threshold is warnings, so debug lines of this category appear only when logging rules turn
// them on.
Q_LOGGING_CATEGORY(lcTableWindow, "poker.table.window", QtWarningMsg)

GameViewController::GameViewController(int tableID, QObject* parent)
    : BaseController(parent), currentTableID_(tableID), listener_(std::make_unique<TableGameListener>(*this))
{
}

GameViewController::~GameViewController()
{
    qCDebug(lcTableWindow) << "Poker Controller deinit";
    hideTableLoader();
    removeAddedListeners();
    // The socket holds a plain pointer to linkStatus_, which must be withdrawn before that member
    // dies. Asking exists first keeps the destructor from calling shared() when there is no
    // socket.
    if (Socket::exists())
        Socket::shared()->removeConnectionStatusDelegate(&linkStatus_);
    if (passwordPrompt_)
        delete passwordPrompt_.data();
    // The parts go with the window, before its view: the popups without a parent with them.
    for (QObject* part : std::initializer_list<QObject*>{seats_, popups_, controls_, replayBar_, tournament_, prizeReel_})
        delete part;
}

TableContainerView* GameViewController::gameContainerView() const { return gameContainerView_; }
TableChatController* GameViewController::tableChat() const { return tableChat_; }
// The accessors that look into a part give null until setupController has built that part, so
// callers have to check.
VaziZaReelView* GameViewController::spinView() const { return prizeReel_ ? prizeReel_->reel() : nullptr; }
PasswordPrompt* GameViewController::passwordPrompt() const { return passwordPrompt_; }
HandView* GameViewController::currentHandIDView() const { return captions_ ? captions_->currentHandIDView() : nullptr; }
HandView* GameViewController::previousHandIDView() const { return captions_ ? captions_->previousHandIDView() : nullptr; }
LabelText* GameViewController::handStrengthLabel() const { return captions_ ? captions_->handStrengthLabel() : nullptr; }
TableCaptions* GameViewController::captions() const { return captions_; }
TableSeatInput* GameViewController::seatInput() const { return seats_; }
TableControlsBar* GameViewController::controls() const { return controls_; }
TablePopups* GameViewController::popups() const { return popups_; }
TableReplayBar* GameViewController::replayBar() const { return replayBar_; }
TableTournamentStrip* GameViewController::tournamentStrip() const { return tournament_; }
BettingView* GameViewController::bettingView() const { return controls_ ? controls_->bettingView() : nullptr; }
PreBettingView* GameViewController::preBettingButtonsView() const
{
    return controls_ ? controls_->preBettingButtonsView() : nullptr;
}
// Asks isViewLoaded first, so a caller gets null instead of calling view() too early.
QWidget* GameViewController::loadedView() { return isViewLoaded() ? view() : nullptr; }
AlertManager& GameViewController::windowAlerts() { return *alertManager(); }

std::shared_ptr<const ActiveTableModel> GameViewController::model() const
{
    // A window that has left its table no longer speaks for it: the player may already have
    // opened the same table again in another window.
    return left_ ? nullptr : TableManager::shared()->getActiveTable(currentTableID_);
}

// ---------------------------------------------------------------- loading

void GameViewController::setupController()
{
    QWidget* root = view();
    root->setObjectName(QStringLiteral("gameView"));
    // The filter is how the controller learns that the view is shown and that its background is
    // clicked; see eventFilter.
    root->installEventFilter(this);
    const auto table = model();

    Socket::shared()->addConnectionStatusDelegate(&linkStatus_);
    // These listeners are on before the views below exist, which is why updateTheme and others
    // check their pointers.
    addListener(&GameViewController::reloadActiveTable, NotificationNames::tableReloadRequested);
    addListener(&GameViewController::enterPasswordForTableNotification, NotificationNames::tablePasswordRequired);
    addListener(&GameViewController::updateTheme, NotificationNames::themeChanged);
    addListener(&GameViewController::tableReasign, NotificationNames::tournamentTableAssigned);

    addWindowBackground();

    gameContainerView_ = BaseView::make<TableContainerView>();
    gameContainerView_->setObjectName(QStringLiteral("gameContainerView"));
    gameContainerView_->setParent(root);
    gameContainerView_->setTableData(table);
    // Until the first size class is applied.
    gameContainerView_->placeTable(QSizeF(750, 420), -60);
    gameContainerView_->installEventFilter(this);

    addParts();
    // The name is read once, here, and is empty when the table or its summary is not there yet.
    captions_ = new TableCaptions(root, gameContainerView_, table && table->summary ? table->summary->name : QString(),
                                  [this] { return model(); }, this);
    connect(captions_, &TableCaptions::previousHandTapped, this, &GameViewController::onStartReplayerLastHand);

    // Started after the parts and captions are made, so that an event passed on to the window
    // finds them in place.
    listener_->start();

    refreshControls();
    // Without info there is nothing to draw yet: the window then fills after join has asked the
    // room for the table.
    if (table && table->info)
        refreshTableView();
}

// The order follows what the parts need of one another: controls_ is connected to popups_, seats_
// takes the popups and the chat, and replayBar_ takes the betting view out of controls_.
void GameViewController::addParts()
{
    QWidget* root = view();
    // The parts get a way to look the table up and not the table itself. They so follow a change
    // of currentTableID_ and get nothing after the window has left.
    const auto lookup = [this] { return model(); };
    popups_ = new TablePopups(root, gameContainerView_, alertManager(), lookup, this);
    connect(popups_, &TablePopups::leaveConfirmed, this, &GameViewController::leaveTable);
    connect(popups_, &TablePopups::refreshRequested, this, &GameViewController::refreshControls);

    controls_ = new TableControlsBar(root, gameContainerView_, currentTableID_, lookup, this);
    // Leaving takes the chips back to the wallet: once, the window closes after it.
    SpendingControl::attach(controls_->leaveButton(), this, [this] { return leaveTapped(); });
    connect(controls_, &TableControlsBar::buyChipsRequested, popups_, &TablePopups::buyChipsTapped);
    connect(controls_, &TableControlsBar::dealerTapped, popups_, &TablePopups::showDealerPopup);
    connect(controls_, &TableControlsBar::refreshRequested, this, &GameViewController::refreshControls);

    tableChat_ = new TableChatController(currentTableID_, root, this);
    // Must come after the chat is made, since Qt puts a new child widget on top of its siblings.
    controls_->raiseOverChat();
    prizeReel_ = new TablePrizeReel(root, currentTableID_, this);
    seats_ = new TableSeatInput(root, gameContainerView_, popups_, tableChat_, lookup, this);

    replayBar_ = new TableReplayBar(root, controls_->bettingView(), currentTableID_, this);
    connect(replayBar_, &TableReplayBar::replayShown, this, &GameViewController::showReplay);
    tournament_ = new TableTournamentStrip(root, currentTableID_, lookup, this);
    connect(tournament_, &TableTournamentStrip::ticked, this, [this] { listener_->pauseChanged(); });
}

void GameViewController::addWindowBackground()
{
    backgroundImage_ = BaseView::make<AspectFillImage>();
    backgroundImage_->setArt(SkinControllerDataSource::backgroundArt()); // painted at the window's size only
    backgroundImage_->setObjectName(QStringLiteral("windowBackground"));
    backgroundImage_->setParent(view());
    anchors(backgroundImage_).pinEdgesToSuperview();
    backgroundImage_->lower();
}

// Show and mouse press events are only watched here: whether they go on to their widget is up to
// the base class.
bool GameViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Show) {
        viewWillAppear();
        // Runs on the next turn of the event loop, when the show event is over. A window hidden
        // and shown again comes through here each time, and viewDidAppear then joins only if the
        // table still has no info.
        QTimer::singleShot(0, this, &GameViewController::viewDidAppear);
    }
    // A click on the table or the window's background ends typing.
    if ((watched == gameContainerView_ || watched == view()) && event->type() == QEvent::MouseButtonPress && controls_)
        controls_->endTyping();
    return BaseController::eventFilter(watched, event);
}

// ---------------------------------------------------------------- appearing and joining

void GameViewController::viewWillAppear()
{
    const QWidget* window = view()->window();
    // The class goes by the whole window's size, not by the view's, as in windowDidResize.
    setGameSize(gameSize(window->width(), window->height()));
    if (captions_)
        captions_->titleWindow(view());
}

void GameViewController::viewDidAppear()
{
    // The window may have been hidden again in the turn between the show event and this call.
    if (!isViewLoaded() || !view()->isVisible())
        return;
    // Takes the focus from whatever widget got it on showing, so that keys do not land in a field
    // the player has not chosen.
    if (QWidget* focus = view()->focusWidget())
        focus->clearFocus();
    if (controls_)
        controls_->endTyping();
    const auto table = model();
    if (!table)
        return;
    if (!table->info)
        join();
    if (gameContainerView_ && gameContainerView_->tableData() && table->summary)
        gameContainerView_->updateSeatVisibility(table->summary->maxPlayers);
    if (Debug::shared()->isEnabled)
        QTimer::singleShot(2000, this, [this] {
            if (gameContainerView_)
                fillTableWithDebugState(*gameContainerView_, bettingView());
        });
}

void GameViewController::join()
{
    const auto table = model();
    if (!table)
        return;
    // A private table is asked about once before the first join. After that the flag is set and a
    // later join goes out without a password; if the room refuses it, the question comes back
    // through enterPasswordForTableNotification.
    if (table->summary && table->summary->isPrivate && !shownPasswordOnViewAppeared_) {
        enterPasswordForTable();
        return;
    }
    Socket::shared()->joinTable(table->tableID, std::nullopt);
    Socket::shared()->getTableDetails(table->tableID);
    showTableLoader();
    if (table->summary && table->summary->variant.isMixed())
        Socket::shared()->getMixedDetailsForTableWithID(table->tableID);
}

void GameViewController::sessionResumed()
{
    const auto table = model();
    // The replayer's table is not joined, and a hidden window is left to viewDidAppear, which
    // joins when it is shown again.
    if (!table || currentTableID_ == replayerTableID || !isViewLoaded() || !view()->isVisible())
        return;
    if (table->info && table->summary && table->summary->isPrivate) {
        // Joined before with its password: the room still has the window following the table.
        Socket::shared()->getTableDetails(table->tableID);
        return;
    }
    // Covers public tables, and private ones that never opened: join asks for the password of the
    // latter if it has not been asked yet.
    join();
}

void GameViewController::showTableLoader()
{
    showLoader();
    // Remembers that the loader was put up from here. hideTableLoader is called from several
    // places, among them leaving, closing and the destructor, and the flag lets only the first
    // call after a show reach hideLoader.
    showedLoader_ = true;
}

void GameViewController::hideTableLoader()
{
    if (!showedLoader_)
        return;
    showedLoader_ = false;
    hideLoader();
}

// ---------------------------------------------------------------- password

void GameViewController::enterPasswordForTableNotification(const Notification& notification)
{
    // The notification reaches the windows of other tables too, so each compares the number with
    // its own.
    const auto tableID = notification.value<int>();
    if (!tableID || *tableID != currentTableID_)
        return;
    // Asked again after a password of ours that the table did not open with: it was wrong. (A
    // table that opened and later asks again, after the room lost the player, asks as new.)
    const auto table = model();
    // Read and cleared in one step, so one password accounts for one refusal. After
    // passwordConfirmed the next request finds true and shows the error; another request without a
    // new password finds false and asks plainly.
    const bool tried = std::exchange(passwordTried_, false);
    enterPasswordForTable(tried && !(table && table->info));
}

void GameViewController::enterPasswordForTable(bool refused)
{
    // A refused join answers with this question: the window no longer waits for the table.
    hideTableLoader();
    shownPasswordOnViewAppeared_ = true;
    if (passwordPrompt_) { // already asking; it says why it asks again
        if (refused)
            passwordPrompt_->setError(String::tablePasswordWrong());
        return;
    }
    auto* prompt = BaseView::make<PasswordPrompt>(PasswordPrompt::Kind::table);
    // Kept so that a further request finds the open prompt and does not put a second one over it.
    passwordPrompt_ = prompt;
    if (refused)
        prompt->setError(String::tablePasswordWrong());
    connect(prompt, &PasswordPrompt::confirmed, this, &GameViewController::passwordConfirmed);
    connect(prompt, &PasswordPrompt::cancelled, this, &GameViewController::passwordCancelled);
    prompt->show(view());
}

void GameViewController::passwordConfirmed(const QString& password)
{
    passwordPrompt_.clear(); // answered: a further request asks anew
    // An empty password is not sent. The alert's completion handler brings the question back, and
    // its guarded pointer covers an alert that outlives the window.
    if (password.isEmpty()) {
        auto alert = QivAlertView::create(String::error(), String::privateTablePasswordNeeded());
        alert->defaultCompletionHandler = [self = QPointer<GameViewController>(this)] {
            if (self)
                self->enterPasswordForTable();
        };
        alert->addOkButton();
        alertManager()->present(alert, view());
        return;
    }
    const auto table = model();
    if (!table)
        return;
    // Set before the join goes out, so that a refusal is already known to follow a password.
    passwordTried_ = true;
    Socket::shared()->joinTable(table->tableID, password);
    showTableLoader();
}

// Goes through leaveTapped, so the question about leaving can still come up.
void GameViewController::passwordCancelled()
{
    passwordPrompt_.clear();
    leaveTapped();
}

// ---------------------------------------------------------------- leaving

bool GameViewController::leaveTapped()
{
    // True from askToLeave means the player is being asked: false goes back to the caller, and
    // leaveConfirmed runs leaveTable if he agrees. Without a question the window leaves at once.
    if (popups_ && popups_->askToLeave())
        return false;
    leaveTable();
    return true;
}

bool GameViewController::isLeaveQuestionShowing() const { return popups_ && popups_->isLeaveQuestionShowing(); }

// The room and the TableManager are told first, while model() still finds the table;
// detachFromTable then cuts the window off. A second call finds no model and so does not tell the
// room again.
void GameViewController::leaveTable()
{
    // A line still being typed goes out now, while the player is at the table: the end of
    // typing that closing the window brings would send it after he left.
    if (tableChat_)
        if (ChatView* chat = tableChat_->chatView(); chat && chat->typeHereTF()->hasFocus())
            chat->sendTypedMessage();
    if (const auto table = model()) {
        if (table->isTournament())
            UserManager::shared()->removeSpectatingTournamentObject(*table->tournamentID, table->tableID);
        Socket::shared()->leaveTable(table->tableID, false);
        TableManager::shared()->removeActiveTable(table->tableID);
    }
    detachFromTable();
    hideTableLoader();
    emit leaveRequested();
    // The window closes after a delay, and the timer lapses if the controller is deleted before
    // that.
    QTimer::singleShot(leaveCloseDelayMs, this, &GameViewController::closeTableWindow);
}

// Runs twice on the usual way out, from leaveTable and from closeTableWindow, so the listener's
// stop has to bear a repeated call.
void GameViewController::detachFromTable()
{
    left_ = true;
    listener_->stop();
}

void GameViewController::closeTableWindow()
{
    // Repeats what leaveTable has done, so that closing also works when it is reached by itself.
    detachFromTable();
    hideTableLoader();
    if (passwordPrompt_)
        passwordPrompt_->deleteLater();
    // Emitted last: nothing of the window is used after it.
    emit closed();
}

// ---------------------------------------------------------------- size class

TableSizeClass GameViewController::gameSize(double width, double height) { return TableSizing::gameSize(width, height); }

// Medium stands in until the container exists.
TableSizeClass GameViewController::currentGameSize() const
{
    return gameContainerView_ ? gameContainerView_->size() : TableSizeClass::medium;
}

void GameViewController::setGameSize(TableSizeClass size)
{
    // Only a new class relays the window; the first call always does (until then the controls
    // that follow the class have no place at all).
    if (!gameContainerView_ || (laidOut_ && size == gameContainerView_->size()))
        return;
    laidOut_ = true;
    QWidget* root = view();
    // The one chat size chosen here goes to the controls, the chat and the captions, so that all
    // three keep to the same area.
    const QSizeF chat = bySize(std::array<QSizeF, 4>{QSizeF(250, 110), QSizeF(260, 140), QSizeF(370, 190), QSizeF(460, 230)}, size);
    controls_->layoutForSize(size, chat);
    tableChat_->place(chat);
    captions_->layoutForSize(size, chat, controls_->bettingView());
    // Settles the controls, chat and captions before the container takes its new class. The second
    // pass at the end takes up what the table's place, the fonts and the seat cells have changed.
    Anchors::layoutIfNeeded(root);
    gameContainerView_->setSize(size);
    gameContainerView_->placeTable(TableSizing::baseTableSize(size), -16);
    // Comes after setSize, so currentGameSize already gives the new class to whatever asks while
    // the fonts change.
    applySizeFonts(size);
    seats_->bindCells();
    Anchors::layoutIfNeeded(root);
}

void GameViewController::applySizeFonts(TableSizeClass size)
{
    controls_->applySizeFonts(size);
    captions_->applySizeFonts(size);
    refreshLabels();
}

// ---------------------------------------------------------------- events

void GameViewController::reloadActiveTable()
{
    // A reload that comes before the table's info is ignored.
    const auto table = model();
    if (table && table->info)
        refreshTableView();
}

void GameViewController::updateTheme()
{
    if (backgroundImage_)
        backgroundImage_->setArt(SkinControllerDataSource::backgroundArt());
    if (gameContainerView_) {
        gameContainerView_->updateTableImage();
        gameContainerView_->updateSeats();
        gameContainerView_->communityCardsCollection()->reloadFaces();
    }
    if (controls_)
        controls_->updateTheme();
}

void GameViewController::tableReasign(const Notification& notification)
{
    const auto move = notification.model<MTTTableAssigned>();
    // Only this player's own move away from this very table counts; moves of others, or from his
    // other tables, are passed over.
    if (!move || move->oldTableID != currentTableID_ || !UserManager::shared()->isMyid(move->playerID))
        return;
    // Changed before anything else, since model() looks the table up by it. For a move from 12 to
    // 15, parts that keep a number are given 15 below, while those that have only the lookup get
    // table 15 at their next call.
    currentTableID_ = move->newTableID;
    if (controls_)
        controls_->setTableID(currentTableID_);
    if (tournament_)
        tournament_->setTableID(currentTableID_);
    if (prizeReel_)
        prizeReel_->setTableID(currentTableID_);
    tableChat_->setTableID(currentTableID_);
    listener_->followTable();
    const auto table = model();
    // Until the new table has its info, the container keeps the data of the old one.
    if (table && table->info) {
        if (gameContainerView_)
            gameContainerView_->setTableData(table);
        refreshTableView();
    }
}

void GameViewController::connectionStatusChanged(ConnectionStatus status) { showConnectionStatus(status); }

// ---------------------------------------------------------------- the window

bool GameViewController::windowShouldClose()
{
    const auto table = model();
    // A replayed hand of the player's is no table he sits at: its window closes without asking.
    if (table && table->imPlaying() && !table->isReplayerTable()) {
        // The close is refused here because leaveTapped takes over: it either asks first or
        // leaves, and closeTableWindow ends the window later.
        leaveTapped();
        return false;
    }
    return true;
}

void GameViewController::windowWillClose()
{
    // After leaveTable there is no model, so a window that has already left does not leave a
    // second time.
    if (!model())
        return;
    leaveTapped();
    // Also takes the table out when leaveTapped has only put up its question.
    TableManager::shared()->removeActiveTable(currentTableID_);
}

void GameViewController::windowDidResize(const QSize&)
{
    if (!isViewLoaded())
        return;
    const QWidget* window = view()->window();
    // Called for each step of a resize; setGameSize does nothing while the class stays the same.
    setGameSize(gameSize(window->width(), window->height()));
}

// Skips the question of leaveTapped, but the room is still told and the close is still delayed.
void GameViewController::closeWithoutAsking() { leaveTable(); }
