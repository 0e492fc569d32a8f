#pragma once

#include <QLoggingCategory>

// The account screens' log (login, terms page). Debug and info lines are off unless switched on,
// e.g. QT_LOGGING_RULES="poker.account.debug=true"; nothing is printed in a normal run, and no
// password or code ever is.
Q_DECLARE_LOGGING_CATEGORY(lcAccount)
