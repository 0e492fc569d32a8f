#pragma once

#include <QString>

#include <functional>

// warningMessage: a warning from the server for the player.
struct WarningMessage {
    QString title;
    QString message;
};
