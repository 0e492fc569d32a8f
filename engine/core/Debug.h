#pragma once

#include <QList>
#include <QString>

// A fixed table state for trying out the table window without a game.
struct GameTestState {
    QList<QString> cards; // board cards, "As"
};

// Developer switches of the engine. Off unless the environment sets POKER_DEBUG.
class Debug {
public:
    static Debug* shared();
    bool isEnabled = false;
    GameTestState testState;

private:
    Debug();
};

// Logs a value for developers, one labelled line (poker.engine, debug level).
void debugPrintPretty(const QString& text);
