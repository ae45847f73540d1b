// Keeping the restaurants' menus linked to the player's recipes.

#include <algorithm>
#include <memory>
#include <vector>

#include "core/Conv.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"

// Relinks every restaurant's menu to the player's recipes by id, owned area or not. An entry takes
// over the name, researches, ingredients, themes and bonuses of its match; one without a match is
// logged and dropped. The entry object itself stays, so its own figures, such as TotalSales and
// Turnover, survive the relinking.
void GameState::CheckRestaurantRecipes() {
    for (const std::shared_ptr<Area>& area : Areas->AllAreas) {
        std::vector<std::shared_ptr<Recipe>>& menu = area->Restaurant->Menu;
        std::vector<std::shared_ptr<Recipe>> kept;
        kept.reserve(menu.size());
        for (const std::shared_ptr<Recipe>& entry : menu) {
            const std::string id = entry->Id();
            auto master = std::find_if(Recipes.begin(), Recipes.end(),
                                       [&id](const auto& recipe) { return recipe->Id() == id; });
            if (master == Recipes.end()) {
                Log::Error("rec is null! - " + Conv::LogExcerpt(id));
                continue;
            }
            const Recipe& recipe = **master;
            entry->Name = recipe.Name;
            // From here entry and recipe share one Research, so a new level counts in both and
            // RepriceMenuCopies has no level to copy.
            entry->QualityResearch = recipe.QualityResearch;
            entry->SpeedResearch = recipe.SpeedResearch;
            entry->Secrets = recipe.Secrets;
            entry->Ingredients = recipe.Ingredients;
            entry->Image = recipe.Image;
            entry->Theme = recipe.Theme;
            entry->ThemeSecondary = recipe.ThemeSecondary;
            entry->CombiBonus = recipe.CombiBonus;
            entry->TasteBonus = recipe.TasteBonus;
            kept.push_back(entry);
        }
        // Replaced only after the walk, since erasing from the menu inside the loop would
        // invalidate its iterators.
        menu = std::move(kept);
    }
}
