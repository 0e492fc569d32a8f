#pragma once

#include <optional>

// The room's answer to a withdrawal: pending when it carries no error code.
struct WithdrawalResult {
    std::optional<int> errorCode;

    bool pending() const { return !errorCode.has_value(); }
};
