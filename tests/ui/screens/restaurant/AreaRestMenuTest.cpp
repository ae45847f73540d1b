// The restaurant hub's menu tab over the real main scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Conv.h"
#include "core/Settings.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"

using namespace restaurant_scene;

namespace {

// A master recipe more for the player: a copy of the first one under another name and number.
std::shared_ptr<Recipe> MoreRecipe(GameState& state, const std::string& name, int32_t id) {
    // Copies the front recipe, so the state must already hold at least one. The copy goes to the
    // end, which keeps the same template at the front for the next call.
    auto recipe = std::make_shared<Recipe>(*state.Recipes.front());
    recipe->Name = name;
    recipe->Id2 = id;
    state.Recipes.push_back(recipe);
    return recipe;
}

const std::string RecipeList = "Canvas/DialogRecipes";
const std::string RecipeInfo = "Canvas/DialogRecipeInfo";

// The row of the recipe list that shows `name`.
NodeRef ListRow(const RestaurantScene& s, const std::string& name) {
    // Matches by substring and takes the first hit, so a name contained in another row's name can
    // pick the wrong row: "Dish 1" would also match "Dish 10".
    for (const NodeRef& row : UiHelper::GetChildObject(s.Find(RecipeList), "AreaRecipes")->Children()) {
        if (RestaurantScene::TextIn(row, "Name").find(name) != std::string::npos) return row;
    }
    // An empty reference tests false; callers have to assert on it before they go through it to a
    // button.
    return {};
}

// Looks the component up again at each call, so a test need not keep a reference to it across a
// rebuild of the tab.
Ref<AreaRestMenu> MenuScreen(const RestaurantScene& s) {
    return s.Find(MenuArea)->Get<AreaRestMenu>();
}

// Reads the names from the drawn rows and not from the restaurant's Menu, so a comparison covers
// what is on screen, including its order.
std::vector<std::string> DishNames(const RestaurantScene& s) {
    std::vector<std::string> names;
    for (const NodeRef& row : s.Rows(MenuRows))
        names.push_back(RestaurantScene::TextIn(row, "TextName"));
    return names;
}

}  // namespace

TEST(AreaRestMenu, AFullMenuRefusesAddWithTheMenuSizeAndOneDishLessLetsThePlayerChoose) {
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    Restaurant& restaurant = *state->Areas->AllAreas.front()->Restaurant;
    // Emptied first so that the four dishes added next reach exactly the limit of 4 that the toast
    // names.
    restaurant.Menu.clear();
    for (int i = 0; i < 4; ++i)
        restaurant.AddRecipe(*MoreRecipe(*state, "Dish " + std::to_string(i), 100 + i));
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    // Makes sure the menu really is full before the refusal is tested, and that row 3 exists for
    // the removal further down.
    ASSERT_EQ(s.Rows(MenuRows).size(), 4u);

    ASSERT_TRUE(s.Click(MenuArea + "/BtnAdd"));
    EXPECT_EQ(s.Toast(), "The maximum number of dishes in this menu is 4.");
    EXPECT_FALSE(s.Active(RecipeList)) << "the list does not open";

    // Lets the refusal's toast run out; otherwise the check for an empty toast after the second
    // click could still read the old text.
    s.kit.RunFor(4);
    ASSERT_TRUE(s.Click(s.Row(MenuRows, 3)->Find("BtnRemove")));
    ASSERT_EQ(s.Rows(MenuRows).size(), 3u);
    ASSERT_TRUE(s.Click(MenuArea + "/BtnAdd"));
    EXPECT_EQ(s.Toast(), "");
    EXPECT_TRUE(s.Active(RecipeList));
}

// Calls AddChosen directly instead of going through the list. The new row has to be there at once,
// while the rebuild is only posted as Init and happens in a later frame.
TEST(AreaRestMenu, AChosenDishJoinsTheMenuAndLeavingTheListStillRecomputesAndRebuilds) {
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    std::shared_ptr<Recipe> extra = MoreRecipe(*state, "Fish soup", 120);
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    const std::vector<std::string> before = DishNames(s);
    // Kept as a probe: a NodeRef turns false once its node is gone, so this one tells at the end
    // whether the rows were built anew.
    NodeRef firstRow = s.Row(MenuRows, 0);

    MenuScreen(s)->AddChosen(extra);
    std::vector<std::string> expected = before;
    expected.push_back("Fish soup");
    EXPECT_EQ(DishNames(s), expected);
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
    // Compares pointers, not contents: the last menu entry must be a different object from the
    // player's recipe.
    EXPECT_NE(s.RestaurantAt(0).Menu.back(), extra) << "the menu holds the restaurant's own copy";

    // A dish already on the menu only takes the recipe's price; no choice at all changes nothing.
    UiMain::NextAction = Actions::None;
    // The pending action was cleared before this frame, so the Init expected below can only come
    // from the two calls that follow.
    s.kit.Frame();
    MenuScreen(s)->AddChosen(extra);
    // Null stands for a list that was left without a choice.
    MenuScreen(s)->AddChosen(nullptr);
    EXPECT_EQ(DishNames(s), expected);
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
    // The main screen performs the posted Init here, which replaces the rows and ends firstRow.
    s.kit.Frame();
    EXPECT_FALSE(firstRow) << "the tab was rebuilt";
}

TEST(AreaRestMenu, AnEmptyMenuShowsNoRowsAndAutoFillsItWithTheSpecialityTooltipAndPictureInPlace) {
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    // Cleared before the scene is built, so the tab's first drawing already has no dish to show.
    state->Areas->AllAreas.front()->Restaurant->Menu.clear();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    EXPECT_TRUE(s.Rows(MenuRows).empty());
    const Area& area = s.AreaAt(0);
    const Restaurant& restaurant = s.RestaurantAt(0);
    // The expected text is put together from the live area and restaurant, so it holds for
    // whatever values they start with. By the quoted formula, 10 ingredients over 2 dishes would
    // give 1 + (10 - 8) / 100 = 1.02.
    EXPECT_EQ(
        s.TooltipAt(MenuArea + "/Speciality/Name"),
        "Speciality | The speciality in this area is " + ToString(area.BattleTheme) +
            ". Dishes with this theme will receive a sell speed boost.\nDifferent ingredients used: " +
            restaurant.DifferentIngredients.GuiText() +
            ". All dishes will receive a popularity multiplier of 1 + (ingredients - 4 * dishes) / 100.\nFor "
            "this restaurant the multiplier is " +
            restaurant.IngredientsMulti.ToGuiText(false) + ".");
    // Checks that some picture is set, not which one.
    EXPECT_FALSE(s.kit.Get<Image>(MenuArea + "/Speciality/ImageTheme")->SpriteName().empty());
    EXPECT_EQ(s.TooltipAt(MenuArea + "/BtnAuto"),
              "Auto | Automatically sets recipes which will probably give the best result for this area.");

    ASSERT_TRUE(s.Click(MenuArea + "/BtnAuto"));
    // The names must be right without a rebuild by the test, and their order counts, since whole
    // vectors are compared.
    EXPECT_EQ(DishNames(s), (std::vector<std::string>{"Eggs sunny side up", "Rice pudding"}));
    EXPECT_EQ(RestaurantScene::TextIn(s.Row(MenuRows, 0), "TextPrice"),
              s.RestaurantAt(0).Menu.front()->SellPrice.ToDollarText(false));
    EXPECT_EQ(RestaurantScene::TextIn(s.Row(MenuRows, 0), "Text"), "Info");
    EXPECT_EQ(UiMain::NextAction, Actions::None) << "performed by the main screen in the frame after";
}

TEST(AreaRestMenu, RemovingADishRecomputesTheRestaurantAndPostsNothing) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0));
    ASSERT_EQ(s.Rows(MenuRows).size(), 2u);
    // Read before the removal, because this second row is the one that has to survive it.
    const std::string kept = RestaurantScene::TextIn(s.Row(MenuRows, 1), "TextName");
    UiMain::NextAction = Actions::None;
    // Clicks through the kit, which leaves a posted action visible until the next frame. With
    // s.Click that frame would already have run, and None would prove nothing.
    ASSERT_TRUE(s.kit.Click(s.Row(MenuRows, 0)->Find("BtnRemove")));
    EXPECT_EQ(UiMain::NextAction, Actions::None);
    s.kit.Frame();
    EXPECT_EQ(DishNames(s), std::vector<std::string>{kept});
    // Stops the test on an empty menu, where the front() below would be undefined.
    ASSERT_EQ(s.RestaurantAt(0).Menu.size(), 1u);
    EXPECT_EQ(s.RestaurantAt(0).Menu.front()->Name, kept);
}

TEST(AreaRestMenu, AClosedRestaurantSaysSoInTheHeaderUntilItOpensAndTheTabIsRebuilt) {
    RestaurantScene s;
    // Set on the model before the hub opens, so the first build of the tab already finds the
    // restaurant closed.
    s.RestaurantAt(0).IsClosed = true;
    ASSERT_TRUE(s.OpenHub(0));
    const std::string header = MenuArea + "/HeaderMenu/Name";
    EXPECT_EQ(s.TextAt(header), "Closed");
    EXPECT_EQ(
        s.TooltipAt(header),
        "Restaurant closed | This restaurant is closed and won't sell any dishes until a cook is ready from "
        "training.");
    // The tooltip node becomes active in the frame after the pointer arrives, hence the extra
    // frame here and in the second half.
    ASSERT_TRUE(s.kit.Hover(header));
    s.kit.Frame();
    EXPECT_TRUE(s.Active("Canvas/_BaseTools/ToolTip"));

    // Changing the flag alone does not redraw the header; Show asks for the rebuild that does, and
    // the frame below carries it out.
    s.RestaurantAt(0).IsClosed = false;
    AreaRestMenu::Show();
    // The pointer has to leave first, so that the second hover starts anew and a note left from
    // the closed state cannot be mistaken for a new one.
    s.kit.Unhover();
    s.kit.Frame();
    EXPECT_EQ(s.TextAt(header), "Name");
    ASSERT_TRUE(s.kit.Hover(header));
    s.kit.Frame();
    EXPECT_FALSE(s.Active("Canvas/_BaseTools/ToolTip")) << "no closing note over an open restaurant";
}

TEST(AreaRestMenu, RowsRedrawTheirProgressPriceAndSellingFiguresEveryTwentiethOfASecond) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0));
    // This reference and the row below are used to the end of the test, so nothing in between may
    // remove the dish or rebuild the tab.
    Recipe& dish = *s.RestaurantAt(0).Menu.front();
    NodeRef row = s.Row(MenuRows, 0);
    auto percent = [&] { return RestaurantScene::TextIn(row, "TextProgress"); };
    auto tooltip = [&] { return RestaurantScene::TooltipOf(row->Find("TextName")); };

    struct Case {
        double current;  // ms into the selling cycle
        double total;    // ms of one sale
        bool lowPerformance;
        std::string percent;
        std::string sellTime;
    };
    // 2^63 is the first whole number beyond a signed 64-bit integer. The cases pin the border to
    // it: 2^63 ms itself still gives a time, while the next double, 2048 higher, reads "No cook
    // available!".
    const double twoTo63 = std::ldexp(1.0, 63);
    // The first two cases differ only in the low performance setting, which blanks the percent;
    // without it 2500 of 10000 ms reads "25%".
    const Case cases[] = {
        {2500, 10000, true, "", "10 sec"},
        {2500, 10000, false, "25%", "10 sec"},
        {-5000, 10000, false, "", "10 sec"},  // a negative progress shows no percent
        {0, twoTo63, false, "0%", Conv::MsToGuiText(CDouble(twoTo63), true)},
        {0, std::nextafter(twoTo63, 1e300), false, "0%", "No cook available!"},
        {0, std::numeric_limits<double>::max(), false, "0%", "No cook available!"},
    };
    // The restaurant sells while the game runs and so moves these values itself: each case is drawn by one
    // refresh of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sellTime + " / " + c.percent);
        dish.CurrentSellTime = c.current;
        dish.TotalSellTimeMs = c.total;
        dish.SellPrice = 12.5;
        s.State().GameSettings->LowPerformance = c.lowPerformance;
        MenuScreen(s)->UpdateRecipes();
        // The slider is held between 0 and 1, so -5000 of 10000 ms, a progress of -0.5, must show
        // as 0.
        EXPECT_FLOAT_EQ(row->Find("SliderProgress")->Get<Slider>()->Value(),
                        std::clamp(dish.Progress(), 0.f, 1.f));
        EXPECT_EQ(percent(), c.percent);
        EXPECT_EQ(RestaurantScene::TextIn(row, "TextPrice"), "$ 12.5");
        EXPECT_EQ(tooltip(), dish.Name + " | Theme: " + ToString(dish.Theme) + "\nPopularity: " +
                                 dish.Popularity.GuiText() + "\n\nSelltime: " + c.sellTime +
                                 "\nRevenue / min: " + dish.RevenueMin().DollarText() +
                                 "\nBalance / min: " + dish.BalanceMin().DollarText());
    }

    // While the game runs, the rows follow the selling dish by themselves.
    s.State().GameSettings->LowPerformance = false;
    // A sale of 60 seconds is long against the one second run below, so the dish should still be
    // in its first cycle, near 1/60 if nothing speeds it up.
    dish.TotalSellTimeMs = 60000;
    dish.CurrentSellTime = 0;
    s.kit.RunFor(1);
    // Without this the slider comparison below would also pass with both sides stuck at zero.
    EXPECT_GT(dish.Progress(), 0.f) << "the dish sells";
    EXPECT_FLOAT_EQ(row->Find("SliderProgress")->Get<Slider>()->Value(), dish.Progress());
    EXPECT_EQ(percent(), dish.PercentText());
    EXPECT_EQ(RestaurantScene::TextIn(row, "TextPrice"), dish.SellPrice.ToDollarText(false));
}

TEST(AreaRestMenu, AddOpensThePlayersRecipesPricedHereAndTheChoiceJoinsTheMenu) {
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    std::shared_ptr<Recipe> extra = MoreRecipe(*state, "Fish soup", 120);
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    Restaurant& restaurant = s.RestaurantAt(0);
    // Two different numbers, so that a mix-up of freshness and quality would show. They are set
    // after the hub opened, so the costs have to be worked out when the list opens.
    restaurant.IngredientFresshness = 77;
    restaurant.IngredientQuality = 66;
    const std::vector<std::string> before = DishNames(s);

    ASSERT_TRUE(s.Click(MenuArea + "/BtnAdd"));
    ASSERT_TRUE(s.Active(RecipeList));
    EXPECT_EQ(RestaurantScene::TextIn(s.Find(RecipeList), "Header"), "Your Recipes");
    // The player's own recipes carry the ingredient costs of this restaurant's freshness and quality.
    ASSERT_FALSE(extra->Ingredients->empty());
    // The check for ingredients before this loop matters: with none, the loop would pass without
    // comparing anything.
    for (const std::shared_ptr<Ingredient>& ingredient : *extra->Ingredients) {
        EXPECT_EQ(ingredient->Fresh, CDouble(77));
        EXPECT_EQ(ingredient->Quality, CDouble(66));
    }

    NodeRef row = ListRow(s, "Fish soup");
    ASSERT_TRUE(row);
    UiMain::NextAction = Actions::None;
    // A kit click, so the posted Init can be seen before the frame below performs it.
    ASSERT_TRUE(s.kit.Click(row->Find("BtnSelect")));
    EXPECT_EQ(UiMain::NextAction, Actions::Init);
    s.kit.Frame();
    EXPECT_FALSE(s.Active(RecipeList)) << "a choice closes the list";
    std::vector<std::string> expected = before;
    expected.push_back("Fish soup");
    EXPECT_EQ(DishNames(s), expected);

    // Leaving the list without a choice still recomputes the restaurant and rebuilds the tab.
    NodeRef firstRow = s.Row(MenuRows, 0);
    UiMain::NextAction = Actions::None;
    ASSERT_TRUE(s.Click(MenuArea + "/BtnAdd"));
    ASSERT_TRUE(s.Click(RecipeList + "/BtnBack"));
    EXPECT_FALSE(s.Active(RecipeList));
    EXPECT_EQ(DishNames(s), expected);
    EXPECT_FALSE(firstRow) << "the tab was rebuilt";
    EXPECT_EQ(UiMain::NextAction, Actions::None) << "performed by the main screen in the frame after";
}

TEST(AreaRestMenu, InfoShowsTheDishOfThisAreaWithoutRetryAndItsAcceptRebuildsTheTab) {
    RestaurantScene s;
    ASSERT_TRUE(s.OpenHub(0));
    const Recipe& dish = *s.RestaurantAt(0).Menu.front();
    // Serves twice: it leads to the row's button, and its being alive or not tells whether the tab
    // was rebuilt.
    NodeRef row = s.Row(MenuRows, 0);
    ASSERT_TRUE(s.Click(row->Find("BtnEdit")));
    ASSERT_TRUE(s.Active(RecipeInfo));
    EXPECT_EQ(RestaurantScene::TextIn(UiHelper::GetChildObject(s.Find(RecipeInfo), "Header"), "Text"),
              dish.Name);
    // The button still exists in the dialog and is merely switched off, so it is found first and
    // then asked for its state.
    EXPECT_FALSE(UiHelper::GetChildObject(s.Find(RecipeInfo), "BtnRetry")->ActiveSelf());

    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Find(RecipeInfo), "BtnBack")));
    EXPECT_FALSE(s.Active(RecipeInfo));
    EXPECT_TRUE(row) << "Back only closes";

    // The old row can be used again only because Back left the tab alone.
    ASSERT_TRUE(s.Click(row->Find("BtnEdit")));
    ASSERT_TRUE(s.Click(UiHelper::GetChildObject(s.Find(RecipeInfo), "BtnSave")));
    EXPECT_FALSE(s.Active(RecipeInfo));
    EXPECT_FALSE(row) << "the accept rebuilds the tab";
    // Accepting must not add a second copy of the dish or drop it.
    EXPECT_EQ(s.Rows(MenuRows).size(), 2u);
}
