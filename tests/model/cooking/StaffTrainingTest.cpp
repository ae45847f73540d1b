/*
 * Checks the arithmetic of staff training: the speed multiplier gathered from a game state, the
 * test for a cap, and the progress of a cycle with its percent text. SpeedMulti reads everything
 * from the GameState it is given, so the tests fill in a new state and call it directly. Progress
 * turns times into a fraction, which PercentText then formats, so odd times have to be caught
 * before they reach the text.
 */
#include "model/cooking/StaffTraining.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"

namespace {

// The factors multiply, they don't add up. In the last case speed 200, the potion and master speed
// 100 give 2 each and an ultimate chef of 4 gives 8, so 2 * 2 * 2 * 8 = 64.
TEST(StaffTrainingTest, SpeedMultiMultipliesUpgradePotionMasterAndUltimateChef) {
    const struct {
        double trainingSpeed;
        bool potion;
        double masterSpeed;
        double strongestUltimateChef;
        double expected;
    } cases[] = {
        {100, false, 0, 0, 1},    {150, false, 0, 0, 1.5}, {100, true, 0, 0, 2},
        {100, false, 50, 0, 1.5}, {100, false, 0, 1, 1},  // the ultimate chef counts only above 1
        {100, false, 0, 4, 8},    {200, true, 100, 4, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        GameState state;
        state.Upgrades->TrainingSpeed = c.trainingSpeed;
        state.Upgrades->TrainingPotionActive = c.potion;
        state.Master->Speed = c.masterSpeed;
        state.Statistic->StrongestUlimateChef = c.strongestUltimateChef;
        EXPECT_DOUBLE_EQ(StaffTraining::SpeedMulti(state).Value(), c.expected);
    }
}

TEST(StaffTrainingTest, UnlockedTrainingCreaturesAddTheirBoostOncePerSlot) {
    GameState state;
    auto fairy = [&](bool unlocked, FairySkill s1, FairySkill s2, FairySkill s3, double magic) {
        auto f = std::make_shared<Fairy>();
        f->IsUnlocked = unlocked;
        f->Skill1 = s1;
        f->Skill2 = s2;
        f->Skill3 = s3;
        f->Magic = magic;  // below 483 the boost is Magic / 100 percent
        state.Fairies.push_back(f);
    };
    fairy(true, FairySkill::Training, FairySkill::None, FairySkill::None, 400);          // 4 %
    fairy(true, FairySkill::Research, FairySkill::Training, FairySkill::Training, 200);  // 2 % twice
    fairy(false, FairySkill::Training, FairySkill::None, FairySkill::None, 400);         // locked
    fairy(true, FairySkill::Research, FairySkill::None, FairySkill::None, 400);          // another skill
    // Boosts are summed before they are applied: 4 + 2 + 2 = 8 percent. Multiplying them one by
    // one would give about 1.082 instead.
    EXPECT_DOUBLE_EQ(StaffTraining::SpeedMulti(state).Value(), 1.08);
}

TEST(StaffTrainingTest, OnlyACapAboveZeroIsACap) {
    EXPECT_TRUE(StaffTraining::IsCap(500));
    EXPECT_TRUE(StaffTraining::IsCap(0.001));
    EXPECT_FALSE(StaffTraining::IsCap(0));
    EXPECT_FALSE(StaffTraining::IsCap(-5));
}

TEST(StaffTrainingTest, ProgressAndPercentTextOfACycle) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double current;
        double total;
        float progress;
        const char* text;
    } cases[] = {
        {0, 10000, 0.0f, "0%"},
        {3790, 10000, 0.379f, "37%"},  // truncated, not rounded
        {9999, 10000, 0.9999f, "99%"},
        {10000, 10000, 1.0f, "100%"},
        {0, 0, 0.0f, "0%"},  // a cycle of no length
        {50, 0, 0.0f, "0%"},
        {nan, 10000, 0.0f, "0%"},
        {5, infinity, 0.0f, "0%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The float result goes straight into PercentText, so each row also shows that its text
        // survives the narrowing from double.
        const float progress = StaffTraining::Progress(c.current, c.total);
        EXPECT_FLOAT_EQ(progress, c.progress);
        EXPECT_EQ(StaffTraining::PercentText(progress), c.text);
    }
    // Far beyond the cycle (a damaged record) the text stays a number.
    EXPECT_EQ(StaffTraining::PercentText(StaffTraining::Progress(1e300, 10000)), "0%");
    // A finite fraction whose percentage exceeds the int range stops at the largest int.
    EXPECT_EQ(StaffTraining::PercentText(1e30f), "2147483647%");
    // Negative fractions keep their sign and aren't raised to zero.
    EXPECT_EQ(StaffTraining::PercentText(-0.5f), "-50%");
}

}  // namespace
