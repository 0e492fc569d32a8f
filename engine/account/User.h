#pragma once

#include "engine/core/Models.h"

#include <QHash>
#include <QString>

#include <optional>

// The player's private notes on other players: a text and a colour tag (0..11, -1 none).
struct PlayerNotes {
    QHash<int, QString> notes;
    QHash<int, int> colors;

    QString note(int playerID) const { return notes.value(playerID); }
    QString noteText(int playerID) const { return note(playerID); }
    int colorIndex(int playerID) const { return colors.value(playerID, -1); }
};

enum class PhoneStatus : int { unverified = 0, pending = 1, verified = 2 };
// The status as the player reads it, in the current language.
QString name(PhoneStatus status);
enum class GovernmentStatus : int { open = 0, pending = 1, verified = 2, rejected = 3 };
QString name(GovernmentStatus status);

// The logged-in player.
struct User {
    int id = 0;
    QString userName;
    QString avatar;
    QString email;
    PhoneStatus phoneStatus = PhoneStatus::unverified;
    GovernmentStatus governmentStatus = GovernmentStatus::open;
    PlayerNotes playerNotes;
};

// Settings the server sends after login (serverSettingsReceived).
struct Setting {
    QString popupTitle;
    QString popupDescription;
    QString popupImageURL; // empty: no image
    std::optional<int> popupID;
    bool isChatEnabled = true;
    bool lobbyChatEnabled = true;
    bool isLobbyChatReadOnly = false;
    bool showsAnnouncementPopup = false;
};
