// A dish's composition and metrics: adding ingredients, weights, taste profile, taste, quality,
// combination, the main ingredient and the theme rules.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Theme.h"
#include "model/progression/Fairy.h"
#include "tests/support/FakeResources.h"
#include "tests/support/ScopedGame.h"

namespace {

using I = ::Ingredients;
using Cat = IngredientCat;

// Tastes per 100 g.
struct Tastes {
    // The order of the fields matters: C++ requires named initializers such as `{.salty = 1,
    // .sweet = 10}` to follow the declaration order. Moving a field here breaks the calls that
    // name it. Fields left out are 0.
    double salty = 0, sweet = 0, spicy = 0, sour = 0, bitter = 0, taste = 0;
};

// An ingredient made by hand, so that each case shows the values it measures.
std::shared_ptr<Ingredient> Make(I type, Cat category, double grams, double count, Tastes tastes = {}) {
    // Grams are per portion, so the weight in the dish is `grams` x `count`. Pairings are not set
    // here; a test that measures the combination gives them to the ingredient itself or applies
    // the table.
    auto ingredient = std::make_shared<Ingredient>();
    ingredient->Type = type;
    ingredient->Name = ToString(type);
    ingredient->Category = category;
    ingredient->WeightGram = grams;
    ingredient->Count = count;
    // Quality and freshness start at 20, the value to which the total quality lifts anything
    // lower. Ingredients from this helper are therefore not altered by that step unless a test
    // lowers them first.
    ingredient->Quality = 20;
    ingredient->Fresh = 20;
    ingredient->salty = tastes.salty;
    ingredient->sweet = tastes.sweet;
    ingredient->spicy = tastes.spicy;
    ingredient->sour = tastes.sour;
    ingredient->bitter = tastes.bitter;
    ingredient->taste = tastes.taste;
    return ingredient;
}

// The dish holds the same ingredient objects as the caller and no copies. A test can change an
// ingredient after building the dish and the dish sees it, and what the dish does to an ingredient
// shows in the test's own pointer.
Recipe Dish(const std::vector<std::shared_ptr<Ingredient>>& ingredients) {
    Recipe recipe;
    for (const auto& ingredient : ingredients)
        recipe.Ingredients->push_back(ingredient);
    return recipe;
}

class RecipeMetricsTest : public testing::Test {
protected:
    // The game state that this object provides is what `App::State` refers to in the tests below.
    // GoogleTest makes a new fixture for each test, so fairies and settings changed in one test
    // are not carried into the next.
    ScopedGame game;
};

TEST_F(RecipeMetricsTest, AddingMergesIntoTheFirstEntryOfTheTypeUpToItsMostPortions) {
    // The limit depends on the type: 25 portions of egg, 4 of saffron and 50 of salt. Adding 15 to
    // 10 meets the limit exactly, 14.5 stays below it and keeps its fraction, and for 10 + 30 the
    // surplus of 15 is lost.
    const struct {
        I type;
        Cat category;
        double had;
        double added;
        double result;
    } cases[] = {
        {I::Egg, Cat::Other, 10, 30, 25},     {I::Egg, Cat::Other, 10, 15, 25},
        {I::Egg, Cat::Other, 10, 14.5, 24.5}, {I::Saffron, Cat::Spice, 3, 3, 4},
        {I::Salt, Cat::Spice, 40, 20, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.type) + " " + std::to_string(c.had) + " + " + std::to_string(c.added));
        // A second entry of the same type is present on purpose. It must stay at 1 even when the
        // first entry is full, so no surplus moves on to it and no third entry appears.
        Recipe recipe = Dish({Make(c.type, c.category, 50, c.had), Make(c.type, c.category, 50, 1)});
        recipe.AddIngredient(Make(c.type, c.category, 50, c.added));
        ASSERT_EQ(recipe.Ingredients->size(), 2u);
        EXPECT_EQ((*recipe.Ingredients)[0]->Count, c.result);
        EXPECT_EQ((*recipe.Ingredients)[1]->Count, 1) << "only the first entry of the type";
    }
}

TEST_F(RecipeMetricsTest, AnIngredientOfANewTypeIsAppendedItselfUncapped) {
    Recipe recipe = Dish({Make(I::Egg, Cat::Other, 50, 2)});
    auto rice = Make(I::Rice, Cat::Other, 80, 60);
    recipe.AddIngredient(rice);
    ASSERT_EQ(recipe.Ingredients->size(), 2u);
    // The pointer comparison shows that the dish takes the given object itself, so a later change
    // of its portions by the caller would also change the dish. The limit on portions applies to
    // merging alone, which is why 60 portions remain.
    EXPECT_EQ(recipe.Ingredients->back(), rice);
    EXPECT_EQ(rice->Count, 60);
    // A null ingredient is ignored. It leaves no empty entry behind, which the loops over the
    // ingredients would otherwise have to handle.
    recipe.AddIngredient(nullptr);
    EXPECT_EQ(recipe.Ingredients->size(), 2u);
}

TEST_F(RecipeMetricsTest, AnEmptyDishMeasuresNothingButItsCombinationBonus) {
    auto fairy = std::make_shared<Fairy>();
    fairy->IsUnlocked = true;
    fairy->Skill1 = FairySkill::Combination;
    fairy->Magic = 400;  // a boost of 4, a quarter of it for combinations
    App::State->Fairies = {fairy};

    Recipe recipe;
    // All three bonuses are set so that they could show up in the results. With no weight to
    // divide by, taste and quality give 0 without adding the taste bonus or the secrets. The
    // combination is a sum and needs no weight, so its bonus of 10 survives and the fairy adds 1
    // %.
    recipe.TasteBonus = 7;
    recipe.CombiBonus = 10;
    recipe.Secrets = 50;
    EXPECT_EQ(recipe.TotalWeight(), 0);
    for (const CDouble& value :
         {recipe.Sweet(), recipe.Salty(), recipe.Sour(), recipe.Bitter(), recipe.Spicy(), recipe.Taste(),
          recipe.IngredientQuality(), recipe.TotalQuality()}) {
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(recipe.Combination(), 10.1);
}

TEST_F(RecipeMetricsTest, TasteProfileIsTheGramsWeightedMeanWithWaterCountedHalf) {
    Recipe mixed = Dish({Make(I::Apple, Cat::Fruit, 100, 2, {.salty = 1, .sweet = 10, .spicy = 2, .sour = 4}),
                         Make(I::Salt, Cat::Spice, 5, 1, {.salty = 100, .bitter = 20})});
    // W = 200 + 5 grams.
    EXPECT_EQ(mixed.TotalWeight(), 205);
    // Each value is given per 100 g, so an ingredient adds value x grams / 100 and the sum is
    // scaled back by 100 / W. For salt this is 200 g x 1 / 100 = 2 plus 5 g x 100 / 100 = 5, which
    // makes 700 / 205, about 3.41. Five grams of a strong spice thus outweigh 200 g of apple.
    EXPECT_NEAR(mixed.Sweet().Value(), 100.0 * 20 / 205, 1e-9);
    EXPECT_NEAR(mixed.Salty().Value(), 100.0 * (2 + 5) / 205, 1e-9);
    EXPECT_NEAR(mixed.Sour().Value(), 100.0 * 8 / 205, 1e-9);
    EXPECT_NEAR(mixed.Bitter().Value(), 100.0 * 1 / 205, 1e-9);
    EXPECT_NEAR(mixed.Spicy().Value(), 3 * 100.0 * 4 / 205, 1e-9) << "three times the mean";

    // Only water: the divisor is half the weight, so every mean doubles.
    Recipe water = Dish({Make(I::Water, Cat::Other, 200, 3, {.sweet = 10, .taste = 4})});
    EXPECT_EQ(water.TotalWeight(), 600);
    // The water brings 600 g x 10 / 100 = 60, divided by half of its 600 g, so the result is 100 x
    // 60 / 300 = 20. The total weight above still counts the water in full, because only the
    // divisor of the means uses the half.
    EXPECT_EQ(water.Sweet(), 20);
    EXPECT_EQ(water.Taste(), 8);
}

TEST_F(RecipeMetricsTest, TasteIsHalvedForManyTastyIngredientsAndForASpiceShare) {
    // A base of 100 g with a taste of 50 per portion and a spice of 1 g portions without taste.
    auto withSpice = [](I spice, double portions) {
        return Dish({Make(I::Rice, Cat::Other, 100, 1, {.taste = 50}), Make(spice, Cat::Spice, 1, portions)});
    };
    // The share is measured by weight: 5 g of pepper in 105 g is 1/21, 8 g in 108 g is 1/13.5 and
    // 12 g in 112 g is 1/9.3. The spice weakens the taste twice, first because its grams enlarge
    // the divisor and then by the halving. At 8 g the result is 100 x 25 / 108, about 23.1, where
    // the divisor alone would leave 46.3.
    const struct {
        const char* what;
        Recipe recipe;
        double taste;
    } cases[] = {
        {"spice share 1/21: whole", withSpice(I::Pepper, 5), 100.0 * 50 / 105},
        {"spice share 1/13.5: halved", withSpice(I::Pepper, 8), 100.0 * 25 / 108},
        {"spice share 1/9.3: quartered", withSpice(I::Pepper, 12), 100.0 * 12.5 / 112},
        {"sugar is no spice here", withSpice(I::Sugar, 12), 100.0 * 50 / 112},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.recipe.Taste().Value(), c.taste, 1e-9) << c.what;

    // Six ingredients whose portion tastes above 10 halve the taste; five do not, and spices never count.
    std::vector<std::shared_ptr<Ingredient>> tasty;
    for (I type : {I::Apple, I::Pear, I::Plums, I::Kiwi, I::Lime})
        tasty.push_back(Make(type, Cat::Fruit, 100, 1, {.taste = 20}));
    Recipe five = Dish(tasty);
    EXPECT_EQ(five.Taste(), 20);
    tasty.push_back(Make(I::Vanilla, Cat::Spice, 100, 1, {.taste = 20}));
    // The mean is 20 and the quarter of it is 5. If vanilla counted as a sixth tasty ingredient,
    // another halving would bring it to 2.5, so the exact value separates the two rules.
    EXPECT_EQ(Dish(tasty).Taste(), 5) << "a spice share of 1/6 quarters the taste; the spice is not tasty";
    tasty.back() = Make(I::Mango, Cat::Fruit, 100, 1, {.taste = 20});
    Recipe six = Dish(tasty);
    EXPECT_EQ(six.Taste(), 10);
    // The bonus is added after the halving: 20 / 2 + 2.5 = 12.5. Added before it, the result would
    // be 11.25.
    six.TasteBonus = 2.5;
    EXPECT_EQ(six.Taste(), 12.5);
}

TEST_F(RecipeMetricsTest, QualityIsTheWeightedMeanOfQualityAndFreshness) {
    auto light = Make(I::Egg, Cat::Other, 100, 1);
    light->Fresh = 40;
    auto heavy = Make(I::Rice, Cat::Other, 100, 3);
    heavy->Quality = 60;
    heavy->Fresh = 60;
    Recipe recipe = Dish({light, heavy});
    // Quality (2000 + 18000) / 400 = 50, freshness (4000 + 18000) / 400 = 55.
    EXPECT_EQ(recipe.IngredientQuality(), 52.5);
    recipe.Secrets = 10;
    recipe.QualityResearch->Level = 5;
    // A base of 10 is always there. The second part is 10, the research level of 5 and half of the
    // 10 secrets, scaled by the ingredient quality in percent: 10 + 20 x 0.525 = 20.5.
    EXPECT_EQ(recipe.TotalQuality(), 10 + (10 + 5 + 5) * 0.525);

    // Base ingredients at 20 without research or secrets: 10 + 10 x 20 / 100.
    auto low = Make(I::Salt, Cat::Spice, 5, 2);
    low->Quality = 5;
    low->Fresh = -3;
    Recipe base = Dish({low, Make(I::Egg, Cat::Other, 50, 1)});
    // This call has to come before the two checks below, as it is the one that lifts the values.
    // It writes to the ingredient object, which the dish shares with this test, so asking for the
    // total quality is not a pure read.
    EXPECT_EQ(base.TotalQuality(), 12);
    EXPECT_EQ(low->Quality, 20) << "a quality below 20 is lifted on the ingredient itself";
    EXPECT_EQ(low->Fresh, 20);
}

TEST_F(RecipeMetricsTest, CombinationAddsEveryPairingBetweenTheDishsIngredients) {
    auto tomato = Make(I::Tomato, Cat::Veggy, 100, 1);
    auto basil = Make(I::Basil, Cat::Spice, 5, 1);
    auto cheese = Make(I::Cheese, Cat::Other, 30, 1);
    // Tomato brings 5 with basil and -1 with itself; basil brings 3 with tomato; cheese's partner (egg)
    // is not in the dish.
    tomato->Combinations =
        std::make_shared<CombinationList>(CombinationList{{I::Basil, 5}, {I::Tomato, -1}, {I::Garlic, 40}});
    basil->Combinations = std::make_shared<CombinationList>(CombinationList{{I::Tomato, 3}});
    cheese->Combinations = std::make_shared<CombinationList>(CombinationList{{I::Egg, 9}});
    // The sum is 5 - 1 from the tomato, 3 from the basil and the dish's own bonus of 2, which
    // makes 9. The two directions of tomato and basil count separately. The pairing with garlic
    // would add 40 and is ignored because the dish has none.
    Recipe recipe = Dish({tomato, basil, cheese});
    recipe.CombiBonus = 2;
    EXPECT_EQ(recipe.Combination(), 9);

    auto fairy = std::make_shared<Fairy>();
    fairy->IsUnlocked = true;
    fairy->Skill1 = FairySkill::Combination;
    fairy->Magic = 400;
    App::State->Fairies = {fairy};
    // The fairy's percentage applies to the whole result, including the dish's own bonus: 9 x 1.01
    // = 9.09. The same dish is asked again without being rebuilt, so the result follows the
    // fairies in the state at the time of the call.
    EXPECT_EQ(recipe.Combination(), 9.09);
}

// A dish whose ingredients pair by the shipped table is summed by partner type; whatever the dish and
// its own bonus, the result is the entry-by-entry sum to the last bit.
TEST_F(RecipeMetricsTest, APairingByTheTableSumsToTheLastBitWhatItsEntriesAddOneByOne) {
    const std::vector<Combination>& rows = Combination::ReadTable();
    // With an empty table no ingredient would have a pairing, and the comparison below would hold
    // without testing anything.
    ASSERT_FALSE(rows.empty());
    // This is the reference result. It starts from the bonus and adds the values one at a time in
    // the order owner, pairing, partner. With a bonus that has decimals each addition rounds, so
    // starting from 0 and adding the bonus last could already differ in the last bit.
    auto entryByEntry = [](const Recipe& recipe) {
        CDouble sum = recipe.CombiBonus;
        for (const auto& owner : *recipe.Ingredients) {
            for (const Combination& pairing : *owner->Combinations) {
                for (const auto& partner : *recipe.Ingredients) {
                    if (partner->Type == pairing.Type) sum += pairing.Value;
                }
            }
        }
        return sum.Value();
    };
    // The rows cover the places where a sum by partner type could differ: a type held twice must
    // count twice, 0.1 rounds at each step, and 1e300 swallows small values. A type missing from
    // the table must pair with nothing and must not be used to reach outside it.
    const struct {
        const char* what;
        std::vector<I> types;
        double combiBonus;
    } cases[] = {
        {"a salad", {I::Tomato, I::Basil, I::Onion, I::Oil, I::Salt, I::Pepper}, 0},
        {"salmon and its clash", {I::Salmon, I::Dill, I::Cocoa, I::Rice, I::Nori}, 0},
        {"a type twice, as a damaged record may hold it", {I::Tomato, I::Basil, I::Tomato}, 0},
        {"a whole bonus of its own", {I::Rice, I::Nori, I::Salmon}, 12},
        {"a bonus with decimals", {I::Rice, I::Nori, I::Salmon}, 0.1},
        {"a negative zero bonus and no pairing", {I::Water}, -0.0},
        {"a negative zero bonus", {I::Tomato, I::Basil}, -0.0},
        {"a huge bonus", {I::Tomato, I::Basil}, 1e300},
        {"a type of a newer game", {I::Tomato, static_cast<I>(300), I::Basil}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::shared_ptr<Ingredient>> stock;
        for (I type : c.types)
            stock.push_back(Make(type, Cat::Other, 100, 1));
        // Applying the table gives each ingredient its list of pairings. It has to happen before
        // either sum, as the reference above reads the lists without testing for null.
        Combination::Apply(rows, stock);
        Recipe recipe = Dish(stock);
        recipe.CombiBonus = c.combiBonus;
        const double sum = recipe.Combination().Value();
        const double expected = entryByEntry(recipe);
        EXPECT_EQ(sum, expected);
        // Equality alone is not enough here, because -0.0 == 0.0 is true. Adding a partial sum of
        // +0.0 to a bonus of -0.0 would give +0.0, and only the sign bit reveals that.
        EXPECT_EQ(std::signbit(sum), std::signbit(expected));
    }
}

TEST_F(RecipeMetricsTest, TheMainIngredientIsTheHeaviestBesidesWater) {
    // Egg portions of 50 g, five of them: 250 g.
    auto egg = [] { return Make(I::Egg, Cat::Other, 50, 5); };
    // The 500 g of water are twice the egg's weight and do not count. A competitor has to be
    // strictly heavier, so 251 g of milk beat the 250 g of egg and 250 g do not. The 0.004 portion
    // weighs 0.2 g and rounds to 0, which is treated as not being in the dish at all.
    EXPECT_TRUE(Dish({egg(), Make(I::Water, Cat::Other, 250, 2)}).IsMain(I::Egg));
    EXPECT_FALSE(Dish({egg(), Make(I::Milk, Cat::Other, 251, 1)}).IsMain(I::Egg));
    EXPECT_TRUE(Dish({egg(), Make(I::Milk, Cat::Other, 250, 1)}).IsMain(I::Egg)) << "a tie counts as main";
    EXPECT_FALSE(Dish({Make(I::Milk, Cat::Other, 250, 1)}).IsMain(I::Egg)) << "none in the dish";
    EXPECT_FALSE(Dish({Make(I::Egg, Cat::Other, 50, 0.004)}).IsMain(I::Egg)) << "an amount that rounds to 0";

    // In ounces the egg's 8.82 oz round to 9, so milk of 255 g (8.99 oz) no longer outweighs it.
    Recipe recipe = Dish({egg(), Make(I::Milk, Cat::Other, 255, 1)});
    EXPECT_FALSE(recipe.IsMain(I::Egg));
    EXPECT_EQ(recipe.IngredientValue(I::Egg), 250);
    // The unit is read from the settings at each call, so the same dish gives another answer after
    // the switch. The asked ingredient's amount is rounded while the other one is not: 9 oz of egg
    // stand against 8.99 oz of milk, although the milk is 5 g heavier.
    App::State->GameSettings->UnitType = Units::Imperial;
    EXPECT_TRUE(recipe.IsMain(I::Egg));
    EXPECT_EQ(recipe.IngredientValue(I::Egg), 9);
    EXPECT_EQ(recipe.IngredientValue(I::Rice), 0);
}

TEST_F(RecipeMetricsTest, AmountsRoundHalvesToEven) {
    // The amounts are 2.5 and 3.5 g, and both go to the even neighbour, 2 and 4. Rounding halves
    // up would give 3 for the first, so this pair fixes the rounding mode.
    EXPECT_EQ(Dish({Make(I::Salt, Cat::Spice, 0.5, 5)}).IngredientValue(I::Salt), 2);
    EXPECT_EQ(Dish({Make(I::Salt, Cat::Spice, 0.5, 7)}).IngredientValue(I::Salt), 4);
    Recipe twice = Dish({Make(I::Salt, Cat::Spice, 1, 3), Make(I::Salt, Cat::Spice, 1, 9)});
    // The amounts of repeated entries are not added: the answer is 3 and not the 12 g that both
    // entries weigh together.
    EXPECT_EQ(twice.IngredientValue(I::Salt), 3) << "the first entry of the type";
}

TEST_F(RecipeMetricsTest, ThemePredicatesAtTheirThresholds) {
    auto spice = [](I type) { return Make(type, Cat::Spice, 2, 1); };
    auto filler = Make(I::Rice, Cat::Other, 80, 1);
    // Several rules look at the weight of one portion and ignore how many there are. A tenth of a
    // 100 g melon makes a fruit dish while ten apples of 90 g do not, and half a 100 g water
    // portion makes a drink while five of 99 g do not. Portions of different fruits are added, 60
    // + 50 = 110. A curry needs four spices among at least five ingredients.
    const struct {
        const char* what;
        Recipe recipe;
        bool (Recipe::*rule)() const;
        bool holds;
    } cases[] = {
        {"two fruits of 60 and 50 g",
         Dish({Make(I::Apple, Cat::Fruit, 60, 1), Make(I::Kiwi, Cat::Fruit, 50, 1)}), &Recipe::IsFruitDish,
         true},
        {"fruit portions of exactly 100 g", Dish({Make(I::Melon, Cat::Fruit, 100, 0.1)}),
         &Recipe::IsFruitDish, true},
        {"one fruit of 90 g at 10 portions", Dish({Make(I::Apple, Cat::Fruit, 90, 10)}), &Recipe::IsFruitDish,
         false},
        {"five ingredients, four spices",
         Dish({filler, spice(I::Salt), spice(I::Pepper), spice(I::Basil), spice(I::Dill)}),
         &Recipe::IsCurryDish, true},
        {"five ingredients, three spices",
         Dish({filler, Make(I::Egg, Cat::Other, 50, 1), spice(I::Salt), spice(I::Pepper), spice(I::Basil)}),
         &Recipe::IsCurryDish, false},
        {"four spices alone", Dish({spice(I::Salt), spice(I::Pepper), spice(I::Basil), spice(I::Dill)}),
         &Recipe::IsCurryDish, false},
        {"a water portion of 100 g", Dish({Make(I::Water, Cat::Other, 100, 0.5)}), &Recipe::IsDrink, true},
        {"a water portion of 99 g", Dish({Make(I::Water, Cat::Other, 99, 5)}), &Recipe::IsDrink, false},
        {"a coconut milk portion of 100 g", Dish({Make(I::CoconutMilk, Cat::Other, 100, 1)}),
         &Recipe::IsDrink, true},
        {"a fruit dish", Dish({Make(I::Mango, Cat::Fruit, 120, 1)}), &Recipe::IsDrink, true},
        {"cream is no drink base", Dish({Make(I::Cream, Cat::Other, 200, 1)}), &Recipe::IsDrink, false},
        {"duck", Dish({filler, Make(I::Duck, Cat::Meat, 100, 0.1)}), &Recipe::IsPoultry, true},
        {"chicken is no meat", Dish({Make(I::Chicken, Cat::Meat, 100, 1)}), &Recipe::IsMeatDish, false},
        {"bones", Dish({Make(I::Bones, Cat::Meat, 100, 1)}), &Recipe::IsMeatDish, true},
        {"makarel", Dish({Make(I::Makarel, Cat::Meat, 100, 1)}), &Recipe::IsFishDish, true},
        {"eggs are vegetarian", Dish({Make(I::Egg, Cat::Other, 50, 1)}), &Recipe::IsVegetarian, true},
        {"shrimp is not", Dish({filler, Make(I::Shrimp, Cat::Meat, 10, 1)}), &Recipe::IsVegetarian, false},
        {"eggs are not vegan", Dish({filler, Make(I::Egg, Cat::Other, 50, 1)}), &Recipe::IsVegan, false},
        {"mayonnaise is not", Dish({Make(I::Mayonnaise, Cat::Other, 20, 1)}), &Recipe::IsVegan, false},
        {"rice and oil are", Dish({filler, Make(I::Oil, Cat::Other, 10, 1)}), &Recipe::IsVegan, true},
    };
    // Each row carries a pointer to the predicate it tests, called on its own dish. The inner
    // parentheses are needed, because the call would otherwise bind before the member access.
    for (const auto& c : cases)
        EXPECT_EQ((c.recipe.*c.rule)(), c.holds) << c.what;
}

std::vector<Themes> Types(const std::vector<std::shared_ptr<Theme>>& themes) {
    std::vector<Themes> types;
    for (const auto& theme : themes)
        types.push_back(theme->Type);
    return types;
}

TEST_F(RecipeMetricsTest, AvailableThemesComeInTheirOrderWithoutTheMainTheme) {
    // Chicken with rice, fruit, water and spices: poultry, rice, fruit, curry, spicy, drink.
    Recipe recipe =
        Dish({Make(I::Chicken, Cat::Meat, 100, 1), Make(I::Rice, Cat::Other, 100, 2),
              Make(I::Mango, Cat::Fruit, 100, 1), Make(I::Water, Cat::Other, 100, 1),
              Make(I::RedPepper, Cat::Spice, 5, 2, {.spicy = 100}), Make(I::Ginger, Cat::Spice, 5, 1),
              Make(I::Salt, Cat::Spice, 5, 1), Make(I::Pepper, Cat::Spice, 5, 1)});
    const std::vector<Themes> all = {Themes::Poultry, Themes::Rice,  Themes::Fruit,   Themes::Curry,
                                     Themes::Spicy,   Themes::Drink, Themes::Dessert, Themes::None};
    EXPECT_EQ(Types(recipe.AvailableThemes(Themes::None)), all);
    std::vector<Themes> secondary = all;
    // Curry is the fourth entry, so offset 3 removes it. The expected list for a secondary theme
    // is the full list without the main one, in unchanged order.
    secondary.erase(secondary.begin() + 3);
    EXPECT_EQ(Types(recipe.AvailableThemes(Themes::Curry)), secondary);
    // The themes returned here carry a type but no name and no research level. Whoever needs the
    // level has to look up the theme with that type in the game state.
    for (const auto& theme : recipe.AvailableThemes(Themes::None)) {
        EXPECT_EQ(theme->Name, "");
        EXPECT_EQ(theme->Research->Level, 0);
    }

    Recipe pastry = Dish({Make(I::Flour, Cat::Other, 100, 3), Make(I::Egg, Cat::Other, 50, 1)});
    EXPECT_EQ(Types(pastry.AvailableThemes(Themes::None)),
              (std::vector<Themes>{Themes::Flour, Themes::Vegetarian, Themes::Dessert, Themes::None}));
    EXPECT_EQ(Types(pastry.AvailableThemes(Themes::Dessert)),
              (std::vector<Themes>{Themes::Flour, Themes::Vegetarian, Themes::None}));
    // An empty dish contains nothing that speaks against vegan or vegetarian, so both are offered.
    // Dessert and the empty choice make no demand on the ingredients.
    EXPECT_EQ(Types(Recipe().AvailableThemes(Themes::None)),
              (std::vector<Themes>{Themes::Vegan, Themes::Vegetarian, Themes::Dessert, Themes::None}));
}

TEST_F(RecipeMetricsTest, TheSpicyThemeNeedsASpicinessOfFive) {
    // 100 g of a dish whose spiciness per 100 g is s has Spicy() = 3 s.
    const struct {
        double spicy;
        bool holds;
    } cases[] = {{5.0 / 3, true}, {1.66, false}, {4.0, true}};
    for (const auto& c : cases) {
        Recipe recipe = Dish({Make(I::Tomato, Cat::Veggy, 100, 1, {.spicy = c.spicy})});
        recipe.Theme = Themes::Spicy;
        EXPECT_EQ(recipe.CheckTheme(), c.holds) << c.spicy;
    }
}

TEST_F(RecipeMetricsTest, CheckThemeTestsTheMainThemeOnly) {
    Recipe recipe = Dish({Make(I::Salmon, Cat::Meat, 150, 1)});
    const struct {
        Themes theme;
        bool fits;
    } cases[] = {{Themes::Fish, true},     {Themes::Dessert, true}, {Themes::None, true},
                 {Themes::Poultry, false}, {Themes::Vegan, false},  {static_cast<Themes>(40), false}};
    for (const auto& c : cases) {
        recipe.Theme = c.theme;
        // The secondary theme does not fit a salmon dish and stays the same in all cases. Fish
        // still passes, so the secondary theme has no part in the answer. A number outside the
        // known themes is refused and not taken as no theme.
        recipe.ThemeSecondary = Themes::Poultry;
        EXPECT_EQ(recipe.CheckTheme(), c.fits) << ToString(c.theme);
    }
}

TEST_F(RecipeMetricsTest, EveryShippedDishFitsItsTheme) {
    // The shared list of ingredients has to be filled before the dishes are created from it. It is
    // static and outlives the test, so it is emptied again at the end.
    Ingredient::InitAll(20, 20);
    std::vector<std::shared_ptr<Recipe>> dishes = Recipe::Initial();
    for (const char* name : {"Apple Juice",
                             "White Rice",
                             "Chicken Leg",
                             "Onigiri",
                             "Fruit Plate",
                             "Bread",
                             "Fish Soup",
                             "Cappuccino",
                             "Cheese Salad",
                             "Shashlik",
                             "Pancake",
                             "Chili Soup",
                             "Salad",
                             "Shrimp Curry",
                             "Whole Chicken",
                             "Grilled Makarel",
                             "Pizza",
                             "Better Fruit Plate",
                             "Meat Ball",
                             "Mashed Potatoes",
                             "Egg Sandwich",
                             "Coconut Drink",
                             "Spicy Meat Bowl",
                             "Pumpkin Cream Soup",
                             "Fruit Rice Pudding",
                             "Grilled Salmon",
                             "Lobster",
                             "Roast",
                             "Orange Cake",
                             "Fiery Hell's Soup"}) {
        dishes.push_back(Recipe::GetRecipeFromName(name));
    }
    // The 30 names above and the 2 initial dishes make 32. A new dish that is not added to the
    // list would go untested, and this count does not notice that by itself.
    ASSERT_EQ(dishes.size(), 32u);
    for (const auto& dish : dishes) {
        // An empty dish would pass as vegan, vegetarian or dessert, so a recipe that failed to get
        // its ingredients has to be caught before the theme check.
        ASSERT_FALSE(dish->Ingredients->empty()) << dish->Name;
        EXPECT_TRUE(dish->CheckTheme()) << dish->Name << " is no " << ToString(dish->Theme);
    }
    Ingredient::All.clear();
}

TEST_F(RecipeMetricsTest, ThePictureIsLoadedOnceUntilItIsReset) {
    // Both pictures are registered up front, so the unchanged sprite after the new name comes from
    // the dish keeping its first one and not from a missing file.
    auto resources = std::make_shared<FakeResources>();
    resources->AddSprite("Images/Food/Dishes/dish_31");
    resources->AddSprite("Images/Food/Dishes/dish_11");
    Resources::Install(resources);
    Recipe recipe;
    recipe.Image = "dish_31";
    SpritePtr first = recipe.SpriteImage();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Name(), "Images/Food/Dishes/dish_31");
    // Setting another image name is not enough to change the picture. Code that changes the name
    // has to call `ResetImage` afterwards, and the next request then loads by the new name.
    recipe.Image = "dish_11";
    EXPECT_EQ(recipe.SpriteImage(), first) << "kept until reset";
    recipe.ResetImage();
    EXPECT_EQ(recipe.SpriteImage()->Name(), "Images/Food/Dishes/dish_11");
    Resources::Install(nullptr);
}

}  // namespace
