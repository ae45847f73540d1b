/*
 * Keeps the player's permanent upgrades together with medals, potions and other balances, saves
 * and loads them, and sells new upgrades for cooking medals. A purchase goes through Upgrade,
 * which asks GetUpgradeCost for the price, charges CookingMedals and then changes a field here or
 * the running game in App::State. Loading ends in CheckMinValues, which brings the values into the
 * ranges that the prices and effects count on. The record is purely positional, so Serialize and
 * Deserialize must stay in step slot by slot.
 */
#include "model/progression/Upgrades.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/App.h"
#include "core/Check.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Leaderboards.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"

Upgrades::Upgrades(std::string_view base64String) {
    Deserialize(base64String);
}

// Writes 45 slots whose position alone tells what they hold. A new value belongs after the last
// one, with its read added at the end of Deserialize; inserting it earlier would shift the later
// slots of existing saves.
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

// Each call takes the next part off the front of the list, so the order of these lines is the
// order of the slots. Removing or swapping one moves the following values into the wrong fields.
void Upgrades::Deserialize(std::string_view base64String) {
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
    // Slot 12 is taken and thrown away; without this DailyPacks would read the retired slot and
    // each later field the one before its own.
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
    // Slots 41 to 44. Their content is ignored, so it does not matter that two were written as
    // text and two as numbers.
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    Conv::UseFirstPart(parts);
    SecretsDividerBonus = Conv::PartToCDouble(parts);
    // Comes last because the limits compare fields with each other, such as the price multiplier
    // in use with the one bought.
    CheckMinValues();
}

// Raises values that are too low first and caps those that are too high afterwards. Fields not
// named here, such as SecretsDividerBonus or MagicTokens, stay as they were read.
void Upgrades::CheckMinValues() {
    auto atLeast = [](CDouble& value, double minimum) {
        if (Check::Below(value, minimum)) value = minimum;
    };
    atLeast(MaxIngredients, 4);
    atLeast(MaxIngredientQuality, 20);
    atLeast(MaxIngredientFreshness, 20);
    atLeast(MaxRecipesInMenu, 4);
    // A percentage: Training::UpdateSpeedMulti divides it by 100, so 100 trains at normal speed
    // and 105 at 1.05 times that. A 0 here would stop all training.
    atLeast(TrainingSpeed, 100);
    atLeast(ResearchSpeed, 100);
    atLeast(BuyCost, 100);
    atLeast(MaxConcurrentResearches, 1);
    atLeast(AdBoostDuration, 10800);
    atLeast(StaffStats, 100);
    atLeast(Income, 100);
    atLeast(MaxSecretsPupil, 100);
    atLeast(SecretForRecipes, 1);
    // GetUpgradeCost takes the base-2 logarithm of this value, so a minimum of 1 keeps that
    // logarithm at 0 or more.
    atLeast(PriceMultiplierMax, 1);
    atLeast(PriceMultiplierCurrent, 1);
    atLeast(BuildingMulti, 1);
    // No purchase takes these past their limits: the shop sells quality and freshness up to
    // MaxIngredientLevel, and the multiplier in use is chosen between 1 and the one bought. A save
    // holding more (a crafted one) reads at the limit: a dish priced from more would never sell.
    if (MaxIngredientQuality > CDouble(MaxIngredientLevel)) MaxIngredientQuality = MaxIngredientLevel;
    if (MaxIngredientFreshness > CDouble(MaxIngredientLevel)) MaxIngredientFreshness = MaxIngredientLevel;
    // Both multipliers are at least 1 by now, so this cap cannot push the one in use below 1. With
    // 4 bought and 8 in use, it becomes 4.
    if (PriceMultiplierCurrent > PriceMultiplierMax) PriceMultiplierCurrent = PriceMultiplierMax;
    // An endless balance would afford every price, the unsold ones included.
    if (!std::isfinite(CookingMedals.Value())) CookingMedals = 0;
    // isfinite is false for a value that is not a number as well as for an infinite one; a plain
    // comparison with a limit would let the former through.
    if (!std::isfinite(FairyDust.Value())) FairyDust = 0;
}

// Raises the balance and the total gained together, as the medal for a won contest does. The
// rounding keeps the spendable balance a whole number.
void Upgrades::AddCookingMedals(const CDouble& count) {
    CookingMedals += count;
    TotalGainedCookingMedals += count;
    CookingMedals.Round();
}

// Takes medals back out of both figures, as if they had not been gained. A purchase is different:
// Upgrade lowers only the balance, so spent medals still count as gained. Neither figure is held
// at 0 here.
void Upgrades::RemoveCookingMedals(const CDouble& count) {
    CookingMedals -= count;
    TotalGainedCookingMedals -= count;
}

namespace {

// The price of the step `count` in a table of steps and prices; NotForSale for a step it does not list.
CDouble StepPrice(const CDouble& count, std::initializer_list<std::pair<int, int>> prices) {
    for (const auto& [step, price] : prices) {
        // The step must match exactly: in the training-speed table 25 costs 9 medals, while 26
        // finds no row and is not for sale.
        if (count == CDouble(step)) return price;
    }
    return Upgrades::NotForSale;
}

}  // namespace

// Prices come in two kinds. Some follow the value already owned and ignore `count`, so they rise
// with each purchase; others depend on `count`, the size of the step being bought, and stay the
// same however much is owned. Nothing is changed here, so the price can be asked for without
// buying.
CDouble Upgrades::GetUpgradeCost(UpgradeType type, const CDouble& count) const {
    switch (type) {
        case UpgradeType::MaxIngredients:
            // The square of the current value: with 4 ingredients the next purchase costs 16
            // medals, with 5 it costs 25.
            return MaxIngredients * MaxIngredients;
        case UpgradeType::MaxIngredientQuality:
        case UpgradeType::MaxIngredientFreshness: {
            // Only the part above 10 is priced. A value of 20 gives 10 x 10 / 25 = 4 medals; 33
            // gives 23 x 23 / 25 = 21.16, rounded up to 22.
            CDouble above =
                (type == UpgradeType::MaxIngredientQuality ? MaxIngredientQuality : MaxIngredientFreshness) -
                10;
            return (above * above / 25).Ceiled();
        }
        case UpgradeType::MaxRecipesInMenu:
            return MaxRecipesInMenu * MaxRecipesInMenu;
        case UpgradeType::TrainingSpeed:
        case UpgradeType::ResearchSpeed:
        case UpgradeType::WaitersBoost:
            // Larger steps cost less per point: 5 points for 2 medals are 0.4 each, 100 points for
            // 30 are 0.3 each.
            return StepPrice(count, {{5, 2}, {25, 9}, {100, 30}, {1000, 299}});
        case UpgradeType::MaxConcurrentResearches:
            // Grows in a straight line with the number owned: 15 medals at 1, 30 at 2.
            return MaxConcurrentResearches * 15;
        case UpgradeType::Dollars1Hour:
            return 1;
        case UpgradeType::Dollars3Hours:
            return 2;
        case UpgradeType::Dollars8Hours:
            return 3;
        case UpgradeType::AdBoostDuration:
            // A step of 600 costs 10 medals; whatever other step is passed costs 60, since no
            // table checks it.
            return count == CDouble(600) ? 10 : 60;
        case UpgradeType::Income:
            return StepPrice(count, {{5, 3}, {25, 12}, {100, 45}, {1000, 449}});
        case UpgradeType::SecretForRecipes:
            return SecretForRecipes * 15;
        case UpgradeType::MaxSecretsPupil:
            // The largest step of this table is 500, not 1000 as in the other tables, so a step of
            // 1000 is not for sale.
            return StepPrice(count, {{5, 4}, {25, 17}, {100, 60}, {500, 299}});
        case UpgradeType::SecondTheme:
            return 200;
        case UpgradeType::DoublePrice:
            // Each purchase doubles the multiplier, so its base-2 logarithm counts the purchases
            // made: 50 medals at 1, 60 at 2, 80 at 8.
            return CDouble(50) + CDouble(10) * std::log2(PriceMultiplierMax.Value());
        case UpgradeType::BuildingMulti:
            return 50;
        case UpgradeType::SecretsDividerBonus:
            // The added 10 gives the first purchase a price: 10 medals at a bonus of 0, 40 at 3.
            return SecretsDividerBonus * 10 + 10;
        // These have no price; leaving the switch returns NotForSale, which Upgrade refuses.
        case UpgradeType::None:
        case UpgradeType::Inflation:
        case UpgradeType::BuyCost:
            break;
    }
    return NotForSale;
}

// Returns false with nothing changed when the upgrade is not sold or not affordable, and true once
// it is paid for and applied. The price is worked out before the effect, because the effect raises
// the very value that many prices are based on.
bool Upgrades::Upgrade(UpgradeType type, const CDouble& count) {
    CDouble cost = GetUpgradeCost(type, count);
    // The unsold price is refused as such, so that no balance, however large, buys it; a balance that
    // is not a number affords nothing.
    if (cost.Value() == NotForSale || !(cost.Value() <= CookingMedals.Value())) return false;
    // May be null when no game is running; each use below checks it, and the fields of this object
    // change regardless.
    GameState* state = App::State.get();
    // TotalGainedCookingMedals is left alone, since spending does not undo a gain.
    CookingMedals -= cost;
    if (state) {
        state->Statistic->MedalsSpent += cost;
        state->Statistic->MedalsSpent.Round();
    }

    switch (type) {
        case UpgradeType::MaxIngredients:
            MaxIngredients += count;
            break;
        case UpgradeType::MaxIngredientQuality:
            MaxIngredientQuality += count;
            break;
        case UpgradeType::MaxIngredientFreshness:
            MaxIngredientFreshness += count;
            break;
        case UpgradeType::MaxRecipesInMenu:
            MaxRecipesInMenu += count;
            break;
        case UpgradeType::TrainingSpeed:
            // Training::SpeedMulti is a stored product, so a training picks up the new value when
            // its UpdateSpeedMulti next runs.
            TrainingSpeed += count;
            break;
        case UpgradeType::ResearchSpeed:
            ResearchSpeed += count;
            // Called after the new speed is stored, so that the game works from the raised value.
            if (state) state->UpdateResearchSpeedMultis();
            break;
        case UpgradeType::MaxConcurrentResearches:
            MaxConcurrentResearches += count;
            break;
        case UpgradeType::Dollars1Hour:
        case UpgradeType::Dollars3Hours:
        case UpgradeType::Dollars8Hours:
            // Here `count` is the amount of money itself, not a number of hours: the caller works
            // out what the hours are worth, while the price depends on the type alone.
            if (state) state->Money += count;
            break;
        case UpgradeType::AdBoostDuration:
            AdBoostDuration += count;
            break;
        case UpgradeType::WaitersBoost:
            StaffStats += count;
            break;
        case UpgradeType::Income:
            Income += count;
            break;
        case UpgradeType::SecretForRecipes:
            SecretForRecipes += count;
            break;
        case UpgradeType::MaxSecretsPupil:
            MaxSecretsPupil += count;
            break;
        case UpgradeType::SecondTheme:
            // A flag, so `count` plays no part.
            HasSecondaryTheme = true;
            break;
        case UpgradeType::DoublePrice:
            // Doubles whatever `count` says. PriceMultiplierCurrent keeps its value, so current
            // prices do not jump; only the upper limit for choosing it goes up.
            PriceMultiplierMax = PriceMultiplierMax * 2;
            break;
        case UpgradeType::BuildingMulti:
            // Buildings become ten times as strong and as dear, so every area keeps a tenth of them.
            if (state) {
                // Dividing the buildings here and multiplying BuildingMulti below belong together:
                // 30 buildings at a multiplier of 1 become 3 at 10, the same product of 30. Doing
                // only one of them would change that product tenfold.
                for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
                    // The list holds pointers to the area's own counts, so the division changes
                    // the area and not a copy.
                    for (CDouble* buildings :
                         {&area->PopulationBuilding1, &area->PopulationBuilding2, &area->PopulationBuilding3,
                          &area->IncomeBuilding1, &area->IncomeBuilding2, &area->IncomeBuilding3,
                          &area->UltimateBuilding}) {
                        *buildings = *buildings / 10;
                    }
                }
            }
            BuildingMulti = BuildingMulti * 10;
            break;
        case UpgradeType::SecretsDividerBonus:
            SecretsDividerBonus = SecretsDividerBonus + 1;
            // Runs after the bonus has gone up, so that the game's secrets are set with the new
            // value.
            if (state) state->SetSecrets();
            break;
        // Not reached, as the price check above has already refused these types; they are listed
        // so that the switch names every upgrade.
        case UpgradeType::None:
        case UpgradeType::Inflation:
        case UpgradeType::BuyCost:
            break;
    }

    // Sent after MedalsSpent was raised, so the leaderboard gets a figure that includes this
    // purchase.
    if (state) Leaderboards::SubmitStat(LeaderBoardType::MedalsSpent, *state, false);
    return true;
}

// Gives the stored value in its own unit: a plain number for MaxIngredients, a percentage starting
// at 100 for TrainingSpeed, a factor for BuildingMulti. Callers must not treat them alike.
CDouble Upgrades::GetValue(UpgradeType type) const {
    switch (type) {
        case UpgradeType::MaxIngredients:
            return MaxIngredients;
        case UpgradeType::MaxIngredientQuality:
            return MaxIngredientQuality;
        case UpgradeType::MaxIngredientFreshness:
            return MaxIngredientFreshness;
        case UpgradeType::MaxRecipesInMenu:
            return MaxRecipesInMenu;
        case UpgradeType::TrainingSpeed:
            return TrainingSpeed;
        case UpgradeType::Inflation:
            return Inflation;
        case UpgradeType::BuyCost:
            return BuyCost;
        case UpgradeType::ResearchSpeed:
            return ResearchSpeed;
        case UpgradeType::MaxConcurrentResearches:
            return MaxConcurrentResearches;
        case UpgradeType::AdBoostDuration:
            return AdBoostDuration;
        case UpgradeType::Income:
            return Income;
        case UpgradeType::SecretForRecipes:
            return SecretForRecipes;
        case UpgradeType::MaxSecretsPupil:
            return MaxSecretsPupil;
        case UpgradeType::DoublePrice:
            // The highest multiplier bought, not the one in use, which the player may have set
            // lower.
            return PriceMultiplierMax;
        case UpgradeType::BuildingMulti:
            return BuildingMulti;
        // A type without a case above gives 0, such as the three dollar upgrades, which pay out
        // money and store no level.
        default:
            return 0;
    }
}
