#pragma once

#include <QLoggingCategory>

// The engine's log (socket, transport, messages of the room). Debug and info lines are off
// unless switched on, e.g. QT_LOGGING_RULES="poker.engine.debug=true"; nothing is printed in a
// normal run.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
