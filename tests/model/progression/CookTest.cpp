/*
 * Checks the part of Cook that outlives a duel: its saved record, names, stat totals, salary,
 * experience and staff training. Record tests write a cook to text, read it back and compare field
 * by field, because a field is known only by its position. Salary, experience caps and the length
 * of a training cycle all derive from the seven stats, so most tests start from a cook with even
 * stats whose totals are easy to work out. Training also depends on state outside the cook, namely
 * the running game, the random generator and a static refresh flag, which a fixture sets up and
 * puts back.
 */
#include "model/progression/Cook.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/App.h"
#include "core/GameState.h"
#include "core/SliderElement.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "model/cooking/Names.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Master.h"
#include "model/progression/Upgrades.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/ScopedGame.h"
#include "ui/screens/restaurant/AreaRestStaff.h"

namespace {

// A staff cook with every saved field away from its default; the stats carry more than two decimals,
// which the record keeps.
Cook Populated() {
    // The index stays at 0 on purpose: a cook with a valid list index is saved without its typed
    // name, and the name could then not be compared after reading.
    Cook cook;
    cook.name = "Marta Ruiz";
    cook.Description = "Runs the harbour kitchen.";
    cook.Sex = Gender::Female;
    cook.Speed = 101.123456;
    cook.Precision = 102.5;
    cook.Sense = 103;
    cook.Instinct = 104.25;
    cook.Taste = 105;
    cook.Intelligence = 106.75;
    cook.Idea = 107.0001;
    cook.Experience = 55.55555;
    cook.Corruption = 3.5;
    cook.Fame = 250;
    cook.BattlesWon = 12;
    cook.BattlesLost = 4;
    cook.DishesCooked = 16;
    cook.DifferentDishes = 7;
    cook.Preparation = 88.5;
    cook.HomeArea = 9;
    cook.IsTraining = true;
    cook.IsPlayer = false;
    cook.CurrentTrainingTime = 4321.5;
    cook.NameIndex = 0;
    return cook;
}

TEST(CookTest, NewCookHasTheConstructedDefaults) {
    Cook cook;
    EXPECT_EQ(cook.Name(), "");
    EXPECT_EQ(cook.Sex, Gender::Male);
    EXPECT_EQ(cook.TotalTrainingTimeMs, CDouble(10000));
    EXPECT_EQ(cook.SpeedMulti, CDouble(0));
    EXPECT_EQ(cook.ChallengerBattleTheme, Themes::Poultry);
    EXPECT_EQ(cook.CpuBattleRecipe, nullptr);
    // An assertion that stops the test, as the next line goes through the pointer.
    ASSERT_NE(cook.CookingDish, nullptr);
    EXPECT_EQ(cook.CookingDish->Name, "");
    // The three rows exist from the start, but their widgets are unbound until a screen supplies
    // them, so code that draws progress has to test the widgets and not the row.
    for (const auto& row : {cook.SePreparation, cook.SeCooking, cook.SePresentation}) {
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->TextLevel == nullptr);
        EXPECT_TRUE(row->SliderProgress == nullptr);
        EXPECT_TRUE(row->TextProgress == nullptr);
    }
    // Each stage needs a row object of its own; with a shared one, binding the second stage would
    // overwrite the widgets of the first.
    EXPECT_NE(cook.SePreparation, cook.SeCooking);
    // The totals start at 1 and not at 0, so a stage time divided by its total is defined even
    // before a dish has been set.
    EXPECT_EQ(cook.TotalPreparetimeMs, 1.0);
    EXPECT_EQ(cook.TotalCookingtimeMs, 1.0);
    EXPECT_EQ(cook.TotalPresentationtimeMs, 1.0);
    EXPECT_EQ(cook.BattleSpeedMulti, CDouble(1));
    EXPECT_EQ(cook.DefendTotalTime, CDouble(1));
    EXPECT_EQ(cook.DefendTimeMs, CDouble(1));
    EXPECT_EQ(cook.ActionTotalTimeMs, CDouble(1));
    EXPECT_EQ(cook.CurrentWork, CookingWorks::Preparation);
    EXPECT_EQ(cook.CurrentAction, BattleAction::None);
    // An empty std::function tests as false. Calling it would throw, so it has to be tested before
    // use.
    EXPECT_FALSE(cook.ScoreAnimation);
    EXPECT_TRUE(cook.ActionArea == nullptr);
    EXPECT_TRUE(cook.ButtonDefend == nullptr);
}

// The whole body is compared as text, because moving, adding or dropping a field in the middle
// shifts every later one and makes existing saves load wrongly. The flags are written as 1 and 0,
// and the 0 after the fame of 250 is the reserved slot.
TEST(CookTest, EveryFieldKeepsItsSlot) {
    Cook cook = Populated();
    std::string record = cook.Serialize();
    EXPECT_EQ(
        RecordBody(record),
        "Marta Ruiz;Runs the harbour kitchen.;1;101.123456;102.5;103;104.25;105;106.75;107.0001;55.55555;3.5;"
        "250;0;12;4;16;7;88.5;9;1;0;4321.5;0;");

    Cook read(record);
    EXPECT_EQ(read.name, "Marta Ruiz");
    EXPECT_EQ(read.Description, "Runs the harbour kitchen.");
    EXPECT_EQ(read.Sex, Gender::Female);
    // The values pass through decimal text, so the comparison allows the few last bits that
    // EXPECT_DOUBLE_EQ tolerates.
    EXPECT_DOUBLE_EQ(read.Speed.Value(), 101.123456);
    EXPECT_DOUBLE_EQ(read.Precision.Value(), 102.5);
    EXPECT_DOUBLE_EQ(read.Sense.Value(), 103);
    EXPECT_DOUBLE_EQ(read.Instinct.Value(), 104.25);
    EXPECT_DOUBLE_EQ(read.Taste.Value(), 105);
    EXPECT_DOUBLE_EQ(read.Intelligence.Value(), 106.75);
    EXPECT_DOUBLE_EQ(read.Idea.Value(), 107.0001);
    EXPECT_DOUBLE_EQ(read.Experience.Value(), 55.55555);
    EXPECT_EQ(read.Corruption, CDouble(3.5));
    EXPECT_EQ(read.Fame, CDouble(250));
    EXPECT_EQ(read.BattlesWon, CDouble(12));
    EXPECT_EQ(read.BattlesLost, CDouble(4));
    EXPECT_EQ(read.DishesCooked, CDouble(16));
    EXPECT_EQ(read.DifferentDishes, CDouble(7));
    EXPECT_EQ(read.Preparation, CDouble(88.5));
    EXPECT_EQ(read.HomeArea, 9);
    EXPECT_TRUE(read.IsTraining);
    EXPECT_FALSE(read.IsPlayer);
    EXPECT_EQ(read.CurrentTrainingTime, CDouble(4321.5));
    EXPECT_EQ(read.NameIndex, 0);
    // Writing the cook that was read must give the same text, which also catches a field that is
    // read into the wrong member.
    EXPECT_EQ(read.Serialize(), record);
}

TEST(CookTest, TwoDecimalFieldsAreRoundedAndTheReservedSlotIgnored) {
    Cook cook;
    // 10.125 is exact in binary and lies halfway between two hundredths, so it tells full
    // precision from rounding and shows that the tie goes to 10.12. The empty slot between the two
    // values is the corruption of 0, which is written as nothing, while the reserved slot is
    // written as 0.
    cook.Fame = 10.125;
    cook.Experience = 10.125;
    std::string body = RecordBody(cook.Serialize());
    EXPECT_NE(body.find(";10.125;;10.12;0;"), std::string::npos) << body;  // experience full, fame rounded

    // Whatever an old save holds in the reserved slot 14, the fields after it stay in place.
    Cook read(RecordOf(";;0;;;;;;;;;;;999;5;"));
    EXPECT_EQ(read.BattlesWon, CDouble(5));
}

// A name is looked up in order: the typed one first, then the list of the cook's sex at NameIndex.
// Saving keeps only the index when it is valid, so the typed name here is gone after reading and
// entry 3 of the list takes its place.
TEST(CookTest, ListNamesAreNotSavedAndComeBackFromTheList) {
    // Index 3 is read from both lists below, so they need at least four entries.
    ASSERT_GT(Names::Males.size(), 3u);
    ASSERT_GT(Names::Females.size(), 3u);
    Cook cook;
    cook.name = "Typed Name";
    cook.NameIndex = 3;
    EXPECT_EQ(cook.Name(), "Typed Name");  // an explicit name wins while it lives
    std::string record = cook.Serialize();
    EXPECT_EQ(RecordBody(record).substr(0, 1), ";");

    Cook read(record);
    EXPECT_EQ(read.name, "");
    EXPECT_EQ(read.Name(), Names::Males[3]);
    // The list name is looked up on each call and not stored, so changing the sex changes the name
    // at once.
    read.Sex = Gender::Female;
    EXPECT_EQ(read.Name(), Names::Females[3]);
    EXPECT_EQ(read.ToString(), Names::Females[3]);

    struct Case {
        int32_t index;
        Gender sex;
    };
    // Index 0 means no list name, so the first entry of a list is never used. Negative indexes and
    // one equal to the size of the list, the first past its end, give an empty name instead of
    // reading outside it.
    const Case nameless[] = {{0, Gender::Male},
                             {-4, Gender::Male},
                             {static_cast<int32_t>(Names::Males.size()), Gender::Male},
                             {static_cast<int32_t>(Names::Females.size()), Gender::Female}};
    for (const Case& c : nameless) {
        SCOPED_TRACE(c.index);
        Cook unnamed;
        unnamed.NameIndex = c.index;
        unnamed.Sex = c.sex;
        EXPECT_EQ(unnamed.Name(), "");
    }
}

// Records may be shorter than today's. Fields past the end keep their defaults, so new fields can
// be appended without breaking old saves.
TEST(CookTest, OlderAndDamagedRecordsLoad) {
    Cook older(RecordOf("Old Timer;;0;12;"));
    EXPECT_EQ(older.Name(), "Old Timer");
    EXPECT_EQ(older.Speed, CDouble(12));
    EXPECT_EQ(older.Precision, CDouble(0));
    EXPECT_FALSE(older.IsPlayer);
    EXPECT_EQ(older.NameIndex, 0);
    EXPECT_EQ(older.TotalTrainingTimeMs, CDouble(10000));

    // Text that is no record at all must still leave a usable cook with a dish, not throw or leave
    // a null pointer.
    Cook garbage("not a record!");
    EXPECT_EQ(garbage.Name(), "");
    EXPECT_NE(garbage.CookingDish, nullptr);
}

// The seven stats add up to 28, and experience of 10 makes 38. The base total also includes the
// experience: 100 + 50 + 10 = 160.
TEST(CookTest, StatTotals) {
    Cook cook;
    cook.Speed = 1;
    cook.Precision = 2;
    cook.Sense = 3;
    cook.Instinct = 4;
    cook.Taste = 5;
    cook.Intelligence = 6;
    cook.Idea = 7;
    cook.Experience = 10;
    cook.BaseSpeed = 100;
    cook.BaseIdea = 50;
    EXPECT_EQ(cook.TotalStatsNoExp(), CDouble(28));
    EXPECT_EQ(cook.TotalStats(), CDouble(38));
    EXPECT_EQ(cook.TotalBaseStats(), CDouble(160));
}

// Below the limit the salary is a fifth of the total stats times the multiplier: 669999 x 0.2 =
// 133999.8, doubled to 267999.6. From 670000 on the multiplier no longer matters.
TEST(CookTest, SalaryIsLinearBelow670000TotalStatsAndLogarithmicFromThere) {
    // The multiplier is global and this test has no scoped game to restore it, so the old value is
    // put back at the end. The checks in between do not stop the test, so that last line is
    // reached.
    const CDouble savedMulti = App::BuyCostMulti;
    Cook cook;
    cook.Speed = 669999;
    App::BuyCostMulti = 1;
    EXPECT_EQ(cook.Salary(), CDouble(133999.8));
    App::BuyCostMulti = 2;
    EXPECT_EQ(cook.Salary(), CDouble(267999.6));

    cook.Speed = 670000;
    EXPECT_EQ(cook.Salary().Serialize(2), "134157.04");  // whatever the multiplier
    App::BuyCostMulti = 1;
    EXPECT_EQ(cook.Salary().Serialize(2), "134157.04");

    cook.IsPlayer = true;
    EXPECT_EQ(cook.Salary(), CDouble(0));
    App::BuyCostMulti = savedMulti;
}

// An upgrade of 150 means a factor of 1.5 and applies to the experience as well: (30 + 10) x 1.5 =
// 60. The player keeps the plain 40.
TEST(CookTest, StaffStatsUpgradeRaisesEveryCookButThePlayer) {
    GameState state;
    state.Upgrades->StaffStats = 150;
    Cook cook;
    cook.Speed = 30;
    cook.Experience = 10;
    EXPECT_EQ(cook.TotalStatsWithUpgrades(state), CDouble(60));
    cook.IsPlayer = true;
    EXPECT_EQ(cook.TotalStatsWithUpgrades(state), CDouble(40));
}

// A cook whose seven stats are each `stat` (so TotalStatsNoExp is 7 x stat).
Cook EvenCook(double stat, double experience = 0) {
    // The total stats of this cook are 7 x stat + experience, the figure that the worked numbers
    // of the later tests start from.
    Cook cook;
    for (CDouble* value : {&cook.Speed, &cook.Precision, &cook.Sense, &cook.Instinct, &cook.Taste,
                           &cook.Intelligence, &cook.Idea})
        *value = stat;
    cook.Experience = experience;
    return cook;
}

// The cap is half of the seven stats without the experience, here 700 / 2 = 350. It is applied
// after each call, so even a gain of 0 brings 500 down to 350. A negative gain is allowed and
// simply subtracts. Both values of the flag give the same result.
TEST(CookTest, ExperienceNeverEndsAboveHalfTheStats) {
    const struct {
        double experience;
        double gain;
        double expected;
    } cases[] = {
        {0, 10, 10},     {100, 250, 350},                 // exactly the cap (7 x 100 / 2)
        {100, 251, 350}, {0, 1e12, 350},  {500, 1, 350},  // already above the cap: a gain lowers it
        {500, 0, 350},   {20, -5, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        Cook cook = EvenCook(100, c.experience);
        cook.AddExperience(c.gain, true);
        EXPECT_DOUBLE_EQ(cook.Experience.Value(), c.expected);
        Cook staff = EvenCook(100, c.experience);
        staff.AddExperience(c.gain, false);
        EXPECT_DOUBLE_EQ(staff.Experience.Value(), c.expected);
    }
}

// The rate depends on the total with experience, 7 x 500 + 1500 = 5000, but the cap only on the
// stats, 3500 / 2 = 1750. Fractions of a minute count, and a long absence charged in one call
// stops at the cap.
TEST(CookTest, WorkExperienceCountsEveryMinuteCharged) {
    // TotalStats 5000 earns 1 a minute; the cap is 1750.
    const struct {
        double minutes;
        double expected;
    } cases[] = {{1, 1501}, {3, 1503}, {1.5, 1501.5}, {0, 1500}, {20160, 1750}};  // 14 days: the cap
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        Cook cook = EvenCook(500, 1500);
        cook.AddWorkExperience(c.minutes);
        EXPECT_DOUBLE_EQ(cook.Experience.Value(), c.expected);
    }
}

// Each further division looks at the result of the one before, not at the original experience.
// 90000 is halved to 45000, which is above 1000 and becomes 15000, which is above 10000 and
// becomes 3750. The limits themselves do not trigger a division.
TEST(CookTest, BattleExpGainShrinksLargeExperienceAndClampsToThePlayersIntelligence) {
    const struct {
        double experience;
        double masterExperience;
        double playerIntelligence;
        double expected;
    } cases[] = {
        {0, 0, 1000, 1},           // at least 1
        {100, 0, 1000, 100},       // 100 is not above 100
        {150, 0, 1000, 75},        // halved
        {150, 5000, 1000, 150},    // the master doubles it
        {2000, 0, 10000, 1000},    // halved to 1000, which is not above 1000
        {3000, 0, 10000, 500},     // halved, then a third
        {30000, 0, 10000, 5000},   // 15000 / 3 = 5000: not above 10000
        {90000, 0, 100000, 3750},  // 45000 / 3 = 15000, / 4
        {3e7, 0, 1e9, 250000},     // / 2 / 3 / 4 = 1250000, / 5
        {150, 0, 100, 50},         // at most half the player's intelligence
        {150, 0, 1, 0.5},          // an upper bound below 1 holds for a gain above it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.experience);
        GameState state;
        // The gain depends on the master and on the player's intelligence, so both are set in the
        // state before the opponent is asked.
        state.Master->Experience = c.masterExperience;
        state.Player->Intelligence = c.playerIntelligence;
        Cook opponent;
        opponent.Experience = c.experience;
        EXPECT_DOUBLE_EQ(opponent.BattleExpGain(state).Value(), c.expected);
    }
}

// Staff training: a fresh game (training speed 1 unless a test changes it) and a scripted generator.
class CookTrainingTest : public ::testing::Test {
protected:
    // The flag is static and set when a training ends, so it is cleared before and after each test
    // to keep one result from leaking into the next.
    void SetUp() override { AreaRestStaff::RefreshData = false; }
    void TearDown() override { AreaRestStaff::RefreshData = false; }

    ScopedGame game;
    // Declared before the scoped generator, whose initializer uses it. Members are built in the
    // order of their declaration, so the two must not be swapped.
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
    ScopedRandom scopedRandom{random};
};

TEST_F(CookTrainingTest, SpeedMultiComesFromTheRunningGame) {
    App::State->Upgrades->TrainingSpeed = 300;
    Cook cook;
    cook.UpdateSpeedMulti();
    EXPECT_EQ(cook.SpeedMulti, CDouble(3));

    // A tick computes it when it is still 0: 700 total stats at speed 3 make a cycle of 350000 ms.
    Cook trainee = EvenCook(100);
    // A cycle lasts total stats x 1500 / speed, here 700 x 1500 / 3 = 350000 ms, so training slows
    // down as the cook improves. The tick sets that length itself, and the caller need not have
    // called UpdateSpeedMulti.
    trainee.IsTraining = true;
    EXPECT_FALSE(trainee.UpdateDuration(50, nullptr));
    EXPECT_EQ(trainee.SpeedMulti, CDouble(3));
    EXPECT_EQ(trainee.TotalTrainingTimeMs, CDouble(350000));
    EXPECT_EQ(trainee.CurrentTrainingTime, CDouble(50));
}

// Even a very long tick must leave a resting cook alone: no time is added, the cycle length is not
// recomputed and no random number is drawn.
TEST_F(CookTrainingTest, ACookNotInTrainingDoesNothing) {
    Cook cook = EvenCook(100);
    cook.SpeedMulti = 1;
    EXPECT_FALSE(cook.UpdateDuration(1e9, nullptr));
    EXPECT_EQ(cook.TotalStats(), CDouble(700));
    EXPECT_EQ(cook.CurrentTrainingTime, CDouble(0));
    EXPECT_EQ(cook.TotalTrainingTimeMs, CDouble(10000));
    EXPECT_TRUE(random->intCalls.empty());
}

// The roll from 0 to 99 picks the stat. Speed has 15 values (0 to 14), Intelligence has 15 (71 to
// 85) and the other five have 14 each, which makes 100. The table holds the first and last roll of
// each range.
TEST_F(CookTrainingTest, ACompleteCycleRaisesTheRolledStatByOne) {
    // 100 total stats at speed 1: a cycle of 150000 ms.
    const struct {
        int32_t roll;
        int stat;  // position in the order Speed, Precision, Sense, Instinct, Taste, Intelligence, Idea
    } cases[] = {{0, 0},  {14, 0}, {15, 1}, {28, 1}, {29, 2}, {42, 2}, {43, 3},
                 {56, 3}, {57, 4}, {70, 4}, {71, 5}, {85, 5}, {86, 6}, {99, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        // The experience of 30 counts towards the length of the cycle, 70 + 30 = 100, but training
        // does not raise it.
        Cook cook = EvenCook(10, 30);
        cook.IsTraining = true;
        cook.SpeedMulti = 1;
        // 100000 + 49999 falls 1 ms short of 150000, so the first tick must gain nothing and the
        // second must complete the cycle.
        cook.CurrentTrainingTime = 100000;
        EXPECT_FALSE(cook.UpdateDuration(49999, nullptr));  // 1 ms short
        EXPECT_EQ(cook.TotalStats(), CDouble(100));
        random->ints = {c.roll};
        EXPECT_FALSE(cook.UpdateDuration(1, nullptr));  // exactly the cycle completes it
        const CDouble stats[] = {cook.Speed, cook.Precision,    cook.Sense, cook.Instinct,
                                 cook.Taste, cook.Intelligence, cook.Idea};
        for (int s = 0; s < 7; ++s)
            EXPECT_EQ(stats[s], CDouble(s == c.stat ? 11 : 10)) << s;
        EXPECT_EQ(cook.Experience, CDouble(30));
        EXPECT_EQ(cook.CurrentTrainingTime, CDouble(0));
        EXPECT_EQ(random->intCalls.back(), (std::pair<int32_t, int32_t>{0, 100}));
    }
}

// Long ticks are not run cycle by cycle, since each point gained lengthens the next cycle; a
// square root gives the total at the end instead. For 6.5 cycles it yields 755.98 - 750 = 5.98,
// which the minimum lifts to 6. For 20 cycles 19.25 is cut to 19.
TEST_F(CookTrainingTest, ATickOfMoreThanSixCyclesGainsTheClosedFormOverAllStats) {
    // 750 total stats at speed 1: cycles of 1125000 ms.
    const struct {
        double cycles;
        double gain;
    } cases[] = {
        {6, 1},    // exactly six cycles: still the one-point path, the rest dropped
        {6.5, 6},  // the closed form gives 6 at least
        {20, 19},  // sqrt((750 x 1123500 / 2 + 22500000) / 1500) x sqrt 2 - 750 = 19.25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cycles);
        Cook cook = EvenCook(100, 50);
        cook.IsTraining = true;
        cook.SpeedMulti = 1;
        random->ints = {0};
        EXPECT_FALSE(cook.UpdateDuration(c.cycles * 1125000, nullptr));
        EXPECT_NEAR(cook.TotalStatsNoExp().Value(), 700 + c.gain, 1e-9);
        // The closed form spreads its gain evenly, a seventh to each stat, so the stats take
        // fractions. The one-point path is left out because it raises only the rolled stat.
        if (c.gain > 1) {
            EXPECT_NEAR(cook.Idea.Value(), 100 + c.gain / 7, 1e-9);
        }
        EXPECT_EQ(cook.Experience, CDouble(50));
        EXPECT_EQ(cook.CurrentTrainingTime, CDouble(0));
        // Drops a roll that the closed form did not use, so it cannot reach the next case.
        random->ints.clear();
    }
}

// A cap of 0 or less means no limit. With a log, a cap of 141 asks for a total of 705: the 719
// reached are cut by 5 % to 683.05, then raised by 1 % four times to 710.8, a salary of 142.2 and
// a reported gain of 11. Without a log the salary stays at 143.8, and only the training ends.
TEST_F(CookTrainingTest, OnlyACapAboveZeroEndsTheTraining) {
    // Salary 140 before the tick; 20 cycles in one tick raise it to 143.8.
    const struct {
        double cap;
        bool logged;
        bool ends;
        double salaryAfter;  // 0: between the cap and 1 % above it
        const char* gained;  // in the log line
    } cases[] = {
        {0, false, false, 143.8, ""},   {0, true, false, 143.8, "19"},   {-5, false, false, 143.8, ""},
        {-5, true, false, 143.8, "19"}, {1e9, true, false, 143.8, "19"}, {141, false, true, 143.8, ""},
        {141, true, true, 0, "11"},     {143, false, true, 143.8, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cap << (c.logged ? " logged" : " live"));
        // SetUp runs once per test and not once per case, so the flag has to be cleared here as
        // well.
        AreaRestStaff::RefreshData = false;
        Cook cook = EvenCook(100);
        cook.name = "Ada Stone";
        cook.Sex = Gender::Female;
        cook.IsTraining = true;
        cook.SpeedMulti = 1;
        cook.SalaryCap = c.cap;
        std::string log;
        EXPECT_EQ(cook.UpdateDuration(20 * 1050000, c.logged ? &log : nullptr), c.ends);
        // Reaching the cap shows in three places that must agree: the return value, the training
        // flag of the cook and the refresh flag of the staff screen.
        EXPECT_EQ(cook.IsTraining, !c.ends);
        EXPECT_EQ(AreaRestStaff::RefreshData, c.ends);
        if (c.salaryAfter > 0) {
            EXPECT_NEAR(cook.Salary().Value(), c.salaryAfter, 1e-9);
        } else {
            EXPECT_GE(cook.Salary().Value(), c.cap);
            // The steps up are 1 % each and stop at the first salary that reaches the cap, so it
            // cannot lie more than 1 % above. The bound is slightly wider to allow for rounding.
            EXPECT_LT(cook.Salary().Value(), c.cap * 1.0101);
        }
        if (c.logged) {
            EXPECT_EQ(log, std::string("Ada Stone increased her stats for ") + c.gained + ".\n");
        }
    }
}

// The cap of 150 asks for a total of 750. From 819, two cuts of 5 % give 739.1, of which 90.25 is
// experience and 648.9 stats. Two raises of 1 % on the stats alone give 661.9 + 90.25 = 752.2.
// Against the 800 at the start that is a change of -47.8, which the log rounds to -48.
TEST_F(CookTrainingTest, TheCapRescaleLowersExperienceWithTheStatsButRaisesOnlyTheStats) {
    Cook cook = EvenCook(100, 100);  // salary 160; 19 points make it 163.8
    cook.IsTraining = true;
    cook.SpeedMulti = 1;
    cook.SalaryCap = 150;
    cook.Sex = Gender::Male;
    cook.NameIndex = 7;
    // The log already holds a line, which shows that the tick appends to it and does not replace
    // it.
    std::string log = "before\n";
    // 800 total stats: cycles of 1200000 ms; 20 of them gain 19 points.
    EXPECT_TRUE(cook.UpdateDuration(20 * 1200000, &log));
    EXPECT_DOUBLE_EQ(cook.Experience.Value(), 90.25);  // two 5 % steps down, none of the 1 % steps up
    EXPECT_GE(cook.Salary(), CDouble(150));
    EXPECT_LT(cook.Salary(), CDouble(150 * 1.0101));
    // The line reports the change of the total, which the rescale has made a loss.
    EXPECT_EQ(log, "before\nTerry Caldwell increased his stats for -48.\n");
}

// With a total of 0 the cycle lasts 0 x 1500 = 0 ms, so dividing the tick by it must not decide
// what happens. The tick counts as a long one and gains the minimum of 6 points, which lifts the
// cook out of this state.
TEST_F(CookTrainingTest, ACookWithoutStatsTrainsWithoutDividingByZero) {
    Cook cook;
    cook.IsTraining = true;
    cook.SpeedMulti = 1;
    EXPECT_FALSE(cook.UpdateDuration(50, nullptr));
    EXPECT_NEAR(cook.TotalStatsNoExp().Value(), 6, 1e-9);  // cycles of no length: the closed form's least
    EXPECT_EQ(cook.Progress(), 0.0f);
}

// The percentage is cut and not rounded: 0.379 shows as 37%, so 100% cannot appear before the
// cycle is complete. A total of 0 gives a progress of 0 instead of a division by zero.
TEST_F(CookTrainingTest, ProgressOfTheCurrentCycle) {
    Cook cook;
    cook.TotalTrainingTimeMs = 10000;
    cook.CurrentTrainingTime = 3790;
    EXPECT_FLOAT_EQ(cook.Progress(), 0.379f);
    EXPECT_EQ(cook.PercentText(), "37%");
    EXPECT_EQ(cook.TrainingTimeLeft(), CDouble(6210));
    cook.TotalTrainingTimeMs = 0;
    EXPECT_EQ(cook.Progress(), 0.0f);
    EXPECT_EQ(cook.PercentText(), "0%");
}

}  // namespace
