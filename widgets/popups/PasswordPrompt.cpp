/*
 * Turns the field prompt into a password question and holds back the credential store's writes
 * while it is up. show() takes the hold; answered() or, failing that, the destructor gives it
 * back. The flag holdsCredentialStore_ pairs each hold with one release.
 */
#include "widgets/popups/PasswordPrompt.h"

#include "engine/core/CredentialStore.h"
#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <utility>

PasswordPrompt::PasswordPrompt(Kind kind)
    : FieldPromptPopup(kind == Kind::table
                           ? Texts{QStringLiteral("tablePasswordPrompt"), String::privateTables(), String::tablePasswordPrompt(),
                                   QStringLiteral("passwordField"), String::confirm(), QStringLiteral("confirmButton")}
                           : Texts{QStringLiteral("tournamentPasswordPrompt"), String::tournamentPassword(),
                                   String::tournamentPasswordPrompt(), QStringLiteral("passwordField"),
                                   String::confirm(), QStringLiteral("confirmButton")})
{
}

// Covers a prompt destroyed without an answer, which would otherwise leave the store's writes
// held.
PasswordPrompt::~PasswordPrompt() { releaseCredentialStore(); }

void PasswordPrompt::show(QWidget* view)
{
    FieldPromptPopup::show(view);
    // Takes no hold if the popup did not come up, nor a second one if show() is called again.
    if (isShowing() && !holdsCredentialStore_) {
        holdsCredentialStore_ = true;
        CredentialStore::shared().holdWrites();
    }
}

void PasswordPrompt::releaseCredentialStore()
{
    // exchange() clears the flag and returns its old value, so the destructor's call after an
    // answer does nothing.
    if (std::exchange(holdsCredentialStore_, false))
        CredentialStore::shared().releaseWrites();
}

void PasswordPrompt::setupView()
{
    // The base class creates the field, so it has to run before field() is used.
    FieldPromptPopup::setupView();
    EditableTextField* password = field();
    password->setEchoMode(QLineEdit::Password);
    password->setContextMenuPolicy(Qt::NoContextMenu);
    password->setDragEnabled(false);
    password->setAcceptDrops(false);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                  | Qt::ImhNoAutoUppercase);
}

void PasswordPrompt::answered(bool accepted)
{
    // Take the text out of the field before anything else runs, so no copy stays behind.
    EditableTextField* passwordField = field();
    QString password = passwordField ? passwordField->text() : QString();
    if (passwordField)
        passwordField->clear();
    // Typing is over: what waited for the secret service may go (the popup leaves next).
    releaseCredentialStore();
    if (accepted)
        emit confirmed(password);
    else
        emit cancelled();
    // Overwritten only after the signal, so directly connected slots get the full text. QString
    // shares its data implicitly: fill() detaches first if a receiver has kept a copy.
    password.fill(QChar(0));
    password.clear();
}
