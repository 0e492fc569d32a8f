/*
 * Gives lcWindows its one definition; by default warnings and above get through.
 */
#include "app/Logging.h"

Q_LOGGING_CATEGORY(lcWindows, "poker.windows", QtWarningMsg)
