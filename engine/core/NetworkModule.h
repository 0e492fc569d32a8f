#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// The network stack (Qt Network, and with it Kerberos, GSS-API and proxy discovery: about a
// megabyte resident and their relocations at every start) lives in a module beside the
// executable, poker_network, loaded the first time something crosses the network: a picture
// downloaded from an http(s) address, or the system's network watch of a room reached over the
// network. A client playing in the local room never loads it.
namespace NetworkModule {

// What the module offers; its entry point (networkModuleEntry) gives it.
struct Api {
    // Body and error of a finished download: the error is empty on success.
    using Done = std::function<void(const QByteArray& body, const QString& error)>;
    // Starts a GET of the address with a transfer time limit; `done` runs once, on the GUI
    // thread, when it ends (with the error's description when it failed).
    void (*get)(const QUrl& url, int transferTimeoutMs, Done done);
    // Loads the system's network watch and reports each change (reachable or not) to `changed`
    // while `receiver` lives. False when the system has none.
    bool (*watchReachability)(QObject* receiver, std::function<void(bool reachable)> changed);
};

// The module's stack, loaded on the first call (GUI thread); null when it cannot be loaded.
const Api* api();

// Where the module is looked for: beside the executable, then where the build put it.
QString modulePath();

} // namespace NetworkModule

#define POKER_NETWORK_ENTRY "networkModuleEntry"
