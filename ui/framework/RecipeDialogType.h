#pragma once

#include <string>

// The modes of the recipe list: which screen opened it, and so which recipes it lists and what its
// select button does.
enum class RecipeDialogType : int {
    Research = 0,
    Fairy = 1,
    Menu = 2,
    Restaurants = 3,
    Battle = 4,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(RecipeDialogType value);
