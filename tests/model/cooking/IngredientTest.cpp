/*
 * Builds a small tab-separated catalogue and checks what ingredients take from it: values, prices,
 * saved records, texts, pictures, starting stock and rewards. Building fills the static list
 * Ingredient::All; an ingredient made from a type or a record then looks up its kind there, so the
 * catalogue has to exist first. The price multiplier, the game state, the installed resources and
 * the data folder variable are shared by the whole process. Tests that change them reset them at
 * their end, or later tests would see the change.
 */
#include "model/cooking/Ingredient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/App.h"
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "tests/support/FakeResources.h"
#include "tests/support/LogCapture.h"

namespace {

// Cells: name, category, sugar, carbs, protein, fat, salty, sweet, spicy, sour, bitter, taste, price of
// 100 g, portion grams.
const char* const kCatalogue =
    "Name\tCategory\tSugar\tCarbs\tProtein\tFat\tSalty\tSweet\tSpicy\tSour\tBitter\tTaste\tCost\tWeight\r\n"
    "units\r\n"
    "apple\tfruit\t12.5\t14\t0.3\t0.2\t0\t30\t0\t12\t0\t12.5\t2\t150\r\n"
    "Salt\tSpice\t0\t0\t0\t0\t100\t0\t0\t0\t0\t120\t0.1\t2\r\n"
    "\r\n"
    "\tOther\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\n"
    "Dragonfruit\tFruit\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1\r\n"
    "Egg\tOther\t1\t1\t13\r\n"
    "SALT\tSpice\t0\t0\t0\t0\t50\t0\t0\t0\t0\t60\t0.2\t4\r\n"
    "Water\tOther\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0.01\t200\textra\tcells\r\n"
    "Saffron\tSpice\t0\t65\t11\t6\t0\t10\t0\t0\t20\t300\t700\t0.1\r\n"
    "Yeast\tNoSuchCategory\t0\t41\t40\t8\t0\t0\t0\t10\t10\t30\t5\t7\r\n";

// Each test gets a newly built catalogue at quality and freshness 20, where the purchase price
// equals the base portion price. Tests may therefore change or erase entries without affecting one
// another.
class IngredientTest : public testing::Test {
protected:
    void SetUp() override {
        // The multiplier goes into the prices stored while the catalogue is built, so it has to be
        // set before the build.
        App::BuyCostMulti = 1;
        Ingredient::InitAllFromText(kCatalogue, 20, 20);
    }
    void TearDown() override {
        Ingredient::All.clear();
        App::BuyCostMulti = 1;
    }
};

// Returns the catalogue object itself, not a copy, so changes through it reach Ingredient::All. A
// missing kind fails the test but still yields a blank ingredient, which lets callers dereference
// the result without crashing.
std::shared_ptr<Ingredient> Entry(Ingredients type) {
    std::shared_ptr<Ingredient> entry = Ingredient::FindInCatalogue(type);
    EXPECT_TRUE(entry) << ToString(type);
    return entry ? entry : std::make_shared<Ingredient>();
}

}  // namespace

TEST_F(IngredientTest, CatalogueReadsOneEntryPerNamedLineInLineOrder) {
    // Salt and SALT both stay, at indexes 1 and 3: the build does not merge duplicates, the
    // lookups choose between them.
    std::vector<std::string> names;
    for (const auto& entry : Ingredient::All)
        names.push_back(entry->Name);
    // The blank line, the line without a name and the unknown name give no entry.
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Salt", "Egg", "SALT", "Water", "Saffron", "Yeast"}));

    Ingredient& apple = *Ingredient::All[0];
    // The file spells this name in lower case. The type is still found, Name keeps the file's
    // spelling, and Image takes the spelling of the enum member.
    EXPECT_EQ(apple.Type, Ingredients::Apple);
    EXPECT_EQ(apple.Image, "Apple");
    EXPECT_EQ(apple.Category, IngredientCat::Fruit);
    EXPECT_EQ(apple.Sugar, 0) << "a decimal in a whole-number cell reads 0";
    EXPECT_EQ(apple.Carbs, 14);
    EXPECT_DOUBLE_EQ(apple.Protein.Value(), 0.3);
    EXPECT_DOUBLE_EQ(apple.taste.Value(), 12.5);
    EXPECT_DOUBLE_EQ(apple.Cost100Gram.Value(), 2);
    EXPECT_DOUBLE_EQ(apple.WeightGram.Value(), 150);

    EXPECT_EQ(Entry(Ingredients::Yeast)->Category, IngredientCat::Fruit)
        << "an unknown category keeps the default";
    EXPECT_DOUBLE_EQ(Entry(Ingredients::Water)->WeightGram.Value(), 200)
        << "cells after the last column are ignored";
}

TEST_F(IngredientTest, AShortLineLeavesTheMissingValuesAtZero) {
    // Egg's line ends after the protein cell, so fat and what follows have no text to read.
    Ingredient& egg = *Entry(Ingredients::Egg);
    EXPECT_DOUBLE_EQ(egg.Protein.Value(), 13);
    EXPECT_EQ(egg.Fat, 0);
    EXPECT_EQ(egg.taste, 0);
    EXPECT_EQ(egg.Cost100Gram, 0);
    EXPECT_EQ(egg.WeightGram, 0);
    // With price and weight both 0, the fallback to the base portion price gives 0 as well.
    EXPECT_EQ(egg.BuyCost(), 0);
}

TEST_F(IngredientTest, LookupsUseTheFirstEntryOfAKind) {
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Salt), Ingredient::All[1]);
    Ingredient salt(Ingredients::Salt, 3);
    EXPECT_EQ(salt.Name, "Salt");
    // The later SALT line has a portion of 4 g, so 2 shows that the first line was used.
    EXPECT_DOUBLE_EQ(salt.WeightGram.Value(), 2);
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Tomato), nullptr);
}

// While a save is read, entries are found through an index of the catalogue: the first entry of a
// kind, as a search finds it, none for a kind it lacks (with the log line), and the new catalogue's entries once it
// is rebuilt meanwhile.
TEST_F(IngredientTest, TheIndexOfASaveBeingReadFindsWhatASearchFinds) {
    LogCapture log;
    // Lookups by the constructors below go through the index for as long as this object lives.
    const Ingredient::CatalogueIndex index;
    {
        const Ingredient::CatalogueIndex inner;  // scopes nest
        EXPECT_DOUBLE_EQ(Ingredient(Ingredients::Salt, 1).WeightGram.Value(), 2) << "the first Salt line";
    }
    // The inner scope has ended here, and its end must not switch off the outer index.
    EXPECT_EQ(Ingredient(Ingredients::Salt, 1).Name, "Salt");
    EXPECT_EQ(Ingredient(Ingredients::Tomato, 1).Name, "");
    EXPECT_TRUE(log.Contains("Tomato not available!"));
    // A save can hold a number outside the enum. It must count as not found, and the log shows the
    // bare number because there is no name for it.
    EXPECT_EQ(Ingredient(static_cast<Ingredients>(5000), 1).Name, "");
    EXPECT_TRUE(log.Contains("5000 not available!"));

    // The rebuild happens while the index is alive. An index still pointing at the old entries
    // would give Salt's former 2 g instead of 9 and would still find Apple.
    Ingredient::InitAllFromText(
        "Name\tCategory\r\nunits\r\nSalt\tSpice\t0\t0\t0\t0\t1\t0\t0\t0\t0\t1\t1\t9\r\n", 20, 20);
    EXPECT_DOUBLE_EQ(Ingredient(Ingredients::Salt, 1).WeightGram.Value(), 9);
    EXPECT_EQ(Ingredient(Ingredients::Apple, 1).Name, "");
}

TEST_F(IngredientTest, PricesFollowQualityFreshnessAndTheBuyCostMultiplier) {
    Ingredient& apple = *Entry(Ingredients::Apple);
    // 2 per 100 g, 150 g a portion.
    EXPECT_DOUBLE_EQ(apple.CostPortion().Value(), 3);
    // The purchase price is the portion price times (quality + freshness) / 40, so 20 and 20 give
    // a factor of 1.
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 3) << "at quality and freshness 20 the base portion price";

    // Freshness comes first here and quality second, the reverse of InitAllFromText. The factor is
    // (60 + 40) / 40 = 2.5, and 3 * 2.5 = 7.5.
    apple.SetBuyCost(60, 40);
    EXPECT_DOUBLE_EQ(apple.Fresh.Value(), 60);
    EXPECT_DOUBLE_EQ(apple.Quality.Value(), 40);
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 7.5);
    apple.Count = 4;
    EXPECT_DOUBLE_EQ(apple.TotalCost().Value(), 30);

    // CostPortion reads the multiplier at each call, while the purchase price was fixed by
    // SetBuyCost above.
    App::BuyCostMulti = 2;
    EXPECT_DOUBLE_EQ(apple.CostPortion().Value(), 6);
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 7.5) << "the stored price keeps the multiplier of its pricing";

    // Here quality is the first argument. The multiplier is still 2, but it is in both sides of
    // the price comparison, so the ratio stays (40 + 60) / 40 = 2.5.
    Ingredient::InitAllFromText(kCatalogue, 40, 60);
    for (const auto& entry : Ingredient::All) {
        EXPECT_DOUBLE_EQ(entry->Quality.Value(), 40) << entry->Name;
        EXPECT_DOUBLE_EQ(entry->Fresh.Value(), 60) << entry->Name;
        EXPECT_DOUBLE_EQ(entry->buyCost.Value(), entry->CostPortion().Value() * 2.5) << entry->Name;
    }
}

TEST_F(IngredientTest, AnUnpricedOrZeroPricedIngredientCostsTheBasePortionPrice) {
    Ingredient apple(Ingredients::Apple, 2);
    // An ingredient made from a type does not take over the price stored in its catalogue entry; 0
    // means not priced yet.
    EXPECT_EQ(apple.buyCost, 0);
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 3);
    // The check for a zero price works on the value rounded to two decimals, so 0.004 falls back
    // to the base price while 0.01 below is kept.
    apple.buyCost = 0.004;  // rounds to 0.00
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 3);
    apple.buyCost = 0.01;
    EXPECT_DOUBLE_EQ(apple.BuyCost().Value(), 0.01);
}

TEST_F(IngredientTest, TheRecordKeepsTypeAndCountAndTheCatalogueTheRest) {
    Ingredient saffron(Ingredients::Saffron, 1.5);
    saffron.SetBuyCost(90, 80);
    // Price, quality, freshness and partners are set to values unlike the defaults, so the checks
    // after reading can tell that none of them was saved.
    saffron.Combinations = std::make_shared<CombinationList>(CombinationList{{Ingredients::Rice, 8}});
    std::string record = saffron.Serialize();
    std::string body;
    ASSERT_TRUE(Conv::FromBase64(record, body));
    // 164 is the enum number of Saffron. Renumbering Ingredients would change the meaning of
    // records already saved.
    EXPECT_EQ(body, "164;1.5;");

    Ingredient read(record);
    EXPECT_EQ(read.Type, Ingredients::Saffron);
    EXPECT_DOUBLE_EQ(read.Count.Value(), 1.5);
    EXPECT_EQ(read.Name, "Saffron");
    EXPECT_EQ(read.Category, IngredientCat::Spice);
    EXPECT_DOUBLE_EQ(read.taste.Value(), 300);
    EXPECT_DOUBLE_EQ(read.Quality.Value(), 20);
    EXPECT_DOUBLE_EQ(read.Fresh.Value(), 20);
    // The unsaved price comes back as 0, which is why BuyCost at the end equals the portion price.
    EXPECT_EQ(read.buyCost, 0);
    EXPECT_TRUE(read.Combinations->empty());
    EXPECT_DOUBLE_EQ(read.BuyCost().Value(), read.CostPortion().Value());
}

TEST_F(IngredientTest, ABadRecordOrAnUncataloguedTypeGivesAnEmptyIngredient) {
    struct Case {
        const char* what;
        std::string record;
        Ingredients type;
        double count;
        std::string image;
    };
    // The three cases fail at different points: the record cannot be decoded, the type is a real
    // member without an entry, or the number is no member at all. In the last case there is no
    // member name to use for the picture, so Image stays empty.
    const Case cases[] = {
        {"not Base64", "%%%", Ingredients::Apple, 0, "Apple"},
        {"type not in the catalogue", Conv::CreateSeriazableB64String("t", {74, CDouble(2)}),
         Ingredients::Tomato, 2, "Tomato"},
        {"number that names no member", Conv::CreateSeriazableB64String("t", {30, CDouble(1)}),
         static_cast<Ingredients>(30), 1, ""},
    };
    // An unreadable record leaves the type at Apple. With the apple entry still at index 0, that
    // case would find catalogue values and log nothing.
    Ingredient::All.erase(Ingredient::All.begin());  // no Apple either
    for (const Case& c : cases) {
        // A capture per case keeps a message of an earlier case from satisfying the check of a
        // later one.
        LogCapture log;
        Ingredient read(c.record);
        EXPECT_EQ(read.Type, c.type) << c.what;
        EXPECT_DOUBLE_EQ(read.Count.Value(), c.count) << c.what;
        EXPECT_EQ(read.Image, c.image) << c.what;
        EXPECT_EQ(read.Name, "") << c.what;
        EXPECT_EQ(read.Category, IngredientCat::Fruit) << c.what;
        EXPECT_EQ(read.WeightGram, 0) << c.what;
        EXPECT_DOUBLE_EQ(read.Quality.Value(), 20) << c.what;
        EXPECT_TRUE(log.Contains(" not available!")) << c.what;
    }
}

TEST_F(IngredientTest, PortionValuesAndLimits) {
    Ingredient apple(Ingredients::Apple, 1);
    EXPECT_DOUBLE_EQ(apple.Sweet().Value(), 45);  // 30 per 100 g, 150 g
    // Values per 100 g are scaled to the portion: sour 12 * 150 / 100 = 18, and taste 12.5 * 1.5 =
    // 18.75.
    EXPECT_DOUBLE_EQ(apple.Sour().Value(), 18);
    EXPECT_DOUBLE_EQ(apple.Taste().Value(), 18.75);
    EXPECT_EQ(Ingredient(Ingredients::Salt, 1).Salty(), 2);

    // Salt and Saffron are both spices but have different limits, so the category alone does not
    // decide the limit.
    EXPECT_EQ(Ingredient(Ingredients::Saffron, 1).MaxCountRecipe(), 4);
    EXPECT_EQ(Ingredient(Ingredients::Salt, 1).MaxCountRecipe(), 50);
    EXPECT_EQ(Ingredient(Ingredients::Egg, 1).MaxCountRecipe(), 25);

    // Three portions of water weigh 600 g but count for half, 300; three apples count for their
    // full 450 g.
    EXPECT_DOUBLE_EQ(Ingredient(Ingredients::Water, 3).WeightGramWeighted().Value(), 300);
    EXPECT_DOUBLE_EQ(Ingredient(Ingredients::Apple, 3).WeightGramWeighted().Value(), 450);
}

TEST_F(IngredientTest, WeightTextsFollowTheUnitSetting) {
    struct Case {
        Units unit;
        double appleWeight;
        const char* apple;
        const char* threeApples;
        const char* saffron;
    };
    const Case cases[] = {
        {Units::Metric, 150, "150 gram", "450 gram", "0.1 gram"},
        // 150 g / 28.3495 g per ounce = 5.291 oz; 0.1 g of saffron shows as 0 oz.
        {Units::Imperial, 150 / 28.3495, "5.29 oz", "15.87 oz", "0 oz"},
    };
    // The unit is read from the global game state, so a new state stands in for it during the loop
    // and the former one is put back afterwards.
    std::shared_ptr<GameState> before = App::State;
    App::State = std::make_shared<GameState>();
    for (const Case& c : cases) {
        App::State->GameSettings->UnitType = c.unit;
        Ingredient apple(Ingredients::Apple, 3);
        // Weight is unrounded and for one portion even though Count is 3. The count enters only
        // the total text: 450 / 28.3495 = 15.873, shown as 15.87.
        EXPECT_DOUBLE_EQ(apple.Weight().Value(), c.appleWeight) << ToString(c.unit);
        EXPECT_EQ(apple.WeightText(), c.apple);
        EXPECT_EQ(apple.TotalWeightText(), c.threeApples);
        EXPECT_EQ(Ingredient(Ingredients::Saffron, 1).WeightText(), c.saffron);
    }
    App::State = before;
}

TEST_F(IngredientTest, TextAndPicturePath) {
    EXPECT_EQ(Ingredient(Ingredients::Salt, 1).ToString(), "Salt, Quality: 20, Fresh: 20");
    struct Case {
        IngredientCat category;
        const char* path;
    };
    const Case cases[] = {
        {IngredientCat::Fruit, "Images/Food/Ingredients/Fruits/Salt"},
        {IngredientCat::Veggy, "Images/Food/Ingredients/Veggies/Salt"},
        {IngredientCat::Meat, "Images/Food/Ingredients/Meat/Salt"},
        {IngredientCat::Spice, "Images/Food/Ingredients/Spices/Salt"},
        {IngredientCat::Other, "Images/Food/Ingredients/Salt"},
    };
    Ingredient salt(Ingredients::Salt, 1);
    for (const Case& c : cases) {
        // The path is worked out from the current category at each call. Changing it here touches
        // this ingredient and not its catalogue entry.
        salt.Category = c.category;
        EXPECT_EQ(salt.ImagePath(), c.path);
    }
}

TEST_F(IngredientTest, ThePictureIsLoadedFromTheCategorysFolderAndKept) {
    auto resources = std::make_shared<FakeResources>();
    resources->AddSprite("Images/Food/Ingredients/Spices/Salt");
    Resources::Install(resources);

    Ingredient salt(Ingredients::Salt, 1);
    SpritePtr picture = salt.SpriteImage();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Name(), "Images/Food/Ingredients/Spices/Salt");
    // The same pointer comes back, so the second call reuses the loaded picture.
    EXPECT_EQ(salt.SpriteImage(), picture);

    LogCapture log;
    EXPECT_FALSE(Ingredient(Ingredients::Egg, 1).SpriteImage()) << "no picture, no crash";
    // The fake is global and has to go, or later tests would load from it.
    Resources::Install(nullptr);
}

TEST_F(IngredientTest, StartingIngredientsAreTheCatalogueObjectsThemselves) {
    LogCapture log;
    std::vector<std::shared_ptr<Ingredient>> stock = Ingredient::BaseIngredients();
    // Of the seventeen, the fixture catalogue holds Egg, Water, Salt and Apple, in that order.
    ASSERT_EQ(stock.size(), 4u);
    // These are pointer comparisons: the stock shares its objects with the catalogue, so a change
    // to a stocked ingredient changes the catalogue entry too.
    EXPECT_EQ(stock[0], Entry(Ingredients::Egg));
    EXPECT_EQ(stock[1], Entry(Ingredients::Water));
    EXPECT_EQ(stock[2], Ingredient::All[1]);
    EXPECT_EQ(stock[3], Entry(Ingredients::Apple));
    // Rice is one of the base types but has no line in the fixture; it is logged and left out
    // rather than added as a null pointer.
    EXPECT_TRUE(log.Contains("Rice"));
    EXPECT_EQ(Ingredient::BaseTypes.size(), 17u);
}

TEST_F(IngredientTest, AreaWinsHandOutTheirRewardOnce) {
    std::vector<std::shared_ptr<Ingredient>> stock;
    std::shared_ptr<Ingredient> newest;

    // The call updates both the stock and the newest ingredient, and what it adds is the catalogue
    // object.
    Ingredient::AddIngredientAfterWin(stock, newest, 6);  // Yeast
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_EQ(stock[0], Entry(Ingredients::Yeast));
    EXPECT_EQ(newest, stock[0]);

    // Area 5 and 31 give Apple; an owned reward changes nothing, not even the newest ingredient.
    Ingredient::AddIngredientAfterWin(stock, newest, 31);
    EXPECT_EQ(newest, Entry(Ingredients::Apple));
    Ingredient::AddIngredientAfterWin(stock, newest, 6);
    Ingredient::AddIngredientAfterWin(stock, newest, 5);
    EXPECT_EQ(stock.size(), 2u);
    // The repeat of area 6 is the telling one: Yeast is owned but was not the newest, so naming it
    // again would replace Apple here.
    EXPECT_EQ(newest, Entry(Ingredients::Apple));

    LogCapture log;
    Ingredient::AddIngredientAfterWin(stock, newest, 30);  // Mandragora, not in this catalogue
    EXPECT_TRUE(log.Contains("Ingredient missing! Mandragora"));
    // A reward without a catalogue entry is logged and adds nothing, not even a null entry.
    EXPECT_EQ(stock.size(), 2u);
}

TEST(IngredientRewards, EveryRewardIsAnAreaIngredientAndBananaToo) {
    EXPECT_EQ(Ingredient::RewardAfterWin(30), Ingredients::Mandragora);
    EXPECT_EQ(Ingredient::RewardAfterWin(16), Ingredients::Makarel);
    // Indexes outside 6 to 30, including negative ones, fall back to Apple instead of failing.
    for (int index : {-1, 0, 1, 5, 31})
        EXPECT_EQ(Ingredient::RewardAfterWin(index), Ingredients::Apple) << index;

    std::vector<Ingredients> areaOnly;
    for (Ingredients type : AllIngredients) {
        if (Ingredient::IsAreaIngredient(type)) areaOnly.push_back(type);
    }
    // Areas 6 to 30 are 25 indexes, and Banana makes 26. Marking another type as an area
    // ingredient changes this count.
    EXPECT_EQ(areaOnly.size(), 26u);
    for (int index = 6; index <= 30; ++index) {
        EXPECT_TRUE(Ingredient::IsAreaIngredient(Ingredient::RewardAfterWin(index))) << index;
    }
    EXPECT_TRUE(Ingredient::IsAreaIngredient(Ingredients::Banana));
    EXPECT_FALSE(Ingredient::IsAreaIngredient(Ingredients::Apple));
}

// Every start of a game builds the catalogue twice, at two prices. The file is parsed once: a second
// build of the same text makes new entries at its own price and logs the text's faults again, but
// parses nothing; a changed file is parsed anew, and its old entries are gone.
TEST(IngredientCatalogue, TheSameFileIsParsedOnceAndAChangedOneAgain) {
    auto resources = std::make_shared<FakeResources>();
    resources->AddText(Ingredient::ResourcePath, kCatalogue);
    Resources::Install(resources);
    // The fake takes the text under the bare resource path but counts reads under the file name
    // with its extension.
    const std::string path = Ingredient::ResourcePath + ".txt";

    Ingredient::InitAll(20, 20);
    // The counter runs for the whole process and other tests parse too, so the checks compare with
    // this value and not with a fixed number.
    const uint64_t parses = Ingredient::CatalogueParses();
    // This copy of the pointers keeps the old entries alive once a rebuild replaces the list.
    const std::vector<std::shared_ptr<Ingredient>> first = Ingredient::All;
    ASSERT_EQ(first.size(), 7u);

    struct Build {
        double quality, freshness;
    };
    // The last build returns to the first price, which shows that nothing of the 90 and 70 build
    // sticks to the reused parse result.
    for (const Build& build : {Build{20, 20}, Build{90, 70}, Build{20, 20}}) {
        LogCapture log;
        Ingredient::InitAll(build.quality, build.freshness);
        EXPECT_EQ(Ingredient::CatalogueParses(), parses) << build.quality;
        EXPECT_TRUE(log.Contains("names no ingredient: 'Dragonfruit'")) << build.quality;
        EXPECT_TRUE(log.Contains("Yeast has no known category")) << build.quality;
        ASSERT_EQ(Ingredient::All.size(), first.size());
        for (size_t i = 0; i < first.size(); ++i) {
            const Ingredient& entry = *Ingredient::All[i];
            EXPECT_NE(Ingredient::All[i], first[i]) << "a rebuild makes new entries";
            EXPECT_EQ(entry.Name, first[i]->Name);
            EXPECT_EQ(entry.Type, first[i]->Type);
            EXPECT_EQ(entry.taste, first[i]->taste);
            EXPECT_EQ(entry.Quality, build.quality) << entry.Name;
            EXPECT_EQ(entry.Fresh, build.freshness) << entry.Name;
            // At 90 and 70 the factor is 160 / 40 = 4 times the portion price.
            EXPECT_EQ(entry.buyCost, entry.CostPortion() * (build.quality + build.freshness) / 40)
                << entry.Name;
        }
    }
    EXPECT_EQ(first[0]->Quality, 20) << "entries handed out keep their price";
    // One build before the loop and three in it make 4. The text is read each time because a
    // change in it must be noticed.
    EXPECT_EQ(resources->Reads(path), 4) << "every build reads the file";

    // This text ends its lines with a bare newline, unlike the fixture, and has to parse the same
    // way.
    resources->AddText(Ingredient::ResourcePath,
                       "Name\tCategory\nunits\nSalt\tSpice\t0\t0\t0\t0\t1\t0\t0\t0\t0\t1\t1\t9\n");
    Ingredient::InitAll(50, 50);
    EXPECT_EQ(Ingredient::CatalogueParses(), parses + 1);
    ASSERT_EQ(Ingredient::All.size(), 1u);
    EXPECT_DOUBLE_EQ(Ingredient::All[0]->WeightGram.Value(), 9);
    EXPECT_EQ(Ingredient::All[0]->Quality, 50);
    EXPECT_EQ(Ingredient::FindInCatalogue(Ingredients::Apple), nullptr);

    Resources::Install(nullptr);
    Ingredient::All.clear();
}

TEST(IngredientCatalogue, AMissingResourceKeepsThePreviousCatalogue) {
    const char* old = std::getenv("VELMORA_DATA_DIR");
    // The value is copied because setenv may invalidate the pointer that getenv returned. After
    // that, the pointer serves only to tell whether the variable was set.
    std::string oldDir = old != nullptr ? old : "";
    setenv("VELMORA_DATA_DIR", "/nonexistent-velmora-data", 1);
    Ingredient::InitAllFromText(kCatalogue, 20, 20);
    // Comparing this list with the one after the failed load compares pointers, so even a rebuild
    // with equal values would fail.
    std::vector<std::shared_ptr<Ingredient>> before = Ingredient::All;

    LogCapture log;
    Ingredient::InitAll(20, 20);
    EXPECT_EQ(Ingredient::All, before);
    EXPECT_TRUE(log.Contains("Text/Velmora - Ingredients"));

    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (old != nullptr) {
        setenv("VELMORA_DATA_DIR", oldDir.c_str(), 1);
    } else {
        unsetenv("VELMORA_DATA_DIR");
    }
    Ingredient::All.clear();
}
