#pragma once

#include <QCoreApplication>

// Pictures and pixmaps that functions keep in static caches must go when the application object
// goes, before the painting they belong to does. A cache hands its emptying here wherever it is
// filled: `clear` joins the application's post routines the first time it comes, and later calls
// with the same function change nothing.
//     clearWithTheApplication([] { shared.clear(); });
void clearWithTheApplication(QtCleanUpFunction clear);
