// The three pages of a recipe's side panel, on the recipe list's panels of the real main scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Settings.h"
#include "core/Units.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Research.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/RecipeScene.h"
#include "ui/framework/MouseOver.h"

namespace {

// Fills the side panel's pages by calling ShowRecipeSales, ShowRecipeStats and
// ShowRecipeIngredients directly on nodes of the recipe list, without opening the list through
// ShowRecipes. Each test prepares a recipe, shows a page and compares its texts with literals or
// with the model's own results. Most tests then show the same page again with something changed,
// so whatever the first call left behind must be replaced.
const std::string List = "Canvas/DialogRecipes";

}  // namespace

// The same page is filled twice, first for a dish of 80 grams, then as a new recipe of 100 grams.
// The second call must therefore hide widgets that the first one showed.
TEST(RecipePanels, TheSalesPageRatesALightDishZeroAndHidesWhatANewDishHasNotYet) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // 80 grams of beans: not yet a dish.
    std::shared_ptr<Recipe> light =
        AddRecipe(s.State(), "Bean taster", Themes::Vegan, {{Ingredients::Beans, 0.8}});
    // The figures try out the number formats: 12.5 keeps its decimal, 1234 gets a separator, and
    // the turnover of 4321.5 is rounded to 4,322.
    light->SellPrice = 12.5;
    light->TotalSales = 1234;
    light->Turnover = 4321.5;
    NodeRef page = s.Find(List + "/AreaSales");
    Ref<Button> tab = s.kit.Get<Button>(List + "/BtnSales");
    s.Screen().ShowRecipeSales(tab, page, light, {}, false);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_EQ(tab->GetImage()->SpriteName(), "Images/Ui/main_tab_selected");
    EXPECT_EQ(RecipeScene::TextOf(page, "RatingValue"), "0");
    EXPECT_EQ(RecipeScene::TextOf(page, "SellPriceValue"), "$ 12.5");
    EXPECT_EQ(RecipeScene::TextOf(page, "TotalSalesValue"), "1,234");
    EXPECT_EQ(RecipeScene::TextOf(page, "TurnoverValue"), "$ 4,322");
    EXPECT_EQ(RecipeScene::TextOf(page, "PrepareTimeValue"), light->PrepareTime().ToGuiText(true) + " ms");
    for (const char* part :
         {"SellPrice", "TotalSales", "Turnover", "ImageCoins1", "ImageCoins3", "SellPriceValue"})
        EXPECT_TRUE(page->Find(part)->ActiveSelf()) << part;

    // A dish of 100 grams is rated; a new recipe shows neither its price nor its sales.
    (*light->Ingredients)[0]->Count = 1;
    // An empty tab reference is allowed; the page is filled all the same. The last argument marks
    // the recipe as new.
    s.Screen().ShowRecipeSales({}, page, light, {}, true);
    EXPECT_EQ(RecipeScene::TextOf(page, "RatingValue"), light->Rating(true, nullptr).GuiText());
    // Makes sure the comparison above did not pass merely because both sides were "0".
    EXPECT_NE(RecipeScene::TextOf(page, "RatingValue"), "0");
    for (const char* part : {"SellPrice", "TotalSales", "Turnover", "ImageCoins1", "ImageCoins3",
                             "SellPriceValue", "TotalSalesValue", "TurnoverValue"}) {
        EXPECT_FALSE(page->Find(part)->ActiveSelf()) << part;
    }
    for (const char* part : {"IngrCostValue", "PrepareTimeValue", "RatingValue"})
        EXPECT_TRUE(page->Find(part)->ActiveSelf()) << part;
}

// The panel replaces the empty pairing lists of the recipe's ingredients with those of the
// player's ingredients, and it names the second theme only once the upgrade is there.
TEST(RecipePanels, TheStatsPageNamesTheSecondaryThemeOnlyWithItsUpgradeAndTakesTheOwnedPairings) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> eggs = s.State().Recipes.front();
    eggs->Theme = Themes::Egg;
    eggs->ThemeSecondary = Themes::Spicy;
    eggs->QualityResearch->Level = 12;
    // An ingredient read from a record has no pairings of its own.
    for (auto& ingredient : *eggs->Ingredients)
        ingredient->Combinations = std::make_shared<CombinationList>();
    NodeRef page = s.Find(List + "/AreaStats");

    s.Screen().ShowRecipeStats({}, page, eggs, false);
    EXPECT_EQ(RecipeScene::TextOf(page, "TypeValue"), "Egg");
    EXPECT_EQ(RecipeScene::TextOf(page, "LevelQualiValue"), "12");
    EXPECT_EQ(RecipeScene::TextOf(page, "QualityValue"), eggs->TotalQuality().ToGuiText(false));
    for (const auto& ingredient : *eggs->Ingredients) {
        for (const auto& owned : s.State().Ingredients) {
            if (owned->Type == ingredient->Type) {
                // Compares pointers: the recipe's ingredient must share the owned ingredient's
                // list, found by type, and not hold a copy.
                EXPECT_EQ(ingredient->Combinations, owned->Combinations) << ingredient->Name;
                break;
            }
        }
    }
    // Worked out after the panel was shown, so Combination already uses the pairings that the
    // panel put in.
    EXPECT_EQ(RecipeScene::TextOf(page, "CombiValue"), eggs->Combination().ToGuiText(false));
    EXPECT_EQ(page->Find("Quality")->Get<MouseOver>()->ToolTipHeader, "Quality");
    EXPECT_EQ(page->Find("Quality")->Get<MouseOver>()->Position, Vec2(0.5f, 0));
    EXPECT_EQ(page->Find("LevelSpeed")->Get<MouseOver>()->ToolTipHeader, "Speed Research");

    s.State().Upgrades->HasSecondaryTheme = true;
    // The last argument raises the tooltips: Quality moves from 0 to 120, while Combi stays at 0.
    s.Screen().ShowRecipeStats({}, page, eggs, true);
    EXPECT_EQ(RecipeScene::TextOf(page, "TypeValue"), "Egg, Spicy");
    EXPECT_EQ(page->Find("Quality")->Get<MouseOver>()->Position, Vec2(0.5f, 120)) << "raised tooltips";
    EXPECT_EQ(page->Find("Combi")->Get<MouseOver>()->Position, Vec2(0.5f, 0)) << "the combination's stays";
}

// The dish's weight reads in the unit of its ingredient rows, which the settings choose.
TEST(RecipePanels, TheStatsPageGivesTheWeightInThePlayersUnit) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> stew =
        AddRecipe(s.State(), "Bean stew", Themes::Vegan, {{Ingredients::Beans, 4.5}});
    (*stew->Ingredients)[0]->WeightGram = 100;
    NodeRef page = s.Find(List + "/AreaStats");
    // A count of 4.5 at 100 grams each makes 450 grams, and 450 / 28.35 is about 15.87 ounces.
    // Panel and ingredient row must give the same text.
    const struct {
        Units unit;
        const char* weight;
        const char* row;
    } cases[] = {{Units::Metric, "450 gram", "450 gram"}, {Units::Imperial, "15.87 oz", "15.87 oz"}};
    for (const auto& c : cases) {
        // The page is shown again after each change of unit, because its text is written when it
        // is shown.
        s.State().GameSettings->UnitType = c.unit;
        s.Screen().ShowRecipeStats({}, page, stew, false);
        EXPECT_EQ(RecipeScene::TextOf(page, "WeightValue"), c.weight);
        EXPECT_EQ((*stew->Ingredients)[0]->TotalWeightText(), c.row);
    }
}

// Rows must follow the order of the recipe's ingredient list, as each is compared with the
// ingredient at the same index.
TEST(RecipePanels, TheIngredientsPageListsTheRecipesIngredientsInOrderAndNoneForAnEmptyRecipe) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef page = s.Find(List + "/AreaIngredients");
    std::shared_ptr<Recipe> eggs = s.State().Recipes.front();
    s.Screen().ShowRecipeIngredients({}, page, eggs);
    s.kit.Frame();
    std::vector<NodeRef> rows = s.Rows(List + "/AreaElements");
    // Stops the test on a mismatch, because the row index is also used on the ingredient list.
    ASSERT_EQ(rows.size(), eggs->Ingredients->size());
    for (size_t i = 0; i < rows.size(); ++i) {
        Ingredient& ingredient = *(*eggs->Ingredients)[i];
        EXPECT_EQ(RecipeScene::TextOf(rows[i], "Name"), ingredient.Name);
        EXPECT_EQ(RecipeScene::TextOf(rows[i], "Count"), ingredient.TotalWeightText());
        EXPECT_EQ(RecipeScene::PictureOf(rows[i], "Image"), ingredient.ImagePath());
    }
    // A fixed text beside the computed ones, so that an error in TotalWeightText cannot pass on
    // both sides.
    EXPECT_EQ(RecipeScene::TextOf(rows[0], "Count"), "300 gram");

    // Shown after a filled recipe on purpose: rows left over from the eggs would make the check
    // for an empty container fail.
    s.Screen().ShowRecipeIngredients({}, page, std::make_shared<Recipe>());
    s.kit.Frame();
    EXPECT_TRUE(s.Rows(List + "/AreaElements").empty());
}
