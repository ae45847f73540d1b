// What the duels give: area wins, challenger wins, the random ingredient, the challengers, the best
// dish and the comparison with the next opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Names.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Themes.h"
#include "model/progression/Upgrades.h"
#include "tests/core/BattleGame.h"
#include "tests/model/progression/DuelFixtures.h"
#include "tests/support/FakeRandom.h"
#include "ui/framework/UiMain.h"

namespace {

// Compares shared pointers, so it asks whether this very recipe object is in the list. A copy with
// the same name, ingredients and ids would not be found, which lets the tests tell a dish handed
// over from one rebuilt.
bool HasRecipe(const GameState& state, const std::shared_ptr<Recipe>& recipe) {
    return std::find(state.Recipes.begin(), state.Recipes.end(), recipe) != state.Recipes.end();
}

// Follows one area win through all it touches: the report text, the area, the staff, the player,
// the statistics and the next screen action. Owner and dish are fetched before AddBattleWon, so
// the later checks do not depend on what the win leaves in area->Owner.
TEST(GameStateBattles, AnAreaWinTakesTheAreaItsOwnerAndTheOwnersDish) {
    BattleGame g;
    GameState& state = g.State();
    const std::shared_ptr<Area> area = state.Areas->AllAreas.front();
    const std::shared_ptr<Cook> owner = area->Owner;
    ASSERT_EQ(owner->Name(), "John Doe");
    const std::shared_ptr<Recipe> dish = owner->CpuBattleRecipe;
    // Preparation and the work timer get values above zero here because the win has to put both
    // back to 0; left at zero, those two checks would pass without any reset.
    g.Player().Preparation = 80;
    state.TotalWorkTimer = 20000;
    const CDouble medals = state.Upgrades->CookingMedals;
    // The expected total is worked out before the win: the secrets gained so far plus those the
    // dish brings. Adding dish->Secrets afterwards would tie the check to whatever the win does to
    // the dish.
    const CDouble secrets = state.Statistic->SecretsGainedTotal + dish->Secrets;

    const std::string text = state.AddBattleWon(owner, area);

    EXPECT_EQ(text,
              "\nYou are now the owner of Appleton and can sell food in its restaurant.\nYou gained 1 fame!\n"
              "John Doe will now work for you.\n"
              // the empty medal text leaves its line blank
              "\nYou received the cooking recipe for Apple Juice!");
    EXPECT_TRUE(area->IsPlayerProperty);
    // The former owner has to be at the front of the cooks, not merely somewhere in the list.
    EXPECT_EQ(area->Restaurant->Staff->Cooks.front(), owner);
    EXPECT_EQ(state.Statistic->TotalWins, CDouble(1));
    EXPECT_EQ(state.Statistic->WeeklyWonDuels, CDouble(1));
    EXPECT_EQ(g.Player().BattlesWon, CDouble(1));
    EXPECT_EQ(g.Player().Preparation, CDouble(0));
    EXPECT_EQ(g.Player().Fame, CDouble(1));  // 3 / 5, whole, + 1
    EXPECT_EQ(state.Upgrades->CookingMedals, medals) << "a win against a Doe pays no medal";
    EXPECT_TRUE(HasRecipe(state, dish));
    EXPECT_EQ(state.Statistic->SecretsGainedTotal, secrets);
    EXPECT_EQ(state.Statistic->HighestAreaOwned, CDouble(1));
    EXPECT_EQ(state.TotalWorkTimer, CDouble(0));
    // The argument 1 matches the one area owned after this win. Ingredients are compared by Type,
    // so it does not matter which object the game put in the list.
    const Ingredients reward = Ingredient::RewardAfterWin(1);
    EXPECT_TRUE(std::any_of(state.Ingredients.begin(), state.Ingredients.end(),
                            [reward](const auto& owned) { return owned->Type == reward; }));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
}

// Fame gained is a fifth of the opponent's fame, rounded down, plus 1: 3 gives 0 + 1, 5 gives 1 +
// 1 and 24 gives 4 + 1. The medal is withheld whatever the case of "Doe", and also where a longer
// name such as "Doerte" begins with it.
TEST(GameStateBattles, FameGrowsWithTheOpponentsAndNoDoeGivesAMedal) {
    struct Case {
        const char* name;
        double fame;
        double gained;
        bool medal;
    };
    const Case cases[] = {{"Granny Pip", 3, 1, true},
                          {"John Doe", 24, 5, false},
                          {"jane DOE", 0, 1, false},
                          {"Doerte Brand", 5, 2, false}};
    for (const Case& c : cases) {
        // A new game for each opponent keeps the gains apart. The player's fame is compared with
        // the gain itself, so it has to start at 0.
        BattleGame g;
        GameState& state = g.State();
        auto opponent = EvenCook(c.name, 5);
        opponent->Fame = c.fame;
        const CDouble medals = state.Upgrades->CookingMedals;
        const std::string text = state.AddBattleWon(opponent, state.Areas->AllAreas.front());
        EXPECT_EQ(g.Player().Fame, CDouble(c.gained)) << c.name;
        EXPECT_EQ(state.Upgrades->CookingMedals, medals + CDouble(c.medal ? 1 : 0)) << c.name;
        EXPECT_EQ(text.find("cooking medal") != std::string::npos, c.medal) << c.name;
        EXPECT_NE(text.find(std::string(c.name) + " will now work for you.\n"), std::string::npos) << c.name;
    }
}

// Starts from the one case where the dish joins and then spoils a single condition per row, so a
// failing row names the condition that broke. The list size is checked beside HasRecipe to catch a
// dish added as a different object.
TEST(GameStateBattles, TheOpponentsDishJoinsOnlyForANewHighestAreaOutsideTheChallenges) {
    struct Case {
        const char* what;
        double highestArea, completedCCs, completedPPCs;
        bool playerKnowsTheDish;
        bool joins;
    };
    const Case cases[] = {
        {"a new highest area", 0, 0, 0, false, true},
        {"an area already passed", 1, 0, 0, false, false},
        {"in a challengers challenge", 0, 2, 0, false, false},
        {"in a pupil's pupil challenge", 0, 0, 1, false, false},
        {"a dish the player has", 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        BattleGame g;
        GameState& state = g.State();
        Statistics& stats = *state.Statistic;
        // The area won is the first one owned, which makes 1 the new count. Against a highest of 0
        // that is a record; against 1 it is not, and the dish stays out.
        stats.HighestAreaOwned = c.highestArea;
        stats.CompletedCCs = c.completedCCs;
        stats.CompletedPPCs = c.completedPPCs;
        const std::shared_ptr<Area> area = state.Areas->AllAreas.front();
        const std::shared_ptr<Recipe> dish = area->Owner->CpuBattleRecipe;
        dish->Id2 = 444;
        // Whether the player has the dish is decided by Id2, not by the object: two different
        // recipes sharing 444 count as the same dish. Both ids are set before the list size is
        // noted and the duel is won.
        if (c.playerKnowsTheDish) state.Recipes.front()->Id2 = 444;
        const size_t recipes = state.Recipes.size();
        const std::string text = state.AddBattleWon(area->Owner, area);
        EXPECT_EQ(HasRecipe(state, dish), c.joins) << c.what;
        EXPECT_EQ(state.Recipes.size(), recipes + (c.joins ? 1 : 0)) << c.what;
        EXPECT_EQ(text.find("cooking recipe") != std::string::npos, c.joins) << c.what;
        // The challenges' counts are conditions here, never changed.
        EXPECT_EQ(stats.CompletedCCs, CDouble(c.completedCCs)) << c.what;
        EXPECT_EQ(stats.CompletedPPCs, CDouble(c.completedPPCs)) << c.what;
    }

    // An owner without a signature dish gives the area and nothing more.
    BattleGame g;
    const std::shared_ptr<Area> area = g.State().Areas->AllAreas.front();
    // A null signature dish is a valid state for an owner: AddBattleWon has to hand over the area
    // without reading the recipe.
    area->Owner->CpuBattleRecipe = nullptr;
    const size_t recipes = g.State().Recipes.size();
    g.State().AddBattleWon(area->Owner, area);
    EXPECT_TRUE(area->IsPlayerProperty);
    EXPECT_EQ(g.State().Recipes.size(), recipes);
}

// A challenger worth 40 fame and 150 experience, fought at difficulty 2 for a base of 1000 and two
// medals; the player can learn up to 50 experience from it.
struct ChallengerWin {
    // Runs after the members below are initialised, so the game and the challenger exist by now.
    // Money and medals are noted last; a test that changes either of them by hand before Reward
    // would see its own change counted as a gain.
    ChallengerWin() {
        g.Player().Intelligence = 100;
        challenger->Fame = 40;
        challenger->Experience = 150;
        GameState& state = g.State();
        state.CurrentChallengerDifficulty = 2;
        state.ChallengerBaseCost = 1000;
        state.ChallengerMedalCost = 2;
        // Any value other than 0 would do: it makes the reset of the timer after a win visible.
        state.Statistic->ChallengerTimer = 99999;
        money = state.Money;
        medals = state.Upgrades->CookingMedals;
    }

    // Fights with the player's first recipe, so a test that needs a dish of a certain theme has to
    // change Recipes.front(). The value returned is the number of secrets gained; the other gains
    // are read from the state.
    CDouble Reward(double percent, bool isAutoBattle = false) {
        return g.State().GetChallengerReward(percent, g.State().Recipes.front(), challenger, isAutoBattle);
    }
    CDouble MoneyGained() { return g.State().Money - money; }
    CDouble MedalsGained() { return g.State().Upgrades->CookingMedals - medals; }

    // The order of these members matters, since they are initialised from top to bottom. The game
    // is built before the fake random takes over, so draws made while building it are not
    // recorded, and random has to exist before scopedRandom takes it. Destruction runs the other
    // way round, ending the replacement before the game goes.
    BattleGame g;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
    std::shared_ptr<Cook> challenger = EvenCook("Challenger", 10);
    CDouble money;
    CDouble medals;
};

// At 100 percent nothing is left to chance, so the fake random gets no values and must record no
// integer draw, not even for the choice of the next challenger theme.
TEST(GameStateBattles, AFullChallengerWinPaysItsStakesWithoutADraw) {
    ChallengerWin w;
    GameState& state = w.g.State();
    // A reference, so the checks below see the values after the win. The theme and the secrets
    // total are copied out first, as they would otherwise be compared with themselves.
    const Statistics& stats = *state.Statistic;
    const Themes nextTheme = stats.NextChallengerTheme;
    const CDouble secretsTotal = stats.SecretsGainedTotal;

    EXPECT_EQ(w.Reward(100), CDouble(3));
    EXPECT_EQ(w.MoneyGained(), CDouble(3000));  // 1000 x (1 + 2)
    EXPECT_EQ(w.g.Player().Fame, CDouble(2));
    EXPECT_EQ(w.MedalsGained(), CDouble(2));
    EXPECT_EQ(w.g.Player().Experience, CDouble(50));
    EXPECT_EQ(stats.SecretsGainedThisRun, CDouble(3));
    EXPECT_EQ(stats.SecretsGainedTotal, secretsTotal + CDouble(3));
    EXPECT_EQ(stats.TotalWins, CDouble(1));
    EXPECT_EQ(stats.WeeklyWonDuels, CDouble(1));
    EXPECT_EQ(stats.ChallengerWins, CDouble(1));
    EXPECT_EQ(stats.ChallengersDefeated, CDouble(1));
    EXPECT_EQ(stats.StrongestChallengerDefeated, CDouble(2));
    EXPECT_EQ(stats.ChallengerTimer, CDouble(0));
    EXPECT_NE(stats.NextChallengerTheme, nextTheme);
    EXPECT_TRUE(w.random->intCalls.empty());

    // The stake grows with the difficulty up to 21 times the base.
    ChallengerWin hard;
    // The growth stops at 20 steps: difficulty 30 pays 1000 x (1 + 20) = 21000, where an unlimited
    // stake would pay 31000.
    hard.g.State().CurrentChallengerDifficulty = 30;
    hard.Reward(100);
    EXPECT_EQ(hard.MoneyGained(), CDouble(21000));
}

// A duel lost earlier (a screenless one while the game was away) is no longer the last one once a duel
// is won, whichever kind: the main screen must not follow a won duel with the notice of a lost one.
TEST(GameStateBattles, EveryWinEndsTheLastDuelLost) {
    // Each entry wins through its own path: AddBattleWon for an area, GetChallengerReward on the
    // battle screen, and the same call as an automatic fight at 40 percent. A new way to win a
    // duel belongs in this list.
    const struct {
        const char* name;
        std::function<void(ChallengerWin&)> win;
    } wins[] = {
        {"an area duel",
         [](ChallengerWin& w) {
             const std::shared_ptr<Area> area = w.g.State().Areas->AllAreas.front();
             w.g.State().AddBattleWon(area->Owner, area);
         }},
        {"a challenger duel", [](ChallengerWin& w) { w.Reward(100); }},
        {"an automatic challenger fight", [](ChallengerWin& w) { w.Reward(40, true); }},
    };
    for (const auto& c : wins) {
        SCOPED_TRACE(c.name);
        ChallengerWin w;
        // Set to true first, because a flag that began as false would pass even if the win did not
        // touch it.
        w.g.State().LastBattleLost = true;
        c.win(w);
        EXPECT_FALSE(w.g.State().LastBattleLost);
    }
}

// Secrets and medals are kept whole or lost whole, when their draw is below the percentage: at 40
// percent a 39 keeps them and a 40 loses them. Money, fame and experience take no draw and shrink
// in proportion: 3000 x 0.4 = 1200, 2 x 0.4 = 0.8 and 50 x 0.4 = 20.
TEST(GameStateBattles, BelowFullPercentSecretsAndMedalsEachSurviveTheirDraw) {
    struct Case {
        int secretsDraw, medalsDraw;
        double secrets, medals;
    };
    const Case cases[] = {{39, 39, 3, 2}, {40, 0, 0, 2}, {0, 40, 3, 0}, {99, 99, 0, 0}};
    for (const Case& c : cases) {
        ChallengerWin w;
        // The order is part of the contract: the first draw decides the secrets, the second the
        // medals. The uneven rows {40, 0} and {0, 40} would fail if the two were swapped.
        w.random->ints = {c.secretsDraw, c.medalsDraw};
        EXPECT_EQ(w.Reward(40), CDouble(c.secrets)) << c.secretsDraw << " " << c.medalsDraw;
        EXPECT_EQ(w.MedalsGained(), CDouble(c.medals)) << c.secretsDraw << " " << c.medalsDraw;
        EXPECT_EQ(w.MoneyGained(), CDouble(1200));
        EXPECT_EQ(w.g.Player().Fame, CDouble(0.8));
        EXPECT_EQ(w.g.Player().Experience, CDouble(20));
    }
}

// Ten percent per completed challenge, with full hundreds paid out for sure. A draw equal to the
// remaining chance still wins here, unlike the draws for secrets and medals, so at 10 completed
// the chance left is 0 and a draw of 0 gives a second extra medal.
TEST(GameStateBattles, CompletedChallengerChallengesAddMedals) {
    struct Case {
        double completed;
        int draw;
        double extra;
    };
    // 3 completed: one more medal when 30 >= the draw; 12 completed: one sure, one more when 20 >= it.
    const Case cases[] = {{3, 30, 1}, {3, 31, 0}, {12, 20, 2}, {12, 21, 1}, {10, 99, 1}, {10, 0, 2}};
    for (const Case& c : cases) {
        ChallengerWin w;
        w.g.State().Statistic->CompletedCCs = c.completed;
        w.random->ints = {c.draw};
        w.Reward(100);
        EXPECT_EQ(w.MedalsGained(), CDouble(2 + c.extra)) << c.completed << " " << c.draw;
        // The win is at 100 percent, so this single draw belongs to the extra medal. It is made
        // even when the remaining chance is 0.
        EXPECT_EQ(w.random->intCalls.size(), 1u);
    }
}

// The first two rows count, through the main theme and through the secondary one. The others fail
// on one point each: a difficulty below 1, an automatic fight, a dish without the theme.
TEST(GameStateBattles, ADuelOfTheChallengersChallengeThemeCountsOnlyOnTheBattleScreen) {
    struct Case {
        Themes theme, secondary;
        double difficulty;
        bool isAutoBattle;
        double won;
    };
    // With no theme won yet the challenge asks for a Drink from a difficulty of 1 on.
    const Case cases[] = {{Themes::Drink, Themes::None, 1, false, 1},
                          {Themes::Egg, Themes::Drink, 3, false, 1},
                          {Themes::Drink, Themes::None, 0, false, 0},
                          {Themes::Drink, Themes::None, 1, true, 0},
                          {Themes::Egg, Themes::None, 1, false, 0}};
    for (const Case& c : cases) {
        ChallengerWin w;
        Statistics& stats = *w.g.State().Statistic;
        stats.CurrentChallenge = ChallengeType::ChallengerChallenge;
        // The table is written for Drink. Should the challenge start with another theme, the test
        // stops here instead of reporting misleading counts.
        ASSERT_EQ(stats.NextCCTheme(), Themes::Drink);
        w.g.State().CurrentChallengerDifficulty = c.difficulty;
        auto recipe = w.g.State().Recipes.front();
        recipe->Theme = c.theme;
        recipe->ThemeSecondary = c.secondary;
        w.Reward(100, c.isAutoBattle);
        EXPECT_EQ(stats.CCThemesWon, CDouble(c.won)) << ToString(c.theme) << " " << c.difficulty;
    }
}

// The maximum is a threshold checked before the gain, not a cap on the sum: from 99 the full 3 are
// still paid and the run ends at 102, while from 100 nothing is added. The money is paid in both
// cases.
TEST(GameStateBattles, SecretsStopOnceTheRunsMaximumIsReached) {
    struct Case {
        double gainedBefore;
        double result;
        double gainedAfter;
    };
    const Case cases[] = {{99, 3, 102}, {100, 0, 100}};
    for (const Case& c : cases) {
        ChallengerWin w;
        Statistics& stats = *w.g.State().Statistic;
        stats.SecretsGainedThisRun = c.gainedBefore;
        EXPECT_EQ(w.Reward(100), CDouble(c.result));
        EXPECT_EQ(stats.SecretsGainedThisRun, CDouble(c.gainedAfter));
        EXPECT_EQ(w.MoneyGained(), CDouble(3000));
    }
}

TEST(GameStateBattles, ARandomIngredientIsOneNotOwnedAndNotWonInAreaDuels) {
    BattleGame g;
    GameState& state = g.State();
    auto random = std::make_shared<FakeRandom>();
    ScopedRandom scoped(random);
    random->ints = {2};
    // A copy of the list, since the call below appends to state.Ingredients and the candidates
    // have to be worked out from what was owned before.
    const std::vector<std::shared_ptr<Ingredient>> before = state.Ingredients;
    state.AddRandomIngredient();

    ASSERT_NE(state.NewlyAddedIngredient, nullptr);
    ASSERT_EQ(random->intCalls.size(), 1u);
    std::vector<std::shared_ptr<Ingredient>> candidates;
    // Rebuilds the candidates in the order of Ingredient::All. The drawn 2 is an index into that
    // filtered list, so the test also holds the method to this order.
    for (const auto& entry : Ingredient::All) {
        const bool owned = std::any_of(before.begin(), before.end(),
                                       [&](const auto& mine) { return mine->Type == entry->Type; });
        if (!owned && !Ingredient::IsAreaIngredient(entry->Type)) candidates.push_back(entry);
    }
    EXPECT_EQ(random->intCalls[0], std::make_pair(0, static_cast<int32_t>(candidates.size())));
    // Pointer comparison: the shared catalogue entry itself is added and announced, not a copy of
    // it.
    EXPECT_EQ(state.NewlyAddedIngredient, candidates[2]);
    EXPECT_EQ(state.Ingredients.back(), candidates[2]);
    EXPECT_EQ(state.Ingredients.size(), before.size() + 1);
}

// Covers two ways to run out of candidates: all but the area ingredients owned, and everything
// owned. Both must end without a draw, since there is nothing to choose from.
TEST(GameStateBattles, NoRandomIngredientIsLeftWhenOnlyAreaIngredientsAreMissing) {
    for (bool everything : {false, true}) {
        BattleGame g;
        GameState& state = g.State();
        state.Ingredients.clear();
        for (const auto& entry : Ingredient::All) {
            if (everything || !Ingredient::IsAreaIngredient(entry->Type)) state.Ingredients.push_back(entry);
        }
        // Left over from an earlier find, as it were: the call has to clear it, or the old
        // ingredient would be announced again.
        state.NewlyAddedIngredient = Ingredient::All.front();
        auto random = std::make_shared<FakeRandom>();
        ScopedRandom scoped(random);
        const size_t owned = state.Ingredients.size();
        state.AddRandomIngredient();
        EXPECT_EQ(state.NewlyAddedIngredient, nullptr) << everything;
        EXPECT_EQ(state.Ingredients.size(), owned) << everything;
        EXPECT_TRUE(random->intCalls.empty()) << everything;
    }
}

// A player of stats 10 to 70, fame 20 and experience 5, against challengers of difficulty 2.
struct Challengers {
    Challengers() {
        Cook& p = g.Player();
        p.Speed = 10, p.Precision = 20, p.Sense = 30, p.Instinct = 40, p.Taste = 50, p.Intelligence = 60;
        p.Idea = 70, p.Fame = 20, p.Experience = 5;
        g.State().Statistic->ChallengerDifficulty = 2;
    }

    // Compares with the player's stats at the time of the call, so after a change to the player
    // the challengers must be rescaled first. The tolerant comparison is needed because factors
    // such as 1.2 + 0.1 x i are not exact in binary.
    static void ExpectScaled(const Cook& challenger, const Cook& p, double f) {
        EXPECT_DOUBLE_EQ(challenger.Speed.Value(), p.Speed.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Precision.Value(), p.Precision.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Sense.Value(), p.Sense.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Instinct.Value(), p.Instinct.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Taste.Value(), p.Taste.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Intelligence.Value(), p.Intelligence.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Idea.Value(), p.Idea.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Fame.Value(), p.Fame.Value() * f);
        EXPECT_DOUBLE_EQ(challenger.Experience.Value(), p.Experience.Value() * f);
    }

    BattleGame g;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
};

TEST(GameStateBattles, NewChallengersAreTheStrongerTheLaterTheyCome) {
    Challengers c;
    GameState& state = c.g.State();
    // Names: the first and third keep their male name; the second draws above 50 and is a woman.
    c.random->ints = {4, 50, 5, 51, 6, 7, 0};
    state.InitChallengers();
    ASSERT_EQ(state.Challengers.size(), 3u);
    EXPECT_EQ(state.Challengers[0]->Name(), Names::Males[4]);
    EXPECT_EQ(state.Challengers[0]->Sex, Gender::Male);
    EXPECT_EQ(state.Challengers[1]->Name(), Names::Females[6]);
    EXPECT_EQ(state.Challengers[1]->Sex, Gender::Female);
    EXPECT_EQ(state.Challengers[2]->Name(), Names::Males[7]);
    for (size_t i = 0; i < 3; ++i) {
        Challengers::ExpectScaled(*state.Challengers[i], c.g.Player(), 1.2 + 0.1 * static_cast<double>(i));
        // The player cooks no Drink, the next challenger theme.
        EXPECT_EQ(state.Challengers[i]->ChallengerBattleTheme, Themes::None);
    }

    // Rescaled from the player again, a little weaker, keeping names and themes; no draw.
    c.g.Player().Speed = 100;
    // Set by hand to a theme the first call did not give, so that keeping it differs from choosing
    // it anew.
    state.Challengers[1]->ChallengerBattleTheme = Themes::Fish;
    const size_t draws = c.random->intCalls.size();
    // With challengers already in the list the call takes the other path and rescales them. The
    // base is the player, not the old challenger: with Speed now 100 the second one gets 100 x
    // 1.25 = 125, whatever it had before.
    state.InitChallengers();
    EXPECT_EQ(c.random->intCalls.size(), draws);
    EXPECT_EQ(state.Challengers[1]->Name(), Names::Females[6]);
    EXPECT_EQ(state.Challengers[1]->ChallengerBattleTheme, Themes::Fish);
    for (size_t i = 0; i < 3; ++i)
        Challengers::ExpectScaled(*state.Challengers[i], c.g.Player(), 1.15 + 0.1 * static_cast<double>(i));
}

// Without the challenge all three ask for the next challenger theme, which the player can cook
// here. In the challenge one of them departs from it: with 2 completed the difficulty sought is 3,
// and as the series starts at 2 that is the second challenger.
TEST(GameStateBattles, ChallengersTakeTheThemeThePlayerCooksOrTheChallengesTheme) {
    Challengers c;
    GameState& state = c.g.State();
    state.Statistic->NextChallengerTheme = Themes::Egg;
    state.InitChallengers();
    for (const auto& challenger : state.Challengers)
        EXPECT_EQ(challenger->ChallengerBattleTheme, Themes::Egg);

    // In the challengers challenge the challenger of difficulty completed + 1 asks for its theme.
    state.Challengers.clear();
    state.Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
    state.Statistic->CompletedCCs = 2;
    state.Statistic->CCThemesWon = 4;
    state.InitChallengers();
    EXPECT_EQ(state.Challengers[0]->ChallengerBattleTheme, Themes::Egg);
    EXPECT_EQ(state.Challengers[1]->ChallengerBattleTheme, state.Statistic->NextCCTheme());
    EXPECT_EQ(state.Challengers[2]->ChallengerBattleTheme, Themes::Egg);
}

TEST(GameStateBattles, TheBestRecipeFitsTheThemeAndHoldsNoMandragora) {
    ScopedGame game;
    GameState& state = *App::State;
    auto withMandragora =
        PlainDish("Poisoned fish", Themes::Fish, {PlainPortion(Ingredients::Salmon, 100, 1, 100)});
    withMandragora->Ingredients->push_back(PlainPortion(Ingredients::Mandragora, 10, 1, 100));
    auto rice = PlainDish("Rice with fish", Themes::Rice, {PlainPortion(Ingredients::Rice, 100, 1, 50)});
    rice->ThemeSecondary = Themes::Fish;
    auto fish = PlainDish("Fish", Themes::Fish, {PlainPortion(Ingredients::Salmon, 100, 1, 40)});
    auto egg = PlainDish("Egg", Themes::Egg, {PlainPortion(Ingredients::Egg, 100, 1, 60)});
    // The Mandragora dish has the highest quality and stands first, so both a choice by quality
    // alone and a choice of the first match would return it and fail.
    state.Recipes = {withMandragora, fish, rice, egg};
    struct Case {
        Themes theme;
        bool secondaryUnlocked;
        std::shared_ptr<Recipe> expected;
    };
    // For Fish the plain fish of quality 40 wins until secondary themes count; then the rice of 50
    // beats it. With no theme asked, or one that no dish has, as with Meat, the choice falls back
    // to the best of all dishes without Mandragora, the egg of 60.
    const Case cases[] = {{Themes::Fish, false, fish},
                          {Themes::Fish, true, rice},
                          {Themes::None, false, egg},
                          {Themes::Meat, false, egg},
                          {Themes::Egg, false, egg}};
    for (const Case& c : cases) {
        state.Upgrades->HasSecondaryTheme = c.secondaryUnlocked;
        EXPECT_EQ(state.GetBestRecipe(c.theme), c.expected) << ToString(c.theme) << c.secondaryUnlocked;
    }
    // Once both dishes hold Mandragora the exclusion gives way, and the better one is returned:
    // 100 against 40. A null result is left for an empty list.
    state.Recipes = {fish, withMandragora};
    fish->Ingredients->push_back(PlainPortion(Ingredients::Mandragora, 10, 1, 40));
    EXPECT_EQ(state.GetBestRecipe(Themes::Egg), withMandragora);
    state.Recipes.clear();
    EXPECT_EQ(state.GetBestRecipe(Themes::None), nullptr);
}

// The result is the player's dish divided by the model, so above 1 means the player is ahead.
// Research strengthens the model: 16 / 12.1 is about 1.32, and 16 / 14.2 about 1.13.
TEST(GameStateBattles, TheBestFittingDishIsComparedWithAModelOfTheNextOpponents) {
    BattleGame g;
    GameState& state = g.State();
    // Appleton, asked here for a Drink; the model of its owner's dish is one apple of quality 21.
    state.Areas->AllAreas.front()->BattleTheme = Themes::Drink;
    auto drink = PlainDish("Juice", Themes::Drink, {PlainPortion(Ingredients::Apple, 100, 1, 60)});
    state.Recipes = {drink};
    EXPECT_NEAR(state.CompareRecipesToNextOpponent().Value(), 16 / 12.1, 1e-9);
    // Three wins research the model: levels 5 x (3 - 1).
    g.Player().BattlesWon = 3;
    EXPECT_NEAR(state.CompareRecipesToNextOpponent().Value(), 16 / 14.2, 1e-9);
    // A secondary theme counts here without the upgrade; no fitting dish compares as 0.
    drink->Theme = Themes::Fruit;
    // Drink moves from the main to the secondary theme while the three wins stay in place, so the
    // ratio has to be the same as before.
    drink->ThemeSecondary = Themes::Drink;
    EXPECT_NEAR(state.CompareRecipesToNextOpponent().Value(), 16 / 14.2, 1e-9);
    drink->ThemeSecondary = Themes::None;
    EXPECT_EQ(state.CompareRecipesToNextOpponent(), CDouble(0));
}

// Income is scaled from the run's average: 6000 in 3600000 ms, one hour, makes 3000 in half an
// hour. A time of 0 would divide by zero, and -100 over -5 would come out as a large positive
// income; both give 0 instead.
TEST(GameStateBattles, TheIncomeOfHalfAnHourIsNoneWhileNoTimeOfTheRunHasPassed) {
    struct Case {
        double moneySinceRetirement;
        double timePlayedThisRun;
        double expected;
    };
    const Case cases[] = {{0, 0, 0}, {5000, 0, 0}, {6000, 3600000, 3000}, {-100, -5, 0}};
    for (const Case& c : cases) {
        ScopedGame game;
        GameState& state = *App::State;
        state.MoneySinceRetirement = c.moneySinceRetirement;
        state.Statistic->TimePlayedThisRun = c.timePlayedThisRun;
        EXPECT_EQ(state.MoneyEarnedLast30Min(), CDouble(c.expected)) << c.moneySinceRetirement;
    }
}

}  // namespace
