#pragma once

#include <QPixmap>

// The card back the player chose, as the table's card views draw it: the chosen back in its large
// form (sharp at every card height), or a plain 2 : 3 placeholder when no card back can be found,
// so a card's width never comes from an empty image.
namespace TableCardBack {
QPixmap image();
// The plain back used when the chosen one is missing (40 x 60).
QPixmap placeholder();
} // namespace TableCardBack
