/*
 * Shows the selected tournament's details, with one button to open its lobby and one to toggle the
 * registration. A new entry, a notification and a change of language all end in refresh, which
 * brings the widgets in line with tourney_. A press on the register button passes through its
 * SpendingControl to registerAction, which sends the toggle or first opens a popup; confirming
 * there triggers the same control again with confirmed_ set. The wait after a request ends with
 * answered(), called for a notification with this tournament's ID or when an entry is set.
 */
#include "lobby/LobbyPreviewTournamentView.h"

#include "engine/core/ObservableClass.h"
#include "engine/core/Strings.h"
#include "engine/table/LobbyTable.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "tournament/TournamentRegistration.h"
#include "tournament/TourneyRegisterConfirmPopup.h"
#include "widgets/Buttons.h"
#include "widgets/Labels.h"
#include "widgets/SpendingControl.h"
#include "widgets/ViewExtensions.h"
#include "widgets/platform/Anchors.h"

namespace {
// The header's title, in the player's language as it is now.
QString detailsTitle() { return String::clean(QStringLiteral("LABEL.TOURNAMENTDETAILS")); }

void setWhiteTitle(Button* button, const QString& text) { button->setTitle(text, Qt::white, 15, 18); }
} // namespace

LobbyPreviewTournamentView::LobbyPreviewTournamentView(QWidget* parent) : LobbySubView(parent) {}

// The popup is shown over the window rather than inside this view, so it is removed here
// explicitly.
LobbyPreviewTournamentView::~LobbyPreviewTournamentView() { delete popup_; }

void LobbyPreviewTournamentView::setupView()
{
    LobbySubView::setupView();
    addListener(&LobbyPreviewTournamentView::updateView, NotificationNames::liveLobbyTournamentUpdate);
    addListener(&LobbyPreviewTournamentView::updateView, NotificationNames::tournamentInfoReceived);

    mainLabel_ = new LabelText(this);
    mainLabel_->setObjectName(QStringLiteral("mainLabel"));
    mainLabel_->setFont(Fonts::customFont(13));
    mainLabel_->setTextColor(Qt::white);
    mainLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mainLabel_->setLineBreakMode(LineBreakMode::WordWrapping);
    anchors(mainLabel_).left.equalToSuperview().offset(30);
    anchors(mainLabel_).right.equalToSuperview().offset(-30);
    anchors(mainLabel_).top.equalToSuperview().offset(36 + 10);

    centerLabel_ = new LabelText(this);
    centerLabel_->setObjectName(QStringLiteral("centerLabel"));
    centerLabel_->setTextColor(Colors::inactiveText());
    centerLabel_->setAlignment(Qt::AlignCenter);
    anchors(centerLabel_).left.equalToSuperview();
    anchors(centerLabel_).right.equalToSuperview();
    anchors(centerLabel_).bottom.equalToSuperview();
    anchors(centerLabel_).top.equalTo(anchors(topHeaderView()).bottom);

    const SkinConfig& skin = Skin::current();
    const QColor text = skin.palette ? skin.palette->textColor : QColor(Qt::white);
    nameLabel_ = new LabelText(topHeaderView());
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setTextColor(text);
    nameLabel_->setMaximumNumberOfLines(1);
    anchors(nameLabel_).centerY.equalToSuperview();
    anchors(nameLabel_).left.equalToSuperview().offset(20);

    openLobbyButton_ = new Button(this);
    openLobbyButton_->setObjectName(QStringLiteral("openLobbyButton"));
    openLobbyButton_->setBackgroundColor(skin.usesCustomColors && skin.palette ? text : Colors::greyDarkBg());
    openLobbyButton_->setBgImage(SkinImages::cta());
    roundCorners(openLobbyButton_, 12);
    connect(openLobbyButton_, &QAbstractButton::clicked, this, &LobbyPreviewTournamentView::openTableTapped);
    anchors(openLobbyButton_).height.equalTo(44);
    anchors(openLobbyButton_).bottom.equalToSuperview().offset(-14);
    anchors(openLobbyButton_).right.equalToSuperview().offset(-20);
    // Each button takes half the width less 24, which leaves a gap of 8 between them: in a panel
    // 400 wide both are 176, Register from 20 to 196 and this one from 204 to 380.
    anchors(openLobbyButton_).width.equalTo(anchors(this).width).multipliedBy(0.5).offset(-24);

    registerButton_ = new Button(this);
    registerButton_->setObjectName(QStringLiteral("registerButton"));
    setWhiteTitle(registerButton_, String::register_());
    registerButton_->setBgImage(SkinImages::ctaMain());
    SpendingControl::attach(registerButton_, this, [this] { return registerAction(); });
    anchors(registerButton_).height.equalTo(44);
    anchors(registerButton_).bottom.equalToSuperview().offset(-14);
    anchors(registerButton_).left.equalToSuperview().offset(20);
    anchors(registerButton_).width.equalTo(anchors(this).width).multipliedBy(0.5).offset(-24);
    // Comes last, because it fills in the labels and buttons made above and then refreshes them.
    localize();
}

void LobbyPreviewTournamentView::localize()
{
    // Nothing to translate before setupView has made the labels; it calls this method itself at
    // its end.
    if (!nameLabel_)
        return;
    nameLabel_->setText(detailsTitle());
    Anchors::setNeedsLayout(topHeaderView()); // the title's width follows its new words
    centerLabel_->setText(String::noTableSelected());
    setWhiteTitle(openLobbyButton_, String::openLobby());
    refresh();
}

void LobbyPreviewTournamentView::setTourney(const std::shared_ptr<LobbyTable>& tourney)
{
    tourney_ = tourney;
    // There is no button, and so no control, until setupView has run.
    if (auto* spend = registerButton_ ? SpendingControl::of(registerButton_) : nullptr)
        spend->answered(); // another entry: nothing is waited for on its behalf
    refresh();
}

// Serves both notifications. Only one that carries this tournament's ID ends the wait for an
// answer, but the view is refreshed for every one.
void LobbyPreviewTournamentView::updateView(const Notification& notification)
{
    // The room answered a registration with the entry of that tournament.
    if (auto id = notification.value<int>(); id && tourney_ && *id == tourney_->tableID && registerButton_)
        SpendingControl::of(registerButton_)->answered();
    refresh();
}

void LobbyPreviewTournamentView::refresh()
{
    if (!registerButton_)
        return;
    SpendingControl* spend = SpendingControl::of(registerButton_);
    // Nothing selected: no details and no buttons to press, only the word that nothing is.
    centerLabel_->setVisible(!tourney_);
    openLobbyButton_->setVisible(bool(tourney_));
    registerButton_->setVisible(bool(tourney_));
    if (!tourney_) {
        openLobbyButton_->setEnabled(false);
        spend->setAvailable(false);
        mainLabel_->hide();
        return;
    }
    openLobbyButton_->setEnabled(true);
    mainLabel_->show();
    updateRegisterButton(*tourney_);
    mainLabel_->setAttributedText(tourney_->previewText());
}

void LobbyPreviewTournamentView::updateRegisterButton(const LobbyTable& t)
{
    // Availability goes through the control, which also keeps track of the wait for an answer,
    // instead of straight to the button. A password-protected tournament can't be registered for
    // from here.
    SpendingControl::of(registerButton_)->setAvailable(t.registerButtonEnabled() && !t.isPasswordProtected);
    setWhiteTitle(registerButton_, t.registerButtonTitle());
    QPixmap ticket;
    if (t.registersWithTicket()) {
        const QPixmap icon = SkinImages::sideDrawerTicket();
        if (!icon.isNull())
            ticket = tinted(icon, Qt::white);
    }
    // Set in either case, with a null pixmap when no ticket is used, so that the icon of an
    // earlier entry doesn't stay.
    registerButton_->setMainImage(ticket);
    // Has to follow the calls above, as it reads the enabled state and the title they have set.
    styleRegisterButton();
}

// Being disabled outweighs the title. An enabled button is judged by its text: one equal to
// String::register_() gets the accent image, any other the cancel image. A change to the wording
// in registerButtonTitle() therefore changes the look as well.
void LobbyPreviewTournamentView::styleRegisterButton()
{
    const QPixmap image = !registerButton_->isEnabled() ? SkinImages::ctaSide()
                        : registerButton_->attributedTitle().text == String::register_() ? SkinImages::ctaAccent()
                                                                                         : SkinImages::ctaCancel();
    registerButton_->setBgImage(image);
}

void LobbyPreviewTournamentView::openTableTapped()
{
    if (!tourney_)
        return;
    // Copied first, since a slot of the signal could set another entry before the notification is
    // posted.
    const int id = tourney_->tableID;
    emit openTournamentRequested(id);
    postNotification(NotificationNames::openTournamentTableRequested, id);
}

// Returns true only when a request was sent. A registrationValue() of 1 opens the popup and
// returns false, as nothing has gone out yet; other values toggle at once. confirmed_ is tested
// before that, or the confirmed press would just open the popup again.
bool LobbyPreviewTournamentView::registerAction()
{
    if (!tourney_)
        return false;
    if (confirmed_)
        return toggleRegistration();
    if (tourney_->registrationValue() == 1) {
        showRegisterPopup();
        return false;
    }
    return toggleRegistration();
}

// Triggers the control instead of calling registerAction, so the same guard applies as to a press
// on the button.
void LobbyPreviewTournamentView::registerToggleTapped()
{
    if (registerButton_)
        SpendingControl::of(registerButton_)->trigger();
}

void LobbyPreviewTournamentView::showRegisterPopup()
{
    if (!tourney_)
        return;
    // An earlier popup is dropped first, so there is at most one, made for the current entry.
    delete popup_;
    popup_ = BaseView::make<TourneyRegisterConfirmPopup>(
        TournamentRegistration::popupSize(TournamentRegistration::Caller::preview, *tourney_));
    popup_->setDeleteWhenHidden(true);
    popup_->tourney = tourney_;
    popup_->fillRegisterPopup();
    // Turns null when the view is destroyed, which the callback tests before it touches any
    // member.
    QPointer<LobbyPreviewTournamentView> self(this);
    popup_->onRegister = [self] {
        if (!self || !self->registerButton_)
            return;
        // The confirmed toggle goes through the register button's guard, so the button waits
        // for the room's answer.
        self->confirmed_ = true;
        // Leads to registerAction while confirmed_ is set. The flag is taken back right after, so
        // that the next press asks again.
        SpendingControl::of(self->registerButton_)->trigger();
        self->confirmed_ = false;
    };
    popup_->show(window());
}

bool LobbyPreviewTournamentView::toggleRegistration()
{
    if (!tourney_)
        return false;
    const bool sent = TournamentRegistration::toggle(*tourney_, window());
    // Nothing sent: nothing is waited for, and the button looks usable again.
    if (!sent)
        SpendingControl::of(registerButton_)->answered();
    // Done whether or not a request went out, so that title, icon and image match the entry after
    // the attempt.
    updateRegisterButton(*tourney_);
    return sent;
}
