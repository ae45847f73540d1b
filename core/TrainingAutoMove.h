#pragma once

#include <string>

// When the running stat training hands over to the next one after a level-up.
enum class TrainingAutoMove : int {
    Off = 0,   // only at the training's target level
    One = 1,   // after every level-up
    Five = 2,  // when the new base level is divisible by 5
    Ten = 3,   // when it is divisible by 10
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(TrainingAutoMove value);
