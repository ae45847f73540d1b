// The ingredient picker of the real main scene: browsing the owned ingredients by category, the info
// panel with its pairings, and adding portions to a recipe.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "engine/Scrollbar.h"
#include "model/cooking/Combination.h"
#include "model/cooking/IngredientCat.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/framework/RecipeScene.h"
#include "ui/framework/MouseOver.h"

namespace {

// Held as a std::string so that the child paths below can be built with +, as in Picker +
// "/BtnOther".
const std::string Picker = "Canvas/DialogAddIngredients";

// Keeps the rows in the order of the list, so comparing the result with a fixed vector checks the
// sorting as well as the contents.
std::vector<std::string> Names(const std::vector<NodeRef>& rows) {
    std::vector<std::string> names;
    for (const NodeRef& row : rows)
        names.push_back(RecipeScene::TextOf(row, "Name"));
    return names;
}

// Searches the rows listed at the moment of the call, so the category holding `name` must be the
// one on show. Without a match the result is an empty NodeRef. Look a row up again after a
// category click, because that rebuilds the list.
NodeRef RowNamed(const RecipeScene& s, const std::string& name) {
    for (const NodeRef& row : s.Rows(PickerRows)) {
        if (RecipeScene::TextOf(row, "Name") == name) return row;
    }
    return {};
}

// Returns the player's own object, not a copy: a test that writes through it changes the stock the
// picker reads. The result is null for a type the player lacks, and the tests below dereference it
// unchecked, so ask for owned types.
std::shared_ptr<Ingredient> Owned(GameState& state, Ingredients type) {
    for (const auto& ingredient : state.Ingredients) {
        if (ingredient->Type == type) return ingredient;
    }
    return nullptr;
}

// Opens the picker on `recipe` as the editor does: every Add goes into the recipe.
void OpenForRecipe(RecipeScene& s, IngredientCat category, const std::shared_ptr<Recipe>& recipe,
                   int* calls = nullptr) {
    // The callback holds its own share of the recipe but just a bare pointer to the counter, so
    // the int behind `calls` must outlive any click that can still reach this callback. A null
    // `calls` skips the counting.
    s.Screen().ShowAddIngredientDialog(category, recipe,
                                       [recipe, calls](std::shared_ptr<Ingredient> portion) {
                                           recipe->AddIngredient(portion);
                                           if (calls) ++*calls;
                                       });
    s.kit.Frame();
}

}  // namespace

TEST(IngredientPicker, BrowsingListsEachCategoryByNameWithoutAddButtons) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // With neither a recipe nor a callback the picker is there for looking, which is why the rows
    // below must lack their BtnSelect.
    s.Screen().ShowAddIngredientDialog(IngredientCat::Other, nullptr, nullptr);
    s.kit.Frame();
    EXPECT_TRUE(s.Active(Picker));
    EXPECT_EQ(Names(s.Rows(PickerRows)), (std::vector<std::string>{"Egg", "Flour", "Oil", "Rice", "Water"}));
    for (const NodeRef& row : s.Rows(PickerRows))
        EXPECT_FALSE(RecipeScene::ShownIn(row, "BtnSelect")) << "browsing adds nothing";
    EXPECT_EQ(s.kit.Get<Button>(Picker + "/BtnOther")->GetImage()->SpriteName(),
              "Images/Ui/main_tab_selected");

    // A category button rebuilds the list from scratch, scrolled to its start.
    s.kit.Get<Scrollbar>(Picker + "/Scrollbar")->SetValue(0.2f);
    ASSERT_TRUE(s.ClickAt(Picker + "/BtnVeggies"));
    EXPECT_EQ(Names(s.Rows(PickerRows)), (std::vector<std::string>{"Beans", "Carrot", "Nori", "Tomato"}));
    // 1 is the start of the list. The bar was moved to 0.2 before the click, so a rebuild that
    // kept the old position would show up here.
    EXPECT_FLOAT_EQ(s.kit.Get<Scrollbar>(Picker + "/Scrollbar")->Value(), 1);
    EXPECT_EQ(s.kit.Get<Button>(Picker + "/BtnOther")->GetImage()->SpriteName(), "Images/Ui/main_tab");
    EXPECT_EQ(s.kit.Get<Button>(Picker + "/BtnVeggies")->GetImage()->SpriteName(),
              "Images/Ui/main_tab_selected");

    ASSERT_TRUE(s.ClickAt(Picker + "/BtnBack"));
    EXPECT_FALSE(s.Active(Picker));
}

TEST(IngredientPicker, TheInfoPanelSplitsPairingsIntoBoostsAndPenaltiesStrongestFirst) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // Apple pairs with four owned ingredients (5, 2, 0 and -3) and with saffron, which the player lacks.
    std::shared_ptr<Ingredient> apple = Owned(s.State(), Ingredients::Apple);
    // The pairings are listed out of order on purpose, so the sorted texts below can't come from
    // the input order. Saffron's 9 would lead the boosts if pairings with ingredients the player
    // lacks were let through. The 0 for Egg tests the border between the two groups: it counts as
    // a penalty.
    apple->Combinations = std::make_shared<CombinationList>(
        CombinationList{Combination(Ingredients::Beans, -3), Combination(Ingredients::Saffron, 9),
                        Combination(Ingredients::Banana, 2), Combination(Ingredients::Egg, 0),
                        Combination(Ingredients::Cherry, 5)});
    // Carrot pairs only with what the player lacks.
    Owned(s.State(), Ingredients::Carrot)->Combinations =
        std::make_shared<CombinationList>(CombinationList{Combination(Ingredients::Saffron, 4)});

    s.Screen().ShowAddIngredientDialog(IngredientCat::Fruit, nullptr, nullptr);
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Hover(RowNamed(s, "Apple")));
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Picker + "/Name"), "Apple");
    EXPECT_EQ(s.TextAt(Picker + "/CombiPValue"), "Cherry: 5, Banana: 2");
    // The panel line names just the lowest pairing, followed by dots. The full list is in the
    // tooltip, from the highest value down (0, then -3), and it hangs on both the label and the
    // value.
    EXPECT_EQ(s.TextAt(Picker + "/CombiMValue"), "Beans -3...");
    EXPECT_EQ(s.Find(Picker + "/CombiMValue")->Get<MouseOver>()->ToolTipText, "Egg: 0, Beans: -3");
    EXPECT_EQ(s.Find(Picker + "/CombiM")->Get<MouseOver>()->ToolTipText, "Egg: 0, Beans: -3");
    EXPECT_EQ(s.Find(Picker + "/CombiP")->Get<MouseOver>()->ToolTipText, "Cherry: 5, Banana: 2");
    EXPECT_EQ(s.Find(Picker + "/CombiP")->Get<MouseOver>()->Position, Vec2(100.5f, -200));
    EXPECT_EQ(s.TextAt(Picker + "/WeightValue"), "150 gram");
    // Compared with the model's own formatting, so a change to the apple's taste values doesn't
    // break this test.
    EXPECT_EQ(s.TextAt(Picker + "/SweetValue"), apple->Sweet().ToGuiText(false));
    EXPECT_EQ(s.Find(Picker + "/Price")->Get<MouseOver>()->ToolTipText,
              "How expensive it is to buy 150 gram of Apple at average with an average quality. This can be "
              "higher or lower depending on quality and location.");
    EXPECT_EQ(RecipeScene::PictureOf(s.Find(Picker + "/Info"), "Image"), apple->ImagePath());

    ASSERT_TRUE(s.ClickAt(Picker + "/BtnVeggies"));
    ASSERT_TRUE(s.kit.Hover(RowNamed(s, "Carrot")));
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Picker + "/Name"), "Carrot");
    // Carrot's one pairing is with saffron, which is filtered out, so both groups end up empty and
    // read "none" instead of keeping Apple's texts.
    EXPECT_EQ(s.TextAt(Picker + "/CombiPValue"), "none");
    EXPECT_EQ(s.TextAt(Picker + "/CombiMValue"), "none");

    // With tooltips off the panel keeps the last ingredient.
    s.State().GameSettings->ShowTooltips = false;
    // The hover itself must still succeed; otherwise the unchanged name would prove nothing about
    // the setting.
    ASSERT_TRUE(s.kit.Hover(RowNamed(s, "Tomato")));
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(Picker + "/Name"), "Carrot");
}

TEST(IngredientPicker, AddingATypeAlreadyInTheRecipeAddsOnePortionAndThePickerStaysOpen) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    auto recipe = std::make_shared<Recipe>();
    recipe->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Apple, 2.5));
    int calls = 0;
    OpenForRecipe(s, IngredientCat::Fruit, recipe, &calls);
    NodeRef apple = RowNamed(s, "Apple");
    ASSERT_TRUE(apple);
    EXPECT_EQ(RecipeScene::TextOf(apple->Find("BtnSelect"), "Text"), "Add");

    ASSERT_TRUE(s.ClickIn(apple, "BtnSelect"));
    ASSERT_TRUE(s.ClickIn(apple, "BtnSelect"));
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(recipe->Ingredients->size(), 1u);
    // Two clicks add one portion each to the amount already there: 2.5 + 1 + 1 = 4.5. The size of
    // 1 above shows that they were merged into the existing entry.
    EXPECT_EQ((*recipe->Ingredients)[0]->Count, CDouble(4.5));
    EXPECT_EQ(s.Toast(), "Apple added!");
    EXPECT_TRUE(s.Active(Picker));

    // Each Add hands over a new copy of one portion at the upgrades' best quality; the stock keeps its own.
    ASSERT_TRUE(s.ClickIn(RowNamed(s, "Banana"), "BtnSelect"));
    ASSERT_EQ(recipe->Ingredients->size(), 2u);
    std::shared_ptr<Ingredient> banana = (*recipe->Ingredients)[1];
    EXPECT_EQ(banana->Count, CDouble(1));
    // Compares pointers: the recipe must hold an object of its own, so that changing its count or
    // quality leaves the stock alone.
    EXPECT_NE(banana, Owned(s.State(), Ingredients::Banana));
    EXPECT_EQ(banana->Quality, s.State().Upgrades->MaxIngredientQuality);
    // This compares pointers too, but here they must be equal: the copy shares the pairing list
    // with the stock, so an edit to the list through one is seen through the other.
    EXPECT_EQ(banana->Combinations, Owned(s.State(), Ingredients::Banana)->Combinations);
}

TEST(IngredientPicker, TheLastFreePlaceClosesThePickerAfterItsToastAndAFullRecipeIsRefused) {
    RecipeScene s;
    ASSERT_TRUE(s.loaded);
    // The numbers below rest on this limit: three types in the recipe plus Cherry make exactly 4.
    // If the starting limit changes, the test stops here rather than failing later for an unclear
    // reason.
    ASSERT_EQ(s.State().Upgrades->MaxIngredients, CDouble(4));
    auto recipe = std::make_shared<Recipe>();
    for (Ingredients type : {Ingredients::Egg, Ingredients::Rice, Ingredients::Salt})
        recipe->Ingredients->push_back(std::make_shared<Ingredient>(type, 1.0));
    OpenForRecipe(s, IngredientCat::Fruit, recipe);
    // The callback's own toast gives way to the picker's.
    ASSERT_TRUE(s.ClickIn(RowNamed(s, "Cherry"), "BtnSelect"));
    EXPECT_EQ(recipe->Ingredients->size(), 4u);
    EXPECT_EQ(s.Toast(), "Cherry added!");
    EXPECT_FALSE(s.Active(Picker));

    // A recipe that already holds more than the maximum gets nothing more.
    recipe->Ingredients->push_back(std::make_shared<Ingredient>(Ingredients::Oil, 1.0));
    int calls = 0;
    // Adding Cherry closed the picker, so it has to be opened again. The recipe now holds 5 types
    // against a limit of 4, because Oil was pushed straight into its list without going through
    // the picker.
    OpenForRecipe(s, IngredientCat::Fruit, recipe, &calls);
    ASSERT_TRUE(s.ClickIn(RowNamed(s, "Apple"), "BtnSelect"));
    // The refusal comes before the callback runs, so the recipe is never touched. Apple is a type
    // the recipe lacks; the portion merging tested above doesn't come into play.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(recipe->Ingredients->size(), 5u);
    EXPECT_EQ(s.Toast(), "You can't add more different ingredients!");
    // A refused Add leaves the picker open, unlike the Add that fills the last place.
    EXPECT_TRUE(s.Active(Picker));
}
