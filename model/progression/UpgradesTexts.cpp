// The display names and help texts of the permanent upgrades.

#include "core/App.h"
#include "core/GameState.h"
#include "model/progression/Upgrades.h"

// Turns an upgrade type into the text shown for it, with one switch for the short name and one for
// the longer help. Both return fixed wording, except the help for the secrets divider, which is
// built on each call from the number bought and the recipes of the running game. Nothing is
// changed and no order of calls is needed. Types without a text fall out of the switch to an empty
// string, so a caller can ask about any type.
std::string Upgrades::GetName(UpgradeType type) const {
    switch (type) {
        case UpgradeType::MaxIngredients:
            return "Max ingredients";
        case UpgradeType::MaxIngredientQuality:
            return "Ingredient quality";
        case UpgradeType::MaxIngredientFreshness:
            return "Ingredient freshness";
        case UpgradeType::MaxRecipesInMenu:
            return "Max dishes in menu";
        case UpgradeType::TrainingSpeed:
            return "Training speed";
        case UpgradeType::Inflation:
            return "Inflation";
        case UpgradeType::BuyCost:
            return "Buy cost";
        case UpgradeType::ResearchSpeed:
            return "Research speed";
        case UpgradeType::MaxConcurrentResearches:
            return "Max concurrent researches";
        case UpgradeType::AdBoostDuration:
            return "Ad boost duration";
        case UpgradeType::WaitersBoost:
            // The shop's line says "Staff Stats"; its confirmation reads "... upgrade staff stats by 5".
            return "Staff Stats";
        case UpgradeType::Income:
            return "Income boost";
        case UpgradeType::SecretForRecipes:
            return "Chance for Secret";
        case UpgradeType::MaxSecretsPupil:
            return "Max Secrets for pupil";
        case UpgradeType::SecondTheme:
            return "Second Theme";
        // The name speaks of the maximum because this upgrade raises PriceMultiplierMax; the
        // multiplier in use is a separate value that may be lower.
        case UpgradeType::DoublePrice:
            return "Max Price Multiplier";
        case UpgradeType::BuildingMulti:
            return "Building Multiplier";
        case UpgradeType::SecretsDividerBonus:
            return "Secrets Divider";
        // Listed one by one instead of under a default, so that a compiler which checks enum
        // switches can point out a new type that has no name yet.
        case UpgradeType::None:
        case UpgradeType::Dollars1Hour:
        case UpgradeType::Dollars3Hours:
        case UpgradeType::Dollars8Hours:
            break;
    }
    return "";
}

// Neighbouring string literals are joined with nothing between them, so each piece must carry its
// own space at the break, and "\n" starts a new paragraph. Figures inside the fixed texts are
// plain words: when a rule of the game changes, they have to be edited by hand.
std::string Upgrades::GetDescription(UpgradeType type) const {
    switch (type) {
        case UpgradeType::MaxIngredients:
            return "How many ingredients you can have in one dish. More different ingredients can enhance "
                   "the "
                   "taste of dishes, but depending on the ingredients you choose, it can also ruin dishes.";
        case UpgradeType::MaxIngredientQuality:
            return "The quality the ingredients you can use for your dishes. A higher quality means higher "
                   "cost "
                   "of ingredients, but it can make customers happier.\nThis is used to increase the star "
                   "rating for your restaurants and increases the quality of your dishes.";
        case UpgradeType::MaxIngredientFreshness:
            return "The freshness the ingredients you can use for your dishes. Fresher ingredients can make "
                   "a "
                   "dish taste better and healthier.\nThis is used to increase the star rating for your "
                   "restaurants and increases the quality of your dishes.";
        case UpgradeType::MaxRecipesInMenu:
            return "The maximum number of dishes you can sell in one restaurant. More different dishes will "
                   "reduce the selling speed of each dish, but the overal selling speed is increased.";
        case UpgradeType::TrainingSpeed:
            return "How fast you can train your stats. Higher stats of your cook mean you can win cooking "
                   "battles more easily and so conquer new areas for more restaurants faster.";
        case UpgradeType::Inflation:
            return "Every cook likes inflation! Everything will become more expensive. Your ingredients will "
                   "cost more and people will pay more for your dishes.";
        // The shop does not sell this type or Inflation, yet both keep their texts, so asking for
        // them gives a proper answer rather than an empty string.
        case UpgradeType::BuyCost:
            return "The percentage of the base cost you need to pay. It is minimum 100% and increases "
                   "everytime you increase the inflation. You could always reduce it to 100% to never pay "
                   "inflated prices...";
        case UpgradeType::ResearchSpeed:
            return "The higher this is, the faster you can research and improve your recipes!";
        case UpgradeType::MaxConcurrentResearches:
            return "It allows you to research up to this number on recipes at once (if you have enough "
                   "money).";
        case UpgradeType::AdBoostDuration:
            return "How long the boost from advertisments in your areas will last.";
        case UpgradeType::WaitersBoost:
            return "This is a multiplier to the stats for all waiters in all your restaurants. Higher stats "
                   "means more profit (100% more waiter stats give roughly 7% more income, so only buy this "
                   "if "
                   "your income multiplier is already higher)!\nThe stats increase from this multiplier does "
                   "not increase the amount you have to pay for your waiters.";
        case UpgradeType::Income:
            return "Upgrades the sell price of all your dishes without decreasing the sell speed.";
        // The value behind this starts at 1, which in the terms of the text is 1% per minute. The
        // 10% limit is only stated here, not applied.
        case UpgradeType::SecretForRecipes:
            return "Increases the chance you will gain a secret randomly when you work at one of your "
                   "restaurants. The chance is in % per minute, maxed at 10%.";
        case UpgradeType::MaxSecretsPupil:
            return "How many secrets a pupil can get in total at most before he retires.";
        case UpgradeType::SecondTheme:
            return "All your dishes can have a secondary theme. A secondary theme can also be used in "
                   "cooking "
                   "duels as the theme but has a 50% points penalty. It also gives a boost in areas with the "
                   "speciality. The secondary theme has to be different than the main theme.";
        // Twice the price at half the speed leaves income level: 4 dishes a second at 10 bring 40,
        // and 2 a second at 20 bring 40 as well. The gain comes where the selling speed is already
        // at its limit, hence the hint about 0.05 seconds.
        case UpgradeType::DoublePrice:
            return "Doubles the price of your dishes but halves the sell speed. This is useful if you have "
                   "dishes with maxed sell speed (0.05 sec).";
        // By the rule in the text, 50 buildings become 5, each with ten times the effect, so the
        // total effect stays the same while further building goes on in larger steps.
        case UpgradeType::BuildingMulti:
            return "Increases cost and effect of your buildings in the area by 10 fold. It also divides all "
                   "the "
                   "buildings you have through 10.";
        // The braces are required: the case declares an initialized local, and C++ does not let
        // the jump to a later case label pass over it in the same scope.
        case UpgradeType::SecretsDividerBonus: {
            // With no running game the count is taken as 0, so the text can still be built.
            size_t recipes = App::State ? App::State->Recipes.size() : 0;
            // With 4 bought and 20 recipes it reads 4 times, 20 recipes, and a minimum reached at
            // 17, because 17 less 4 is 13. The 13 stands both in the wording and in the sum, so
            // the two must be changed together.
            return "How much your total secrets are divided for your recipes. Each new recipe you create "
                   "increases this by one. Each upgrade can decrease it by one (min divider is "
                   "13).\nCurrently "
                   "you have bought this " +
                   SecretsDividerBonus.ToGuiText(true) + " times. You have " + std::to_string(recipes) +
                   " recipes. The minimum is reached if you have a total of " +
                   (SecretsDividerBonus + 13).ToString() + " recipes.";
        }
        case UpgradeType::None:
        case UpgradeType::Dollars1Hour:
        case UpgradeType::Dollars3Hours:
        case UpgradeType::Dollars8Hours:
            break;
    }
    // Also reached by a value outside the listed types, for which the switch has no case.
    return "";
}
