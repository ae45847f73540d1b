#pragma once

#include <string>

// The kind of a restaurant; it decides which dishes sell well there. Stored in records as its integer.
enum class RestaurantType : int { Normal = 0, FastFood = 1, Healthy = 2, Cafe = 3, Spicy = 4 };

// The value's own name ("FastFood"); a value outside the enumeration gives its number.
std::string ToString(RestaurantType value);
