// The shipped dishes against the shipped catalogue: the portion weights decide which themes a dish may
// carry, and the recipe editor refuses to save a dish that no longer fits its main theme, so a weight
// change in the catalogue can lock a starting recipe or a rival's dish out of its own theme.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Themes.h"
#include "model/progression/Cook.h"

namespace {

using I = ::Ingredients;

bool InSet(I type, std::initializer_list<I> set) {
    return std::find(set.begin(), set.end(), type) != set.end();
}

bool HasAny(const Recipe& dish, std::initializer_list<I> set) {
    return std::any_of(dish.Ingredients->begin(), dish.Ingredients->end(),
                       [&](const auto& ingredient) { return InSet(ingredient->Type, set); });
}

double Grams(const Ingredient& ingredient) {
    return ingredient.WeightGram.Value() * ingredient.Count.Value();
}

// The themes a dish of grams (not ounces) may carry, by the theme rules of the dish model. Dessert and
// None fit every dish.
std::set<Themes> FittingThemes(const Recipe& dish) {
    const auto& ingredients = *dish.Ingredients;
    auto isMain = [&](I type) {
        double main = 0;
        for (const auto& ingredient : ingredients) {
            if (ingredient->Type == type) {
                main = std::nearbyint(Grams(*ingredient));
                break;
            }
        }
        for (const auto& ingredient : ingredients) {
            if (ingredient->Type != type && ingredient->Type != I::Water && Grams(*ingredient) > main)
                return false;
        }
        return main > 0;
    };
    double fruitGrams = 0;
    int spices = 0;
    double weighted = 0;
    double spicy = 0;
    for (const auto& ingredient : ingredients) {
        if (ingredient->Category == IngredientCat::Fruit) fruitGrams += ingredient->WeightGram.Value();
        if (ingredient->Category == IngredientCat::Spice) ++spices;
        weighted += ingredient->WeightGramWeighted().Value();
        spicy += ingredient->Spicy().Value() * ingredient->Count.Value();
    }
    const bool fruit = fruitGrams >= 100;
    const bool poultry = HasAny(dish, {I::Chicken, I::Duck, I::Turkey});
    const bool meat =
        HasAny(dish, {I::Beef, I::Bones, I::Eye, I::Jerky, I::Lamb, I::Meat, I::Pork, I::Sausage});
    const bool fish =
        HasAny(dish, {I::Carp, I::Caviar, I::Eel, I::FishBone, I::FuguFish, I::Lobster, I::Octopus,
                      I::Oysters, I::Piranha, I::Salmon, I::Shrimp, I::Tuna, I::Makarel});
    const bool vegetarian = !poultry && !meat && !fish;
    const bool drinkBase = std::any_of(ingredients.begin(), ingredients.end(), [](const auto& ingredient) {
        return InSet(ingredient->Type, {I::Water, I::CoconutMilk, I::Milk}) && ingredient->WeightGram >= 100;
    });

    std::set<Themes> themes = {Themes::Dessert, Themes::None};
    if (poultry) themes.insert(Themes::Poultry);
    if (isMain(I::Egg)) themes.insert(Themes::Egg);
    if (isMain(I::Flour)) themes.insert(Themes::Flour);
    if (meat) themes.insert(Themes::Meat);
    if (isMain(I::Rice)) themes.insert(Themes::Rice);
    if (fruit) themes.insert(Themes::Fruit);
    if (ingredients.size() > 4 && spices > 3) themes.insert(Themes::Curry);
    if (weighted > 0 && 3 * 100 * spicy / weighted >= 5) themes.insert(Themes::Spicy);
    if (fish) themes.insert(Themes::Fish);
    if (vegetarian && !HasAny(dish, {I::Butter, I::Cheese, I::Egg, I::Milk, I::Mayonnaise}))
        themes.insert(Themes::Vegan);
    if (vegetarian) themes.insert(Themes::Vegetarian);
    if (drinkBase || fruit) themes.insert(Themes::Drink);
    return themes;
}

class ShippedDishes : public testing::Test {
protected:
    void SetUp() override { Ingredient::InitAll(20, 20); }
    void TearDown() override { Ingredient::All.clear(); }
};

}  // namespace

TEST_F(ShippedDishes, EveryStartingAndSignatureDishFitsItsTheme) {
    std::vector<std::shared_ptr<Recipe>> dishes = Recipe::Initial();
    for (const auto& area : Areas::Initial())
        dishes.push_back(area->Owner->CpuBattleRecipe);
    ASSERT_EQ(dishes.size(), 32u);
    for (const auto& dish : dishes) {
        ASSERT_TRUE(dish);
        EXPECT_TRUE(FittingThemes(*dish).count(dish->Theme))
            << dish->Name << " no longer fits its theme " << ToString(dish->Theme);
    }
}

// The Drink theme promises that milk can be a drink's base; one portion must weigh 100 g for that.
TEST_F(ShippedDishes, AGlassOfMilkIsADrink) {
    const std::shared_ptr<Ingredient> milk = Ingredient::FindInCatalogue(I::Milk);
    ASSERT_TRUE(milk);
    EXPECT_GE(milk->WeightGram, 100);
    EXPECT_LE(milk->WeightGram, 250) << "a glass, not a jug";

    Recipe glass;
    glass.Ingredients->push_back(std::make_shared<Ingredient>(I::Milk, 1));
    EXPECT_TRUE(FittingThemes(glass).count(Themes::Drink));
    EXPECT_FALSE(FittingThemes(glass).count(Themes::Vegan));
}
