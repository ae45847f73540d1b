/*
 * Turns a side panel choice into its enumerator's spelling.
 */
#include "ui/framework/RecipeType.h"

std::string ToString(RecipeType value) {
    switch (value) {
        case RecipeType::Sales:
            return "Sales";
        case RecipeType::Stats:
            return "Stats";
        case RecipeType::Ingredients:
            return "Ingredients";
    }
    // A value cast from 3 matches no case and gives "3".
    return std::to_string(static_cast<int>(value));
}
