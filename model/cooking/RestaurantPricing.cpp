// The restaurant's derived values: the multipliers that SetPriceVariables recomputes in a fixed order,
// the star rating and the menu's prices, the food quality and the ingredient prices.

#include <cmath>
#include <bitset>
#include <set>

#include "core/App.h"
#include "core/GameState.h"
#include "model/cooking/Area.h"
#include "model/cooking/Restaurant.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"

namespace {

// Change of base by natural logarithms. The value must be above 0, so callers pass their stat plus
// 1 and a stat of 0 gives 0. Bases just above 1 stretch the result: fame 100 with base 1.01 gives
// about 464.
double LogBase(double value, double base) {
    return std::log(value) / std::log(base);
}

bool IsDrinkEntry(const Recipe& recipe) {
    return recipe.Theme == Themes::Drink || recipe.ThemeSecondary == Themes::Drink;
}

bool IsDessertEntry(const Recipe& recipe) {
    return recipe.Theme == Themes::Dessert || recipe.ThemeSecondary == Themes::Dessert;
}

// The stars a restaurant has earned: the first row whose four minimums all hold.
CDouble Stars(const CDouble& foodQuality, const CDouble& happiness, const Upgrades& upgrades) {
    // Ordered from five stars down, so the first row that holds is also the highest. With food
    // quality 6000, happiness 60000 and both ingredient limits at 80, the four-star row fails on
    // happiness and the result is 3.
    static const struct {
        double stars, food, happiness, ingredients;
    } rows[] = {
        {5, 25000, 1000000, 100}, {4, 5000, 250000, 80}, {3, 1000, 50000, 60},
        {2, 250, 5000, 40},       {1, 50, 500, 30},
    };
    for (const auto& row : rows) {
        // The ingredient minimum is tested against the player's upgrade limits for quality and for
        // freshness, not against the values stored in the restaurant.
        if (foodQuality >= CDouble(row.food) && happiness >= CDouble(row.happiness) &&
            upgrades.MaxIngredientQuality >= CDouble(row.ingredients) &&
            upgrades.MaxIngredientFreshness >= CDouble(row.ingredients)) {
            return row.stars;
        }
    }
    return 0;
}

}  // namespace

// The menu pass comes last because it prices the entries after all the factors are fresh.
// FoodQuality is not recomputed here, so after a menu change SetFoodQuality has to run first, as
// AutoSetRecipes does, or the stars are judged on the old mean.
void Restaurant::SetPriceVariables(Area& area, GameState& state) {
    SetDishCombiMulti();
    SetIncomeMulti(area, state);
    SetPopulationMulti(area, state);
    SetInteriorUniformBoost();
    SetStaffModifier(state);
    SetRecipeSellPriceAndSpeed(area, state);
}

void Restaurant::SetDishCombiMulti() {
    int drinks = 0;
    int desserts = 0;
    int others = 0;
    for (const std::shared_ptr<Recipe>& entry : Menu) {
        // Each entry counts once, and the drink test comes first: one plain dish plus one entry
        // that is both drink and dessert gives 1.2, not 1.3.
        if (IsDrinkEntry(*entry)) {
            ++drinks;
        } else if (IsDessertEntry(*entry)) {
            ++desserts;
        } else {
            ++others;
        }
    }
    DishCombiMulti = 1;
    // The stronger case below overwrites this one, so the order matters. Drinks and desserts
    // without any other dish stay at 1.
    if (others > 0 && (drinks > 0 || desserts > 0)) DishCombiMulti = 1.2;
    if (others > 0 && drinks > 0 && desserts > 0) DishCombiMulti = 1.3;
}

void Restaurant::SetIncomeMulti(const Area& area, const GameState& state) {
    const CDouble income = area.Income();
    const double fame = state.Player ? state.Player->Fame.Value() : 0;
    // Above 5000 income counts far less, but the two branches nearly meet there: 5000 / 200 is 25,
    // and 23.34 + 5000 / 3000 is about 25.01.
    const bool high = income > CDouble(5000);
    const CDouble b = high ? CDouble(23.34) + income / 3000 : income / 200;
    // With income 1000, fame 0 and area number 2, b is 5 and the logarithm 0, so the price is (3 +
    // 5 + 2) / 2 = 5.
    AreaBasePrice = (CDouble(3) + b * (LogBase(fame + 1, 1.01) / 4000 + 1) + area.index) / 2;
    AreaIncomeMultiDesc = std::string("(3 + (") + (high ? "(23.34 + Income / 3000)" : "(Income / 200)") +
                          " * (Log(fame + 1, 1.01) / 4000 + 1)) + area number) / 2";
}

void Restaurant::SetPopulationMulti(const Area& area, const GameState& state) {
    const CDouble playerFame = state.Player ? state.Player->Fame : CDouble(0);
    // A third of the player's fame, then the whole fame of every cook on the roster; unlike in
    // SetStaffModifier, cooks in training count too.
    CDouble guests = playerFame / 3;
    for (const std::shared_ptr<Cook>& cook : Staff->Cooks)
        guests += cook->Fame;
    const CDouble population = area.Population();
    if (guests > population) guests = population;
    // The floor of 1 holds until fame reaches about 52. With 99 guests and m at 1 the result is 10
    // / 10 + 60 = 61.
    double m = LogBase(playerFame.Value() + 1, 1.01) / 400;
    if (m < 1) m = 1;
    AreaPopulationMulti = (std::sqrt(guests.Value() + 1) / 10 + 60) * m;
    AreaPopulationMultiDesc =
        "(Population (capped at fame / 3) + 1) ^ 0.5 / 10 + 60 * (Log(fame + 1 , 1.01) / 400)";
}

void Restaurant::SetInteriorUniformBoost() {
    SuitPriceMulti = 1;
    ConfigSpeedMulti = CDouble(1) + CDouble(0.02) * InteriorLevel;
    // Copied before the uniform is applied, so a uniform changes the speed but not this
    // multiplier. Interior level 10 with a Suit gives a price factor of 1.2, a speed factor of 1.2
    // x 0.9 = 1.08 and a separate suit factor of 1.2.
    ConfigPriceMulti = ConfigSpeedMulti;
    switch (Uniform) {
        case ::Uniform::Suit:
            SuitPriceMulti = 1.2;
            ConfigSpeedMulti *= CDouble(0.9);
            break;
        case ::Uniform::Short:
            ConfigSpeedMulti *= CDouble(1.1);
            break;
        case ::Uniform::Casual:
            ConfigSpeedMulti *= CDouble(0.9);
            break;
        default:  // Basic, Cosplay (it acts in the sales tick) and None
            break;
    }
}

void Restaurant::SetStaffModifier(const GameState& state) {
    if (Menu.empty()) return;
    // The part of a cook's stats that counts beside the waiters' totals: StaffStats of 100 lets a
    // quarter through.
    const CDouble cookShare = state.Upgrades->StaffStats / 400;
    // The sums start at 1, which keeps the roots and logarithms below defined without active
    // staff; price is then about 1.83 and StaffPriceMod about 1.45.
    CDouble speed = 1;
    CDouble intelligence = 1;
    CDouble charisma = 1;
    CDouble experience = 1;
    int waiters = 0;
    for (const std::shared_ptr<Waiter>& waiter : Staff->Waiters) {
        if (waiter->IsTraining) continue;
        speed += waiter->TotalSpeed(state);
        intelligence += waiter->TotalInt(state);
        charisma += waiter->TotalCha(state);
        experience += waiter->TotalExp(state);
        ++waiters;
    }
    int cooks = 0;
    CDouble cookStats = 0;
    for (const std::shared_ptr<Cook>& cook : Staff->Cooks) {
        if (cook->IsTraining) continue;
        speed += cook->Speed * cookShare;
        intelligence += cook->Intelligence * cookShare;
        charisma += cook->Sense * cookShare;
        experience += cook->Experience * cookShare;
        cookStats += cook->TotalStats();
        ++cooks;
    }

    WaiterMulti = CDouble(1) + CDouble(0.05) * CDouble(waiters < 3 ? waiters : 3);
    const double price = (intelligence + charisma / 2 + experience / 3).Value();
    // A root for small sums and a logarithm for large ones, to slow the growth. The curves almost
    // meet at the switch: about 8.15 and 8.16 at 460, and for the pace below about 4.33 on both
    // sides of 100.
    StaffPriceMod = price < 460 ? 1 + std::sqrt(price) / 3 : 1 + (LogBase(price, 1.01) + 100) / 100;
    const double pace = (speed + charisma / 2 + experience / 3).Value();
    StaffSpeedMod = pace < 100 ? 1 + std::sqrt(pace) / 3 : 1.008 + (LogBase(pace, 1.02) + 100) / 100;
    CookCount = cooks;
    // The mean of the active cooks, so another cook helps only by being better than average.
    // Without cooks the sum stays 0 and the boost is exactly 2000; a mean of 100 gives about 2461.
    if (cooks > 0) cookStats /= CDouble(cooks);
    CookPrepareTimeBoost = LogBase(cookStats.Value() + 1, 1.0001) / 100 + 2000;
}

void Restaurant::SetRecipeSellPriceAndSpeed(Area& area, GameState& state) {
    // Happiness grows with sales, but the stars follow it only when this pass runs.
    StarRating = Stars(FoodQuality, Happiness, *state.Upgrades);
    // The different ingredient types of the menu: marked by number, and in a set beyond the numbers
    // the game knows (a damaged save's).
    std::bitset<256> known;
    std::set<int> others;
    for (const std::shared_ptr<Recipe>& entry : Menu) {
        entry->IsSelling = true;
        entry->Reprice(area, state);
        for (const std::shared_ptr<Ingredient>& ingredient : *entry->Ingredients) {
            const int type = static_cast<int>(ingredient->Type);
            if (type >= 0 && type < 256) {
                known.set(static_cast<size_t>(type));
            } else {
                others.insert(type);
            }
        }
    }
    // Read by the next repricing: this pass priced with the variety of the one before.
    DifferentIngredients = CDouble(static_cast<int64_t>(known.count() + others.size()));
    // Four different ingredients per entry are the neutral point: three entries with 15 types give
    // 1.03, with 9 types 0.97.
    IngredientsMulti =
        CDouble(1) + (DifferentIngredients - CDouble(4) * CDouble(static_cast<int64_t>(Menu.size()))) / 100;
}

void Restaurant::SetFoodQuality() {
    if (Menu.empty() || !App::State) return;
    const ::Upgrades& upgrades = *App::State->Upgrades;
    IngredientQuality = upgrades.MaxIngredientQuality;
    IngredientFresshness = upgrades.MaxIngredientFreshness;
    CDouble quality = 0;
    for (const std::shared_ptr<Recipe>& entry : Menu) {
        // The entry takes the new quality and freshness before its total is read, so the mean
        // reflects the current upgrades.
        entry->Init(IngredientQuality, IngredientFresshness);
        quality += entry->TotalQuality();
    }
    FoodQuality = quality / CDouble(static_cast<int64_t>(Menu.size()));
}

void Restaurant::SetIngredientCost() {
    if (!App::State) return;
    const ::Upgrades& upgrades = *App::State->Upgrades;
    // Freshness goes first here, while Init above takes quality first.
    for (const std::shared_ptr<Recipe>& entry : Menu)
        entry->SetIngredientCost(upgrades.MaxIngredientFreshness, upgrades.MaxIngredientQuality);
}
