// A menu dish's economics: preparation time, area fit, popularity, price, time per sale, rating, the
// sales tick and the per-minute displays.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "core/Conv.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Fairy.h"
#include "tests/model/cooking/RestaurantFixture.h"
#include "tests/support/FakeRandom.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace restaurant_fixture;
using Cat = IngredientCat;

// The weight term of the plain 400 g dish of another theme, and its popularity factor from size.
constexpr double kPlainWeightTerm = 0.5 + 400.0 / 1100;

// The tests share the `restaurant`, `area` and `state` that come from the base fixture. GoogleTest
// builds a new fixture object for each test, but the cases inside one test's loop run on the same
// objects. A value that one case sets therefore stays for the next, which is why the loops make a
// new dish per case and write the shared fields again.
class RecipeEconomicsTest : public RestaurantFixture {
protected:
    // The restaurant's values that make the time per sale of the plain dish 2000 ms before the cooks,
    // the preparation time and the area number.
    void NeutralSpeedValues(Recipe& dish) {
        // The time starts at 400000 / 100 = 4000 ms. A price equal to the base price and a
        // popularity of 100 leave it there, the staff speed of 2 halves it to 2000, and a staff
        // price value of 0 divides by 1. One cook gives the divisor 0.5 + 0.5 = 1.
        restaurant.AreaPopulationMulti = 100;
        restaurant.StaffSpeedMod = 2;
        restaurant.StaffPriceMod = 0;
        restaurant.CookCount = 1;
        dish.Popularity = 100;
        // The time depends on the sell price divided by the base price, so this makes the ratio 1.
        // The base price follows the area's base price, the suit and the quality research, so set
        // those before calling this helper. A case that needs another price, popularity or cook
        // count has to overwrite it after the call.
        dish.SellPrice = dish.BasePrice(*area, state);
    }
    // The level of the theme research of `type`.
    void SetThemeLevel(Themes type, double level) {
        // The research level belongs to the theme object in the state, not to a dish, so a new
        // level counts for all dishes of that theme. A type missing from the list changes nothing
        // and reports nothing.
        for (const auto& theme : state.Themes) {
            if (theme->Type == type) theme->Research->Level = level;
        }
    }
};

TEST_F(RecipeEconomicsTest, PreparationTimeAddsQualityResearchBeyondWhatSpeedTakesBack) {
    // Grams and both research levels enter one sum: each gram adds 4 ms to the part above 2000,
    // each quality level adds 5 ms and each speed level takes back 3 ms. Speed can only cancel
    // what quality added. With 100 and 200 levels the sum would be 500 - 600 = -100, so the added
    // part stops at 0 and the time stays at 3280.
    const struct {
        double quality, speed, secrets, expected;
    } cases[] = {
        {0, 0, 0, 3280},          // 2000 + 4 x (20 + 3 x 100)
        {100, 0, 0, 3780},        // + 5 x 100
        {100, 100, 0, 3480},      // + 500 - 300
        {100, 200, 0, 3280},      // never below the base
        {100, 100, 10000, 3280},  // the secrets double the speed level here
    };
    for (const auto& c : cases) {
        auto dish = PlainDish("Stew", 1);
        dish->QualityResearch->Level = c.quality;
        dish->SpeedResearch->Level = c.speed;
        // Secrets strengthen the speed level and have no term of their own: 10000 secrets turn
        // level 100 into an effective 200, which gives 500 - 600 and so the base time again.
        dish->Secrets = c.secrets;
        EXPECT_EQ(dish->PrepareTime(), c.expected) << c.quality << " " << c.speed << " " << c.secrets;
    }
}

TEST_F(RecipeEconomicsTest, QualityFactorBasePriceAndIngredientCost) {
    // The base price is area base x suit x quality factor, for example 10 x 1.2 x 2 = 24. The
    // quality factor is (level + 20000) / 20000, but it is still exactly 1 at level 100, where the
    // formula would give 1.005. At level 150 it is 20150 / 20000 = 1.0075. The last row shows the
    // lower limit lifting 0.2 to 0.5.
    const struct {
        double quality, areaBase, suit, qualityMulti, basePrice;
    } cases[] = {
        {100, 10, 1, 1, 10},
        {20000, 10, 1.2, 2, 24},
        {150, 1, 1, 1.0075, 1.0075},
        {0, 0.2, 1, 1, 0.5},  // at least 0.5
    };
    for (const auto& c : cases) {
        auto dish = PlainDish("Stew", 1);
        dish->QualityResearch->Level = c.quality;
        restaurant.AreaBasePrice = c.areaBase;
        restaurant.SuitPriceMulti = c.suit;
        EXPECT_DOUBLE_EQ(dish->QualityMulti().Value(), c.qualityMulti) << c.quality;
        EXPECT_DOUBLE_EQ(dish->BasePrice(*area, state).Value(), c.basePrice) << c.quality;
    }
    // Each of the four ingredients costs 2 per portion. Tripling the first one's portions gives 6
    // for it and 6 for the other three, so the cost is counted per portion and not per ingredient
    // entry.
    auto dish = PlainDish("Stew", 1);
    (*dish->Ingredients)[0]->Count = 3;
    EXPECT_EQ(dish->IngredientCost(), 3 * 2 + 3 * 2);
}

TEST_F(RecipeEconomicsTest, AreaFitByBattleThemeAndRestaurantType) {
    // The area fit is a product of a battle theme factor and a restaurant type factor. The healthy
    // restaurant with meat shows both at work: 0.5 for a dish of another theme than the battle
    // theme, times 0.75 for the meat, is 0.375. A secondary theme that matches the battle theme
    // softens the 0.5 to 0.6 but does not reach the 1 of a matching main theme.
    const struct {
        const char* name;
        RestaurantType type;
        Themes battle, main, secondary;
        double grams, sweet, taste;
        Cat lastCategory;
        double expected;
    } cases[] = {
        {"neutral", RestaurantType::Normal, Themes::None, Themes::Egg, Themes::None, 100, 0, 40, Cat::Veggy,
         1},
        {"other battle theme", RestaurantType::Normal, Themes::Fish, Themes::Egg, Themes::None, 100, 0, 40,
         Cat::Veggy, 0.5},
        {"own battle theme", RestaurantType::Normal, Themes::Egg, Themes::Egg, Themes::None, 100, 0, 40,
         Cat::Veggy, 1},
        {"battle theme as secondary", RestaurantType::Normal, Themes::Fish, Themes::Egg, Themes::Fish, 100, 0,
         40, Cat::Veggy, 0.6},
        {"fast food, slow dish", RestaurantType::FastFood, Themes::None, Themes::Egg, Themes::None, 100, 0, 4,
         Cat::Veggy, 0.5},
        {"fast food, quick dish", RestaurantType::FastFood, Themes::None, Themes::Egg, Themes::None, 50, 0, 4,
         Cat::Veggy, 1.2},
        {"fast food, capped", RestaurantType::FastFood, Themes::None, Themes::Egg, Themes::None, 50, 0, 40,
         Cat::Veggy, 1.5},
        {"healthy, plants only", RestaurantType::Healthy, Themes::None, Themes::Egg, Themes::None, 100, 0, 40,
         Cat::Spice, 1.4},
        {"healthy, with meat", RestaurantType::Healthy, Themes::Fish, Themes::Egg, Themes::None, 100, 0, 40,
         Cat::Meat, 0.5 * 0.75},
        {"cafe, no sweet theme", RestaurantType::Cafe, Themes::None, Themes::Egg, Themes::None, 100, 4, 40,
         Cat::Veggy, 0.75},
        {"cafe, dessert", RestaurantType::Cafe, Themes::None, Themes::Egg, Themes::Dessert, 100, 4, 40,
         Cat::Veggy, 1.2},
        {"spicy, mild dish", RestaurantType::Spicy, Themes::None, Themes::Egg, Themes::None, 100, 0, 40,
         Cat::Veggy, 0.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Dish", 1, c.main, c.taste);
        dish->ThemeSecondary = c.secondary;
        // Weights and sweetness change on all the ingredients alike, so `grams` is the weight of
        // one portion and not of the dish. For fast food this decides the speed: 100 g each means
        // 2000 + 4 x 320 = 3280 ms to prepare, while 50 g each means 2000 + 4 x 170 = 2680 ms. The
        // quick dish then gains with its taste until the factor stops at 1.5.
        for (const auto& ingredient : *dish->Ingredients) {
            ingredient->WeightGram = c.grams;
            ingredient->sweet = c.sweet;
        }
        // Just the last ingredient gets the category under test. One meat among the four is enough
        // to lose the bonus of a healthy restaurant, while a spice in that place keeps it.
        dish->Ingredients->back()->Category = c.lastCategory;
        area->BattleTheme = c.battle;
        restaurant.Type = c.type;
        EXPECT_DOUBLE_EQ(dish->GetAreaMulti(state, *area).Value(), c.expected);
    }
}

TEST_F(RecipeEconomicsTest, PopularityCountsTheMenuSizeAndARatingRatesTheDishAlone) {
    auto first = PlainDish("First", 1, Themes::None);
    // Serving three dishes is what lowers the base from 100 to 33 and adds the menu factor of 1.3.
    // The dish under test is then taken from the menu itself, so the checks look at the entry that
    // the restaurant really serves.
    Serve({first, PlainDish("Second", 2, Themes::None), PlainDish("Third", 3, Themes::None)});
    Recipe& entry = *restaurant.Menu[0];

    // A menu of three: (33 + taste / 2) x 1.3; the four ingredients cancel the - 8.
    EXPECT_DOUBLE_EQ(entry.SetPopularity(state, *area, false).Value(), (33 + 20) * 1.3 * kPlainWeightTerm);
    // With `false` the result is returned and also stored in the dish: 53 x 1.3 x 0.8636 is about
    // 59.5. The later call with `true` returns about 103.6 and must leave these 59.5 alone,
    // because price and sale time read the stored popularity.
    EXPECT_DOUBLE_EQ(entry.Popularity.Value(), (33 + 20) * 1.3 * kPlainWeightTerm);

    // Rated alone: (100 + taste / 2) x 1, and the stored popularity stays.
    EXPECT_DOUBLE_EQ(entry.SetPopularity(state, *area, true).Value(), (100 + 20) * kPlainWeightTerm);
    EXPECT_DOUBLE_EQ(entry.Popularity.Value(), (33 + 20) * 1.3 * kPlainWeightTerm);

    // Variety and stars scale the result.
    restaurant.IngredientsMulti = 0.9;
    // The star factor is 1 + stars / 5, so 2.5 stars give 1.5 and 5 stars would double the
    // popularity. Together with a variety of 0.9 the lone dish reaches 120 x 0.8636 x 0.9 x 1.5,
    // about 139.9.
    restaurant.StarRating = 2.5;
    EXPECT_DOUBLE_EQ(entry.SetPopularity(state, *area, true).Value(), 120 * kPlainWeightTerm * 0.9 * 1.5);
}

TEST_F(RecipeEconomicsTest, WeightWindowByTheme) {
    // Each theme has its own weight window, and the divisor changes from band to band. A dessert
    // of 500 g earns 0.5, one of 800 g only 800 / 3000 = 0.267 and one of 1200 g nothing. A term
    // of 0 still leaves the fixed 0.5, so that dessert keeps 120 x 0.5 = 60. The neighbouring
    // weights in the table, such as 120 and 180 g, stand on different sides of a band limit.
    const struct {
        Themes theme;
        double grams, term;
    } cases[] = {
        {Themes::Dessert, 120, 120.0 / 600},  {Themes::Dessert, 90, 90.0 / 600},
        {Themes::Dessert, 180, 180.0 / 500},  {Themes::Dessert, 500, 0.5},
        {Themes::Dessert, 800, 800.0 / 3000}, {Themes::Dessert, 1200, 0},
        {Themes::Drink, 150, 150.0 / 4000},   {Themes::Drink, 500, 0.625},
        {Themes::Drink, 900, 900.0 / 3000},   {Themes::Drink, 1001, 0},
        {Themes::Egg, 200, 200.0 / 7000},     {Themes::Egg, 750, 750.0 / 1100},
        {Themes::Egg, 1500, 1500.0 / 4000},   {Themes::Egg, 2500, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.theme) + " " + std::to_string(c.grams));
        auto dish = PlainDish("Dish", 1, c.theme);
        // The weight of the whole dish is what counts, so it is spread over the four ingredients.
        // Changing all of them by the same share leaves the weighted mean of the taste at 40, and
        // the weight term is the only factor that moves from case to case.
        for (const auto& ingredient : *dish->Ingredients)
            ingredient->WeightGram = c.grams / 4;
        // Rated alone, at theme level 0: (100 + 40 / 2) x (0.5 + c).
        EXPECT_NEAR(dish->SetPopularity(state, *area, true).Value(), 120 * (0.5 + c.term), 1e-9);
    }
}

TEST_F(RecipeEconomicsTest, ThemeFitAndThemeResearch) {
    // Both themes are researched because Fish appears as the secondary theme in the last two
    // cases. Its level brings the factor 1.2 there, with or without a battle theme in the area.
    SetThemeLevel(Themes::Egg, 50);
    SetThemeLevel(Themes::Fish, 50);
    // At level 50 the research factor is 1 + h / 2.
    const struct {
        const char* name;
        Themes battle, secondary;
        double areaMulti, research, bonus;
    } cases[] = {
        {"no battle theme", Themes::None, Themes::None, 1, 1.375, 0},
        {"own battle theme", Themes::Egg, Themes::None, 1, 1.5, 10},
        {"another battle theme", Themes::Fish, Themes::None, 0.5, 1.25, 0},
        {"battle theme as secondary", Themes::Fish, Themes::Fish, 0.6, 1.375 * 1.2, 5},
        {"secondary without battle", Themes::None, Themes::Fish, 1, 1.375 * 1.2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Omelette", 1, Themes::Egg);
        dish->ThemeSecondary = c.secondary;
        area->BattleTheme = c.battle;
        // The bonus is added after all factors, so neither the area fit nor the research scales
        // it. For the dish's own battle theme this is 103.64 x 1.5 + 10, about 165.5. For the
        // battle theme as secondary it is 0.6 x 103.64 x 1.65 + 5, about 107.6.
        const double expected = c.areaMulti * 120 * kPlainWeightTerm * c.research + c.bonus;
        EXPECT_NEAR(dish->SetPopularity(state, *area, false).Value(), expected, 1e-9);
    }
}

TEST_F(RecipeEconomicsTest, SellPriceFactorsAndTheFloorBeforeMascotAndUpgrade) {
    restaurant.AreaBasePrice = 10;
    restaurant.StaffPriceMod = 2;
    restaurant.WaiterMulti = 1.1;
    restaurant.ConfigPriceMulti = 1.2;
    // 10 x (2 x 0.9) + 1 + quality 12 / 10 = 20.2, before the factors.
    const struct {
        const char* name;
        double combination, popularity, mascot, upgrade, expected;
    } cases[] = {
        {"neutral", 0, 60, 0, 1, 20.2 * 1.1 * 1.2},
        {"combination 100", 100, 60, 0, 1, 20.2 * 1.5 * 1.1 * 1.2},
        {"popular", 0, 120, 0, 1, 20.2 * 2 * 1.1 * 1.2},
        {"mascot and upgrade", 0, 60, 1.25, 2, 20.2 * 1.1 * 1.2 * 1.25 * 2},
        {"raised to the ingredients + 1", 0, 1, 0, 1, 9},
        {"raised, then mascot and upgrade", 0, 1, 1.25, 2, 9 * 1.25 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Stew", 1);
        dish->CombiBonus = c.combination;
        // The price is computed from the popularity already stored in the dish and does not
        // refresh it, so the case can simply set it. Callers that want a current price have to
        // bring the popularity up to date first.
        dish->Popularity = c.popularity;
        // The restaurant is shared by the cases, so the mascot of an earlier case has to be
        // removed before the next one. A missing mascot is a null pointer and counts as factor 1.
        restaurant.FairyMascot = nullptr;
        if (c.mascot > 0) {
            restaurant.FairyMascot = std::make_shared<Fairy>();
            restaurant.FairyMascot->MascotMulti = c.mascot;
        }
        state.Upgrades->PriceMultiplierCurrent = c.upgrade;
        EXPECT_NEAR(dish->SetSellPrice(*area, state).Value(), c.expected, 1e-9);
        EXPECT_NEAR(dish->SellPrice.Value(), c.expected, 1e-9);
    }
}

TEST_F(RecipeEconomicsTest, QualityResearchRaisesThePriceInTwoBands) {
    restaurant.AreaBasePrice = 10;
    restaurant.StaffPriceMod = 2;
    // At level 500 the base price is 10 x 1.025 = 10.25 and the quality is 10 + 510 x 0.2 = 112.
    // That makes (18.45 + 1 + 11.2) x 6 / 1.025, about 179.4. At level 2000 it is (19.8 + 1 +
    // 41.2) x 12 / 1.1, about 676.4. Dividing by the quality factor takes its effect back from the
    // whole sum, although it entered through the base price part alone.
    const struct {
        double level, expected;
    } cases[] = {
        // Below 1000: x (1 + L / 100); from 1000: x (10 + L / 1000). The dish's quality is
        // 10 + (10 + L) x 20 / 100, and the quality factor (L + 20000) / 20000 enters the base price
        // and divides the result.
        {500, (10.25 * 1.8 + 1 + (10 + 510 * 0.2) / 10) * 6 / 1.025},
        {2000, (11 * 1.8 + 1 + (10 + 2010 * 0.2) / 10) * 12 / 1.1},
    };
    for (const auto& c : cases) {
        auto dish = PlainDish("Stew", 1);
        dish->QualityResearch->Level = c.level;
        dish->Popularity = 60;
        EXPECT_NEAR(dish->SetSellPrice(*area, state).Value(), c.expected, 1e-9) << c.level;
    }
}

TEST_F(RecipeEconomicsTest, TimePerSaleByCooks) {
    // 2000 ms before the cooks; x 3280 / 2000 for the preparation; / 1.015 for area number 1.
    const double rest = 3280.0 / 2000 / 1.015;
    // The divisor is 0.5 plus a share per cook that shrinks with the number of cooks: 0.5 for one,
    // 0.4 each up to three, 0.35 each up to five and 0.3 each from six on. The sixth cook
    // therefore brings only 2.25 to 2.3. Ten cooks give 0.5 + 3 = 3.5, and twelve give no more
    // than that.
    const struct {
        double cooks, divisor;
    } cases[] = {{1, 1.0}, {2, 1.3}, {3, 1.7}, {4, 1.9}, {5, 2.25}, {6, 2.3}, {10, 3.5}, {12, 3.5}};
    for (const auto& c : cases) {
        auto dish = PlainDish("Stew", 1);
        NeutralSpeedValues(*dish);
        restaurant.CookCount = c.cooks;
        dish->SetSellTime(*area, state);
        // One cook gives 2000 x 1.64 / 1.015, about 3231.5 ms, and two cooks give 3231.5 / 1.3,
        // about 2485.8 ms. The other values stay as the helper set them, so a wrong result here
        // points to the cook factor.
        EXPECT_NEAR(dish->TotalSellTimeMs.Value(), 2000 / c.divisor * rest, 1e-9) << c.cooks;
    }
}

TEST_F(RecipeEconomicsTest, TimePerSaleFactors) {
    const double base = 2000 * 3280.0 / 2000 / 1.015;
    // Each row changes one factor from the neutral setup. An advert of 100 % divides by 1 + 100 /
    // 100 = 2, and a cook skill of 4000 divides the preparation time by twice the neutral 2000.
    // The population of 1e9 pushes the time far below one millisecond, where the limit of 50 ms
    // takes over and keeps the number of sales per tick bounded.
    const struct {
        const char* name;
        double adBoost, prepareBoost, mascot, population, expected;
    } cases[] = {
        {"advert of 100 %", 100, 2000, 0, 100, base / 2},
        {"cook skill", 0, 4000, 0, 100, base / 2},
        {"cook skill below 2000 counts as 2000", 0, 1000, 0, 100, base},
        {"mascot", 0, 2000, 1.25, 100, base / 1.25},
        {"at least 50 ms", 0, 2000, 0, 1e9, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Stew", 1);
        NeutralSpeedValues(*dish);
        restaurant.AdBoost = c.adBoost;
        restaurant.CookPrepareTimeBoost = c.prepareBoost;
        restaurant.AreaPopulationMulti = c.population;
        restaurant.FairyMascot = nullptr;
        if (c.mascot > 0) {
            restaurant.FairyMascot = std::make_shared<Fairy>();
            restaurant.FairyMascot->MascotMulti = c.mascot;
        }
        dish->SetSellTime(*area, state);
        EXPECT_NEAR(dish->TotalSellTimeMs.Value(), c.expected, 1e-9);
        // The minimum of 2000 is also visible in the restaurant afterwards: a skill set to 1000 is
        // raised in the field itself, not just inside the calculation. `SetSellTime` thus changes
        // the restaurant as well as the dish.
        EXPECT_GE(restaurant.CookPrepareTimeBoost.Value(), 2000);
    }
}

// A dish that cannot sell: no working cook, no staff factor, or nobody wants it. Its time per sale is
// never reached, its displays are 0 and "0%", and an hour of sales brings nothing.
TEST_F(RecipeEconomicsTest, DishesThatCannotSellNeverSell) {
    // Each row spoils one of the three conditions and leaves the other two intact. A cook count of
    // 0.9 is cut to whole cooks and counts as none. A negative popularity has to be caught as
    // well, because dividing by it would give a negative time, which any gathered time would
    // exceed.
    const struct {
        const char* name;
        double cooks, staffSpeed, popularity;
    } cases[] = {
        {"no cook", 0, 2, 100},    {"cook count below one", 0.9, 2, 100}, {"no staff factor", 1, 0, 100},
        {"popularity 0", 1, 2, 0}, {"negative popularity", 1, 2, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the message of the staff case out of the others. The
        // check below wants the message when the staff factor is 0 and wants it absent in the
        // other cases.
        LogCapture log;
        auto dish = PlainDish("Stew", 1);
        NeutralSpeedValues(*dish);
        restaurant.CookCount = c.cooks;
        restaurant.StaffSpeedMod = c.staffSpeed;
        dish->Popularity = c.popularity;
        // A price of 10 against a cost of 8 would bring 2 per dish. The zeros expected below
        // therefore come from the endless sale time and not from a dish without profit. The line
        // follows the helper because that sets a price too.
        dish->SellPrice = 10;
        dish->SetSellTime(*area, state);
        // The comparison accepts the largest double as well as infinity, so it does not depend on
        // which of the two stands for a sale that never comes.
        EXPECT_GE(dish->TotalSellTimeMs.Value(), std::numeric_limits<double>::max());
        EXPECT_EQ(log.Contains("Staff Sell Power = 0!"), c.staffSpeed == 0);

        dish->IsSelling = true;
        dish->CurrentSellTime = 0;
        const CDouble money = state.Money;
        const CountValue sale = dish->UpdateDuration(Conv::OneHourMs, *area, state);
        EXPECT_EQ(sale.Count, 0);
        EXPECT_EQ(state.Money, money);
        EXPECT_EQ(dish->RevenueMin(), 0);
        EXPECT_EQ(dish->BalanceMin(), 0);
        EXPECT_EQ(dish->Progress(), 0.0f);
        EXPECT_EQ(dish->PercentText(), "0%");
    }
}

TEST_F(RecipeEconomicsTest, TickSellsEveryWholePeriodAndDropsTheRest) {
    // A tick that completes at least one period drops what is left: 1500 ms at 400 ms sell 3
    // dishes and the remaining 300 ms are lost. A tick that completes none keeps its time, as with
    // 399. From -100 the plain sum would be 350 and sell nothing, so the gathered time is first
    // raised to 0 and the full 450 sells one. The last row needs rounding to two decimals, where
    // 399.996 becomes 400.
    const struct {
        const char* name;
        double before, tick, total, sold, after;
    } cases[] = {
        {"three periods", 0, 1500, 400, 3, 0},
        {"not reached", 0, 399, 400, 0, 399},
        {"reached exactly", 0, 400, 400, 1, 0},
        {"with time of its own", 250, 1000, 400, 3, 0},
        {"a negative gathered time starts from 0", -100, 450, 400, 1, 0},
        {"reached at two decimals", 0, 399.996, 400, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Stew", 1);  // ingredients cost 8 a dish
        dish->IsSelling = true;
        dish->SellPrice = 10;
        dish->TotalSellTimeMs = c.total;
        dish->CurrentSellTime = c.before;
        // Money, statistics and the restaurant's totals live outside the dish and would pile up
        // over the cases, so each case starts them afresh. The dish's own sales and turnover start
        // at 0 because the dish is new.
        state.Money = 100;
        state.MoneySinceRetirement = 100;
        state.Statistic->TotalIncome = 0;
        state.Statistic->TotalIncomeThisRun = 0;
        restaurant.Revenue = 0;
        restaurant.CostIngredients = 0;

        const CountValue sale = dish->UpdateDuration(c.tick, *area, state);
        EXPECT_EQ(sale.Count, c.sold);
        // The returned value is the profit, 10 - 8 = 2 per dish, and this is also what the money
        // gains. Turnover, revenue and the income statistics take the full 10, and the cost is
        // booked on its own line. Three dishes thus give 6 of money, 30 of revenue and 24 of
        // ingredient cost.
        EXPECT_EQ(sale.Value, 2 * c.sold);
        EXPECT_EQ(dish->CurrentSellTime, c.after);
        EXPECT_EQ(dish->TotalSales, c.sold);
        EXPECT_EQ(dish->Turnover, 10 * c.sold);
        EXPECT_EQ(state.Money, 100 + 2 * c.sold);
        EXPECT_EQ(state.MoneySinceRetirement, 100 + 2 * c.sold);
        EXPECT_EQ(state.Statistic->TotalIncome, 10 * c.sold);
        EXPECT_EQ(state.Statistic->TotalIncomeThisRun, state.Statistic->TotalIncome);
        EXPECT_EQ(restaurant.Revenue, 10 * c.sold);
        EXPECT_EQ(restaurant.CostIngredients, 8 * c.sold);
    }
}

// A gathered time far beyond its period, whose whole periods a double cannot tell exactly, sells them at
// once, and the next period starts from nothing: no rounding error of the division sells on and on.
TEST_F(RecipeEconomicsTest, AHugeGatheredTimeSellsOnceAndStartsAgain) {
    // Above 2^53, about 9e15, a double cannot hold every whole number, and already the first value
    // gives 1e17 / 3, about 3.3e16 periods. Subtracting the sold periods from such a time could
    // leave a large rounding error behind, so the time has to be set to 0 instead.
    for (double before : {1e17, 3.3e20, 1e300}) {
        SCOPED_TRACE(before);
        auto dish = PlainDish("Stew", 1);
        dish->IsSelling = true;
        dish->SellPrice = 10;
        dish->TotalSellTimeMs = 3;
        dish->CurrentSellTime = before;
        EXPECT_GT(dish->UpdateDuration(50, *area, state).Count.Value(), 1e16);
        EXPECT_EQ(dish->CurrentSellTime.Value(), 0);
        // The second tick proves that the start was clean: 50 / 3 makes 16 whole periods, exactly
        // what a dish with no gathered time would sell.
        EXPECT_EQ(dish->UpdateDuration(50, *area, state).Count.Value(), 16);
    }
}

TEST_F(RecipeEconomicsTest, TickOfADishNotSellingOrNotPricedYet) {
    // This dish has a price time of 100 ms and gets 1000 ms, enough for ten sales. It sells
    // nothing only because its selling flag was never set, and the time does not wait for a later
    // start either.
    auto idle = PlainDish("Stew", 1);
    idle->TotalSellTimeMs = 100;
    const CountValue none = idle->UpdateDuration(1000, *area, state);
    EXPECT_EQ(none.Count, 0);
    EXPECT_EQ(none.Value, 0);
    EXPECT_EQ(idle->CurrentSellTime, 0) << "a dish not selling gathers no time";

    // 10000 marks a time never computed: the first tick computes it (here the 50 ms floor).
    auto fresh = PlainDish("Soup", 2);
    NeutralSpeedValues(*fresh);
    restaurant.AreaPopulationMulti = 1e9;
    fresh->IsSelling = true;
    fresh->SellPrice = 10;
    // The computation has to come before the comparison with the gathered time. Measured against
    // the 10000 that marks a missing time, 125 ms would sell nothing. Against the new 50 ms it
    // sells 2 dishes, and the 25 ms left over are dropped.
    const CountValue sale = fresh->UpdateDuration(125, *area, state);
    EXPECT_EQ(fresh->TotalSellTimeMs, 50);
    EXPECT_EQ(sale.Count, 2);
}

TEST_F(RecipeEconomicsTest, CosplayDoublesTheMoneyOnRollsAbove90) {
    // Rolls up to 90 leave the money as it is and rolls from 91 double it, so 9 of the 100
    // possible values pay twice. The suit gets a 99 as well, to show that even a winning number
    // has no effect under another uniform.
    const struct {
        ::Uniform uniform;
        int roll;
        double revenue;
    } cases[] = {
        {::Uniform::Cosplay, 0, 30},  {::Uniform::Cosplay, 90, 30}, {::Uniform::Cosplay, 91, 60},
        {::Uniform::Cosplay, 99, 60}, {::Uniform::Suit, 99, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.uniform) + " " + std::to_string(c.roll));
        auto random = std::make_shared<FakeRandom>();
        random->ints = {c.roll};
        ScopedRandom scoped(random);
        auto dish = PlainDish("Stew", 1);
        dish->IsSelling = true;
        dish->SellPrice = 10;
        dish->TotalSellTimeMs = 400;
        restaurant.Uniform = c.uniform;
        restaurant.Revenue = 0;

        const CountValue sale = dish->UpdateDuration(1200, *area, state);
        EXPECT_EQ(sale.Count, 3) << "the dishes are not doubled";
        // Only the revenue doubles. The ingredients of the three dishes still cost 24, so the
        // profit goes from 30 - 24 = 6 to 60 - 24 = 36, more than twice as much.
        EXPECT_EQ(sale.Value, c.revenue - 24);
        EXPECT_EQ(dish->Turnover, c.revenue);
        EXPECT_EQ(restaurant.Revenue, c.revenue);
        if (c.uniform == ::Uniform::Cosplay) {
            // One roll decides for the whole tick, whatever the number of dishes sold. The size is
            // asserted before the element is read, because reading from an empty list would be
            // undefined.
            ASSERT_EQ(random->intCalls.size(), 1u);
            EXPECT_EQ(random->intCalls[0], std::make_pair(0, 100));
        } else {
            EXPECT_TRUE(random->intCalls.empty()) << "only the cosplay uniform rolls";
        }
    }
}

TEST_F(RecipeEconomicsTest, PerMinuteDisplaysAndProgress) {
    auto dish = PlainDish("Stew", 1);
    dish->SellPrice = 10;
    dish->TotalSellTimeMs = 400;
    dish->CurrentSellTime = 150;
    // At 400 ms a dish sells 150 times a minute, which makes 1500 of revenue and 300 of profit.
    // The progress is 150 / 400 = 0.375, and its text drops the fraction, so it shows 37 and not
    // 38.
    EXPECT_EQ(dish->RevenueMin(), 10.0 / 400 * 60000);
    EXPECT_EQ(dish->BalanceMin(), 2.0 / 400 * 60000);
    EXPECT_FLOAT_EQ(dish->Progress(), 0.375f);
    EXPECT_EQ(dish->PercentText(), "37%");
}

TEST_F(RecipeEconomicsTest, RatingRatesInTheCurrentAreaOrAloneInTheFirst) {
    // The order in the area list matters: the area-neutral rating uses the list's first entry,
    // whatever the current area is. Five stars there double the popularity, so each result below
    // tells by its size which area was used.
    auto first = std::make_shared<Area>();
    first->BattleTheme = Themes::None;
    first->Restaurant->StarRating = 5;  // doubles the popularity there
    state.Areas->AllAreas = {first, area};
    state.Areas->CurrentArea = area;

    auto dish = PlainDish("Stew", 1);
    dish->QualityResearch->Level = 10;
    dish->Secrets = 20;
    const double prepare = 3280 + 50;
    // Quality levels weigh 0.7, speed levels 1.3 and secrets a half, which gives 1 + (7 + 0 + 10)
    // x 0.003 = 1.051. The rating in the current area is then 103.64 / 3330 x 2000 x 1.051, about
    // 65.4.
    const double research = 1 + (0.7 * 10 + 1.3 * 0 + 20.0 / 2) * 0.003;
    const double alone = 120 * kPlainWeightTerm;

    // The current area (no area given) stores the popularity.
    EXPECT_NEAR(dish->Rating(false).Value(), alone / prepare * 2000 * research, 1e-9);
    EXPECT_NEAR(dish->Popularity.Value(), alone, 1e-9);

    // Area-neutral: the first area, the dish rated alone, nothing stored.
    dish->Popularity = 7;
    EXPECT_NEAR(dish->Rating(true).Value(), 2 * alone / prepare * 2000 * research, 1e-9);
    EXPECT_EQ(dish->Popularity, 7);

    // A given area wins over the current one.
    EXPECT_NEAR(dish->Rating(false, first.get()).Value(), 2 * alone / prepare * 2000 * research, 1e-9);
}

// A dish's time per sale when factors that are huge together cancel in it: a price and the secrets
// that raised it, a price and the popularity that raised it. Their product passes the largest double
// on its way, the time itself does not: the dish sells. A time truly beyond it still never comes.
TEST_F(RecipeEconomicsTest, TimePerSaleOfHugeFactorsThatCancelIsTheirQuotient) {
    auto plain = PlainDish("Stew", 1);
    NeutralSpeedValues(*plain);
    plain->SetSellTime(*area, state);
    const double time = plain->TotalSellTimeMs.Value();  // the price at the base price, popularity 100
    // In the first row the price is 1e306 times the base and the secrets divide by about 1e306 /
    // 100, so 100 times the plain time is left. In the second row 1e306 x 100 / 1e306 is 100
    // again. Multiplying first would pass 1.8e308 on the way. In the last row nothing cancels:
    // 1e306 times more than 3000 ms is beyond the range.
    const struct {
        const char* name;
        double dearer, popularity, secrets, expected;
    } cases[] = {
        {"a price and the secrets that raised it", 1e306, 100, 2e306, time * 100},
        {"a price and the popularity that raised it", 1e306, 1e306, 0, time * 100},
        {"the largest price and a popularity near it", 1e308, 1e307, 0, time * 1000},
        {"a price alone beyond every time", 1e306, 100, 0, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = PlainDish("Stew", 1);
        NeutralSpeedValues(*dish);
        dish->SellPrice = dish->BasePrice(*area, state) * c.dearer;
        dish->Popularity = c.popularity;
        dish->Secrets = c.secrets;
        dish->SetSellTime(*area, state);
        // Infinity needs its own branch, because `EXPECT_NEAR` would subtract infinity from
        // infinity and get no number. The finite cases allow an error relative to the expected
        // size.
        if (std::isinf(c.expected)) {
            EXPECT_FALSE(std::isfinite(dish->TotalSellTimeMs.Value()));
        } else {
            EXPECT_NEAR(dish->TotalSellTimeMs.Value(), c.expected, c.expected * 1e-12);
        }
    }
}

// Prices, popularities, staff and restaurant values of ordinary play, drawn at random (a fixed seed):
// the time per sale is the plain product of its factors bit for bit, as it was computed before it
// was kept from overflowing.
TEST_F(RecipeEconomicsTest, TimePerSaleOfOrdinaryValuesIsThePlainProduct) {
    // The seed fixes the engine's numbers, but the standard leaves the distribution's exact
    // arithmetic to the library, so the drawn values can differ between platforms. The rule has to
    // hold for whatever is drawn. Adding or moving a draw shifts all values after it.
    std::mt19937 draw(20261219);
    auto within = [&draw](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(draw);
    };
    for (int i = 0; i < 2000; ++i) {
        auto dish = PlainDish("Stew", 1);
        dish->SpeedResearch->Level = std::floor(within(0, 1000));
        dish->QualityResearch->Level = std::floor(within(0, 3000));
        dish->Secrets = std::floor(within(0, 20000));
        dish->Popularity = within(1, 20000);
        restaurant.AreaBasePrice = within(1, 2000);
        dish->SellPrice = within(1, 1e7);
        restaurant.AreaPopulationMulti = within(60, 1e5);
        restaurant.ConfigSpeedMulti = within(0.9, 2.2);
        restaurant.WaiterMulti = within(1, 1.15);
        restaurant.StaffSpeedMod = within(1.4, 400);
        restaurant.StaffPriceMod = within(1.4, 720);
        restaurant.AdBoost = i % 3 == 0 ? 0 : within(0, 500);
        restaurant.CookCount = 1 + i % 10;
        restaurant.CookPrepareTimeBoost = within(1000, 5000);
        area->index = 1 + i % 30;
        restaurant.FairyMascot = nullptr;
        if (i % 4 == 0) {
            restaurant.FairyMascot = std::make_shared<Fairy>();
            restaurant.FairyMascot->MascotMulti = within(1, 3);
        }
        App::IncomeMulti = within(1, 12);

        // The rule as one plain product, in the order of its steps.
        const int32_t k = 1 + i % 10;
        const double cookFactor = k <= 1 ? 0.5 * k : k <= 3 ? 0.4 * k : k <= 5 ? 0.35 * k : 0.3 * k;
        const double boost = std::max(restaurant.CookPrepareTimeBoost.Value(), 2000.0);
        // Floating point rounds after each operation, so the same factors in another order can
        // differ in the last bit. This expectation is compared exactly, so its grouping and order
        // have to follow the rule step by step. Regrouping two divisions, even if equal on paper,
        // can break the test.
        double t = 400000 / restaurant.AreaPopulationMulti.Value();
        t = t * (dish->SellPrice / dish->BasePrice(*area, state) / App::IncomeMulti).Value() * 100 /
            dish->Popularity.Value();
        t = t / (dish->TotalSpeedResearchLevel() + 100 + dish->Secrets / 2).Value() * 100;
        t /= restaurant.ConfigSpeedMulti.Value();
        t /= restaurant.WaiterMulti.Value();
        t = t / restaurant.StaffSpeedMod.Value() / (1 + restaurant.StaffPriceMod.Value() * 0.1);
        t /= 1 + restaurant.AdBoost.Value() / 100;
        t /= 0.5 + cookFactor;
        t = t * dish->PrepareTime().Value() / boost;
        t /= 1 + 0.015 * area->index;
        if (restaurant.FairyMascot) t /= restaurant.FairyMascot->MascotMulti.Value();
        if (t < 50) t = 50;

        dish->SetSellTime(*area, state);
        // An assertion that ends the test at the first difference keeps one fault from filling the
        // log with up to 2000 failures, and the draw number tells which case to look at.
        ASSERT_EQ(dish->TotalSellTimeMs.Value(), t) << "draw " << i;
    }
}

// A sale whose revenue and ingredient cost stop at the largest double: booked from the two totals, it
// would turn the player's money into their difference (0 where both stopped). It adds the balance of
// one dish times the dishes instead, and the sale's balance says the same.
TEST_F(RecipeEconomicsTest, ASaleAtTheTopOfTheNumberRangeKeepsTheMoney) {
    const double largest = std::numeric_limits<double>::max();
    // Three dishes at 1e308 stop at about 1.8e308. In the second row 3e308 and 2.7e308 both stop
    // there and their difference would be 0, while (1e308 - 9e307) x 3 gives the true 3e307. In
    // the debt row, taking the cost from -500 and adding the revenue would swallow the -500 and
    // end at 0.
    const struct {
        const char* name;
        double price, cost, money, balance;
    } cases[] = {
        {"both totals stop", 1e308, 1e308, 1e9, 0},
        {"both stop, the price above the cost", 1e308, 9e307, 1e9, 3e307},
        {"the revenue stops", 1e308, 8, 1e9, largest},
        {"a debt and a sale that pays nothing", 1e308, 1e308, -500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dish = std::make_shared<Recipe>();
        dish->Ingredients->push_back(Portion(Ingredients::Carrot, IngredientCat::Veggy, 100, 1, c.cost));
        dish->IsSelling = true;
        dish->SellPrice = c.price;
        dish->TotalSellTimeMs = 50;
        state.Money = c.money;
        state.MoneySinceRetirement = c.money;

        const CountValue sale = dish->UpdateDuration(150, *area, state);
        EXPECT_EQ(sale.Count, 3);
        // The tolerance is relative to the balance, so a balance of 0 has to be met exactly. The
        // money check takes the absolute value because a debt would make the tolerance negative.
        EXPECT_NEAR(sale.Value.Value(), c.balance, c.balance * 1e-12);
        EXPECT_NEAR(state.Money.Value(), c.money + c.balance, std::fabs(c.money + c.balance) * 1e-12);
        EXPECT_EQ(state.MoneySinceRetirement, state.Money);
        EXPECT_EQ(restaurant.Revenue.Value(), largest) << "the totals still stop at the top";
    }
}

// Sales of ordinary play, drawn at random (a fixed seed): the money is the money less the cost plus the
// revenue, bit for bit, as sales were always booked.
TEST_F(RecipeEconomicsTest, AnOrdinarySaleIsBookedFromItsTotals) {
    std::mt19937 draw(20261220);
    auto within = [&draw](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(draw);
    };
    for (int i = 0; i < 2000; ++i) {
        const double price = within(1, 1e7);
        // The cost is drawn up to the price, so no sale here makes a loss. Every fifth draw starts
        // with a debt, to cover a negative balance of money too.
        const double cost = within(0, price);
        const int32_t sold = 1 + i % 500;
        const CDouble money = i % 5 == 0 ? -within(0, 1e6) : within(0, 1e13);
        auto dish = std::make_shared<Recipe>();
        dish->Ingredients->push_back(Portion(Ingredients::Carrot, IngredientCat::Veggy, 100, 1, cost));
        dish->IsSelling = true;
        dish->SellPrice = price;
        dish->TotalSellTimeMs = 50;
        state.Money = money;
        state.MoneySinceRetirement = money;

        const CountValue sale = dish->UpdateDuration(50.0 * sold, *area, state);
        const CDouble revenue = CDouble(price) * sold;
        const CDouble costs = CDouble(cost) * sold;
        ASSERT_EQ(sale.Count.Value(), sold);
        // The order is cost first, then revenue. Adding the finished profit to the money instead
        // can round differently in the last bit, and this exact comparison would notice it.
        ASSERT_EQ(state.Money.Value(), (money - costs + revenue).Value()) << "draw " << i;
        ASSERT_EQ(state.MoneySinceRetirement.Value(), state.Money.Value());
        ASSERT_EQ(sale.Value.Value(), (revenue - costs).Value());
    }
}

}  // namespace
