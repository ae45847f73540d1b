#include "model/cooking/Research.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/Conv.h"
#include "core/Statistics.h"
#include "model/progression/Fairy.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

TEST(ResearchTest, ReadsEveryFieldFromItsSlotAndWritesTheSameRecord) {
    const std::string record = Conv::CreateSeriazableB64String("Research", {"12", "1", "3456.5", "20"});
    Research research(record);
    EXPECT_EQ(research.Level, 12);
    EXPECT_TRUE(research.IsActive);
    EXPECT_EQ(research.CurrentTime, 3456.5);
    EXPECT_EQ(research.NextAt, 20);
    EXPECT_EQ(research.Serialize(), record);
}

TEST(ResearchTest, LevelCurveIsRebuiltAfterReading) {
    Research research;
    research.Level = 7;
    research.BaseCost = 500;
    research.BaseTimeMs = 25000;
    research.Cost = 3;
    research.TotalTimeMs = 80000;
    research.SpeedMulti = 2.5;
    research.IsInitialized = true;

    research.Deserialize(research.Serialize());
    EXPECT_EQ(research.Level, 7);
    EXPECT_FALSE(research.IsInitialized);
    // Not in the record: a research read from it starts with the defaults of the level curve.
    Research loaded(research.Serialize());
    EXPECT_EQ(loaded.BaseCost, 10000);
    EXPECT_EQ(loaded.BaseTimeMs, 10000);
    EXPECT_EQ(loaded.Cost, 10000);
    EXPECT_EQ(loaded.TotalTimeMs, 10000);
    EXPECT_EQ(loaded.SpeedMulti, 1);
}

TEST(ResearchTest, NewResearchWritesAnInactiveRecordWithEmptyNumbers) {
    Research research;
    EXPECT_EQ(research.Serialize(), Conv::ToBase64(";0;;;"));
}

TEST(ResearchTest, BadRecordGivesAFreshResearchAndALogLine) {
    LogCapture log;
    Research research("not base64!");
    EXPECT_EQ(research.Level, 0);
    EXPECT_FALSE(research.IsActive);
    EXPECT_EQ(research.NextAt, 0);
    EXPECT_TRUE(log.Contains("failed to convert: "));
}

TEST(ResearchTest, ToStringShowsTheLevel) {
    Research research;
    research.Level = 42;
    EXPECT_EQ(research.ToString(), "Level: 42");
}

// A research run on the live game state, with plenty of money and base costs at 1 (the reference
// figures of the level curve are given for Upgrades::BuyCost 1).
class ResearchRunTest : public testing::Test {
protected:
    void SetUp() override {
        state.Upgrades->BuyCost = 1;
        state.Money = 1e9;
    }

    // A research at `level` with the recipes' base values (cost 100, 25000 ms) and the given target.
    Research At(double level, double nextAt = 0) {
        Research research;
        research.Level = level;
        research.NextAt = nextAt;
        research.IsActive = true;
        research.Init(state, 100, 25000, 1);
        return research;
    }

    ScopedGame game;
    GameState& state = *App::State;
};

TEST_F(ResearchRunTest, LevelCurveReferenceRows) {
    const struct {
        double level;
        double timeMs;
        double perSecond;
        double perLevel;
    } rows[] = {
        {0, 6250, 0.0214, 0.13},      {1, 12500, 0.0335, 0.42},     {9, 62500, 0.1398, 8.74},
        {49, 312500, 0.7557, 236.14}, {50, 1275000, 0.772, 984.27}, {99, 2500000, 1.6023, 4005.84},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        Research research = At(row.level);
        EXPECT_TRUE(research.IsInitialized);
        EXPECT_EQ(research.TotalTimeMs, row.timeMs);
        EXPECT_NEAR(research.Cost.Value(), row.perSecond, 5e-5);
        EXPECT_EQ(research.CostTotal(), row.perLevel);
        EXPECT_EQ(research.BaseCost, 100);
        EXPECT_EQ(research.BaseTimeMs, 25000);
    }
}

TEST_F(ResearchRunTest, SpeedComesFromUpgradesPotionFairiesMasterAndAchievements) {
    GameState other;
    other.Upgrades->ResearchSpeed = 250;
    other.Upgrades->ResearchPotionActive = true;
    auto fairy = std::make_shared<Fairy>();
    fairy->IsUnlocked = true;
    fairy->Skill1 = FairySkill::Research;
    fairy->Magic = 400;  // 4 percent
    other.Fairies = {fairy};
    // The master and the achievements are those of the running game, whatever state is passed.
    state.Master->Research = 2500;
    state.AchievementMulti = 1.2;
    other.Master->Research = 99999;
    other.AchievementMulti = 50;

    Research research;
    research.UpdateSpeedMulti(other);
    EXPECT_NEAR(research.SpeedMulti.Value(), 2.5 * 2 * 1.04 * 1.5 * 1.2, 1e-12);

    // A faster research costs more per second and the same per level.
    Research slow = At(3);
    state.Upgrades->ResearchSpeed = 300;
    Research fast = At(3);
    EXPECT_NEAR(fast.Cost.Value(), 3 * slow.Cost.Value(), 1e-12);
    EXPECT_EQ(fast.CostTotal(), slow.CostTotal());
}

TEST_F(ResearchRunTest, IdleStoppedAndUnpaidTicks) {
    Research idle = At(5);
    idle.IsActive = false;
    EXPECT_EQ(idle.UpdateProgress(1000, state, nullptr, "x"), 0);

    // At its target the research stops at the next tick, unpaid.
    Research done = At(5, 5);
    EXPECT_EQ(done.UpdateProgress(1000, state, nullptr, "x"), -1);
    EXPECT_FALSE(done.IsActive);

    // Money short of one tick's charge: it stops, unpaid, and does not restart by itself.
    Research poor = At(5);
    const CDouble charge = poor.Cost * 50 / 1000;
    state.Money = charge - 0.01;
    EXPECT_EQ(poor.UpdateProgress(50, state, nullptr, "x"), 0);
    EXPECT_FALSE(poor.IsActive);
    EXPECT_EQ(poor.CurrentTime, 0);
    EXPECT_EQ(state.Money, charge - 0.01);
    EXPECT_EQ(state.Statistic->ResearchSpendingsTotal, 0);
}

// A damaged save's level of -1 would give a level time of 0, and every tick would divide by it.
TEST_F(ResearchRunTest, ALevelBelowZeroReadsAsZeroWithOneLogLine) {
    for (const char* level : {"-1", "-0.5", "-7"}) {
        LogCapture log;
        Research research(Conv::CreateSeriazableB64String("Research", {level, "1", "100", ""}));
        EXPECT_EQ(research.Level, 0) << level;
        EXPECT_EQ(log.lines.size(), 1u) << level;
        EXPECT_TRUE(log.Contains("level " + std::string(level))) << level;
        research.Init(state, 100, 25000, 1);
        EXPECT_NO_THROW(research.UpdateProgress(50000, state, nullptr, "x")) << level;
        EXPECT_GT(research.Level, 0) << level;
        EXPECT_EQ(log.lines.size(), 1u) << "ticks log nothing";
    }
}

// A level time of 0 (level -1) would divide at every tick, and a negative one (below -1) would take levels
// away. Set by code rather than read, the level is lifted to 0 when the curve is computed; a curve that
// still takes no time stops the research unpaid instead of dividing.
TEST_F(ResearchRunTest, NoTickDividesByALevelTimeOfZero) {
    const struct {
        double level;
        double baseTimeMs;
        bool runs;
    } cases[] = {{-1, 25000, true}, {-3, 25000, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LogCapture log;
        state.Money = 1e9;
        Research research;
        research.Level = c.level;
        research.IsActive = true;
        research.Init(state, 100, c.baseTimeMs, 1);
        EXPECT_EQ(research.Level, c.runs ? 0 : c.level);

        CDouble gain = 0;
        EXPECT_NO_THROW(gain = research.UpdateProgress(50000, state, nullptr, "x"));
        EXPECT_EQ(research.IsActive, c.runs);
        EXPECT_EQ(gain > CDouble(0), c.runs);
        EXPECT_EQ(state.Money < CDouble(1e9), c.runs) << "a stopped research is not paid";
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_NO_THROW(research.UpdateProgress(50000, state, nullptr, "x"));
        EXPECT_EQ(log.lines.size(), 1u) << "the next tick logs nothing";
    }
}

TEST_F(ResearchRunTest, ShortStepsGatherTimeAndPayForEachStep) {
    Research research = At(0);  // 6250 ms for the first level
    const CDouble perStep = research.Cost * 50 / 1000;
    std::string report;
    CDouble gained = 0;
    for (int step = 0; step < 125; ++step) {
        gained = research.UpdateProgress(50, state, &report, "Soup Quality Research");
        EXPECT_EQ(gained, step < 124 ? 0 : 1) << step;
    }
    EXPECT_EQ(research.Level, 1);
    EXPECT_EQ(research.CurrentTime, 0);
    EXPECT_EQ(research.TotalTimeMs, 12500) << "the curve of the next level";
    EXPECT_EQ(report, "Soup Quality Research gained 1 levels.\n");
    EXPECT_NEAR(state.Statistic->ResearchSpendingsTotal.Value(), 125 * perStep.Value(), 1e-9);
    EXPECT_EQ(state.Statistic->ResearchSpendingsThisRun, state.Statistic->ResearchSpendingsTotal);
    EXPECT_EQ(state.Statistic->WeeklyResearchLevels, 1);
}

TEST_F(ResearchRunTest, OneLongStepGainsByTheRatioOrTheClosedForm) {
    const struct {
        double level;
        double ms;
        double gain;
        double levelAfter;
    } cases[] = {
        {10, 68750 * 1.2, 1.2, 11},  // a ratio of 1.2: one level
        {10, 68750 * 1.5, 1.5, 12},  // 1.5 levels' worth: 11.5 rounds to even
        {11, 75000 * 1.5, 1.5, 12},  // 12.5 rounds to even
        {10, 68750 * 2, 2, 12},      // twice the time: still the ratio
        {10, 300000, 2, 12},         // ratio 4.36: d = 78, g = 12
        {10, 462500, 3, 13},         // d = 84.5: g = 13
        {60, 1525000 * 3, 4, 64},    // from level 50 on the closed form counts a little generously
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.ms));
        Research research = At(c.level);
        EXPECT_EQ(research.UpdateProgress(c.ms, state, nullptr, "x"), c.gain);
        EXPECT_EQ(research.Level, c.levelAfter);
        EXPECT_EQ(research.CurrentTime, 0) << "the time beyond the levels is dropped";
    }
}

TEST_F(ResearchRunTest, ATargetCutsTheGainAndTheChargeOfALongStep) {
    // At level 10 with the target 11, 500000 ms would gain 3 levels by the closed form: the gain is cut
    // to 1, and only the 68750 ms up to the target are paid.
    Research research = At(10, 11);
    const CDouble perMs = research.Cost / 1000;
    const CDouble money = state.Money;
    std::string report;
    EXPECT_EQ(research.UpdateProgress(500000, state, &report, "Tea Speed Research"), 1);
    EXPECT_EQ(research.Level, 11);
    EXPECT_EQ(report, "Tea Speed Research gained 1 levels.\n");
    EXPECT_NEAR((money - state.Money).Value(), (perMs * 68750).Value(), 1e-6);
    EXPECT_EQ(research.UpdateProgress(500000, state, nullptr, "x"), -1);

    // A step that ends short of the target is paid in full.
    Research shortOfIt = At(10, 12);
    const CDouble before = state.Money;
    EXPECT_EQ(shortOfIt.UpdateProgress(50000, state, nullptr, "x"), 0);
    EXPECT_NEAR((before - state.Money).Value(), (shortOfIt.Cost * 50).Value(), 1e-6);
}

TEST_F(ResearchRunTest, ACatchUpPaysOnlyUpToTheTarget) {
    const struct {
        double level;
        double nextAt;
        double paidMs;  // the least research time whose gain reaches the target
    } cases[] = {
        {10, 12, 68750 * 1.5},  // 11.5 rounds to 12
        {11, 13, 75000 * 1.5},  // 12.5 rounds to 12: just above one and a half levels
        {10, 13, 462500},       // the closed form's g = 13 at d = 84.5
        {10, 20, 3350000},      // g = 20 at d = 200
    };
    const double fourteenDays = 14.0 * 24 * 3600 * 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " to " + std::to_string(c.nextAt));
        Research research = At(c.level, c.nextAt);
        const CDouble perMs = research.Cost / 1000;
        const CDouble before = state.Money;
        research.UpdateProgress(fourteenDays, state, nullptr, "x");
        EXPECT_EQ(research.Level, c.nextAt);
        EXPECT_NEAR((before - state.Money).Value(), (perMs * c.paidMs).Value(), 1e-6);
    }

    // With money for the time up to the target, though not for the whole step, the target is reached.
    Research research = At(10, 11);
    state.Money = research.Cost * 69;
    EXPECT_EQ(research.UpdateProgress(fourteenDays, state, nullptr, "x"), 1);
    EXPECT_EQ(research.Level, 11);
}

TEST_F(ResearchRunTest, ProgressCostsAndTimesForTheTooltips) {
    state.Upgrades->BuyCost = 100;
    Research research = At(0);  // 6250 ms, $ 2.14 per second, $ 13.40 for the level
    research.CurrentTime = 3125;
    EXPECT_FLOAT_EQ(research.Progress(), 0.5f);
    EXPECT_EQ(research.PercentText(), "50%");
    research.CurrentTime = 3120;
    EXPECT_EQ(research.PercentText(), "49%") << "cut, not rounded";
    research.CurrentTime = 3125;
    EXPECT_EQ(research.TotalTimeText(), "6.25 sec");
    EXPECT_EQ(research.TimeLeftText(), "3.12 sec");
    EXPECT_EQ(research.CostTotal(), research.Cost * 6.25);
    EXPECT_EQ(research.CostLeft(), research.Cost * 3.125);
    EXPECT_EQ(research.CostMin(), research.Cost * 60);
    EXPECT_EQ(
        research.TooltipInfo(),
        "\nTotal Level up cost: $ 13 - Cost left: $ 7\nTotal time for lv up: 6.25 sec - Time left: 3.12 sec");
    research.Level = 150;
    EXPECT_EQ(research.TooltipInfoTheme().substr(0, 23),
              "\nTotal multiplier: " + Conv::ResearchMulti(150, 1).ToGuiText(false).substr(0, 4));
    EXPECT_NE(research.TooltipInfoTheme().find(".\nTotal Level up cost: $ 13 - Cost left: $ 7\nTotal time"),
              std::string::npos);
}

}  // namespace

// The recipe and theme ticks hand the research's name over in two parts: a report line and an error
// line name it whole, the parts joined as given.
TEST_F(ResearchRunTest, TheReportAndTheErrorLineJoinBothPartsOfTheName) {
    const struct {
        const char* first;
        const char* end;
        const char* name;
    } cases[] = {
        {"Soup", " Quality Research", "Soup Quality Research"},
        {"Theme Research ", "Dessert", "Theme Research Dessert"},
        {"Tea Speed Research", "", "Tea Speed Research"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.Money = 1e9;
        Research research = At(0);
        std::string report;
        // 6250 ms make the first level.
        EXPECT_EQ(research.UpdateProgress(6250, state, &report, c.first, c.end), 1);
        EXPECT_EQ(report, std::string(c.name) + " gained 1 levels.\n");

        LogCapture log;
        Research timeless;
        timeless.IsActive = true;
        timeless.Init(state, 100, 0, 1);
        EXPECT_EQ(timeless.UpdateProgress(50, state, nullptr, c.first, c.end), 0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains(std::string(c.name) + " stops: its level takes 0 ms")) << log.lines[0];
    }
}
