/*
 * Turns a recipe list mode into the spelling of its enumerator.
 */
#include "ui/framework/RecipeDialogType.h"

std::string ToString(RecipeDialogType value) {
    switch (value) {
        case RecipeDialogType::Research:
            return "Research";
        case RecipeDialogType::Fairy:
            return "Fairy";
        case RecipeDialogType::Menu:
            return "Menu";
        case RecipeDialogType::Restaurants:
            return "Restaurants";
        case RecipeDialogType::Battle:
            return "Battle";
    }
    // No case matched: a value cast from 5 ends here and gives "5".
    return std::to_string(static_cast<int>(value));
}
