#include "table/window/PlayerNoteEditor.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

PlayerNoteEditor::PlayerNoteEditor(int playerID, const QString& note, QWidget* parent)
    : FieldPromptDialog({QStringLiteral("playerNoteEditor"), String::playerNote(), String::playerNoteDetail(),
                         QStringLiteral("noteField"), String::save(), QStringLiteral("saveButton")},
                        parent),
      playerID_(playerID)
{
    field()->setPlaceholderText(String::addNote());
    field()->setText(note);
    connect(acceptButton(), &QAbstractButton::clicked, this, [this] {
        const QString text = field() ? field()->text() : QString();
        hide();
        emit saved(playerID_, text);
        close();
    });
    connect(cancelButton(), &QAbstractButton::clicked, this, &QDialog::close);
}
