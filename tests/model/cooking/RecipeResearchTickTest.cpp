// The research tick of a recipe and the hand-over of the running research along the research list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/support/ScopedGame.h"

namespace {

// Three recipes under research, with money for any research and the tutorial finished.
class RecipeResearchTickTest : public testing::Test {
protected:
    // Some tests call this again to start over. It appends to state.Recipes but assigns
    // RecipesForResearch, so such a test must clear state.Recipes first or six recipes would be
    // left in both lists.
    void SetUp() override {
        for (const char* name : {"Soup", "Tea", "Cake"}) {
            auto recipe = std::make_shared<Recipe>();
            recipe->Name = name;
            state.Recipes.push_back(recipe);
        }
        state.RecipesForResearch = state.Recipes;
        state.Money = 1e12;
        state.Tutorial->AllGoalsReached = true;
    }

    // Indexes state.Recipes, not the research list, and does no range check.
    Recipe& At(size_t i) { return *state.Recipes[i]; }
    // One tick stands for 50 ms, which is why the cost check below takes 50 / 1000 of a research's
    // Cost.
    void Tick(size_t i) { At(i).UpdateResearchDuration(50, state, nullptr); }
    // A level equal to nextAt means the target is reached, while a nextAt of 0 means no target is
    // set. Other fields, such as the elapsed time, keep their values.
    static void Set(Research& research, double level, double nextAt, bool active) {
        research.Level = level;
        research.NextAt = nextAt;
        research.IsActive = active;
    }
    // Which researches run: "q" and "s" per recipe, "-" for an idle one ("q- -s --").
    std::string Running() {
        std::string text;
        for (const auto& recipe : state.Recipes) {
            if (!text.empty()) text += ' ';
            text += recipe->QualityResearch->IsActive ? 'q' : '-';
            text += recipe->SpeedResearch->IsActive ? 's' : '-';
        }
        return text;
    }

    // Must stay declared before state: members are initialised in declaration order, and state is
    // bound to the object App::State points to at that moment.
    ScopedGame game;
    GameState& state = *App::State;
};

TEST_F(RecipeResearchTickTest, ARecipeWithoutRunningResearchIsNotTouched) {
    // With the tutorial unfinished, running research would ask for a rebuild, so an idle recipe
    // that was processed anyway would show in NextAction.
    state.Tutorial->AllGoalsReached = false;
    Tick(0);
    EXPECT_FALSE(At(0).QualityResearch->IsInitialized);
    EXPECT_EQ(state.Money, 1e12);
    EXPECT_EQ(UiMain::NextAction, Actions::None);
}

TEST_F(RecipeResearchTickTest, BothResearchesAreInitialisedFromTheDishsWeight) {
    auto rice = std::make_shared<Ingredient>();
    rice->WeightGram = 100;
    rice->Count = 5;
    // Five portions of 100 g weigh 500 g, which adds 5 to the base of 100 and gives the expected
    // 105.
    At(0).Ingredients->push_back(rice);
    state.Upgrades->BuyCost = 1;
    // Speed alone runs, yet the quality research must come out initialised too.
    At(0).SpeedResearch->IsActive = true;
    Tick(0);
    for (const Research* research : {At(0).QualityResearch.get(), At(0).SpeedResearch.get()}) {
        EXPECT_TRUE(research->IsInitialized);
        EXPECT_EQ(research->BaseCost, 105) << "100 and one per 100 g";
        EXPECT_EQ(research->BaseTimeMs, 25000);
    }
    EXPECT_EQ(state.Money, CDouble(1e12) - At(0).SpeedResearch->Cost * 50 / 1000)
        << "only the running one pays";
}

TEST_F(RecipeResearchTickTest, QualityAtItsTargetStartsTheSpeedResearchOfTheSameRecipe) {
    Set(*At(0).QualityResearch, 5, 5, true);
    Tick(0);
    EXPECT_EQ(Running(), "-s -- --") << "no target for speed: it starts, nothing passes on";

    // The state carries over from the first half, so the speed research of recipe 0 still shows as
    // running in the second expectation.
    Set(*At(1).QualityResearch, 5, 5, true);
    Set(*At(1).SpeedResearch, 1, 4, false);
    Tick(1);
    EXPECT_EQ(Running(), "-s -s --") << "a speed target above its level";
}

TEST_F(RecipeResearchTickTest, ARecipeWhoseResearchIsDonePassesOnToTheNextWithResearchLeft) {
    const struct {
        const char* what;
        double speedLevel, speedTarget;         // of the finishing recipe
        double nextQuality, nextQualityTarget;  // of the recipe after it
        double nextSpeed, nextSpeedTarget;
        const char* running;
    } cases[] = {
        {"speed finished too: the next quality starts", 3, 3, 0, 0, 0, 0, "-- q- --"},
        {"the next quality is finished: its speed starts", 3, 3, 8, 8, 0, 0, "-- -s --"},
        {"the next is finished: the one after it", 3, 3, 8, 8, 2, 2, "-- -- q-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.Recipes.clear();
        // Together with the clear above this gives each case new recipes. Without it, levels and
        // running flags of the case before would leak into the next.
        SetUp();
        Set(*At(0).QualityResearch, 5, 5, true);
        Set(*At(0).SpeedResearch, c.speedLevel, c.speedTarget, false);
        // In the first case the next recipe has level 0 and target 0, which counts as research
        // left. With 8 of 8 its quality is skipped for speed, and with 2 of 2 as well the
        // hand-over moves on to the third recipe.
        Set(*At(1).QualityResearch, c.nextQuality, c.nextQualityTarget, false);
        Set(*At(1).SpeedResearch, c.nextSpeed, c.nextSpeedTarget, false);
        Tick(0);
        EXPECT_EQ(Running(), c.running);
    }
}

TEST_F(RecipeResearchTickTest, SpeedAtItsTargetStopsAndPassesOn) {
    Set(*At(1).SpeedResearch, 6, 6, true);
    At(2).QualityResearch->IsActive = true;  // running already: its speed research is next
    Tick(1);
    EXPECT_EQ(Running(), "-- -- qs");

    // A speed research that keeps running while the quality research finishes is a second research.
    state.Recipes.clear();
    SetUp();
    Set(*At(0).QualityResearch, 5, 5, true);
    // Speed is already running, so there is nothing to start in this recipe and the finished
    // quality research hands over to recipe 1. Two researches ran before the tick and two run
    // after it.
    At(0).SpeedResearch->IsActive = true;
    Tick(0);
    EXPECT_EQ(Running(), "-s q- --");
}

TEST_F(RecipeResearchTickTest, PastTheLastRecipeTheFirstIsTriedWhileItsQualityIsNotThrough) {
    const struct {
        double firstQuality, firstQualityTarget;
        double firstSpeedTarget;
        const char* running;
    } cases[] = {
        {0, 0, 0, "q- -- --"},  // quality level 0
        {3, 5, 0, "q- -- --"},  // below its quality target
        {5, 5, 0, "-- -- --"},  // quality through: not tried, though its speed has no target
        {7, 0, 0, "-- -- --"},  // levels without a target count as through here
    };
    for (const auto& c : cases) {
        // Several cases expect the same text, so the quality level is added to tell them apart in
        // a failure message.
        SCOPED_TRACE(std::string(c.running) + " " + std::to_string(c.firstQuality));
        state.Recipes.clear();
        SetUp();
        Set(*At(0).QualityResearch, c.firstQuality, c.firstQualityTarget, false);
        At(0).SpeedResearch->NextAt = c.firstSpeedTarget;
        // The middle recipe is finished in both researches and the last one has its quality at 1
        // of 1. That leaves recipe 0 as the one candidate when the last speed research ends.
        Set(*At(1).QualityResearch, 4, 4, false);
        Set(*At(1).SpeedResearch, 4, 4, false);
        Set(*At(2).SpeedResearch, 4, 4, true);
        At(2).QualityResearch->NextAt = 1;
        At(2).QualityResearch->Level = 1;
        Tick(2);
        EXPECT_EQ(Running(), c.running);
    }
}

TEST_F(RecipeResearchTickTest, ARecipeOutsideTheListPassesNothingOn) {
    // Both listed recipes still have research left, so a hand-over made by mistake would show up
    // as a running research.
    state.RecipesForResearch = {state.Recipes[1], state.Recipes[2]};
    Set(*At(0).SpeedResearch, 6, 6, true);
    Tick(0);
    EXPECT_EQ(Running(), "-- -- --");
}

TEST_F(RecipeResearchTickTest, DuringTheTutorialEveryTickWithRunningResearchAsksForARebuild) {
    state.Tutorial->AllGoalsReached = false;
    // Level and target are both 0 here, so nothing finishes in this tick and the rebuild request
    // comes from the research merely running.
    At(0).QualityResearch->IsActive = true;
    Tick(0);
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
}

}  // namespace
