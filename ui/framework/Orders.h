#pragma once

#include <string>

// The sort orders of the recipe list.
enum class Orders : int {
    Name = 0,
    Quality = 1,
    MenuCount = 2,
    Sales = 3,
    Turnover = 4,
    ResearchLevels = 5,
    Combination = 6,
    Rating = 7,
    PrepTime = 8,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Orders value);
