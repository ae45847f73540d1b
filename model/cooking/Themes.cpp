/*
 * Converts themes to their names and back. Both directions must cover the same values: a new theme
 * needs a case here and an entry in AllThemes, without which TryParse cannot find it.
 */
#include "model/cooking/Themes.h"

#include "core/TextTable.h"

std::string ToString(Themes value) {
    switch (value) {
        case Themes::None:
            return "None";
        case Themes::Drink:
            return "Drink";
        case Themes::Egg:
            return "Egg";
        case Themes::Curry:
            return "Curry";
        case Themes::Flour:
            return "Flour";
        case Themes::Rice:
            return "Rice";
        case Themes::Spicy:
            return "Spicy";
        case Themes::Fish:
            return "Fish";
        case Themes::Poultry:
            return "Poultry";
        case Themes::Meat:
            return "Meat";
        case Themes::Fruit:
            return "Fruit";
        case Themes::Dessert:
            return "Dessert";
        case Themes::Vegetarian:
            return "Vegetarian";
        case Themes::Vegan:
            return "Vegan";
    }
    // Reached only by a number cast to Themes that names no value.
    return "";
}

bool TryParse(const std::string& name, Themes& out) {
    return TextTable::MatchName(name, AllThemes, out);
}
