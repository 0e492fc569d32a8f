/*
 * Defines the shared views' log category, with warnings as its default threshold.
 */
#include "widgets/WidgetsLogging.h"

Q_LOGGING_CATEGORY(lcWidgets, "poker.widgets", QtWarningMsg)
