#include "app/AppDelegate.h"
#include "app/FreedMemory.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/LocalRoomTransport.h"
#include "engine/core/Socket.h"
#include "engine/core/UserDefaults.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    FreedMemory::mapLargeBlocksApart();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PokerRoom"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    // The application delegate logs out before the application ends with its last window.
    QApplication::setQuitOnLastWindowClosed(false);

    AppDelegate delegate;
    // The remembered login is read once the first window is drawn, and only when the player asked
    // for it to be remembered (nothing else needs the secret service at start): it may take a
    // while to answer (or to be started), and the login screen fills the login in when it does.
    QObject::connect(&delegate, &AppDelegate::launchFinished, &delegate, [] {
        if (UserDefaults::rememberMe())
            CredentialStore::shared().load();
    });
    delegate.loadMainWindow();
    // Shows the main window once the login screen is in it.
    delegate.applicationDidFinishLaunching();
    const int code = app.exec();
    // The local room (on its own thread) handles what the client sent last (the logout), writes
    // its data and ends before the process does.
    if (Socket::exists())
        if (auto* room = qobject_cast<LocalRoomTransport*>(Socket::shared()->transport()))
            room->stopRoom();
    return code;
}
