/*
 * Defines the category once, with warnings as its lowest default level.
 */
#include "account/AccountLogging.h"

Q_LOGGING_CATEGORY(lcAccount, "poker.account", QtWarningMsg)
