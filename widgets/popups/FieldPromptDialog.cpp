/*
 * Builds a window-modal prompt from the strings in Texts: a warning icon beside a bold message, an
 * explanation and a text field, with cancel and accept buttons below. The widgets are created
 * first as children of the dialog, then nested layouts place them. The field and both buttons stay
 * reachable through members.
 */
#include "widgets/popups/FieldPromptDialog.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

FieldPromptDialog::FieldPromptDialog(const Texts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(texts.objectName);
    setWindowModality(Qt::WindowModal);
    // Closing also deletes the dialog, so it must be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts.message);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    auto* message = new QLabel(texts.message, this);
    // Otherwise QLabel would detect markup in the text and render it as rich text.
    message->setTextFormat(Qt::PlainText);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    auto* informative = new QLabel(texts.informative, this);
    informative->setTextFormat(Qt::PlainText);
    informative->setWordWrap(true);

    field_ = new EditableTextField(this);
    field_->setObjectName(texts.fieldName);
    field_->setFixedSize(200, 24);
    // The kit's field is frameless and see-through: in a dark dialog an empty one could not be
    // seen, and the player found no place to type. It is drawn as a well with a border.
    const QPalette& look = palette();
    LayerLook well;
    well.backgroundColor = look.color(QPalette::Base);
    well.cornerRadius = 3;
    well.borderWidth = 1;
    well.borderColor = look.color(QPalette::PlaceholderText);
    field_->setViewLayer(well);
    field_->setTextColor(look.color(QPalette::Text));
    // 4 pixels on each side leave at most 192 of the 200 for the text.
    field_->setTextMargins(4, 0, 4, 0);

    auto* accept = new QPushButton(texts.acceptTitle, this);
    accept->setObjectName(texts.acceptName);
    // Enter reaching the dialog clicks the default button.
    accept->setDefault(true);
    accept_ = accept;
    auto* cancel = new QPushButton(String::cancel(), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel_ = cancel;

    auto* fieldTexts = new QVBoxLayout;
    fieldTexts->addWidget(message);
    fieldTexts->addWidget(informative);
    fieldTexts->addWidget(field_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(fieldTexts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(accept);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(buttons);
    // Typing can start without a click into the field.
    field_->setFocus();
}
