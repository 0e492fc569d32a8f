#pragma once

// The engine's shared state put back to a clean start for one test case: a settings file of its
// own, a new socket (made by the test's transport factory, or on the local room), no session or
// user, no tables, no lobby filters and no stored login. Tests call reset() from init() instead
// of repeating these steps, so a new singleton is reset in one place for all of them.

#include "engine/account/UserManager.h"
#include "engine/core/CredentialStore.h"
#include "engine/core/Socket.h"
#include "engine/core/UserDefaults.h"
#include "engine/lobby/PokerFilters.h"
#include "engine/table/TableManager.h"

#include <QStandardPaths>
#include <QString>

namespace testsupport {

class EngineTestState {
public:
    // Once per test program: standard paths point at test folders.
    static void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    static void reset(const QString& settingsFile)
    {
        UserDefaults::setPath(settingsFile);
        Socket::resetShared();
        UserManager::shared()->clearSession();
        TableManager::shared()->clear();
        PokerFilters::shared()->clear();
        CredentialStore::shared().removeCredentials();
    }
};

} // namespace testsupport
