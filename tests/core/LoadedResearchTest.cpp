// A research keeps only its level, gathered time, target and running flag in its record. Loaded, it shows
// the figures of its level before anything draws it, and a running one is still initialised by its first
// tick, in the game that runs then.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RestaurantGame.h"
#include "tests/support/ScopedGame.h"

namespace {

// Everything the research screen and its tooltips show of a research, in one text.
std::string Figures(const Research& research) {
    return "level " + research.Level.GuiText() + ", bar " + std::to_string(research.Progress()) + " (" +
           research.PercentText() + "), " + research.CostMin().DollarText() + " a minute" +
           research.TooltipInfo() + research.TooltipInfoTheme();
}

// A game with a restaurant whose menu holds a dish of the player's, at a research speed and a cost that
// are not the defaults: the upgrades and the master's bonus count.
class LoadedResearchTest : public testing::Test {
protected:
    void SetUp() override {
        App::State = saved;
        saved->Upgrades->ResearchSpeed = 180;
        saved->Upgrades->BuyCost = 250;
        saved->Upgrades->MaxConcurrentResearches = 5;
        saved->Master->Research = 1500;
        saved->Init();
        const std::shared_ptr<Recipe>& onMenu = saved->Areas->AllAreas.front()->Restaurant->Menu.at(0);
        dish = MasterOf(*saved, onMenu->Id());
        saved->CurrentResearches->RecipeIds = {dish->Id()};
        saved->SetRecipesForResearch();
        theme = saved->Themes.at(2);
    }

    static std::shared_ptr<Recipe> MasterOf(const GameState& state, const std::string& id) {
        for (const std::shared_ptr<Recipe>& recipe : state.Recipes) {
            if (recipe->Id() == id) return recipe;
        }
        return nullptr;
    }
    // The research of the dish's menu copy in `state`.
    static std::shared_ptr<Research> MenuSpeedResearch(const GameState& state, const std::string& id) {
        for (const std::shared_ptr<Recipe>& entry : state.Areas->AllAreas.front()->Restaurant->Menu) {
            if (entry->Id() == id) return entry->SpeedResearch;
        }
        return nullptr;
    }

    // Runs the dish's speed research and the theme's research through a level and part of the next,
    // in steps of a second.
    void ResearchPartWay() {
        dish->SpeedResearch->IsActive = true;
        theme->Research->IsActive = true;
        for (int second = 0; second < 5; ++second) {
            dish->UpdateResearchDuration(1000, *saved, nullptr);
            theme->UpdateProgress(1000, *saved, nullptr);
        }
        ASSERT_EQ(dish->SpeedResearch->Level, CDouble(1));
        ASSERT_GT(dish->SpeedResearch->Progress(), 0.1f);
        ASSERT_GT(theme->Research->Level, CDouble(0));
        ASSERT_GT(theme->Research->Progress(), 0.1f);
    }

    ScopedGame game;
    std::shared_ptr<GameState> saved = GameWithRestaurants(1);
    std::shared_ptr<Recipe> dish;
    std::shared_ptr<Theme> theme;
};

// A research stopped part-way shows, after a load, the level, bar, costs and times it showed before the
// save: from the moment the record is read, whichever game runs while it is read, and on through
// start-up and its second rebuild. Its menu copy shows the same research.
TEST_F(LoadedResearchTest, AStoppedResearchShowsTheFiguresOfItsLevelFromTheMomentItIsRead) {
    ResearchPartWay();
    dish->SpeedResearch->IsActive = false;
    theme->Research->IsActive = false;
    const std::string dishFigures = Figures(*dish->SpeedResearch);
    const std::string qualityFigures = Figures(*dish->QualityResearch);  // never ran
    const std::string themeFigures = Figures(*theme->Research);
    const std::string idleThemeFigures = Figures(*saved->Themes.at(5)->Research);
    const std::string record = saved->Serialize();

    struct Route {
        const char* name;
        std::shared_ptr<GameState> runningWhileRead;
    };
    const Route routes[] = {
        {"a load while the saved game runs", saved},
        {"a start-up, while the empty state of a new process runs", std::make_shared<GameState>()},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        App::State = route.runningWhileRead;
        auto loaded = std::make_shared<GameState>(record);
        std::shared_ptr<Recipe> loadedDish = MasterOf(*loaded, dish->Id());
        ASSERT_TRUE(loadedDish);
        std::shared_ptr<Research> menuResearch = MenuSpeedResearch(*loaded, dish->Id());
        ASSERT_EQ(menuResearch, loadedDish->SpeedResearch) << "the menu copy shares its master's research";

        // The game goes live, and start-up part 2 rebuilds it once more.
        for (const char* moment : {"as read", "live", "rebuilt"}) {
            SCOPED_TRACE(moment);
            if (std::string(moment) == "live") App::State = loaded;
            if (std::string(moment) == "rebuilt") loaded->Init();
            EXPECT_EQ(Figures(*loadedDish->SpeedResearch), dishFigures);
            EXPECT_EQ(Figures(*menuResearch), dishFigures);
            EXPECT_EQ(Figures(*loadedDish->QualityResearch), qualityFigures);
            EXPECT_EQ(Figures(*loaded->Themes.at(2)->Research), themeFigures);
            EXPECT_EQ(Figures(*loaded->Themes.at(5)->Research), idleThemeFigures);
            EXPECT_FALSE(loadedDish->SpeedResearch->IsInitialized) << "that is for its first tick";
        }
    }
}

// A research that runs when it is saved is initialised by its first tick after the load, in the game that
// runs then: the figures shown before it change nothing of what it is charged and gathers, and it is
// charged and advanced once.
TEST_F(LoadedResearchTest, ARunningResearchIsInitialisedByItsFirstTickAfterTheLoadAndChargedOnce) {
    ResearchPartWay();
    const std::string record = saved->Serialize();
    App::State = std::make_shared<GameState>();  // start-up: read while the new process's empty state runs
    auto loaded = std::make_shared<GameState>(record);
    App::State = loaded;
    // Something the tick reads changes between the load and the first tick.
    loaded->Upgrades->ResearchSpeed = 240;

    Research& speed = *MasterOf(*loaded, dish->Id())->SpeedResearch;
    Research& themed = *loaded->Themes.at(2)->Research;
    Research wantSpeed = speed;
    wantSpeed.Init(*loaded, CDouble(100) + dish->TotalWeight() / 100, 25000, 1);
    Research wantTheme = themed;
    wantTheme.Init(*loaded, 200, 25000, 1);
    const CDouble money = loaded->Money;

    MasterOf(*loaded, dish->Id())->UpdateResearchDuration(50, *loaded, nullptr);
    loaded->Themes.at(2)->UpdateProgress(50, *loaded, nullptr);
    EXPECT_TRUE(speed.IsInitialized);
    EXPECT_EQ(speed.Cost, wantSpeed.Cost);
    EXPECT_EQ(speed.SpeedMulti, wantSpeed.SpeedMulti);
    EXPECT_EQ(speed.CurrentTime, wantSpeed.CurrentTime + wantSpeed.SpeedMulti * 50);
    EXPECT_EQ(themed.Cost, wantTheme.Cost);
    EXPECT_EQ(themed.CurrentTime, wantTheme.CurrentTime + wantTheme.SpeedMulti * 50);
    EXPECT_EQ(loaded->Money, money - wantSpeed.Cost * 50 / 1000 - wantTheme.Cost * 50 / 1000);
}

}  // namespace
