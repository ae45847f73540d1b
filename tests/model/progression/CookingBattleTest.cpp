/*
 * Exercises a timed cooking duel from its setup to the judges' scores. Start settles the opponent,
 * the theme and, for a challenger, the dish, which the first two tests check without letting time
 * pass. The others build an AutomaticDuel, which continues with InitBattle for both cooks and
 * InitCookingDish for the player, then drive the duel by calling UpdateDuration in 50 ms steps.
 * Settings, player and recipes live in the global App::State, so every test holds a ScopedGame,
 * directly or inside AutomaticDuel.
 */
#include "model/progression/CookingBattle.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "model/cooking/Area.h"
#include "model/progression/Cook.h"
#include "model/progression/Judge.h"
#include "tests/model/progression/DuelFixtures.h"
#include "tests/support/ScopedGame.h"

namespace {

// The main portion is rice whatever the theme, so a dish fits a theme through its Theme field
// alone. `quality` also sets the freshness, which lets one number rank the dishes.
std::shared_ptr<Recipe> DishOf(const std::string& name, Themes theme, double quality,
                               bool mandragora = false) {
    auto dish = PlainDish(name, theme, {PlainPortion(Ingredients::Rice, 100, 1, quality)});
    if (mandragora) dish->Ingredients->push_back(PlainPortion(Ingredients::Mandragora, 10, 1, quality));
    return dish;
}

TEST(CookingBattleTest, AChallengerCooksACopyOfTheBestFittingDishWithoutMandragora) {
    ScopedGame game;
    // Each wrong choice has a dish that would reveal it: the poisoned fish has the highest quality
    // and comes first, and Rice at 90 beats both 80s if the theme is ignored.
    const std::vector<std::shared_ptr<Recipe>> recipes = {
        DishOf("Poisoned fish", Themes::Fish, 100, true), DishOf("Plain fish", Themes::Fish, 30),
        DishOf("Good fish", Themes::Fish, 80), DishOf("Better fish", Themes::Fish, 80),
        DishOf("Rice", Themes::Rice, 90)};
    struct Case {
        Themes challengerTheme;
        Themes duelTheme;
        const char* dish;
    };
    // Equal qualities keep the list order; without a fitting dish the first recipe of the list is
    // cooked, Mandragora or not, and the theme is lifted.
    const Case cases[] = {{Themes::Fish, Themes::Fish, "Good fish"},
                          {Themes::Rice, Themes::Rice, "Rice"},
                          {Themes::Meat, Themes::None, "Poisoned fish"}};
    for (const Case& c : cases) {
        // A new cook for each case, so a dish left from the previous case can't satisfy the
        // checks.
        auto challenger = EvenCook("Challenger", 10);
        challenger->ChallengerBattleTheme = c.challengerTheme;
        CookingBattle battle;
        auto area = std::make_shared<Area>();
        battle.Start(area, App::State->Player, 120000, challenger, recipes);
        EXPECT_EQ(battle.CPU, challenger);
        EXPECT_EQ(battle.BattleArea, area);
        EXPECT_EQ(battle.Theme, c.duelTheme);
        ASSERT_NE(challenger->CpuBattleRecipe, nullptr);
        EXPECT_EQ(challenger->CpuBattleRecipe->Name, c.dish);
        // Compares pointers, not contents: the names match, yet the challenger must hold an object
        // of its own.
        for (const auto& recipe : recipes)
            EXPECT_NE(challenger->CpuBattleRecipe, recipe) << "a copy, not the player's own recipe";
    }

    // No recipe at all: an empty dish, nothing picked from the empty list.
    auto challenger = EvenCook("Challenger", 10);
    CookingBattle battle;
    battle.Start(std::make_shared<Area>(), App::State->Player, 120000, challenger, {});
    EXPECT_EQ(battle.Theme, Themes::None);
    ASSERT_NE(challenger->CpuBattleRecipe, nullptr);
    EXPECT_TRUE(challenger->CpuBattleRecipe->Ingredients->empty());
}

TEST(CookingBattleTest, AnAreaDuelIsAgainstTheOwnerOnTheAreasThemeWithThreeNewJudges) {
    ScopedGame game;
    auto area = std::make_shared<Area>();
    area->BattleTheme = Themes::Poultry;
    area->Owner = EvenCook("Owner", 5);
    CookingBattle battle;
    battle.Start(area, App::State->Player, 120000, nullptr, App::State->Recipes);
    EXPECT_EQ(battle.CPU, area->Owner);
    EXPECT_EQ(battle.Player, App::State->Player);
    EXPECT_EQ(battle.Theme, Themes::Poultry);
    EXPECT_EQ(battle.TotalTimeMs, CDouble(120000));
    EXPECT_EQ(battle.TimeMs, CDouble(0));
    EXPECT_EQ(battle.judges.size(), 3u);
    EXPECT_FLOAT_EQ(battle.Progress(), 0);

    // An area without an owner still yields an opponent, one with an empty name, so CPU can be
    // dereferenced after Start. The same battle object is started a second time here.
    area->Owner = nullptr;
    battle.Start(area, App::State->Player, 120000, nullptr, App::State->Recipes);
    ASSERT_NE(battle.CPU, nullptr);
    EXPECT_EQ(battle.CPU->Name(), "");
}

// Two even cooks (stats 50) with the same plain dish, both played by the automatic plan.
struct AutomaticDuel {
    // The order matters: the player is replaced before Start, which takes it as battle.Player, and
    // Start must come before the InitBattle calls, which go through the two cooks it sets. The
    // closing step of 0 ms adds nothing to TimeMs.
    AutomaticDuel() {
        App::State->GameSettings->AutoBattle = true;
        auto area = std::make_shared<Area>();
        area->index = 3;
        area->BattleTheme = Themes::Rice;
        area->Owner = EvenCook("Owner", 50);
        area->Owner->CpuBattleRecipe = DishOf("Owner's rice", Themes::Rice, 50);
        App::State->Player = EvenCook("Player", 50);
        App::State->Player->IsPlayer = true;
        battle.Start(area, App::State->Player, 120000, nullptr, App::State->Recipes);
        battle.Player->InitBattle({}, {}, {}, false);
        battle.CPU->InitBattle({}, {}, {}, true, area.get());
        battle.Player->InitCookingDish(DishOf("Player's rice", Themes::Rice, 50));
        battle.UpdateDuration(0);
    }

    // Steps of 50 ms until the duel is over; the number of steps taken.
    int RunToEnd() {
        int steps = 0;
        // The cap of 10000 steps is 500 s of duel time, over four times the limit, so a duel that
        // never ends fails a check instead of hanging the test.
        while (!battle.IsFinished() && steps < 10000) {
            battle.UpdateDuration(50);
            ++steps;
        }
        return steps;
    }

    // Declared before `battle` so that App::State exists when the constructor body runs and
    // outlives the battle on destruction.
    ScopedGame game;
    CookingBattle battle;
};

TEST(CookingBattleTest, AWholeDuelWithTheAutomaticPlanOnBothSidesIsArrangedJudgedAndOver) {
    AutomaticDuel duel;
    const int steps = duel.RunToEnd();
    ASSERT_TRUE(duel.battle.IsFinished());
    EXPECT_LE(duel.battle.TimeMs, CDouble(120000));
    // Holds only if the cooks finish in time: a duel that runs out takes 2401 steps, but its clock
    // stays at 120000 rather than 120050.
    EXPECT_EQ(duel.battle.TimeMs, CDouble(50 * steps));
    for (const auto& cook : {duel.battle.Player, duel.battle.CPU}) {
        EXPECT_GE(cook->PresentationLevel.Value(), 1) << cook->Name();
        EXPECT_GT(cook->BattleScore.Value(), 0) << cook->Name();
        EXPECT_EQ(cook->CurrentWork, CookingWorks::Presentation) << cook->Name();
    }
    // Both acted against each other along the way.
    EXPECT_GT(duel.battle.Player->TimeLostFromActions.Value() + duel.battle.CPU->TimeLostFromActions.Value(),
              0);
    for (const auto& judge : duel.battle.judges) {
        judge->SetScoreAfterBattle(duel.battle);
        EXPECT_GT(judge->ScorePlayerDish.Value(), 0);
        EXPECT_GT(judge->ScoreCPUDish.Value(), 0);
    }
}

TEST(CookingBattleTest, TheDuelEndsOneStepAfterItsTimeIsUsedUp) {
    AutomaticDuel duel;
    // Neither cook can finish: dishes without a name make no progress.
    duel.battle.Player->CookingDish->Name.clear();
    duel.battle.CPU->CookingDish->Name.clear();
    // 2400 steps of 50 ms reach exactly 120000. The duel still counts as running then; the next
    // step ends it without moving the clock.
    for (int i = 0; i < 2400; ++i)
        duel.battle.UpdateDuration(50);
    EXPECT_EQ(duel.battle.TimeMs, CDouble(120000));
    EXPECT_FALSE(duel.battle.IsFinished());
    EXPECT_EQ(duel.battle.PercentText(), "100%");
    duel.battle.UpdateDuration(50);
    EXPECT_TRUE(duel.battle.IsFinished());
    EXPECT_EQ(duel.battle.TimeMs, CDouble(120000));
    EXPECT_EQ(duel.battle.Player->BattleScore, CDouble(0));
}

TEST(CookingBattleTest, TheComputerCooksFirstActionComesOnTheFirstStep) {
    AutomaticDuel duel;
    // Switched off only after the constructor, whose setup ran with the automatic plan on.
    App::State->GameSettings->AutoBattle = false;
    duel.battle.UpdateDuration(50);
    EXPECT_EQ(duel.battle.CPU->CurrentAction, BattleAction::Manipulate);
    EXPECT_EQ(duel.battle.Player->CurrentAction, BattleAction::None);
    // Without the automatic plan the player stays on preparation; the computer cook's plan moves on to
    // cooking after its 66 levels of preparation (110 s of work over 1650 ms a level of each stage).
    for (int i = 0; i < 900; ++i)
        duel.battle.UpdateDuration(50);
    // 901 steps have passed, 45050 ms of the 120000, so the duel is still under way when the
    // stages are read.
    EXPECT_EQ(duel.battle.Player->CurrentWork, CookingWorks::Preparation);
    EXPECT_EQ(duel.battle.CPU->CurrentWork, CookingWorks::Cooking);
}

TEST(CookingBattleTest, TheAutomaticActionAimsAtTheOpponentsMostAdvancedStage) {
    struct Case {
        double preparation, cooking, presentation;
        BattleAction expected;
    };
    // A tie of 3 and 3 goes to the earlier stage, and cooking needs the higher level (3 against 2)
    // to draw Taunt. Presentation outranks both once begun: level 1 wins over a preparation of 9.
    const Case cases[] = {{0, 0, 0, BattleAction::Manipulate},
                          {3, 3, 0, BattleAction::Manipulate},
                          {2, 3, 0, BattleAction::Taunt},
                          {9, 0, 1, BattleAction::Demotivate}};
    for (const Case& c : cases) {
        // A new duel for each case, because the computer cook picks its first action on the first
        // step.
        AutomaticDuel duel;
        Cook& player = *duel.battle.Player;
        // The same stage in every case, so the differing actions can come only from the levels.
        player.CurrentWork = CookingWorks::Presentation;
        player.PreparationLevel = c.preparation;
        player.CookingLevel = c.cooking;
        player.PresentationLevel = c.presentation;
        player.BattleFinished = true;  // holds the levels still
        duel.battle.UpdateDuration(50);
        EXPECT_EQ(duel.battle.CPU->CurrentAction, c.expected) << c.preparation << c.cooking << c.presentation;
    }
}

}  // namespace
