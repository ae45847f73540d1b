// The shipped dishes against the shipped catalogue: the portion weights decide which themes a dish may
// carry, and the recipe editor refuses to save a dish that no longer fits its main theme, so a weight
// change in the catalogue can lock a starting recipe or a rival's dish out of its own theme.

#include <gtest/gtest.h>

#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Themes.h"
#include "model/progression/Cook.h"

namespace {

class ShippedDishes : public testing::Test {
protected:
    void SetUp() override { Ingredient::InitAll(20, 20); }
    void TearDown() override { Ingredient::All.clear(); }
};

}  // namespace

// The starting recipes and the dish each rival of the shipped cooks file brings.
TEST_F(ShippedDishes, EveryStartingAndRivalDishFitsItsTheme) {
    std::vector<std::shared_ptr<Recipe>> dishes = Recipe::Initial();
    for (const auto& area : Areas::Initial())
        dishes.push_back(area->Owner->CpuBattleRecipe);
    ASSERT_EQ(dishes.size(), 32u);
    for (const auto& dish : dishes) {
        ASSERT_TRUE(dish);
        EXPECT_TRUE(dish->CheckTheme())
            << dish->Name << " no longer fits its theme " << ToString(dish->Theme);
    }
}

// The Drink theme promises that milk can be a drink's base; one portion must weigh 100 g for that.
TEST_F(ShippedDishes, AGlassOfMilkIsADrink) {
    const std::shared_ptr<Ingredient> milk = Ingredient::FindInCatalogue(Ingredients::Milk);
    ASSERT_TRUE(milk);
    EXPECT_GE(milk->WeightGram, 100);
    EXPECT_LE(milk->WeightGram, 250) << "a glass, not a jug";

    Recipe glass;
    glass.Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Milk, 1));
    glass.Theme = Themes::Drink;
    EXPECT_TRUE(glass.IsDrink());
    EXPECT_TRUE(glass.CheckTheme());
    EXPECT_FALSE(glass.IsVegan());
}
