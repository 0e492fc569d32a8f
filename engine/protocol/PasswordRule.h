#pragma once

// How long a new password must be, the same for the room that stores it and the client that
// checks it before sending: longer than four characters as the player sees them (a letter with
// its accents or an emoji with its joiners counts one; each side counts them with its own text
// type), and no longer than the room takes. Plain C++ with no Qt, like the other wire names.

namespace wire::password {

// The fewest characters a new password has, as the player counts them.
inline constexpr int minLength = 5;
// The longest password the room takes, to log in with or to keep, in UTF-16 code units.
inline constexpr int maxUnits = 1024;

// Whether a password of `visibleLength` characters (as the player counts them) is long enough.
inline constexpr bool longEnough(int visibleLength) { return visibleLength >= minLength; }

} // namespace wire::password
