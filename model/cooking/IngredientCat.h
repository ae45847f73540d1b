#pragma once

#include <array>
#include <string>

// The category of an ingredient, as the catalogue gives it (not derived from the ingredient's number).
enum class IngredientCat : int {
    Fruit = 0,
    Veggy = 1,
    Meat = 2,
    Spice = 3,
    Other = 4,
};

// Every value in value order.
inline constexpr std::array<IngredientCat, 5> AllIngredientCats = {
    IngredientCat::Fruit, IngredientCat::Veggy, IngredientCat::Meat,
    IngredientCat::Spice, IngredientCat::Other,
};

// The value's own name ("Veggy"); "" for a number that names no value.
std::string ToString(IngredientCat value);
// Finds the value whose name equals `name`, ASCII letter case ignored; false (and `out` unchanged) when
// none does.
bool TryParse(const std::string& name, IngredientCat& out);
