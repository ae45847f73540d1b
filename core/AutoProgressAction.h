#pragma once

#include <string>

// The current step of the auto-progress cycle.
enum class AutoProgressAction : int {
    None = 0,
    Exploring = 1,
    Fighting = 2,
    Preparing = 3,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(AutoProgressAction value);
