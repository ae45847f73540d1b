#pragma once

#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"

// The account-wide store, kept across retirements: the three currencies (cooking medals, fairy dust,
// magic tokens), the consumables, the flags bought with fairy dust, the weekly-reward state and the
// permanent upgrade values the rest of the model reads. One object lives in the game state.
class Upgrades : public Serializer {
public:
    // The number after each field is its slot in the record; "min" is the floor every load enforces.
    CDouble MaxIngredients = 4;               // 1, min 4: ingredients in one recipe
    CDouble MaxIngredientQuality = 20;        // 2, min 20
    CDouble MaxIngredientFreshness = 20;      // 3, min 20
    CDouble MaxRecipesInMenu = 4;             // 4, min 4
    CDouble CookingMedals = 0;                // 5
    CDouble TrainingSpeed = 100;              // 6, min 100: percent
    CDouble Inflation = 0;                    // 7: retired; read only by the one-time migration
    CDouble TotalGainedCookingMedals = 0;     // 8
    CDouble ResearchSpeed = 100;              // 9, min 100: percent
    CDouble BuyCost = 100;                    // 10, min 100: percent of base costs; no longer sold
    CDouble MaxConcurrentResearches = 1;      // 11, min 1
    CDouble DailyPacks = 0;                   // 13
    CDouble TimeLeftForDailyPack = 0;         // 14: ms; keeps falling below 0
    CDouble MagicTokens = 0;                  // 15
    CDouble LuckyDraws = 0;                   // 16
    CDouble ResearchPotions = 0;              // 17
    CDouble TrainingPotions = 0;              // 18
    CDouble TimeLeftForWeekly = 0;            // 19: ms until the weekly reset
    bool WeeklyRewardObtained = false;        // 20
    bool ResearchPotionActive = false;        // 21: until the next retirement
    bool TrainingPotionActive = false;        // 22: until the next retirement
    bool HasPurchasedLimitedToken = false;    // 23
    CDouble LuckyDrawCount = 0;               // 24: carried in the record only
    CDouble CookingMedalsFromLuckyDraws = 0;  // 25
    CDouble FairyDust = 0;                    // 26: a value that is not finite loads as 0
    bool HasInstantBattle = false;            // 28
    CDouble AdBoostDuration = 10800;          // 31, min 10800: seconds
    CDouble StaffStats = 100;                 // 32, min 100: percent on staff stats
    CDouble Income = 100;                     // 33, min 100: percent on sell prices
    CDouble MaxSecretsPupil = 100;            // 34, min 100
    CDouble SecretForRecipes = 1;             // 35, min 1
    bool HasFeedAll = false;                  // 36
    bool HasSecondaryTheme = false;           // 37
    CDouble PriceMultiplierMax = 1;           // 38, min 1
    CDouble PriceMultiplierCurrent = 1;       // 39, min 1
    CDouble BuildingMulti = 1;                // 40, min 1
    CDouble SecretsDividerBonus = 0;          // 45
    // Not saved; they never change.
    CDouble MaxInteriorLevel = 50;
    CDouble MaxStaffLevel = 10;

    Upgrades() = default;
    // The start values, then the record read by Deserialize.
    explicit Upgrades(const std::string& base64String);

    // The record of 45 values; the retired slots are written as placeholders.
    std::string Serialize() override;
    // Reads the 45 values, then CheckMinValues.
    void Deserialize(const std::string& base64String) override;
    // Lifts every upgrade value below its minimum (an unreadable field included) back to it, and sets
    // a fairy-dust value that is not finite to 0.
    void CheckMinValues();

    // Medal rewards: adds `count` to CookingMedals and TotalGainedCookingMedals, then rounds
    // CookingMedals to a whole number (halves to even).
    void AddCookingMedals(const CDouble& count);
    // Takes `count` from CookingMedals and TotalGainedCookingMedals; no rounding, no floor at 0.
    void RemoveCookingMedals(const CDouble& count);
};
