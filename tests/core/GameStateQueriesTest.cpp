/*
 * Exercises the questions and small actions of the game state: switching between working and
 * exploring, sharing out secrets, numbering recipes, picking recipes for research, refunding an
 * upgrade, and summing levels, feedings and magic. Each test builds its own state, sets the fields
 * that matter, calls one or a few methods and compares the results with numbers worked out by
 * hand. Several of these methods also write to recipes, ingredients, medals or timers, so the
 * order of calls within a test matters. The tests that reach the shared dialog list hold a
 * ScopedGame from their first line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/IngredientCat.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Theme.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/support/ScopedGame.h"

namespace {

// An `id2` of 0 stands for a recipe without a number; such a recipe goes by its old identity,
// which the tests below take from its name.
std::shared_ptr<Recipe> RecipeNamed(const std::string& name, int32_t id2 = 0) {
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = name;
    recipe->Id2 = id2;
    return recipe;
}

// A state with a map of three areas named A, B and C (numbered 1 to 3), each with an owner.
GameState StateWithThreeAreas() {
    GameState state;
    for (const char* name : {"A", "B", "C"}) {
        auto area = std::make_shared<Area>();
        area->Name = name;
        area->index = static_cast<int32_t>(state.Areas->AllAreas.size()) + 1;
        area->Owner = std::make_shared<Cook>();
        area->Owner->SetName(std::string("Owner of ") + name);
        state.Areas->AllAreas.push_back(area);
    }
    // Area C is the current one, so the explore timers below are worked out with area number 3.
    state.Areas->CurrentArea = state.Areas->AllAreas[2];
    return state;
}

}  // namespace

TEST(GameStateQueries, WorkAndExploreAreOneActionAtATime) {
    ScopedGame game;
    GameState state = StateWithThreeAreas();
    // Divides the timers by two. Without it the same area gives 8000 for exploring and 20000 for
    // working, as the next test shows.
    state.Master->AreaMulti = 2;

    state.Explore();
    EXPECT_EQ(state.TotalExploreTimer, CDouble(4000));  // (3 x 1000 + 5000) / 2
    EXPECT_EQ(state.AreaActionInfo, "You are exploring the area in C...");
    EXPECT_TRUE(state.IsExploringInNewArea());

    // Neither action has to be stopped by hand before the other: starting one sets the timer of
    // the other to 0, so at most one of them runs.
    state.Work();  // while exploring: starts working, stops exploring
    EXPECT_EQ(state.TotalWorkTimer, CDouble(10000));
    EXPECT_EQ(state.TotalExploreTimer, CDouble(0));
    EXPECT_TRUE(state.IsWorkingInNewArea());
    EXPECT_FALSE(state.IsExploringInNewArea());
    std::shared_ptr<Cook> owner = state.Areas->CurrentArea->Owner;
    // The pay is built from the same salary and income multiplier the game uses, so the expected
    // text follows a change to either; only the division by 3 is fixed here.
    EXPECT_EQ(state.AreaActionInfo, "You are working for Owner of C for " +
                                        (owner->Salary() * App::IncomeMulti / CDouble(3)).DollarText() + ".");

    state.Explore();  // while working: stops working, starts exploring
    EXPECT_EQ(state.TotalWorkTimer, CDouble(0));
    EXPECT_EQ(state.TotalExploreTimer, CDouble(4000));
    state.Explore();  // again: stops
    EXPECT_FALSE(state.IsExploringInNewArea());

    state.Work();
    state.Work();  // again: stops, and the status line stays
    EXPECT_FALSE(state.IsWorkingInNewArea());
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check that leaves the name and the pay open.
    EXPECT_EQ(state.AreaActionInfo.rfind("You are working for", 0), 0u);

    state.Explore();
    // Called here while exploring; afterwards neither action may be running.
    state.StopExploreOrWork();
    EXPECT_FALSE(state.IsExploringInNewArea());
    EXPECT_FALSE(state.IsWorkingInNewArea());
}

TEST(GameStateQueries, AnActionTimerBelowOneHundredthCountsAsStopped) {
    ScopedGame game;
    GameState state = StateWithThreeAreas();
    // A timer of 0.004 ms still reads as running, yet the buttons treat it as stopped and start a cycle.
    state.TotalExploreTimer = 0.004;
    state.ExploreProgress = 1234;
    EXPECT_TRUE(state.IsExploringInNewArea());
    state.Explore();
    // A full new cycle for area 3 with no multiplier set: 3 x 1000 + 5000 = 8000.
    EXPECT_EQ(state.TotalExploreTimer, CDouble(8000));
    EXPECT_EQ(state.ExploreProgress, CDouble(1234));  // a new cycle keeps the progress made

    state.TotalWorkTimer = 0.004;
    state.WorkProgress = 500;
    // Exploring is running with 8000 at this point, so this call has to replace the leftover work
    // timer and also clear the explore timer.
    state.Work();
    EXPECT_EQ(state.TotalWorkTimer, CDouble(20000));
    EXPECT_EQ(state.TotalExploreTimer, CDouble(0));
    EXPECT_EQ(state.WorkProgress, CDouble(500));
}

// Work and exploring are given the same numbers in each case, so the two pairs of methods must
// agree. The fraction is progress / total, and the text is that fraction as a percentage with two
// decimals: 7500 / 20000 = 0.375 gives "37.50%".
TEST(GameStateQueries, ProgressOfTheRunningCycle) {
    struct Case {
        double total;
        double progress;
        const char* text;
    };
    const Case cases[] = {
        {20000, 7500, "37.50%"},     {20000, 625, "3.13%"},  // exactly 3.125: the half rounds up, as on every
                                                             // display text
        {20000, 0, "0.00%"},         {8000, 8000, "100.00%"}, {3000, 1, "0.03%"},
        {20000, 19999.9, "100.00%"},  // 99.9995 rounds up into the next whole percent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameState state;
        state.TotalWorkTimer = c.total;
        state.WorkProgress = c.progress;
        state.TotalExploreTimer = c.total;
        state.ExploreProgress = c.progress;
        // The expected value is narrowed to float because the comparison is made in float, within
        // a few units of the last place.
        EXPECT_FLOAT_EQ(state.ProgressWork(), static_cast<float>(c.progress / c.total));
        EXPECT_FLOAT_EQ(state.ProgressExplore(), static_cast<float>(c.progress / c.total));
        EXPECT_EQ(state.PercentTextWork(), c.text);
        EXPECT_EQ(state.PercentTextExplore(), c.text);
    }
    // Asked while nothing runs, the progress reads 0 instead of dividing by zero.
    GameState idle;
    EXPECT_FLOAT_EQ(idle.ProgressWork(), 0);
    EXPECT_FLOAT_EQ(idle.ProgressExplore(), 0);
    EXPECT_EQ(idle.PercentTextExplore(), "0.00%");
}

// The divider is the number of recipes less the bonus, but at least 13, and the share of one
// recipe is the secrets total over that divider. With 30 recipes and a bonus of 10 that is 200 /
// 20 = 10. The floor also keeps the case with no recipes from dividing by zero.
TEST(GameStateQueries, SecretsAreSharedOutOverAtLeastThirteenRecipes) {
    struct Case {
        int recipes;
        double dividerBonus;
        double secrets;
        double divider;
        double perRecipe;
    };
    const Case cases[] = {
        {20, 10, 130, 13, 10},  // 20 - 10 raised to 13
        {30, 10, 200, 20, 10},
        {13, 0, 26, 13, 2},
        {0, 0, 0, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipes);
        GameState state = StateWithThreeAreas();
        for (int i = 0; i < c.recipes; ++i)
            // Appended, not added: GCC 12 warns (-Wrestrict) of an overlap that cannot happen in
            // `"x" + text` here.
            state.Recipes.push_back(RecipeNamed(std::string("R").append(std::to_string(i))));
        // Menu copies: only those of owned restaurants take the share.
        state.Areas->AllAreas[0]->IsPlayerProperty = true;
        // This dish is a separate object that is not in `state.Recipes`, so it gets its share only
        // if the menus of owned areas are visited too.
        state.Areas->AllAreas[0]->Restaurant->Menu = {RecipeNamed("Owned copy")};
        state.Areas->AllAreas[1]->Restaurant->Menu = {RecipeNamed("Rival dish")};
        // A value that no case produces as a share, so an overwrite of the rival's dish would
        // show.
        state.Areas->AllAreas[1]->Restaurant->Menu[0]->Secrets = 7;
        state.Upgrades->SecretsDividerBonus = c.dividerBonus;
        state.Statistic->SecretsGainedTotal = c.secrets;
        state.SetSecrets();
        EXPECT_EQ(state.SecretsDivider, CDouble(c.divider));
        EXPECT_EQ(state.SecretsOneRecipe, CDouble(c.perRecipe));
        for (const auto& recipe : state.Recipes)
            EXPECT_EQ(recipe->Secrets, CDouble(c.perRecipe));
        EXPECT_EQ(state.Areas->AllAreas[0]->Restaurant->Menu[0]->Secrets, CDouble(c.perRecipe));
        EXPECT_EQ(state.Areas->AllAreas[1]->Restaurant->Menu[0]->Secrets, CDouble(7));
    }
}

// Numbers already given stay as they are, and gaps are filled in list order. With 1, 2 and 4
// taken, the first recipe without a number gets 3 and the next one 5, which leaves 6 as the
// smallest free number.
TEST(GameStateQueries, RecipesWithoutANumberGetTheSmallestFreeOnes) {
    GameState state;
    for (int32_t id : {1, 2, 0, 4, 0})
        state.Recipes.push_back(RecipeNamed("R" + std::to_string(id), id));
    EXPECT_EQ(state.GetFreeRecipeId(), 3);
    state.SetRecipeIds();
    EXPECT_EQ(state.Recipes[2]->Id2, 3);
    EXPECT_EQ(state.Recipes[4]->Id2, 5);
    EXPECT_EQ(state.GetFreeRecipeId(), 6);

    // With 1 to 499 all taken there is no number left. The search then answers 0, the same value
    // that marks a recipe without a number, so the late recipe stays unnumbered and keeps going by
    // its old identity.
    GameState full;
    for (int32_t id = 1; id <= 499; ++id)
        full.Recipes.push_back(RecipeNamed("R", id));
    full.Recipes.push_back(RecipeNamed("Late"));
    EXPECT_EQ(full.GetFreeRecipeId(), 0);
    full.SetRecipeIds();
    EXPECT_EQ(full.Recipes.back()->Id2, 0);
    EXPECT_EQ(full.Recipes.back()->Id(), full.Recipes.back()->OldId());
}

// The text list decides the result: its order is kept, a repeated entry is repeated, and an entry
// that matches no recipe is skipped. Research stops on recipes that were not picked.
TEST(GameStateQueries, RecipesUnderResearchFollowTheListAndTheRestStop) {
    GameState state;
    auto first = RecipeNamed("First", 1);
    auto old = RecipeNamed("Old");  // matched by its old identity
    auto other = RecipeNamed("Other", 3);
    auto twin = RecipeNamed("Twin", 1);     // the same number as `first`, later in the list
    auto namedSeven = RecipeNamed("7", 9);  // numbered 9, its old identity "7", before the number 7
    auto seven = RecipeNamed("Seven", 7);
    for (const auto& recipe : {first, old, other, twin, namedSeven, seven}) {
        recipe->QualityResearch->IsActive = true;
        recipe->SpeedResearch->IsActive = true;
        state.Recipes.push_back(recipe);
    }
    // "1" fits both `first` and `twin`, and "7" fits the old identity of `namedSeven` as well as
    // the number of `seven`. These two entries test the order of preference.
    state.CurrentResearches->RecipeIds = {"1", "Old", "missing", "1", "7"};
    state.SetRecipesForResearch();

    // The first recipe in list order that goes by the text, and a number before an old identity.
    ASSERT_EQ(state.RecipesForResearch.size(), 4u);
    EXPECT_EQ(state.RecipesForResearch[0], first);
    EXPECT_EQ(state.RecipesForResearch[1], old);
    EXPECT_EQ(state.RecipesForResearch[2], first);
    EXPECT_EQ(state.RecipesForResearch[3], seven);
    EXPECT_TRUE(first->QualityResearch->IsActive);
    for (const auto& stopped : {other, twin, namedSeven}) {
        EXPECT_FALSE(stopped->QualityResearch->IsActive) << stopped->Name;
        EXPECT_FALSE(stopped->SpeedResearch->IsActive) << stopped->Name;
    }
    // Three recipes remain, each with quality and speed running: 3 x 2 = 6. `first` was picked
    // twice but counts once; counting the four picks would give 8.
    EXPECT_EQ(state.CurrentActiveResearches(), 6);
}

// Three sums are kept apart: the ten highest levels of recipes and themes together, all recipe
// levels, and all theme levels. The levels overlap between the groups, so equal values must each
// take their own place in the top ten.
TEST(GameStateQueries, ResearchSums) {
    GameState state;
    for (int i = 0; i < 3; ++i) {
        auto recipe = RecipeNamed("R" + std::to_string(i), i + 1);
        recipe->SpeedResearch->Level = 10 + i;    // 10, 11, 12
        recipe->QualityResearch->Level = 20 + i;  // 20, 21, 22
        state.Recipes.push_back(recipe);
    }
    state.Themes = Theme::Initial();
    ASSERT_EQ(state.Themes.size(), 13u);
    for (size_t i = 0; i < state.Themes.size(); ++i)
        state.Themes[i]->Research->Level = static_cast<double>(i);  // 0..12
    state.Themes[0]->Research->IsActive = true;

    // The ten highest of 19 values: 22, 21, 20, 12, 12, 11, 11, 10, 10, 9.
    EXPECT_EQ(state.TotalResearchLevels(), CDouble(22 + 21 + 20 + 12 + 12 + 11 + 11 + 10 + 10 + 9));
    EXPECT_EQ(state.TotalRecipeResearchLevels(), CDouble(10 + 11 + 12 + 20 + 21 + 22));
    // 0 + 1 + ... + 12 = 78; all thirteen themes count here, not only the highest.
    EXPECT_EQ(state.TotalThemeResearchLevels(), CDouble(78));
    EXPECT_EQ(state.CurrentActiveResearches(), 1);

    // The speed levels count with their secrets bonus in the top ten only.
    for (const auto& recipe : state.Recipes)
        recipe->Secrets = 10000;  // doubles the speed level
    // The speed levels 10, 11 and 12 now count as 20, 22 and 24 and push out the lower theme
    // levels, while the quality levels stay 20, 21 and 22.
    EXPECT_EQ(state.TotalResearchLevels(), CDouble(24 + 22 + 22 + 21 + 20 + 20 + 12 + 11 + 10 + 9));
    EXPECT_EQ(state.TotalRecipeResearchLevels(), CDouble(96));

    GameState few;
    few.Recipes.push_back(RecipeNamed("Only", 1));
    few.Recipes[0]->QualityResearch->Level = 5;
    // Fewer than ten values are simply added up: 5 for quality and nothing for the rest.
    EXPECT_EQ(few.TotalResearchLevels(), CDouble(5));
}

// The refund has two parts, which here are 0.3 x 50 = 15 and 0.3 x (50 + 100 - 80) = 21. The 36
// medals are added to the 4 held and taken off the 100 spent, and the upgrade's fields go back to
// 0 and 100.
TEST(GameStateQueries, TheInflationUpgradeIsConvertedOnce) {
    ScopedGame game;
    GameState state;
    state.Upgrades->Inflation = 50;
    state.Upgrades->BuyCost = 80;
    state.Upgrades->CookingMedals = 4;
    state.Statistic->MedalsSpent = 100;

    state.CheckInflation();
    EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(40));  // 15 + 21 = 36 back
    EXPECT_EQ(state.Statistic->MedalsSpent, CDouble(64));
    EXPECT_EQ(state.Upgrades->BuyCost, CDouble(100));
    EXPECT_EQ(state.Upgrades->Inflation, CDouble(0));
    // The count of one holds only if the shared list was empty when the test began.
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "Inflation removed");
    const std::string& text = UiMain::InfoDialogs.front().Text;
    EXPECT_NE(text.find("you received 36 cooking medals back."), std::string::npos);

    // Inflation is 0 by now, which makes the second call do nothing: no more medals and no second
    // dialog.
    state.CheckInflation();
    EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(40));
    EXPECT_EQ(UiMain::InfoDialogs.size(), 1u);
}

TEST(GameStateQueries, TheInflationRefundRoundsHalvesToEven) {
    ScopedGame game;
    struct Case {
        double inflation;
        double buyCost;
        double back;
    };
    // 0.3 x 25 + 0.3 x 25 = 15; 0.3 x 5 + 0.3 x 0 = 1.5 -> 2; 0.3 x 15 + 0.3 x 0 = 4.5 -> 4.
    const Case cases[] = {{25, 100, 15}, {5, 105, 2}, {15, 115, 4}};
    for (const Case& c : cases) {
        GameState state;
        state.Upgrades->Inflation = c.inflation;
        state.Upgrades->BuyCost = c.buyCost;
        state.CheckInflation();
        EXPECT_EQ(state.Upgrades->CookingMedals, CDouble(c.back)) << c.inflation << " / " << c.buyCost;
    }
}

// Two independent warnings are appended to one text without a separator, so both together run on
// directly. A fairy is hungry once more than three hours of food are missing: at 75600000 ms left
// it is still fed, and one millisecond less brings the warning.
TEST(GameStateQueries, TheWarningBeforeRetiring) {
    struct Case {
        const char* name;
        bool firstAreaOwned;
        double foodStoredMs;  // of the one unlocked fairy; a day fills the store
        const char* warning;
    };
    const double day = 86400000;
    const Case cases[] = {
        {"nothing achieved, fairies fed", false, day,
         "You didn't even beat John Doe and achieved nothing..."},
        {"nothing achieved, fairies hungry", false, day - 3 * 3600000 - 1,
         "You didn't even beat John Doe and achieved nothing...Your fairies are hungry."},
        {"first area owned, fairies fed", true, day - 3 * 3600000, ""},
        {"first area owned, fairies hungry", true, 0, "Your fairies are hungry."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = StateWithThreeAreas();
        state.Areas->AllAreas[0]->IsPlayerProperty = c.firstAreaOwned;
        state.Fairies = Fairy::Initial();
        state.Fairies[0]->IsUnlocked = true;
        state.Fairies[0]->FeedCoolDown = c.foodStoredMs;
        // A locked fairy's hunger does not count.
        state.Fairies[1]->FeedCoolDown = 0;
        // In the "fed" cases the second fairy has no food at all, so the hunger check has to look
        // at the lock first.
        EXPECT_EQ(state.CheckThingsLeftToDo(), c.warning);
    }
}

TEST(GameStateQueries, TitlesAreHeldOnce) {
    GameState state;
    state.AddTitle(Title::NewbieCook);
    state.AddTitle(Title::RichCook);
    state.AddTitle(Title::NewbieCook);
    // The repeated title is dropped, and the list keeps the order in which titles were first
    // added.
    EXPECT_EQ(state.AvailableTitles, (std::vector<Title>{Title::NewbieCook, Title::RichCook}));
    EXPECT_TRUE(state.HasTitle(Title::RichCook));
    EXPECT_FALSE(state.HasTitle(Title::KillerCook));
}

TEST(GameStateQueries, OwnedAreasAndTheRebirthBoost) {
    GameState state = StateWithThreeAreas();
    EXPECT_TRUE(state.AreasOwned().empty());
    EXPECT_EQ(state.AreaRebirthBoostPercent(), CDouble(0));

    state.Areas->AllAreas[2]->IsPlayerProperty = true;
    // One owned area gives 10 percent. Two multiply instead of adding up: 1.1 x 1.1 = 1.21, hence
    // 21 below and not 20.
    EXPECT_EQ(state.AreaRebirthBoostPercent(), CDouble(10));
    state.Areas->AllAreas[0]->IsPlayerProperty = true;
    EXPECT_EQ(state.AreaRebirthBoostPercent(), CDouble(21));
    std::vector<std::shared_ptr<Area>> owned = state.AreasOwned();
    ASSERT_EQ(owned.size(), 2u);
    // C was taken first, yet A comes first: the result follows the order of the map, not of the
    // purchases.
    EXPECT_EQ(owned[0]->Name, "A");
    EXPECT_EQ(owned[1]->Name, "C");
}

// The query has a side effect: it also sets quality and freshness to the upgrades' maximum values,
// and it does so on the shared ingredient objects themselves.
TEST(GameStateQueries, IngredientsOfACategoryComeAtTheUpgradesQuality) {
    GameState state;
    auto apple = std::make_shared<Ingredient>();
    apple->Category = IngredientCat::Fruit;
    auto salt = std::make_shared<Ingredient>();
    salt->Category = IngredientCat::Spice;
    auto banana = std::make_shared<Ingredient>();
    banana->Category = IngredientCat::Fruit;
    state.Ingredients = {apple, salt, banana};
    state.Upgrades->MaxIngredientQuality = 60;
    state.Upgrades->MaxIngredientFreshness = 45;

    std::vector<std::shared_ptr<Ingredient>> fruit = state.GetIngredients(IngredientCat::Fruit);
    ASSERT_EQ(fruit.size(), 2u);
    EXPECT_EQ(fruit[0], apple);
    EXPECT_EQ(fruit[1], banana);
    // The loop covers the whole list, salt included: a call for fruit updates ingredients of other
    // categories as well.
    for (const auto& ingredient : state.Ingredients) {
        EXPECT_EQ(ingredient->Quality, CDouble(60));
        EXPECT_EQ(ingredient->Fresh, CDouble(45));
    }
    EXPECT_TRUE(state.GetIngredients(IngredientCat::Meat).empty());
}

TEST(GameStateQueries, FairySums) {
    GameState state;
    state.Fairies = Fairy::Initial();
    state.Statistic->FairyFeedsInTimer = 10;
    state.Statistic->FairyGoodFeedsInTimer = 4;
    state.Statistic->FairyMagicInTimer = 100;
    state.Statistic->TotalMagicGained = 1000;
    // With no fairy unlocked, both averages read 0 although feeds were counted; dividing by the
    // number of fairies would fail here.
    EXPECT_EQ(state.UnlockedFairies(), CDouble(0));
    EXPECT_EQ(state.AvgFeedings(), CDouble(0));
    EXPECT_EQ(state.AvgGoodFeedings(), CDouble(0));
    EXPECT_EQ(state.MagicSinceBag(), CDouble(100));

    state.Fairies[0]->IsUnlocked = true;
    state.Fairies[0]->Magic = 5;
    state.Fairies[3]->IsUnlocked = true;
    state.Fairies[3]->Magic = 7;
    state.Fairies[4]->Magic = 1000;  // locked: not counted
    // Two unlocked fairies turn 10 feeds into 5 each and 4 good feeds into 2. The 5 + 7 magic they
    // still hold is added to both magic counters: 100 + 12 and 1000 + 12.
    EXPECT_EQ(state.UnlockedFairies(), CDouble(2));
    EXPECT_EQ(state.AvgFeedings(), CDouble(5));
    EXPECT_EQ(state.AvgGoodFeedings(), CDouble(2));
    EXPECT_EQ(state.MagicSinceBag(), CDouble(112));
    EXPECT_EQ(state.MagicTotal(), CDouble(1012));
}

// The score is the logarithm to base 1.001 of a product of statistics, so it grows by steps as the
// product multiplies: 9.72e14 gives roughly 34,500. Below area 30 the score is 0 whatever the
// other values are.
TEST(GameStateQueries, TheScoreOfThisGameNeedsTheThirtiethArea) {
    GameState state;
    Statistics& s = *state.Statistic;
    s.TotalWins = 5;
    s.TotalDishesSold = 1000;
    s.ChallengersDefeated = 3;
    s.StrongestChallengerDefeated = 1;
    s.CompletedPPCs = 0;
    s.CompletedCCs = 2;
    s.SecretsGainedTotal = 100;
    s.TimePlayed = 3600000;

    s.HighestAreaOwned = 29;
    EXPECT_EQ(state.GetKeshScore(), CDouble(0));

    s.HighestAreaOwned = 30;
    // The strongest challenger and the two completed counts enter with 1 added, as 2, 1 and 3, so
    // that a zero there does not wipe out the product. Starting with 30.0 keeps the whole chain in
    // double; as plain 32-bit integers it would overflow.
    double product = 30.0 * 5 * 1000 * 3 * 2 * 1 * 3 * 100 * 3600000;
    EXPECT_NEAR(state.GetKeshScore().Value(), std::log(product) / std::log(1.001), 1e-6);

    // This count enters without the added 1, so a zero reaches the product.
    s.ChallengersDefeated = 0;  // the product is 0, raised to 1: log 1 = 0
    EXPECT_EQ(state.GetKeshScore(), CDouble(0));
}

// The whole text has to be a number: "12x" gives 0 and not the leading 12. The result needs 64
// bits, since the long id is far beyond the 32-bit range.
TEST(GameStateQueries, TheDesktopStoreIdAsANumber) {
    struct Case {
        const char* id;
        int64_t number;
    };
    const Case cases[] = {{"", 0}, {"76561198000000000", 76561198000000000}, {"abc", 0}, {"12x", 0}};
    for (const Case& c : cases) {
        GameState state;
        state.SteamId = c.id;
        EXPECT_EQ(state.SteamIdLong(), c.number) << c.id;
    }
}
