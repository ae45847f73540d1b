#pragma once

#include <limits>
#include <string>

#include "core/CDouble.h"
#include "core/Serializer.h"
#include "model/progression/Consumable.h"
#include "model/progression/UpgradeType.h"

class GameState;

// The account-wide store, kept across retirements: the three currencies (cooking medals, fairy dust,
// magic tokens), the consumables, the flags bought with fairy dust, the weekly-reward state and the
// permanent upgrade values the rest of the model reads. One object lives in the game state.
class Upgrades : public Serializer {
public:
    // The number after each field is its slot in the record; "min" is the floor every load enforces, "at
    // most" the limit it enforces.
    CDouble MaxIngredients = 4;               // 1, min 4: ingredients in one recipe
    CDouble MaxIngredientQuality = 20;        // 2, min 20, at most MaxIngredientLevel
    CDouble MaxIngredientFreshness = 20;      // 3, min 20, at most MaxIngredientLevel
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
    CDouble PriceMultiplierCurrent = 1;       // 39, min 1, at most PriceMultiplierMax
    CDouble BuildingMulti = 1;                // 40, min 1
    CDouble SecretsDividerBonus = 0;          // 45
    // Not saved; they never change.
    CDouble MaxInteriorLevel = 50;
    CDouble MaxStaffLevel = 10;
    // The highest ingredient quality and freshness the shop sells.
    static constexpr double MaxIngredientLevel = 100;

    Upgrades() = default;
    // The start values, then the record read by Deserialize.
    explicit Upgrades(std::string_view base64String);

    // The record of 45 values; the retired slots are written as placeholders.
    std::string Serialize() override;
    // Reads the 45 values, then CheckMinValues.
    void Deserialize(std::string_view base64String) override;
    // Lifts every upgrade value below its minimum (an unreadable field included) back to it, brings
    // ingredient quality and freshness above MaxIngredientLevel and a price multiplier in use above the
    // one bought down to that limit, and sets a medal or fairy-dust balance that is not a finite number
    // to 0.
    void CheckMinValues();

    // Medal rewards: adds `count` to CookingMedals and TotalGainedCookingMedals, then rounds
    // CookingMedals to a whole number (halves to even).
    void AddCookingMedals(const CDouble& count);
    // Takes `count` from CookingMedals and TotalGainedCookingMedals; no rounding, no floor at 0.
    void RemoveCookingMedals(const CDouble& count);

    // --- permanent upgrades; the rules that reach the game use the running game (App::State) ---
    // The price of a type or step that is not sold: no balance affords it.
    static constexpr double NotForSale = std::numeric_limits<double>::max();
    // The price in cooking medals of raising `type` by a step of `count` (the shop's steps: 1, 5, 25,
    // 100, 1000, ...). None, Inflation, BuyCost and a step the type does not sell cost NotForSale.
    CDouble GetUpgradeCost(UpgradeType type, const CDouble& count) const;
    // Buys the step: false, with nothing changed, when it is not sold or the medals do not cover it;
    // otherwise pays it (counted in Statistics::MedalsSpent, rounded to a whole number), applies it and
    // submits the medals spent. The caller recomputes the income multiplier and rebuilds the state.
    bool Upgrade(UpgradeType type, const CDouble& count);
    // The current value an upgrade type raises (PriceMultiplierMax for DoublePrice); 0 for the types
    // without a value of their own (None, the money packs, WaitersBoost, SecondTheme,
    // SecretsDividerBonus).
    CDouble GetValue(UpgradeType type) const;
    // The display name and the help text of an upgrade; "" for None and the money packs.
    std::string GetName(UpgradeType type) const;
    std::string GetDescription(UpgradeType type) const;

    // --- consumables (UpgradesConsumables.cpp); each does nothing when its condition fails ---
    // Opens a daily pack when one is held and the pack timer has run out: 5 medals, one lucky draw, and
    // the next pack in 23.5 hours.
    void UseDailyPack();
    // Drinks a potion: research or training speed doubles until the next retirement.
    void UseResearchPotion();
    void UseTrainingPotion();
    // Draws one lucky-draw prize and grants it; without a draw only a toast says so.
    void UseLuckyDraw();
    // Pays `cost` fairy dust for a shop item and grants it with a toast. Nothing happens when the dust
    // does not cover the cost or the item is none the fairy-dust shop sells (None, StarterPack).
    void BuyFairyDustItem(Consumable itemid, const CDouble& cost);
    // Whether this week's reward can be taken: not taken yet and all six weekly counters of the
    // statistics at their targets.
    bool IsWeeklyRewardAvailable(const GameState& state) const;
    // Takes the weekly reward (10 medals, 5 lucky draws, one potion of each kind), clears the counters,
    // draws new targets and returns the text to show; "" and nothing changed when it is not available.
    std::string GetWeeklyReward(GameState& state);
};
