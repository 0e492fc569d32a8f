#pragma once

#include <QLoggingCategory>

// The shell's log categories. Debug lines are off unless switched on, for instance with
// QT_LOGGING_RULES="poker.windows.debug=true"; a normal run prints nothing.
Q_DECLARE_LOGGING_CATEGORY(lcWindows) // "poker.windows": opening, placing and closing windows
