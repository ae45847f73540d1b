#pragma once

#include <array>
#include <string>

// Dish themes: the main and secondary theme of a recipe, research subjects and duel themes.
enum class Themes : int {
    None = 0,
    Drink = 1,
    Egg = 2,
    Curry = 3,
    Flour = 4,
    Rice = 5,
    Spicy = 6,
    Fish = 7,
    Poultry = 8,
    Meat = 9,
    Fruit = 10,
    Dessert = 11,
    Vegetarian = 12,
    Vegan = 13,
};

// Every value in value order.
inline constexpr std::array<Themes, 14> AllThemes = {
    Themes::None,  Themes::Drink,   Themes::Egg,        Themes::Curry,   Themes::Flour,
    Themes::Rice,  Themes::Spicy,   Themes::Fish,       Themes::Poultry, Themes::Meat,
    Themes::Fruit, Themes::Dessert, Themes::Vegetarian, Themes::Vegan,
};

// The value's own name ("Vegetarian"); "" for a number that names no value.
std::string ToString(Themes value);
// Finds the value whose name equals `name`, ASCII letter case ignored; false (and `out` unchanged) when
// none does.
bool TryParse(const std::string& name, Themes& out);
