#pragma once

#include <string>

// The sub-tabs of the trainings screen.
enum class TrainingArea : int {
    Trainings = 0,
    Upgrades = 1,  // the training centre
    Challenger = 2,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(TrainingArea value);
