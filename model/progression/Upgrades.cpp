#include "model/progression/Upgrades.h"

#include <cmath>

#include "core/Conv.h"

Upgrades::Upgrades(const std::string& base64String) {
    Deserialize(base64String);
}

std::string Upgrades::Serialize() {
    // Slots 12, 27, 29, 30 and 41 to 44 belonged to upgrades that no longer exist; they keep their
    // place so that every later slot stays where older saves expect it.
    return Conv::CreateSeriazableB64String("Upgrades", {MaxIngredients,
                                                        MaxIngredientQuality,
                                                        MaxIngredientFreshness,
                                                        MaxRecipesInMenu,
                                                        CookingMedals,
                                                        TrainingSpeed,
                                                        Inflation,
                                                        TotalGainedCookingMedals,
                                                        ResearchSpeed,
                                                        BuyCost,
                                                        MaxConcurrentResearches,
                                                        "",
                                                        DailyPacks,
                                                        TimeLeftForDailyPack,
                                                        MagicTokens,
                                                        LuckyDraws,
                                                        ResearchPotions,
                                                        TrainingPotions,
                                                        TimeLeftForWeekly,
                                                        WeeklyRewardObtained,
                                                        ResearchPotionActive,
                                                        TrainingPotionActive,
                                                        HasPurchasedLimitedToken,
                                                        LuckyDrawCount,
                                                        CookingMedalsFromLuckyDraws,
                                                        FairyDust,
                                                        "",
                                                        HasInstantBattle,
                                                        false,
                                                        false,
                                                        AdBoostDuration,
                                                        StaffStats,
                                                        Income,
                                                        MaxSecretsPupil,
                                                        SecretForRecipes,
                                                        HasFeedAll,
                                                        HasSecondaryTheme,
                                                        PriceMultiplierMax,
                                                        PriceMultiplierCurrent,
                                                        BuildingMulti,
                                                        "",
                                                        "",
                                                        int32_t{0},
                                                        uint64_t{0},
                                                        SecretsDividerBonus});
}

void Upgrades::Deserialize(const std::string& base64String) {
    FieldArray parts = Conv::StringPartsFromBase64(base64String, "Upgrades");
    MaxIngredients = Conv::PartToCDouble(parts);
    MaxIngredientQuality = Conv::PartToCDouble(parts);
    MaxIngredientFreshness = Conv::PartToCDouble(parts);
    MaxRecipesInMenu = Conv::PartToCDouble(parts);
    CookingMedals = Conv::PartToCDouble(parts);
    TrainingSpeed = Conv::PartToCDouble(parts);
    Inflation = Conv::PartToCDouble(parts);
    TotalGainedCookingMedals = Conv::PartToCDouble(parts);
    ResearchSpeed = Conv::PartToCDouble(parts);
    BuyCost = Conv::PartToCDouble(parts);
    MaxConcurrentResearches = Conv::PartToCDouble(parts);
    Conv::UseFirstPart(parts);
    DailyPacks = Conv::PartToCDouble(parts);
    TimeLeftForDailyPack = Conv::PartToCDouble(parts);
    MagicTokens = Conv::PartToCDouble(parts);
    LuckyDraws = Conv::PartToCDouble(parts);
    ResearchPotions = Conv::PartToCDouble(parts);
    TrainingPotions = Conv::PartToCDouble(parts);
    TimeLeftForWeekly = Conv::PartToCDouble(parts);
    WeeklyRewardObtained = Conv::PartToBool(parts);
    ResearchPotionActive = Conv::PartToBool(parts);
    TrainingPotionActive = Conv::PartToBool(parts);
    HasPurchasedLimitedToken = Conv::PartToBool(parts);
    LuckyDrawCount = Conv::PartToCDouble(parts);
    CookingMedalsFromLuckyDraws = Conv::PartToCDouble(parts);
    FairyDust = Conv::PartToCDouble(parts);
    Conv::UseFirstPart(parts);
    HasInstantBattle = Conv::PartToBool(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    AdBoostDuration = Conv::PartToCDouble(parts);
    StaffStats = Conv::PartToCDouble(parts);
    Income = Conv::PartToCDouble(parts);
    MaxSecretsPupil = Conv::PartToCDouble(parts);
    SecretForRecipes = Conv::PartToCDouble(parts);
    HasFeedAll = Conv::PartToBool(parts);
    HasSecondaryTheme = Conv::PartToBool(parts);
    PriceMultiplierMax = Conv::PartToCDouble(parts);
    PriceMultiplierCurrent = Conv::PartToCDouble(parts);
    BuildingMulti = Conv::PartToCDouble(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    SecretsDividerBonus = Conv::PartToCDouble(parts);
    CheckMinValues();
}

void Upgrades::CheckMinValues() {
    auto atLeast = [](CDouble& value, double minimum) {
        if (value.Value() < minimum) value = minimum;
    };
    atLeast(MaxIngredients, 4);
    atLeast(MaxIngredientQuality, 20);
    atLeast(MaxIngredientFreshness, 20);
    atLeast(MaxRecipesInMenu, 4);
    atLeast(TrainingSpeed, 100);
    atLeast(ResearchSpeed, 100);
    atLeast(BuyCost, 100);
    atLeast(MaxConcurrentResearches, 1);
    atLeast(AdBoostDuration, 10800);
    atLeast(StaffStats, 100);
    atLeast(Income, 100);
    atLeast(MaxSecretsPupil, 100);
    atLeast(SecretForRecipes, 1);
    atLeast(PriceMultiplierMax, 1);
    atLeast(PriceMultiplierCurrent, 1);
    atLeast(BuildingMulti, 1);
    if (!std::isfinite(FairyDust.Value())) FairyDust = 0;
}

void Upgrades::AddCookingMedals(const CDouble& count) {
    CookingMedals += count;
    TotalGainedCookingMedals += count;
    CookingMedals.Round();
}

void Upgrades::RemoveCookingMedals(const CDouble& count) {
    CookingMedals -= count;
    TotalGainedCookingMedals -= count;
}
