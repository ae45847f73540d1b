#include "model/progression/Tutorial.h"

#include <gtest/gtest.h>

#include "model/progression/Goal.h"
#include "tests/model/progression/RecordText.h"

namespace {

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
    ASSERT_EQ(tutorial.Goals.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(static_cast<size_t>(tutorial.Goals[i]->Type), i);
        EXPECT_FALSE(tutorial.Goals[i]->Reached);
    }
    EXPECT_FALSE(tutorial.AllGoalsReached);
    EXPECT_FALSE(tutorial.InitialShown);
}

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
    std::string goals = Conv::ListToString(tutorial.Goals);
    EXPECT_EQ(RecordBody(record), "1;0;1;0;1;0;1;0;1;" + goals + ";1;");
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

TEST(TutorialTest, GoalListsOfFewerThanTenStartAgain) {
    struct Case {
        int goals;
        bool keptReached;
        size_t size;
    };
    const Case cases[] = {{0, false, 10}, {9, false, 10}, {10, true, 10}, {12, true, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals);
        Tutorial read(RecordOf("1;0;0;0;0;0;0;0;0;" + GoalRecords(c.goals, true) + ";0;"));
        EXPECT_TRUE(read.InitialShown);
        ASSERT_EQ(read.Goals.size(), c.size);
        EXPECT_EQ(read.Goals[0]->Reached, c.keptReached);
        EXPECT_EQ(read.Goals[0]->Type, Goals::Explore);
    }
}

TEST(TutorialTest, EmptyGoalItemsAreSkippedAndSavedOrderKept) {
    Goal upgrade;
    upgrade.Type = Goals::Upgrade;
    std::string list = upgrade.Serialize() + "&&" + GoalRecords(9, false) + "&";
    Tutorial read(RecordOf(";;;;;;;;;" + list + ";;"));
    ASSERT_EQ(read.Goals.size(), 10u);
    EXPECT_EQ(read.Goals[0]->Type, Goals::Upgrade);
    EXPECT_EQ(read.Goals[1]->Type, Goals::Explore);

    Tutorial older(RecordOf("1;1;"));  // a record from before the goals
    EXPECT_TRUE(older.FirstWinShown);
    EXPECT_EQ(older.Goals.size(), 10u);
    EXPECT_FALSE(older.AllGoalsReached);
}

TEST(GoalTest, RecordNameAndDescription) {
    Goal goal;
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
        EXPECT_EQ(description.rfind(c.start, 0), 0u);
        const std::string tail = std::string("\n\nReward: ") + c.reward;
        ASSERT_GE(description.size(), tail.size());
        EXPECT_EQ(description.substr(description.size() - tail.size()), tail);
    }
    goal.Type = static_cast<Goals>(10);
    EXPECT_EQ(goal.Description(), "\n\nReward: ");
}

}  // namespace
