#pragma once

#include "engine/room/poker/HandEngine.h"
#include "engine/room/table/TableState.h"

#include <QString>

#include <optional>
#include <random>

namespace room::chat {

// What the computer players at a table say now and then: a word after a pot won or lost at
// the showdown, and an answer to a player who greets the table or wishes luck. Each chance
// comes `percent` times in a hundred; the words and the speaker are drawn from `random`.
struct ComputerLine {
    int seat = -1;
    QString text;
};

std::optional<ComputerLine> computerLineAfter(const table::TableState& state, const poker::HandEvent& event, int percent,
                                              std::mt19937_64& random);
std::optional<ComputerLine> computerReplyTo(const table::TableState& state, int fromPlayerID, const QString& text, int percent,
                                            std::mt19937_64& random);

} // namespace room::chat
