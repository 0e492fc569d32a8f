/*
 * Fills the shared prompt popup with the note texts, puts the current note into its field once the
 * base has built it, and emits saved() when the prompt is accepted.
 */
#include "table/window/PlayerNoteEditor.h"

#include "engine/core/Strings.h"
#include "widgets/Labels.h"

PlayerNoteEditor::PlayerNoteEditor(int playerID, const QString& note)
    : FieldPromptPopup({QStringLiteral("playerNoteEditor"), String::playerNote(), String::playerNoteDetail(),
                        QStringLiteral("noteField"), String::save(), QStringLiteral("saveButton")}),
      playerID_(playerID),
      note_(note)
{
}

void PlayerNoteEditor::setupView()
{
    // The base call comes first because field() is used right after it.
    FieldPromptPopup::setupView();
    field()->setPlaceholderText(String::addNote());
    field()->setText(note_);
}

void PlayerNoteEditor::answered(bool accepted)
{
    if (accepted)
        emit saved(playerID_, field() ? field()->text() : QString());
}
