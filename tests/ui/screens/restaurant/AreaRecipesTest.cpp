// The recipe book, the main screen's Recipes tab, on the real main scene: its four buttons, the limits of
// the collection, and recipes generated for a theme.
#include "ui/screens/restaurant/AreaRecipes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputField.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

const std::string Book = "Canvas/RecipesArea";
const std::string Info = "Canvas/DialogRecipeInfo";
const std::string Editor = "Canvas/DialogNewRecipe";
const std::string Help = "Canvas/DialogTutorial";

// The scene with the Recipes tab shown and built.
class RecipeBook : public RecipeScene {
public:
    // A scene that failed to load leaves the constructor early, so each test asserts `loaded`
    // before it touches a node.
    explicit RecipeBook(std::shared_ptr<GameState> state = RecipeGame()) : RecipeScene(std::move(state)) {
        if (!loaded) return;
        kit.RunFor(1.1);  // past the start's switch to the Train tab
        // An EXPECT because the ASSERT macros cannot be used in a constructor. A failed click is
        // reported, and the test still runs on.
        EXPECT_TRUE(kit.Click("Canvas/AreaTabs/BtnRecipes"));
        // Two frames, one for the rebuild the click causes and one for the main screen's next
        // step.
        kit.Frame();
        kit.Frame();
    }
};

// The size before each addition gives the name: from the two recipes of the starting game, a count
// of 4 adds "Dish 2" and "Dish 3". A collection already at `count` or above is left alone.
void FillUpTo(GameState& state, size_t count) {
    while (state.Recipes.size() < count)
        AddRecipe(state, "Dish " + std::to_string(state.Recipes.size()), Themes::Vegan,
                  {{Ingredients::Beans, 2}});
}

// The rows are read afresh on each call, so the theme dialog has to be open by then. An empty
// NodeRef comes back when no row carries the name.
NodeRef ThemeRow(const RecipeScene& s, const std::string& name) {
    for (const NodeRef& row : s.Rows(ThemeRows)) {
        if (RecipeScene::TextOf(row, "Name") == name) return row;
    }
    return {};
}

}  // namespace

TEST(AreaRecipes, TheTabShowsItsButtonsAndCountsTheOwnedIngredients) {
    RecipeBook s;
    ASSERT_TRUE(s.loaded);
    EXPECT_TRUE(s.Active(Book));
    EXPECT_EQ(
        s.TextAt(Book + "/InfoIngredients"),
        "All the ingredients you can use in recipes. The game has a total of 117 different ingredients. You "
        "can get more from winning cooking battles.\nYou currently have 17 different ones.");

    // The ingredient browser opens on the fruits, without add buttons.
    ASSERT_TRUE(s.ClickAt(Book + "/BtnIngredients"));
    ASSERT_TRUE(s.Active("Canvas/DialogAddIngredients"));
    EXPECT_EQ(s.Rows(PickerRows).size(), 3u);
    // The same picker serves the recipe editor, where its BtnSelect adds the ingredient; opened
    // from the book it only informs, so the button has to be hidden.
    EXPECT_FALSE(RecipeScene::ShownIn(s.Rows(PickerRows)[0], "BtnSelect"));
    ASSERT_TRUE(s.ClickAt("Canvas/DialogAddIngredients/BtnBack"));

    // The recipe list for deleting: a deletion reopens it; leaving it closes it.
    FillUpTo(s.State(), 4);
    ASSERT_TRUE(s.ClickAt(Book + "/BtnRecipes"));
    ASSERT_TRUE(s.Active("Canvas/DialogRecipes"));
    EXPECT_EQ(s.TextAt("Canvas/DialogRecipes/Header"), "4 Total Recipes");
    // In this list BtnSelect stands for deleting, and the recipe goes only after the question is
    // answered with Ok: 4 recipes become 3.
    ASSERT_TRUE(s.ClickIn(s.Rows(ListRows)[0], "BtnSelect"));
    ASSERT_TRUE(s.ClickAt("Canvas/_BaseTools/BgDialog/BtnOk"));
    EXPECT_EQ(s.State().Recipes.size(), 3u);
    EXPECT_TRUE(s.Active("Canvas/DialogRecipes"));
    EXPECT_EQ(s.TextAt("Canvas/DialogRecipes/Header"), "3 Total Recipes");
    ASSERT_TRUE(s.ClickAt("Canvas/DialogRecipes/BtnBack"));
    EXPECT_FALSE(s.Active("Canvas/DialogRecipes"));

    // A new ingredient shows in the count when the tab is built again.
    s.State().Ingredients.push_back(std::make_shared<Ingredient>(Ingredients::Saffron, 1.0));
    // The ingredient was put straight into the state, so the tab is built again to read it: 17
    // becomes 18.
    AreaRecipes::Show();
    s.kit.Frame();
    EXPECT_NE(s.TextAt(Book + "/InfoIngredients").find("You currently have 18 different ones."),
              std::string::npos);
}

TEST(AreaRecipes, ANewRecipeIsSharedInTheSecretsWhenItsEditorFinishes) {
    RecipeBook s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    // Thirteen recipes: the fourteenth is the first to change the secrets' divider.
    FillUpTo(state, 13);
    // The recipes were added behind the game's back, so the secrets are worked out once here. This
    // gives the divider of 13 from which the step to 14 can be seen.
    state.SetSecrets();
    ASSERT_EQ(state.SecretsDivider, CDouble(13));
    EXPECT_FALSE(state.Tutorial->NewRecipeTutorialShown);

    ASSERT_TRUE(s.ClickAt(Book + "/BtnNewRecipe"));
    ASSERT_TRUE(s.Active("Canvas/DialogNewRecipe"));
    EXPECT_TRUE(state.Tutorial->NewRecipeTutorialShown) << "the help shows with the first new recipe";
    // The help lies over the editor and would take its clicks, so it is closed before the recipe
    // is filled in.
    ASSERT_TRUE(s.ClickAt(Help + "/Panel/BtnOk"));
    s.kit.Get<InputField>("Canvas/DialogNewRecipe/Name")->SetText("Bean feast");
    ASSERT_TRUE(s.ClickAt("Canvas/DialogNewRecipe/BtnAddIngredient"));
    ASSERT_TRUE(s.ClickAt("Canvas/DialogAddIngredients/BtnVeggies"));
    ASSERT_TRUE(s.ClickIn(s.Rows(PickerRows)[0], "BtnSelect"));
    ASSERT_TRUE(s.ClickAt("Canvas/DialogAddIngredients/BtnBack"));
    ASSERT_TRUE(s.ClickAt("Canvas/DialogNewRecipe/BtnFinish"));
    // Finishing the editor leads to the choice of a theme, and the recipe is expected in the
    // collection only after one is picked.
    ASSERT_TRUE(s.ClickIn(ThemeRow(s, "Vegan"), "BtnSelect"));

    ASSERT_EQ(state.Recipes.size(), 14u);
    EXPECT_EQ(state.Recipes.back()->Name, "Bean feast");
    // The order inside the game matters here: the recipe has to be counted before the share is
    // worked out. With the old divider of 13 the new recipe would get a share that is too large
    // for fourteen.
    EXPECT_EQ(state.SecretsDivider, CDouble(14)) << "the share counts the new recipe";
    EXPECT_EQ(state.Recipes.back()->Secrets, state.SecretsOneRecipe);
}

TEST(AreaRecipes, TheEditorsHelpOpensAboveTheEditorOnEveryWayIn) {
    struct Case {
        const char* way;
        bool firstRecipe;  // the first new recipe opens the help by itself
        // Returning the AssertionResult, not a bool, lets the ASSERT in the loop print which click
        // on the way failed and why.
        std::function<::testing::AssertionResult(RecipeBook&)> open;
    };
    auto helpButton = [](RecipeBook& s) { return s.ClickAt(Editor + "/BtnHelp"); };
    const Case cases[] = {
        {"the first new recipe", true, [](RecipeBook& s) { return s.ClickAt(Book + "/BtnNewRecipe"); }},
        {"the Help of a new recipe", false,
         [helpButton](RecipeBook& s) {
             // A failed first click is returned at once, so the message is about that click and
             // not about a Help button that could not be reached.
             if (::testing::AssertionResult opened = s.ClickAt(Book + "/BtnNewRecipe"); !opened)
                 return opened;
             return helpButton(s);
         }},
        {"the Help of a recipe edited from the list", false,
         [helpButton](RecipeBook& s) {
             if (::testing::AssertionResult opened = s.ClickAt(Book + "/BtnRecipes"); !opened) return opened;
             if (::testing::AssertionResult edit = s.ClickIn(s.Rows(ListRows)[0], "BtnEdit"); !edit)
                 return edit;
             return helpButton(s);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Each way starts from a fresh game, because opening the editor the first time sets the
        // flag that decides whether the help opens by itself.
        std::shared_ptr<GameState> state = RecipeGame();
        // The flag is the reverse of the case: with `firstRecipe` true it is false and the help
        // opens unasked; otherwise it is true and only the Help button can open it.
        state->Tutorial->NewRecipeTutorialShown = !c.firstRecipe;
        RecipeBook s(state);
        ASSERT_TRUE(s.loaded);

        ASSERT_TRUE(c.open(s));

        ASSERT_TRUE(s.Active(Help));
        EXPECT_EQ(s.TextAt(Help + "/Panel/Header/Text"), "Create Recipe");
        EXPECT_TRUE(s.Active(Editor)) << "the editor stays open beneath";
        // What the player sees on top, and clicks: the help, at its text and at its button.
        for (const char* part : {"/Panel/InfoText", "/Panel/BtnOk"}) {
            // The hit may be a node inside the help and not the part asked for, so only the start
            // of its path is compared: rfind from position 0 matches nothing but a prefix. An
            // empty hit fails too, and the message then says "nothing".
            NodeRef top = s.kit.engine.HitTest(s.kit.CenterOf(s.Find(Help + part)));
            EXPECT_TRUE(top && top->Path().rfind(Help, 0) == 0)
                << part << " is covered by " << (top ? top->Path() : "nothing");
        }
        ASSERT_TRUE(s.ClickAt(Help + "/Panel/BtnOk"));
        EXPECT_FALSE(s.Active(Help));
        // Hovering the button succeeds only when nothing covers it, so this shows more than the
        // editor merely being active.
        EXPECT_TRUE(s.kit.Hover(Editor + "/BtnHelp")) << "the editor is on top again";
    }

    // Any screen may open the OK info that holds the editor's help, from any dialog: it draws above every
    // dialog, and only the quit question and the overlay stand above it.
    RecipeBook s;
    ASSERT_TRUE(s.loaded);
    // Children of the canvas draw in their order, later ones on top, so a position in this list
    // tells what covers what.
    std::vector<std::string> order;
    for (const NodeRef& child : s.Find("Canvas")->Children())
        order.push_back(child->Name());
    const auto info = std::find(order.begin(), order.end(), "DialogTutorial");
    for (auto dialog = order.begin(); dialog != order.end(); ++dialog) {
        // DialogEsc, the quit question, is the one dialog allowed after the help, and the help is
        // not compared with itself.
        if (dialog->rfind("Dialog", 0) == 0 && dialog != info && *dialog != "DialogEsc") {
            EXPECT_LT(dialog, info) << *dialog << " draws above the help";
        }
    }
    // The distance counts the help itself: help, quit question, overlay make 3. If DialogTutorial
    // were not found, `info` would be the end and the distance 0, so a missing node fails here as
    // well.
    EXPECT_EQ(order.end() - info, 3) << "the help, the quit question and the overlay come last";
    EXPECT_EQ(order.back(), "_BaseTools");
}

TEST(AreaRecipes, AGeneratedRecipeCanBeTriedAgainAndOnlyTheOneKeptIsAdded) {
    RecipeBook s;
    ASSERT_TRUE(s.loaded);
    GameState& state = s.State();
    ASSERT_TRUE(s.ClickAt(Book + "/BtnAuto"));
    ASSERT_TRUE(s.Active("Canvas/DialogSelectTheme"));
    std::vector<NodeRef> themes = s.Rows(ThemeRows);
    ASSERT_EQ(themes.size(), 13u) << "one row per research theme, no \"All\"";
    EXPECT_EQ(RecipeScene::TextOf(themes[0], "Name"), "Drink");

    ASSERT_TRUE(s.ClickIn(ThemeRow(s, "Rice"), "BtnSelect"));
    ASSERT_TRUE(s.Active(Info));
    EXPECT_TRUE(s.Active(Info + "/BtnRetry"));
    // The number in the name counts the tries: the first recipe is "Rice 1", and two retries bring
    // it to "Rice 3", the name under which it is then saved.
    EXPECT_EQ(s.TextAt(Info + "/Header/Text"), "Rice 1");
    EXPECT_EQ(s.TextAt(Info + "/RestaurantsValue"), "0") << "no menu holds a recipe just generated";
    ASSERT_TRUE(s.ClickAt(Info + "/BtnRetry"));
    ASSERT_TRUE(s.ClickAt(Info + "/BtnRetry"));
    EXPECT_EQ(s.TextAt(Info + "/Header/Text"), "Rice 3");
    // The two are the recipes the game started with. The tries exist only in the dialog until
    // BtnSave, which brings the collection to three.
    EXPECT_EQ(state.Recipes.size(), 2u) << "nothing is added while the player tries";

    ASSERT_TRUE(s.ClickAt(Info + "/BtnSave"));
    ASSERT_EQ(state.Recipes.size(), 3u);
    EXPECT_EQ(state.Recipes.back()->Name, "Rice 3");
    EXPECT_EQ(state.Recipes.back()->Theme, Themes::Rice);
    EXPECT_GT(state.Recipes.back()->Id2, 0);
    EXPECT_EQ(s.Toast(), "Rice 3 was autogenerated and added to your recipes.");
    EXPECT_EQ(state.Recipes.back()->Secrets, state.SecretsOneRecipe);

    // Closing drops the recipe.
    ASSERT_TRUE(s.ClickAt(Book + "/BtnAuto"));
    ASSERT_TRUE(s.ClickIn(ThemeRow(s, "Egg"), "BtnSelect"));
    ASSERT_TRUE(s.ClickAt(Info + "/BtnBack"));
    // Still the three from before: the generated egg recipe was left through BtnBack and not
    // saved.
    EXPECT_EQ(state.Recipes.size(), 3u);
}

TEST(AreaRecipes, TheCollectionHoldsAHundredRecipesAndACurryNeedsFiveIngredients) {
    struct Case {
        size_t recipes;
        double maxIngredients;
        const char* theme;
        bool editorOpens;
        std::string autoToast;  // "" when a recipe is generated
    };
    // The first two cases stand on either side of the recipe limit: with 99 there is room for one
    // more, with 100 there is none. The last two do the same for the curry, where 4 ingredients
    // are too few and 5 are just enough.
    const Case cases[] = {
        {99, 4, "Egg", true, ""},
        {100, 4, "Egg", false, "You already have the maximum amount or recipes. Please delete some first."},
        {10, 4, "Curry", true,
         "A curry recipe needs to have at least 5 different ingredients. Please upgrade your maximum "
         "ingredients!"},
        {10, 5, "Curry", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recipes) + " recipes, " + c.theme);
        RecipeBook s;
        ASSERT_TRUE(s.loaded);
        GameState& state = s.State();
        FillUpTo(state, c.recipes);
        // Set after the scene is built, so the limit has to be read when a recipe is generated and
        // not when the tab is first drawn.
        state.Upgrades->MaxIngredients = c.maxIngredients;
        state.Tutorial->NewRecipeTutorialShown = true;  // its help has a test of its own

        ASSERT_TRUE(s.ClickAt(Book + "/BtnNewRecipe"));
        EXPECT_EQ(s.Active("Canvas/DialogNewRecipe"), c.editorOpens);
        if (!c.editorOpens) {
            EXPECT_EQ(
                s.Toast(),
                "You can't have more than 100 recipes. Please delete one at the restaurants page first.");
        } else {
            // An open editor would cover the book's buttons, so it is left without saving, which
            // also keeps the count at the end unchanged.
            ASSERT_TRUE(s.ClickAt("Canvas/DialogNewRecipe/BtnBack"));
        }

        ASSERT_TRUE(s.ClickAt(Book + "/BtnAuto"));
        // The theme dialog opens even with a full collection; the refusal comes only after a theme
        // is chosen. With 100 recipes its toast has to take the place of the one BtnNewRecipe
        // caused.
        ASSERT_TRUE(s.ClickIn(ThemeRow(s, c.theme), "BtnSelect"));
        EXPECT_EQ(s.Active(Info), c.autoToast.empty());
        if (!c.autoToast.empty()) {
            EXPECT_EQ(s.Toast(), c.autoToast);
        }
        if (s.Active(Info)) {
            ASSERT_TRUE(s.ClickAt(Info + "/BtnSave"));
        }
        // Only a generated recipe adds to the count, so the four cases end at 100, 100, 10 and 11.
        EXPECT_EQ(state.Recipes.size(), c.recipes + (c.autoToast.empty() ? 1 : 0));
    }
}
