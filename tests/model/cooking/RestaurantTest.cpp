/*
 * Checks how a Restaurant is built from its serialized record, written back and named. The helpers
 * compose a record by hand through Conv, with menu entries and staff nested inside it as their own
 * serialized text, so reading is tested against a fixed slot order and not merely against what
 * Serialize writes. Reading also repairs values, so the tests separate three routes: a full record
 * with values the repairs leave alone, records with low or empty values, and a shorter record that
 * stops after the staff. A default-constructed restaurant goes through no such repair and keeps
 * its plain defaults.
 */
#include "model/cooking/Restaurant.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "model/cooking/Area.h"
#include "model/progression/Cook.h"

namespace {

// Goes through Recipe's own Serialize, so the nested text keeps step with the recipe format and
// only the restaurant's slots are spelled out by hand. The flag true asks for the menu form; the
// caller joins several entries with "&" and wraps them with ListText.
std::string MenuEntry(const std::string& name, int id, double price) {
    Recipe recipe;
    recipe.Name = name;
    recipe.Id2 = id;
    recipe.SellPrice = price;
    recipe.IsSelling = true;
    return recipe.Serialize(true);
}

// One waiter with a known NameIndex is enough to show that the nested staff record reached the
// Staff object, since a restaurant without staff data would have no waiters.
std::string StaffRecord() {
    Staff staff;
    auto waiter = std::make_shared<Waiter>();
    waiter->NameIndex = 4;
    waiter->Speed = 12;
    staff.Waiters.push_back(waiter);
    return staff.Serialize();
}

// A record with a different value in every slot, in the order the format specifies.
std::string HandWrittenRecord() {
    // There are 24 slots and the position alone gives a value its meaning. The menu is slot 4, the
    // staff slot 16, the two ingredient levels slots 17 and 18, and the uniform slot 22. Inserting
    // a slot anywhere but at the end shifts the ones behind it and breaks the shorter records
    // tested below.
    return Conv::CreateSeriazableB64String(
        "Restaurant", {"Chez Nous",
                       "3",
                       "7",
                       ListText(MenuEntry("Soup", 4, 12.5) + "&" + MenuEntry("Tea", 9, 3)),
                       static_cast<int>(Themes::Curry),
                       "1200",
                       "345",
                       "17",
                       "5500.5",
                       "312.25",
                       "44",
                       "100000",
                       "20000",
                       "30000",
                       "4000",
                       StaffRecord(),
                       "45",
                       "55",
                       "25",
                       "60000",
                       "12",
                       static_cast<int>(Uniform::Suit),
                       static_cast<int>(RestaurantType::Cafe),
                       "1"});
}

// The values stay clear of the load-time repairs: 7 places is above the minimum of 5, and the
// levels 45 and 55 are above 20. A mismatch here therefore points to a wrong slot and not to a
// repair.
TEST(RestaurantTest, ReadsEveryFieldFromItsSlot) {
    Restaurant restaurant(HandWrittenRecord());
    EXPECT_EQ(restaurant.Name, "Chez Nous");
    EXPECT_EQ(restaurant.InteritorSpace, 3);
    EXPECT_EQ(restaurant.PersonalSpace, 7);
    ASSERT_EQ(restaurant.Menu.size(), 2u);
    EXPECT_EQ(restaurant.Menu[0]->Name, "Soup");
    EXPECT_EQ(restaurant.Menu[0]->Id2, 4);
    EXPECT_EQ(restaurant.Menu[0]->SellPrice, 12.5);
    EXPECT_EQ(restaurant.Menu[1]->Name, "Tea");
    EXPECT_EQ(restaurant.Theme, Themes::Curry);
    EXPECT_EQ(restaurant.TimeSinceOpening, 1200);
    EXPECT_EQ(restaurant.DishesSold, 345);
    EXPECT_EQ(restaurant.Customers, 17);
    EXPECT_EQ(restaurant.Happiness, 5500.5);
    EXPECT_EQ(restaurant.FoodQuality, 312.25);
    EXPECT_EQ(restaurant.WaitingTime, 44);
    EXPECT_EQ(restaurant.Revenue, 100000);
    EXPECT_EQ(restaurant.CostIngredients, 20000);
    EXPECT_EQ(restaurant.CostStaff, 30000);
    EXPECT_EQ(restaurant.CostMaintenance, 4000);
    ASSERT_EQ(restaurant.Staff->Waiters.size(), 1u);
    EXPECT_EQ(restaurant.Staff->Waiters[0]->NameIndex, 4);
    EXPECT_EQ(restaurant.IngredientQuality, 45);
    EXPECT_EQ(restaurant.IngredientFresshness, 55);
    EXPECT_EQ(restaurant.AdBoost, 25);
    EXPECT_EQ(restaurant.AdTimer, 60000);
    EXPECT_EQ(restaurant.InteriorLevel, 12);
    EXPECT_EQ(restaurant.Uniform, Uniform::Suit);
    EXPECT_EQ(restaurant.Type, RestaurantType::Cafe);
    EXPECT_TRUE(restaurant.IsClosed);
    // The balance is revenue less the three costs, here 46000, which also shows that the four
    // amounts were not swapped with one another in a way that changes the sum.
    EXPECT_EQ(restaurant.Balance(), 100000 - 20000 - 30000 - 4000);
}

// Compares text with text, so number formatting counts as well: 5500.5 must come back as "5500.5".
// This holds only because no value in the record needs repair; a repaired value would be written
// in its new form.
TEST(RestaurantTest, WritesTheRecordItRead) {
    const std::string record = HandWrittenRecord();
    Restaurant restaurant(record);
    EXPECT_EQ(restaurant.Serialize(), record);
    EXPECT_EQ(Restaurant(restaurant.Serialize()).Serialize(), record);
}

// The master recipe carries secrets, an image and an ingredient that a menu entry leaves out. The
// test sees only the joint result of CopyForRestaurant, writing and reading: the name survives,
// the other three come back empty or 0.
TEST(RestaurantTest, MenuIsWrittenInTheMenuEntryForm) {
    Restaurant restaurant;
    auto master = std::make_shared<Recipe>();
    master->Name = "Stew";
    master->Secrets = 9;
    master->Image = "dish_45";
    master->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Beef, 2));
    restaurant.Menu.push_back(master->CopyForRestaurant());

    Restaurant loaded(restaurant.Serialize());
    ASSERT_EQ(loaded.Menu.size(), 1u);
    EXPECT_EQ(loaded.Menu[0]->Name, "Stew");
    EXPECT_TRUE(loaded.Menu[0]->Ingredients->empty());
    EXPECT_EQ(loaded.Menu[0]->Image, "");
    EXPECT_EQ(loaded.Menu[0]->Secrets, 0);
}

// The limits are inclusive: 20 stays 20 while 19.99 and -4 are raised to 20, and 3 places become
// 5. Empty cells end at the same minimum, and Uniform::None turns into Casual, while other
// uniforms are kept.
TEST(RestaurantTest, LoadingRepairsPlacesIngredientLevelsAndUniform) {
    const struct {
        const char* space;
        const char* quality;
        const char* fresh;
        Uniform uniform;
        double expectedSpace;
        double expectedQuality;
        double expectedFresh;
        Uniform expectedUniform;
    } cases[] = {
        {"3", "", "", Uniform::None, 5, 20, 20, Uniform::Casual},
        {"", "19.99", "-4", Uniform::Casual, 5, 20, 20, Uniform::Casual},
        {"10", "20", "21", Uniform::Cosplay, 10, 20, 21, Uniform::Cosplay},
        {"6", "100", "80", Uniform::Short, 6, 100, 80, Uniform::Short},
    };
    for (const auto& c : cases) {
        // The case values go to slots 3, 17, 18 and 22. The remaining slots are empty or zero, so
        // a failure can be traced to the four repaired fields.
        const std::string record = Conv::CreateSeriazableB64String(
            "Restaurant",
            {"", "", c.space, "", 0,  "",        "",      "", "", "", "",
             "", "", "",      "", "", c.quality, c.fresh, "", "", "", static_cast<int>(c.uniform),
             0,  "0"});
        Restaurant restaurant(record);
        EXPECT_EQ(restaurant.PersonalSpace, c.expectedSpace) << c.space;
        EXPECT_EQ(restaurant.IngredientQuality, c.expectedQuality) << c.quality;
        EXPECT_EQ(restaurant.IngredientFresshness, c.expectedFresh) << c.fresh;
        EXPECT_EQ(restaurant.Uniform, c.expectedUniform);
    }
}

// The record has 16 of the 24 slots. Missing levels and uniform pass through the same repairs as
// empty ones, giving 20, 20 and Casual, whereas the other missing fields simply read as 0, Normal
// or false.
TEST(RestaurantTest, OlderRecordsWithFewerFieldsLoadRepaired) {
    // Ends after the staff: no ingredient levels, advertising, interior, uniform, type or closed flag.
    const std::string record = Conv::CreateSeriazableB64String(
        "Restaurant", {"Old", "2", "5", "", 0, "", "9", "", "", "", "", "", "", "", "", StaffRecord()});
    Restaurant restaurant(record);
    EXPECT_EQ(restaurant.Name, "Old");
    EXPECT_EQ(restaurant.DishesSold, 9);
    EXPECT_EQ(restaurant.Staff->Waiters.size(), 1u);
    EXPECT_EQ(restaurant.IngredientQuality, 20);
    EXPECT_EQ(restaurant.IngredientFresshness, 20);
    EXPECT_EQ(restaurant.AdBoost, 0);
    EXPECT_EQ(restaurant.InteriorLevel, 0);
    EXPECT_EQ(restaurant.Uniform, Uniform::Casual);
    EXPECT_EQ(restaurant.Type, RestaurantType::Normal);
    EXPECT_FALSE(restaurant.IsClosed);
}

TEST(RestaurantTest, NewRestaurantHasTheDefaults) {
    Restaurant restaurant;
    EXPECT_EQ(restaurant.InteritorSpace, 2);
    EXPECT_EQ(restaurant.PersonalSpace, 5);
    EXPECT_EQ(restaurant.Uniform, Uniform::Casual);
    EXPECT_EQ(restaurant.Type, RestaurantType::Normal);
    ASSERT_NE(restaurant.Staff, nullptr);
    EXPECT_TRUE(restaurant.Staff->Cooks.empty());
    // The minimum of 20 belongs to loading, not to construction, so a new restaurant still shows 0
    // here.
    EXPECT_EQ(restaurant.IngredientQuality, 0);
    EXPECT_EQ(restaurant.IngredientsMulti, 1);
    EXPECT_EQ(restaurant.CookPrepareTimeBoost, 2000);
    EXPECT_EQ(restaurant.StaffSpeedMod, 0);
    EXPECT_EQ(restaurant.WaiterMulti, 1);
    EXPECT_EQ(restaurant.FairyMascot, nullptr);
}

// The area is passed in at the call, so the fallback name is put together from "Restaurant " and
// the area's name, and the restaurant's own Name replaces the whole text once it is set.
TEST(RestaurantTest, NameFallsBackToTheAreaName) {
    Area area;
    area.Name = "Hilltop";
    Restaurant restaurant;
    EXPECT_EQ(restaurant.GetName(area), "Restaurant Hilltop");
    restaurant.Name = "The Spoon";
    EXPECT_EQ(restaurant.GetName(area), "The Spoon");
}

}  // namespace
