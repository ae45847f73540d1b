#pragma once

#include "model/cooking/Themes.h"
#include "ui/framework/TabScreen.h"

// The recipe book, the main screen's Recipes tab: the recipe list for looking at, editing and deleting
// recipes, the ingredient browser, new recipes in the editor and recipes generated for a theme. Show
// asks for its rebuild (see TabScreen); it has no values that change over time, so no refresh.
class AreaRecipes : public TabScreen<AreaRecipes, BaseStep::Skipped> {
public:
    // The most recipes the player may keep.
    static constexpr size_t MaxRecipes = 100;

    // The rebuild TabScreen runs.
    void Build() { ShowArea(); }
    // Shows "RecipesArea" with its four buttons bound and the count of owned ingredients.
    void ShowArea();
    // The recipe list in its Restaurants mode: a row's select button asks to delete the recipe, and
    // after a deletion the list opens again; leaving it closes it.
    void ShowRecipesDialog();
    // Generates a recipe of `theme` from the owned ingredients and offers it in the information dialog,
    // to keep, to generate again or to drop.
    void AutoGenerate(Themes theme);
};
