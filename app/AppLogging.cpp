/*
 * Gives lcApp its one definition, with warnings as the lowest level enabled by default.
 */
#include "app/AppLogging.h"

Q_LOGGING_CATEGORY(lcApp, "poker.app", QtWarningMsg)
