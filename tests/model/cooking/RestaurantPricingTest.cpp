// The restaurant's derived values: menu mix, area base price, customer flow, interior and uniform,
// staff factors, stars, menu variety, food quality and ingredient prices.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/model/cooking/RestaurantFixture.h"

namespace {

using namespace restaurant_fixture;

// Sets the inputs of one pricing step at a time, such as themes, income, fame, staff or upgrades,
// calls that step and compares the restaurant's derived fields with formulas written out here.
// LogBase changes the base of the natural logarithm, since those formulas use bases close to 1
// such as 1.01. The steps leave their results in fields of the restaurant that a later repricing
// reads, so the order of calls matters and one test reprices twice. Cases of a table share one
// restaurant and overwrite its inputs.
double LogBase(double value, double base) {
    return std::log(value) / std::log(base);
}

class RestaurantPricingTest : public RestaurantFixture {};

TEST_F(RestaurantPricingTest, MenuMixCountsDrinksThenDessertsByEitherTheme) {
    struct Entry {
        Themes main, secondary;
    };
    // The mix is worth 1 until a dish that is neither drink nor dessert is present. Beside such a
    // dish, a drink or a dessert gives 1.2 and both give 1.3. In the row where a dessert has Drink
    // as its second theme, counting it as a dessert would leave no drink and give 1.2.
    const struct {
        const char* name;
        std::vector<Entry> menu;
        double expected;
    } cases[] = {
        {"drink, dessert and another dish",
         {{Themes::Drink, Themes::None}, {Themes::Dessert, Themes::None}, {Themes::Egg, Themes::None}},
         1.3},
        {"dessert and another dish", {{Themes::Dessert, Themes::None}, {Themes::Egg, Themes::None}}, 1.2},
        {"drink and another dish", {{Themes::Egg, Themes::Drink}, {Themes::Fish, Themes::None}}, 1.2},
        {"another dish alone", {{Themes::Egg, Themes::None}}, 1},
        {"drink and dessert without another dish",
         {{Themes::Drink, Themes::None}, {Themes::Dessert, Themes::None}},
         1},
        {"a dessert with a drink as secondary theme is a drink",
         {{Themes::Dessert, Themes::Drink}, {Themes::Dessert, Themes::None}, {Themes::Egg, Themes::None}},
         1.3},
        {"empty menu", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restaurant.Menu.clear();
        int id = 1;
        for (const Entry& entry : c.menu) {
            // All dishes bear the same name, so the running id keeps them apart. With equal ids
            // AddRecipe would update the first entry instead of adding another.
            auto dish = PlainDish("Dish", id++, entry.main);
            // Has to come before AddRecipe, which puts a copy on the menu.
            dish->ThemeSecondary = entry.secondary;
            restaurant.AddRecipe(*dish);
        }
        restaurant.SetDishCombiMulti();
        EXPECT_EQ(restaurant.DishCombiMulti, c.expected);
    }
}

TEST_F(RestaurantPricingTest, AreaBasePriceFromIncomeFameAndAreaNumber) {
    // Income is ten times the building value here. At 5000 the first branch still holds and gives
    // 25. The multiplier 1.0002 lifts it to 5001, where the second gives 23.34 + 1.667 = 25.007,
    // so the two nearly meet. With fame 0 the logarithm is 0 and its factor 1. Fame 100 raises an
    // income part of 5 to about 5.58.
    const struct {
        double incomeBuildings, buildingMulti, fame;
        int32_t index;
        double expected;
        const char* branch;
    } cases[] = {
        {500, 1, 0, 1, (3 + 25 + 1) / 2.0, "(Income / 200)"},  // income 5000
        {500, 1.0002, 0, 1, (3 + 23.34 + 5001 / 3000.0 + 1) / 2, "(23.34 + Income / 3000)"},
        {100, 1, 100, 3, (3 + 5 * (LogBase(101, 1.01) / 4000 + 1) + 3) / 2, "(Income / 200)"},
        {0, 1, 0, 7, (3 + 0 + 7) / 2.0, "(Income / 200)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.incomeBuildings) + " x " + std::to_string(c.buildingMulti));
        area->IncomeBuilding1 = c.incomeBuildings;
        area->index = c.index;
        state.Upgrades->BuildingMulti = c.buildingMulti;
        state.Player->Fame = c.fame;
        restaurant.SetIncomeMulti(*area, state);
        EXPECT_NEAR(restaurant.AreaBasePrice.Value(), c.expected, 1e-9);
        // The description names the branch that was used, so it has to switch together with the
        // value.
        EXPECT_EQ(
            restaurant.AreaIncomeMultiDesc,
            std::string("(3 + (") + c.branch + " * (Log(fame + 1, 1.01) / 4000 + 1)) + area number) / 2");
    }
}

TEST_F(RestaurantPricingTest, CustomerFlowFromTheFameOfRosterAndPlayerCappedAtThePopulation) {
    // Guests are the cooks' fame plus a third of the player's, at most the population. In the
    // first case 250 is cut to 200, so the base is sqrt(201) / 10 + 60 = 61.42. The fame factor
    // for 300 is about 1.434, which gives about 88.07. With no population the base is still 60.1.
    const struct {
        const char* name;
        double populationBuildings, playerFame, expectedGuests;
    } cases[] = {
        {"capped at the population", 10, 300, 200},  // 100 + 50 + 300 / 3 = 250, population 200
        {"below the population", 100, 300, 250},
        {"no population", 0, 300, 0},
        {"no fame: the fame factor is raised to 1", 100, 0, 150},
    };
    restaurant.Staff->Cooks = {StaffCook(101, 1), StaffCook(102, 1)};
    restaurant.Staff->Cooks[0]->Fame = 100;
    restaurant.Staff->Cooks[1]->Fame = 50;
    restaurant.Staff->Cooks[1]->IsTraining = true;  // counts all the same
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        area->PopulationBuilding1 = c.populationBuildings;
        state.Player->Fame = c.playerFame;
        restaurant.SetPopulationMulti(*area, state);
        // At fame 0 the logarithm is 0, and without the lower bound of 1 the whole flow would
        // vanish.
        const double m = std::max(1.0, LogBase(c.playerFame + 1, 1.01) / 400);
        EXPECT_NEAR(restaurant.AreaPopulationMulti.Value(), (std::sqrt(c.expectedGuests + 1) / 10 + 60) * m,
                    1e-9);
    }
    EXPECT_EQ(restaurant.AreaPopulationMultiDesc,
              "(Population (capped at fame / 3) + 1) ^ 0.5 / 10 + 60 * (Log(fame + 1 , 1.01) / 400)");
}

TEST_F(RestaurantPricingTest, InteriorAndUniform) {
    // Interior level 10 gives 1 + 0.02 x 10 = 1.2 for both speed and price. The uniform then
    // changes the speed alone: x 0.9 for Casual and Suit, x 1.1 for Short. The suit's gain in
    // price is kept in a field of its own, so ConfigPriceMulti stays at 1.2 in each row.
    const struct {
        ::Uniform uniform;
        double suit, speed, price;
    } cases[] = {
        {::Uniform::Casual, 1, 1.2 * 0.9, 1.2}, {::Uniform::Basic, 1, 1.2, 1.2},
        {::Uniform::Short, 1, 1.2 * 1.1, 1.2},  {::Uniform::Cosplay, 1, 1.2, 1.2},
        {::Uniform::Suit, 1.2, 1.2 * 0.9, 1.2}, {::Uniform::None, 1, 1.2, 1.2},
    };
    restaurant.InteriorLevel = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.uniform));
        restaurant.Uniform = c.uniform;
        restaurant.SetInteriorUniformBoost();
        EXPECT_DOUBLE_EQ(restaurant.SuitPriceMulti.Value(), c.suit);
        EXPECT_DOUBLE_EQ(restaurant.ConfigSpeedMulti.Value(), c.speed);
        EXPECT_DOUBLE_EQ(restaurant.ConfigPriceMulti.Value(), c.price);
    }
}

TEST_F(RestaurantPricingTest, StaffFactorsWithoutWorkingStaff) {
    // A dish is needed, because with an empty menu the staff factors are left as they were.
    Serve({PlainDish("Stew", 1)});
    auto trainingCook = StaffCook(101, 500);
    // Stats of 500 would move the factors far from the expected value if staff in training were
    // counted.
    trainingCook->IsTraining = true;
    auto trainingWaiter = StaffWaiter(5, 500);
    trainingWaiter->IsTraining = true;
    restaurant.Staff->Cooks = {trainingCook};
    restaurant.Staff->Waiters = {trainingWaiter};

    restaurant.SetStaffModifier(state);
    // Each of the four sums starts at 1, so without staff the base is 1 + 1/2 + 1/3 = 11/6, for
    // the price and the speed alike.
    const double expected = 1 + std::sqrt(11.0 / 6) / 3;
    EXPECT_NEAR(restaurant.StaffPriceMod.Value(), expected, 1e-12);
    EXPECT_NEAR(restaurant.StaffPriceMod.Value(), 1.4513, 1e-4);
    EXPECT_NEAR(restaurant.StaffSpeedMod.Value(), expected, 1e-12);
    EXPECT_EQ(restaurant.WaiterMulti, 1);
    EXPECT_EQ(restaurant.CookCount, 0);
    EXPECT_EQ(restaurant.CookPrepareTimeBoost, 2000);
}

TEST_F(RestaurantPricingTest, StaffFactorsFromWorkingWaitersAndCooks) {
    // The letters s, i, c and e are 1 plus the summed stats, scaled by the staff upgrade: a waiter
    // of 10 gives 11, or 21 at 200 percent. Cooks enter with a quarter, so 40 gives 11 as well.
    // The fourth waiter still adds to the sums (5) but not to the multiplier, which stops at 1.15.
    // `cookMean` is the average of the cooks' total stats, (320 + 640) / 2 = 480 for two, and
    // ignores the upgrade.
    const struct {
        const char* name;
        std::vector<double> waiters;  // each waiter's four values
        std::vector<double> cooks;    // each cook's eight values
        double staffStats;
        double waiterMulti, s, i, c, e, cookMean;
    } cases[] = {
        {"one waiter", {10}, {}, 100, 1.05, 11, 11, 11, 11, 0},
        {"four waiters count as three", {1, 1, 1, 1}, {}, 100, 1.15, 5, 5, 5, 5, 0},
        {"a strong waiter", {1000}, {}, 100, 1.05, 1001, 1001, 1001, 1001, 0},
        {"the staff upgrade", {10}, {}, 200, 1.05, 21, 21, 21, 21, 0},
        {"one cook", {}, {40}, 100, 1, 11, 11, 11, 11, 320},
        {"two cooks", {}, {40, 80}, 100, 1, 31, 31, 31, 31, 480},
        {"cooks with the staff upgrade", {}, {40}, 200, 1, 21, 21, 21, 21, 320},
    };
    Serve({PlainDish("Stew", 1)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Staff from the previous case would otherwise add to the sums.
        restaurant.Staff->Waiters.clear();
        restaurant.Staff->Cooks.clear();
        for (double stat : c.waiters)
            restaurant.Staff->Waiters.push_back(
                StaffWaiter(static_cast<int32_t>(restaurant.Staff->Waiters.size()) + 1, stat));
        for (double stat : c.cooks)
            restaurant.Staff->Cooks.push_back(
                StaffCook(101 + static_cast<int32_t>(restaurant.Staff->Cooks.size()), stat));
        state.Upgrades->StaffStats = c.staffStats;
        restaurant.SetStaffModifier(state);

        // Price and speed share charisma and experience and differ in the leading stat,
        // intelligence or speed. For sums of 11 the base is 11 + 5.5 + 3.67 = 20.17, and the
        // factor 1 + sqrt(20.17) / 3 = 2.497. The waiter of 1000 reaches 1835 and so takes the
        // logarithmic branch in both.
        const double price = c.i + c.c / 2 + c.e / 3;
        const double pace = c.s + c.c / 2 + c.e / 3;
        const double priceMod =
            price < 460 ? 1 + std::sqrt(price) / 3 : 1 + (LogBase(price, 1.01) + 100) / 100;
        const double speedMod =
            pace < 100 ? 1 + std::sqrt(pace) / 3 : 1.008 + (LogBase(pace, 1.02) + 100) / 100;
        EXPECT_DOUBLE_EQ(restaurant.WaiterMulti.Value(), c.waiterMulti);
        EXPECT_NEAR(restaurant.StaffPriceMod.Value(), priceMod, 1e-9);
        EXPECT_NEAR(restaurant.StaffSpeedMod.Value(), speedMod, 1e-9);
        EXPECT_EQ(restaurant.CookCount, static_cast<double>(c.cooks.size()));
        // The base 1.0001 makes the logarithm large: a mean of 320 gives about 577 on top of the
        // 2000 that holds without cooks.
        EXPECT_NEAR(restaurant.CookPrepareTimeBoost.Value(), LogBase(c.cookMean + 1, 1.0001) / 100 + 2000,
                    1e-9);
    }
}

TEST_F(RestaurantPricingTest, StaffFactorsMeetAtTheirThresholds) {
    Serve({PlainDish("Stew", 1)});
    // One waiter whose intelligence makes the price base P, and whose speed makes the speed base V.
    const struct {
        double p, v, priceMod, speedMod;
    } cases[] = {
        {459.999, 99.999, 8.149, 4.3333},
        {460.001, 100.001, 8.162, 4.3335},
    };
    for (const auto& c : cases) {
        // All stats start at 0, so charisma and experience contribute just their starting 1, and
        // the stat set below decides the base alone.
        auto waiter = StaffWaiter(1, 0);
        // P = (1 + Int) + 1 / 2 + 1 / 3 and V = (1 + Speed) + 1 / 2 + 1 / 3.
        waiter->Intelligence = c.p - 1 - 0.5 - 1.0 / 3;
        waiter->Speed = c.v - 1 - 0.5 - 1.0 / 3;
        restaurant.Staff->Waiters = {waiter};
        restaurant.SetStaffModifier(state);
        // The branches do not meet exactly: the price factor jumps from 8.149 to 8.162 and the
        // speed factor from 4.3333 to 4.3335. The tolerances are smaller than these jumps, so
        // taking the wrong branch fails.
        EXPECT_NEAR(restaurant.StaffPriceMod.Value(), c.priceMod, 1e-3) << c.p;
        EXPECT_NEAR(restaurant.StaffSpeedMod.Value(), c.speedMod, 1e-4) << c.v;
    }
}

TEST_F(RestaurantPricingTest, AnEmptyMenuLeavesTheStaffFactorsAndFoodQualityAndHasNoVariety) {
    restaurant.Staff->Waiters = {StaffWaiter(1, 100)};
    // Values no calculation here would give, so that finding them again shows the fields were not
    // written. The waiter multiplier likewise stays at 1, although one working waiter would make
    // it 1.05.
    restaurant.StaffPriceMod = 7;
    restaurant.StaffSpeedMod = 8;
    restaurant.FoodQuality = 5;
    restaurant.IngredientQuality = 33;
    restaurant.SetPriceVariables(*area, state);
    restaurant.SetFoodQuality();
    EXPECT_EQ(restaurant.StaffPriceMod, 7);
    EXPECT_EQ(restaurant.StaffSpeedMod, 8);
    EXPECT_EQ(restaurant.WaiterMulti, 1);
    EXPECT_EQ(restaurant.FoodQuality, 5);
    EXPECT_EQ(restaurant.IngredientQuality, 33);
    EXPECT_EQ(restaurant.DifferentIngredients, 0);
    EXPECT_EQ(restaurant.IngredientsMulti, 1);
}

TEST_F(RestaurantPricingTest, StarsNeedFoodQualityHappinessAndIngredientUpgrades) {
    // A star needs all four values to be high enough, so the weakest decides: freshness 35 instead
    // of 45 costs the second star, and happiness 400 loses both. The last two rows close in on the
    // food limit of the first star, which lies between 49.99 and 49.996.
    const struct {
        double food, happiness, quality, freshness, stars;
    } cases[] = {
        {300, 6000, 45, 45, 2},    {300, 6000, 45, 35, 1},   {300, 400, 45, 45, 0},
        {25000, 1e6, 100, 100, 5}, {25000, 1e6, 100, 99, 4}, {5000, 250000, 80, 80, 4},
        {1000, 50000, 60, 60, 3},  {49.996, 500, 30, 30, 1}, {49.99, 500, 30, 30, 0},
    };
    for (const auto& c : cases) {
        restaurant.FoodQuality = c.food;
        restaurant.Happiness = c.happiness;
        state.Upgrades->MaxIngredientQuality = c.quality;
        state.Upgrades->MaxIngredientFreshness = c.freshness;
        // The stars are worked out in the same call as the sell prices, and without any dish on
        // the menu.
        restaurant.SetRecipeSellPriceAndSpeed(*area, state);
        EXPECT_EQ(restaurant.StarRating, c.stars) << c.food << " " << c.happiness << " " << c.freshness;
    }
}

TEST_F(RestaurantPricingTest, VarietyIsReadByTheNextRepricing) {
    Serve({PlainDish("Stew", 1), PlainDish("Soup", 2, Themes::Egg, 40, Ingredients::Tomato)});
    restaurant.Staff->Cooks = {StaffCook(101, 40)};
    restaurant.SetPriceVariables(*area, state);
    // Carrot, Tomato, Potato, Onion and Cabbage over two dishes: 1 + (5 - 8) / 100.
    EXPECT_EQ(restaurant.DifferentIngredients, 5);
    EXPECT_DOUBLE_EQ(restaurant.IngredientsMulti.Value(), 0.97);
    // Copied before the second pass overwrites it. Popularity is worked out with the variety left
    // by the previous pass, so the first uses 1 and the second the 0.97 just found.
    const CDouble firstPass = restaurant.Menu[0]->Popularity;
    restaurant.SetPriceVariables(*area, state);
    EXPECT_NEAR(restaurant.Menu[0]->Popularity.Value(), firstPass.Value() * 0.97, 1e-9);

    for (const auto& entry : restaurant.Menu) {
        EXPECT_TRUE(entry->IsSelling);
        // A dish sells for at least 1 more than its ingredients cost, so no sale is made at a
        // loss. The time per sale has a lower bound of 50 ms, which also keeps the per-minute
        // figures from dividing by 0.
        EXPECT_GE(entry->SellPrice.Value(), entry->IngredientCost().Value() + 1);
        EXPECT_TRUE(std::isfinite(entry->TotalSellTimeMs.Value()));
        EXPECT_GE(entry->TotalSellTimeMs.Value(), 50);
    }
}

TEST_F(RestaurantPricingTest, FoodQualityAndIngredientPricesFollowTheUpgrades) {
    auto researched = PlainDish("Soup", 2);
    researched->QualityResearch->Level = 10;
    Serve({PlainDish("Stew", 1), researched});
    state.Upgrades->MaxIngredientQuality = 60;
    state.Upgrades->MaxIngredientFreshness = 80;

    restaurant.SetFoodQuality();
    EXPECT_EQ(restaurant.IngredientQuality, 60);
    EXPECT_EQ(restaurant.IngredientFresshness, 80);
    // The upgrade levels are written into the ingredients themselves as well as into the
    // restaurant's own two fields.
    for (const auto& ingredient : *restaurant.Menu[1]->Ingredients) {
        EXPECT_EQ(ingredient->Quality, 60);
        EXPECT_EQ(ingredient->Fresh, 80);
    }
    // Ingredient quality (60 + 80) / 2 = 70: dishes of 10 + 10 x 0.7 and 10 + 20 x 0.7.
    EXPECT_DOUBLE_EQ(restaurant.FoodQuality.Value(), (17 + 24) / 2.0);

    for (const auto& ingredient : *restaurant.Menu[0]->Ingredients)
        ingredient->Cost100Gram = 4;
    // Four ingredients at 4 make 16, and the quality factor 140 / 40 = 3.5 raises that to 56.
    restaurant.SetIngredientCost();
    // 100 g at 4 a 100 g, x (80 + 60) / 40.
    EXPECT_DOUBLE_EQ(restaurant.Menu[0]->IngredientCost().Value(), 4 * 4 * 140 / 40.0);
}

}  // namespace
