#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Gender.h"
#include "model/progression/Tutorial.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"
#include "ui/framework/RecipeDialogType.h"
#include "ui/framework/Tabs.h"
#include "ui/framework/UiMain.h"
#include "ui/screens/cook/AreaPupil.h"
#include "ui/screens/world/AreaMap.h"

// One stop of the tour: where the player is, and whether what opened there has tooltips of its own (a
// tab shows at least the head-up band's).
struct TourStop {
    std::string where;
    bool ownTooltips;
};

// The main scene as the player meets it, on a game that owns two restaurants: every tab of the tab bar
// (so a tab added later is visited too), a rival's map page, the restaurant hub's sub-tabs and dialogs,
// the shared dialogs as the screens open them, and the idle view. `look` runs at every stop, with one
// screen or dialog open; `prepare`, when given, changes the game before the scene opens.
inline void TourMainScene(
    const std::function<void(restaurant_scene::RestaurantScene&, const TourStop&)>& look,
    const std::function<void(GameState&)>& prepare = {}) {
    using restaurant_scene::RestaurantScene;
    Ingredient::InitAll(20, 20);
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    if (prepare) prepare(*game);
    RestaurantScene s(game);
    ASSERT_TRUE(s.loaded);
    auto closeDialogs = [&s] {
        for (const NodeRef& child : s.Find("Canvas")->Children()) {
            const std::string& name = child->Name();
            if (name.rfind("Dialog", 0) == 0 || name == "PatchNotes" || name == "AreaSelectChar")
                child->SetActive(false);
        }
        s.Tools().Hide();
        s.kit.Frame();
    };

    for (const NodeRef& tab : s.Find("Canvas/AreaTabs")->Children()) {
        if (!tab->ActiveInTree() || !tab->Get<Button>()) continue;
        closeDialogs();
        ASSERT_TRUE(s.kit.Click(tab));
        s.kit.RunFor(0.2);
        look(s, {tab->Name(), false});
    }

    closeDialogs();
    s.Main()->ShowTab(Tabs::Map);
    s.kit.Frame();
    App::State->Areas->SetArea(App::State->Areas->AllAreas.at(2));
    AreaMap::Show();
    s.kit.RunFor(0.2);
    look(s, {"a rival's map page", true});
    App::State->Areas->FirstArea();
    AreaMap::Show();
    s.kit.RunFor(0.2);
    look(s, {"an owned map page", true});
    // The owned page's dialogs (only the buildings' toggle explains itself), the titles and the connect
    // dialog.
    const std::pair<const char*, bool> ownedDialogs[] = {{"Canvas/MapArea/Areas/Buttons/BtnExplore", false},
                                                         {"Canvas/MapArea/Areas/Buttons/BtnBuild", true},
                                                         {"Canvas/MapArea/Areas/Buttons/BtnStory", false}};
    for (const auto& [opener, tooltips] : ownedDialogs) {
        closeDialogs();
        ASSERT_TRUE(s.Click(opener));
        look(s, {std::string("the dialog of ") + opener, tooltips});
    }
    for (const auto& [tab, opener] : {std::pair{Tabs::Stats, "Canvas/StatsArea/BtnEdit"},
                                      std::pair{Tabs::Info, "Canvas/InfoArea/BtnConnect"}}) {
        closeDialogs();
        s.Main()->ShowTab(tab);
        s.kit.RunFor(0.2);
        ASSERT_TRUE(s.Click(opener));
        look(s, {std::string("the dialog of ") + opener, false});
    }

    closeDialogs();
    ASSERT_TRUE(s.OpenHub(0));
    const std::string tabs = "Canvas/RestaurantArea/TabRow/";
    for (const char* sub : {"BtnMenu", "BtnStats", "BtnStaff", "BtnConfig"}) {
        closeDialogs();
        ASSERT_TRUE(s.Click(tabs + sub));
        look(s, {std::string("the hub's ") + sub, true});
    }
    const std::pair<const char*, const char*> hubDialogs[] = {
        {"BtnStaff", "Canvas/RestaurantArea/StaffArea/BtnHire"},
        {"BtnStaff", "Canvas/RestaurantArea/StaffArea/BtnCloseAll"},
        {"BtnConfig", "Canvas/RestaurantArea/ConfigArea/InteritorLine/BtnUpgrade"},
    };
    for (const auto& [sub, opener] : hubDialogs) {
        closeDialogs();
        ASSERT_TRUE(s.Click(tabs + sub));
        ASSERT_TRUE(s.Click(opener));
        look(s, {std::string("the dialog of ") + opener, true});
    }

    UiMain& main = *s.Main();
    std::shared_ptr<Recipe> recipe = App::State->Recipes.front();
    const std::vector<std::pair<std::string, std::function<void()>>> dialogs = {
        {"the recipe list",
         [&] { main.ShowRecipes(recipe, "Recipes", RecipeDialogType::Restaurants, nullptr, false); }},
        {"the recipe information", [&] { main.ShowRecipeInfo(recipe, 0, "", nullptr, nullptr, nullptr); }},
        {"the recipe editor", [&] { main.ShowNewRecipeDialog(recipe, nullptr, true); }},
        {"the theme choice", [&] { main.ShowThemesDialog(recipe, nullptr, true); }},
        {"the secondary theme choice", [&] { main.ShowSecondaryThemeDialog(recipe, nullptr, true); }},
        {"the ingredient picker",
         [&] { main.ShowAddIngredientDialog(IngredientCat::Fruit, nullptr, nullptr); }},
        {"the settings", [&] { main.ShowSettingsDialog(); }},
        {"the achievements", [&] { main.ShowAchievementsDialog(); }},
        {"the weekly quest", [&] { main.ShowQuestDialog(); }},
        {"a new ingredient", [&] { main.ShowDialogNewIngredient(App::State->Ingredients.front()); }},
        {"the patch notes", [&] { main.ShowPatchnotes(); }},
        {"the light fairy's news", [&] { main.UnlockLightFairy(); }},
        {"character selection", [&] { main.ShowSelectCharacter(Gender::Female, nullptr, false); }},
        {"the pupil's challenges",
         [&] {
             main.ShowTab(Tabs::Pupil);
             s.kit.Frame();
             s.Find("Canvas/PupilArea")->Get<AreaPupil>()->ShowChallengesDialog();
         }},
    };
    // Whether a stop shows tooltips of its own.
    const std::vector<std::string> withTooltips = {"the recipe list",
                                                   "the recipe information",
                                                   "the recipe editor",
                                                   "the theme choice",
                                                   "the secondary theme choice",
                                                   "the ingredient picker",
                                                   "the settings",
                                                   "the achievements"};
    for (const auto& [name, open] : dialogs) {
        closeDialogs();
        open();
        s.kit.RunFor(0.2);
        look(s, {name, std::find(withTooltips.begin(), withTooltips.end(), name) != withTooltips.end()});
    }

    // The goal box of a game in the tutorial, its advice open.
    closeDialogs();
    App::State->Tutorial->AllGoalsReached = false;
    main.Init();
    ASSERT_TRUE(s.Click("Canvas/TutorialFairy/BtnShowGoal"));
    s.kit.RunFor(0.2);
    look(s, {"the goal box's advice", false});
    App::State->Tutorial->AllGoalsReached = true;
    main.Init();

    closeDialogs();
    ASSERT_TRUE(s.kit.Click("Canvas/Hud/BtnAfk"));
    s.kit.RunFor(1.2);
    look(s, {"the idle view", true});
}
