#pragma once

// How long a new password must be, the same for the room that stores it and the client that
// checks it before sending: longer than four characters as the player sees them (a letter with
// its accents or an emoji with its joiners counts one), and no longer than the room takes. The
// one rule both sides read, so it needs nothing but Qt Core, like the room.

#include <QString>
#include <QTextBoundaryFinder>

namespace wire::password {

// The fewest characters a new password has, as the player counts them.
inline constexpr int minLength = 5;
// The longest password the room takes, to log in with or to keep, in UTF-16 code units.
inline constexpr int maxUnits = 1024;

// Characters as the player counts them: a letter with its accents or an emoji with its joiners
// is one.
inline int visibleLength(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// Whether a new password has enough characters, as the player counts them.
inline bool longEnough(const QString& password) { return visibleLength(password) >= minLength; }

} // namespace wire::password
