#include "model/cooking/Waiter.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "model/cooking/Names.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"
#include "ui/screens/restaurant/AreaRestStaff.h"

namespace {

// Every slot holds its own value; the stats carry more than two decimals, which the record keeps.
std::string HandWrittenRecord() {
    return Conv::CreateSeriazableB64String("Waiter", {17, static_cast<int>(Gender::Female), "12.3456789",
                                                      "0.001", "4853699", "300.125", "4567.5", "1"});
}

TEST(WaiterTest, ReadsEveryFieldFromItsSlotAtFullPrecision) {
    Waiter waiter(HandWrittenRecord());
    EXPECT_EQ(waiter.NameIndex, 17);
    EXPECT_EQ(waiter.Sex, Gender::Female);
    EXPECT_DOUBLE_EQ(waiter.Speed.Value(), 12.3456789);
    EXPECT_DOUBLE_EQ(waiter.Intelligence.Value(), 0.001);
    EXPECT_DOUBLE_EQ(waiter.Charisma.Value(), 4853699);
    EXPECT_DOUBLE_EQ(waiter.Experience.Value(), 300.125);
    EXPECT_DOUBLE_EQ(waiter.CurrentTrainingTime.Value(), 4567.5);
    EXPECT_TRUE(waiter.IsTraining);
    // Not in the record.
    EXPECT_EQ(waiter.SalaryCap, 0);
    EXPECT_EQ(waiter.TimeNeededLv1, 0);
    EXPECT_EQ(waiter.SpeedMulti, 0);
    EXPECT_EQ(waiter.TotalTrainingTimeMs, 10000);
}

TEST(WaiterTest, WritesTheRecordItRead) {
    const std::string record = HandWrittenRecord();
    Waiter waiter(record);
    EXPECT_EQ(waiter.Serialize(), record);
    EXPECT_EQ(Waiter(waiter.Serialize()).Serialize(), record);
}

TEST(WaiterTest, NegativeOrUnparsableNumbersReadAsZero) {
    const std::string record =
        Conv::CreateSeriazableB64String("Waiter", {"x", "", "-5", "abc", "-0.5", "", "-100", "2"});
    Waiter waiter(record);
    EXPECT_EQ(waiter.NameIndex, 0);
    EXPECT_EQ(waiter.Sex, Gender::Male);
    EXPECT_EQ(waiter.Speed, 0);
    EXPECT_EQ(waiter.Intelligence, 0);
    EXPECT_EQ(waiter.Charisma, 0);
    EXPECT_EQ(waiter.Experience, 0);
    EXPECT_EQ(waiter.CurrentTrainingTime, 0);
    EXPECT_FALSE(waiter.IsTraining);
}

TEST(WaiterTest, NameComesFromTheListOfTheWaitersSex) {
    Waiter waiter;
    waiter.NameIndex = 7;
    EXPECT_EQ(waiter.Name(), "Terry Caldwell");
    waiter.Sex = Gender::Female;
    EXPECT_EQ(waiter.Name(), "Winifred Haynes");
    for (int32_t index : {-1, static_cast<int32_t>(Names::Females.size()), 100000}) {
        waiter.NameIndex = index;
        EXPECT_EQ(waiter.Name(), "") << index;
    }
}

TEST(WaiterTest, TotalBaseStatsLeavesExperienceOut) {
    Waiter waiter;
    waiter.Speed = 30;
    waiter.Intelligence = 7;
    waiter.Charisma = 5;
    waiter.Experience = 1000;
    EXPECT_EQ(waiter.TotalBaseStats(), 42);
}

TEST(WaiterTest, ServingStatsCarryTheStaffStatsUpgrade) {
    GameState state;
    state.Upgrades->StaffStats = 150;
    Waiter waiter;
    waiter.Speed = 30;
    waiter.Intelligence = 8;
    waiter.Charisma = 4;
    waiter.Experience = 100;
    EXPECT_EQ(waiter.TotalSpeed(state), 45);
    EXPECT_EQ(waiter.TotalInt(state), 12);
    EXPECT_EQ(waiter.TotalCha(state), 6);
    EXPECT_EQ(waiter.TotalExp(state), 150);
    EXPECT_EQ(waiter.TotalStats(state), 63);
}

TEST(WaiterTest, SalaryIsLinearBelow670000AndLogarithmicFromThere) {
    ScopedGame game;
    const struct {
        double x;  // base stats + experience
        double buyCostMulti;
        double salary;
    } cases[] = {
        {700, 1, 100},
        {700, 2, 200},
        {669999, 1, 95714.142857142855},
        {670000, 1, 93910.0},  // about: 0.7 x log base 1.0001
        {670000, 3, 93910.0},  // whatever the multiplier
        {0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        App::BuyCostMulti = c.buyCostMulti;
        Waiter waiter;
        waiter.Speed = c.x / 2;
        waiter.Experience = c.x / 2;
        EXPECT_NEAR(waiter.Salary().Value(), c.salary, 0.5);
    }
}

TEST(WaiterTest, WorkExperienceCountsEveryMinuteCharged) {
    const struct {
        double minutes;
        double expected;
    } cases[] = {{1, 11}, {3, 13}, {0.5, 10.5}, {20160, 20170}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        Waiter waiter;
        waiter.Speed = 3000;
        waiter.Intelligence = 1500;
        waiter.Charisma = 500;  // 5000: 1 a minute
        waiter.Experience = 10;
        waiter.AddWorkExperience(c.minutes);
        EXPECT_DOUBLE_EQ(waiter.Experience.Value(), c.expected);
    }
}

// Waiter training: a fresh game (training speed 1) and a scripted generator.
class WaiterTrainingTest : public ::testing::Test {
protected:
    void SetUp() override { AreaRestStaff::RefreshData = false; }
    void TearDown() override { AreaRestStaff::RefreshData = false; }

    // In training, with the given stats; speed and cycle time are computed by the first tick.
    static Waiter Trainee(double speed, double intelligence, double charisma, double experience = 0) {
        Waiter waiter;
        waiter.NameIndex = 7;
        waiter.Speed = speed;
        waiter.Intelligence = intelligence;
        waiter.Charisma = charisma;
        waiter.Experience = experience;
        waiter.IsTraining = true;
        return waiter;
    }

    ScopedGame game;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
};

TEST_F(WaiterTrainingTest, SpeedMultiAndTimePerPointComeFromTheRunningGame) {
    App::State->Upgrades->TrainingSpeed = 300;
    Waiter waiter = Trainee(30, 7, 5);
    waiter.UpdateSpeedMulti();
    EXPECT_EQ(waiter.SpeedMulti, 3);
    EXPECT_DOUBLE_EQ(waiter.TimeNeededLv1, 500);

    // A tick computes them when either is still 0.
    Waiter fresh = Trainee(30, 7, 5);
    fresh.SpeedMulti = 3;
    EXPECT_FALSE(fresh.UpdateDuration(50, nullptr));
    EXPECT_DOUBLE_EQ(fresh.TimeNeededLv1, 500);
    EXPECT_EQ(fresh.TotalTrainingTimeMs, 21000);
    EXPECT_EQ(fresh.CurrentTrainingTime, 50);
}

TEST_F(WaiterTrainingTest, AWaiterNotInTrainingDoesNothing) {
    Waiter waiter = Trainee(30, 7, 5);
    waiter.IsTraining = false;
    EXPECT_FALSE(waiter.UpdateDuration(1e9, nullptr));
    EXPECT_EQ(waiter.TotalBaseStats(), 42);
    EXPECT_EQ(waiter.CurrentTrainingTime, 0);
    EXPECT_TRUE(random->intCalls.empty());
}

TEST_F(WaiterTrainingTest, OneCycleGoesToTheRolledStatOrTheStrongest) {
    // 42 base stats at speed 1: cycles of 63000 ms.
    const struct {
        int32_t roll;
        double speed, intelligence, charisma;
    } cases[] = {
        {0, 30, 7, 6},  {15, 30, 7, 6}, {16, 30, 8, 5}, {32, 30, 8, 5},
        {33, 31, 7, 5}, {49, 31, 7, 5}, {50, 31, 7, 5},  // from 50 on: the strongest stat
        {70, 31, 7, 5}, {99, 31, 7, 5}, {20, 30, 8, 5}, {10, 30, 7, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        Waiter waiter = Trainee(30, 7, 5);
        EXPECT_FALSE(waiter.UpdateDuration(62999, nullptr));
        EXPECT_EQ(waiter.TotalBaseStats(), 42);
        random->ints = {c.roll};
        EXPECT_FALSE(waiter.UpdateDuration(1, nullptr));
        EXPECT_EQ(waiter.Speed, c.speed);
        EXPECT_EQ(waiter.Intelligence, c.intelligence);
        EXPECT_EQ(waiter.Charisma, c.charisma);
        EXPECT_EQ(waiter.CurrentTrainingTime, 0);
        EXPECT_EQ(random->intCalls.back(), (std::pair<int32_t, int32_t>{0, 100}));
    }
}

TEST_F(WaiterTrainingTest, ManyCyclesAtOnceGainTheClosedFormMostlyOnTheStrongestStat) {
    const struct {
        double speed, intelligence, charisma;
        double ms;
        int32_t roll;
        double speedAfter, intelligenceAfter, charismaAfter;
    } cases[] = {
        // Ten cycles of 63000 ms: the closed form gives 9; +13.5 and +2.25 each, rounded halves to even.
        {30, 7, 5, 10 * 63000, 0, 44, 9, 7},
        // Four cycles: g = 4 takes the strongest-stat rule whatever the roll: +6, +1, +1.
        {30, 7, 5, 4 * 63000, 0, 36, 8, 6},
        // Five cycles is not above five: g = 5 as it stands.
        {30, 7, 5, 5 * 63000, 10, 38, 8, 6},  // 37.5 rounds to 38, 8.25 to 8, 6.25 to 6
        // 2.5 cycles below 4: the roll picks, and the gain is the unrounded count, rounded after.
        {30, 7, 5, 2.5 * 63000, 10, 30, 7, 8},  // 7.5 rounds to 8
        // No stat strictly the greatest: in one cycle a roll of 50 or more gains nothing, and the time
        // is spent.
        {10, 10, 5, 25 * 1500, 50, 10, 10, 5},
        // Over ten cycles the tie takes the first: the roll (0) picks Speed of the two tied, which
        // gains that cycle's point and leads the rest, 7 points by the closed form from 26: +10.5 and
        // +1.75 each, rounded halves to even.
        {10, 10, 5, 25 * 1500 * 10, 0, 22, 12, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        Waiter waiter = Trainee(c.speed, c.intelligence, c.charisma);
        random->ints = {c.roll};
        EXPECT_FALSE(waiter.UpdateDuration(c.ms, nullptr));
        EXPECT_EQ(waiter.Speed, c.speedAfter);
        EXPECT_EQ(waiter.Intelligence, c.intelligenceAfter);
        EXPECT_EQ(waiter.Charisma, c.charismaAfter);
        EXPECT_EQ(waiter.CurrentTrainingTime, 0);
        random->ints.clear();
    }
}

// An hour in one step against the same hour in 50 ms steps: the long step gains twice the points (its
// closed form gives the strongest stat 1.5 times the gain and each other a quarter), whether or not a
// stat leads at the start. A tie used to gain nothing for the whole step (5/5/5: 15 stayed 15).
TEST_F(WaiterTrainingTest, AnHourInOneStepTrainsTiedStatsAsLiveStepsDo) {
    const struct { double speed, intelligence, charisma; } cases[] = {{5, 5, 5}, {6, 6, 3}, {7, 5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CDouble(c.speed).GuiText() + "/" + CDouble(c.intelligence).GuiText() + "/" +
                     CDouble(c.charisma).GuiText());
        Waiter once = Trainee(c.speed, c.intelligence, c.charisma);
        Waiter played = once;
        EXPECT_FALSE(once.UpdateDuration(3600000, nullptr));
        for (int step = 0; step < 72000; ++step)
            EXPECT_FALSE(played.UpdateDuration(50, nullptr));
        const double start = c.speed + c.intelligence + c.charisma;
        const double gainedLive = played.TotalBaseStats().Value() - start;
        const double gainedOnce = once.TotalBaseStats().Value() - start;
        ASSERT_GT(gainedLive, 50);
        // Live steps drop at most a step of every cycle, the closed form rounds down, and a tie costs the
        // long step one cycle.
        EXPECT_NEAR(gainedOnce, 2 * gainedLive, 4);
    }
}

TEST_F(WaiterTrainingTest, OnlyACapAboveZeroEndsTheTraining) {
    // Salary 485.7 before; a gain of 1100 makes it 800 (x = 5600): stats 2650 / 285 / 285.
    const struct {
        double cap;
        bool logged;
        bool ends;
        bool rescaled;
        const char* gained;  // in the log line
    } cases[] = {
        {0, false, false, false, ""},      {0, true, false, false, "2,200"},   {-5, false, false, false, ""},
        {-5, true, false, false, "2,200"}, {1e9, true, false, false, "2,200"}, {500, false, true, false, ""},
        {500, true, true, true, "1,006"},  {800, false, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cap << (c.logged ? " logged" : " live"));
        AreaRestStaff::RefreshData = false;
        Waiter waiter = Trainee(1000, 10, 10, 2380);
        waiter.SpeedMulti = 100;
        waiter.TimeNeededLv1 = 15;
        waiter.SalaryCap = c.cap;
        random->ints = {0};
        std::string log;
        EXPECT_EQ(waiter.UpdateDuration(25917000, c.logged ? &log : nullptr), c.ends);
        EXPECT_EQ(waiter.IsTraining, !c.ends);
        EXPECT_EQ(AreaRestStaff::RefreshData, c.ends);
        if (c.rescaled) {
            EXPECT_GE(waiter.Salary().Value(), 500);
            EXPECT_LT(waiter.Salary().Value(), 505);
            EXPECT_LT(waiter.Experience, 2380);
        } else {
            EXPECT_EQ(waiter.Speed, 2650);
            EXPECT_EQ(waiter.Intelligence, 285);
            EXPECT_EQ(waiter.Charisma, 285);
            EXPECT_DOUBLE_EQ(waiter.Salary().Value(), 800);
        }
        if (c.logged) {
            EXPECT_EQ(log, std::string("Terry Caldwell gained ") + c.gained + " total stats.\n");
        }
        random->ints.clear();
    }
}

TEST_F(WaiterTrainingTest, TheCapRescaleEndsForStatsNoFactorMoves) {
    // Infinite experience (no cycle length depends on it) keeps an infinite salary in every step.
    Waiter waiter = Trainee(30, 7, 5, std::numeric_limits<double>::infinity());
    waiter.SalaryCap = 500;
    std::string log;
    EXPECT_TRUE(waiter.UpdateDuration(63000, &log));
    EXPECT_FALSE(waiter.IsTraining);
}

TEST_F(WaiterTrainingTest, AWaiterWithoutStatsTrainsWithoutDividingByZero) {
    Waiter waiter = Trainee(0, 0, 0);
    EXPECT_FALSE(waiter.UpdateDuration(50, nullptr));
    // Cycles of no length: the tie of the three takes the first, whose point goes to the stat the roll
    // picks; the 50 ms left are less than the cycle of one point.
    EXPECT_EQ(waiter.TotalBaseStats(), 1);
    EXPECT_EQ(waiter.Progress(), 0.0f);
    EXPECT_EQ(waiter.PercentText(), "0%");
}

TEST_F(WaiterTrainingTest, ProgressOfTheCurrentCycle) {
    Waiter waiter;
    waiter.TotalTrainingTimeMs = 10000;
    waiter.CurrentTrainingTime = 3790;
    EXPECT_FLOAT_EQ(waiter.Progress(), 0.379f);
    EXPECT_EQ(waiter.PercentText(), "37%");
    EXPECT_EQ(waiter.TrainingTimeLeft(), 6210);
}

}  // namespace
