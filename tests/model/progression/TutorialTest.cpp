/*
 * Checks the tutorial's goals from three sides: how they are written to and read from a record,
 * what text they show, and when they count as reached and get paid. The record tests build a
 * Tutorial or Goal straight from strings. The reward tests run in a new game held by the fixture:
 * a helper or lambda changes the game state, CheckIfReached judges it, and GetReward pays and
 * leaves its message in UiMain::PendingToast. Snapshots of the player's holdings before and after
 * show what was paid. Game state and toast are global, so the order of calls within a test
 * matters.
 */
#include "model/progression/Tutorial.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <ostream>

#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/Goal.h"
#include "model/progression/Upgrades.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/ScopedGame.h"

namespace {

// Joins `count` goal records with '&', the separator of the saved list. The types run through 0 to
// 9 and then start over, so a count of 12 ends with types 0 and 1 again. A count of 0 gives an
// empty string.
std::string GoalRecords(int count, bool reached) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        Goal goal;
        goal.Type = static_cast<Goals>(i % 10);
        goal.Reached = reached;
        if (i > 0) list += "&";
        list += goal.Serialize();
    }
    return list;
}

TEST(TutorialTest, NewTutorialHasTenUnreachedGoalsInOrder) {
    Tutorial tutorial;
    // An ASSERT, because the loop below indexes ten goals and would read past the end of a shorter
    // list.
    ASSERT_EQ(tutorial.Goals.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        // The position in the list equals the number of the goal type, so code and records may
        // rely on either.
        EXPECT_EQ(static_cast<size_t>(tutorial.Goals[i]->Type), i);
        EXPECT_FALSE(tutorial.Goals[i]->Reached);
    }
    EXPECT_FALSE(tutorial.AllGoalsReached);
    EXPECT_FALSE(tutorial.InitialShown);
}

// Neighbouring flags get opposite values, so two slots swapped in writing or in reading would show
// up. The record, the fields read back and the record written again are all compared.
TEST(TutorialTest, EveryFieldKeepsItsSlot) {
    Tutorial tutorial;
    tutorial.InitialShown = true;
    tutorial.FirstWinShown = false;
    tutorial.ResearchUnlockedShown = true;
    tutorial.MagicUnlockedShown = false;
    tutorial.JaneDefeatedShown = true;
    tutorial.BattleShown = false;
    tutorial.DefeatShown = true;
    tutorial.FreeArea30TokenReceived = false;
    tutorial.NewRecipeTutorialShown = true;
    tutorial.Goals[0]->Reached = true;
    tutorial.Goals[3]->Reached = true;
    tutorial.AllGoalsReached = true;

    std::string record = tutorial.Serialize();
    // The expected list comes from the same list writer the record format uses, so the next check
    // pins where the goals stand in the record, while the single goal after it pins how one is
    // written.
    std::string goals = Conv::ListToString(tutorial.Goals);
    // Nine flags come first, then the goal list, then AllGoalsReached as the last slot.
    EXPECT_EQ(RecordBody(record), "1;0;1;0;1;0;1;0;1;" + goals + ";1;");
    // A goal is its type number followed by its reached flag: type 3, reached, gives "3;1;".
    EXPECT_EQ(RecordBody(tutorial.Goals[3]->Serialize()), "3;1;");

    Tutorial read(record);
    EXPECT_TRUE(read.InitialShown);
    EXPECT_FALSE(read.FirstWinShown);
    EXPECT_TRUE(read.ResearchUnlockedShown);
    EXPECT_FALSE(read.MagicUnlockedShown);
    EXPECT_TRUE(read.JaneDefeatedShown);
    EXPECT_FALSE(read.BattleShown);
    EXPECT_TRUE(read.DefeatShown);
    EXPECT_FALSE(read.FreeArea30TokenReceived);
    EXPECT_TRUE(read.NewRecipeTutorialShown);
    ASSERT_EQ(read.Goals.size(), 10u);
    EXPECT_TRUE(read.Goals[0]->Reached);
    EXPECT_FALSE(read.Goals[1]->Reached);
    EXPECT_TRUE(read.Goals[3]->Reached);
    EXPECT_EQ(read.Goals[9]->Type, Goals::Upgrade);
    EXPECT_TRUE(read.AllGoalsReached);
    EXPECT_EQ(read.Serialize(), record);
}

// A saved list with fewer than ten goals is dropped as a whole and replaced by ten new ones. With
// nine reached goals in the record, the first goal comes back unreached, which shows that nothing
// of the short list was kept.
TEST(TutorialTest, GoalListsOfFewerThanTenStartAgain) {
    struct Case {
        int goals;
        bool keptReached;
        size_t size;
    };
    // Ten is the smallest list that is kept. A longer one is not cut: 12 saved goals stay 12.
    const Case cases[] = {{0, false, 10}, {9, false, 10}, {10, true, 10}, {12, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        Tutorial read(RecordOf("1;0;0;0;0;0;0;0;0;" + GoalRecords(c.goals, true) + ";0;"));
        // The flags in front of the list survive even when the goals start again.
        EXPECT_TRUE(read.InitialShown);
        ASSERT_EQ(read.Goals.size(), c.size);
        EXPECT_EQ(read.Goals[0]->Reached, c.keptReached);
        EXPECT_EQ(read.Goals[0]->Type, Goals::Explore);
    }
}

TEST(TutorialTest, EmptyGoalItemsAreSkippedAndSavedOrderKept) {
    Goal upgrade;
    upgrade.Type = Goals::Upgrade;
    // Ten real goals with one gap in the middle and one at the end. Were the gaps counted as
    // items, the list would hold 12.
    std::string list = upgrade.Serialize() + "&&" + GoalRecords(9, false) + "&";
    Tutorial read(RecordOf(";;;;;;;;;" + list + ";;"));
    ASSERT_EQ(read.Goals.size(), 10u);
    // Upgrade has the highest type number of the ten yet stays in front: the goals are not sorted
    // by type on reading.
    EXPECT_EQ(read.Goals[0]->Type, Goals::Upgrade);
    EXPECT_EQ(read.Goals[1]->Type, Goals::Explore);

    Tutorial older(RecordOf("1;1;"));  // a record from before the goals
    EXPECT_TRUE(older.FirstWinShown);
    EXPECT_EQ(older.Goals.size(), 10u);
    EXPECT_FALSE(older.AllGoalsReached);
}

TEST(GoalTest, RecordNameAndDescription) {
    Goal goal;
    // A default goal has type 1, not type 0, which is Explore.
    EXPECT_EQ(goal.Type, Goals::FirstRestaurant);
    EXPECT_FALSE(goal.Reached);

    goal.Type = Goals::SecondRestaurant;
    goal.Reached = true;
    Goal read(goal.Serialize());
    EXPECT_EQ(read.Type, Goals::SecondRestaurant);
    EXPECT_TRUE(read.Reached);
    EXPECT_EQ(read.Name(), "Second Restaurant");

    struct Case {
        Goals type;
        const char* start;
        const char* reward;
    };
    const Case cases[] = {
        {Goals::Explore, "Go to areas, then click explore", "$ 100"},
        {Goals::HireStaff, "You can hire staff", "1 x Training Potion"},
        {Goals::Retirement, "The pupil area is now unlocked.", "Light Fairy, $ 5000"},
        {Goals::Upgrade, "The upgrades area is now unlocked.", "3 x Lucky Draw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        goal.Type = c.type;
        const std::string description = goal.Description();
        // With a start position of 0, rfind can only match at the very beginning, so this is a
        // "starts with" check.
        EXPECT_EQ(description.rfind(c.start, 0), 0u);
        const std::string tail = std::string("\n\nReward: ") + c.reward;
        // Sizes are unsigned: without this check, a description shorter than the tail would make
        // the subtraction below wrap around.
        ASSERT_GE(description.size(), tail.size());
        EXPECT_EQ(description.substr(description.size() - tail.size()), tail);
    }
    // One past the last known type: both the text and the reward are left empty, and only the
    // heading remains.
    goal.Type = static_cast<Goals>(10);
    EXPECT_EQ(goal.Description(), "\n\nReward: ");
}

// A new game as a new player starts it: nothing explored, owned, cooked, researched or fed yet.
class GoalRewardTest : public testing::Test {
protected:
    GoalRewardTest() {
        App::State->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
        state.Init();
        // The Feed goal is judged by the light fairy's cooldown, so a cooldown already running
        // would make it look reached before anything is fed.
        for (const auto& fairy : state.Fairies)
            fairy->FeedCoolDown = 0;
    }

    // First in map order, whether or not the player owns it. The list of areas must not be empty.
    Restaurant& FirstRestaurant() { return *state.Areas->AllAreas.front()->Restaurant; }
    // Marks the first `areas` areas as owned and leaves the others as they are, so it never takes
    // ownership away. The number must not exceed the size of the map.
    void Own(size_t areas) {
        for (size_t i = 0; i < areas; ++i)
            state.Areas->AllAreas[i]->IsPlayerProperty = true;
    }
    // Exactly `count` recipes, the starting ones first.
    void SetRecipes(size_t count) {
        if (state.Recipes.size() > count) state.Recipes.resize(count);
        while (state.Recipes.size() < count)
            state.Recipes.push_back(std::make_shared<Recipe>());
    }
    // Exactly `count` dishes on the first area's menu.
    void SetMenu(size_t count) {
        std::vector<std::shared_ptr<Recipe>>& menu = FirstRestaurant().Menu;
        if (menu.size() > count) menu.resize(count);
        while (menu.size() < count)
            menu.push_back(std::make_shared<Recipe>());
    }
    // Null if the game has no light fairy; a test that dereferences the result has to check it
    // first.
    std::shared_ptr<Fairy> LightFairy() {
        for (const auto& fairy : state.Fairies) {
            if (fairy->Type == FairyType::Light) return fairy;
        }
        return nullptr;
    }
    // A separate goal, not yet reached, so a condition can be tested without touching the goals of
    // the game's own tutorial.
    Goal GoalOf(Goals type) {
        Goal goal;
        goal.Type = type;
        return goal;
    }

    ScopedGame game;
    // Bound once to the object behind App::State, so a test must refill that object in place and
    // not swap it for another. ScopedGame stands above it because members are initialised in the
    // order of their declaration.
    GameState& state = *App::State;
};

// What the player holds that a goal's reward can change.
struct Holdings {
    // The order is part of the contract: HoldingsOf and the gains in the step table fill these
    // fields by position.
    double money, medals, gainedMedals, trainingPotions, researchPotions, luckyDraws;
    // Compares the doubles exactly, which works because the rewards are small whole amounts.
    bool operator==(const Holdings&) const = default;
};

Holdings HoldingsOf(const GameState& state) {
    const Upgrades& u = *state.Upgrades;
    return {state.Money.Value(),       u.CookingMedals.Value(),   u.TotalGainedCookingMedals.Value(),
            u.TrainingPotions.Value(), u.ResearchPotions.Value(), u.LuckyDraws.Value()};
}

// GoogleTest finds this function by the argument's type and uses it to print a failed comparison
// in words instead of raw bytes.
void PrintTo(const Holdings& h, std::ostream* os) {
    *os << "money " << h.money << ", medals " << h.medals << " (gained " << h.gainedMedals << "), potions "
        << h.trainingPotions << "/" << h.researchPotions << ", draws " << h.luckyDraws;
}

// All steps share one game and build on each other: the dishes and the waiter count only because
// an earlier step gave the player the first area. Moving a step can therefore break later ones.
TEST_F(GoalRewardTest, EveryGoalIsReachedInOrderAndRewardedOnce) {
    struct Step {
        Goals goal;
        std::function<void()> reach;
        Holdings gain;  // money, medals, medals counted as gained, training and research potions, draws
        const char* toast;
    };
    const Step steps[] = {
        {Goals::Explore, [&] { state.Player->Preparation = 100; }, {100, 0, 0, 0, 0, 0}, "$ 100"},
        {Goals::FirstRestaurant, [&] { Own(1); }, {500, 0, 0, 0, 0, 0}, "$ 500"},
        {Goals::MakeDish,
         [&] { SetRecipes(4); },
         {0, 1, 1, 0, 0, 0},
         "one Cooking Medal (You can use it after the tutorial for buying powerful rewards)"},
        {Goals::AddDish,
         [&] { SetMenu(4); },
         {0, 1, 1, 0, 0, 0},
         "one Cooking Medal (You can use it after the tutorial for buying powerful rewards)"},
        {Goals::HireStaff,
         [&] { FirstRestaurant().Staff->Waiters.push_back(std::make_shared<Waiter>()); },
         {0, 0, 0, 1, 0, 0},
         "one Training Potion"},
        {Goals::SecondRestaurant, [&] { Own(2); }, {0, 2, 2, 0, 0, 0}, "2 Cooking Medals"},
        {Goals::Research,
         [&] {
             // Both lines are needed, since a researched theme or a researched recipe alone does
             // not reach the goal.
             state.Themes.front()->Research->Level = 1;
             state.Recipes.front()->QualityResearch->Level = 1;
         },
         {0, 0, 0, 0, 1, 0},
         "one Research Potion"},
        {Goals::Retirement,
         [&] { state.Statistic->Pupils = 1; },
         {5000, 0, 0, 0, 0, 0},
         "$ 5000 and the light fairy"},
        {Goals::Feed,
         [&] { LightFairy()->FeedCoolDown = 3 * 3600000; },
         {0, 10, 10, 0, 0, 0},
         "10 Cooking Medals"},
        {Goals::Upgrade, [&] { state.Upgrades->Income = 125; }, {0, 0, 0, 0, 0, 3}, "3 Lucky Draws"},
    };
    // The Feed step dereferences this fairy inside its lambda, so a missing one has to stop the
    // test here.
    ASSERT_TRUE(LightFairy());
    Tutorial& tutorial = *state.Tutorial;
    ASSERT_EQ(tutorial.Goals.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        Goal& goal = *tutorial.Goals[i];
        SCOPED_TRACE(goal.Name());
        ASSERT_EQ(goal.Type, step.goal);
        // Not yet: asking for the reward only says so.
        EXPECT_FALSE(goal.CheckIfReached(state));
        Holdings before = HoldingsOf(state);
        goal.GetReward(state);
        EXPECT_EQ(UiMain::PendingToast, "The goal is not reached yet...");
        EXPECT_FALSE(goal.Reached);
        EXPECT_EQ(HoldingsOf(state), before);

        step.reach();
        // True means the reward is waiting to be taken, not just that the condition holds: once
        // Reached is set, the same call returns false.
        EXPECT_TRUE(goal.CheckIfReached(state));
        goal.GetReward(state);
        EXPECT_TRUE(goal.Reached);
        EXPECT_EQ(UiMain::PendingToast, std::string("You received ") + step.toast + "!");
        const Holdings& g = step.gain;
        // The whole set is compared, so a reward paid into a wrong field fails too. For
        // SecondRestaurant, medals and gained medals must both rise by 2 and the other four stay
        // put.
        EXPECT_EQ(HoldingsOf(state),
                  (Holdings{before.money + g.money, before.medals + g.medals,
                            before.gainedMedals + g.gainedMedals, before.trainingPotions + g.trainingPotions,
                            before.researchPotions + g.researchPotions, before.luckyDraws + g.luckyDraws}));

        // Taken: the condition still holds, but the reward is not paid again.
        before = HoldingsOf(state);
        EXPECT_FALSE(goal.CheckIfReached(state));
        goal.GetReward(state);
        EXPECT_EQ(UiMain::PendingToast, "The goal is not reached yet...");
        EXPECT_EQ(HoldingsOf(state), before);
    }
}

// Here every case starts from the same fresh game, unlike the step test, so each one arranges all
// it needs.
TEST_F(GoalRewardTest, ConditionsAtTheirEdges) {
    struct Case {
        const char* name;
        Goals goal;
        std::function<void()> arrange;
        bool reached;
    };
    const Case cases[] = {
        {"an owned area without preparation", Goals::Explore, [&] { Own(1); }, true},
        {"preparation 99.99", Goals::Explore, [&] { state.Player->Preparation = 99.99; }, false},
        {"preparation 100 at two decimals", Goals::Explore, [&] { state.Player->Preparation = 99.999; },
         true},
        {"three recipes", Goals::MakeDish, [&] { SetRecipes(3); }, false},
        {"four recipes", Goals::MakeDish, [&] { SetRecipes(4); }, true},
        {"four dishes on the menu of no owned restaurant", Goals::AddDish, [&] { SetMenu(4); }, false},
        {"three dishes on the first menu", Goals::AddDish,
         [&] {
             Own(1);
             SetMenu(3);
         },
         false},
        {"four dishes on the first menu", Goals::AddDish,
         [&] {
             Own(1);
             SetMenu(4);
         },
         true},
        {"only the player cooks", Goals::HireStaff,
         [&] {
             Own(1);
             // The player stands in the list of cooks, so one entry is no hired staff. The limit
             // is met by a second cook or by any waiter.
             FirstRestaurant().Staff->Cooks = {state.Player};
         },
         false},
        {"one hired waiter", Goals::HireStaff,
         [&] {
             Own(1);
             FirstRestaurant().Staff->Cooks = {state.Player};
             FirstRestaurant().Staff->Waiters.push_back(std::make_shared<Waiter>());
         },
         true},
        {"a second cook", Goals::HireStaff,
         [&] {
             Own(1);
             FirstRestaurant().Staff->Cooks = {state.Player, std::make_shared<Cook>()};
         },
         true},
        {"a waiter in a restaurant not owned", Goals::HireStaff,
         [&] { FirstRestaurant().Staff->Waiters.push_back(std::make_shared<Waiter>()); }, false},
        {"one owned area", Goals::SecondRestaurant, [&] { Own(1); }, false},
        // The first owned area in map order counts, wherever it lies, and any two owned areas.
        {"two owned areas apart", Goals::SecondRestaurant,
         [&] {
             state.Areas->AllAreas[1]->IsPlayerProperty = true;
             state.Areas->AllAreas[3]->IsPlayerProperty = true;
         },
         true},
        {"a waiter in the second area, the first one owned", Goals::HireStaff,
         [&] {
             // Both areas are owned, but only the staff of the first one is looked at. Its waiters
             // are cleared so that the single waiter in the second area is what the case tests.
             Own(2);
             FirstRestaurant().Staff->Cooks = {state.Player};
             FirstRestaurant().Staff->Waiters.clear();
             state.Areas->AllAreas[1]->Restaurant->Staff->Waiters.push_back(std::make_shared<Waiter>());
         },
         false},
        {"a waiter in the first owned area, the second of the map", Goals::HireStaff,
         [&] {
             // The first area of the map stays unowned, which makes the second one the first owned
             // area, and now its waiter counts.
             state.Areas->AllAreas[1]->IsPlayerProperty = true;
             state.Areas->AllAreas[1]->Restaurant->Staff->Waiters.push_back(std::make_shared<Waiter>());
         },
         true},
        {"a theme researched, no recipe", Goals::Research, [&] { state.Themes.front()->Research->Level = 1; },
         false},
        {"a recipe researched, no theme", Goals::Research,
         [&] { state.Recipes.front()->SpeedResearch->Level = 1; }, false},
        {"another fairy fed", Goals::Feed,
         [&] {
             for (const auto& fairy : state.Fairies) {
                 if (fairy->Type != FairyType::Light) fairy->FeedCoolDown = 1000;
             }
         },
         false},
        {"income 120", Goals::Upgrade, [&] { state.Upgrades->Income = 120; }, false},
        {"income 125", Goals::Upgrade, [&] { state.Upgrades->Income = 125; }, true},
    };
    // Taken once before any case runs; each case reloads it, so no change leaks into the next.
    const std::string fresh = state.Serialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *App::State = GameState(fresh);
        for (const auto& fairy : state.Fairies)
            fairy->FeedCoolDown = 0;
        // Runs after the reload and looks everything up through `state` at that moment. Pointers
        // to areas or recipes kept from before the reload could belong to the previous state.
        c.arrange();
        EXPECT_EQ(GoalOf(c.goal).CheckIfReached(state), c.reached);
    }

    // A goal of a newer game has no condition and no reward.
    Own(2);
    // With two owned areas and three pupils, several real goals would be met, so an unknown type
    // that fell through to one of their conditions would be noticed.
    state.Statistic->Pupils = 3;
    Goal unknown = GoalOf(static_cast<Goals>(10));
    const Holdings before = HoldingsOf(state);
    EXPECT_FALSE(unknown.CheckIfReached(state));
    unknown.GetReward(state);
    EXPECT_FALSE(unknown.Reached);
    EXPECT_EQ(UiMain::PendingToast, "The goal is not reached yet...");
    EXPECT_EQ(HoldingsOf(state), before);
}

}  // namespace
