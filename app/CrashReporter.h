#pragma once

#include <QString>

// Writes a crash report when the process dies of a fatal signal (segmentation fault, abort,
// bus error, floating-point or illegal instruction): one text file per crash in the reports
// folder with the signal, the time, the client's version and a backtrace. The report holds
// nothing the player typed or received: no names, passwords, tokens or messages.
//
// Everything the signal handler needs is prepared by start(); the handler itself only uses
// calls that are safe inside a signal handler, then lets the signal end the process as usual.
class CrashReporter {
public:
    // Installs the handlers. Reports go to `folder`, by default "crashes" in the user's data
    // folder. Calling it again moves the reports folder.
    static void start(const QString& folder = {});
    static bool isStarted();
    static QString reportsFolder();
    // The default folder: <user data folder>/crashes.
    static QString defaultFolder();
};
