/*
 * Turns an ingredient category into its name and back, leaving the search through the five values
 * to the matching rule in TextTable.
 */
#include "model/cooking/IngredientCat.h"

#include "core/TextTable.h"

std::string ToString(IngredientCat value) {
    switch (value) {
        case IngredientCat::Fruit:
            return "Fruit";
        case IngredientCat::Veggy:
            return "Veggy";
        case IngredientCat::Meat:
            return "Meat";
        case IngredientCat::Spice:
            return "Spice";
        case IngredientCat::Other:
            return "Other";
    }
    // Reached only by a number cast into the enum.
    return "";
}

bool TryParse(const std::string& name, IngredientCat& out) {
    return TextTable::MatchName(name, AllIngredientCats, out);
}
