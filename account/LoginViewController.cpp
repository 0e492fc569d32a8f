#include "account/LoginViewController.h"

#include "account/LoginSwitch.h"
#include "account/SignUpWebView.h"
#include "engine/core/CredentialStore.h"
#include "engine/skin/Skin.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/Buttons.h"
#include "widgets/ExternalLink.h"
#include "widgets/ImageViews.h"
#include "widgets/Labels.h"
#include "widgets/TextFields.h"
#include "widgets/platform/Animations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QUrl>

#include <utility>

LoginViewController::LoginViewController(QObject* parent) : BaseController(parent) {}

LoginViewController::~LoginViewController() = default;

QWidget* LoginViewController::loadView()
{
    auto* v = BaseView::make<BaseView>();
    v->setBackgroundColor(Qt::black);
    return v;
}

void LoginViewController::setupController()
{
    QWidget* v = view();

    // The background and the logo take longer to paint than everything else on this screen:
    // the form shows first, on black, and the two pictures fade in once it is on the screen.
    backgroundView = BaseView::make<AspectFillImage>();
    backgroundView->setParent(v);
    connect(this, &BaseController::viewDrawn, this, &LoginViewController::showPictures);

    loginButton = new ZeltaButton(v);
    QPointer<LoginViewController> self(this);
    loginButton->setActionHandler([self] {
        if (self)
            self->loginTapped();
    });
    loginButton->setEnabled(false);
    loginButton->setBgImage(SkinImages::ctaMain());
    loginButton->setTitle(String::login(), Qt::white, 15, 18);

    versionNumLabel = new LabelText(v);
    versionNumLabel->setTextColor(QColor(106, 107, 108));
    const QString version = QCoreApplication::applicationVersion();
    versionNumLabel->setText(version.isEmpty() ? QString() : QStringLiteral("v") + version);

    forgotPassBtn = new ZeltaButton(v);
    forgotPassBtn->setActionHandler([self] {
        if (self)
            self->showForgotPasswordAlert();
    });
    forgotPassBtn->setAttributedTitle({String::forgotPassword(), Fonts::customFont(14), Qt::white});
    forgotPassBtn->setHidden(Skin::current().hidesForgotPassword);

    registerBtn = new ZeltaButton(v);
    registerBtn->setActionHandler([self] {
        if (self)
            self->toToRegistration();
    });
    registerBtn->setBgImage(SkinImages::ctaSide());
    registerBtn->setAttributedTitle({String::register_(), Fonts::customFont(18), Qt::white});
    registerBtn->setBackgroundColor(Qt::transparent);
    registerBtn->setHidden(!Skin::current().allowsRegistration);

    if (Skin::current().termsURL) {
        termsUrl = BaseView::make<SignUpWebView>();
        termsUrl->setParent(v);
        termsUrl->loadResourcePage(QStringLiteral("TermsHtml"));
    }

    logoView = new AspectFitImage(QPixmap(), QRect(), v);

    userTF = new PokerTextField(false, false, 40, v);
    userTF->setPlaceholderText(String::userName());
    passTF = new PokerTextField(false, true, 40, v);
    passTF->setPlaceholderText(String::password());

    rememberMeBtn = new LoginSwitch(v);
    connect(rememberMeBtn, &QAbstractButton::clicked, this, &LoginViewController::rememberMeTapped);
    keepMeLoggedLbl = new LabelText(String::rememberPassword(), v);

    // Stacking order: logo, fields, switch and label, then the buttons.
    for (QWidget* w : QList<QWidget*>{logoView, userTF, passTF, rememberMeBtn, keepMeLoggedLbl, loginButton,
                                      forgotPassBtn, registerBtn})
        w->raise();
    versionNumLabel->raise();

    v->installEventFilter(this);
    layoutForSkin();

    addListener(&LoginViewController::handleLoggedIn, NotificationNames::loggedIn);
    addListener(&LoginViewController::connectResponse, NotificationNames::connectResponseReceived);
    addListener(&LoginViewController::handleWrongPassword, NotificationNames::wrongPassword);
    addListener(&LoginViewController::handleLoggedInFromAnother, NotificationNames::loggedInFromAnotherDevice);
    addListener(&LoginViewController::forgotPasswordCodeRecieved, NotificationNames::forgotPasswordCodeReceived);
    addListener(&LoginViewController::settingsReceived, NotificationNames::serverSettingsReceived);
    Socket::shared()->addConnectionStatusDelegate(this);
    addListener(&LoginViewController::showWarningNotification, NotificationNames::warningMessage);

    userTF->setTag(1);
    passTF->setTag(2);
    connect(userTF, &QLineEdit::returnPressed, this, [this] { enterKeyTapped(userTF); });
    connect(passTF, &QLineEdit::returnPressed, this, [this] { enterKeyTapped(passTF); });
    connect(userTF, &QLineEdit::textChanged, this, &LoginViewController::updateLoginButton);
    connect(passTF, &QLineEdit::textChanged, this, &LoginViewController::updateLoginButton);
    passTF->setDelegate(this);
    userTF->setDelegate(this);
}

bool LoginViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (isViewLoaded() && watched == view()) {
        if (event->type() == QEvent::Resize)
            layoutForSkin();
        else if (event->type() == QEvent::Show && !appeared_) {
            appeared_ = true;
            viewDidAppear();
        }
    }
    return BaseController::eventFilter(watched, event);
}

void LoginViewController::layoutForSkin()
{
    QWidget* v = view();
    const int W = v->width();
    const int H = v->height();
    backgroundView->setGeometry(0, 0, W, H);

    const int versionHeight = versionNumLabel->sizeHint().height();
    const int versionWidth = std::max(versionNumLabel->sizeHint().width(), 60);
    const QRect version((W - versionWidth) / 2, H - 12 - versionHeight, versionWidth, versionHeight);
    versionNumLabel->setGeometry(version);
    const int labelHeight = keepMeLoggedLbl->sizeHint().height();
    const int forgotHeight = std::max(forgotPassBtn->sizeHint().height(), 24);

    if (Skin::current().hasTwoColumnLogin()) {
        const QRect logo(0, (H - 300) / 2, 400, 300);
        const QRect user(logo.right() + 1, logo.top(), 350, 40);
        const QRect pass(user.left(), user.bottom() + 1 + 8, 350, 40);
        const QRect reg(pass.left(), pass.bottom() + 1 + 20, pass.width(), 100);
        const QRect login(pass.left(), reg.bottom() + 1 + 14, pass.width(), 44);
        const int labelTop = login.bottom() + 1 + 14;
        const QRect sw(pass.left() + 4, labelTop + (labelHeight - 30) / 2, 50, 30);
        const QRect label(sw.right() + 1 + 50, labelTop, pass.right() - sw.right() - 50, labelHeight);
        const QRect forgot((W - login.width()) / 2, version.top() - 8 - forgotHeight, login.width(), forgotHeight);
        logoView->setGeometry(logo);
        paintLogo();
        userTF->setGeometry(user);
        passTF->setGeometry(pass);
        registerBtn->setGeometry(reg);
        loginButton->setGeometry(login);
        rememberMeBtn->setGeometry(sw);
        keepMeLoggedLbl->setGeometry(label);
        forgotPassBtn->setGeometry(forgot);
        if (termsUrl)
            termsUrl->hide(); // this layout has no room for the terms line
        return;
    }

    const QRect logo((W - 200) / 2, 10, 200, 200);
    const QRect user((W - 250) / 2, logo.bottom() + 1 + 20, 250, 40);
    const QRect pass(user.left(), user.bottom() + 1 + 8, 250, 40);
    const int labelTop = pass.bottom() + 1 + 14;
    const QRect sw(pass.right() + 1 - 4 - 50, labelTop + (labelHeight - 30) / 2, 50, 30);
    const QRect label(pass.left(), labelTop, sw.left() - pass.left(), labelHeight);
    const QRect login(pass.left() + 50, labelTop + labelHeight + 14, pass.width() - 100, 44);
    const QRect forgot(pass.left(), login.bottom() + 1 + 8, pass.width(), forgotHeight);
    const QRect reg(login.left(), forgot.bottom() + 1 + 20, login.width(), login.height());
    logoView->setGeometry(logo);
    paintLogo();
    userTF->setGeometry(user);
    passTF->setGeometry(pass);
    keepMeLoggedLbl->setGeometry(label);
    rememberMeBtn->setGeometry(sw);
    loginButton->setGeometry(login);
    forgotPassBtn->setGeometry(forgot);
    registerBtn->setGeometry(reg);
    if (termsUrl) {
        const int termsTop = reg.bottom() + 1 + 9;
        termsUrl->setGeometry((W - 200) / 2, termsTop, 200, std::max(0, H - 6 - termsTop));
        termsUrl->show();
        termsUrl->raise();
    }
}

QStringList LoginViewController::pictureNames() { return {QStringLiteral("macLoginBg"), QStringLiteral("loginLogo")}; }

void LoginViewController::showPictures()
{
    // The backdrop is painted at the size shown, never at its full size.
    backgroundView->setArt(QStringLiteral("macLoginBg"));
    picturesShown_ = true;
    paintLogo();
    // Both views fade through their own opacity: no offscreen picture of either per frame.
    for (QWidget* picture : {static_cast<QWidget*>(backgroundView), static_cast<QWidget*>(logoView)})
        Animations::fade(picture, 0.0, 1.0, Timing(pictureFadeSeconds));
}

void LoginViewController::paintLogo()
{
    if (!picturesShown_ || !logoView)
        return;
    const QString name = QStringLiteral("loginLogo");
    // Fitted into the view (only ever scaled down), as the view shows it.
    QSizeF shown = SkinImages::sizeOf(name);
    const QSizeF box = logoView->size();
    if (shown.width() > box.width() || shown.height() > box.height())
        shown = shown.scaled(box, Qt::KeepAspectRatio);
    const QPixmap logo = SkinImages::namedForView(name, shown, logoView->devicePixelRatioF(), Qt::KeepAspectRatio);
    if (logo.cacheKey() != logoView->image().cacheKey())
        logoView->setImage(logo);
}

void LoginViewController::localize()
{
    if (!userTF)
        return;
    userTF->setPlaceholderText(String::userName());
    passTF->setPlaceholderText(String::password());
    keepMeLoggedLbl->setText(String::rememberPassword());
    forgotPassBtn->setAttributedTitle({String::forgotPassword(), Fonts::customFont(18), Qt::white});
    loginButton->setTitle(String::login(), Qt::white, 15, 18);
    registerBtn->setTitle(String::join(), Qt::white, 15, 18);
}

void LoginViewController::viewDidAppear()
{
    rememberMeBtn->setIsOn(UserDefaults::rememberMe());
    QTimer::singleShot(rememberedFillDelayMs, this, &LoginViewController::fillRememberedCredentials);
}

void LoginViewController::fillRememberedCredentials()
{
    if (!UserDefaults::rememberMe())
        return; // nothing to fill in: the secret service is not asked
    CredentialStore& store = CredentialStore::shared();
    if (!store.isLoaded() && !store.credentials()) {
        // The secret service has not answered yet (it may be waiting to be unlocked): fill in
        // when it does, unless the player has started typing by then.
        connect(&store, &CredentialStore::loaded, this, [this] {
            if (userTF->text().isEmpty() && passTF->text().isEmpty() && CredentialStore::shared().credentials())
                fillRememberedCredentials();
        }, Qt::SingleShotConnection);
        return;
    }
    const auto stored = UserDefaults::credentials();
    if (!stored || !UserDefaults::rememberMe())
        return;
    userTF->setText(stored->first);
    passTF->setText(stored->second);
    updateLoginButton();
}

void LoginViewController::updateLoginButton()
{
    if (!loginButton)
        return;
    loginButton->setEnabled(!userTF->text().isEmpty() && !passTF->text().isEmpty());
}

void LoginViewController::enterKeyTapped(PokerTextField* sender)
{
    if (sender && sender->tag() == 1) {
        passTF->setFocus(Qt::OtherFocusReason);
        passTF->setSelection(0, 0);
        passTF->setCursorPosition(0);
        return;
    }
    if (sender)
        sender->clearFocus();
    loginTapped();
}

void LoginViewController::loginTapped()
{
    showLoader();
    const Credentials pair{userTF->text(), passTF->text()};
    if (!Socket::shared()->isConnected()) {
        // The link is not up yet (the remembered login fills in before it is): the login goes
        // out as soon as it is.
        waiting_.append(pair);
        return;
    }
    send(pair);
}

void LoginViewController::send(const Credentials& pair)
{
    sent_.append(pair);
    Socket::shared()->loginWithCredentials(pair, codeLogins_.contains(pair) ? 2 : 1);
}

void LoginViewController::rememberMeTapped()
{
    rememberMeBtn->setIsOn(!rememberMeBtn->isOn());
    UserDefaults::setRememberMe(rememberMeBtn->isOn());
}

void LoginViewController::handleLoggedIn()
{
    // The lobby's currency filter names the currency the player's balances show in, as he left it.
    PokerFilters::shared()->showSelectedCurrency();
    // The room answers logins in the order they were sent: this is the oldest one.
    if (!sent_.isEmpty())
        accepted_ = sent_.takeFirst();
    // Another login is still on its way and would replace this session: its answer decides.
    if (!sent_.isEmpty())
        return;
    finishLogin();
}

void LoginViewController::finishLogin()
{
    hideLoader();
    const std::optional<Credentials> accepted = std::exchange(accepted_, std::nullopt);
    // A login with an e-mailed code is never remembered: the code is spent.
    const bool byCode = accepted && codeLogins_.contains(*accepted);
    codeLogins_.clear();
    if (accepted && !byCode && UserDefaults::rememberMe())
        UserDefaults::saveCredentials(*accepted);
    // Kept for this session only: the change-password page checks the current password with it.
    CredentialStore::shared().setSessionCredentials(byCode ? std::nullopt : accepted);
    emit loginSucceeded(); // the owner replaces (and deletes) this screen
}

void LoginViewController::connectResponse() { updateLoginButton(); }

void LoginViewController::handleWrongPassword()
{
    if (!sent_.isEmpty())
        sent_.removeFirst();
    if (!sent_.isEmpty() || !waiting_.isEmpty())
        return; // the next login's answer is still to come
    // An earlier login was accepted while this one was on its way: that session goes on.
    if (accepted_) {
        finishLogin();
        return;
    }
    hideLoader();
    hideOverlay(true);
}

void LoginViewController::handleLoggedInFromAnother()
{
    // Not an answer to a login: the session of an accepted one has ended elsewhere.
    accepted_.reset();
    if (!sent_.isEmpty() || !waiting_.isEmpty())
        return;
    hideLoader();
    hideOverlay(true);
}

void LoginViewController::forgotPasswordCodeRecieved() { codeMailed(); }

void LoginViewController::settingsReceived() { registerBtn->setHidden(!Skin::current().allowsRegistration); }

void LoginViewController::toToRegistration()
{
    // Only web addresses go to the browser.
    ExternalLink::openOrTell(Skin::current().registrationURL, view());
}

void LoginViewController::connectionStatusChanged(ConnectionStatus status)
{
    showConnectionStatus(status);
    switch (status) {
    case ConnectionStatus::connected:
        // The link is up: the logins pressed while it was not go out now, in order.
        if (!waiting_.isEmpty()) {
            showLoader();
            for (const Credentials& pair : std::exchange(waiting_, {}))
                send(pair);
        }
        break;
    case ConnectionStatus::disconnected:
    case ConnectionStatus::connectionFailed:
        linkLost(status == ConnectionStatus::connectionFailed);
        break;
    default:
        break;
    }
}

void LoginViewController::linkLost(bool givenUp)
{
    // Logins on their way will not be answered; one already accepted goes on when the link
    // comes back (the session resumes).
    sent_.clear();
    if (accepted_) {
        finishLogin();
        return;
    }
    // The room is out of reach for good: the waiting logins cannot go. The overlay says why.
    if (givenUp)
        waiting_.clear();
    if (waiting_.isEmpty())
        hideLoader();
}
