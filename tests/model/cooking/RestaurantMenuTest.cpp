// The menu: adding and removing dishes, the automatic menu and its size, links to the player's recipes
// after a load; the interior and staff-place upgrades.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/model/cooking/RestaurantFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace restaurant_fixture;

// Puts dishes on a restaurant's menu, by hand or automatically, and buys its interior and
// staff-place levels, comparing the results with values worked out by hand. Dishes pass from
// state.Recipes into copies on restaurant.Menu, and after a load CheckRestaurantRecipes ties those
// copies to the recipes again. The upgrade tests first check the cost functions, then the
// purchases that take the cost from state.Money. Cases of a table share one restaurant, so each
// case sets again the values it depends on.
class RestaurantMenuTest : public RestaurantFixture {
protected:
    // Keeps the menu's own order, so comparing with a list of names checks the order as well as
    // the content.
    std::vector<std::string> MenuNames() const {
        std::vector<std::string> names;
        for (const auto& entry : restaurant.Menu)
            names.push_back(entry->Name);
        return names;
    }

    // The player's recipes: a weak drink, a weak dessert and five other dishes, tastiest last.
    void PlayerRecipes() {
        // Tea and Jelly stand first so that a list cut from the back still holds a drink and a
        // dessert. The last argument is the rating the automatic menu sorts by, from 1 to 50.
        state.Recipes = {PlainDish("Tea", 1, Themes::Drink, 1),    PlainDish("Jelly", 2, Themes::Dessert, 1),
                         PlainDish("Rice", 3, Themes::Rice, 10),   PlainDish("Stew", 4, Themes::Egg, 20),
                         PlainDish("Soup", 5, Themes::Egg, 30),    PlainDish("Curry", 6, Themes::Curry, 40),
                         PlainDish("Omelette", 7, Themes::Egg, 50)};
        // Every dish priced and fitted to this restaurant.
        restaurant.Staff->Cooks = {StaffCook(101, 40)};
    }
};

TEST_F(RestaurantMenuTest, AddingADishOnTheMenuOnlyCopiesItsPriceAndRemovingAMissingOneDoesNothing) {
    auto stew = PlainDish("Stew", 1);
    auto soup = PlainDish("Soup", 2);
    restaurant.AddRecipe(*stew);
    restaurant.AddRecipe(*soup);
    ASSERT_EQ(restaurant.Menu.size(), 2u);
    EXPECT_NE(restaurant.Menu[0], stew) << "the menu holds copies";
    // Compares pointers, not contents: the copy and the recipe hold one list, so a change to an
    // ingredient through either shows in both.
    EXPECT_EQ(restaurant.Menu[0]->Ingredients, stew->Ingredients) << "that share the ingredient list";

    // Adding the dish again finds its existing entry, takes over the price of 42 and leaves the 5
    // sales alone. Replacing the entry with a fresh copy would lose that total.
    stew->SellPrice = 42;
    restaurant.Menu[0]->TotalSales = 5;
    restaurant.AddRecipe(*stew);
    EXPECT_EQ(restaurant.Menu.size(), 2u);
    EXPECT_EQ(restaurant.Menu[0]->SellPrice, 42);
    EXPECT_EQ(restaurant.Menu[0]->TotalSales, 5);

    restaurant.RemoveRecipe(*PlainDish("Pie", 9));
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Stew", "Soup"}));
    // The argument is the player's recipe, not the object on the menu, so the entry has to be
    // found by what identifies the dish and not by its address.
    restaurant.RemoveRecipe(*stew);
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Soup"}));
}

TEST_F(RestaurantMenuTest, AutomaticMenuKeepsAPlaceForTheBestDrinkAndTheBestDessert) {
    PlayerRecipes();
    // This dish is not among the player's recipes. Its absence from the result shows that the
    // automatic menu replaces the old one instead of filling it up.
    restaurant.AddRecipe(*PlainDish("Old", 99));
    restaurant.AutoSetRecipes(*area, state);
    // With four places, Tea and Jelly (both rated 1) take two, ahead of Soup (30) and Stew (20).
    // The other two go to the best of the rest, Omelette (50) and Curry (40), which are listed
    // first.
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Omelette", "Curry", "Tea", "Jelly"}));
    // Food quality and prices follow.
    EXPECT_GT(restaurant.FoodQuality.Value(), 0);
    // No pricing call stands between AutoSetRecipes and these checks, so it must leave the entries
    // selling and priced by itself.
    for (const auto& entry : restaurant.Menu) {
        EXPECT_TRUE(entry->IsSelling);
        EXPECT_GT(entry->SellPrice.Value(), 0);
    }
}

TEST_F(RestaurantMenuTest, AutomaticMenuStaysWithinTheMenuSize) {
    // `recipes` is how many of the seven dishes are kept, counted from the front. Five places are
    // Omelette, Curry and Soup plus the two held for drink and dessert. With nine places all seven
    // dishes fit, and with three recipes one of four places stays empty.
    const struct {
        double size;
        int recipes;
        std::vector<std::string> expected;
    } cases[] = {
        {4, 7, {"Omelette", "Curry", "Tea", "Jelly"}},
        {5, 7, {"Omelette", "Curry", "Soup", "Tea", "Jelly"}},
        {9, 7, {"Omelette", "Curry", "Soup", "Stew", "Rice", "Tea", "Jelly"}},
        {4, 3, {"Rice", "Tea", "Jelly"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " places, " + std::to_string(c.recipes) + " recipes");
        // The list is rebuilt because the previous case may have cut it. The menu is not cleared,
        // so each case also has to get rid of the menu before it.
        PlayerRecipes();
        state.Recipes.resize(static_cast<size_t>(c.recipes));
        state.Upgrades->MaxRecipesInMenu = c.size;
        restaurant.AutoSetRecipes(*area, state);
        EXPECT_EQ(MenuNames(), c.expected);
        EXPECT_LE(static_cast<double>(restaurant.Menu.size()), c.size);
    }
}

TEST_F(RestaurantMenuTest, AutomaticMenuWithoutMainThemeDrinkOrDessertTakesTheBestRated) {
    // No main theme here is Drink or Dessert, so no place is held back and the four places go by
    // rating: 60, 40, 30, 20. Rice with 10 is left out.
    state.Recipes = {PlainDish("Lemonade", 1, Themes::Fruit, 60), PlainDish("Rice", 2, Themes::Rice, 10),
                     PlainDish("Stew", 3, Themes::Egg, 20), PlainDish("Soup", 4, Themes::Egg, 30),
                     PlainDish("Curry", 5, Themes::Curry, 40)};
    // A secondary theme of Drink earns no held place. Lemonade therefore leads the list by its 60
    // instead of standing behind the other dishes as Tea does above.
    state.Recipes[0]->ThemeSecondary = Themes::Drink;  // competes by its rating
    restaurant.AutoSetRecipes(*area, state);
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Lemonade", "Curry", "Soup", "Stew"}));
}

TEST_F(RestaurantMenuTest, MandragoraOnlyInHell) {
    for (const char* town : {"Hilltop", "Hell"}) {
        SCOPED_TRACE(town);
        // The area's name alone differs between the two passes. Potion, rated 90 against 20, would
        // lead the menu in both if the ingredient did not rule it out.
        area->Name = town;
        state.Recipes = {PlainDish("Potion", 1, Themes::Egg, 90), PlainDish("Stew", 2, Themes::Egg, 20)};
        (*state.Recipes[0]->Ingredients)[1]->Type = Ingredients::Mandragora;
        restaurant.AutoSetRecipes(*area, state);
        const std::vector<std::string> expected = std::string(town) == "Hell"
                                                      ? std::vector<std::string>{"Potion", "Stew"}
                                                      : std::vector<std::string>{"Stew"};
        EXPECT_EQ(MenuNames(), expected);
    }
}

// A saved menu holds stubs: name and selling state, no ingredients or research. Linking gives every
// entry its recipe's shared parts again, drops the entries of deleted recipes, and keeps the order.
TEST_F(RestaurantMenuTest, LinkingAfterALoadRestoresTheSharedPartsAndDropsDeletedRecipes) {
    auto stew = PlainDish("Stew", 1);
    auto soup = PlainDish("Soup", 2);
    auto pie = PlainDish("Pie", 3);
    // The research level sits in an object the entry shares, while Secrets and CombiBonus are
    // plain values on the recipe, so linking has to restore both kinds.
    stew->QualityResearch->Level = 12;
    soup->Secrets = 7;
    soup->CombiBonus = 3;
    // The pie goes in the middle so that dropping it tests a removal inside the list and the order
    // of the entries around it. It also makes the pie index 1 of state.Recipes, which is erased
    // below.
    Serve({stew, pie, soup});
    // Set on the entry and not on the recipe, so that the check after linking can tell which of
    // the two the total came from.
    restaurant.Menu[0]->TotalSales = 11;

    auto other = std::make_shared<Area>();  // not owned: linked all the same
    other->Restaurant->AddRecipe(*soup);
    state.Areas->AllAreas.push_back(other);

    // Save and load both restaurants; the player then deletes the pie.
    area->Restaurant = std::make_shared<Restaurant>(restaurant.Serialize());
    other->Restaurant = std::make_shared<Restaurant>(other->Restaurant->Serialize());
    // The area now holds a new object, so the checks after the load go through this reference and
    // not through the fixture's `restaurant`.
    Restaurant& loaded = *area->Restaurant;
    // Confirms the starting point: the load itself drops nothing, not even the pie, and leaves an
    // ingredient list that exists but is empty. What changes afterwards is the work of the
    // linking.
    ASSERT_EQ(loaded.Menu.size(), 3u);
    ASSERT_TRUE(loaded.Menu[0]->Ingredients->empty());
    state.Recipes.erase(state.Recipes.begin() + 1);

    // Must exist before the call, since it gathers the lines logged from here on.
    LogCapture log;
    state.CheckRestaurantRecipes();
    ASSERT_EQ(loaded.Menu.size(), 2u);
    EXPECT_EQ(loaded.Menu[0]->Name, "Stew");
    EXPECT_EQ(loaded.Menu[1]->Name, "Soup");
    EXPECT_EQ(loaded.Menu[0]->TotalSales, 11) << "the entry keeps its own selling totals";
    // Pointer equality again: the entry must refer to the recipe's own list and research, not to
    // equal copies, or later research would not reach the menu.
    EXPECT_EQ(loaded.Menu[0]->Ingredients, stew->Ingredients);
    EXPECT_EQ(loaded.Menu[0]->QualityResearch, stew->QualityResearch);
    EXPECT_EQ(loaded.Menu[0]->SpeedResearch, stew->SpeedResearch);
    EXPECT_EQ(loaded.Menu[1]->Secrets, 7);
    EXPECT_EQ(loaded.Menu[1]->CombiBonus, 3);
    EXPECT_EQ(loaded.Menu[1]->Theme, Themes::Egg);
    ASSERT_EQ(other->Restaurant->Menu.size(), 1u);
    EXPECT_EQ(other->Restaurant->Menu[0]->Ingredients, soup->Ingredients);
    // One line for one dropped entry, ending in the pie's id 3. The second restaurant lists only
    // the soup, which still exists, so it adds none.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("rec is null! - 3"), std::string::npos);

    // Linked entries sell again.
    loaded.Staff->Cooks = {StaffCook(101, 40)};
    loaded.SetFoodQuality();
    loaded.SetPriceVariables(*area, state);
    // A stub has no ingredients to pay for, so a cost above 0 needs the linked list.
    EXPECT_GT(loaded.Menu[0]->IngredientCost().Value(), 0);
    EXPECT_TRUE(std::isfinite(loaded.Menu[0]->TotalSellTimeMs.Value()));
}

TEST_F(RestaurantMenuTest, InteriorCosts) {
    // Each step from level L costs (100 x (2L + 1)) squared: 100, 300, 500 and 700 squared from 0
    // to 4, and 9900 squared from 49 to 50. Requests beyond 50 are priced as 50, and a request at
    // or below the current level costs 0.
    const struct {
        double level, request, cost;
    } cases[] = {
        {0, 1, 10000},      {0, 4, 10000 + 90000 + 250000 + 490000},
        {1, 3, 340000},     {49, 50, 98010000},
        {49, 60, 98010000}, {3, 3, 0},
        {3, 2, 0},          {50, 51, 0},
    };
    for (const auto& c : cases) {
        restaurant.InteriorLevel = c.level;
        EXPECT_EQ(restaurant.InteriorUpgradeCost(c.request), c.cost) << c.level << " to " << c.request;
    }
}

TEST_F(RestaurantMenuTest, InteriorPurchase) {
    // From 1 to 4 costs 90000 + 250000 + 490000 = 830000. With 829999 nothing is bought, although
    // two of the three levels would be affordable: a purchase goes through whole or not at all.
    const struct {
        const char* name;
        double level, request, money, levelAfter, moneyAfter;
    } cases[] = {
        {"three levels", 1, 4, 1000000, 4, 1000000 - 340000 - 490000},
        {"the request is lowered to 50", 49, 70, 1e8, 50, 1e8 - 98010000},
        {"not enough money", 1, 4, 829999, 1, 829999},
        {"the current level at 0", 0, 0, 10, 0, 10},
        {"the current level at 1", 1, 1, 10, 1, 10},
        {"a lower level", 5, 2, 1e9, 5, 1e9},
    };
    Serve({PlainDish("Stew", 1)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restaurant.InteriorLevel = c.level;
        state.Money = c.money;
        restaurant.UpgradeInterior(*area, state, c.request);
        EXPECT_EQ(restaurant.InteriorLevel, c.levelAfter);
        EXPECT_EQ(state.Money, c.moneyAfter);
        // Checked just where the level rose, since a refused purchase need not reprice and the
        // multiplier may still be that of an earlier case. Level 4 gives 1.08 and level 50 gives
        // 2.
        if (c.levelAfter != c.level) {
            EXPECT_DOUBLE_EQ(restaurant.ConfigPriceMulti.Value(), 1 + 0.02 * c.levelAfter)
                << "a purchase reprices";
        }
    }
}

// The staff places are priced from the level the purchase starts at, so buying several at once
// costs less than buying them one by one: the game's own discount for a bulk purchase.
TEST_F(RestaurantMenuTest, StaffPlaceCostsAndTheirMultiLevelPricing) {
    // Starting at p places, the first step costs (400p + 100) squared and each further one adds
    // 200 before squaring: from 5 that is 2100 and 2300 squared. Starting at 6 instead, the same
    // seventh place costs 2500 squared. Ten places are the limit.
    const struct {
        double places, request, cost;
    } cases[] = {
        {5, 6, 4410000},   {5, 7, 4410000 + 5290000},
        {6, 7, 6250000},   {9, 10, 13690000},
        {9, 12, 13690000}, {10, 11, 0},
        {7, 7, 0},         {7, 6, 0},
    };
    for (const auto& c : cases) {
        restaurant.PersonalSpace = c.places;
        EXPECT_EQ(restaurant.SpaceUpgradeCost(c.request), c.cost) << c.places << " to " << c.request;
    }
    restaurant.PersonalSpace = 5;
    // Both prices must be read while the restaurant still has 5 places, because the starting level
    // is part of the price. Two at once cost 9700000, against 4410000 + 6250000 = 10660000 one by
    // one.
    const CDouble atOnce = restaurant.SpaceUpgradeCost(7);
    const CDouble firstStep = restaurant.SpaceUpgradeCost(6);
    restaurant.PersonalSpace = 6;
    EXPECT_LT(atOnce.Value(), (firstStep + restaurant.SpaceUpgradeCost(7)).Value());
}

TEST_F(RestaurantMenuTest, StaffPlacePurchase) {
    // A request for 12 from 9 is lowered to 10 and pays for one step, leaving 6310000 of 2e7. One
    // coin short of 9700000 buys nothing, not even the first place at 4410000.
    const struct {
        const char* name;
        double places, request, money, placesAfter, moneyAfter;
    } cases[] = {
        {"raised to 10 at most", 9, 12, 2e7, 10, 2e7 - 13690000},
        {"two places at once", 5, 7, 1e7, 7, 1e7 - 9700000},
        {"not enough money", 5, 7, 9699999, 5, 9699999},
        {"already 10", 10, 11, 1e9, 10, 1e9},
        {"a lower level", 8, 6, 1e9, 8, 1e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restaurant.PersonalSpace = c.places;
        state.Money = c.money;
        restaurant.UpgradeSpace(state, c.request);
        EXPECT_EQ(restaurant.PersonalSpace, c.placesAfter);
        EXPECT_EQ(state.Money, c.moneyAfter);
    }
}

// A loop over the levels would need about 1e12 passes here, so the sum has to come from a formula.
// One step at this depth is below 1e30 by the patterns above (about 4e28 for the interior), so
// passing that bound takes the whole sum.
TEST_F(RestaurantMenuTest, LevelsFromADamagedRecordArePricedWithoutCountingThem) {
    restaurant.InteriorLevel = -1e12;
    restaurant.PersonalSpace = -1e12;
    EXPECT_GT(restaurant.InteriorUpgradeCost(1).Value(), 1e30);
    EXPECT_GT(restaurant.SpaceUpgradeCost(6).Value(), 1e30);
}

}  // namespace
