/*
 * Tests how the Upgrades model saves and loads itself, prices its steps and carries out purchases.
 * The save tests build semicolon-separated records of 45 slots with Body and RecordOf, load them
 * through the constructor and compare fields or the text written back by Serialize. The price
 * tests need just a standalone Upgrades, because a cost follows from the object's own values and
 * the requested step. The purchase tests work on the live game state, since buying also touches
 * statistics, money, areas and recipes. Records are addressed by position, so the slot numbers
 * used here must agree with the order in which Serialize writes.
 */
#include "model/progression/Upgrades.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "tests/model/progression/RecordText.h"
#include "tests/support/ScopedGame.h"

namespace {

// Every saved field away from its start value (and above its minimum), so a field in the wrong slot
// shows in the body.
Upgrades Populated() {
    Upgrades u;
    u.MaxIngredients = 7;
    // Quality and freshness are also kept at or below 100, the limit applied on load, so these
    // values survive a round trip unchanged.
    u.MaxIngredientQuality = 45;
    u.MaxIngredientFreshness = 46;
    u.MaxRecipesInMenu = 8;
    u.CookingMedals = 123;
    u.TrainingSpeed = 225;
    u.Inflation = 3;
    u.TotalGainedCookingMedals = 456;
    u.ResearchSpeed = 330;
    u.BuyCost = 140;
    u.MaxConcurrentResearches = 5;
    u.DailyPacks = 2;
    // A negative fraction shows that both the sign and the decimals survive saving.
    u.TimeLeftForDailyPack = -1500.5;
    u.MagicTokens = 4;
    u.LuckyDraws = 9;
    u.ResearchPotions = 11;
    u.TrainingPotions = 12;
    // A large whole number has to be written digit by digit, as 601200000, and not in exponent
    // form.
    u.TimeLeftForWeekly = 601200000;
    u.WeeklyRewardObtained = true;
    u.ResearchPotionActive = true;
    // Left false between true neighbours, so swapping this flag with the one before or after it
    // changes the record.
    u.TrainingPotionActive = false;
    u.HasPurchasedLimitedToken = true;
    u.LuckyDrawCount = 13;
    u.CookingMedalsFromLuckyDraws = 14;
    u.FairyDust = 275000.25;
    u.HasInstantBattle = true;
    u.AdBoostDuration = 14400;
    u.StaffStats = 150;
    u.Income = 125;
    u.MaxSecretsPupil = 600;
    u.SecretForRecipes = 3;
    u.HasFeedAll = true;
    u.HasSecondaryTheme = true;
    u.PriceMultiplierMax = 4;
    // Must not exceed PriceMultiplierMax, which is 4 here; loading would pull a larger value down
    // and the round trip would fail.
    u.PriceMultiplierCurrent = 2;
    u.BuildingMulti = 10;
    u.SecretsDividerBonus = 6;
    return u;
}

// Pins the exact text of a new object. A number that is zero is written as an empty slot, while a
// false flag is written as 0: slot 5, the medals, is empty, but slots 20 to 23, four flags, hold
// 0. Changing either convention changes the saved format.
TEST(UpgradesTest, StartValuesWriteTheKnownRecord) {
    Upgrades u;
    EXPECT_EQ(RecordBody(u.Serialize()),
              "4;20;20;4;;100;;;100;100;1;;;;;;;;;0;0;0;0;;;;;0;0;0;10800;100;100;100;1;0;0;1;1;1;;;0;0;;");
    // These two limits have no slot in the record, so the text comparison above cannot cover them
    // and they are checked directly.
    EXPECT_EQ(u.MaxInteriorLevel, CDouble(50));
    EXPECT_EQ(u.MaxStaffLevel, CDouble(10));
}

// Checks writing and reading separately. Comparing the text with a literal catches a swap that
// Serialize and the constructor make alike, which a plain round trip would hide. Slots 12, 27, 29,
// 30 and 41 to 44 carry no field: they are written as empty or 0 even though the object is filled.
TEST(UpgradesTest, EveryFieldKeepsItsSlot) {
    Upgrades u = Populated();
    std::string record = u.Serialize();
    EXPECT_EQ(
        RecordBody(record),
        "7;45;46;8;123;225;3;456;330;140;5;;2;-1500.5;4;9;11;12;601200000;1;1;0;1;13;14;275000.25;;1;0;0;"
        "14400;150;125;600;3;1;1;4;2;10;;;0;0;6;");

    Upgrades read(record);
    EXPECT_EQ(read.MaxIngredients, CDouble(7));
    EXPECT_EQ(read.MaxIngredientQuality, CDouble(45));
    EXPECT_EQ(read.MaxIngredientFreshness, CDouble(46));
    EXPECT_EQ(read.MaxRecipesInMenu, CDouble(8));
    EXPECT_EQ(read.CookingMedals, CDouble(123));
    EXPECT_EQ(read.TrainingSpeed, CDouble(225));
    EXPECT_EQ(read.Inflation, CDouble(3));
    EXPECT_EQ(read.TotalGainedCookingMedals, CDouble(456));
    EXPECT_EQ(read.ResearchSpeed, CDouble(330));
    EXPECT_EQ(read.BuyCost, CDouble(140));
    EXPECT_EQ(read.MaxConcurrentResearches, CDouble(5));
    EXPECT_EQ(read.DailyPacks, CDouble(2));
    EXPECT_EQ(read.TimeLeftForDailyPack, CDouble(-1500.5));
    EXPECT_EQ(read.MagicTokens, CDouble(4));
    EXPECT_EQ(read.LuckyDraws, CDouble(9));
    EXPECT_EQ(read.ResearchPotions, CDouble(11));
    EXPECT_EQ(read.TrainingPotions, CDouble(12));
    EXPECT_EQ(read.TimeLeftForWeekly, CDouble(601200000));
    EXPECT_TRUE(read.WeeklyRewardObtained);
    EXPECT_TRUE(read.ResearchPotionActive);
    EXPECT_FALSE(read.TrainingPotionActive);
    EXPECT_TRUE(read.HasPurchasedLimitedToken);
    EXPECT_EQ(read.LuckyDrawCount, CDouble(13));
    EXPECT_EQ(read.CookingMedalsFromLuckyDraws, CDouble(14));
    EXPECT_EQ(read.FairyDust, CDouble(275000.25));
    EXPECT_TRUE(read.HasInstantBattle);
    EXPECT_EQ(read.AdBoostDuration, CDouble(14400));
    EXPECT_EQ(read.StaffStats, CDouble(150));
    EXPECT_EQ(read.Income, CDouble(125));
    EXPECT_EQ(read.MaxSecretsPupil, CDouble(600));
    EXPECT_EQ(read.SecretForRecipes, CDouble(3));
    EXPECT_TRUE(read.HasFeedAll);
    EXPECT_TRUE(read.HasSecondaryTheme);
    EXPECT_EQ(read.PriceMultiplierMax, CDouble(4));
    EXPECT_EQ(read.PriceMultiplierCurrent, CDouble(2));
    EXPECT_EQ(read.BuildingMulti, CDouble(10));
    EXPECT_EQ(read.SecretsDividerBonus, CDouble(6));
    // Saving the loaded object again must give the same text, so repeated load and save cycles do
    // not drift.
    EXPECT_EQ(read.Serialize(), record);
}

// A 45-slot record body with the given 1-based slots filled and every other slot empty.
std::string Body(const std::vector<std::pair<int, std::string>>& slots) {
    // Slots count from 1 while the vector counts from 0, hence the subtraction below. A slot must
    // lie between 1 and 45; there is no bounds check, so 0 or 46 would write outside the vector.
    // If a slot is listed twice, the later text wins.
    std::vector<std::string> fields(45);
    for (const auto& [slot, text] : slots)
        fields[static_cast<size_t>(slot - 1)] = text;
    // Each field is closed by a semicolon, the last one included, which matches the form Serialize
    // writes. {{5, "5"}} gives four semicolons, then "5;", then forty more semicolons.
    std::string body;
    for (const std::string& field : fields)
        body += field + ";";
    return body;
}

// Puts text and numbers into the slots that carry no field and checks the live fields around them.
// Slot 12 holds "x" and slot 13 holds 7, so DailyPacks reads 7 just when slot 12 is stepped over.
TEST(UpgradesTest, RetiredSlotsAreSkippedWhateverTheyHold) {
    // Values in the retired slots must not shift the fields after them.
    Upgrades read(RecordOf(Body({{5, "5"},
                                 {12, "x"},
                                 {13, "7"},
                                 {27, "9"},
                                 {28, "0"},
                                 {29, "1"},
                                 {30, "1"},
                                 {31, "14400"},
                                 {40, "10"},
                                 {41, "y"},
                                 {42, "z"},
                                 {43, "3"},
                                 {44, "4"},
                                 {45, "2"}})));
    EXPECT_EQ(read.CookingMedals, CDouble(5));
    EXPECT_EQ(read.DailyPacks, CDouble(7));
    // Slot 28 holds 0 while slots 27, 29 and 30 hold nonzero values, so reading this flag one
    // place off would give true.
    EXPECT_FALSE(read.HasInstantBattle);
    EXPECT_EQ(read.AdBoostDuration, CDouble(14400));
    EXPECT_EQ(read.BuildingMulti, CDouble(10));
    EXPECT_EQ(read.SecretsDividerBonus, CDouble(2));
}

TEST(UpgradesTest, LoadingLiftsUpgradeValuesToTheirMinima) {
    // An empty record: every field empty, so every floor applies and the rest reads 0.
    Upgrades empty(RecordOf(""));
    // The starting values of the floored fields equal their minima, so a record without content
    // loads as a new object and writes the same text.
    EXPECT_EQ(RecordBody(empty.Serialize()), RecordBody(Upgrades().Serialize()));

    // Each value lies below its floor, some by a hair: 3.99 becomes 4 and 99.9 becomes 100.
    // Negative numbers and text that is no number, such as "abc" in slot 32, end at the floor as
    // well.
    Upgrades low(RecordOf(Body({{1, "3.99"},
                                {2, "5"},
                                {3, "-3"},
                                {4, "2"},
                                {6, "50"},
                                {9, "99"},
                                {10, "0"},
                                {11, "0.5"},
                                {31, "-10"},
                                {32, "abc"},
                                {33, "99.9"},
                                {34, "1"},
                                {35, "0.5"},
                                {38, "0.5"},
                                {39, "-1"},
                                {40, "0"}})));
    EXPECT_EQ(low.MaxIngredients, CDouble(4));
    EXPECT_EQ(low.MaxIngredientQuality, CDouble(20));
    EXPECT_EQ(low.MaxIngredientFreshness, CDouble(20));
    EXPECT_EQ(low.MaxRecipesInMenu, CDouble(4));
    EXPECT_EQ(low.TrainingSpeed, CDouble(100));
    EXPECT_EQ(low.ResearchSpeed, CDouble(100));
    EXPECT_EQ(low.BuyCost, CDouble(100));
    EXPECT_EQ(low.MaxConcurrentResearches, CDouble(1));
    EXPECT_EQ(low.AdBoostDuration, CDouble(10800));
    EXPECT_EQ(low.StaffStats, CDouble(100));
    EXPECT_EQ(low.Income, CDouble(100));
    EXPECT_EQ(low.MaxSecretsPupil, CDouble(100));
    EXPECT_EQ(low.SecretForRecipes, CDouble(1));
    EXPECT_EQ(low.PriceMultiplierMax, CDouble(1));
    EXPECT_EQ(low.PriceMultiplierCurrent, CDouble(1));
    EXPECT_EQ(low.BuildingMulti, CDouble(1));
}

TEST(UpgradesTest, LoadingBringsValuesNoPurchaseReachesBackToTheirLimits) {
    // The shop sells ingredient quality and freshness up to 100, and the multiplier in use is chosen
    // between 1 and the one bought; a crafted save may hold more.
    struct Case {
        std::vector<std::pair<int, std::string>> fields;
        // Expected results for slots 2, 3, 38 and 39, in that order.
        double quality, freshness, multiplierMax, multiplierCurrent;
    };
    // In the first row the multiplier in use is cut from 1E+308 to the bought 4. The second row
    // shows that the bought multiplier itself has no upper limit on load, and that 100.5 is cut to
    // 100. The third row is within the limits and passes unchanged.
    const std::vector<Case> cases = {
        {{{2, "1E+308"}, {3, "1E+308"}, {38, "4"}, {39, "1E+308"}}, 100, 100, 4, 4},
        {{{2, "100.5"}, {3, "101"}, {38, "1E+308"}, {39, "1E+308"}}, 100, 100, 1e308, 1e308},
        {{{2, "100"}, {3, "99"}, {38, "8"}, {39, "3"}}, 100, 99, 8, 3},
        {{{2, "45"}, {3, "46"}, {39, "2"}}, 45, 46, 1, 1},  // no multiplier bought: 1 is in use
    };
    for (const Case& c : cases) {
        // Lists the filled slots, for example "2=100 3=99 38=8 39=3 ", so a failure tells which
        // row it came from.
        std::string trace;
        for (const auto& [slot, text] : c.fields)
            trace += std::to_string(slot) + "=" + text + " ";
        SCOPED_TRACE(trace);
        Upgrades read(RecordOf(Body(c.fields)));
        EXPECT_EQ(read.MaxIngredientQuality.Value(), c.quality);
        EXPECT_EQ(read.MaxIngredientFreshness.Value(), c.freshness);
        EXPECT_EQ(read.PriceMultiplierMax.Value(), c.multiplierMax);
        EXPECT_EQ(read.PriceMultiplierCurrent.Value(), c.multiplierCurrent);
    }
}

// A comparison with NaN is false, so a floor has to be phrased such that NaN fails it, for
// instance by testing "not at least the minimum".
TEST(UpgradesTest, NoNotANumberPassesTheMinima) {
    // The readers give none, but a floor written as "value < minimum" would let one through.
    Upgrades u;
    const double nan = std::nan("");
    // Pointers into u let one loop spoil all these fields. CookingMedals and FairyDust have no
    // positive floor, but they must lose the NaN too and go back to zero.
    for (CDouble* value :
         {&u.MaxIngredients, &u.MaxIngredientQuality, &u.MaxIngredientFreshness, &u.MaxRecipesInMenu,
          &u.TrainingSpeed, &u.ResearchSpeed, &u.BuyCost, &u.MaxConcurrentResearches, &u.AdBoostDuration,
          &u.StaffStats, &u.Income, &u.MaxSecretsPupil, &u.SecretForRecipes, &u.PriceMultiplierMax,
          &u.PriceMultiplierCurrent, &u.BuildingMulti, &u.CookingMedals, &u.FairyDust})
        *value = nan;
    // Called directly, because a record cannot bring a NaN this far: the readers already turn it
    // into a number.
    u.CheckMinValues();
    EXPECT_EQ(RecordBody(u.Serialize()), RecordBody(Upgrades().Serialize()));
}

// Slot 26 accepts any finite number, negative ones included; infinities and NaN are replaced by 0
// and not by some largest value.
TEST(UpgradesTest, FairyDustThatIsNoFiniteNumberLoadsAsZero) {
    for (const char* dust : {"Infinity", "-Infinity", "NaN"}) {
        SCOPED_TRACE(dust);
        Upgrades read(RecordOf(Body({{26, dust}})));
        EXPECT_EQ(read.FairyDust, CDouble(0));
    }
    Upgrades kept(RecordOf(Body({{26, "-25"}})));
    EXPECT_EQ(kept.FairyDust, CDouble(-25));  // negative dust is a number: kept
}

TEST(UpgradesTest, MedalBalanceThatIsNoFiniteNumberLoadsAsZero) {
    // An endless balance would afford every price, the unsold ones included.
    for (const char* medals : {"Infinity", "-Infinity", "NaN"}) {
        SCOPED_TRACE(medals);
        Upgrades read(RecordOf(Body({{5, medals}})));
        EXPECT_EQ(read.CookingMedals, CDouble(0));
        // The step costs 2 medals, so a balance reset to 0 must be refused. An infinity left in
        // place would pay for it.
        EXPECT_FALSE(read.Upgrade(UpgradeType::TrainingSpeed, 5));
    }
    Upgrades kept(RecordOf(Body({{5, "-12.5"}})));
    EXPECT_EQ(kept.CookingMedals, CDouble(-12.5));  // a debt from a lost stake is a number: kept
}

// The balance is rounded to a whole number after each gain, while the running total keeps its
// fraction: 10 + 0.6 gives a balance of 11 but a total of 0.6.
TEST(UpgradesTest, MedalBookkeeping) {
    Upgrades u;
    u.CookingMedals = 10;
    u.AddCookingMedals(0.6);
    EXPECT_EQ(u.CookingMedals, CDouble(11));
    EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(0.6));
    u.AddCookingMedals(0.5);  // 11.5 rounds to the even neighbour
    EXPECT_EQ(u.CookingMedals, CDouble(12));

    u.CookingMedals = 10;
    u.TotalGainedCookingMedals = 0;
    // Removal may push the balance below zero, and it lowers the total gained by the same amount:
    // 10 - 20 = -10 and 0 - 20 = -20.
    u.RemoveCookingMedals(20);
    EXPECT_EQ(u.CookingMedals, CDouble(-10));
    EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(-20));
}

// One row of a price table. The count is the size of the step, not a number of purchases:
// TrainingSpeed with 25 means one purchase that adds 25.
struct CostCase {
    UpgradeType type;
    double count;
    double cost;
};

// Prices at the starting values. Slot upgrades cost the square of the current value, 4 x 4 = 16.
// Quality and freshness cost (value - 10) squared over 25, so 20 gives 100 / 25 = 4. Speed, income
// and pupil steps have fixed prices for fixed sizes, and another size is not for sale.
TEST(UpgradesTest, CostTableOfAFreshStore) {
    const double never = Upgrades::NotForSale;
    // The dollar packs cost the same whatever the count, as the odd counts 123456 and 0 show. An
    // ad boost of 7 is priced like one of 3600 and not refused. The last row uses a number outside
    // the known types, which must be answered with NotForSale.
    const CostCase cases[] = {
        {UpgradeType::MaxIngredients, 1, 16},
        {UpgradeType::MaxIngredientQuality, 1, 4},
        {UpgradeType::MaxIngredientFreshness, 1, 4},
        {UpgradeType::MaxRecipesInMenu, 1, 16},
        {UpgradeType::TrainingSpeed, 5, 2},
        {UpgradeType::TrainingSpeed, 25, 9},
        {UpgradeType::TrainingSpeed, 100, 30},
        {UpgradeType::TrainingSpeed, 1000, 299},
        {UpgradeType::TrainingSpeed, 7, never},
        {UpgradeType::ResearchSpeed, 25, 9},
        {UpgradeType::ResearchSpeed, 50, never},
        {UpgradeType::WaitersBoost, 1000, 299},
        {UpgradeType::WaitersBoost, 1, never},
        {UpgradeType::MaxConcurrentResearches, 1, 15},
        {UpgradeType::Dollars1Hour, 123456, 1},
        {UpgradeType::Dollars3Hours, 3, 2},
        {UpgradeType::Dollars8Hours, 0, 3},
        {UpgradeType::AdBoostDuration, 600, 10},
        {UpgradeType::AdBoostDuration, 3600, 60},
        {UpgradeType::AdBoostDuration, 7, 60},
        {UpgradeType::Income, 5, 3},
        {UpgradeType::Income, 25, 12},
        {UpgradeType::Income, 100, 45},
        {UpgradeType::Income, 1000, 449},
        {UpgradeType::Income, 500, never},
        {UpgradeType::SecretForRecipes, 1, 15},
        {UpgradeType::MaxSecretsPupil, 5, 4},
        {UpgradeType::MaxSecretsPupil, 25, 17},
        {UpgradeType::MaxSecretsPupil, 100, 60},
        {UpgradeType::MaxSecretsPupil, 500, 299},
        {UpgradeType::MaxSecretsPupil, 1000, never},
        {UpgradeType::SecondTheme, 1, 200},
        {UpgradeType::DoublePrice, 1, 50},
        {UpgradeType::BuildingMulti, 10, 50},
        {UpgradeType::SecretsDividerBonus, 1, 10},
        {UpgradeType::None, 1, never},
        {UpgradeType::Inflation, 1, never},
        {UpgradeType::BuyCost, 1, never},
        {static_cast<UpgradeType>(77), 1, never},
    };
    Upgrades u;
    for (const CostCase& c : cases) {
        EXPECT_EQ(u.GetUpgradeCost(c.type, c.count).Value(), c.cost) << ToString(c.type) << " x " << c.count;
    }
}

// Covers the prices that grow with what is already owned. Seven ingredients cost 7 x 7 = 49,
// freshness 100 costs 90 x 90 / 25 = 324, three parallel researches cost 3 x 15 = 45, and a
// divider bonus of 2 costs (2 + 1) x 10 = 30. The price multiplier adds 10 per doubling: 4 is two
// doublings above 1, so 50 + 20 = 70.
TEST(UpgradesTest, CostsFollowTheCurrentValues) {
    Upgrades u;
    u.MaxIngredients = 7;
    u.MaxIngredientQuality = 21;  // 11 x 11 / 25 = 4.84, rounded up
    u.MaxIngredientFreshness = 100;
    u.MaxRecipesInMenu = 9;
    u.MaxConcurrentResearches = 3;
    u.SecretForRecipes = 4;
    u.PriceMultiplierMax = 4;
    u.SecretsDividerBonus = 2;
    const CostCase cases[] = {
        {UpgradeType::MaxIngredients, 1, 49},
        {UpgradeType::MaxIngredientQuality, 1, 5},
        {UpgradeType::MaxIngredientFreshness, 1, 324},
        {UpgradeType::MaxRecipesInMenu, 1, 81},
        {UpgradeType::MaxConcurrentResearches, 1, 45},
        {UpgradeType::SecretForRecipes, 1, 60},
        {UpgradeType::DoublePrice, 1, 70},
        {UpgradeType::SecretsDividerBonus, 1, 30},
    };
    for (const CostCase& c : cases)
        EXPECT_EQ(u.GetUpgradeCost(c.type, c.count).Value(), c.cost) << ToString(c.type);
}

// Upgrades bought on the live game state.
class UpgradeBuyTest : public testing::Test {
protected:
    // Must stay the first member. Members are initialised in the order they are declared, and the
    // two references below need the game state that this object sets up. Being bound to the live
    // Upgrades object, u stays valid only while that object is not replaced by another.
    ScopedGame game;
    GameState& state = *App::State;
    Upgrades& u = *state.Upgrades;
};

// The cost may equal the balance. A refused purchase must leave the balance, the value and the
// statistic as they were.
TEST_F(UpgradeBuyTest, BuyingWithExactlyTheCostLeavesNoMedals) {
    u.CookingMedals = 16;
    EXPECT_TRUE(u.Upgrade(UpgradeType::MaxIngredients, 1));
    EXPECT_EQ(u.CookingMedals, CDouble(0));
    EXPECT_EQ(u.MaxIngredients, CDouble(5));
    EXPECT_EQ(state.Statistic->MedalsSpent, CDouble(16));

    // 25 medals are one short of the next slot.
    u.CookingMedals = 24.99;
    EXPECT_FALSE(u.Upgrade(UpgradeType::MaxIngredients, 1));
    EXPECT_EQ(u.CookingMedals, CDouble(24.99));
    EXPECT_EQ(u.MaxIngredients, CDouble(5));
    EXPECT_EQ(state.Statistic->MedalsSpent, CDouble(16));
}

// Comparing balance and cost is not enough here: an infinite balance is at least as large as any
// number, so a step that is not sold has to be refused on its own account.
TEST_F(UpgradeBuyTest, AStepThatIsNotSoldIsRefusedWhateverTheBalance) {
    for (double balance :
         {1e308, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(balance);
        u.CookingMedals = balance;
        EXPECT_FALSE(u.Upgrade(UpgradeType::TrainingSpeed, 7));
        EXPECT_FALSE(u.Upgrade(UpgradeType::None, 1));
        EXPECT_FALSE(u.Upgrade(UpgradeType::Inflation, 1));
        EXPECT_EQ(u.TrainingSpeed, CDouble(100));
        EXPECT_EQ(u.CookingMedals.Value(), balance);
    }
}

// The sum is rounded, half to even, after each purchase: 0.5 + 2 = 2.5 becomes 2, then 2 + 2 = 4.
// The balance of 96 also shows that the second step costs 2 again, although the speed has risen.
TEST_F(UpgradeBuyTest, MedalsSpentIsKeptAsAWholeNumber) {
    state.Statistic->MedalsSpent = 0.5;
    u.CookingMedals = 100;
    ASSERT_TRUE(u.Upgrade(UpgradeType::TrainingSpeed, 5));  // 2.5 rounds to even
    EXPECT_EQ(state.Statistic->MedalsSpent, CDouble(2));
    ASSERT_TRUE(u.Upgrade(UpgradeType::TrainingSpeed, 5));
    EXPECT_EQ(state.Statistic->MedalsSpent, CDouble(4));
    EXPECT_EQ(u.CookingMedals, CDouble(96));
}

TEST_F(UpgradeBuyTest, EachUpgradeRaisesItsValue) {
    const struct {
        UpgradeType type;
        double count;
        // A pointer to member, so each row can name the field that its purchase has to change.
        CDouble Upgrades::*field;
        double after;
    } cases[] = {
        {UpgradeType::MaxIngredients, 1, &Upgrades::MaxIngredients, 5},
        {UpgradeType::MaxIngredientQuality, 1, &Upgrades::MaxIngredientQuality, 21},
        {UpgradeType::MaxIngredientFreshness, 1, &Upgrades::MaxIngredientFreshness, 21},
        {UpgradeType::MaxRecipesInMenu, 1, &Upgrades::MaxRecipesInMenu, 5},
        {UpgradeType::TrainingSpeed, 25, &Upgrades::TrainingSpeed, 125},
        {UpgradeType::ResearchSpeed, 100, &Upgrades::ResearchSpeed, 200},
        {UpgradeType::MaxConcurrentResearches, 1, &Upgrades::MaxConcurrentResearches, 2},
        {UpgradeType::AdBoostDuration, 600, &Upgrades::AdBoostDuration, 11400},
        {UpgradeType::WaitersBoost, 5, &Upgrades::StaffStats, 105},
        {UpgradeType::Income, 1000, &Upgrades::Income, 1100},
        {UpgradeType::SecretForRecipes, 1, &Upgrades::SecretForRecipes, 2},
        {UpgradeType::MaxSecretsPupil, 500, &Upgrades::MaxSecretsPupil, 600},
        {UpgradeType::DoublePrice, 7, &Upgrades::PriceMultiplierMax, 2},
        {UpgradeType::SecretsDividerBonus, 9, &Upgrades::SecretsDividerBonus, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        // Copying a new object into the live one resets the values between rows and keeps u bound
        // to the same object. Assigning a new pointer would leave u behind.
        Upgrades fresh;
        fresh.CookingMedals = 1000;
        *state.Upgrades = fresh;
        ASSERT_TRUE(u.Upgrade(c.type, c.count));
        EXPECT_EQ(u.*c.field, CDouble(c.after));
        // GetValue answers 0 for WaitersBoost and SecretsDividerBonus, although their fields did
        // change; callers cannot read these two through it.
        EXPECT_EQ(u.GetValue(c.type),
                  c.type == UpgradeType::WaitersBoost || c.type == UpgradeType::SecretsDividerBonus
                      ? CDouble(0)
                      : CDouble(c.after));
    }

    u.CookingMedals = 1000;
    ASSERT_TRUE(u.Upgrade(UpgradeType::SecondTheme, 1));
    EXPECT_TRUE(u.HasSecondaryTheme);
    // For a dollar pack the count is the amount of money paid out, 50 + 30000 = 30050, while its
    // price in medals stays fixed.
    state.Money = 50;
    ASSERT_TRUE(u.Upgrade(UpgradeType::Dollars3Hours, 30000));
    EXPECT_EQ(state.Money, CDouble(30050));
}

// The balance is exactly 50 + 60 + 70 = 180, so three purchases empty it and the fourth fails. The
// multiplier doubles each time, 1 to 2 to 4 to 8.
TEST_F(UpgradeBuyTest, DoublePriceCostsTenMoreEachTime) {
    u.CookingMedals = 180;
    for (double cost : {50, 60, 70}) {
        const CDouble before = u.CookingMedals;
        ASSERT_TRUE(u.Upgrade(UpgradeType::DoublePrice, 1));
        EXPECT_EQ(before - u.CookingMedals, CDouble(cost));
    }
    EXPECT_EQ(u.PriceMultiplierMax, CDouble(8));
    EXPECT_FALSE(u.Upgrade(UpgradeType::DoublePrice, 1)) << "80 medals, not held";
}

// The purchase reaches into the areas of the live state, owned by the player or not. Counts are
// divided without rounding, so 15 becomes 1.5 and 4 becomes 0.4.
TEST_F(UpgradeBuyTest, BuildingMultiDividesEveryAreasBuildingsByTen) {
    auto owned = std::make_shared<Area>();
    owned->IsPlayerProperty = true;
    owned->PopulationBuilding1 = 15;
    owned->IncomeBuilding3 = 4;
    owned->UltimateBuilding = 1;
    auto foreign = std::make_shared<Area>();
    foreign->PopulationBuilding2 = 25;
    foreign->PopulationBuilding3 = 10;
    foreign->IncomeBuilding1 = 3;
    foreign->IncomeBuilding2 = 100;
    // Replaces the area list before the purchase, so the two areas built here are the ones
    // divided.
    state.Areas->AllAreas = {owned, foreign};
    u.CookingMedals = 50;
    ASSERT_TRUE(u.Upgrade(UpgradeType::BuildingMulti, 10));
    EXPECT_EQ(u.BuildingMulti, CDouble(10));
    EXPECT_EQ(owned->PopulationBuilding1, CDouble(1.5));
    EXPECT_EQ(owned->IncomeBuilding3, CDouble(0.4));
    EXPECT_EQ(owned->UltimateBuilding, CDouble(0.1));
    EXPECT_EQ(foreign->PopulationBuilding2, CDouble(2.5));
    EXPECT_EQ(foreign->PopulationBuilding3, CDouble(1));
    EXPECT_EQ(foreign->IncomeBuilding1, CDouble(0.3));
    EXPECT_EQ(foreign->IncomeBuilding2, CDouble(10));
    EXPECT_EQ(u.GetValue(UpgradeType::BuildingMulti), CDouble(10));
}

// Buying has to recompute derived values at once; the test calls no refresh of its own.
TEST_F(UpgradeBuyTest, ResearchSpeedAndSecretsDividerRefreshWhatDependsOnThem) {
    for (int i = 0; i < 20; ++i)
        state.Recipes.push_back(std::make_shared<Recipe>());
    // The divider is the number of recipes minus the bonus, 20 - 1 = 19, and each recipe's secrets
    // are the total over the divider, 380 / 19 = 20. A stale divider would give another number.
    state.Statistic->SecretsGainedTotal = 380;
    u.CookingMedals = 100;
    ASSERT_TRUE(u.Upgrade(UpgradeType::SecretsDividerBonus, 1));
    EXPECT_EQ(state.SecretsDivider, CDouble(19));
    EXPECT_EQ(state.Recipes.front()->Secrets, CDouble(20));

    // Research speed counts in percent: 100 + 100 = 200, which reaches the recipe's research as a
    // factor of 2.
    ASSERT_TRUE(u.Upgrade(UpgradeType::ResearchSpeed, 100));
    EXPECT_EQ(state.Recipes.front()->QualityResearch->SpeedMulti, CDouble(2));
}

TEST(UpgradesTest, NamesAndHelpTexts) {
    // The divider text counts the recipes of the live state, so a game must exist even though u is
    // a separate object.
    ScopedGame game;
    Upgrades u;
    const struct {
        UpgradeType type;
        const char* name;
    } names[] = {
        {UpgradeType::MaxIngredients, "Max ingredients"},
        {UpgradeType::WaitersBoost, "Staff Stats"},
        {UpgradeType::Income, "Income boost"},
        {UpgradeType::SecretForRecipes, "Chance for Secret"},
        {UpgradeType::DoublePrice, "Max Price Multiplier"},
        {UpgradeType::SecretsDividerBonus, "Secrets Divider"},
        {UpgradeType::None, ""},
        {UpgradeType::Dollars8Hours, ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(u.GetName(c.type), c.name) << ToString(c.type);
    for (UpgradeType type : AllUpgradeType) {
        // The dollar packs and None have neither a name nor a description. Any other type in the
        // list needs both, so a newly added type without texts fails here.
        bool pack = type == UpgradeType::None || type == UpgradeType::Dollars1Hour ||
                    type == UpgradeType::Dollars3Hours || type == UpgradeType::Dollars8Hours;
        EXPECT_EQ(u.GetDescription(type).empty(), pack) << ToString(type);
        EXPECT_EQ(u.GetName(type).empty(), pack) << ToString(type);
    }
    EXPECT_EQ(u.GetDescription(UpgradeType::Income),
              "Upgrades the sell price of all your dishes without decreasing the sell speed.");

    // The text mixes two sources: the 15 recipes come from the live state and the 3 purchases from
    // u. The minimum divider of 13 is reached with 13 + 3 = 16 recipes, the last number in the
    // text.
    for (int i = 0; i < 15; ++i)
        App::State->Recipes.push_back(std::make_shared<Recipe>());
    u.SecretsDividerBonus = 3;
    EXPECT_EQ(
        u.GetDescription(UpgradeType::SecretsDividerBonus),
        "How much your total secrets are divided for your recipes. Each new recipe you create increases "
        "this by one. Each upgrade can decrease it by one (min divider is 13).\nCurrently you have bought "
        "this 3 times. You have 15 recipes. The minimum is reached if you have a total of 16 recipes.");
}

}  // namespace
