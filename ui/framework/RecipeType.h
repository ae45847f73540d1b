#pragma once

#include <string>

// Which side panel the recipe list and the recipe editor show beside a recipe.
enum class RecipeType : int {
    Sales = 0,
    Stats = 1,
    Ingredients = 2,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(RecipeType value);
