#pragma once

#include <array>
#include <string>

// The stage a cook works on in a duel.
enum class CookingWorks : int {
    Preparation = 0,
    Cooking = 1,
    Presentation = 2,
};

// Every value in value order.
inline constexpr std::array<CookingWorks, 3> AllCookingWorks = {
    CookingWorks::Preparation,
    CookingWorks::Cooking,
    CookingWorks::Presentation,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(CookingWorks value);
