#pragma once

#include <array>
#include <string>

// The permanent upgrades of the upgrade store, bought with cooking medals.
enum class UpgradeType : int {
    None = 0,
    MaxIngredients = 1,
    MaxIngredientQuality = 2,
    MaxIngredientFreshness = 3,
    MaxRecipesInMenu = 4,
    TrainingSpeed = 5,
    Inflation = 6,
    BuyCost = 7,
    ResearchSpeed = 8,
    MaxConcurrentResearches = 9,
    Dollars1Hour = 10,
    Dollars3Hours = 11,
    Dollars8Hours = 12,
    AdBoostDuration = 13,
    WaitersBoost = 14,
    Income = 15,
    SecretForRecipes = 16,
    MaxSecretsPupil = 17,
    SecondTheme = 18,
    DoublePrice = 19,
    BuildingMulti = 20,
    SecretsDividerBonus = 21,
};

// Every value in value order.
inline constexpr std::array<UpgradeType, 22> AllUpgradeType = {
    UpgradeType::None,
    UpgradeType::MaxIngredients,
    UpgradeType::MaxIngredientQuality,
    UpgradeType::MaxIngredientFreshness,
    UpgradeType::MaxRecipesInMenu,
    UpgradeType::TrainingSpeed,
    UpgradeType::Inflation,
    UpgradeType::BuyCost,
    UpgradeType::ResearchSpeed,
    UpgradeType::MaxConcurrentResearches,
    UpgradeType::Dollars1Hour,
    UpgradeType::Dollars3Hours,
    UpgradeType::Dollars8Hours,
    UpgradeType::AdBoostDuration,
    UpgradeType::WaitersBoost,
    UpgradeType::Income,
    UpgradeType::SecretForRecipes,
    UpgradeType::MaxSecretsPupil,
    UpgradeType::SecondTheme,
    UpgradeType::DoublePrice,
    UpgradeType::BuildingMulti,
    UpgradeType::SecretsDividerBonus,
};

// The value's own name; the integer's text for a value outside the enumeration.
std::string ToString(UpgradeType value);
