#pragma once

// The editor of the user's note on another player, in the client's popup over the table window:
// "Player note", a line of explanation, a field holding the current note, Cancel and Save. The
// window keeps receiving the game while it is open. Save (or Return) hands on the text as typed,
// an empty text as well (which clears the note); Cancel and Esc change nothing.

#include "widgets/popups/FieldPromptPopup.h"

class PlayerNoteEditor : public FieldPromptPopup {
    Q_OBJECT
public:
    PlayerNoteEditor(int playerID, const QString& note);

    int playerID() const { return playerID_; }
    EditableTextField* noteField() const { return field(); }
    QAbstractButton* saveButton() const { return acceptButton(); }

signals:
    void saved(int playerID, const QString& note);

protected:
    void setupView() override;
    void answered(bool accepted) override;

private:
    int playerID_;
    QString note_;
};
