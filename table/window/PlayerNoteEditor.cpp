#include "table/window/PlayerNoteEditor.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

PlayerNoteEditor::PlayerNoteEditor(int playerID, const QString& note, QWidget* parent) : QDialog(parent), playerID_(playerID)
{
    setObjectName(QStringLiteral("playerNoteEditor"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(String::playerNote());

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* message = new QLabel(String::playerNote(), this);
    message->setTextFormat(Qt::PlainText);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* informative = new QLabel(String::playerNoteDetail(), this);
    informative->setTextFormat(Qt::PlainText);
    informative->setWordWrap(true);

    field_ = new EditableTextField(this);
    field_->setObjectName(QStringLiteral("noteField"));
    field_->setFixedSize(200, 24);
    field_->setPlaceholderText(String::addNote());
    field_->setText(note);

    auto* save = new QPushButton(String::save(), this);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setDefault(true);
    save_ = save;
    auto* cancel = new QPushButton(String::cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel_ = cancel;
    connect(save, &QPushButton::clicked, this, [this] {
        const QString text = field_ ? field_->text() : QString();
        hide();
        emit saved(playerID_, text);
        close();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* texts = new QVBoxLayout;
    texts->addWidget(message);
    texts->addWidget(informative);
    texts->addWidget(field_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    field_->setFocus();
}
