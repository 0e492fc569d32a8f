// The login screen's forgotten-password road: the e-mail alert asks the room to mail a one-time
// code to the address; when the room says it has (forgotPasswordCodeReceived), the code alert takes
// the place of the e-mail alert and takes the code, which logs in with the address in place of the
// user name and password. A refusal (an address that is none, a wrong code) shows over the alert,
// which stays open with what was typed: the player corrects it instead of starting over.
#include "account/LoginViewController.h"

#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/Utils.h"
#include "engine/skin/Skin.h"
#include "engine/skin/art/SkinImages.h"
#include "widgets/BetButton.h"
#include "widgets/TextFields.h"
#include "widgets/popups/AlertManager.h"
#include "widgets/popups/QivAlertView.h"
#include "widgets/popups/QivMessagePopup.h"

#include <QList>

#include <memory>
#include <utility>

namespace {

// The alert's one field: 40 high, no image, the custom font at 14.
PokerTextField* alertField(const QString& placeholder, const QString& name)
{
    auto* field = new PokerTextField(false, false, 40);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFont(Fonts::customFont(14));
    return field;
}

// The alert's confirming button: the accent image behind a white title. Its click runs `action`
// and leaves the alert open.
void addConfirmButton(QivAlertView& alert, const QString& title, const QString& name, QivAlertView::Action action)
{
    auto* button = qobject_cast<BetButton*>(alert.addAction(title, std::move(action)));
    if (!button)
        return;
    button->setObjectName(name);
    button->setAttributedTitle({title, Fonts::customFont(13), Qt::white});
    button->setBgImage(SkinImages::ctaAccent());
}

// The open alerts whose field is named `name`.
QList<std::shared_ptr<QivAlertView>> alertsWithField(const AlertManager& manager, const QString& name)
{
    QList<std::shared_ptr<QivAlertView>> out;
    for (const auto& alert : manager.alerts)
        for (const auto& field : alert->textfields)
            if (field && field->objectName() == name && !alert->isDismissing())
                out << alert;
    return out;
}

QString firstFieldText(QivAlertView& alert)
{
    auto* field = alert.textfields.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(alert.textfields.first().data());
    return field ? field->text() : QString();
}

} // namespace

void LoginViewController::showForgotPasswordAlert()
{
    auto alert = QivAlertView::create(String::forgotPassword(), String::pleaseEnterYourEmailBellow());
    alert->addCancelButton();
    alert->textfields.append(alertField(String::email(), QStringLiteral("forgotPasswordEmail")));
    addConfirmButton(*alert, String::send(), QStringLiteral("forgotPasswordSend"),
                     [self = QPointer<LoginViewController>(this)](QivAlertView& a) {
                         if (self)
                             self->submitForgotPasswordEmail(a);
                     });
    alertManager()->present(alert, view());
}

void LoginViewController::submitForgotPasswordEmail(QivAlertView& alert)
{
    const QString email = firstFieldText(alert).trimmed();
    if (!Utils::validateEmail(email)) {
        showMessage(String::error(), String::invalidEmailFormat(), view());
        return;
    }
    lastEmail = email;
    Socket::shared()->forgotPasswordForEmail(email);
}

void LoginViewController::codeMailed()
{
    for (const auto& alert : alertsWithField(*alertManager(), QStringLiteral("forgotPasswordEmail")))
        alert->dismiss();
    // A code asked for again while its alert is open: the open one takes the newer code.
    if (alertsWithField(*alertManager(), QStringLiteral("loginCode")).isEmpty())
        showLoginCodeAlert();
}

void LoginViewController::showLoginCodeAlert()
{
    auto alert = QivAlertView::create(String::codeSent(), String::inputCode());
    alert->textfields.append(alertField(String::code(), QStringLiteral("loginCode")));
    alert->addCancelButton();
    addConfirmButton(*alert, String::confirm(), QStringLiteral("loginCodeConfirm"),
                     [self = QPointer<LoginViewController>(this)](QivAlertView& a) {
                         if (self)
                             self->submitLoginCode(a);
                     });
    alertManager()->present(alert, view());
}

void LoginViewController::submitLoginCode(QivAlertView& alert)
{
    const QString code = firstFieldText(alert).trimmed();
    if (code.isEmpty())
        return; // the alert waits for the code
    // No loader: the room's answer (logged in, or refused with its reason) comes as for a
    // password login. Nothing is remembered.
    const Credentials pair{lastEmail, code};
    codeLogins_.append(pair);
    if (!Socket::shared()->isConnected()) {
        waiting_.append(pair);
        return;
    }
    send(pair);
}
