#pragma once

#include <string>

// The tabs of the main screen.
enum class Tabs : int {
    None = 0,
    Upgrades = 1,
    Restaurant = 2,
    Train = 3,
    Map = 4,
    Stats = 5,
    Info = 6,
    Pupil = 7,
    Recipes = 8,
    Research = 9,
    Magic = 10,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Tabs value);
