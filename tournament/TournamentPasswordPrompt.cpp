#include "tournament/TournamentPasswordPrompt.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QCloseEvent>
#include <QPalette>

TournamentPasswordPrompt::TournamentPasswordPrompt(QWidget* parent)
    : FieldPromptDialog({QStringLiteral("tournamentPasswordPrompt"), String::tournamentPassword(),
                         QStringLiteral("Enter tournament password"), QStringLiteral("passwordField"), String::confirm(),
                         QStringLiteral("confirmButton")},
                        parent)
{
    EditableTextField* password = field();
    // The kit's field is frameless and see-through: in the dark dialog an empty one could not be
    // seen, and the player found no place to type. It is drawn as a well with a border.
    const QPalette& look = palette();
    LayerLook well;
    well.backgroundColor = look.color(QPalette::Base);
    well.cornerRadius = 3;
    well.borderWidth = 1;
    well.borderColor = look.color(QPalette::PlaceholderText);
    password->setViewLayer(well);
    password->setTextColor(look.color(QPalette::Text));
    password->setTextMargins(4, 0, 4, 0);
    password->setEchoMode(QLineEdit::Password);
    password->setContextMenuPolicy(Qt::NoContextMenu);
    password->setDragEnabled(false);
    password->setAcceptDrops(false);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                  | Qt::ImhNoAutoUppercase);
    connect(acceptButton(), &QAbstractButton::clicked, this, [this] { answer(true); });
    connect(cancelButton(), &QAbstractButton::clicked, this, [this] { answer(false); });
}

void TournamentPasswordPrompt::answer(bool isConfirm)
{
    if (answered_)
        return;
    answered_ = true;
    EditableTextField* passwordField = field();
    QString password = passwordField ? passwordField->text() : QString();
    if (passwordField)
        passwordField->clear();
    hide();
    if (isConfirm)
        emit confirmed(password);
    else
        emit cancelled();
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
