#include "app/AppDelegate.h"
#include "app/Window.h"
#include "engine/core/CredentialStore.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PokerRoom"));
    QApplication::setApplicationVersion(QStringLiteral("0.1.0"));
    // The application delegate logs out before the application ends with its last window.
    QApplication::setQuitOnLastWindowClosed(false);

    CredentialStore::shared().load();

    AppDelegate delegate;
    Window* mainWindow = delegate.loadMainWindow();
    mainWindow->show();
    delegate.applicationDidFinishLaunching();
    return app.exec();
}
