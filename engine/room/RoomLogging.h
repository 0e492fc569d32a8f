#pragma once

#include <QLoggingCategory>

// The local room's log. Debug and info lines are off unless switched on, e.g.
// QT_LOGGING_RULES="poker.room.debug=true"; nothing is printed in a normal run.
Q_DECLARE_LOGGING_CATEGORY(lcRoom)
