#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"
#include "tests/support/ScopedGame.h"

namespace restaurant_fixture {

// An ingredient made by hand, so that a case shows every value its dish is measured by: one portion
// of `grams` at `price` (already priced), no tastes, no partners.
inline std::shared_ptr<Ingredient> Portion(Ingredients type, IngredientCat category, double grams,
                                           double count = 1, double price = 0) {
    auto ingredient = std::make_shared<Ingredient>();
    ingredient->Type = type;
    ingredient->Name = ToString(type);
    ingredient->Category = category;
    ingredient->WeightGram = grams;
    ingredient->Count = count;
    ingredient->Quality = 20;
    ingredient->Fresh = 20;
    ingredient->buyCost = price;
    return ingredient;
}

// A master recipe of four 100 g vegetables (400 g, no tastes, no pairings) with the given identity,
// theme and taste; `first` sets the type of its first ingredient, so that dishes can differ.
inline std::shared_ptr<Recipe> PlainDish(const std::string& name, int32_t id, Themes theme = Themes::Egg,
                                         double taste = 40, Ingredients first = Ingredients::Carrot) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = name;
    recipe->Id2 = id;
    recipe->Theme = theme;
    recipe->TasteBonus = taste;
    for (Ingredients type : {first, Ingredients::Potato, Ingredients::Onion, Ingredients::Cabbage})
        recipe->Ingredients->push_back(Portion(type, IngredientCat::Veggy, 100, 1, 2));
    return recipe;
}

// A staff cook with all seven stats and experience at `stat`.
inline std::shared_ptr<Cook> StaffCook(int32_t nameIndex, double stat) {
    auto cook = std::make_shared<Cook>();
    cook->NameIndex = nameIndex;
    for (CDouble* value : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                           &cook->Intelligence, &cook->Idea, &cook->Experience})
        *value = stat;
    return cook;
}

inline std::shared_ptr<Waiter> StaffWaiter(int32_t nameIndex, double stat) {
    auto waiter = std::make_shared<Waiter>();
    waiter->NameIndex = nameIndex;
    waiter->Speed = stat;
    waiter->Intelligence = stat;
    waiter->Charisma = stat;
    waiter->Experience = stat;
    return waiter;
}

// The running game (App::State) with one owned area "Hilltop", number 1, without a battle theme, and
// the theme list at level 0 (every theme research factor 1).
class RestaurantFixture : public testing::Test {
protected:
    void SetUp() override {
        state.Themes = Theme::Initial();
        area->Name = "Hilltop";
        area->index = 1;
        area->BattleTheme = Themes::None;
        area->IsPlayerProperty = true;
        state.Areas->AllAreas = {area};
        state.Areas->CurrentArea = area;
    }

    // Puts a menu copy of each recipe on the menu (the recipes join the player's list too).
    void Serve(const std::vector<std::shared_ptr<Recipe>>& recipes) {
        for (const auto& recipe : recipes) {
            state.Recipes.push_back(recipe);
            restaurant.AddRecipe(*recipe);
        }
    }

    ScopedGame game;
    GameState& state = *App::State;
    std::shared_ptr<Area> area = std::make_shared<Area>();
    Restaurant& restaurant = *area->Restaurant;
};

}  // namespace restaurant_fixture
