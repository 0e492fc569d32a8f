#pragma once

#include "engine/core/ConnectionStatus.h"
#include "engine/core/UserDefaults.h"
#include "widgets/controllers/BaseController.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class AspectFillImage;
class AspectFitImage;
class LabelText;
class LoginSwitch;
class PokerTextField;
class QivAlertView;
class SignUpWebView;
class ZeltaButton;

// The login screen: the content of the main window while nobody is logged in. User name,
// password, remember-me, the login, forgotten-password and register buttons and the version.
// A login that the room accepts switches the main window to the lobby root.
//
// The remembered login lives in the credential store. It is written only once the room has
// accepted a login made here with remember-me on, so a mistyped password never replaces the
// one that works and nothing is kept against the player's choice. The loader blocks the mouse
// but not the keyboard, so several logins may be on their way at once: the room answers them
// in order, and the one kept is the last one it accepted (the session that goes on). A login
// pressed before the link is up waits for it.
class LoginViewController : public BaseController, public ConnectionStatusDelegate {
    Q_OBJECT
public:
    static constexpr int rememberedFillDelayMs = 200;
    static constexpr double pictureFadeSeconds = 0.25;
    // The skin's art only this screen shows (the backdrop and the logo): nothing needs it once the
    // screen has gone.
    static QStringList pictureNames();

    explicit LoginViewController(QObject* parent = nullptr);
    ~LoginViewController() override;

    // The address of the last forgotten-password request.
    QString lastEmail;

    AspectFitImage* logoView = nullptr;
    AspectFillImage* backgroundView = nullptr;
    ZeltaButton* forgotPassBtn = nullptr;
    ZeltaButton* registerBtn = nullptr;
    ZeltaButton* loginButton = nullptr;
    LabelText* versionNumLabel = nullptr;
    PokerTextField* userTF = nullptr;
    PokerTextField* passTF = nullptr;
    LoginSwitch* rememberMeBtn = nullptr;
    LabelText* keepMeLoggedLbl = nullptr;
    // The terms line; only when the skin has a terms address, and shown in the one-column
    // layout only.
    SignUpWebView* termsUrl = nullptr;

    // Actions.
    void loginTapped();
    void rememberMeTapped();
    void enterKeyTapped(PokerTextField* sender);
    void updateLoginButton();
    void fillRememberedCredentials();
    // Gives the background and the logo their pictures (once the screen has been drawn), both
    // painted at the size shown; they fade in without an offscreen copy of either.
    void showPictures();
    void toToRegistration();
    // Forgotten password: the e-mail alert (the forgotten-password button), then, once the room has
    // mailed a code (forgotPasswordCodeReceived), the code alert; the code logs in with the
    // address.
    void showForgotPasswordAlert();
    void submitForgotPasswordEmail(QivAlertView& alert);
    void showLoginCodeAlert();
    void submitLoginCode(QivAlertView& alert);
    // The room mailed a code: the e-mail alert gives way to the code alert.
    void codeMailed();
    // Runs when the screen is shown in its window: syncs the switch, fills the remembered
    // login 0.2 s later.
    void viewDidAppear();

    // Events.
    void handleLoggedIn();
    void connectResponse();
    void handleWrongPassword();
    void handleLoggedInFromAnother();
    void forgotPasswordCodeRecieved();
    void settingsReceived();

    void localize() override;
    void connectionStatusChanged(ConnectionStatus status) override;

signals:
    // The room accepted a login made here (after every other one on its way was answered).
    void loginSucceeded();

protected:
    QWidget* loadView() override;
    void setupController() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutForSkin();
    // Paints the logo for the logo view's size (once the pictures are shown).
    void paintLogo();
    void send(const Credentials& pair);
    void finishLogin();
    void linkLost(bool givenUp);

    // Logins pressed before the link was up, sent once it is.
    QList<Credentials> waiting_;
    bool picturesShown_ = false;
    // Logins sent and not answered yet, oldest first.
    QList<Credentials> sent_;
    // The last login the room accepted while another one was still on its way.
    std::optional<Credentials> accepted_;
    // Logins with an e-mailed code (address, code): sent as such and never remembered.
    QList<Credentials> codeLogins_;
    bool appeared_ = false;
};
