#include "table/window/TablePasswordPrompt.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TablePasswordPrompt::TablePasswordPrompt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tablePasswordPrompt"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(String::privateTables());

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* message = new QLabel(String::privateTables(), this);
    message->setTextFormat(Qt::PlainText);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* informative = new QLabel(QStringLiteral("Please enter table password"), this);
    informative->setTextFormat(Qt::PlainText);

    field_ = new EditableTextField(this);
    field_->setObjectName(QStringLiteral("passwordField"));
    field_->setEchoMode(QLineEdit::Password);
    field_->setFixedSize(200, 24);
    field_->setContextMenuPolicy(Qt::NoContextMenu);
    field_->setDragEnabled(false);
    field_->setAcceptDrops(false);
    field_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
                                | Qt::ImhNoAutoUppercase);
    field_->setText(QString());

    auto* confirm = new QPushButton(String::confirm(), this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    confirm->setDefault(true);
    confirm_ = confirm;
    auto* cancel = new QPushButton(String::cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel_ = cancel;
    connect(confirm, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer(false); });

    auto* texts = new QVBoxLayout;
    texts->addWidget(message);
    texts->addWidget(informative);
    texts->addWidget(field_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    field_->setFocus();
}

void TablePasswordPrompt::answer(bool isConfirm)
{
    if (answered_)
        return;
    answered_ = true;
    // Take the text out of the field before anything else runs, so no copy stays behind.
    QString password = field_ ? field_->text() : QString();
    if (field_)
        field_->clear();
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
