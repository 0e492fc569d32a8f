#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// Addresses from the room or the skin that the lobby opens in the default browser (banners,
// help links). Only web addresses are opened: http and https with a host. Anything else
// (file:, javascript:, custom schemes, relative or malformed addresses) is refused, so a link
// from outside can never start a local program or open a local file.
namespace ExternalLink {
// The web address the text names, or an invalid URL when it is not one.
QUrl webAddress(const QString& text);
// Opens the address in the default browser; false (nothing opened) when it is not a web address.
// When the machine has no browser to open a web address in, a message over `near`'s window
// tells the player so and gives him the address to open himself.
bool openOrTell(const QString& text, QWidget* near);
} // namespace ExternalLink
