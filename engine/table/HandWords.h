#pragma once

#include <QString>

// A hand as the player reads it. The room words hands in English ("Two Pair, Kings and Sevens",
// "Flush, Ace High", "Seven-Five Low", or a category's bare name), whatever its players' language,
// and the client says them in the player's: the English text is the key, as with Qt's own
// translations, and its ranks are put back in the language's words.
namespace HandWords {

// "Zwei Paare, Könige und Siebenen" for a German player; a text that is no hand the room words
// (or one from a room that words hands otherwise) comes back as it stands.
QString localized(const QString& english);

// The hand as it reads after the dealer's "with" (" with %1"): the same words, but where a
// language words a hand otherwise there ("mit zwei Paaren, Könige und Siebenen").
QString localizedAfterWith(const QString& english);

} // namespace HandWords
