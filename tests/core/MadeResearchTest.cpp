// A research that the game makes or resets outside a load (a dish made for a theme, a recipe whose edit
// resets its levels, a retirement's fresh research) shows the figures of its level before anything draws
// it, as a loaded one does, and a running one is still initialised and charged once by its first tick.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Ingredients.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Themes.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RestaurantGame.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiBase.h"

namespace {

// Everything the research screen and its tooltips show of a research, in one text.
std::string Figures(const Research& research) {
    return "level " + research.Level.GuiText() + ", bar " + std::to_string(research.Progress()) + " (" +
           research.PercentText() + "), " + research.CostMin().DollarText() + " a minute" +
           research.TooltipInfo() + research.TooltipInfoTheme();
}

// Every research of the recipes and themes of `state`.
std::vector<std::shared_ptr<Research>> ResearchOf(const GameState& state) {
    std::vector<std::shared_ptr<Research>> all;
    for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
        all.push_back(recipe->QualityResearch);
        all.push_back(recipe->SpeedResearch);
    }
    for (const std::shared_ptr<Theme>& theme : state.Themes)
        all.push_back(theme->Research);
    return all;
}

// A game whose research runs at a speed and a cost that are not the defaults, and whose eggs have been
// researched to level 3 by their ticks (their curve that of level 3).
std::shared_ptr<GameState> ResearchedGame() {
    Ingredient::InitAll(20, 20);  // the dishes weigh as in the program
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    App::State = state;
    state->Upgrades->ResearchSpeed = 180;
    state->Upgrades->BuyCost = 250;
    state->Master->Research = 1500;
    state->Statistic->TotalWins = 40;  // achievements: a research multiplier above 1
    state->Init();
    Research& quality = *state->Recipes.at(0)->QualityResearch;
    quality.Level = 3;
    quality.Init(*state, CDouble(100) + state->Recipes.at(0)->TotalWeight() / 100, 25000, 1);
    return state;
}

}  // namespace

// Before any tick and before the next rebuild of the game, each road's research shows the figures that
// the rebuild shows (it puts the curve of every research no tick has initialised in place), those of
// level 0, not a new research's defaults nor the curve of the level an edit took away.
TEST(MadeResearch, ResearchMadeOrResetShowsTheFiguresOfItsLevelBeforeItsFirstTick) {
    struct Road {
        const char* name;
        // Makes or resets research; the game it then belongs to, and the research to look at.
        std::function<std::shared_ptr<GameState>(std::vector<std::shared_ptr<Research>>&)> take;
    };
    const Road roads[] = {
        {"a dish made for a theme",
         [](std::vector<std::shared_ptr<Research>>& research) {
             std::shared_ptr<GameState> state = ResearchedGame();
             std::shared_ptr<Recipe> dish = state->AutogenerateRecipe(Themes::Rice);
             research = {dish->QualityResearch, dish->SpeedResearch};
             state->Recipes.push_back(dish);  // kept, as the recipe book keeps it
             state->SetRecipeIds();
             return state;
         }},
        {"an edit that changes the dish and resets its research",
         [](std::vector<std::shared_ptr<Research>>& research) {
             std::shared_ptr<GameState> state = ResearchedGame();
             Recipe& eggs = *state->Recipes.at(0);
             eggs.Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Tomato, 4.0));
             UiBase::RemoveResearchLevels(eggs);
             research = {eggs.QualityResearch, eggs.SpeedResearch};
             return state;
         }},
        {"a retirement",
         [](std::vector<std::shared_ptr<Research>>& research) {
             ResearchedGame();
             App::Retire();
             research = ResearchOf(*App::State);
             return App::State;
         }},
    };
    const std::string untouched = Figures(Research());
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ScopedGame game;
        std::vector<std::shared_ptr<Research>> research;
        std::shared_ptr<GameState> state = road.take(research);
        ASSERT_FALSE(research.empty());
        std::vector<std::string> shown;
        for (const std::shared_ptr<Research>& one : research) {
            EXPECT_EQ(one->Level, CDouble(0));
            EXPECT_NE(Figures(*one), untouched) << "a new research's defaults";
            EXPECT_FALSE(one->IsInitialized) << "that is for its first tick";
            shown.push_back(Figures(*one));
        }

        App::State = state;
        state->Init();  // start-up part 2, or the next rebuild
        for (size_t i = 0; i < research.size(); ++i)
            EXPECT_EQ(Figures(*research[i]), shown[i]) << "research " << i;
    }
}

// A running research that an edit resets is initialised by its next tick in the game that runs then:
// the curve shown before changes nothing of what it is charged and gathers, and it is charged once.
TEST(MadeResearch, ARunningResearchAnEditResetsIsChargedOnceByItsNextTick) {
    ScopedGame game;
    std::shared_ptr<GameState> state = ResearchedGame();
    std::shared_ptr<Recipe> eggs = state->Recipes.at(0);
    state->CurrentResearches->RecipeIds = {eggs->Id()};
    state->SetRecipesForResearch();
    Research& quality = *eggs->QualityResearch;
    quality.IsActive = true;
    eggs->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Tomato, 4.0));
    UiBase::RemoveResearchLevels(*eggs);
    // Something the tick reads changes before it.
    state->Upgrades->ResearchSpeed = 240;
    Research want = quality;
    want.Init(*state, CDouble(100) + eggs->TotalWeight() / 100, 25000, 1);
    const CDouble money = state->Money;

    eggs->UpdateResearchDuration(50, *state, nullptr);
    EXPECT_TRUE(quality.IsInitialized);
    EXPECT_EQ(quality.Cost, want.Cost);
    EXPECT_EQ(quality.SpeedMulti, want.SpeedMulti);
    EXPECT_EQ(quality.CurrentTime, want.SpeedMulti * 50);
    EXPECT_EQ(state->Money, money - want.Cost * 50 / 1000);
}
