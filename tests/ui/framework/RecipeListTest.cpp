// The recipe list of the real main scene: its five modes, the columns it derives from the menus, the theme
// filter and the sort orders, and the edit of a recipe with its rollback.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/UpdateStats.h"
#include "engine/InputField.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

// Runs the recipe dialogs of the real main scene and checks what they show against the GameState
// behind them. Each test builds its own RecipeScene, prepares recipes and menus in the model,
// opens the list through ShowRecipes, runs a frame and only then reads rows or clicks. Expected
// texts come partly from the live recipes and partly from literals. The chosen theme and order
// (UiBase::ShownTheme, UiBase::ShownOrder) and UpdateStats::StopAutoSave are static, so they
// outlast a single opening of a dialog, and the tests both read and set them.
const std::string List = "Canvas/DialogRecipes";
const std::string Editor = "Canvas/DialogNewRecipe";

std::vector<std::string> Names(const std::vector<NodeRef>& rows) {
    std::vector<std::string> names;
    for (const NodeRef& row : rows)
        names.push_back(RecipeScene::TextOf(row, "Name"));
    return names;
}

// The text may stand anywhere in the row, because a count such as "(3) " comes before the recipe's
// name. The first match wins, and no match gives an empty reference.
NodeRef RowStarting(const RecipeScene& s, const std::string& text) {
    for (const NodeRef& row : s.Rows(ListRows)) {
        if (RecipeScene::TextOf(row, "Name").find(text) != std::string::npos) return row;
    }
    return {};
}

// The list's row text of a recipe in the modes that count menus and rate.
std::string RowText(Recipe& recipe) {
    // Rating gets true, as the modes test expects of the labelled modes other than Menu, so this
    // is not the reference text for a Menu row.
    return "(" + std::to_string(recipe.MenuCount) + ") " + recipe.Name + ": " +
           recipe.Rating(true, nullptr).GuiText();
}

}  // namespace

// The three recipes are set up so that each filter shows: the eggs are in research, the pudding is
// on the current menu and the salad is neither. Research must therefore drop the eggs, Menu must
// drop the pudding, and the other modes list all three.
TEST(RecipeList, EachModeListsFiltersAndLabelsItsRowsAsItsScreenNeeds) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> eggs = state.Recipes[0];
    std::shared_ptr<Recipe> pudding = state.Recipes[1];
    // The salad is in every mode's list and comes first by name, which is why a click on row 0
    // must always hand over this recipe.
    std::shared_ptr<Recipe> salad = AddRecipe(state, "Bean salad", Themes::Vegan, {{Ingredients::Beans, 3}});
    // The current area has to be the one that ServeIn fills at index 0, or the Menu mode would
    // have no reason to leave out the pudding.
    state.Areas->SetArea(state.Areas->AllAreas.front());
    ServeIn(state, 0, *pudding, 10);
    // The eggs' id takes them out of the Research list, while the "empty" entry must hide neither
    // of the other two.
    state.CurrentResearches->RecipeIds = {eggs->Id(), "empty"};

    struct Case {
        RecipeDialogType mode;
        // Decides whether the rows show BtnSelect at all; Battle opens the list without a
        // callback.
        bool withCallback;
        std::vector<std::string> listed;
        std::string header;
        // True for rows that show the bare name, false for rows that read "(count) name: rating".
        bool plainNames;
        std::string selectText;
        bool editable;
    };
    const Case cases[] = {
        {RecipeDialogType::Research,
         true,
         {"Bean salad", "Rice pudding"},
         "Research Recipe",
         false,
         "Select",
         false},
        {RecipeDialogType::Fairy,
         true,
         {"Bean salad", "Eggs sunny side up", "Rice pudding"},
         "Ann wants a dish.",
         true,
         "Select",
         false},
        {RecipeDialogType::Menu,
         true,
         {"Bean salad", "Eggs sunny side up"},
         "Your Recipes",
         false,
         "Select",
         false},
        {RecipeDialogType::Restaurants,
         true,
         {"Bean salad", "Eggs sunny side up", "Rice pudding"},
         "3 Total Recipes",
         false,
         "Delete",
         true},
        {RecipeDialogType::Battle,
         false,
         {"Bean salad", "Eggs sunny side up", "Rice pudding"},
         "Select Dish",
         true,
         "Select",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        std::vector<std::shared_ptr<Recipe>> chosen;
        UiBase::RecipeCallback select;
        // The callback refers to this round's vector, so it must not be called after the round
        // ends; the click on back closes the list before that. Without a callback, select stays an
        // empty function.
        if (c.withCallback) select = [&chosen](std::shared_ptr<Recipe> recipe) { chosen.push_back(recipe); };
        // Restaurants replaces the title it is given with a count, so its case holds the shown "3
        // Total Recipes" while "Your Recipes" is passed in. The last argument is true for exactly
        // the modes whose list must close after a choice.
        s.Screen().ShowRecipes(nullptr, c.header == "3 Total Recipes" ? "Your Recipes" : c.header, c.mode,
                               select, c.mode != RecipeDialogType::Restaurants);
        s.kit.Frame();
        std::vector<NodeRef> rows = s.Rows(ListRows);
        // Has to stop the test on a mismatch, since the loop below uses the row index on c.listed
        // too.
        ASSERT_EQ(rows.size(), c.listed.size());
        EXPECT_EQ(s.TextAt(List + "/Header"), c.header);
        for (size_t i = 0; i < rows.size(); ++i) {
            std::shared_ptr<Recipe> recipe;
            // Looked up by name because the rows are sorted while state.Recipes keeps the order of
            // creation: the salad is row 0 but the player's third recipe.
            for (const auto& r : state.Recipes) {
                if (r->Name == c.listed[i]) recipe = r;
            }
            ASSERT_TRUE(recipe);
            // Built after the list was opened, because opening it can update the recipe's
            // MenuCount. Menu is the one mode that passes false to Rating.
            std::string expected =
                c.plainNames ? recipe->Name
                             : "(" + std::to_string(recipe->MenuCount) + ") " + recipe->Name + ": " +
                                   recipe->Rating(c.mode != RecipeDialogType::Menu, nullptr).GuiText();
            EXPECT_EQ(RecipeScene::TextOf(rows[i], "Name"), expected);
            EXPECT_EQ(RecipeScene::ShownIn(rows[i], "BtnSelect"), c.withCallback);
            EXPECT_EQ(RecipeScene::TextOf(rows[i]->Find("BtnSelect"), "Text"), c.selectText);
            EXPECT_EQ(RecipeScene::ShownIn(rows[i], "BtnEdit"), c.editable);
        }
        // First means the player's first recipe, not the first row: row 0 is the salad, and
        // Research does not list the eggs at all, yet the panel names them.
        EXPECT_EQ(s.TextAt(List + "/Name"), "Eggs sunny side up") << "the first recipe when none is passed";
        if (c.withCallback) {
            ASSERT_TRUE(s.ClickIn(rows[0], "BtnSelect"));
            ASSERT_EQ(chosen.size(), 1u);
            EXPECT_EQ(chosen[0], salad);
            EXPECT_EQ(s.Active(List), c.mode == RecipeDialogType::Restaurants) << "closes after a choice";
            // The choice closed the list in every mode with a callback except Restaurants, so it
            // is opened once more to give back something to close.
            s.Screen().ShowRecipes(nullptr, "Again", c.mode, select, false);
            s.kit.Frame();
        }
        // Back hands the callback none, then closes.
        ASSERT_TRUE(s.ClickAt(List + "/BtnBack"));
        EXPECT_FALSE(s.Active(List));
        if (c.withCallback) {
            // One entry from the select click and one null from back make two.
            ASSERT_EQ(chosen.size(), 2u);
            EXPECT_EQ(chosen[1], nullptr);
        }
    }
    // The menu mode priced what it listed for the current restaurant.
    EXPECT_GT(salad->SellPrice, CDouble(0));
}

// Opening the list writes the menu figures into the player's recipe: the number of owned menus
// with the dish, the mean of their prices, and the sums of sales and turnover. The row and the
// information dialog must then agree on them.
TEST(RecipeList, ARecipesColumnsComeFromTheOwnedMenusThatServeIt) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> pudding = state.Recipes[1];
    std::shared_ptr<Recipe> eggs = state.Recipes[0];
    // The eggs are on no menu, so there are no prices to average, and this value has to survive
    // the opening.
    eggs->SellPrice = 7.5;
    ServeIn(state, 0, *pudding, 10, 3, 30);
    ServeIn(state, 1, *pudding, 20, 4, 80);
    ServeIn(state, 2, *pudding, 30, 5, 150);
    // A restaurant the player does not own does not count.
    std::shared_ptr<Recipe> foreign = ServeIn(state, 3, *pudding, 1000, 100, 100000);
    // ServeIn makes the area the player's, so ownership is taken away afterwards. If this entry
    // counted, there would be four menus and a mean price of (10 + 20 + 30 + 1000) / 4 = 265.
    state.Areas->AllAreas[3]->IsPlayerProperty = false;

    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(pudding->MenuCount, 3);
    // The mean (10 + 20 + 30) / 3 = 20; below it the sums 3 + 4 + 5 = 12 and 30 + 80 + 150 = 260.
    EXPECT_EQ(pudding->SellPrice, CDouble(20));
    EXPECT_EQ(pudding->TotalSales, CDouble(12));
    EXPECT_EQ(pudding->Turnover, CDouble(260));
    EXPECT_EQ(eggs->MenuCount, 0);
    EXPECT_EQ(eggs->SellPrice, CDouble(7.5)) << "a recipe on no menu keeps its price";
    NodeRef row = RowStarting(s, "Rice pudding");
    ASSERT_TRUE(row);
    EXPECT_EQ(RecipeScene::TextOf(row, "Name"), RowText(*pudding));
    // With position 0, rfind looks only at the start of the text, so the result 0 means the row
    // begins with these words. The literal pins the format, which RowText alone would not.
    EXPECT_EQ(RecipeScene::TextOf(row, "Name").rfind("(3) Rice pudding: ", 0), 0u);

    // The information counts the restaurants the row counts, with the mean of their prices.
    ASSERT_TRUE(s.kit.Hover(row));
    // Hovering over the row makes it the shown recipe, and BtnInfo then describes that one.
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(List + "/Name"), "Rice pudding");
    ASSERT_TRUE(s.ClickAt(List + "/BtnInfo"));
    const std::string info = "Canvas/DialogRecipeInfo";
    ASSERT_TRUE(s.Active(info));
    EXPECT_EQ(s.TextAt(info + "/RestaurantsValue"), "3");
    EXPECT_EQ(s.TextAt(info + "/SellPriceValue"), "$ 20");
    EXPECT_EQ(s.TextAt(info + "/TotalSalesValue"), "12");
    EXPECT_EQ(s.TextAt(info + "/TurnoverValue"), "$ 260");
    EXPECT_FALSE(s.Active(info + "/BtnRetry"));
    ASSERT_TRUE(s.ClickAt(info + "/BtnBack"));

    // A recipe on no menu shows its own price.
    ASSERT_TRUE(s.kit.Hover(RowStarting(s, "Eggs")));
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(List + "/BtnInfo"));
    EXPECT_EQ(s.TextAt(info + "/RestaurantsValue"), "0");
    // The dialog rounds 7.5 to "$ 8"; the recipe itself keeps 7.5.
    EXPECT_EQ(s.TextAt(info + "/SellPriceValue"), "$ 8");
    // The menu entry that was left out keeps its own price too.
    EXPECT_EQ(foreign->SellPrice, CDouble(1000));
}

// Surf and turf has Fish only as its secondary theme, while the salmon plate has it as its main
// one. The same filter therefore finds one recipe without the upgrade and two with it.
TEST(RecipeList, TheThemeFilterMatchesASecondaryThemeOnlyWithTheUpgradeAndStaysForTheNextOpening) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> surf = AddRecipe(state, "Surf and turf", Themes::Meat, {{Ingredients::Meat, 2}});
    surf->ThemeSecondary = Themes::Fish;
    AddRecipe(state, "Salmon plate", Themes::Fish, {{Ingredients::Salmon, 2}});
    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(List + "/BtnSelectTheme/Text"), "All");

    // The theme picker with its "All" row, then one row per research theme.
    ASSERT_TRUE(s.ClickAt(List + "/BtnSelectTheme"));
    std::vector<NodeRef> themes = s.Rows(ThemeRows);
    // The "All" row and 13 themes. "All" takes index 0, so each theme's row is one further down
    // than its place among the themes.
    ASSERT_EQ(themes.size(), 14u);
    EXPECT_EQ(RecipeScene::TextOf(themes[0], "Name"), "All");
    EXPECT_EQ(RecipeScene::TextOf(themes[1], "Name"), "Drink");
    ASSERT_TRUE(s.ClickIn(themes[7], "BtnSelect"));
    EXPECT_EQ(UiBase::ShownTheme, Themes::Fish);
    EXPECT_FALSE(s.Active("Canvas/DialogSelectTheme"));
    EXPECT_EQ(s.TextAt(List + "/BtnSelectTheme/Text"), "Fish");
    EXPECT_EQ(s.TextAt(List + "/Header"), "1 Fish Recipes");

    // No theme is picked again: the reopened list still filters by Fish, and only the upgrade
    // changes the count from 1 to 2.
    state.Upgrades->HasSecondaryTheme = true;
    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(List + "/Header"), "2 Fish Recipes");

    // Sets the filter without the picker, to a theme that no recipe here has; the list must then
    // open with a zero in its header and no rows.
    UiBase::ShownTheme = Themes::Vegan;
    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(List + "/Header"), "0 Vegan Recipes");
    EXPECT_TRUE(s.Rows(ListRows).empty());
}

// Recipes with equal keys must keep their order in state.Recipes, so the figures below are chosen
// to make ties, and the expected lists show how these are settled.
TEST(RecipeList, EveryOrderSortsStablyAndTheOrderPickerNamesThemInWords) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    state.Recipes.clear();
    // The order of creation, banana, apple, cherry, date, settles ties. The small "b" matters as
    // well: compared by character code, "banana split" would come after "Date drink".
    std::shared_ptr<Recipe> b = AddRecipe(state, "banana split", Themes::Dessert, {{Ingredients::Banana, 2}});
    std::shared_ptr<Recipe> a =
        AddRecipe(state, "Apple pie", Themes::Fruit, {{Ingredients::Apple, 2}, {Ingredients::Flour, 2}});
    std::shared_ptr<Recipe> c = AddRecipe(state, "Cherry bowl", Themes::Fruit, {{Ingredients::Cherry, 3}});
    std::shared_ptr<Recipe> d = AddRecipe(state, "Date drink", Themes::Drink, {{Ingredients::Water, 3}});
    ServeIn(state, 0, *c, 5, 40, 200);
    // A second menu without sales gives the cherry bowl a menu count of 2 but leaves its sales at
    // 40, level with the banana split.
    ServeIn(state, 1, *c, 5, 0, 0);
    ServeIn(state, 0, *b, 5, 40, 100);
    // The date drink's 4 and 5 levels add up to the apple pie's 9, so by total the two tie and the
    // pie, made first, leads.
    a->QualityResearch->Level = 9;
    d->SpeedResearch->Level = 4;
    d->QualityResearch->Level = 5;

    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(List + "/BtnOrder"));
    std::vector<std::string> orders;
    for (const NodeRef& row : s.Rows("Canvas/DialogSelectOrder/AreaOrderTypes"))
        orders.push_back(RecipeScene::TextOf(row, "Text"));
    EXPECT_EQ(orders, (std::vector<std::string>{"Name", "Quality", "Menu Count", "Sales", "Turnover",
                                                "Research Levels", "Combination", "Rating", "Prep Time"}));
    // Index 3 counts from zero in the list checked above: Name, Quality, Menu Count, Sales.
    ASSERT_TRUE(s.ClickIn(s.Rows("Canvas/DialogSelectOrder/AreaOrderTypes")[3], "BtnSelect"));
    EXPECT_EQ(UiBase::ShownOrder, Orders::Sales);
    EXPECT_FALSE(s.Active("Canvas/DialogSelectOrder"));
    EXPECT_EQ(s.TextAt(List + "/BtnOrder/Text"), "Sales");

    // Sets the static order directly, reopens the list so that it sorts anew, and returns the bare
    // names in row order.
    auto order = [&](Orders value) {
        UiBase::ShownOrder = value;
        s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
        s.kit.Frame();
        std::vector<std::string> names;
        // Cuts the name out of the row. In "(2) Cherry bowl: ..." the first ") " is at 2 and the
        // last ": " at 15, so 15 - 2 - 2 = 11 characters are taken from position 4. A rating text
        // containing ": " would break this.
        for (const std::string& text : Names(s.Rows(ListRows)))
            names.push_back(text.substr(text.find(") ") + 2, text.rfind(": ") - text.find(") ") - 2));
        return names;
    };
    // Letter case does not decide the name order.
    EXPECT_EQ(order(Orders::Name),
              (std::vector<std::string>{"Apple pie", "banana split", "Cherry bowl", "Date drink"}));
    // Equal sales keep the player's order (banana split was made before the cherry bowl).
    EXPECT_EQ(order(Orders::Sales),
              (std::vector<std::string>{"banana split", "Cherry bowl", "Apple pie", "Date drink"}));
    // Two menus, one menu, then two recipes with none, which stay in the order they were made.
    EXPECT_EQ(order(Orders::MenuCount),
              (std::vector<std::string>{"Cherry bowl", "banana split", "Apple pie", "Date drink"}));
    EXPECT_EQ(order(Orders::Turnover),
              (std::vector<std::string>{"Cherry bowl", "banana split", "Apple pie", "Date drink"}));
    EXPECT_EQ(order(Orders::ResearchLevels),
              (std::vector<std::string>{"Apple pie", "Date drink", "banana split", "Cherry bowl"}));

    // The expected order is worked out from the model on a copy, so state.Recipes keeps the order
    // that settles ties in the list as well.
    std::vector<std::shared_ptr<Recipe>> byTime = state.Recipes;
    std::stable_sort(byTime.begin(), byTime.end(), [](const auto& x, const auto& y) {
        return x->PrepareTime().Value() < y->PrepareTime().Value();
    });
    std::vector<std::string> quickest;
    for (const auto& recipe : byTime)
        quickest.push_back(recipe->Name);
    EXPECT_EQ(order(Orders::PrepTime), quickest) << "the quickest dish first";

    std::vector<std::shared_ptr<Recipe>> byQuality = state.Recipes;
    std::stable_sort(byQuality.begin(), byQuality.end(), [](const auto& x, const auto& y) {
        return x->TotalQuality().Value() > y->TotalQuality().Value();
    });
    // Only the leader is compared here, with the highest quality first.
    EXPECT_EQ(order(Orders::Quality).front(), byQuality.front()->Name);
}

// The test notes the recipe's values, changes them through the editor and directly, leaves with
// back, and compares both values and object identity. Identity matters because the menu entry and
// the research list refer to the same objects.
TEST(RecipeList, AnEditLeftWithBackPutsTheRecipeBackForEveryoneThatSharesIt) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> pudding = state.Recipes[1];
    std::shared_ptr<Recipe> entry = ServeIn(state, 0, *pudding, 10);
    state.CurrentResearches->RecipeIds = {pudding->Id()};
    // Fills RecipesForResearch from the ids, so that the list holds the pudding before the edit
    // begins.
    state.SetRecipesForResearch();
    pudding->QualityResearch->Level = 30;
    pudding->QualityResearch->IsActive = true;
    const std::string name = pudding->Name;
    const std::string image = pudding->Image;
    // Copies the pointers, not the ingredients. BtnMore can change a count inside a shared
    // ingredient, so the counts have to be noted separately below.
    const std::vector<std::shared_ptr<Ingredient>> ingredients = *pudding->Ingredients;
    std::vector<CDouble> counts;
    for (const auto& ingredient : ingredients)
        counts.push_back(ingredient->Count);

    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickIn(RowStarting(s, "Rice pudding"), "BtnEdit"));
    ASSERT_TRUE(s.Active(Editor));
    // Set while the editor is open and cleared on both ways out, back here and BtnFinishEdit in
    // the next test.
    EXPECT_TRUE(UpdateStats::StopAutoSave);
    EXPECT_EQ(s.TextAt(Editor + "/Header"), "Edit Recipe");

    // A new name, one ingredient fewer, more of another and a new one; then the theme choice is begun and
    // left, which already set the main theme.
    Ref<InputField> field = s.kit.Get<InputField>(Editor + "/Name");
    field->SetText("");
    ASSERT_TRUE(s.kit.Type(field->GetNode(), "Soggy rice"));
    ASSERT_TRUE(s.ClickIn(s.Rows(EditorRows)[1], "BtnSelect"));
    ASSERT_TRUE(s.ClickIn(s.Rows(EditorRows)[0], "BtnMore"));
    // These changes bypass the editor's widgets, so back has to restore what the recipe was before
    // and not merely undo clicks.
    pudding->AddIngredient(std::make_shared<Ingredient>(Ingredients::Banana, 1.0));
    pudding->Name = "Soggy rice";
    pudding->Theme = Themes::Dessert;
    pudding->Image = "soup_02";
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnBack"));

    // The same object, in its place, as it was; the menu entry shares the restored ingredient list.
    EXPECT_FALSE(UpdateStats::StopAutoSave);
    ASSERT_EQ(state.Recipes.size(), 2u);
    // Compares pointers: a new recipe with equal values would fail here.
    EXPECT_EQ(state.Recipes[1], pudding);
    EXPECT_EQ(pudding->Name, name);
    EXPECT_EQ(pudding->Image, image);
    EXPECT_EQ(pudding->Theme, Themes::Rice);
    // The same ingredient objects in the same order; their counts are compared one by one below.
    EXPECT_EQ(*pudding->Ingredients, ingredients);
    for (size_t i = 0; i < ingredients.size(); ++i)
        EXPECT_EQ(ingredients[i]->Count, counts[i]) << ingredients[i]->Name;
    // Both must point to one list object, not to two equal lists.
    EXPECT_EQ(entry->Ingredients, pudding->Ingredients);
    EXPECT_EQ(entry->QualityResearch, pudding->QualityResearch);
    ASSERT_EQ(state.RecipesForResearch.size(), 1u);
    EXPECT_EQ(state.RecipesForResearch[0], pudding);
    EXPECT_EQ(pudding->QualityResearch->Level, CDouble(30)) << "an abandoned edit costs no research";
    EXPECT_TRUE(pudding->QualityResearch->IsActive);

    // The list opened again on the recipe.
    EXPECT_TRUE(s.Active(List));
    EXPECT_EQ(s.TextAt(List + "/Name"), name);
}

// Nothing about the dish is changed between opening the editor and finishing, so finishing alone
// resets levels and running time. This is the counterpart to back, which keeps them.
TEST(RecipeList, AFinishedEditResetsTheResearchAndReopensTheListOnTheSalesPage) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> pudding = state.Recipes[1];
    pudding->QualityResearch->Level = 30;
    pudding->QualityResearch->NextAt = 50;
    pudding->SpeedResearch->Level = 12;
    pudding->SpeedResearch->CurrentTime = 999;

    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();
    // Leaves the list on its ingredients page first, so that the later check for the sales page
    // proves a switch.
    ASSERT_TRUE(s.ClickAt(List + "/BtnIngredients"));
    EXPECT_TRUE(s.Active(List + "/AreaIngredients"));
    ASSERT_TRUE(s.ClickIn(RowStarting(s, "Rice pudding"), "BtnEdit"));
    ASSERT_TRUE(s.Active(Editor + "/AreaSales")) << "the editor has no ingredient page";
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinishEdit"));

    EXPECT_FALSE(UpdateStats::StopAutoSave);
    EXPECT_EQ(pudding->QualityResearch->Level, CDouble(0));
    EXPECT_EQ(pudding->SpeedResearch->Level, CDouble(0));
    EXPECT_EQ(pudding->SpeedResearch->CurrentTime, CDouble(0));
    EXPECT_FALSE(pudding->QualityResearch->IsInitialized);
    EXPECT_EQ(pudding->QualityResearch->NextAt, CDouble(50)) << "the target stays";
    EXPECT_TRUE(s.Active(List));
    EXPECT_TRUE(s.Active(List + "/AreaSales"));
    EXPECT_FALSE(s.Active(List + "/AreaIngredients"));
    EXPECT_EQ(s.Toast(), "Editing successful!");
}
