// The recipe editor of the real main scene: portions, ingredients, the picture, and the two finishes with
// their refusals.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/InputField.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/ChoiceLooks.h"
#include "tests/ui/framework/RecipeScene.h"

namespace {

// Drives the recipe editor of a loaded scene by clicks and typed text, then checks the dialog and
// the recipe object behind it. A test opens the editor with ShowNewRecipeDialog, whose last
// argument is true for an edit and false for a new recipe, and runs a frame before it looks at
// anything. The editor works on the very object it was given, so the test's own pointer sees each
// changed portion at once. The name is different: it stays in the input field until a finish
// button takes it over. The scene starts with two recipes, and several checks count on that
// number.
const std::string Editor = "Canvas/DialogNewRecipe";

// What the editor reported through its finish callback.
struct Finishes {
    // One entry for each call, in order: an empty list means that nothing was reported yet, and a
    // second report would show as a second entry.
    std::vector<bool> finished;
    std::shared_ptr<Recipe> last;
    // The lambda holds this, so the object must stay alive and in its place for as long as the
    // editor can still report.
    UiBase::FinishCallback Callback() {
        return [this](bool done, std::shared_ptr<Recipe> recipe) {
            finished.push_back(done);
            last = std::move(recipe);
        };
    }
};

// Clears the field first, so that the typed text replaces the old name instead of joining it; an
// empty name leaves the field empty. The ASSERT ends only this helper and not the calling test,
// which runs on with the failure recorded.
void SetName(RecipeScene& s, const std::string& name) {
    Ref<InputField> field = s.kit.Get<InputField>(Editor + "/Name");
    field->SetText("");
    ASSERT_TRUE(s.kit.Type(field->GetNode(), name));
    s.kit.Frame();
}

// Builds a recipe outside the game state, so State().Recipes grows only when a finish adds it. The
// ingredients keep the order given here, and the tests count on that order when they pick an
// editor row by index.
std::shared_ptr<Recipe> Dish(std::initializer_list<std::pair<Ingredients, double>> portions) {
    auto recipe = std::make_shared<Recipe>();
    for (const auto& [type, count] : portions)
        recipe->Ingredients->push_back(std::make_shared<Ingredient>(type, count));
    return recipe;
}

}  // namespace

TEST(RecipeEditor, LessAndMoreMoveByTheChosenStepWithinATenthAndTheIngredientsMaximum) {
    struct Case {
        Ingredients type;
        double start;
        const char* step;
        const char* button;
        double expected;
    };
    // The small step is a tenth (2.5 to 2.4) and the normal step is one (1 to 2). The other cases
    // run into a limit: 3.95 plus a tenth would be 4.05 and stops at 4, and 0.1 less a tenth would
    // be 0 and stays 0.1. Of the big step the cases only show that it is at least 3, because 22
    // gets to 25.
    const Case cases[] = {
        {Ingredients::Beans, 0.1, "BtnSmall", "BtnLess", 0.1},   // never below a tenth, never removed
        {Ingredients::Beans, 2.5, "BtnSmall", "BtnLess", 2.4},   //
        {Ingredients::Beans, 3, "BtnMuch", "BtnLess", 0.1},      //
        {Ingredients::Beans, 1, "BtnNormal", "BtnMore", 2},      //
        {Ingredients::Beans, 22, "BtnMuch", "BtnMore", 25},      // 25 portions at most
        {Ingredients::Pepper, 48, "BtnMuch", "BtnMore", 50},     // 50 of a spice
        {Ingredients::Saffron, 3, "BtnNormal", "BtnMore", 4},    // 4 of saffron
        {Ingredients::Saffron, 3.95, "BtnSmall", "BtnMore", 4},  //
    };
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // All cases share one scene, and each opens the editor again on a recipe of its own. Each case
    // also clicks its step itself, so it doesn't depend on the step the case before it left
    // chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)) + " " + c.step + " " + c.button);
        std::shared_ptr<Recipe> recipe = Dish({{c.type, c.start}});
        s.Screen().ShowNewRecipeDialog(recipe, nullptr, false);
        s.kit.Frame();
        ASSERT_TRUE(s.ClickAt(Editor + "/" + c.step));
        // The steps are one choice: the chosen one selected, the other two as light as any unselected
        // option.
        for (const std::string step : {"BtnSmall", "BtnNormal", "BtnMuch"})
            EXPECT_EQ(ChoiceLookOf(s.kit.Get<Button>(Editor + "/" + step)), ChoiceLook(step == c.step))
                << step;
        std::vector<NodeRef> rows = s.Rows(EditorRows);
        ASSERT_EQ(rows.size(), 1u);
        ASSERT_TRUE(s.ClickIn(rows[0], c.button));
        // Checked before the index below it, and also the proof that Less at the minimum keeps the
        // ingredient.
        ASSERT_EQ(recipe->Ingredients->size(), 1u);
        EXPECT_EQ((*recipe->Ingredients)[0]->Count, CDouble(c.expected));
        // The row was built again with the new weight.
        rows = s.Rows(EditorRows);
        ASSERT_EQ(rows.size(), 1u);
        Ingredient& ingredient = *(*recipe->Ingredients)[0];
        // The expected text is made from the ingredient after the click, so a row that still shows
        // the old weight fails here even when the count is right.
        EXPECT_EQ(RecipeScene::TextOf(rows[0], "Name"),
                  ingredient.Name + " (" + ingredient.TotalWeightText() + ")");
    }
}

TEST(RecipeEditor, IngredientsAreAddedUpToTheMaximumAndRemovedByTheirRow) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Three ingredients are one short of the maximum of four, so a single Add reaches the limit
    // and the next attempt has to be refused.
    std::shared_ptr<Recipe> recipe =
        Dish({{Ingredients::Egg, 1}, {Ingredients::Rice, 1}, {Ingredients::Oil, 1}});
    s.Screen().ShowNewRecipeDialog(recipe, nullptr, false);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Editor + "/MaxIngredients"), "Ingredients (max 4)");
    EXPECT_EQ(s.TextAt(Editor + "/Header"), "New Recipe");
    EXPECT_FALSE(s.Active(Editor + "/BtnFinishEdit")) << "only an edit has the quick finish";
    EXPECT_EQ(recipe->Image, "dish_01") << "a recipe without a picture gets the first";
    EXPECT_EQ(RecipeScene::PictureOf(s.Find(Editor), "Image"), "Images/Food/Dishes/dish_01");

    // Three of four: the picker opens on the fruits, and its Add goes into the recipe.
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnAddIngredient"));
    ASSERT_TRUE(s.Active("Canvas/DialogAddIngredients"));
    EXPECT_EQ(s.kit.Get<Button>("Canvas/DialogAddIngredients/BtnFruits")->GetImage()->SpriteName(),
              "Images/Ui/main_tab_selected");
    // The first fruit is the apple, which arrives as one portion of 150 gram. With an empty list
    // at(0) throws, where an index would read past the end.
    ASSERT_TRUE(s.ClickIn(s.Rows(PickerRows).at(0), "BtnSelect"));
    EXPECT_FALSE(s.Active("Canvas/DialogAddIngredients")) << "the recipe is full";
    ASSERT_EQ(s.Rows(EditorRows).size(), 4u);
    // A new ingredient goes to the end: the three from the start keep rows 0 to 2 and the apple
    // takes row 3.
    EXPECT_EQ(RecipeScene::TextOf(s.Rows(EditorRows)[3], "Name"), "Apple (150 gram)");

    // Four of four: refused with the maximum named.
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnAddIngredient"));
    EXPECT_FALSE(s.Active("Canvas/DialogAddIngredients"));
    EXPECT_EQ(s.Toast(), "You can't add more than 4 ingredients!");

    // The order is now egg, rice, oil, apple. Removing row 1 moves the oil from index 2 to index
    // 1, which shows that the rice went and not a neighbour. The handle belongs to the rows before
    // the click, so the rows are read again afterwards.
    NodeRef rice = s.Rows(EditorRows)[1];
    EXPECT_EQ(RecipeScene::TextOf(rice->Find("BtnSelect"), "Text"), "Remove");
    ASSERT_TRUE(s.ClickIn(rice, "BtnSelect"));
    ASSERT_EQ(recipe->Ingredients->size(), 3u);
    EXPECT_EQ((*recipe->Ingredients)[1]->Type, Ingredients::Oil);
    EXPECT_EQ(s.Rows(EditorRows).size(), 3u);
}

TEST(RecipeEditor, ThePicturePickerOffersTheDishPicturesAndTheChoiceShowsAtOnce) {
    // The lambda puts a known list in place of the global dish pictures. Their number and order
    // are then fixed, and index 2 is sure to be soup_03.
    RecipeScene s(RecipeGame(), [] { App::FoodImages = {"dish_01", "dish_02", "soup_03"}; });
    ASSERT_TRUE(s.loaded);
    std::shared_ptr<Recipe> recipe = Dish({{Ingredients::Egg, 2}});
    s.Screen().ShowNewRecipeDialog(recipe, nullptr, false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnImage"));
    std::vector<NodeRef> pictures = s.Rows("Canvas/DialogFoodImages/AreaImages");
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(RecipeScene::PictureOf(pictures[2], "Image"), "Images/Food/Dishes/soup_03");
    // The click goes to the picture's row itself, not to a button inside it.
    ASSERT_TRUE(s.kit.Click(pictures[2]));
    s.kit.Frame();
    EXPECT_FALSE(s.Active("Canvas/DialogFoodImages"));
    EXPECT_EQ(recipe->Image, "soup_03");
    EXPECT_EQ(RecipeScene::PictureOf(s.Find(Editor), "Image"), "Images/Food/Dishes/soup_03");
}

// The cases fix part of the order of the checks. A dish without ingredients is told so and not
// that it is too light, so that check comes before the weight. A taken name at 50 grams gets the
// starvation text, so the weight comes before the duplicate name. Swapping these checks changes
// which message the player sees.
TEST(RecipeEditor, TheFullFinishRefusesInItsOrderAndOnlyAPassingDishGoesOnToItsTheme) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::pair<Ingredients, double>> portions;
        std::string toast;  // "" when the theme choice opens
    };
    const std::string starving =
        "You can't really call this a dish... Do you want the customers to die from starvation?";
    // A portion of beans weighs 100 grams, so 0.5 is 50 grams and refused, while 1 is exactly 100
    // and passes: the limit itself is allowed. The bytes C2 A0 are a no-break space in UTF-8,
    // which counts as blank like an ordinary space.
    const std::vector<Case> cases = {
        {"no name", "", {{Ingredients::Beans, 1}}, "Please enter a name for this recipe."},
        {"a name of blanks",
         "  \xC2\xA0 ",
         {{Ingredients::Beans, 1}},
         "Please enter a name for this recipe."},
        {"no ingredient", "Plain", {}, "Please add at least one ingredient."},
        {"a taken name",
         "Rice pudding",
         {{Ingredients::Beans, 2}},
         "You already have a recipe with the name Rice pudding!\nPlease choose a different name."},
        {"a taken name and 50 grams", "Rice pudding", {{Ingredients::Beans, 0.5}}, starving},
        {"50 grams", "Bean bite", {{Ingredients::Beans, 0.5}}, starving},
        {"exactly 100 grams", "Bean bowl", {{Ingredients::Beans, 1}}, ""},
    };
    // Each case gets a new scene, because a toast, an open theme choice or a typed name left by
    // the case before would change the result. The passing case expects an empty toast, which
    // holds only when nothing was shown earlier.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecipeScene s;
        ASSERT_TRUE(s.loaded);
        auto recipe = std::make_shared<Recipe>();
        for (const auto& [type, count] : c.portions)
            recipe->Ingredients->push_back(std::make_shared<Ingredient>(type, count));
        s.Screen().ShowNewRecipeDialog(recipe, nullptr, false);
        s.kit.Frame();
        SetName(s, c.name);
        ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinish"));
        // The name is taken exactly as typed: the case of blanks expects its spaces back,
        // untrimmed.
        EXPECT_EQ(recipe->Name, c.name) << "the name is taken over even when refused";
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_EQ(s.Active("Canvas/DialogSelectTheme"), c.toast.empty());
        EXPECT_TRUE(s.Active(Editor)) << "the editor stays open";
        EXPECT_EQ(s.State().Recipes.size(), 2u) << "nothing is added before the theme is chosen";
        // A dish priced below its ingredients gets their cost, whatever comes after.
        if (!c.portions.empty()) {
            EXPECT_EQ(recipe->SellPrice, recipe->IngredientCost());
        }
    }
}

TEST(RecipeEditor, AnEditKeepsItsOwnNameAndTheQuickFinishChecksTheNameWeightAndTheme) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // This is the recipe in the game state and not a copy, so the changes below reach the player's
    // own dish.
    std::shared_ptr<Recipe> pudding = s.State().Recipes[1];
    ASSERT_EQ(pudding->Name, "Rice pudding");
    Finishes finishes;
    s.Screen().ShowNewRecipeDialog(pudding, finishes.Callback(), true);
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Editor + "/Header"), "Edit Recipe");
    EXPECT_EQ(s.kit.Get<InputField>(Editor + "/Name")->GetText(), "Rice pudding");
    EXPECT_TRUE(s.Active(Editor + "/BtnFinishEdit"));

    struct Case {
        const char* what;
        std::string name;
        std::string toast;
    };
    const Case refusals[] = {
        {"an empty name", "", "Please enter a name for this recipe."},
        {"a name of blanks", "   ", "Please enter a name for this recipe."},
        {"another recipe's name", "Eggs sunny side up",
         "You already have a recipe with the name Eggs sunny side up!\nPlease choose a different name."},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.what);
        SetName(s, c.name);
        ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinishEdit"));
        EXPECT_EQ(s.Toast(), c.toast);
        EXPECT_TRUE(s.Active(Editor));
        // A refused finish must not call back, or the caller would take the edit for ended while
        // the editor is still open.
        EXPECT_TRUE(finishes.finished.empty());
    }

    // Its own name is no duplicate; a rice pudding without rice no longer fits its theme.
    Ingredient& rice = *(*pudding->Ingredients)[0];
    ASSERT_EQ(rice.Type, Ingredients::Rice);
    // A tenth is the least that the Less button leaves, so a player can get here too. It is set
    // straight in the model, and the finish has to judge the model and not the rows drawn earlier.
    rice.Count = 0.1;
    SetName(s, "Rice pudding");
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinishEdit"));
    EXPECT_EQ(
        s.Toast(),
        "After your editing the theme doesn't fit this dish anymore. Please add the needed ingredients for "
        "this theme or select a different one.");
    EXPECT_TRUE(finishes.finished.empty());

    // The full finish of an edit under its own name goes on to the theme.
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinish"));
    // The same dish that the quick finish just refused gets through here, because the full finish
    // lets the player choose a theme next.
    EXPECT_TRUE(s.Active("Canvas/DialogSelectTheme"));
    // Back closes the theme choice, so that the editor's quick finish can be clicked again below.
    ASSERT_TRUE(s.ClickAt("Canvas/DialogSelectTheme/BtnBack"));

    rice.Count = 2;
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinishEdit"));
    EXPECT_EQ(s.Toast(), "Editing successful!");
    EXPECT_FALSE(s.Active(Editor));
    // A single entry for the whole test: the refusals and the way to the theme choice and back
    // reported nothing.
    EXPECT_EQ(finishes.finished, std::vector<bool>{true});
    EXPECT_EQ(finishes.last, pudding);
}

// The editor rebuilds itself after every change of the dish; what the player typed into the name stays
// through all of them.
TEST(RecipeEditor, ATypedNameStaysThroughEveryChangeOfTheDish) {
    // Each change is a function of the scene, because every case runs it on a new scene of its
    // own.
    struct Case {
        const char* change;
        std::function<::testing::AssertionResult(RecipeScene&)> make;
    };
    const Case cases[] = {
        {"+", [](RecipeScene& s) { return s.ClickIn(s.Rows(EditorRows).at(0), "BtnMore"); }},
        {"-", [](RecipeScene& s) { return s.ClickIn(s.Rows(EditorRows).at(0), "BtnLess"); }},
        {"Remove", [](RecipeScene& s) { return s.ClickIn(s.Rows(EditorRows).at(0), "BtnSelect"); }},
        {"Add",
         [](RecipeScene& s) {
             // Adding takes two clicks. When the first one fails its result is returned as it is,
             // so the failure message names the click that went wrong.
             if (::testing::AssertionResult opened = s.ClickAt(Editor + "/BtnAddIngredient"); !opened)
                 return opened;
             return s.ClickIn(s.Rows(PickerRows).at(0), "BtnSelect");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        RecipeScene s;
        ASSERT_TRUE(s.loaded);
        // Two ingredients, so that Remove still leaves one in the dish.
        std::shared_ptr<Recipe> stew = AddRecipe(s.State(), "Bean stew", Themes::None,
                                                 {{Ingredients::Beans, 2}, {Ingredients::Rice, 1}});
        s.Screen().ShowNewRecipeDialog(stew, nullptr, true);
        s.kit.Frame();
        // Typed before the change, so that field and recipe hold different names when the editor
        // rebuilds. A rebuild that filled the field from the recipe would bring back "Bean stew"
        // and fail below.
        SetName(s, "Hearty stew");
        ASSERT_TRUE(c.make(s));
        EXPECT_EQ(s.kit.Get<InputField>(Editor + "/Name")->GetText(), "Hearty stew");
        EXPECT_EQ(stew->Name, "Bean stew") << "taken only by a finish";
    }
}

TEST(RecipeEditor, ANewRecipeOpensWithAnEmptyNameAfterTheLastOneWasCreated) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Two portions of beans are 200 grams, enough to pass the weight check and reach the theme
    // choice.
    s.Screen().ShowNewRecipeDialog(Dish({{Ingredients::Beans, 2}}), nullptr, false);
    s.kit.Frame();
    SetName(s, "Bean bowl");
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinish"));
    // Choosing a theme is what creates the recipe: it is added at the end of the list and the
    // editor closes.
    ASSERT_TRUE(s.ClickIn(s.Rows(ThemeRows).at(0), "BtnSelect"));
    ASSERT_EQ(s.State().Recipes.back()->Name, "Bean bowl");
    ASSERT_FALSE(s.Active(Editor));

    s.Screen().ShowNewRecipeDialog(nullptr, nullptr, false);
    s.kit.Frame();
    // The field last held "Bean bowl". It has to be cleared on opening, or the next recipe would
    // start with a name that is already taken.
    EXPECT_EQ(s.kit.Get<InputField>(Editor + "/Name")->GetText(), "");
    // An edit opens on the recipe's own name, whatever the field held.
    s.Screen().ShowNewRecipeDialog(s.State().Recipes[0], nullptr, true);
    s.kit.Frame();
    EXPECT_EQ(s.kit.Get<InputField>(Editor + "/Name")->GetText(), s.State().Recipes[0]->Name);
}

TEST(RecipeEditor, BackClosesTheEditorAndReportsTheRecipeUnfinished) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    Finishes finishes;
    s.Screen().ShowNewRecipeDialog(nullptr, finishes.Callback(), false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnBack"));
    EXPECT_FALSE(s.Active(Editor));
    EXPECT_EQ(finishes.finished, std::vector<bool>{false});
    ASSERT_TRUE(finishes.last) << "a new recipe was made for the editor";
    // Still the two from the start: the recipe made for the editor never entered the game state.
    EXPECT_EQ(s.State().Recipes.size(), 2u);
}

// The picker closes itself when the recipe is full, and the editor's Back stands where the picker's
// Back stood: the player's next click there must not throw the new recipe away.
TEST(RecipeEditor, BackOnANewRecipeThatHoldsIngredientsAsksBeforeDroppingIt) {
    const std::string dialog = "Canvas/_BaseTools/BgDialog";
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // The test needs three ingredients plus one to fill the recipe. With another maximum the
    // picker wouldn't close by itself and the click below would prove nothing.
    ASSERT_EQ(s.State().Upgrades->MaxIngredients, CDouble(4));
    Finishes finishes;
    // A new recipe with three ingredients: the fourth fills it.
    s.Screen().ShowNewRecipeDialog(
        Dish({{Ingredients::Egg, 1}, {Ingredients::Rice, 1}, {Ingredients::Oil, 1}}), finishes.Callback(),
        false);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnAddIngredient"));
    ASSERT_TRUE(s.Active("Canvas/DialogAddIngredients"));
    // Taken while the picker is open, because the next click closes it.
    const Vec2 pickerBack = s.kit.CenterOf(s.Find("Canvas/DialogAddIngredients/BtnBack"));
    ASSERT_TRUE(s.ClickIn(s.Rows(PickerRows).at(0), "BtnSelect"));
    ASSERT_FALSE(s.Active("Canvas/DialogAddIngredients")) << "the full recipe closed the picker";
    ASSERT_EQ(s.Rows(EditorRows).size(), 4u);

    // The click meant for the picker's Back.
    s.kit.engine.PointerMove(pickerBack);
    s.kit.engine.PointerDown(pickerBack);
    s.kit.engine.PointerUp(pickerBack);
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Editor));
    ASSERT_TRUE(s.Active(dialog));
    EXPECT_EQ(s.TextAt(dialog + "/TextHeader"), "Leave Recipe");
    EXPECT_EQ(s.TextAt(dialog + "/TextMessage"),
              "Do you want to leave without finishing? Your new recipe and its ingredients will be lost.");
    EXPECT_TRUE(finishes.finished.empty());

    ASSERT_TRUE(s.ClickAt(dialog + "/Buttons/BtnCancel"));
    EXPECT_FALSE(s.Active(dialog));
    EXPECT_TRUE(s.Active(Editor));
    EXPECT_EQ(s.Rows(EditorRows).size(), 4u) << "the recipe is as it was";
    EXPECT_TRUE(finishes.finished.empty());

    ASSERT_TRUE(s.ClickAt(Editor + "/BtnBack"));
    ASSERT_TRUE(s.ClickAt(dialog + "/Buttons/BtnOk"));
    EXPECT_FALSE(s.Active(Editor));
    EXPECT_EQ(finishes.finished, std::vector<bool>{false});
    ASSERT_TRUE(finishes.last);
    // Leaving drops the recipe by reporting false and adding nothing to the game state. The object
    // itself is handed over with its four ingredients.
    EXPECT_EQ(finishes.last->Ingredients->size(), 4u);
    EXPECT_EQ(s.State().Recipes.size(), 2u);

    // An edit is left at once: the recipe list puts the recipe back as it was.
    s.Screen().ShowNewRecipeDialog(s.State().Recipes[0], finishes.Callback(), true);
    s.kit.Frame();
    ASSERT_TRUE(s.ClickAt(Editor + "/BtnBack"));
    EXPECT_FALSE(s.Active(Editor));
    EXPECT_FALSE(s.Active(dialog));
    // The same record goes on from above, so the second false is the report of the edit.
    EXPECT_EQ(finishes.finished, (std::vector<bool>{false, false}));
}

TEST(RecipeEditor, ANameFromTheKeyboardOrAPasteKeepsToFortyCharactersAndReadsBackFromTheRecord) {
    // The UTF-8 bytes of U+FFFD, the replacement character, which stands in for bytes that are not
    // valid UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string pizza = "\xF0\x9F\x8D\x95";
    struct Case {
        const char* what;
        std::string typed;
        std::string name;
    };
    std::string replaced;
    // "Stew" takes 4 of the 40 characters and leaves 36. Each lone byte becomes one replacement
    // character, so 36 of the 4000 fit.
    for (int i = 0; i < 36; ++i)
        replaced += fffd;
    // The limit counts characters and not bytes: 39 letters and one pizza are 40 characters in 43
    // bytes, and only the second pizza is cut. In the last case the semicolon, colon and ampersand
    // are dropped, and the two bytes of an unfinished three-byte character become a single
    // replacement.
    const Case cases[] = {
        {"lone continuation bytes", "Stew" + std::string(4000, '\x80'), "Stew" + replaced},
        {"a four-byte character as the fortieth", std::string(39, 'a') + pizza + pizza,
         std::string(39, 'a') + pizza},
        {"separators and a sequence cut short", "Bean;s:&\xE2\x82", "Beans" + fffd},
    };
    for (const bool paste : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (paste ? ", pasted" : ", typed"));
            RecipeScene s;
            ASSERT_TRUE(s.loaded);
            s.Screen().ShowNewRecipeDialog(Dish({{Ingredients::Beans, 2}}), nullptr, false);
            s.kit.Frame();
            if (paste) {
                Ref<InputField> field = s.kit.Get<InputField>(Editor + "/Name");
                field->SetText("");
                // A paste arrives as one insert of the whole text, while SetName goes through the
                // keyboard. Both ways have to end in the same name.
                field->Insert(0, c.typed);
                s.kit.Frame();
            } else {
                SetName(s, c.typed);
            }
            ASSERT_TRUE(s.ClickAt(Editor + "/BtnFinish"));
            ASSERT_TRUE(s.ClickIn(s.Rows(ThemeRows).at(0), "BtnSelect"));
            std::shared_ptr<Recipe> made = s.State().Recipes.back();
            EXPECT_EQ(made->Name, c.name);
            // Writes the recipe out and builds a second one from that text, so a name that the
            // record can't carry fails here.
            EXPECT_EQ(Recipe(made->Serialize()).Name, c.name) << "the saved record keeps the name";
        }
    }
}
