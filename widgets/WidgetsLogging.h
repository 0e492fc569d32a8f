#pragma once

#include <QLoggingCategory>

// The log of the shared views (image loading, popups). Debug and info lines are off unless
// switched on, e.g. QT_LOGGING_RULES="poker.widgets.info=true"; nothing is printed in a normal
// run.
Q_DECLARE_LOGGING_CATEGORY(lcWidgets)
