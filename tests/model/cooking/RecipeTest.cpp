/*
 * Pins down how a recipe is stored, copied, identified, built from a dish name and imported from
 * text. Records are lists of positional slots with nested research and ingredient records, so the
 * tests compare against a record written by hand as well as reading back what was written. Menu
 * entries are covered in two forms: a reduced record without the master's data, and a copy that
 * shares ingredients and research with its master through pointers. The import tests run on their
 * own fixture, because they need the ingredient catalogue and a slot limit in the game state.
 */
#include "model/cooking/Recipe.h"

#include <gtest/gtest.h>

#include "core/Conv.h"
#include "model/progression/Upgrades.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"

namespace {

using I = ::Ingredients;

// The nested text comes from Research itself, so these tests check which slot it sits in and not
// its inner layout.
std::string ResearchRecord(int level, bool active, double time, int nextAt) {
    Research research;
    research.Level = level;
    research.IsActive = active;
    research.CurrentTime = time;
    research.NextAt = nextAt;
    return research.Serialize();
}

std::string IngredientRecord(I type, double count) {
    return Ingredient(type, count).Serialize();
}

// A record with a different value in every slot, written field by field as the format specifies, so a
// field read from or written to the wrong slot shows.
std::string HandWrittenRecord() {
    // The two researches differ in level, activity, time and target, and the two themes and two
    // bonuses differ as well, so swapping a pair cannot go unnoticed. The secondary theme, the
    // bonuses and the id come last, which is what lets shorter records leave them out.
    return Conv::CreateSeriazableB64String(
        "Recipe", {"Spring soup", "14", ResearchRecord(12, true, 1500.25, 20),
                   ListText(IngredientRecord(I::Egg, 5) + "&" + IngredientRecord(I::Salt, 2.5)), "dish_07",
                   ResearchRecord(3, false, 20, 0), static_cast<int>(Themes::Fish), "123.45", "77", "9512.3",
                   "1", "250.5", "33.3", static_cast<int>(Themes::Spicy), "4.5", "6.25", 42});
}

TEST(RecipeTest, ReadsEveryFieldFromItsSlot) {
    Recipe recipe(HandWrittenRecord());
    EXPECT_EQ(recipe.Name, "Spring soup");
    EXPECT_EQ(recipe.Secrets, 14);
    EXPECT_EQ(recipe.QualityResearch->Level, 12);
    EXPECT_TRUE(recipe.QualityResearch->IsActive);
    EXPECT_EQ(recipe.QualityResearch->CurrentTime, 1500.25);
    EXPECT_EQ(recipe.QualityResearch->NextAt, 20);
    ASSERT_EQ(recipe.Ingredients->size(), 2u);
    EXPECT_EQ((*recipe.Ingredients)[0]->Type, I::Egg);
    EXPECT_EQ((*recipe.Ingredients)[0]->Count, 5);
    EXPECT_EQ((*recipe.Ingredients)[1]->Type, I::Salt);
    EXPECT_EQ((*recipe.Ingredients)[1]->Count, 2.5);
    EXPECT_EQ(recipe.Image, "dish_07");
    EXPECT_EQ(recipe.SpeedResearch->Level, 3);
    EXPECT_FALSE(recipe.SpeedResearch->IsActive);
    EXPECT_EQ(recipe.Theme, Themes::Fish);
    EXPECT_EQ(recipe.SellPrice, 123.45);
    EXPECT_EQ(recipe.TotalSales, 77);
    EXPECT_EQ(recipe.Turnover, 9512.3);
    EXPECT_TRUE(recipe.IsSelling);
    EXPECT_EQ(recipe.CurrentSellTime, 250.5);
    EXPECT_EQ(recipe.CurrentSalaryTimer, 33.3);
    EXPECT_EQ(recipe.ThemeSecondary, Themes::Spicy);
    EXPECT_EQ(recipe.CombiBonus, 4.5);
    EXPECT_EQ(recipe.TasteBonus, 6.25);
    EXPECT_EQ(recipe.Id2, 42);
    // Not in the record: the defaults of a new recipe.
    EXPECT_EQ(recipe.Popularity, 0);
    // A new recipe takes 10000 ms per sale, and reading a record must leave that in place because
    // no slot carries it.
    EXPECT_EQ(recipe.TotalSellTimeMs, 10000);
    EXPECT_EQ(recipe.MenuCount, 0);
}

TEST(RecipeTest, WritesTheRecordItRead) {
    const std::string record = HandWrittenRecord();
    Recipe recipe(record);
    EXPECT_EQ(recipe.Serialize(), record);
    // False is the full form, the same as calling without an argument; true gives the reduced menu
    // form.
    EXPECT_EQ(recipe.Serialize(false), record);
    Recipe again(recipe.Serialize());
    EXPECT_EQ(again.Serialize(), record);
}

// The two ties are needed together: rounding halves up would turn 2.5 into 3, and cutting off the
// fraction would turn 3.5 into 3. Empty or unreadable text counts as 0.
TEST(RecipeTest, SecretsAreReadAsWholeNumbersHalvesToEven) {
    const struct {
        const char* written;
        double read;
    } cases[] = {{"2.5", 2}, {"3.5", 4}, {"2.49", 2}, {"7", 7}, {"", 0}, {"x", 0}};
    for (const auto& c : cases) {
        Recipe recipe(Conv::CreateSeriazableB64String("Recipe", {"r", c.written}));
        EXPECT_EQ(recipe.Secrets, c.read) << c.written;
    }
}

// The bonuses are won in contests and never taken away: one below 0 is none the game makes.
TEST(RecipeTest, BonusesBelowZeroReadAsZero) {
    const struct {
        const char* written;
        double read;
    } cases[] = {{"-1E+308", 0}, {"-0.5", 0}, {"", 0}, {"0.3", 0.3}, {"1E+308", 1e308}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // The empty strings fill the slots before the bonuses, so the two written values land in
        // slots fifteen and sixteen. The id after them is left out.
        const std::string record = Conv::CreateSeriazableB64String(
            "Recipe", {"r", "", "", "", "", "", "", "", "", "", "", "", "", "", c.written, c.written});
        Recipe recipe(record);
        EXPECT_EQ(recipe.CombiBonus.Value(), c.read);
        EXPECT_EQ(recipe.TasteBonus.Value(), c.read);
    }
}

TEST(RecipeTest, OlderRecordsWithoutTheLaterFieldsLoad) {
    // A record of 13 fields, written before the secondary theme, the bonuses and the id existed.
    const std::string record = Conv::CreateSeriazableB64String(
        "Recipe",
        {"Old stew", "3", ResearchRecord(4, false, 0, 0), IngredientRecord(I::Beef, 2), "dish_45",
         ResearchRecord(1, false, 0, 0), static_cast<int>(Themes::Meat), "10", "5", "50", "1", "", ""});
    // The single ingredient is passed without a list wrapper and must still be read as a list of
    // one.
    Recipe recipe(record);
    EXPECT_EQ(recipe.Name, "Old stew");
    EXPECT_EQ(recipe.Theme, Themes::Meat);
    EXPECT_EQ(recipe.ThemeSecondary, Themes::None);
    EXPECT_EQ(recipe.CombiBonus, 0);
    EXPECT_EQ(recipe.TasteBonus, 0);
    EXPECT_EQ(recipe.Id2, 0);
    EXPECT_EQ(recipe.Ingredients->size(), 1u);
}

TEST(RecipeTest, BadRecordGivesAnEmptyRecipe) {
    // Has to exist before the recipe is constructed, since the message is logged while the
    // constructor reads the record.
    LogCapture log;
    Recipe recipe("%%%");
    EXPECT_EQ(recipe.Name, "");
    EXPECT_TRUE(recipe.Ingredients->empty());
    EXPECT_EQ(recipe.Theme, Themes::None);
    EXPECT_EQ(recipe.TotalSellTimeMs, 10000);
    // Callers dereference both researches without a check, so a failed read must still leave
    // objects behind and not null pointers.
    ASSERT_NE(recipe.QualityResearch, nullptr);
    ASSERT_NE(recipe.SpeedResearch, nullptr);
    EXPECT_TRUE(log.Contains("failed to convert: "));
}

TEST(RecipeTest, EmptyIngredientItemsAreSkipped) {
    // Splitting at '&' yields four pieces, of which just the second holds a record. The empty ones
    // must not become default ingredients.
    const ListText ingredients("&" + IngredientRecord(I::Rice, 2) + "&&");
    Recipe recipe(Conv::CreateSeriazableB64String("Recipe", {"r", "", "", ingredients}));
    ASSERT_EQ(recipe.Ingredients->size(), 1u);
    EXPECT_EQ((*recipe.Ingredients)[0]->Type, I::Rice);
}

// The menu-entry form as it is defined: written, read back, stripped of what the master supplies, and
// written again in full.
std::string MenuFormByDefinition(Recipe& recipe) {
    // Going through a full record gives the copy its own ingredient list, so the clear further
    // down cannot empty the list of the recipe passed in.
    Recipe copy(recipe.Serialize());
    copy.Secrets = 0;
    copy.TasteBonus = 0;
    copy.CombiBonus = 0;
    copy.QualityResearch = std::make_shared<Research>();
    copy.SpeedResearch = std::make_shared<Research>();
    copy.Image = "";
    copy.Ingredients->clear();
    return copy.Serialize();
}

TEST(RecipeTest, MenuFormKeepsOnlyTheEntrysOwnState) {
    Recipe master(HandWrittenRecord());
    // Compared with the definition above, so a field added to the reduced form has to be handled
    // in both places.
    const std::string menuRecord = master.Serialize(true);
    EXPECT_EQ(menuRecord, MenuFormByDefinition(master));

    Recipe entry(menuRecord);
    EXPECT_TRUE(entry.Ingredients->empty());
    EXPECT_EQ(entry.Image, "");
    EXPECT_EQ(entry.Secrets, 0);
    EXPECT_EQ(entry.CombiBonus, 0);
    EXPECT_EQ(entry.TasteBonus, 0);
    EXPECT_EQ(entry.QualityResearch->Level, 0);
    EXPECT_FALSE(entry.QualityResearch->IsActive);
    EXPECT_EQ(entry.SpeedResearch->Level, 0);
    EXPECT_EQ(entry.Name, master.Name);
    EXPECT_EQ(entry.Id2, master.Id2);
    EXPECT_EQ(entry.Theme, master.Theme);
    EXPECT_EQ(entry.ThemeSecondary, master.ThemeSecondary);
    EXPECT_EQ(entry.SellPrice, master.SellPrice);
    EXPECT_EQ(entry.TotalSales, master.TotalSales);
    EXPECT_EQ(entry.Turnover, master.Turnover);
    EXPECT_EQ(entry.IsSelling, master.IsSelling);
    EXPECT_EQ(entry.CurrentSellTime, master.CurrentSellTime);
    // What follows compares with the hand-written record, not with an earlier Serialize, so damage
    // done by the reduced write cannot hide on both sides.
    EXPECT_EQ(entry.CurrentSalaryTimer, master.CurrentSalaryTimer);
    // Writing the menu form leaves the recipe itself alone.
    EXPECT_EQ(master.Serialize(), HandWrittenRecord());
}

TEST(RecipeTest, MenuListIsTheEntriesMenuFormsJoined) {
    auto first = std::make_shared<Recipe>(HandWrittenRecord());
    auto second = std::make_shared<Recipe>();
    second->Name = "Tea";
    second->Id2 = 3;
    // The separator stands between entries and nowhere else: no entry gives empty text, and one
    // entry gives its record without a trailing '&'.
    EXPECT_EQ(Conv::RestaurantMenuToString({}), "");
    EXPECT_EQ(Conv::RestaurantMenuToString({first}), first->Serialize(true));
    EXPECT_EQ(Conv::RestaurantMenuToString({first, second}),
              first->Serialize(true) + "&" + second->Serialize(true));
}

TEST(RecipeTest, MenuCopySharesIngredientsAndResearchButSellsOnItsOwn) {
    Recipe master(HandWrittenRecord());
    const auto copy = master.CopyForRestaurant();
    // These compare pointers, not contents: menu copy and master must hold the same list and the
    // same research objects.
    EXPECT_EQ(copy->Ingredients, master.Ingredients);
    EXPECT_EQ(copy->QualityResearch, master.QualityResearch);
    EXPECT_EQ(copy->SpeedResearch, master.SpeedResearch);
    EXPECT_EQ(copy->Name, master.Name);
    EXPECT_EQ(copy->Secrets, master.Secrets);
    EXPECT_EQ(copy->Image, master.Image);
    EXPECT_EQ(copy->Theme, master.Theme);
    EXPECT_EQ(copy->ThemeSecondary, master.ThemeSecondary);
    EXPECT_EQ(copy->SellPrice, master.SellPrice);
    EXPECT_EQ(copy->TotalSales, master.TotalSales);
    EXPECT_EQ(copy->Turnover, master.Turnover);
    EXPECT_EQ(copy->TasteBonus, master.TasteBonus);
    EXPECT_EQ(copy->CombiBonus, master.CombiBonus);
    EXPECT_EQ(copy->Id2, master.Id2);
    // The master is selling and 250.5 into a sale. The copy starts idle with its timer at 0, while
    // price, sales count and turnover are taken over.
    EXPECT_FALSE(copy->IsSelling);
    EXPECT_EQ(copy->CurrentSellTime, 0);
    EXPECT_EQ(copy->Popularity, 0);
    EXPECT_EQ(copy->TotalSellTimeMs, 10000);

    // Changes made through the master must reach the copy: its two ingredients become three, and
    // it sees level 30. The price is a plain value, so the change below stays with the copy.
    master.Ingredients->push_back(std::make_shared<Ingredient>(I::Milk, 1));
    master.QualityResearch->Level = 30;
    EXPECT_EQ(copy->Ingredients->size(), 3u);
    EXPECT_EQ(copy->QualityResearch->Level, 30);
    copy->SellPrice = 999;
    EXPECT_EQ(master.SellPrice, 123.45);
}

TEST(RecipeTest, ReadingAMenuCopyDoesNotTouchItsMastersIngredients) {
    Recipe master(HandWrittenRecord());
    const auto copy = master.CopyForRestaurant();
    // The reduced record has no ingredients. Reading has to install a new list; emptying the
    // current one in place would also remove the master's two ingredients, because the copy shares
    // that list.
    copy->Deserialize(master.Serialize(true));
    EXPECT_EQ(master.Ingredients->size(), 2u);
    EXPECT_NE(copy->Ingredients, master.Ingredients);
}

TEST(RecipeTest, IdIsTheNumberOnceSetElseTheOldId) {
    Recipe recipe;
    recipe.Name = "Toast";
    auto bread = std::make_shared<Ingredient>(I::Flour, 2);
    bread->Name = "Flour";
    auto butter = std::make_shared<Ingredient>(I::Butter, 0.5);
    butter->Name = "Butter";
    recipe.Ingredients->push_back(bread);
    recipe.Ingredients->push_back(butter);

    // The old id is the recipe name followed by each ingredient's name and count in list order.
    // Whole counts have no decimals, so 2 stays "2" while 0.5 keeps its fraction.
    EXPECT_EQ(recipe.OldId(), "ToastFlour2Butter0.5");
    EXPECT_EQ(recipe.Id(), "ToastFlour2Butter0.5");
    recipe.Id2 = 17;
    EXPECT_EQ(recipe.Id(), "17");
    EXPECT_EQ(recipe.OldId(), "ToastFlour2Butter0.5");
    // A number below zero counts as not set, just like the 0 of a new recipe, and the old id is
    // used again.
    recipe.Id2 = -1;
    EXPECT_EQ(recipe.Id(), "ToastFlour2Butter0.5");
}

TEST(RecipeTest, InitialHoldsTheTwoStartingRecipes) {
    const auto recipes = Recipe::Initial();
    ASSERT_EQ(recipes.size(), 2u);
    const struct {
        const char* name;
        Themes theme;
        const char* image;
        std::vector<std::pair<I, double>> portions;
    } expected[] = {
        {"Eggs sunny side up",
         Themes::Egg,
         "dish_31",
         {{I::Egg, 5}, {I::Salt, 3}, {I::Pepper, 3}, {I::Oil, 1}}},
        {"Rice pudding",
         Themes::Rice,
         "dish_11",
         {{I::Rice, 2}, {I::Sugar, 2}, {I::Vanilla, 1}, {I::Milk, 5}}},
    };
    for (size_t r = 0; r < recipes.size(); ++r) {
        const Recipe& recipe = *recipes[r];
        EXPECT_EQ(recipe.Name, expected[r].name);
        EXPECT_EQ(recipe.Theme, expected[r].theme);
        EXPECT_EQ(recipe.ThemeSecondary, Themes::None);
        EXPECT_EQ(recipe.Image, expected[r].image);
        EXPECT_EQ(recipe.Secrets, 0);
        EXPECT_EQ(recipe.Id2, 0);
        // Stops the test when the sizes differ, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(recipe.Ingredients->size(), expected[r].portions.size());
        for (size_t i = 0; i < expected[r].portions.size(); ++i) {
            const Ingredient& ingredient = *(*recipe.Ingredients)[i];
            EXPECT_EQ(ingredient.Type, expected[r].portions[i].first);
            EXPECT_EQ(ingredient.Count, expected[r].portions[i].second);
            EXPECT_EQ(ingredient.Quality, 20);
            EXPECT_EQ(ingredient.Fresh, 20);
        }
    }
    // Each starting recipe needs its own list, or editing one dish would change the other.
    EXPECT_NE(recipes[0]->Ingredients, recipes[1]->Ingredients);
}

TEST(RecipeTest, SignatureDishesAreBuiltFromTheirRow) {
    const auto pizza = Recipe::GetRecipeFromName("Pizza");
    EXPECT_EQ(pizza->Name, "Pizza");
    EXPECT_EQ(pizza->Theme, Themes::Flour);
    EXPECT_EQ(pizza->ThemeSecondary, Themes::None);
    EXPECT_EQ(pizza->Image, "dish_21");
    EXPECT_EQ(pizza->Secrets, 17);
    ASSERT_EQ(pizza->Ingredients->size(), 9u);
    EXPECT_EQ(pizza->Ingredients->front()->Type, I::Flour);
    EXPECT_EQ(pizza->Ingredients->front()->Count, 1.5);
    // The dish has one quality and freshness that its ingredients take over, here 65 for both,
    // unless an ingredient brings its own.
    EXPECT_EQ(pizza->Ingredients->front()->Quality, 65);
    EXPECT_EQ(pizza->Ingredients->front()->Fresh, 65);
    EXPECT_EQ(pizza->Ingredients->back()->Type, I::Basil);

    const auto hell = Recipe::GetRecipeFromName("Fiery Hell's Soup");
    EXPECT_EQ(hell->Secrets, 66);
    ASSERT_EQ(hell->Ingredients->size(), 10u);
    EXPECT_EQ(hell->Ingredients->back()->Type, I::RedPepper);
    EXPECT_EQ(hell->Ingredients->back()->Count, 20);
}

TEST(RecipeTest, SignatureDishIngredientsMayCarryTheirOwnQualityOrFreshness) {
    // Positions count from 0. In White Rice the water has 30 and 30 while the rice lowers its
    // quality to 25; in Shrimp Curry the onion raises freshness to 75 and the bell pepper stays at
    // 57 for both.
    const struct {
        const char* dish;
        size_t position;
        I type;
        double quality;
        double fresh;
    } cases[] = {
        {"White Rice", 0, I::Rice, 25, 30},         {"White Rice", 1, I::Water, 30, 30},
        {"Chili Soup", 9, I::Pepper, 52, 55},       {"Shrimp Curry", 2, I::Onion, 57, 75},
        {"Shrimp Curry", 5, I::BellPepper, 57, 57}, {"Fruit Rice Pudding", 0, I::Rice, 82, 85},
    };
    for (const auto& c : cases) {
        const auto dish = Recipe::GetRecipeFromName(c.dish);
        // Guards the index below, which would read past the end if a dish had fewer ingredients.
        ASSERT_GT(dish->Ingredients->size(), c.position) << c.dish;
        const Ingredient& ingredient = *(*dish->Ingredients)[c.position];
        EXPECT_EQ(ingredient.Type, c.type) << c.dish;
        EXPECT_EQ(ingredient.Quality, c.quality) << c.dish << " " << c.position;
        EXPECT_EQ(ingredient.Fresh, c.fresh) << c.dish << " " << c.position;
    }
}

TEST(RecipeTest, UnknownDishNamesGiveEmptyRecipesCarryingTheName) {
    // The lookup is exact: a small first letter or a trailing space is already a miss. A miss
    // gives a usable recipe and not a null pointer.
    for (const char* name : {"pizza", "", "Pizza "}) {
        const auto recipe = Recipe::GetRecipeFromName(name);
        EXPECT_EQ(recipe->Name, name);
        EXPECT_TRUE(recipe->Ingredients->empty());
        EXPECT_EQ(recipe->Theme, Themes::None);
        EXPECT_EQ(recipe->Secrets, 0);
        EXPECT_EQ(recipe->Image, "");
    }
}

TEST(RecipeTest, EverySignatureDishIsANewObject) {
    const auto first = Recipe::GetRecipeFromName("Lobster");
    const auto second = Recipe::GetRecipeFromName("Lobster");
    EXPECT_NE(first, second);
    EXPECT_NE(first->Ingredients, second->Ingredients);
    // New lists alone are not enough. The ingredients are held by pointer too, so they must be
    // separate objects for a changed count to stay in one dish.
    EXPECT_NE(first->Ingredients->front(), second->Ingredients->front());
    first->Ingredients->front()->Count = 9;
    EXPECT_EQ(second->Ingredients->front()->Count, 3);
}

TEST(RecipeTest, InitSetsQualityAndFreshnessOfEveryIngredient) {
    // This dish has an ingredient with its own freshness, so the test also shows that Init
    // overwrites such values.
    auto recipe = Recipe::GetRecipeFromName("Shrimp Curry");
    recipe->Init(60, 45);
    for (const auto& ingredient : *recipe->Ingredients) {
        EXPECT_EQ(ingredient->Quality, 60);
        EXPECT_EQ(ingredient->Fresh, 45);
    }
}

TEST(RecipeTest, ToStringNamesLevelsAndThemes) {
    // The secrets are 14, the quality research is at level 12 and the speed research at level 3,
    // so exchanged levels would show in the text.
    Recipe recipe(HandWrittenRecord());
    EXPECT_EQ(recipe.ToString(),
              "Spring soup, Secrets: 14, ResearchLevel: 12, LevelSpeed: 3, Theme:Fish - Spicy");
}

// The recipe import: a text from outside, read whole or not at all.
class RecipeImportTest : public testing::Test {
protected:
    // Fills the static ingredient catalogue that imported ingredients take their name and quality
    // from. It outlives a single test, so TearDown empties it again for the tests that follow.
    void SetUp() override { Ingredient::InitAll(20, 20); }
    void TearDown() override { Ingredient::All.clear(); }

    // The import into a recipe that already holds something, so that a partial change would show.
    static Recipe Imported(const std::string& text, double slots = 4) {
        // The slot limit is read from the game state and must be set before the import. It stays
        // there until the next call sets its own.
        App::State->Upgrades->MaxIngredients = slots;
        Recipe recipe;
        recipe.Name = "Before";
        recipe.Theme = Themes::Rice;
        recipe.Image = "dish_11";
        recipe.InitFromExportString(text);
        return recipe;
    }

    ScopedGame game;
};

std::vector<std::pair<I, double>> Portions(const Recipe& recipe) {
    // Flattens the list into kind and count pairs, so one comparison covers kinds, amounts, order
    // and length.
    std::vector<std::pair<I, double>> portions;
    for (const auto& ingredient : *recipe.Ingredients)
        portions.emplace_back(ingredient->Type, ingredient->Count.Value());
    return portions;
}

TEST_F(RecipeImportTest, ReadsNameThemesPictureAndIngredients) {
    // The text has five parts split at '-': name, theme, secondary theme, picture, and ingredients
    // as kind:count split at ';'. The odd spellings "dessert", "FRUIT" and "egg" show that letter
    // case does not matter for themes and kinds.
    Recipe recipe = Imported("Pancake-dessert-FRUIT-dish_02-Flour:2;egg:1;Milk:0.5", 2);
    EXPECT_EQ(recipe.Name, "Pancake");
    EXPECT_EQ(recipe.Theme, Themes::Dessert);
    EXPECT_EQ(recipe.ThemeSecondary, Themes::Fruit);
    EXPECT_EQ(recipe.Image, "dish_02");
    // Two slots: the milk is read but not added.
    EXPECT_EQ(Portions(recipe), (std::vector<std::pair<I, double>>{{I::Flour, 2}, {I::Egg, 1}}));
    EXPECT_EQ((*recipe.Ingredients)[0]->Quality, 20);
    EXPECT_EQ((*recipe.Ingredients)[0]->Name, "Flour") << "catalogue values";
}

TEST_F(RecipeImportTest, ItemsOfOneKindAreMergedAndCapped) {
    // Egg adds up to 40 and is cut to its limit of 25, salt goes from 80 to 50 and saffron from
    // 1e300 to 4. A merged item keeps the place of its first appearance, so egg stays in front.
    Recipe recipe = Imported("Stew-Egg-None-dish_31-Egg:20;Salt:80;Egg:20;Saffron:1e300");
    EXPECT_EQ(Portions(recipe),
              (std::vector<std::pair<I, double>>{{I::Egg, 25}, {I::Salt, 50}, {I::Saffron, 4}}));
}

TEST_F(RecipeImportTest, ATextThatCannotBeReadWholeChangesNothing) {
    // The groups are: too few parts, an unknown theme in either place, an unknown ingredient, a
    // missing or unreadable count, and a count that is zero, negative or not finite. 1e400 belongs
    // to the last group because it exceeds the range of a double. Several entries begin with a
    // valid "Egg:1", so an import that applied items while still reading would leave a trace.
    const char* refused[] = {
        "Only name and theme-Egg",
        "Four-Egg-None-dish_31",
        "Soup-Soup-None-dish_31-Egg:1",
        "Soup-Egg-Sauce-dish_31-Egg:1",
        "Soup-Egg-None-dish_31-Egg:1;Unicorn:2",
        "Soup-Egg-None-dish_31-Egg:1;Salt",
        "Soup-Egg-None-dish_31-Egg:1;",
        "Soup-Egg-None-dish_31-Egg:x",
        "Soup-Egg-None-dish_31-Egg:0",
        "Soup-Egg-None-dish_31-Egg:-2",
        "Soup-Egg-None-dish_31-Egg:Infinity",
        "Soup-Egg-None-dish_31-Egg:NaN",
        "Soup-Egg-None-dish_31-Egg:1e400",
        // A name or picture that a record or a resource path cannot hold as it is.
        "Soup;2;3-Egg-None-dish_31-Egg:1",
        "Soup-Egg-None-../../../etc/passwd-Egg:1",
        "Soup-Egg-None-..-Egg:1",
        "Soup-Egg-None-dish;31-Egg:1",
        // A name with a control character: a line break, a tab, DEL, and NEL (C1) in UTF-8.
        "Sou\np-Egg-None-dish_31-Egg:1",
        "Soup\t-Egg-None-dish_31-Egg:1",
        "So\x7Fup-Egg-None-dish_31-Egg:1",
        "Soup\xC2\x85-Egg-None-dish_31-Egg:1",
    };
    // An empty text is refused as well, so this is the record of the untouched recipe. The
    // separate check of the name keeps the comparison from passing if both imports had changed the
    // recipe alike.
    const std::string before = Imported("").Serialize();
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        // The message is shared state. Left over from the case before, it would satisfy the check
        // at the end of the loop even if this import reported nothing.
        UiMain::PendingToast.clear();
        // A new capture per case keeps the log of one text from answering for another.
        LogCapture log;
        Recipe recipe = Imported(text);
        EXPECT_EQ(recipe.Serialize(), before);
        EXPECT_EQ(recipe.Name, "Before");
        EXPECT_TRUE(log.Contains(std::string("Failed to import recipe: ") + text));
        EXPECT_EQ(UiMain::PendingToast, "Failed import the recipe!");
    }
}

TEST_F(RecipeImportTest, TheNameKeepsTheEditorsFortyCharacters) {
    struct Case {
        const char* name;
        std::string imported;
        std::string kept;
    };
    const std::string forty(40, 'a');
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string pizza = "\xF0\x9F\x8D\x95";
    // The std::string fill constructor repeats a single char, so characters of several bytes need
    // this helper.
    auto Times = [](const std::string& text, int count) {
        std::string all;
        for (int i = 0; i < count; ++i)
            all += text;
        return all;
    };
    // 45 characters make 90 bytes, of which the first 80 are the forty that may stay.
    std::string accented;
    for (int i = 0; i < 45; ++i)
        accented += "\xC3\xA9";  // é, two bytes each
    // The limit counts characters, not bytes. "Ann" leaves room for 37 replacement characters, and
    // "Jos" plus one replacement leaves room for 36 letters. Both bytes of the overlong form are
    // replaced one by one, so 38 letters follow. A four-byte character in place forty is kept
    // whole and the next one dropped.
    const Case cases[] = {
        {"forty", forty, forty},
        {"a thousand", std::string(1000, 'a'), forty},
        {"two-byte characters", accented, accented.substr(0, 80)},
        {"letters of other scripts", "\xE4\xB8\xAD " + std::string(45, 'b'),
         "\xE4\xB8\xAD " + std::string(38, 'b')},
        // Bytes that are not UTF-8 become U+FFFD before the forty are counted.
        {"lone continuation bytes", "Ann" + std::string(40000, '\x80'), "Ann" + Times(fffd, 37)},
        {"a sequence cut short", "Jos\xC3" + std::string(40, 'e'), "Jos" + fffd + std::string(36, 'e')},
        {"an overlong form", "\xC0\xAF" + std::string(40, 'o'), fffd + fffd + std::string(38, 'o')},
        {"a four-byte character as the fortieth", std::string(39, 'a') + pizza + pizza,
         std::string(39, 'a') + pizza},
        // As the editor's name field takes a typed name.
        {"list separators", "Fish:&chips", "Fishchips"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rest of the text is valid, so a wrong result can only come from the name.
        Recipe recipe = Imported(c.imported + "-Egg-None-dish_31-Egg:1");
        EXPECT_EQ(recipe.Name, c.kept);
        EXPECT_EQ(recipe.Theme, Themes::Egg) << "the rest is read as usual";
        // Reading the saved record again shows that shortening never leaves a name the record
        // format would alter, such as half a character or a list separator.
        EXPECT_EQ(Recipe(recipe.Serialize()).Name, c.kept) << "the saved record keeps the name";
    }
}

TEST_F(RecipeImportTest, TheLogKeepsTheHeadOfALongText) {
    // Must be alive before the import, whose returned recipe is ignored here because the log line
    // alone matters.
    LogCapture log;
    // Three parts are too few, so the import fails and logs the text. "Soup-Egg-" has 9
    // characters, which with the 100000 that follow gives the 100009 expected in the message.
    const std::string text = "Soup-Egg-" + std::string(100000, 'x');
    Imported(text);
    ASSERT_EQ(log.lines.size(), 1u);
    // The line holds the start of the text, the wording around it and the full length, so its size
    // stays bounded however long the input is.
    EXPECT_LT(log.lines[0].size(), 400u);
    EXPECT_TRUE(log.Contains("(100009 characters)"));
}

}  // namespace
