/*
 * Runs the window of one tournament around a shared lobby entry. setupController registers for the
 * engine's notifications, builds the panels and ends in refreshTournament, the hub that new
 * details and a fresh login come back to: it hands the entry to the panels, restarts the countdown
 * and sends the requests still due. The notification handlers first compare the tournament id,
 * since news of other tournaments arrives on the same channels. A click on the register button
 * passes through its SpendingControl to registerAction, which may put a confirmation in between.
 * leaveTournament undoes the subscriptions when the window goes.
 */
#include "tournament/TournamentViewController.h"

#include "engine/account/UserManager.h"
#include "engine/core/ObservableClass.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "engine/table/LobbyTable.h"
#include "engine/tournament/BlindInformation.h"
#include "engine/tournament/TournamentInfo.h"
#include "tournament/TournamentBlindScheduleView.h"
#include "tournament/TournamentFirstContainer.h"
#include "tournament/TournamentRegistration.h"
#include "tournament/TournamentSecondContainer.h"
#include "tournament/TournamentThirdContainer.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/Buttons.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/TopHeaderView.h"
#include "widgets/platform/Anchors.h"

#include <utility>

namespace {
// Time between a refresh that finds a password-protected tournament without details and the
// question for its password.
constexpr int kPasswordAlertDelayMs = 400;
// The players and the active tables panels, one above the other.
constexpr int kPanelHeight = 280;
// With two panels of 280 the left column is 280 + 20 + 280 = 580 high, so it ends level with the
// lower panel.
constexpr int kPanelGap = 20;

void setWhiteTitle(Button* button, const QString& text) { button->setTitle(text, Qt::white, 15, 18); }
} // namespace

TournamentViewController::TournamentViewController(std::shared_ptr<LobbyTable> tournament, QObject* parent)
    : BaseController(parent), tournament(std::move(tournament))
{
}

// The popup and the prompt are held by QPointer: one already destroyed along with its parent
// widget reads as null here, and deleting null does nothing.
TournamentViewController::~TournamentViewController()
{
    invalidateTimer();
    delete popup_;
    delete passwordPrompt_; // shown it is a child of the view, hidden it is gone
}

// -1 stands for a controller made without an entry.
int TournamentViewController::tournamentID() const { return tournament ? tournament->tableID : -1; }

// The order matters: the listeners come first, because the refresh at the end sends requests whose
// answers arrive through them, and the refresh comes last, because it writes into the labels and
// panels made in between.
void TournamentViewController::setupController()
{
    addListener(&TournamentViewController::updateInfoWithNotif, NotificationNames::tournamentInfoReceived);
    addListener(&TournamentViewController::recievedBlindScheduleWithNotif, NotificationNames::blindScheduleReceived);
    addListener(&TournamentViewController::showPasswordPopupNotificationWithNotif, NotificationNames::tournamentPasswordRequired);
    addListener(&TournamentViewController::roomAnswered, NotificationNames::liveLobbyTournamentUpdate);
    Socket::shared()->addConnectionStatusDelegate(this);

    QWidget* v = view();
    v->setObjectName(QStringLiteral("tournamentView"));
    // Qt paints a child widget's Window colour only when this is on; without it the palette set
    // below would not show.
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Colors::navigationSolid());
    v->setPalette(pal);

    background_ = new AspectFillImage(SkinImages::tournamentBg(), QRect(), v);
    anchors(background_).pinEdgesToSuperview();
    header_ = BaseView::make<TopHeaderView>();
    header_->setParent(v);
    anchors(header_).top.equalToSuperview();
    anchors(header_).left.equalToSuperview();
    anchors(header_).right.equalToSuperview();
    anchors(header_).height.equalTo(60);

    view1_ = BaseView::make<TournamentFirstContainer>();
    view2_ = BaseView::make<TournamentSecondContainer>();
    view3_ = BaseView::make<TournamentThirdContainer>();
    view4_ = BaseView::make<TournamentBlindScheduleView>();
    view1_->setObjectName(QStringLiteral("view1"));
    view2_->setObjectName(QStringLiteral("view2"));
    view3_->setObjectName(QStringLiteral("view3"));
    view4_->setObjectName(QStringLiteral("view4"));
    for (QWidget* panel : {static_cast<QWidget*>(view1_), static_cast<QWidget*>(view2_), static_cast<QWidget*>(view3_),
                           static_cast<QWidget*>(view4_)})
        panel->setParent(v);
    // Signal to signal: the panel's request passes through unchanged to whoever listens to this
    // controller.
    connect(view3_, &TournamentThirdContainer::frontTableWindowRequested, this,
            &TournamentViewController::frontTableWindowRequested);

    const SkinConfig& skin = Skin::current();
    // A skin may come without a palette; the title and the countdown are then white.
    const QColor text = skin.palette ? skin.palette->textColor : QColor(Qt::white);
    tournamentTitle_ = new LabelText(v);
    tournamentTitle_->setObjectName(QStringLiteral("tournamentTitle"));
    tournamentTitle_->setTextColor(text);
    tournamentTitle_->setAlignment(Qt::AlignCenter);
    tournamentTitle_->setFont(Fonts::customBoldFont(18));
    tournamentTitle_->setMaximumNumberOfLines(1);

    registerButton_ = new Button(v);
    registerButton_->setObjectName(QStringLiteral("registerButton"));
    registerButton_->animate = false;
    setWhiteTitle(registerButton_, String::register_());
    registerButton_->setBgImage(SkinImages::ctaMain());
    // registerAction returns false on the paths where it sends no toggle, such as when it merely
    // opens the confirmation, so the control can tell these from a request that awaits an answer.
    SpendingControl::attach(registerButton_, this, [this] { return registerAction(); });

    beginsInLabel_ = new LabelText(v);
    beginsInLabel_->setObjectName(QStringLiteral("beginsInLabel"));
    beginsInLabel_->setTextColor(text);
    beginsInLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    beginsInLabel_->setMaximumNumberOfLines(1);
    beginsInLabel_->setFont(Fonts::customFont(15));

    anchors(tournamentTitle_).centerX.equalToSuperview();
    anchors(tournamentTitle_).top.equalToSuperview().offset(20);
    anchors(registerButton_).width.equalTo(200);
    anchors(registerButton_).height.equalTo(44);
    anchors(registerButton_).centerX.equalToSuperview();
    anchors(registerButton_).bottom.equalToSuperview().offset(-20);
    anchors(beginsInLabel_).right.equalToSuperview().offset(-40);
    anchors(beginsInLabel_).centerY.equalTo(anchors(registerButton_).centerY);
    anchors(beginsInLabel_).left.equalTo(anchors(registerButton_).right).offset(20);

    anchors(view1_).left.equalToSuperview().offset(16);
    anchors(view1_).top.equalToSuperview().offset(80);
    anchors(view1_).width.equalTo(270);
    // Down to the active tables panel's bottom: the players panel, the gap and the tables panel.
    anchors(view1_).height.equalTo(kPanelHeight + kPanelGap + kPanelHeight);
    // The players panel has no width of its own; it takes what the side panels leave. It starts at
    // 16 + 270 + 8 = 294 and ends 16 + 350 + 8 = 374 before the right edge, so a view 1200 wide
    // gives it 532.
    anchors(view2_).left.equalTo(anchors(view1_).right).offset(8);
    anchors(view2_).top.equalTo(anchors(view1_).top);
    anchors(view2_).height.equalTo(kPanelHeight);
    // 8 short of the blind structure, as far from it as from the information panel: the
    // players and prizes and the active tables panels show whole, their right edges too.
    anchors(view2_).right.equalTo(anchors(view4_).left).offset(-8);
    // Width and centre both come from the players panel, so the two share their left and right
    // edges. The top is 80 + 280 + 20 = 380 and the bottom 660, the same as the information
    // panel's.
    anchors(view3_).top.equalTo(anchors(view2_).bottom).offset(kPanelGap);
    anchors(view3_).width.equalTo(anchors(view2_).width);
    anchors(view3_).height.equalTo(kPanelHeight); // as high as the players panel
    anchors(view3_).centerX.equalTo(anchors(view2_).centerX);
    anchors(view4_).right.equalToSuperview().offset(-16);
    anchors(view4_).width.equalTo(350);
    anchors(view4_).top.equalTo(anchors(view1_).top);
    anchors(view4_).bottom.equalTo(anchors(view1_).bottom);
    // The title, button and countdown lie over everything.
    view4_->raise();
    tournamentTitle_->raise();
    registerButton_->raise();
    beginsInLabel_->raise();

    refreshTournament();
}

// May be called any number of times: the labels and panels are filled anew on each call, while
// calledGetBlind_ and subbed_ keep the requests from being repeated until the next login clears
// them.
void TournamentViewController::refreshTournament()
{
    // The panels exist only after setupController has made them; an earlier call has nothing to
    // fill.
    if (!tournament || !view1_)
        return;
    tournamentTitle_->setText(tournament->name);
    view1_->setTournament(tournament);
    // A confirmation that may be on screen gets the current data too, so the player does not
    // confirm outdated terms.
    if (popup_) {
        popup_->tourney = tournament;
        popup_->fillRegisterPopup();
    }
    view2_->updateTournament(tournament);
    view3_->setTournament(tournament);
    view3_->rebuildTables();
    if (!calledGetBlind_) {
        calledGetBlind_ = true;
        Socket::shared()->getBlindSchedule(tournament->tableID);
    }
    restartCountdown();
    // Without details a protected tournament is not subscribed to here: subbed_ stays false and
    // passwordConfirmed sends the subscription together with the password. Repeated refreshes may
    // queue several questions, but showPasswordAlert keeps a single prompt.
    if (!tournament->details && tournament->isPasswordProtected) {
        prepareRegisterPopup();
        // The window may close before the question comes up: then it is not asked.
        QTimer::singleShot(kPasswordAlertDelayMs, this, [this] { showPasswordAlert(); });
        return;
    }
    // The popup is made along with the subscription, not on every refresh, so a stream of updates
    // does not destroy a confirmation the player is reading.
    if (!subbed_) {
        prepareRegisterPopup();
        Socket::shared()->subscribeToTournament(tournament->tableID, std::nullopt, true);
        subbed_ = true;
    }
}

// Needs a tournament and the finished views; refreshTournament has checked both before it calls
// this.
void TournamentViewController::restartCountdown()
{
    updateRegisterButton();
    if (!tournament->startsAtSetTime()) {
        invalidateTimer();
        beginsInLabel_->setText(QString()); // it starts when full: nothing to count down to
        return;
    }
    // The text is the time left to the tournament's deadline, so it is shown at once; the
    // running second's tick is kept: updates that come several times a second must not keep
    // putting it off.
    updateTimer();
    // The QPointer is null before the first start and after invalidateTimer, and only then is a
    // new timer made.
    if (timer)
        return;
    timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, &TournamentViewController::updateTimer);
    timer->start();
}

// Works from the entry alone, without window state. The status picks which moment is counted down
// to; a status without a case gives an empty line.
QString TournamentViewController::countdownText(const LobbyTable& t)
{
    if (!t.startsAtSetTime())
        return {};
    switch (t.status) {
    case wire::TournamentStatus::notOpen: return String::registrationBeginsIn().arg(t.registrationOpensCountdownText());
    case wire::TournamentStatus::registering: return String::tournamentBeginsIn().arg(t.startCountdownText());
    case wire::TournamentStatus::lateRegistration: return String::lateRegistrationEndsIn().arg(t.lateRegistrationCountdownText());
    default: return {};
    }
}

// The text is worked out anew from the entry on each tick instead of counting a number down, so a
// late or lost tick adds no error. When the status has no countdown the line goes blank but the
// timer runs on, ready for a status that has one.
void TournamentViewController::updateTimer()
{
    if (!tournament || !tournament->startsAtSetTime())
        return;
    beginsInLabel_->setText(countdownText(*tournament));
}

// Can be called twice, as happens when leaving is followed by the destructor: the second call
// finds null and does nothing.
void TournamentViewController::invalidateTimer()
{
    if (timer) {
        timer->stop();
        delete timer;
    }
    timer = nullptr;
}

// Availability and title must be set before the styling, which reads both back from the button.
void TournamentViewController::updateRegisterButton()
{
    SpendingControl::of(registerButton_)->setAvailable(tournament->registerButtonEnabled());
    setWhiteTitle(registerButton_, tournament->registerButtonTitle());
    styleRegisterButton();
}

// The image follows the button's state: disabled takes the side image, enabled with the register
// title the accent one, enabled with another title the cancel one. The title is compared as
// translated text, so it has to be the very string String::register_() returns in the current
// language.
void TournamentViewController::styleRegisterButton()
{
    const QPixmap image = !registerButton_->isEnabled() ? SkinImages::ctaSide()
                        : registerButton_->attributedTitle().text == String::register_() ? SkinImages::ctaAccent()
                                                                                         : SkinImages::ctaCancel();
    registerButton_->setBgImage(image);
}

// Replaces an earlier popup with one sized for this tournament and leaves it hidden;
// registerAction shows it when a confirmation is needed. The tournament must not be null.
void TournamentViewController::prepareRegisterPopup()
{
    delete popup_;
    popup_ = BaseView::make<TourneyRegisterConfirmPopup>(
        TournamentRegistration::popupSize(TournamentRegistration::Caller::window, *tournament));
    popup_->tourney = tournament;
    popup_->fillRegisterPopup();
    QPointer<TournamentViewController> self(this);
    popup_->onRegister = [self] {
        if (!self)
            return; // the window is gone: confirming only closes the popup
        // Raised just for the length of trigger(), so that the registerAction it leads to goes
        // past the confirmation instead of opening it again. Lowered right after, so the next
        // click on the button asks once more.
        self->confirmed_ = true;
        SpendingControl::of(self->registerButton_)->trigger();
        self->confirmed_ = false;
    };
}

// Goes through the control and not straight to registerAction, so a call from outside is subject
// to the same wait for the room's answer as a click.
void TournamentViewController::registerToggleTapped() { SpendingControl::of(registerButton_)->trigger(); }

// With registrationValue() at 1 the first pass shows the popup and returns false; confirming comes
// back here with confirmed_ set and sends the toggle. With another value the first pass sends it
// at once, without a question.
bool TournamentViewController::registerAction()
{
    if (!tournament)
        return false;
    if (!confirmed_ && tournament->registrationValue() == 1) {
        if (popup_)
            popup_->show(view());
        return false;
    }
    return toggleRegistration();
}

bool TournamentViewController::toggleRegistration() { return TournamentRegistration::toggle(*tournament, view()); }

// Checks the state again because it often runs from a timer, some time after it was asked for.
void TournamentViewController::showPasswordAlert(bool refused)
{
    if (!tournament || !isViewLoaded())
        return;
    if (passwordPrompt_) { // one question at a time; it says why it asks again
        if (refused)
            passwordPrompt_->setError(String::tournamentPasswordWrong());
        return;
    }
    auto* prompt = BaseView::make<PasswordPrompt>(PasswordPrompt::Kind::tournament);
    // Remembered before it is shown, so a further request finds this prompt and does not stack a
    // second one.
    passwordPrompt_ = prompt;
    if (refused)
        prompt->setError(String::tournamentPasswordWrong());
    connect(prompt, &PasswordPrompt::confirmed, this, &TournamentViewController::passwordConfirmed);
    connect(prompt, &PasswordPrompt::cancelled, this, [this] {
        passwordPrompt_.clear();
        leaveTournament(true);
    });
    prompt->show(view());
}

void TournamentViewController::passwordConfirmed(const QString& password)
{
    // Forgotten first, or the next showPasswordAlert would take the answered prompt for one still
    // open.
    passwordPrompt_.clear();
    if (password.isEmpty()) {
        // Asked again, as new.
        QTimer::singleShot(0, this, [this] { showPasswordAlert(); });
        return;
    }
    // Stored as a try for now; updateInfoWithNotif settles it when details arrive, and a refusal
    // overwrites it.
    UserDefaults::setPasswordTryForTourney(tournament->tableID, password);
    // Set before the request goes out, so that a password question coming back is read as a
    // refusal.
    passwordTried_ = true;
    Socket::shared()->subscribeToTournament(tournament->tableID, password, true);
}

// Details arriving also mean the room let us in, so a pending password is settled here. The entry
// is updated in place before the refresh, because the panels read from it.
void TournamentViewController::updateInfoWithNotif(const Notification& notification)
{
    const auto info = notification.model<TournamentInfo>();
    if (!info || !tournament || info->tournamentID != tournament->tableID)
        return;
    tournament->update(*info);
    passwordTried_ = false;
    UserDefaults::setRealPasswordForTourney(tournament->tableID);
    // The wait is ended before the button is updated, as its image depends on whether it is
    // enabled.
    if (registerButton_)
        SpendingControl::of(registerButton_)->answered();
    refreshTournament();
    updateRegisterButton();
}

// This notification carries just a tournament id, so it ends the button's wait and updates the
// button; the panels are left as they are.
void TournamentViewController::roomAnswered(const Notification& notification)
{
    if (auto id = notification.value<int>(); id && tournament && *id == tournament->tableID && registerButton_) {
        SpendingControl::of(registerButton_)->answered();
        updateRegisterButton();
    }
}

// The levels go straight to the blind structure panel and are not kept in the controller.
void TournamentViewController::recievedBlindScheduleWithNotif(const Notification& notification)
{
    const auto schedule = notification.model<BlindSchedule>();
    if (!schedule || !tournament || schedule->tournamentID != tournament->tableID || !view4_)
        return;
    view4_->setScheduleData(schedule->levels);
}

void TournamentViewController::showPasswordPopupNotificationWithNotif(const Notification& notification)
{
    // After a password of ours the room's question means it was wrong: the player is told so
    // and asked again.
    if (auto id = notification.value<int>(); id && tournament && *id == tournament->tableID) {
        UserDefaults::setPasswordTryForTourney(tournament->tableID, QString()); // refused: not kept
        // The exchange reads the flag and clears it in one step: the room's first question comes
        // up without an error, one that follows a sent password comes up with it, and a later one
        // starts clean.
        showPasswordAlert(std::exchange(passwordTried_, false));
    }
}

// A new login starts the conversation over. Dropping the details sends a protected tournament
// through the password branch again, and clearing both flags makes the refresh ask for the blinds
// and subscribe anew.
void TournamentViewController::connectionStatusChanged(ConnectionStatus status)
{
    if (!isViewLoaded())
        return;
    showConnectionStatus(status);
    if (status == ConnectionStatus::loggedIn && tournament) {
        tournament->details.reset();
        subbed_ = false;
        calledGetBlind_ = false;
        refreshTournament();
    }
}

void TournamentViewController::unsubscribeIfNotWatching()
{
    if (!tournament)
        return;
    // The subscription is kept only when details are present and the player watches or has a table
    // here; without details it is always given up.
    if (tournament->details
        && (UserManager::shared()->containsSpectatingForTournamentID(tournament->tableID) || tournament->myTable))
        return;
    Socket::shared()->subscribeToTournament(tournament->tableID, std::nullopt, false);
}

// closed() comes last, when the countdown, the listeners and the socket delegate are already gone,
// so whoever handles it meets a controller that no longer reacts to events.
void TournamentViewController::leaveTournament(bool closeWindow)
{
    unsubscribeIfNotWatching();
    invalidateTimer();
    removeAddedListeners();
    if (Socket::exists())
        Socket::shared()->removeConnectionStatusDelegate(this);
    if (closeWindow)
        emit closed();
}

// The window is already closing, so closed() is not emitted.
void TournamentViewController::windowWillClose() { leaveTournament(false); }

void TournamentViewController::closeWithoutAsking() { leaveTournament(true); }
