#pragma once

// The editor of the user's note on another player: "Player note", a line of explanation, a field
// holding the current note and the buttons Save and Cancel. It is modal to its table window and
// answers by signal, so the window keeps receiving the game while it is open. Save hands on the
// text as typed, an empty text as well (which clears the note).

#include "widgets/popups/FieldPromptDialog.h"

class PlayerNoteEditor : public FieldPromptDialog {
    Q_OBJECT
public:
    PlayerNoteEditor(int playerID, const QString& note, QWidget* parent);

    int playerID() const { return playerID_; }
    EditableTextField* noteField() const { return field(); }
    QAbstractButton* saveButton() const { return acceptButton(); }

signals:
    void saved(int playerID, const QString& note);

private:
    int playerID_;
};
