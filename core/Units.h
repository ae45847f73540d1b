#pragma once

#include <string>

// How weights are shown: grams or ounces.
enum class Units : int {
    Metric = 0,
    Imperial = 1,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(Units value);
