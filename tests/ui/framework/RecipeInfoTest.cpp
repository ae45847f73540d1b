// The recipe information dialog and the deletion of a recipe on the real main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/cooking/RecipeResearch.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

// Opens the information dialog and the delete question on a loaded scene, clicks their buttons,
// and compares the texts and the game state afterwards. ShowRecipeInfo takes the recipe, a number
// for the view, an area name and then the retry, save and back actions; here 0 goes with a single
// menu entry and 1 with the totals. DeleteRecipe only asks: the recipe goes when the question's OK
// is clicked, and the callback follows from there. The scene starts with two recipes, so the tests
// add more to get past the limit of three.
const std::string Info = "Canvas/DialogRecipeInfo";
const std::string Dialog = "Canvas/_BaseTools/BgDialog";

// The player's recipes with a third and a fourth added.
struct FourRecipes {
    // Needs a state that already holds its first two recipes. The members are set in the order of
    // their declaration, so the salad is added before the stew. With four recipes one may be
    // deleted.
    explicit FourRecipes(GameState& state)
        : eggs(state.Recipes[0]),
          pudding(state.Recipes[1]),
          salad(AddRecipe(state, "Bean salad", Themes::Vegan, {{Ingredients::Beans, 3}})),
          stew(AddRecipe(state, "Chicken stew", Themes::Poultry, {{Ingredients::Chicken, 3}})) {}
    std::shared_ptr<Recipe> eggs, pudding, salad, stew;
};

// Searches by id and not by pointer, because a menu entry has its own price and sales and is not
// the object in the recipe list.
bool OnAnyMenu(const GameState& state, const std::string& id) {
    for (const auto& area : state.Areas->AllAreas) {
        for (const auto& entry : area->Restaurant->Menu) {
            if (entry->Id() == id) return true;
        }
    }
    return false;
}

}  // namespace

TEST(RecipeInfo, AMenuEntrysViewShowsItsOwnFiguresAndTheTotalsViewNamesItsLabelsAgain) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    std::shared_ptr<Recipe> pudding = state.Recipes[1];
    // The figures show the rounding: the price 12.345 appears as "$ 12.35" with cents, the
    // turnover 86.4 as "$ 86" in whole dollars.
    std::shared_ptr<Recipe> entry = ServeIn(state, 0, *pudding, 12.345, 7, 86.4);
    int saved = 0;
    s.Screen().ShowRecipeInfo(
        entry, 0, "Oakridge", nullptr, [&] { ++saved; }, nullptr);
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Info));
    EXPECT_EQ(s.TextAt(Info + "/Header/Text"), "Rice pudding");
    EXPECT_EQ(s.TextAt(Info + "/Restaurants"), "Area");
    EXPECT_EQ(s.TextAt(Info + "/SellPrice"), "Sell Price");
    EXPECT_EQ(s.TextAt(Info + "/TotalSales"), "Sales");
    EXPECT_EQ(s.TextAt(Info + "/Turnover"), "Turnover");
    EXPECT_EQ(s.TextAt(Info + "/RestaurantsValue"), "Oakridge");
    EXPECT_EQ(s.TextAt(Info + "/SellPriceValue"), "$ 12.35");
    EXPECT_EQ(s.TextAt(Info + "/TotalSalesValue"), "7");
    EXPECT_EQ(s.TextAt(Info + "/TurnoverValue"), "$ 86");
    EXPECT_EQ(s.TextAt(Info + "/PrepareTimeValue"), entry->PrepareTime().GuiText());
    EXPECT_EQ(s.TextAt(Info + "/IngrCostValue"), entry->IngredientCost().ToDollarText(false));
    EXPECT_EQ(s.Rows(Info + "/AreaElements").size(), pudding->Ingredients->size());
    EXPECT_EQ(s.TextAt(Info + "/TypeValue"), "Rice");
    // No retry action was passed, so its button stays hidden.
    EXPECT_FALSE(s.Active(Info + "/BtnRetry"));
    ASSERT_TRUE(s.ClickAt(Info + "/BtnSave"));
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(s.Active(Info));

    // The totals view after it: every label is its own again.
    s.Screen().ShowRecipeInfo(pudding, 1, "", nullptr, nullptr, nullptr);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Info + "/Restaurants"), "Restaurants");
    EXPECT_EQ(s.TextAt(Info + "/SellPrice"), "Mean Sell Price");
    EXPECT_EQ(s.TextAt(Info + "/TotalSales"), "Total Sales");
    EXPECT_EQ(s.TextAt(Info + "/Turnover"), "Total Turnover");
    // The pudding is on one menu only, at 12.345, so that is also its mean. This view shows it
    // without cents.
    EXPECT_EQ(s.TextAt(Info + "/SellPriceValue"), "$ 12");
    // Without an action the save button only closes.
    ASSERT_TRUE(s.ClickAt(Info + "/BtnSave"));
    EXPECT_FALSE(s.Active(Info));
}

TEST(RecipeInfo, EachButtonClosesTheDialogBeforeItsActionAndRetryShowsOnlyWithOne) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Each action notes its name and whether the dialog was open when it ran, which makes the
    // order of closing and acting visible.
    std::vector<std::string> done;
    std::shared_ptr<Recipe> eggs = s.State().Recipes[0];
    for (const char* button : {"BtnRetry", "BtnSave", "BtnBack"}) {
        SCOPED_TRACE(button);
        // Makes an action for a given name. The name is a literal and can be held as a pointer;
        // the scene and the list are held by reference and outlive the loop.
        auto action = [&s, &done](const char* name) {
            return [&s, &done, name] {
                done.push_back(std::string(name) + (s.Active(Info) ? " open" : " closed"));
            };
        };
        // Opened again in each round, since the button of the round before closed it.
        s.Screen().ShowRecipeInfo(eggs, 1, "", action("retry"), action("save"), action("back"));
        s.kit.Frame();
        EXPECT_TRUE(s.Active(Info + "/BtnRetry"));
        // A generated recipe (the one offered again) is rated on its own.
        EXPECT_EQ(s.TextAt(Info + "/RatingValue"), eggs->Rating(true, nullptr).GuiText());
        ASSERT_TRUE(s.ClickAt(Info + "/" + button));
    }
    // Three entries for three clicks: no button ran the action of another or ran its own twice.
    EXPECT_EQ(done, (std::vector<std::string>{"retry closed", "save closed", "back closed"}));
}

TEST(RecipeInfo, DeletingIsRefusedAtThreeRecipesAndAllowedAtFour) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    // The third recipe. The rule asks for more than three, so exactly three is still refused, and
    // with a toast instead of the question.
    std::shared_ptr<Recipe> salad = AddRecipe(state, "Bean salad", Themes::Vegan, {{Ingredients::Beans, 3}});
    s.Screen().DeleteRecipe(salad, nullptr);
    s.kit.Frame();
    EXPECT_EQ(s.Toast(), "Deleting a recipe is only possible if you have more than 3 recipes.");
    EXPECT_FALSE(s.Active(Dialog));
    EXPECT_EQ(state.Recipes.size(), 3u);

    AddRecipe(state, "Chicken stew", Themes::Poultry, {{Ingredients::Chicken, 3}});
    // Cancel changes nothing.
    s.Screen().DeleteRecipe(salad, nullptr);
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Dialog));
    ASSERT_TRUE(s.ClickAt(Dialog + "/BtnCancel"));
    EXPECT_EQ(state.Recipes.size(), 4u);

    int finished = 0;
    s.Screen().DeleteRecipe(salad, [&] { ++finished; });
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Dialog + "/TextHeader"), "Delete Bean salad");
    EXPECT_EQ(
        s.TextAt(Dialog + "/TextMessage"),
        "Do you really want to delete your recipe Bean salad?\nIt will be removed from everywhere in the "
        "game, and it is not revertable.\n\nThis can't be reverted!");
    ASSERT_TRUE(s.ClickAt(Dialog + "/BtnOk"));
    EXPECT_EQ(state.Recipes.size(), 3u);
    // The count alone would also fit if another recipe had gone, so the salad itself is looked
    // for.
    EXPECT_EQ(std::find(state.Recipes.begin(), state.Recipes.end(), salad), state.Recipes.end());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(s.Toast(), "Bean salad was successfully deleted!");
}

TEST(RecipeInfo, ADeletedRecipeLeavesEveryMenuAndEveryResearchSlot) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    FourRecipes r(state);
    // The stew is served in two areas and shares the second menu with the pudding, so the test
    // sees both that every entry of the stew goes and that its neighbour stays.
    ServeIn(state, 0, *r.stew, 10);
    ServeIn(state, 1, *r.stew, 12);
    ServeIn(state, 1, *r.pudding, 8);
    // In two research slots (listed twice), with a slot of another recipe between them.
    state.CurrentResearches->RecipeIds = {r.stew->Id(), r.eggs->Id(), r.stew->Id(), "empty"};
    // Builds the list of recipes from the ids. The slots marked "empty" add nothing to it, and a
    // recipe with two slots is listed twice.
    state.SetRecipesForResearch();
    ASSERT_EQ(std::count(state.RecipesForResearch.begin(), state.RecipesForResearch.end(), r.stew), 2);
    // An active research on the stew, so that the count of zero at the end has something to clear.
    r.stew->QualityResearch->IsActive = true;
    const std::string id = r.stew->Id();
    // The recipe list is opened so that the test can see it closed after the deletion.
    s.Screen().ShowRecipes(nullptr, "Your Recipes", RecipeDialogType::Restaurants, nullptr, false);
    s.kit.Frame();

    s.Screen().DeleteRecipe(r.stew, nullptr);
    s.kit.Frame();
    const std::vector<std::shared_ptr<Area>>& areas = state.Areas->AllAreas;
    EXPECT_EQ(
        s.TextAt(Dialog + "/TextMessage"),
        "Do you really want to delete your recipe Chicken stew?\nIt will be removed from everywhere in the "
        "game, and it is not revertable.\n\nThis recipe is used in: " +
            areas[0]->Name + ", " + areas[1]->Name +
            ",  and will be removed from there.\nThis can't be reverted!");
    ASSERT_TRUE(s.ClickAt(Dialog + "/BtnOk"));

    EXPECT_FALSE(OnAnyMenu(state, id));
    EXPECT_TRUE(OnAnyMenu(state, r.pudding->Id()));
    EXPECT_EQ(std::find(state.RecipesForResearch.begin(), state.RecipesForResearch.end(), r.stew),
              state.RecipesForResearch.end());
    EXPECT_EQ(state.RecipesForResearch, std::vector<std::shared_ptr<Recipe>>{r.eggs});
    // The ids keep their places: slots 0 and 2 become "empty" and the eggs stay in slot 1. The
    // list of recipes above closes its gaps instead and shrinks to one.
    EXPECT_EQ(state.CurrentResearches->RecipeIds,
              (std::vector<std::string>{"empty", r.eggs->Id(), "empty", "empty"}));
    EXPECT_EQ(state.CurrentActiveResearches(), 0) << "nothing researches the deleted recipe";
    EXPECT_FALSE(s.Active("Canvas/DialogRecipes"));
    // A rebuild of the research list finds nothing of it either.
    state.SetRecipesForResearch();
    EXPECT_EQ(state.RecipesForResearch, std::vector<std::shared_ptr<Recipe>>{r.eggs});
}

TEST(RecipeInfo, TheQuestionNamesAtMostNineAreasThatServeTheRecipe) {
    struct Case {
        size_t menus;
        size_t named;
        bool more;
    };
    // The cases lie on both sides of the limit: nine areas are all named without dots, ten give
    // nine names and "...", and twelve read the same way.
    for (const Case& c : {Case{1, 1, false}, Case{9, 9, false}, Case{10, 9, true}, Case{12, 9, true}}) {
        SCOPED_TRACE(c.menus);
        RecipeScene s;
        ASSERT_TRUE(s.loaded);
        GameState& state = s.State();
        FourRecipes r(state);
        // Guards the index in the loop below, which needs at least as many areas as the case has
        // menus.
        ASSERT_GE(state.Areas->AllAreas.size(), c.menus);
        std::string names;
        for (size_t i = 0; i < c.menus; ++i) {
            ServeIn(state, i, *r.salad, 5);
            // Collected in the order of AllAreas, the order in which the question has to name
            // them. A comma and a space follow each name, the last one too.
            if (i < c.named) names += state.Areas->AllAreas[i]->Name + ", ";
        }
        s.Screen().DeleteRecipe(r.salad, nullptr);
        s.kit.Frame();
        EXPECT_EQ(
            s.TextAt(Dialog + "/TextMessage"),
            "Do you really want to delete your recipe Bean salad?\nIt will be removed from everywhere in the "
            "game, and it is not revertable.\n\nThis recipe is used in: " +
                names + (c.more ? "..." : "") + " and will be removed from there.\nThis can't be reverted!");
    }
}
