/*
 * Asks for a password in a masked field and reports the outcome as a signal. Both buttons,
 * reject() and a window close lead to answer(), which acts on the first call alone: it empties the
 * field, hides the prompt, emits confirmed or cancelled, then closes.
 */
#include "table/window/TablePasswordPrompt.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QCloseEvent>

TablePasswordPrompt::TablePasswordPrompt(QWidget* parent)
    : FieldPromptDialog({QStringLiteral("tablePasswordPrompt"), String::privateTables(),
                         String::tablePasswordPrompt(), QStringLiteral("passwordField"), String::confirm(),
                         QStringLiteral("confirmButton")},
                        parent)
{
    EditableTextField* password = field();
    password->setEchoMode(QLineEdit::Password);
    password->setContextMenuPolicy(Qt::NoContextMenu);
    password->setDragEnabled(false);
    password->setAcceptDrops(false);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                  | Qt::ImhNoAutoUppercase);
    connect(acceptButton(), &QAbstractButton::clicked, this, [this] { answer(true); });
    connect(cancelButton(), &QAbstractButton::clicked, this, [this] { answer(false); });
}

void TablePasswordPrompt::answer(bool isConfirm)
{
    if (answered_)
        return;
    // Set before the signal and the close() below: closeEvent() treats an unanswered prompt as
    // cancelled, so a confirmed password would otherwise be followed by a cancelled signal.
    answered_ = true;
    // Take the text out of the field before anything else runs, so no copy stays behind.
    EditableTextField* passwordField = field();
    QString password = passwordField ? passwordField->text() : QString();
    if (passwordField)
        passwordField->clear();
    // Hidden first, so directly connected slots run with the prompt already off the screen.
    hide();
    if (isConfirm)
        emit confirmed(password);
    else
        emit cancelled();
    password.fill(QChar(0));
    password.clear();
    close();
}

void TablePasswordPrompt::closeEvent(QCloseEvent* event)
{
    if (!answered_)
        answer(false);
    event->accept();
}

void TablePasswordPrompt::reject() { answer(false); }
