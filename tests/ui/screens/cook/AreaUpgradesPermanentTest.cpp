// The upgrade shop's Permanent tab over the real main scene: the values with their steps and prices, the
// one-step upgrades and their caps, the price multiplier's slider and the building multiplier.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Key.h"
#include "engine/Slider.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "tests/ui/screens/cook/ShopScene.h"

using namespace shop_scene;

namespace {

// What a line shows: its name, its value, whether its button is shown and the button's price.
struct Shown {
    std::string name;
    std::string level;
    bool button;
    std::string cost;
};

// Turns a row into plain values that can be compared. As with the dust offers, a hidden price
// label counts as "", so a price left in it does not matter.
Shown LineOf(const NodeRef& line) {
    return {ShopScene::TextIn(line, "TextName"), ShopScene::TextIn(line, "TextLevel"),
            ShopScene::Shown(line, "BtnUpgrade"),
            ShopScene::Shown(line, "TextCost") ? ShopScene::TextIn(line, "TextCost") : ""};
}

// A missing line ends the helper at once, because the labels below it could not be read. The
// expected name goes into each message, as the callers pass rows from long lists.
void ExpectLine(const NodeRef& line, const Shown& expected) {
    ASSERT_TRUE(line) << expected.name;
    const Shown shown = LineOf(line);
    EXPECT_EQ(shown.name, expected.name);
    EXPECT_EQ(shown.level, expected.level) << expected.name;
    EXPECT_EQ(shown.button, expected.button) << expected.name;
    EXPECT_EQ(shown.cost, expected.cost) << expected.name;
}

void SetBuildings(Area& area, double count) {
    // Collects the addresses of the area's seven building counts, so one loop can set them alike.
    // A count left out here would keep its old value and hold back the building multiplier in the
    // test at the end.
    for (CDouble* buildings :
         {&area.PopulationBuilding1, &area.PopulationBuilding2, &area.PopulationBuilding3,
          &area.IncomeBuilding1, &area.IncomeBuilding2, &area.IncomeBuilding3, &area.UltimateBuilding})
        *buildings = count;
}

}  // namespace

// Pins the complete tab by position: first the values that open a dialog of steps, then the
// upgrades bought directly, then the spacer.
TEST(AreaUpgradesPermanent, TheTabListsItsValuesOneStepUpgradesAndCapsInOrderForANewGame) {
    ShopScene s;
    ASSERT_TRUE(s.Open("BtnPermanent"));
    const std::vector<NodeRef> rows = s.Rows(ShopRows);
    // An empty cost with a false button marks a line without a direct purchase. The six values at
    // the top fall under this as well, since they use the small button, which is checked
    // separately below.
    const Shown expected[] = {
        {"Your current training speed:", "100%", false, ""},
        {"Your current research speed:", "100%", false, ""},
        {"Your current income:", "100%", false, ""},
        {"Your current staff stats:", "100%", false, ""},
        {"Max secrets pupil:", "100", false, ""},
        {"Advertisment boost duration:", "3:00 hours", false, ""},
        {"Max Price Multiplier:", "1", true, "x 50"},
        {"Max dishes in menu:", "4", true, "x 16"},
        {"Max ingredients:", "4", true, "x 16"},
        {"Max concurrent researches:", "1", true, "x 15"},
        {"Ingredient quality:", "20", true, "x 4"},
        {"Ingredient freshness:", "20", true, "x 4"},
        {"Chance for Secret:", "1% / min", true, "x 15"},
        {"Secrets Divider:", "13 (min)", false, ""},  // fewer than 13 recipes
        {"Second Theme:", "no", true, "x 200"},
        {"", "", false, ""},  // the closing spacer; no building multiplier on a new map
    };
    // Needed before the fixed positions below: rows 5, 7, 9 and 14 are accessed directly.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectLine(rows[i], expected[i]);
    }
    // The values open their steps; the one-step lines name their price on the button.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(ShopScene::Shown(rows[i], "BtnUpgradeSmall"), i < 6) << i;
    // Row 7 is the number of dishes, which can be raised again and again, while row 14 is the
    // second theme, which is bought once. The button's wording differs accordingly.
    EXPECT_EQ(ShopScene::TextIn(UiHelper::GetChildObject(rows[7], "BtnUpgrade"), "Text"), "Upgrade for ");
    EXPECT_EQ(ShopScene::TextIn(UiHelper::GetChildObject(rows[14], "BtnUpgrade"), "Text"), "Buy for");
    // Row 9 is the line of the concurrent researches. The tooltip has a title and a text, joined
    // by a bar.
    EXPECT_EQ(
        ShopScene::TooltipOf(UiHelper::GetChildObject(rows[9], "TextName")),
        "Max concurrent researches | It allows you to research up to this number on recipes at once (if you "
        "have enough money).");
    EXPECT_EQ(ShopScene::TooltipOf(UiHelper::GetChildObject(rows[5], "TextName")),
              "Add boost duration | How long the boost from advertisments in your areas will last.");
}

// Opens the dialog behind each of the six values in one scene. Nothing is bought, so the prices of
// a later value cannot be affected by an earlier one.
TEST(AreaUpgradesPermanent, EveryValueOpensItsStepsWithTheirPrices) {
    struct Case {
        const char* value;
        std::vector<Shown> steps;
    };
    // Larger steps cost less in relation to their size: five training steps of 5% would cost 10
    // medals, one of 25% costs 9. The advertisement boost has no such discount, with 10 for ten
    // minutes and 60 for sixty.
    const Case cases[] = {
        {"Your current training speed:",
         {{"Upgrade training speed by 5%", "", true, "x 2"},
          {"Upgrade training speed by 25%", "", true, "x 9"},
          {"Upgrade training speed by 100%", "", true, "x 30"},
          {"Upgrade training speed by 1000%", "", true, "x 299"}}},
        {"Your current research speed:",
         {{"Upgrade research speed by 5%", "", true, "x 2"},
          {"Upgrade research speed by 25%", "", true, "x 9"},
          {"Upgrade research speed by 100%", "", true, "x 30"},
          {"Upgrade research speed by 1000%", "", true, "x 299"}}},
        {"Your current income:",
         {{"Increase income by 5%", "", true, "x 3"},
          {"Increase income by 25%", "", true, "x 12"},
          {"Increase income by 100%", "", true, "x 45"},
          {"Increase income by 1000%", "", true, "x 449"}}},
        {"Your current staff stats:",
         {{"Increase your staff stats by 5%", "", true, "x 2"},
          {"Increase your staff stats  by 25%", "", true, "x 9"},
          {"Increase your staff stats  by 100%", "", true, "x 30"},
          {"Increase your staff stats  by 1000%", "", true, "x 299"}}},
        {"Max secrets pupil:",
         {{"Increase maximum secrets by 5", "", true, "x 4"},
          {"Increase maximum secrets by 25", "", true, "x 17"},
          {"Increase maximum secrets by 100", "", true, "x 60"},
          {"Increase maximum secrets by 500", "", true, "x 299"}}},
        {"Advertisment boost duration:",
         {{"Upgrade ad boost duration by 10 minutes", "", true, "x 10"},
          {"Upgrade ad boost duration by 60 minutes", "", true, "x 60"}}},
    };
    ShopScene s;
    ASSERT_TRUE(s.Open("BtnPermanent"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The small button opens the steps and buys nothing itself.
        ASSERT_TRUE(s.Press(s.Line(ShopRows, c.value), "BtnUpgradeSmall"));
        ASSERT_TRUE(s.Active(BuyDialog));
        const std::vector<NodeRef> rows = s.Rows(DialogRows);
        // Keeps the index valid for both lists. The steps have an empty level, since they name an
        // increase and not a current value.
        ASSERT_EQ(rows.size(), c.steps.size());
        for (size_t i = 0; i < rows.size(); ++i)
            ExpectLine(rows[i], c.steps[i]);
        // The dialog is closed before the next value's button in the tab behind it is pressed.
        ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    }
}

// Shows each upgrade twice, with a price below its cap and as plain information at it. At the cap
// the button and the price disappear and the value carries "(max)" or, for the theme, reads as
// available.
TEST(AreaUpgradesPermanent, EachCappedUpgradeIsOnlyInformationAtItsCap) {
    struct Case {
        const char* name;
        // Sets the state directly instead of buying up to it, so no medals are needed.
        std::function<void(Upgrades&)> below;  // the last value below the cap
        Shown belowLine;
        std::function<void(Upgrades&)> at;
        Shown atLine;
    };
    // The prices grow with the value already reached. For the menu they fit its square, 16 at 4
    // dishes and 81 at 9. For the concurrent researches they fit fifteen times the number, 15 at 1
    // and 135 at 9.
    const Case cases[] = {
        {"Max dishes in menu:",
         [](Upgrades& u) { u.MaxRecipesInMenu = 9; },
         {"Max dishes in menu:", "9", true, "x 81"},
         [](Upgrades& u) { u.MaxRecipesInMenu = 10; },
         {"Max dishes in menu:", "10 (max)", false, ""}},
        {"Max ingredients:",
         [](Upgrades& u) { u.MaxIngredients = 9; },
         {"Max ingredients:", "9", true, "x 81"},
         [](Upgrades& u) { u.MaxIngredients = 12; },
         {"Max ingredients:", "12 (max)", false, ""}},
        {"Max concurrent researches:",
         [](Upgrades& u) { u.MaxConcurrentResearches = 9; },
         {"Max concurrent researches:", "9", true, "x 135"},
         [](Upgrades& u) { u.MaxConcurrentResearches = 10; },
         {"Max concurrent researches:", "10 (max)", false, ""}},
        {"Ingredient quality:",
         [](Upgrades& u) { u.MaxIngredientQuality = 99; },
         {"Ingredient quality:", "99", true, "x 317"},
         [](Upgrades& u) { u.MaxIngredientQuality = 100; },
         {"Ingredient quality:", "100 (max)", false, ""}},
        {"Ingredient freshness:",
         [](Upgrades& u) { u.MaxIngredientFreshness = 99; },
         {"Ingredient freshness:", "99", true, "x 317"},
         [](Upgrades& u) { u.MaxIngredientFreshness = 100; },
         {"Ingredient freshness:", "100 (max)", false, ""}},
        // The secret chance's cap is the menu's size, not a fixed number.
        {"Chance for Secret:",
         [](Upgrades& u) {
             // The menu is set to six in both halves, so only the secret chance decides: five is
             // still below the cap, six has reached it. The display changes from a rate, "5% /
             // min", to a bare number.
             u.MaxRecipesInMenu = 6;
             u.SecretForRecipes = 5;
         },
         {"Chance for Secret:", "5% / min", true, "x 75"},
         [](Upgrades& u) {
             u.MaxRecipesInMenu = 6;
             u.SecretForRecipes = 6;
         },
         {"Chance for Secret:", "6 (max)", false, ""}},
        {"Second Theme:",
         [](Upgrades& u) { u.HasSecondaryTheme = false; },
         {"Second Theme:", "no", true, "x 200"},
         [](Upgrades& u) { u.HasSecondaryTheme = true; },
         {"Second Theme:", " available", false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each half gets its own game, as the tab has to be drawn from a state that was set before
        // the scene existed.
        for (bool atCap : {false, true}) {
            std::shared_ptr<GameState> game = ShopGame();
            (atCap ? c.at : c.below)(*game->Upgrades);
            ShopScene s(game);
            ASSERT_TRUE(s.Open("BtnPermanent"));
            // Found by name and not by position, so this test does not depend on the order of the
            // tab.
            ExpectLine(s.Line(ShopRows, c.name), atCap ? c.atLine : c.belowLine);
        }
    }
}

// The expected divider is the number of recipes less the steps bought, but at least 13. Twenty
// recipes with three steps give 17, with seven they give 13, and three recipes are lifted to 13.
// The price rises with the steps bought: 10 for the first and 40 after three.
TEST(AreaUpgradesPermanent, TheSecretsDividerStopsAt13) {
    struct Case {
        int recipes;  // above 13 the divider grows with every recipe
        double bought;
        Shown line;
    };
    const Case cases[] = {
        {20, 0, {"Secrets Divider:", "20", true, "x 10"}},
        {20, 3, {"Secrets Divider:", "17", true, "x 40"}},
        {20, 7, {"Secrets Divider:", "13 (min)", false, ""}},
        {3, 0, {"Secrets Divider:", "13 (min)", false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bought);
        std::shared_ptr<GameState> game = ShopGame();
        // Fills up with copies of the first recipe, each a separate object. The list must hold at
        // least one recipe, because front() on an empty vector is undefined.
        while (static_cast<int>(game->Recipes.size()) < c.recipes)
            game->Recipes.push_back(std::make_shared<Recipe>(*game->Recipes.front()));
        // Cuts the list down when the game starts with more recipes than the case wants. After the
        // loop it can no longer be too short, so no empty pointers are added.
        game->Recipes.resize(static_cast<size_t>(c.recipes));
        game->Upgrades->SecretsDividerBonus = c.bought;
        // Called once the recipes and the bonus are both in place, and before the scene draws the
        // line.
        game->SetSecrets();
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnPermanent"));
        ExpectLine(s.Line(ShopRows, "Secrets Divider:"), c.line);
    }
}

// Connects the two states of the cap test through a real purchase, so the line has to change
// without the tab being reopened.
TEST(AreaUpgradesPermanent, BuyingTheLastStepBelowACapTurnsTheLineIntoInformation) {
    std::shared_ptr<GameState> game = ShopGame(100);
    // One below the cap of ten. The step costs 81 medals, which leaves 19 of the 100.
    game->Upgrades->MaxRecipesInMenu = 9;
    ShopScene s(game);
    ASSERT_TRUE(s.Open("BtnPermanent"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "Max dishes in menu:"), "BtnUpgrade"));
    ASSERT_TRUE(s.Click(Yes));
    EXPECT_EQ(s.Store().MaxRecipesInMenu.Double(), 10);
    EXPECT_EQ(s.Store().CookingMedals.Double(), 19);
    // The line is looked up anew after the purchase, since the row that was pressed may no longer
    // be the one shown.
    ExpectLine(s.Line(ShopRows, "Max dishes in menu:"), {"Max dishes in menu:", "10 (max)", false, ""});
}

// With a maximum of 1 the range runs from 1 to 1 and there is nothing to set. From 2 on the player
// has a choice, so the line appears.
TEST(AreaUpgradesPermanent, TheCurrentMultiplierLineIsShownOnlyOnceTheMaximumWasDoubled) {
    for (double max : {1.0, 2.0}) {
        SCOPED_TRACE(max);
        std::shared_ptr<GameState> game = ShopGame();
        game->Upgrades->PriceMultiplierMax = max;
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnPermanent"));
        // The cast turns the node reference into a plain bool, so its presence can be compared
        // with the condition.
        EXPECT_EQ(static_cast<bool>(s.Line(ShopRows, "Current Multiplier")), max > 1);
    }
}

// A number is brought into the range from 1 to the maximum, here 8: "9" becomes 8, and "0" and
// "-4" become 1. Text that gives no usable number, which includes "NaN" and "Infinity", becomes 1.
// The overflowing "1e400" counts as too large and becomes 8.
TEST(AreaUpgradesPermanent, ATypedMultiplierIsKeptBetweenOneAndTheMaximumWhenTheEditEnds) {
    struct Case {
        const char* typed;
        double stored;
        const char* shown;
    };
    const Case cases[] = {
        {"3", 3, "3"},    {"2.5", 2.5, "2.5"}, {"9", 8, "8"},        {"0", 1, "1"},     {"-4", 1, "1"},
        {"lots", 1, "1"}, {"NaN", 1, "1"},     {"Infinity", 1, "1"}, {"1e400", 8, "8"},
    };
    std::shared_ptr<GameState> game = ShopGame();
    game->Upgrades->PriceMultiplierMax = 8;
    // Four lies within the range and differs from each expected result, so an edit that was
    // ignored could not pass unnoticed.
    game->Upgrades->PriceMultiplierCurrent = 4;
    ShopScene s(game);
    ASSERT_TRUE(s.Open("BtnPermanent"));
    NodeRef line = s.Line(ShopRows, "Current Multiplier");
    ASSERT_TRUE(line);
    Ref<InputField> input = UiHelper::GetChildObject(line, "InputField")->Get<InputField>();
    Ref<Slider> slider = UiHelper::GetChildObject(line, "Slider")->Get<Slider>();
    // The field and the slider show the same stored value from the start, and the slider's ends
    // are the limits that typed input is held to.
    EXPECT_EQ(input->GetText(), "4");
    EXPECT_EQ(slider->MinValue(), 1);
    EXPECT_EQ(slider->MaxValue(), 8);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(
        ShopScene::TooltipOf(UiHelper::GetChildObject(line, "TextName")),
        "Current Multiplier | The multiplier which is currently used. Can be between 1 and the bought max "
        "value.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Empties the field so that the typed text stands alone. Clearing must not store anything
        // either, which the check after typing covers.
        input->SetText("");
        ASSERT_TRUE(s.kit.Type(UiHelper::GetChildObject(line, "InputField"), c.typed));
        EXPECT_EQ(s.Store().PriceMultiplierCurrent.Double(), 4) << "nothing is taken while the player types";
        // Enter ends the edit, and the value is read after a further frame.
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(s.Store().PriceMultiplierCurrent.Double(), c.stored);
        // The field has to show the corrected value and not what was typed, so "lots" is replaced
        // by "1".
        EXPECT_EQ(input->GetText(), c.shown);
        // Puts the starting value back, as the next case again expects 4 to survive until its edit
        // ends.
        s.Store().PriceMultiplierCurrent = 4;
    }
}

// The slider stores fractions but displays whole numbers, so the field may show less than the
// multiplier in use.
TEST(AreaUpgradesPermanent, TheSliderStoresTheMultiplierAndShowsItWhole) {
    std::shared_ptr<GameState> game = ShopGame();
    game->Upgrades->PriceMultiplierMax = 16;
    ShopScene s(game);
    ASSERT_TRUE(s.Open("BtnPermanent"));
    NodeRef line = s.Line(ShopRows, "Current Multiplier");
    ASSERT_TRUE(line);
    Ref<Slider> slider = UiHelper::GetChildObject(line, "Slider")->Get<Slider>();
    slider->SetValue(9.6f);
    // The slider works with floats, and 9.6 has no exact float value, hence the tolerance.
    EXPECT_NEAR(s.Store().PriceMultiplierCurrent.Double(), 9.6, 1e-5);
    // The fraction is cut off and not rounded: 9.6 is shown as 9, not 10.
    EXPECT_EQ(UiHelper::GetChildObject(line, "InputField")->Get<InputField>()->GetText(), "9");
    // Dragged with the mouse: the right end is the maximum.
    NodeRef node = slider->GetNode();
    // The position is taken from the laid-out scene, so the test does not rely on fixed
    // coordinates.
    const Rect area = s.kit.engine.ScreenRect(*node);
    // Half a pixel inside the right edge keeps the pointer within the slider, and half the height
    // puts it in the middle. It is moved there first, then pressed and released at the same spot.
    s.kit.engine.PointerMove({area.x + area.width - 0.5f, area.y + area.height / 2});
    s.kit.engine.PointerDown({area.x + area.width - 0.5f, area.y + area.height / 2});
    s.kit.engine.PointerUp({area.x + area.width - 0.5f, area.y + area.height / 2});
    // The pointer stops just short of the edge, so the value may fall slightly below 16.
    EXPECT_NEAR(s.Store().PriceMultiplierCurrent.Double(), 16, 0.1);
}

// The offer needs at least 100,000 of each of the seven buildings in each area of the list, owned
// or not. Exactly 100,000 is enough, while a single count of 99,999 anywhere withholds it.
TEST(AreaUpgradesPermanent,
     TheBuildingMultiplierIsOfferedOnlyWhenEveryAreaHasAHundredThousandOfEachBuilding) {
    struct Case {
        const char* what;
        // Runs after the areas were filled and lowers one count, so a case fails the condition for
        // just one reason.
        std::function<void(Areas&)> set;
        bool offered;
    };
    // The two shortfalls sit at opposite ends of the list and in different buildings, so a check
    // that looks at only the first area or only one kind of building would be caught.
    const Case cases[] = {
        {"every area", [](Areas&) {}, true},
        {"one building of an owned area short",
         [](Areas& a) { a.AllAreas.front()->UltimateBuilding = 99999; }, false},
        {"one building of an area not owned short",
         [](Areas& a) { a.AllAreas.back()->PopulationBuilding2 = 99999; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hundred medals cover the 50 the multiplier costs.
        std::shared_ptr<GameState> game = ShopGame(100);
        for (const std::shared_ptr<Area>& area : game->Areas->AllAreas)
            SetBuildings(*area, 100000);
        c.set(*game->Areas);
        ShopScene s(game);
        ASSERT_TRUE(s.Open("BtnPermanent"));
        NodeRef line = s.Line(ShopRows, "Building Multiplier:");
        // Its absence is the complete result for the two shortfall cases. The steps after it need
        // the line and belong to the first case.
        ASSERT_EQ(static_cast<bool>(line), c.offered);
        if (!line) continue;
        ExpectLine(line, {"Building Multiplier:", "1", true, "x 50"});
        const std::vector<NodeRef> rows = s.Rows(ShopRows);
        // The comparison is by node, so it confirms this very line and not one with equal text.
        // The index skips the spacer, which is the last row.
        EXPECT_EQ(rows[rows.size() - 2], line) << "the last line before the closing spacer";

        // Ten times as strong and as dear: every area keeps a tenth of its buildings.
        ASSERT_TRUE(s.Press(line, "BtnUpgrade"));
        EXPECT_EQ(s.QuestionText(),
                  "Do you want to upgrade building multiplier by 10 for 50 cooking medals?");
        ASSERT_TRUE(s.Click(Yes));
        EXPECT_EQ(s.Store().BuildingMulti.Double(), 10);
        // 100,000 becomes 10,000. The last area and a building other than the lowered ones serve
        // as the sample, to show that the reduction reaches the end of the list.
        EXPECT_EQ(s.State().Areas->AllAreas.back()->IncomeBuilding3.Double(), 10000);
        EXPECT_FALSE(s.Line(ShopRows, "Building Multiplier:")) << "a tenth is below the threshold";
    }
}
