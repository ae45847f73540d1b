// Research in a real window on a private X server, with the mouse and the keyboard: a recipe swapped into
// a slot and its quality research started, a theme started beside it, a minute of game time, the next-at
// dialog and a saved list. Screenshots of every part are kept under the build folder
// (build/NAME/screenshots/research-*.png) to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/services/SqlitePreferences.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/RestaurantGame.h"
#include "tests/support/ScopedGame.h"

namespace {

constexpr double Patience = 180;
// The game runs 30 frames a second of game time.
constexpr long FramesPerMinute = 30 * 60;

const std::string SlotRow = "Canvas/ResearchArea/AreaRecipes/Scroll/Viewport/AreaContent/RecipeResearch2/";
const std::string ThemeRow = "Canvas/ResearchArea/AreaThemes/Scroll/Viewport/AreaContent/RecipeResearch/";

class ResearchWindow : public WindowDriver {
public:
    ResearchWindow() {
        shotPrefix = "research-";
        restPoint = {90, 720};
    }
    // A click at a point of the window; a few frames pass.
    ::testing::AssertionResult ClickAt(Vec2 point) {
        return WindowDriver::ClickAt(point, "the window", [] { return true; });
    }
};

// Two restaurants serving their menus, the running game of this process too (its research is shown
// before the window starts), with the percentages shown; the dishes weigh as in the program.
std::shared_ptr<GameState> RunningGameOfTwoRestaurants() {
    Ingredient::InitAll(20, 20);
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    App::State = game;
    game->GameSettings->LowPerformance = false;
    return game;
}

}  // namespace

TEST(ResearchWindow, ARecipeAndAThemeAreResearchedForAMinuteWithTheMouseAndEveryPartIsPhotographed) {
    ResearchWindow w;
    START_WINDOW_DISPLAY(w);

    // Two restaurants serving their menus, research for two at once, the percentages shown; the eggs'
    // quality research hands on to their speed research at level 3.
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    game->Upgrades->MaxConcurrentResearches = 2;
    game->GameSettings->LowPerformance = false;
    game->Recipes.at(0)->QualityResearch->NextAt = 3;
    const CDouble playedBefore = game->Statistic->TimePlayed;
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(w.Click("BtnResearch", SlotRow + "BtnExchange"));
    ASSERT_TRUE(w.Screenshot("empty"));
    ASSERT_TRUE(w.Click(SlotRow + "BtnExchange",
                        "Canvas/DialogRecipes/Panel/ListScroll/Viewport/AreaRecipes/RecipeLine/BtnSelect"));
    ASSERT_TRUE(w.Screenshot("swap"));
    // The list is sorted by name: the eggs come first.
    ASSERT_TRUE(w.Click("Canvas/DialogRecipes/Panel/ListScroll/Viewport/AreaRecipes/RecipeLine/BtnSelect",
                        SlotRow + "BtnInfo"));
    ASSERT_TRUE(w.Press(SlotRow + "First/BtnStart"));

    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnThemes", ThemeRow + "BtnStart"));
    ASSERT_TRUE(w.Press(ThemeRow + "BtnStart"));
    // A third research, the second theme's (one row further down), is refused: the toast says why.
    Vec2 start;
    ASSERT_TRUE(w.state.CentreOf(ThemeRow + "BtnStart", start));
    ASSERT_TRUE(w.ClickAt({start.x, start.y + 52}));
    ASSERT_TRUE(w.Screenshot("limit"));

    // A minute of game time on the Themes sub-tab, then the Recipes sub-tab.
    ASSERT_TRUE(w.WaitFrames(FramesPerMinute, 5 * Patience)) << "a minute of game time did not pass";
    ASSERT_TRUE(w.Screenshot("themes"));
    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnRecipes", SlotRow + "BtnInfo"));
    ASSERT_TRUE(w.Screenshot("recipes"));
    // The quality line's tooltip, with the pointer resting on its label (311 left of its target field).
    Vec2 label;
    ASSERT_TRUE(w.state.CentreOf(SlotRow + "First/InputFieldNext", label));
    label.x -= 311;
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(label.x)),
                   std::to_string(int(label.y))}),
              0);
    ASSERT_TRUE(w.WaitFrames(10));
    const std::string shot = ScreenshotFolder() + "/research-tooltip.png";
    ASSERT_EQ(w.X({"import", "-window", w.window, "png:" + shot}), 0);

    // The next-at dialog, and the slots saved under a typed name.
    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnAll", "Canvas/DialogNextAtAll/Panel/BtnSetQuality"));
    ASSERT_TRUE(w.Screenshot("nextat"));
    ASSERT_TRUE(w.Click("Canvas/DialogNextAtAll/Panel/BtnBack", [&] { return !w.Shown("BtnSetQuality"); }));
    ASSERT_TRUE(w.Click("Canvas/ResearchArea/AreaRecipes/BtnSaveList",
                        "Canvas/DialogSaveResearchList/Panel/BtnSave"));
    ASSERT_TRUE(w.Press("Canvas/DialogSaveResearchList/Panel/InputField"));
    ASSERT_EQ(w.X({"xdotool", "type", "--window", w.window, "--delay", "60", "Pudding week"}), 0);
    // Many fields of the scene share the name, so the name typed shows in the save at the end.
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_TRUE(w.Screenshot("save"));
    ASSERT_TRUE(w.Click("Canvas/DialogSaveResearchList/Panel/BtnSave",
                        [&] { return !w.Shown("Canvas/DialogSaveResearchList/Panel/BtnSave"); }));
    ASSERT_TRUE(w.Click(
        "Canvas/ResearchArea/AreaRecipes/BtnLoadList",
        "Canvas/DialogLoadResearchList/Panel/Scroll/Viewport/AreaNames/TextButtonDeleteLine/BtnSelect"));
    ASSERT_TRUE(w.Screenshot("load"));
    ASSERT_TRUE(w.Click("Canvas/DialogLoadResearchList/Panel/BtnBack",
                        [&] { return !w.Shown("Canvas/DialogLoadResearchList/Panel/BtnBack"); }));

    // The help and the empty Combinations sub-tab.
    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnHelp", "Canvas/_BaseTools/InfoView/BtnBack"));
    ASSERT_TRUE(w.Screenshot("help"));
    ASSERT_TRUE(w.Click("Canvas/_BaseTools/InfoView/BtnBack",
                        [&] { return !w.Shown("Canvas/_BaseTools/InfoView/BtnBack"); }));
    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnCombi", [&] { return !w.Shown(SlotRow + "BtnInfo"); }));
    ASSERT_TRUE(w.Screenshot("combinations"));

    ASSERT_TRUE(w.Quit());

    // What the player did is in the save the program left: the slot, the levels of the minute, the list.
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_GE(saved->Statistic->TimePlayed.Double() - playedBefore.Double(), 60000);
    ASSERT_EQ(saved->CurrentResearches->RecipeIds.size(), 20u);
    const std::shared_ptr<Recipe>& slotted = saved->Recipes.at(0);
    EXPECT_EQ(saved->CurrentResearches->RecipeIds[0], slotted->Id());
    EXPECT_EQ(slotted->QualityResearch->Level, CDouble(3)) << "stopped at its target";
    EXPECT_GE(slotted->SpeedResearch->Level, CDouble(1)) << "and handed on";
    EXPECT_GE(saved->Themes.at(0)->Research->Level, CDouble(1));
    ASSERT_EQ(saved->PresetResearches.size(), 1u);
    EXPECT_EQ(saved->PresetResearches[0]->Name, "Pudding week");
    EXPECT_EQ(saved->PresetResearches[0]->RecipeIds, saved->CurrentResearches->RecipeIds);
}

// A game saved with a recipe's speed research and a theme's research stopped part-way starts in the window
// with the figures of their levels: the bars part-filled, and in the tooltips the level's price, the cost
// and the time left of the level (the pictures show them).
TEST(ResearchWindow, ResearchStoppedPartWayShowsTheFiguresOfItsLevelWhenTheGameStartsFromItsSave) {
    ResearchWindow w;
    START_WINDOW_DISPLAY(w);
    ScopedGame scoped;
    std::shared_ptr<GameState> game = RunningGameOfTwoRestaurants();
    game->Upgrades->MaxConcurrentResearches = 2;
    game->Master->Research = 1500;
    std::shared_ptr<Recipe> eggs = game->Recipes.at(0);
    game->CurrentResearches->RecipeIds = {eggs->Id()};
    game->SetRecipesForResearch();
    Research& speed = *eggs->SpeedResearch;
    Research& drink = *game->Themes.at(0)->Research;
    speed.IsActive = true;
    drink.IsActive = true;
    for (int second = 0; second < 8; ++second) {
        eggs->UpdateResearchDuration(1000, *game, nullptr);
        game->Themes.at(0)->UpdateProgress(1000, *game, nullptr);
    }
    speed.IsActive = false;
    drink.IsActive = false;
    ASSERT_EQ(speed.Level, CDouble(1));
    ASSERT_GT(speed.Progress(), 0.1f);
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(w.Click("BtnResearch", SlotRow + "BtnInfo"));
    ASSERT_TRUE(w.Screenshot("loaded"));
    // The speed line's tooltip, with the pointer resting on its label (311 left of its target field).
    Vec2 label;
    ASSERT_TRUE(w.state.CentreOf(SlotRow + "Second/InputFieldNext", label));
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(label.x - 311)),
                   std::to_string(int(label.y))}),
              0);
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_EQ(
        w.X({"import", "-window", w.window, "png:" + ScreenshotFolder() + "/research-loaded-tooltip.png"}),
        0);

    ASSERT_TRUE(w.Click("Canvas/ResearchArea/BtnThemes", ThemeRow + "BtnStart"));
    ASSERT_TRUE(w.Screenshot("loaded-themes"));
    // The theme's tooltip, on its name (600 left of its target field).
    ASSERT_TRUE(w.state.CentreOf(ThemeRow + "InputFieldNext", label));
    ASSERT_EQ(w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(label.x - 600)),
                   std::to_string(int(label.y))}),
              0);
    ASSERT_TRUE(w.WaitFrames(10));
    ASSERT_EQ(w.X({"import", "-window", w.window,
                   "png:" + ScreenshotFolder() + "/research-loaded-theme-tooltip.png"}),
              0);
    ASSERT_TRUE(w.Quit());

    // Shown, neither research was charged or advanced.
    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_EQ(saved->Recipes.at(0)->SpeedResearch->CurrentTime, speed.CurrentTime);
    EXPECT_EQ(saved->Themes.at(0)->Research->CurrentTime, drink.CurrentTime);
    EXPECT_EQ(saved->Statistic->ResearchSpendingsThisRun, game->Statistic->ResearchSpendingsThisRun);
}

// A recipe edited from the recipe list (its research reset from levels 2 and 3), a new dish composed in the
// editor and a dish generated for a theme, each swapped into a research slot at once: their bars are empty
// and their tooltips tell the costs and times of level 0 (the pictures show them), not a new research's
// $ 100,000 nor the curve of the level the edit took away.
TEST(ResearchWindow, AnEditedANewAndAGeneratedRecipeShowTheFiguresOfLevelZeroAtOnce) {
    ResearchWindow w;
    START_WINDOW_DISPLAY(w);
    ScopedGame scoped;
    std::shared_ptr<GameState> game = RunningGameOfTwoRestaurants();
    game->Tutorial->NewRecipeTutorialShown = true;
    std::shared_ptr<Recipe> eggs = game->Recipes.at(0);
    eggs->QualityResearch->Level = 2;
    eggs->SpeedResearch->Level = 3;
    game->CurrentResearches->RecipeIds = {"empty", "empty", eggs->Id()};
    game->SetRecipesForResearch();
    ASSERT_TRUE(w.Start(game));
    const std::string list = "Canvas/DialogRecipes/Panel/ListScroll/Viewport/AreaRecipes/RecipeLine/";
    const std::string editor = "Canvas/DialogNewRecipe/Panel/";
    const std::string picker = "Canvas/DialogAddIngredients/Panel/";
    const std::string themes = "Canvas/DialogSelectTheme/Panel/ListScroll/Viewport/AreaThemes/RecipeLine/";

    // The eggs (first by name) edited: a portion more, finished with their theme kept.
    ASSERT_TRUE(w.Click("Canvas/AreaTabs/BtnRecipes", "Canvas/RecipesArea/CardRecipes/BtnRecipes"));
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardRecipes/BtnRecipes", list + "BtnEdit"));
    ASSERT_TRUE(w.Click(list + "BtnEdit", editor + "BtnFinishEdit"));
    ASSERT_TRUE(w.Press(editor + "ListScroll/Viewport/AreaIngredients/IngredientEditLine/BtnMore"));
    ASSERT_TRUE(w.Click(editor + "BtnFinishEdit", "Canvas/DialogRecipes/Panel/BtnBack"));
    ASSERT_TRUE(w.Close("Canvas/DialogRecipes/Panel/BtnBack", "Canvas/DialogRecipes/Panel/BtnBack"));

    // A new dish: its name typed, two portions of the first fruit, no theme.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardNewRecipe/BtnNewRecipe", editor + "Name"));
    ASSERT_TRUE(w.Press(editor + "Name"));
    ASSERT_EQ(w.X({"xdotool", "type", "--window", w.window, "--delay", "60", "Orchard Bowl"}), 0);
    ASSERT_TRUE(
        WaitUntil([&] { return w.state.Get("input.Name") == "Orchard Bowl"; }, WindowDriver::Patience))
        << w.state.Get("input.Name");
    ASSERT_TRUE(w.Click(editor + "BtnAddIngredient", picker + "BtnBack"));
    ASSERT_TRUE(w.Press(picker + "ListScroll/Viewport/AreaIngredients/RecipeLine/BtnSelect"));
    ASSERT_TRUE(w.Press(picker + "ListScroll/Viewport/AreaIngredients/RecipeLine/BtnSelect"));
    ASSERT_TRUE(w.Close(picker + "BtnBack", picker + "BtnBack"));
    ASSERT_TRUE(w.Click(editor + "BtnFinish", themes + "BtnSelect"));
    ASSERT_TRUE(w.Close(themes + "BtnSelect", editor + "BtnFinish"));

    // A dish generated for the first theme, kept.
    ASSERT_TRUE(w.Click("Canvas/RecipesArea/CardAuto/BtnAuto", themes + "BtnSelect"));
    ASSERT_TRUE(w.Click(themes + "BtnSelect", "Canvas/DialogRecipeInfo/Panel/BtnSave"));
    ASSERT_TRUE(w.Close("Canvas/DialogRecipeInfo/Panel/BtnSave", "Canvas/DialogRecipeInfo/Panel/BtnSave"));

    // Into the first two slots, each time the first of the recipes in no slot by name: "Drink 1", then
    // "Orchard Bowl". A slot row stands 86 pixels below the one before (82 high, 4 apart).
    constexpr float RowPitch = 86;
    const std::string choose =
        "Canvas/DialogRecipes/Panel/ListScroll/Viewport/AreaRecipes/RecipeLine/BtnSelect";
    ASSERT_TRUE(w.Click("BtnResearch", SlotRow + "BtnExchange"));
    ASSERT_TRUE(w.Click(SlotRow + "BtnExchange", choose));
    ASSERT_TRUE(w.Close(choose, choose));
    Vec2 exchange;
    ASSERT_TRUE(w.state.CentreOf(SlotRow + "BtnExchange", exchange));
    ASSERT_TRUE(w.ClickAt({exchange.x, exchange.y + RowPitch}));
    ASSERT_TRUE(WaitUntil([&] { return w.Shown(choose); }, WindowDriver::Patience));
    ASSERT_TRUE(w.Close(choose, choose));
    ASSERT_TRUE(w.Screenshot("made"));

    // The tooltips: the generated dish's quality line, the new dish's, the eggs' speed line, each with the
    // pointer resting on the line's label (311 left of its target field).
    struct Tip {
        const char* shot;
        int row;
        const char* line;
    };
    for (const Tip& tip : {Tip{"made-tooltip-generated", 0, "First"}, Tip{"made-tooltip-new", 1, "First"},
                           Tip{"made-tooltip-edited", 2, "Second"}}) {
        SCOPED_TRACE(tip.shot);
        Vec2 label;
        ASSERT_TRUE(w.state.CentreOf(SlotRow + tip.line + "/InputFieldNext", label));
        ASSERT_EQ(
            w.X({"xdotool", "mousemove", "--window", w.window, "--sync", std::to_string(int(label.x - 311)),
                 std::to_string(int(label.y + RowPitch * tip.row))}),
            0);
        ASSERT_TRUE(w.WaitFrames(10));
        ASSERT_EQ(w.X({"import", "-window", w.window,
                       "png:" + ScreenshotFolder() + "/research-" + tip.shot + ".png"}),
                  0);
    }
    ASSERT_TRUE(w.Quit());

    std::shared_ptr<GameState> saved = w.Saved();
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    ASSERT_EQ(saved->Recipes.size(), 4u);
    EXPECT_EQ(saved->Recipes.at(0)->SpeedResearch->Level, CDouble(0)) << "the edit reset the eggs' research";
    const std::vector<std::string> slots(saved->CurrentResearches->RecipeIds.begin(),
                                         saved->CurrentResearches->RecipeIds.begin() + 3);
    EXPECT_EQ(slots, (std::vector<std::string>{saved->Recipes.at(3)->Id(), saved->Recipes.at(2)->Id(),
                                               saved->Recipes.at(0)->Id()}))
        << "the generated dish, the new dish and the eggs";
}
