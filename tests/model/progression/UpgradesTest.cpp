#include "model/progression/Upgrades.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/model/progression/RecordText.h"

namespace {

// Every saved field away from its start value (and above its minimum), so a field in the wrong slot
// shows in the body.
Upgrades Populated() {
    Upgrades u;
    u.MaxIngredients = 7;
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
    u.TimeLeftForDailyPack = -1500.5;
    u.MagicTokens = 4;
    u.LuckyDraws = 9;
    u.ResearchPotions = 11;
    u.TrainingPotions = 12;
    u.TimeLeftForWeekly = 601200000;
    u.WeeklyRewardObtained = true;
    u.ResearchPotionActive = true;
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
    u.PriceMultiplierCurrent = 2;
    u.BuildingMulti = 10;
    u.SecretsDividerBonus = 6;
    return u;
}

TEST(UpgradesTest, StartValuesWriteTheKnownRecord) {
    Upgrades u;
    EXPECT_EQ(RecordBody(u.Serialize()),
              "4;20;20;4;;100;;;100;100;1;;;;;;;;;0;0;0;0;;;;;0;0;0;10800;100;100;100;1;0;0;1;1;1;;;0;0;;");
    EXPECT_EQ(u.MaxInteriorLevel, CDouble(50));
    EXPECT_EQ(u.MaxStaffLevel, CDouble(10));
}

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
    EXPECT_EQ(read.Serialize(), record);
}

// A 45-slot record body with the given 1-based slots filled and every other slot empty.
std::string Body(std::initializer_list<std::pair<int, std::string>> slots) {
    std::vector<std::string> fields(45);
    for (const auto& [slot, text] : slots)
        fields[static_cast<size_t>(slot - 1)] = text;
    std::string body;
    for (const std::string& field : fields)
        body += field + ";";
    return body;
}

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
    EXPECT_FALSE(read.HasInstantBattle);
    EXPECT_EQ(read.AdBoostDuration, CDouble(14400));
    EXPECT_EQ(read.BuildingMulti, CDouble(10));
    EXPECT_EQ(read.SecretsDividerBonus, CDouble(2));
}

TEST(UpgradesTest, LoadingLiftsUpgradeValuesToTheirMinima) {
    // An empty record: every field empty, so every floor applies and the rest reads 0.
    Upgrades empty(RecordOf(""));
    EXPECT_EQ(RecordBody(empty.Serialize()), RecordBody(Upgrades().Serialize()));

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

TEST(UpgradesTest, FairyDustThatIsNoFiniteNumberLoadsAsZero) {
    for (const char* dust : {"Infinity", "-Infinity", "NaN"}) {
        SCOPED_TRACE(dust);
        Upgrades read(RecordOf(Body({{26, dust}})));
        EXPECT_EQ(read.FairyDust, CDouble(0));
    }
    Upgrades kept(RecordOf(Body({{26, "-25"}})));
    EXPECT_EQ(kept.FairyDust, CDouble(-25));  // negative dust is a number: kept
}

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
    u.RemoveCookingMedals(20);
    EXPECT_EQ(u.CookingMedals, CDouble(-10));
    EXPECT_EQ(u.TotalGainedCookingMedals, CDouble(-20));
}

}  // namespace
