/*
 * Asks for a tournament password and reports exactly one outcome, confirmed or cancelled. The
 * buttons, reject and closing the window all lead to answer, where the answered_ flag lets only
 * the first one through.
 */
#include "tournament/TournamentPasswordPrompt.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QCloseEvent>

TournamentPasswordPrompt::TournamentPasswordPrompt(QWidget* parent)
    : FieldPromptDialog({QStringLiteral("tournamentPasswordPrompt"), String::tournamentPassword(),
                         QStringLiteral("Enter tournament password"), QStringLiteral("passwordField"), String::confirm(),
                         QStringLiteral("confirmButton")},
                        parent)
{
    EditableTextField* password = field();
    password->setEchoMode(QLineEdit::Password);
    password->setContextMenuPolicy(Qt::NoContextMenu);
    password->setDragEnabled(false);
    password->setAcceptDrops(false);
    // The hints ask an on-screen keyboard not to predict or capitalise, which could change what is
    // typed.
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                  | Qt::ImhNoAutoUppercase);
    connect(acceptButton(), &QAbstractButton::clicked, this, [this] { answer(true); });
    connect(cancelButton(), &QAbstractButton::clicked, this, [this] { answer(false); });
}

void TournamentPasswordPrompt::answer(bool isConfirm)
{
    if (answered_)
        return;
    // Set before anything else, because close() below comes back through closeEvent, which would
    // otherwise report a cancel after a confirm.
    answered_ = true;
    EditableTextField* passwordField = field();
    QString password = passwordField ? passwordField->text() : QString();
    if (passwordField)
        passwordField->clear();
    // The field is already empty and the dialog hidden when the slots run.
    hide();
    if (isConfirm)
        emit confirmed(password);
    else
        emit cancelled();
    // Overwrites this local copy; a slot that kept the string has its own, since fill detaches
    // shared data first.
    password.fill(QChar(0));
    password.clear();
    close();
}

void TournamentPasswordPrompt::closeEvent(QCloseEvent* event)
{
    if (!answered_)
        answer(false);
    event->accept();
}

void TournamentPasswordPrompt::reject() { answer(false); }
