#pragma once

#include "engine/table/CellPosition.h"

#include <optional>

class QWidget;

// An item that the seat layout places around the table: a seat, the bet chips in front of it or
// its folded cards. The owner gives each item its seat position once.
class Designable {
public:
    virtual ~Designable() = default;

    virtual std::optional<CellPosition> cellPosition() const = 0;
    // The view to place (the item itself).
    virtual QWidget* view() = 0;
};
