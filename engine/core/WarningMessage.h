#pragma once

#include <QString>

#include <functional>

// warningMessage: a warning from the server for the player.
struct WarningMessage {
    QString title;
    QString message;
};

// Implemented by screens that can show an alert on the engine's request.
class Alertable {
public:
    virtual ~Alertable() = default;
    virtual void showAlert(const QString& title, const QString& description, std::function<void()> completion) = 0;
};
