#pragma once

#include <QSizeF>

class QWidget;
struct LobbyTable;

// The registration rule the tournament window and the lobby's preview share: a registration
// asks for confirmation first, an unregistration goes at once; nothing is sent unless the engine
// allows the change or the player holds a ticket of the tournament's kind, and the refusal says
// the funds are short. The room decides; the client sends the toggle and flips its own flag.
namespace TournamentRegistration {

enum class Caller { window, preview };

// The confirmation popup's size: 300 wide; 180 high for a sit & go, else 198 in the window and
// 210 in the preview; 20 more when the player holds the tournament's ticket.
QSizeF popupSize(Caller caller, const LobbyTable& tournament);

// Whether the toggle may be sent: the engine allows registering or unregistering, or the player
// holds the tournament's ticket.
bool isAllowed(const LobbyTable& tournament);

// Sends the toggle when allowed and flips the entry's registered flag (unless the entry is in a
// state where nothing changes); otherwise shows the not-enough-funds message over `messageHost`.
// True when the command went.
bool toggle(LobbyTable& tournament, QWidget* messageHost);

} // namespace TournamentRegistration
