#pragma once

// The engine's shared state put back to a clean start for one test case: a settings file of its
// own, a new socket (made by the test's transport factory, or on the local room), no session or
// user, no tables, no lobby filters and no stored login. Tests call reset() from init() instead
// of repeating these steps, so a new singleton is reset in one place for all of them.

#include "engine/account/UserManager.h"
#include "engine/cashier/CashierManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Socket.h"
#include "engine/core/Strings.h"
#include "engine/core/UserDefaults.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/TableManager.h"

#include <QStandardPaths>
#include <QString>

#include <utility>

namespace testsupport {

class EngineTestState {
public:
    // Once per test program: standard paths point at test folders, and the stored login lives
    // under a test service of the secret service, never the player's own (a test that names
    // its own service first keeps it).
    static void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (qEnvironmentVariableIsEmpty("POKER_KEYCHAIN_SERVICE"))
            qputenv("POKER_KEYCHAIN_SERVICE", "PokerRoom client tests");
    }

    // The socket is made by the transport factory the test has set, if any.
    static void reset(const QString& settingsFile)
    {
        UserDefaults::setPath(settingsFile);
        String::loadStoredLanguage(); // the new file's language, and its number conventions
        Socket::resetShared();
        UserManager::shared()->clearSession();
        TableManager::shared()->clear();
        PokerFilters::shared()->clear();
        CashierManager::shared()->clear();
        CredentialStore::shared().removeCredentials();
    }

    // As reset(), with the socket on the local room (a factory set by an earlier case is dropped).
    static void resetOnLocalRoom(const QString& settingsFile)
    {
        Socket::setTransportFactory({});
        reset(settingsFile);
    }

    // As reset(), with the socket made by `factory` (a recording transport).
    static void resetWithTransport(const QString& settingsFile, Socket::TransportFactory factory)
    {
        Socket::setTransportFactory(std::move(factory));
        reset(settingsFile);
    }
};

} // namespace testsupport
