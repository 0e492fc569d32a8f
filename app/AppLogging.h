#pragma once

#include <QLoggingCategory>

// The application shell's log (windows opening, placed, closing). Debug and info lines are off
// unless switched on, e.g. QT_LOGGING_RULES="poker.app.debug=true"; nothing is printed in a
// normal run.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
