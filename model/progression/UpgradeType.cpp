/*
 * Turns an upgrade into its name as text, including None. The switch has no default, so a compiler
 * that warns about unhandled enumerators can report a new upgrade without a case. The names are
 * those of the enumeration, not of the fields in Upgrades that hold the bought values.
 */
#include "model/progression/UpgradeType.h"

std::string ToString(UpgradeType value) {
    switch (value) {
        case UpgradeType::None:
            return "None";
        case UpgradeType::MaxIngredients:
            return "MaxIngredients";
        case UpgradeType::MaxIngredientQuality:
            return "MaxIngredientQuality";
        case UpgradeType::MaxIngredientFreshness:
            return "MaxIngredientFreshness";
        case UpgradeType::MaxRecipesInMenu:
            return "MaxRecipesInMenu";
        case UpgradeType::TrainingSpeed:
            return "TrainingSpeed";
        case UpgradeType::Inflation:
            return "Inflation";
        case UpgradeType::BuyCost:
            return "BuyCost";
        case UpgradeType::ResearchSpeed:
            return "ResearchSpeed";
        case UpgradeType::MaxConcurrentResearches:
            return "MaxConcurrentResearches";
        case UpgradeType::Dollars1Hour:
            return "Dollars1Hour";
        case UpgradeType::Dollars3Hours:
            return "Dollars3Hours";
        case UpgradeType::Dollars8Hours:
            return "Dollars8Hours";
        case UpgradeType::AdBoostDuration:
            return "AdBoostDuration";
        // The value this upgrade raises is stored as Upgrades::StaffStats.
        case UpgradeType::WaitersBoost:
            return "WaitersBoost";
        case UpgradeType::Income:
            return "Income";
        case UpgradeType::SecretForRecipes:
            return "SecretForRecipes";
        case UpgradeType::MaxSecretsPupil:
            return "MaxSecretsPupil";
        // Buying this sets the flag Upgrades::HasSecondaryTheme.
        case UpgradeType::SecondTheme:
            return "SecondTheme";
        // Buying this doubles Upgrades::PriceMultiplierMax.
        case UpgradeType::DoublePrice:
            return "DoublePrice";
        case UpgradeType::BuildingMulti:
            return "BuildingMulti";
        case UpgradeType::SecretsDividerBonus:
            return "SecretsDividerBonus";
    }
    // A scoped enumeration does not convert to int by itself, hence the cast; a value of 22, one
    // past the last upgrade, gives "22".
    return std::to_string(static_cast<int>(value));
}
