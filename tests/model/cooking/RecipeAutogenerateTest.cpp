// Generated dishes: Recipe::Autogenerate, Recipe::AddRandom and GameState::AutogenerateRecipe.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "engine/Random.h"
#include "engine/services/XorShift128.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/ThemeCount.h"
#include "model/progression/Upgrades.h"
#include "tests/support/FakeRandom.h"

namespace {

using I = ::Ingredients;
using List = Recipe::IngredientList;

// The catalogue gives each stock entry its category and tastes; the tests give the portion weights, so
// that a dish's weight does not move with the shipped data.
class AutogenerateTest : public testing::Test {
protected:
    // Unless a test scripts it, every draw takes the first candidate.
    void SetUp() override {
        // Has to run before a test builds its stock, since the ingredients get their category and
        // tastes from this catalogue.
        Ingredient::InitAll(20, 20);
        Random::Install(random);
    }
    void TearDown() override {
        // The random source and the catalogue are global, so both are reset here and nothing
        // carries over into the next test.
        Random::Install(nullptr);
        Ingredient::All.clear();
    }

    // Turns pairs of type and grams into a stock list. The order of the entries matters to the
    // tests, because a draw is an index into the candidates in stock order, and an unscripted draw
    // takes the first of them.
    static List Stock(std::initializer_list<std::pair<I, double>> entries) {
        List stock;
        for (const auto& [type, grams] : entries) {
            // One portion each; the portions of a dish are set by the generation, and the stock's
            // own count is expected to stay at 1.
            auto ingredient = std::make_shared<Ingredient>(type, 1.0);
            // Replaces the weight per portion after construction, so that the expected weights of
            // a dish can be worked out from the test alone.
            ingredient->WeightGram = grams;
            stock.push_back(ingredient);
        }
        return stock;
    }

    // A generation into a new recipe with `slots` ingredient slots.
    std::shared_ptr<Recipe> Generate(Themes theme, const List& stock, double slots) {
        // The number of slots is not an argument of Autogenerate but is read from the upgrades in
        // the state, so it must be set before the call.
        state.Upgrades->MaxIngredients = slots;
        auto recipe = std::make_shared<Recipe>();
        // The result is expected to be false for a filled dish and for an empty one alike.
        // ASSERT_FALSE cannot be used here, because it returns void and this function returns the
        // recipe.
        EXPECT_FALSE(recipe->Autogenerate(theme, stock, state));
        return recipe;
    }

    // Shared by all generations of one test, so the counters behind the dish names go on from one
    // Generate call to the next.
    GameState state;
    std::shared_ptr<FakeRandom> random = std::make_shared<FakeRandom>();
};

// "Apple 1, Salt 2": every ingredient with its portions, in dish order.
std::string Composition(const Recipe& recipe) {
    // A dish without ingredients gives an empty string, which is what the case without a theme
    // expects.
    std::string text;
    for (const auto& ingredient : *recipe.Ingredients)
        text += (text.empty() ? "" : ", ") + ToString(ingredient->Type) + " " + ingredient->Count.ToString();
    return text;
}

TEST_F(AutogenerateTest, EachThemeFillsItsSlotsByItsPattern) {
    // The stock weights put every dish inside its window, so that the portions are the pattern's own.
    // `draws` lists the candidates of each random draw; a list with one candidate takes it undrawn.
    const struct {
        const char* what;
        Themes theme;
        double slots;
        // Several stocks also hold entries the theme has to pass over, such as Chicken and
        // FishBone for fish or Carrot for dessert; they show up neither in the dish nor in the
        // candidate counts.
        List stock;
        // Positions for successive draws. In the drink case 1 takes Banana out of Apple, Banana
        // and Water; 1 takes Water out of Apple and Water; 2 takes Sugar out of the three spices;
        // Oil is the one other left and costs no draw; 0 takes Salt, after which Pepper remains
        // alone.
        std::vector<int32_t> script;
        // A type appears once, with its portions added up. In the last spicy case Paprika is drawn
        // by 2 and then added by 5, so it reads 7 and the dish has four entries for its five
        // slots.
        const char* dish;
        // A picked type leaves the candidates, so the counts shrink: the curry draws its four
        // spices from 5, 4, 3 and 2, and then Apple, Pepper and Oil are each the sole candidate
        // and add nothing here.
        std::vector<int32_t> draws;
    } cases[] = {
        {"drink: main, main, spice, other, spice, spice",
         Themes::Drink,
         6,
         Stock({{I::Apple, 150},
                {I::Banana, 120},
                {I::Salt, 2},
                {I::Pepper, 1},
                {I::Sugar, 10},
                {I::Oil, 10},
                {I::Water, 100}}),
         {1, 1, 2, 0},
         "Banana 1, Water 1, Sugar 2, Oil 0.5, Salt 2, Pepper 2",
         {3, 2, 3, 2}},
        {"egg: the stock's egg first",
         Themes::Egg,
         5,
         Stock({{I::Egg, 60}, {I::Flour, 100}, {I::Oil, 10}, {I::Salt, 2}, {I::Tomato, 150}}),
         {},
         "Egg 2, Flour 1, Oil 1, Salt 2, Tomato 0.5",
         {2}},
        {"curry: four spices by three, a main by three, then others and spices",
         Themes::Curry,
         7,
         Stock({{I::Apple, 150},
                {I::Salt, 2},
                {I::Pepper, 1},
                {I::Curcuma, 2},
                {I::Paprika, 2},
                {I::Ginger, 5},
                {I::Oil, 10}}),
         {4, 0, 2, 1},
         "Ginger 3, Salt 3, Paprika 3, Curcuma 3, Apple 3, Pepper 2, Oil 1",
         {5, 4, 3, 2}},
        {"flour with four slots: an other by three",
         Themes::Flour,
         4,
         Stock({{I::Flour, 100}, {I::Salt, 2}, {I::Water, 50}, {I::Apple, 150}}),
         {},
         "Flour 2, Salt 2, Water 3, Apple 1",
         {}},
        {"flour with six slots: others by one",
         Themes::Flour,
         6,
         Stock(
             {{I::Flour, 100}, {I::Salt, 2}, {I::Pepper, 1}, {I::Water, 50}, {I::Oil, 10}, {I::Apple, 150}}),
         {},
         "Flour 2, Salt 2, Water 1, Apple 1, Oil 1, Pepper 2",
         {2, 2}},
        {"rice: the stock's rice first",
         Themes::Rice,
         6,
         Stock({{I::Rice, 125},
                {I::Salt, 2},
                {I::Pepper, 1},
                {I::Sugar, 10},
                {I::Carrot, 80},
                {I::Water, 100}}),
         {},
         "Rice 2, Salt 2, Pepper 2, Carrot 0.5, Sugar 2, Water 1",
         {3, 2}},
        {"spicy: pepper, red pepper and paprika by five",
         Themes::Spicy,
         5,
         Stock({{I::Pepper, 1}, {I::RedPepper, 2}, {I::Paprika, 2}, {I::Oil, 10}, {I::Tomato, 150}}),
         {},
         "Pepper 5, RedPepper 5, Paprika 5, Oil 0.5, Tomato 2",
         {}},
        {"spicy without red pepper: a random spice by two",
         Themes::Spicy,
         5,
         Stock({{I::Pepper, 1}, {I::Paprika, 2}, {I::Salt, 2}, {I::Oil, 10}, {I::Tomato, 150}}),
         {1},
         "Pepper 5, Salt 2, Paprika 5, Oil 0.5, Tomato 2",
         {2}},
        {"spicy: paprika drawn in place of red pepper gets five more",
         Themes::Spicy,
         5,
         Stock({{I::Pepper, 1}, {I::Paprika, 2}, {I::Salt, 2}, {I::Oil, 10}, {I::Tomato, 150}}),
         {0},
         "Pepper 5, Paprika 7, Oil 0.5, Tomato 2",
         {2}},
        {"fish: a fish from the key set, never bones",
         Themes::Fish,
         6,
         Stock({{I::Chicken, 120},
                {I::FishBone, 100},
                {I::Salmon, 120},
                {I::Tuna, 120},
                {I::Salt, 2},
                {I::Pepper, 1},
                {I::Tomato, 100},
                {I::Oil, 10}}),
         {1},
         "Tuna 2, Salt 2, Pepper 2, Tomato 0.5, Oil 1",
         {2, 2}},
        {"poultry: the one bird of the stock",
         Themes::Poultry,
         4,
         Stock({{I::Meat, 60}, {I::Duck, 150}, {I::Salt, 2}, {I::Carrot, 80}}),
         {},
         "Duck 2, Salt 2, Carrot 0.5",
         {}},
        {"meat: no bones, no bird",
         Themes::Meat,
         4,
         Stock({{I::Chicken, 120}, {I::Bones, 150}, {I::Pork, 150}, {I::Salt, 2}, {I::Tomato, 100}}),
         {},
         "Pork 2, Salt 2, Tomato 0.5",
         {}},
        {"fruit: three fruits, a spice, an other, a fruit",
         Themes::Fruit,
         6,
         Stock({{I::Apple, 150},
                {I::Carrot, 80},
                {I::Banana, 120},
                {I::Cherry, 80},
                {I::Strawberry, 100},
                {I::Salt, 2},
                {I::Oil, 10}}),
         {},
         "Apple 1, Banana 1, Cherry 1, Salt 2, Oil 1, Strawberry 1",
         {4, 3, 2}},
        {"vegetarian: fruit and vegetables, no meat",
         Themes::Vegetarian,
         5,
         Stock({{I::Chicken, 120},
                {I::Carrot, 80},
                {I::Tomato, 100},
                {I::Beans, 100},
                {I::Salt, 2},
                {I::Cheese, 30}}),
         {},
         "Carrot 1, Tomato 1, Beans 1, Salt 2, Cheese 1",
         {3, 2}},
        {"vegan: no animal products among the others",
         Themes::Vegan,
         5,
         Stock({{I::Carrot, 80},
                {I::Tomato, 100},
                {I::Beans, 120},
                {I::Salt, 2},
                {I::Cheese, 30},
                {I::Egg, 60},
                {I::Butter, 10},
                {I::Milk, 50},
                {I::Mayonnaise, 15},
                {I::Oil, 10}}),
         {},
         "Carrot 1, Tomato 1, Beans 1, Salt 2, Oil 1",
         {3, 2}},
        {"dessert: fruits, and an other by half",
         Themes::Dessert,
         4,
         Stock({{I::Strawberry, 50}, {I::Carrot, 10}, {I::Cherry, 40}, {I::Cream, 30}, {I::Blueberries, 30}}),
         {},
         "Strawberry 1, Cherry 1, Cream 0.5, Blueberries 1",
         {3, 2}},
        {"no theme: no pattern", Themes::None, 4, Stock({{I::Apple, 150}, {I::Salt, 2}}), {}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake is shared by all cases of the loop, so its queue is refilled and its record
        // cleared before each run. Otherwise the calls of one case would be counted in the next.
        random->ints.assign(c.script.begin(), c.script.end());
        random->intCalls.clear();
        const auto dish = Generate(c.theme, c.stock, c.slots);
        EXPECT_EQ(dish->Theme, c.theme);
        EXPECT_EQ(dish->ThemeSecondary, Themes::None);
        EXPECT_EQ(Composition(*dish), c.dish);
        std::vector<int32_t> draws;
        // A draw runs from 0 up to the number of candidates, exclusive, so the upper bound is that
        // number. Comparing the whole list checks how many draws were made and in which order.
        for (const auto& [low, high] : random->intCalls) {
            EXPECT_EQ(low, 0);
            draws.push_back(high);
        }
        EXPECT_EQ(draws, c.draws);
        // Numbers left over would mean that fewer draws took place than the case describes.
        EXPECT_TRUE(random->ints.empty()) << "the script was not used up";
    }
}

TEST_F(AutogenerateTest, EachThemeHasItsPicture) {
    // The picture follows from the theme alone: the stock passed below is empty, so the dishes
    // have no ingredients and still get their picture.
    const std::pair<Themes, const char*> pictures[] = {
        {Themes::Drink, "drink_06"}, {Themes::Egg, "dish_31"},     {Themes::Curry, "dish_26"},
        {Themes::Flour, "dish_48"},  {Themes::Rice, "dish_15"},    {Themes::Spicy, "soup_07"},
        {Themes::Fish, "dish_07"},   {Themes::Poultry, "dish_33"}, {Themes::Meat, "dish_45"},
        {Themes::Fruit, "dish_27"},  {Themes::Dessert, "dish_24"}, {Themes::Vegetarian, "dish_40"},
        {Themes::Vegan, "dish_28"},  {Themes::None, ""},
    };
    for (const auto& [theme, picture] : pictures)
        EXPECT_EQ(Generate(theme, {}, 4)->Image, picture) << ToString(theme);
}

TEST_F(AutogenerateTest, NamesCountEveryGenerationOfATheme) {
    EXPECT_EQ(state.AutogenerateRecipe(Themes::Fruit)->Name, "Fruit 1");
    // The first one was thrown away: the number goes on all the same.
    EXPECT_EQ(state.AutogenerateRecipe(Themes::Fruit)->Name, "Fruit 2");
    EXPECT_EQ(state.AutogenerateRecipe(Themes::Vegetarian)->Name, "Vegetarian 1");
    // There is one record per theme, in the order of first use. The second fruit dish raised the
    // first record to 2 instead of adding another.
    ASSERT_EQ(state.AutoGeneratedRecipes.size(), 2u);
    EXPECT_EQ(state.AutoGeneratedRecipes[0]->Type, Themes::Fruit);
    EXPECT_EQ(state.AutoGeneratedRecipes[0]->Count, 2);
    EXPECT_EQ(state.AutoGeneratedRecipes[1]->Type, Themes::Vegetarian);
    EXPECT_EQ(state.AutoGeneratedRecipes[1]->Count, 1);
    EXPECT_TRUE(state.Recipes.empty()) << "adding the dish is the caller's business";

    // A save keeps the counters.
    GameState loaded(state.Serialize());
    // The restored counters stand at 2 for Fruit and 1 for Vegetarian, so the next numbers are 3
    // and 2. Drink has no record yet: it starts at 1 and brings the list to three.
    EXPECT_EQ(loaded.AutogenerateRecipe(Themes::Fruit)->Name, "Fruit 3");
    EXPECT_EQ(loaded.AutogenerateRecipe(Themes::Drink)->Name, "Drink 1");
    EXPECT_EQ(loaded.AutogenerateRecipe(Themes::Vegetarian)->Name, "Vegetarian 2");
    EXPECT_EQ(loaded.AutoGeneratedRecipes.size(), 3u);
}

TEST_F(AutogenerateTest, TheStockAndEarlierDishesStayAsTheyWere) {
    const List stock =
        Stock({{I::Apple, 150}, {I::Banana, 120}, {I::Cherry, 80}, {I::Salt, 2}, {I::Oil, 10}});
    // Gives the first entry values of its own, which the copy in the dish must carry over.
    stock[0]->Quality = 55;
    stock[0]->SetBuyCost(60, 55);
    // Read before the generation, so that the later comparison is with the price the stock had at
    // the start.
    const CDouble price = stock[0]->BuyCost();

    const auto first = Generate(Themes::Fruit, stock, 6);
    // Kept as text, because a dish that shared ingredients with the second one would change along
    // with it and a later comparison of the objects would not show that.
    const std::string firstDish = Composition(*first);
    // The dish holds copies with the stock's values and its own portions.
    ASSERT_FALSE(first->Ingredients->empty());
    // Apple is at the front because the first fruit slot takes the first candidate of the stock
    // when the draw is not scripted.
    const Ingredient& apple = *first->Ingredients->front();
    EXPECT_EQ(apple.Type, I::Apple);
    EXPECT_EQ(apple.Quality, 55);
    EXPECT_EQ(apple.Fresh, 60);
    EXPECT_EQ(apple.BuyCost(), price);

    const auto second = Generate(Themes::Fruit, stock, 6);
    EXPECT_EQ(Composition(*first), firstDish);
    // These loops compare pointers, not values. If a dish shared an ingredient with the stock or
    // with another dish, setting or fitting the portions of one would change the other as well.
    for (const auto& ingredient : *first->Ingredients) {
        for (const auto& owned : stock)
            EXPECT_NE(ingredient, owned);
        for (const auto& other : *second->Ingredients)
            EXPECT_NE(ingredient, other);
    }
    for (const auto& owned : stock)
        EXPECT_EQ(owned->Count, 1) << ToString(owned->Type);
    EXPECT_EQ(stock[0]->Quality, 55);
}

TEST_F(AutogenerateTest, ASlotWithNothingNewToOfferStaysEmpty) {
    // No egg in the stock, and the others run out after one draw.
    const auto dish = Generate(Themes::Egg, Stock({{I::Flour, 200}, {I::Salt, 2}, {I::Tomato, 200}}), 5);
    EXPECT_EQ(Composition(*dish), "Flour 1, Salt 2, Tomato 0.5");
    // A dish with empty slots still gets its name and takes a number.
    EXPECT_EQ(dish->Name, "Egg 1");

    // An empty stock is no error: the dish just has no ingredients. Its number is 1 again because
    // each theme counts for itself.
    const auto nothing = Generate(Themes::Drink, {}, 8);
    EXPECT_TRUE(nothing->Ingredients->empty());
    EXPECT_EQ(nothing->Name, "Drink 1");
}

TEST_F(AutogenerateTest, PortionsMoveByATenthUntilTheDishFitsItsWindow) {
    const struct {
        const char* what;
        Themes theme;
        List stock;
        // Portions after the fit. A step is a fixed 0.1 and not a share of the portion: in the
        // heavy dessert Apple goes 1, 0.9, 0.8, 0.7 while Milk, which starts at 0.5 as an other,
        // goes 0.4, 0.3, 0.2.
        const char* dish;
        // Grams per portion times portions, summed. The heavy dessert goes 260, 231, 202, 173.
        // With Honey it goes 351, 315.8, 280.6, 245.4, 210.2, 175.2; Honey reaches 0.1 one step
        // before the end and stays there while the two fruits drop once more.
        double grams;
    } cases[] = {
        // 120 g is raised in steps of 12 g: the seventh step reaches 204 g.
        {"a light drink", Themes::Drink, Stock({{I::Banana, 120}}), "Banana 1.7", 204},
        // 260 g is lowered by a tenth of every portion above 0.2 until at most 200 g.
        {"a heavy dessert", Themes::Dessert, Stock({{I::Apple, 150}, {I::Cherry, 80}, {I::Milk, 60}}),
         "Apple 0.7, Cherry 0.7, Milk 0.2", 173},
        // Only the portions that can still go lower are lowered.
        {"one portion at the floor", Themes::Dessert,
         Stock({{I::Apple, 200}, {I::Cherry, 150}, {I::Honey, 2}}), "Apple 0.5, Cherry 0.5, Honey 0.1",
         175.2},
        {"already inside", Themes::Drink, Stock({{I::Watermelon, 250}}), "Watermelon 1", 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dish = Generate(c.theme, c.stock, 4);
        EXPECT_EQ(Composition(*dish), c.dish);
        EXPECT_EQ(dish->TotalWeight(), c.grams);
    }
}

// Portions that weigh nothing never lift a dish, and a portion at its floor can weigh too much still:
// the fit stops there and keeps the dish as it is.
TEST_F(AutogenerateTest, AWindowOutOfReachEndsTheFit) {
    const struct {
        const char* what;
        Themes theme;
        List stock;
        // The weightless drink ends at 1.1 because a single raise leaves its total at 0. Next to
        // Banana the same raise moves the total from 120 to 132, so the fit goes on until 204 and
        // the weightless Apple rises along to 1.7.
        const char* dish;
        // Watermelon goes from 1 down to 0.1, which still weighs 5000 * 0.1 = 500 g, well over the
        // 200 g a dessert may have.
        double grams;
    } cases[] = {
        {"weightless drink", Themes::Drink, Stock({{I::Apple, 0}, {I::Water, 0}}), "Apple 1.1, Water 1.1", 0},
        {"weightless beside a light one", Themes::Drink, Stock({{I::Apple, 0}, {I::Banana, 120}}),
         "Apple 1.7, Banana 1.7", 204},
        {"a dessert too heavy at its floor", Themes::Dessert, Stock({{I::Watermelon, 5000}}),
         "Watermelon 0.1", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto dish = Generate(c.theme, c.stock, 4);
        EXPECT_EQ(Composition(*dish), c.dish);
        EXPECT_EQ(dish->TotalWeight(), c.grams);
    }
}

TEST_F(AutogenerateTest, AddRandomDrawsOnlyAmongTypesTheDishLacks) {
    const List list = Stock({{I::Apple, 150}, {I::Banana, 120}, {I::Cherry, 80}});
    // The dish already has Banana, so the candidates are Apple and Cherry and position 1 means
    // Cherry, not Banana as it would in the full list.
    random->ints = {1};
    Recipe recipe;
    recipe.AddIngredient(std::make_shared<Ingredient>(I::Banana, 3.0));
    recipe.AddRandom(list, 0.5);
    EXPECT_EQ(Composition(recipe), "Banana 3, Cherry 0.5");
    // Apple is now the one type missing, so it is taken without a draw.
    recipe.AddRandom(list, 2);
    EXPECT_EQ(Composition(recipe), "Banana 3, Cherry 0.5, Apple 2");
    // The dish has all three types by now, so the call changes nothing: it neither adds an entry
    // nor raises the portions of an existing one.
    recipe.AddRandom(list, 2);
    EXPECT_EQ(Composition(recipe), "Banana 3, Cherry 0.5, Apple 2");
    // Three calls of AddRandom made one draw, the first, over two candidates.
    ASSERT_EQ(random->intCalls.size(), 1u);
    EXPECT_EQ(random->intCalls[0], std::make_pair(0, 2));
}

// Whatever the generator draws, the lists keep their promises.
TEST_F(AutogenerateTest, DrawsNeverLeaveTheThemesLists) {
    List everything;
    for (const auto& entry : Ingredient::All)
        everything.push_back(std::make_shared<Ingredient>(*entry));
    // The checks below mean little without a broad choice, so the test stops here if the catalogue
    // is too small.
    ASSERT_GT(everything.size(), 100u);
    for (int32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Takes the place of the fixture's fake until the next seed or TearDown. A fixed seed
        // makes a failing run repeatable, and the trace above names it.
        Random::Install(std::make_shared<XorShift128>(seed));
        const auto vegan = Generate(Themes::Vegan, everything, 12);
        // With the whole catalogue on offer no slot may stay empty, so twelve slots give exactly
        // twelve ingredients.
        EXPECT_EQ(vegan->Ingredients->size(), 12u);
        EXPECT_TRUE(vegan->IsVegan()) << Composition(*vegan);
        const auto dessert = Generate(Themes::Dessert, everything, 12);
        for (const auto& ingredient : *dessert->Ingredients) {
            // Dessert slots are filled from fruits and others, so a vegetable, a spice or meat in
            // the dish means that a draw used the wrong list.
            EXPECT_TRUE(ingredient->Category == IngredientCat::Fruit ||
                        ingredient->Category == IngredientCat::Other)
                << Composition(*dessert);
        }
        for (Themes theme : {Themes::Fish, Themes::Meat}) {
            const auto dish = Generate(theme, everything, 12);
            // The theme's key ingredient is placed first, so the front entry shows what was drawn
            // from the key set.
            const I first = dish->Ingredients->front()->Type;
            EXPECT_TRUE(first != I::FishBone && first != I::Bones && first != I::Eye) << Composition(*dish);
            // Starts at 1 because the key ingredient itself may be meat; the remaining slots must
            // not add a second one.
            for (size_t i = 1; i < dish->Ingredients->size(); ++i)
                EXPECT_NE((*dish->Ingredients)[i]->Category, IngredientCat::Meat) << Composition(*dish);
        }
    }
}

// The patterns make dishes that keep their theme's rule when the stock offers what the theme needs (a
// curry needs five slots for its four spices and a main). The rules are not checked on generation, so
// a poorer stock can miss them: an egg dish whose drawn other outweighs the two eggs is no egg dish.
TEST_F(AutogenerateTest, FromAFullStockEveryThemesDishKeepsItsThemesRule) {
    // No script is set here, so each draw takes the first candidate in catalogue order and the
    // dishes are the same on every run. The slot counts bring the variation.
    List everything;
    for (const auto& entry : Ingredient::All)
        everything.push_back(std::make_shared<Ingredient>(*entry));
    for (Themes theme : AllThemes) {
        for (double slots : {5.0, 8.0, 12.0}) {
            const auto dish = Generate(theme, everything, slots);
            // Tests the finished dish, after its portions were fitted to the weight window, since
            // that step can shift the proportions a rule looks at.
            EXPECT_TRUE(dish->CheckTheme())
                << ToString(theme) << " with " << slots << " slots: " << Composition(*dish);
        }
    }
}

}  // namespace
