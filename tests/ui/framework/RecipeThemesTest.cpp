// The theme choice of a finished recipe on the real main scene: the main theme among all fourteen, the
// secondary one with its upgrade, and what the last choice does with a new or an edited recipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/cooking/Theme.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

// Keeps the order of the rows, so a comparison with an expected list checks the order as well as
// the names.
std::vector<std::string> Names(const std::vector<NodeRef>& rows) {
    std::vector<std::string> names;
    for (const NodeRef& row : rows)
        names.push_back(RecipeScene::TextOf(row, "Name"));
    return names;
}

// Gives the first row whose Name text matches exactly, or an empty reference when none does. The
// rows are read afresh on each call, so it can be used again after a dialog has been reopened.
NodeRef RowNamed(const RecipeScene& s, const std::string& container, const std::string& name) {
    for (const NodeRef& row : s.Rows(container)) {
        if (RecipeScene::TextOf(row, "Name") == name) return row;
    }
    return {};
}

// A dish of salmon and rice: it fits Rice and Fish (and always Dessert and None).
std::shared_ptr<Recipe> SalmonBowl() {
    // Every call makes a separate recipe that is not yet among the game's recipes; the tests rely
    // on this to see when it joins them.
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = "Salmon bowl";
    recipe->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Salmon, 1.0));
    // Twice as much rice as salmon makes rice the main ingredient, which the secondary theme test
    // depends on.
    recipe->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Rice, 2.0));
    return recipe;
}

}  // namespace

TEST(RecipeThemes, TheMainChoiceShowsAllFourteenThemesAndOffersOnlyThoseTheDishFits) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> bowl = SalmonBowl();
    s.Screen().ShowThemesDialog(bowl, nullptr, false);
    s.kit.Frame();
    std::vector<NodeRef> rows = s.Rows(ThemeRows);
    ASSERT_EQ(rows.size(), 14u);
    // The expected names follow the order of AllThemes, so a list sorted in another way fails even
    // with all fourteen themes present.
    std::vector<std::string> expected;
    for (Themes type : AllThemes)
        expected.push_back(ToString(type));
    EXPECT_EQ(Names(rows), expected);

    std::vector<std::string> offered;
    for (const NodeRef& row : rows) {
        // Every theme has a row, and the visible select button is what marks it as offered. The
        // button's label is checked on each row, including those where the button is hidden.
        if (RecipeScene::ShownIn(row, "BtnSelect")) offered.push_back(RecipeScene::TextOf(row, "Name"));
        EXPECT_EQ(RecipeScene::TextOf(row->Find("BtnSelect"), "Text"), "Select");
    }
    std::vector<std::string> fits;
    // Walking AllThemes on the outside puts the fitting themes in row order, whatever order
    // AvailableThemes returns them in. Without that, the comparison of the two lists could fail on
    // order alone.
    for (Themes type : AllThemes) {
        for (const auto& theme : bowl->AvailableThemes(Themes::None)) {
            if (theme->Type == type) fits.push_back(ToString(type));
        }
    }
    EXPECT_EQ(offered, fits);
    // The comparison above would also pass if the model and the dialog were wrong in the same way,
    // so a few themes are pinned by name.
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Fish"), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), "Drink"), offered.end());
    for (const char* always : {"None", "Dessert"})
        EXPECT_NE(std::find(offered.begin(), offered.end(), always), offered.end()) << always;

    // Index 7 is the place of Fish in AllThemes; the header check below fails if that order
    // changes.
    Ref<MouseOver> tip = rows[7]->Get<MouseOver>();
    auto fish = std::make_shared<Theme>();
    fish->Type = Themes::Fish;
    // Type is set before Init and the description read after it, so the expected text comes from
    // the model and is not repeated here.
    fish->Init();
    EXPECT_EQ(tip->ToolTipHeader, "Fish");
    EXPECT_EQ(tip->ToolTipText, fish->Description);
    EXPECT_EQ(tip->Position, Vec2(-19.5f, 160));

    // Back only closes the choice: the dish stays without a theme.
    ASSERT_TRUE(s.ClickAt("Canvas/DialogSelectTheme/BtnBack"));
    EXPECT_FALSE(s.Active("Canvas/DialogSelectTheme"));
    EXPECT_EQ(bowl->Theme, Themes::None);
}

TEST(RecipeThemes, ANewRecipeJoinsTheRecipesBeforeItsCallbackRunsAndCostsNothing) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> bowl = SalmonBowl();
    // A copy taken before the choice, to be compared with the amount afterwards.
    const CDouble medals = s.State().Upgrades->CookingMedals;
    bool called = false;
    bool listedInCallback = false;
    // The editor is opened beneath the theme choice so that the test can see the last choice close
    // both.
    s.Screen().ShowNewRecipeDialog(bowl, nullptr, false);
    s.Screen().ShowThemesDialog(
        bowl,
        [&](bool finished, std::shared_ptr<Recipe> recipe) {
            // Set only when the callback reports a finished recipe and hands back this very
            // object, not a copy of it.
            called = finished && recipe == bowl;
            const auto& recipes = App::State->Recipes;
            // Looked up while the callback runs. Checking after the click could not tell whether
            // the recipe was added before the callback or after it.
            listedInCallback = std::find(recipes.begin(), recipes.end(), bowl) != recipes.end();
        },
        false);
    s.kit.Frame();
    // The secondary theme upgrade is not switched on here, so this single click is the last choice
    // and completes the recipe.
    ASSERT_TRUE(s.ClickIn(RowNamed(s, ThemeRows, "Fish"), "BtnSelect"));

    EXPECT_TRUE(called);
    EXPECT_TRUE(listedInCallback) << "whatever the callback counts over the recipes counts the new one";
    EXPECT_EQ(bowl->Theme, Themes::Fish);
    EXPECT_EQ(bowl->ThemeSecondary, Themes::None);
    // The scene starts with two recipes, and the new one is appended as the third.
    ASSERT_EQ(s.State().Recipes.size(), 3u);
    EXPECT_EQ(s.State().Recipes.back(), bowl);
    EXPECT_GT(bowl->Id2, 0) << "a new recipe gets its identity at once";
    EXPECT_EQ(s.Toast(), "You successfully created a new recipe with the name Salmon bowl!");
    for (const char* dialog : {"DialogSelectTheme", "DialogNewRecipe", "DialogRecipes"})
        EXPECT_FALSE(s.Active("Canvas/" + std::string(dialog))) << dialog;
    EXPECT_EQ(s.State().Upgrades->CookingMedals, medals);
}

TEST(RecipeThemes, WithTheUpgradeASecondaryThemeFollowsWithoutTheMainOne) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Set before any theme is chosen, so that choosing a main theme leads on to the secondary
    // choice instead of completing the recipe.
    s.State().Upgrades->HasSecondaryTheme = true;
    std::shared_ptr<Recipe> bowl = SalmonBowl();
    int calls = 0;
    s.Screen().ShowThemesDialog(
        bowl, [&](bool, std::shared_ptr<Recipe>) { ++calls; }, false);
    s.kit.Frame();
    const std::string secondary = "Canvas/DialogSelectSecondaryTheme";

    struct Case {
        const char* main;
        std::vector<std::string> expected;
    };
    // Each list is what the dish fits without the chosen main theme: Fish leaves Rice, Dessert and
    // None. None is the exception and stays on offer even when it is the main choice, so that case
    // has four entries.
    const Case cases[] = {
        {"Fish", {"Rice", "Dessert", "None"}},
        {"Dessert", {"Rice", "Fish", "None"}},
        {"None", {"Rice", "Fish", "Dessert", "None"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.main);
        ASSERT_TRUE(s.ClickIn(RowNamed(s, ThemeRows, c.main), "BtnSelect"));
        ASSERT_TRUE(s.Active(secondary));
        EXPECT_TRUE(s.Active("Canvas/DialogSelectTheme")) << "the main choice stays beneath";
        EXPECT_EQ(s.TextAt(secondary + "/Header"), "Select secondary theme");
        EXPECT_EQ(s.TextAt(secondary + "/ThemeName"), c.main);
        std::vector<std::string> names = Names(s.Rows(SecondaryRows));
        // The rice bowl holds rice as its main ingredient; the rest depends only on the main theme.
        EXPECT_EQ(std::vector<std::string>(names.begin() + (names.size() - c.expected.size()), names.end()),
                  c.expected);
        // Both sides are true or false together: the main theme has to be missing from the list,
        // except None, which has to be in it.
        EXPECT_EQ(std::find(names.begin(), names.end(), c.main) == names.end(),
                  std::string(c.main) != "None");
        // Unlike the main choice, this list holds only themes that can be taken, so every row
        // shows its button.
        for (const NodeRef& row : s.Rows(SecondaryRows))
            EXPECT_TRUE(RecipeScene::ShownIn(row, "BtnSelect"));
        // Back returns to the main choice.
        ASSERT_TRUE(s.ClickAt(secondary + "/BtnBack"));
        EXPECT_FALSE(s.Active(secondary));
    }
    // Three main choices were made and taken back, and none of them may have completed the recipe:
    // no callback ran and the game still has its two recipes.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(s.State().Recipes.size(), 2u);

    // The same path once more, this time to its end. Only the secondary click completes the
    // recipe, with one callback for both choices.
    ASSERT_TRUE(s.ClickIn(RowNamed(s, ThemeRows, "Fish"), "BtnSelect"));
    ASSERT_TRUE(s.ClickIn(RowNamed(s, SecondaryRows, "Rice"), "BtnSelect"));
    EXPECT_EQ(bowl->Theme, Themes::Fish);
    EXPECT_EQ(bowl->ThemeSecondary, Themes::Rice);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.State().Recipes.back(), bowl);
    for (const char* dialog : {"DialogSelectSecondaryTheme", "DialogSelectTheme", "DialogNewRecipe"})
        EXPECT_FALSE(s.Active("Canvas/" + std::string(dialog))) << dialog;
}

TEST(RecipeThemes, TheLastChoiceOfAnEditEndsItWithoutAddingTheRecipeAgain) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    s.State().Upgrades->HasSecondaryTheme = true;
    std::shared_ptr<Recipe> eggs = s.State().Recipes.front();
    std::vector<bool> reports;
    // The editor and the theme choice share this callback. The single entry expected in reports
    // therefore also shows that closing the editor sends no second report.
    auto report = [&](bool finished, std::shared_ptr<Recipe> recipe) {
        EXPECT_EQ(recipe, eggs);
        reports.push_back(finished);
    };
    // The last argument is true for both calls, which makes this an edit: the toast speaks of
    // editing and the number of recipes stays at two.
    s.Screen().ShowNewRecipeDialog(eggs, report, true);
    s.Screen().ShowThemesDialog(eggs, report, true);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickIn(RowNamed(s, ThemeRows, "Egg"), "BtnSelect"));
    ASSERT_TRUE(s.ClickIn(RowNamed(s, SecondaryRows, "Vegetarian"), "BtnSelect"));
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(eggs->ThemeSecondary, Themes::Vegetarian);
    EXPECT_EQ(s.State().Recipes.size(), 2u);
    EXPECT_EQ(s.Toast(), "Your recipe was edited.");
    for (const char* dialog : {"DialogSelectSecondaryTheme", "DialogSelectTheme", "DialogNewRecipe"})
        EXPECT_FALSE(s.Active("Canvas/" + std::string(dialog))) << dialog;
}

TEST(RecipeThemes, ANewRecipeServedBeforeTheNextRebuildKeepsItsMenuPlaceThroughASave) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> bowl = SalmonBowl();
    s.Screen().ShowThemesDialog(bowl, nullptr, false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickIn(RowNamed(s, ThemeRows, "Fish"), "BtnSelect"));
    // The 7 passed here is the figure the menu entry has to show as its total sales after loading.
    ServeIn(s.State(), 0, *bowl, 10, 7, 70);

    // A menu entry is saved by its identity alone, so the recipe needs one from the start: the entry
    // comes back with its sales, not as a new entry of a menu filled again.
    GameState loaded(s.State().Serialize());
    const auto& menu = loaded.Areas->AllAreas.front()->Restaurant->Menu;
    // Searched by name, so that an entry whose identity was lost would still be found and then
    // show up by its sales.
    auto entry =
        std::find_if(menu.begin(), menu.end(), [](const auto& dish) { return dish->Name == "Salmon bowl"; });
    // Ends the test when the dish is gone from the menu, because the next line dereferences the
    // iterator.
    ASSERT_NE(entry, menu.end());
    EXPECT_EQ((*entry)->TotalSales, CDouble(7));
    EXPECT_FALSE(s.log.Contains("rec is null"));
}
