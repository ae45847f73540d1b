// The training centre over the real main scene: the buildings with their levels and boosts, the count of
// levels a click buys, and the purchase with and without the money dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Settings.h"
#include "model/progression/Building.h"
#include "tests/ui/screens/cook/CookScene.h"

using namespace cook_scene;

namespace {

// The field belongs to the building area and not to a row, so one count holds for all the
// buildings at once.
const std::string Count = BuildingArea + "/InputField";

// The row is looked up again on each call, so a check made after a click or an edit reads the row
// as it stands then, not a node kept from before a redraw.
NodeRef BuildingRow(const CookScene& s, size_t i) {
    return s.Row(BuildingRows, i);
}

::testing::AssertionResult ClickUpgrade(CookScene& s, size_t row) {
    return s.Click(UiHelper::GetChildObject(BuildingRow(s, row), "BtnUpgrade"));
}

}  // namespace

TEST(AreaTrainingCentre, TheCentreListsTheSevenBuildingsWithTheirLevelsBoostsAndCosts) {
    std::shared_ptr<GameState> state = CookGame();
    // The level is set before the scene is built, so the very first drawing of the rows has to
    // show it. Twelve levels give the 60 % checked below, which is 5 points of boost a level.
    state->Buildings[2]->Level = 12;
    CookScene s(state);
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    ASSERT_EQ(s.Rows(BuildingRows).size(), 7u);
    const Building& museum = *s.State().Buildings[2];
    NodeRef row = BuildingRow(s, 2);
    EXPECT_EQ(CookScene::TextIn(row, "Name"), "Museum");
    EXPECT_EQ(CookScene::TextIn(row, "LevelValue"), "12");
    EXPECT_EQ(CookScene::TextIn(row, "BoostValue"), "60 %");
    EXPECT_EQ(CookScene::LabelIn(row, "BtnUpgrade"), "Upgrade");
    EXPECT_EQ(CookScene::TooltipOf(UiHelper::GetChildObject(row, "Name")), "Museum | " + museum.Description);
    // The count field starts at 1, so the tooltip quotes the price of a single level, worked out
    // from the building's present level of 12. The tooltip says "levels" even for one; the
    // purchase dialog tells "level" and "levels" apart.
    EXPECT_EQ(CookScene::TooltipOf(UiHelper::GetChildObject(row, "BtnUpgrade")),
              "Upgrade | It costs " + museum.LevelUpCost(1).DollarText() + " to upgrade Museum by 1 levels.");
    EXPECT_EQ(CookScene::TextIn(BuildingRow(s, 6), "Name"), "Ninja Training Center");
    EXPECT_EQ(s.TooltipAt(BuildingArea + "/ListHeader/Boost"),
              "Boost | This will multiply the levels of the corresponding training.\nThis will increase your "
              "levels "
              "for everything for your current cook, but won't carry over to your next pupil.");
    EXPECT_EQ(s.kit.Get<InputField>(Count)->GetText(), "1");
}

TEST(AreaTrainingCentre, TheCountIsTakenWhenTheEditEndsAndIsAlwaysAtLeastOne) {
    struct Case {
        const char* typed;
        double count;
        const char* shown;
    };
    // Zero, negative numbers and text that is no number all end up as 1. A fraction is kept whole
    // in the count but rounded in the field: "2.5" buys 2.5 levels while the field shows 3.
    const Case cases[] = {
        {"25", 25, "25"}, {"0", 1, "1"}, {"-4", 1, "1"}, {"abc", 1, "1"}, {"2.5", 2.5, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CookScene s;
        ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
        Ref<AreaTrainings> screen = s.Trainings();
        // Seven is neither the starting count of 1 nor a result of any case. It shows both that
        // typing leaves the count alone and that Enter really writes it, even in the cases that
        // end at 1.
        screen->UpgradeCount = 7;
        Ref<InputField> input = s.kit.Get<InputField>(Count);
        // The field already holds "1", so it is emptied first; otherwise the typed characters
        // would join the old text.
        input->SetText("");
        ASSERT_TRUE(s.kit.Type(Count, c.typed));
        s.kit.RunFor(0.1);
        EXPECT_EQ(screen->UpgradeCount, 7) << "nothing is taken while the player types";
        // Enter ends the edit, and the frame after it lets the screen take the value and redraw
        // before the checks.
        s.kit.PressKey(Key::Enter);
        s.kit.Frame();
        EXPECT_EQ(screen->UpgradeCount, c.count);
        EXPECT_EQ(input->GetText(), c.shown);
        const Building& boxing = *s.State().Buildings[0];
        // The price is asked for the exact count and only the number in the text is formatted, so
        // for "2.5" the cost is that of 2.5 levels.
        EXPECT_EQ(CookScene::TooltipOf(UiHelper::GetChildObject(BuildingRow(s, 0), "BtnUpgrade")),
                  "Upgrade | It costs " + boxing.LevelUpCost(c.count).DollarText() +
                      " to upgrade Boxing Center by " + CDouble(c.count).GuiText() + " levels.")
            << "the rows are drawn again for the count";
    }
}

TEST(AreaTrainingCentre, AnUpgradeAsksFirstWithTheMoneyDialogsAndBuysAtOnceWithout) {
    struct Case {
        bool dialogs;
        double count;
        const char* word;
    };
    // The last case has no word because no dialog opens there and no message is compared.
    for (const Case& c : {Case{true, 1, " level"}, Case{true, 3, " levels"}, Case{false, 3, ""}}) {
        SCOPED_TRACE(std::to_string(c.dialogs) + " " + std::to_string(c.count));
        std::shared_ptr<GameState> state = CookGame();
        state->GameSettings->ShowMoneyDialogs = c.dialogs;
        CookScene s(state);
        ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
        ASSERT_TRUE(s.Enter(Count, NumberText::FromDouble(c.count)));
        Building& dojo = *s.State().Buildings[1];
        // Price and money are read before the click. Once the purchase has raised the level, the
        // same call would give the price of the levels after it, and the subtraction below would
        // no longer match.
        const CDouble cost = dojo.LevelUpCost(c.count);
        const CDouble money = s.State().Money;
        ASSERT_TRUE(ClickUpgrade(s, 1));
        if (c.dialogs) {
            ASSERT_TRUE(s.DialogShown());
            EXPECT_EQ(s.DialogHeader(), "Upgrade");
            EXPECT_EQ(s.DialogMessage(), "Do you want to upgrade Dojo by " + CDouble(c.count).GuiText() +
                                             c.word + " for " + cost.DollarText() + "?");
            EXPECT_EQ(dojo.Level, CDouble(0)) << "nothing is bought before OK";
            ASSERT_TRUE(s.Ok());
        }
        // Both ways of buying meet here: after OK or straight after the click, the dojo has gone
        // from 0 to the full count and exactly the quoted price has left the money.
        EXPECT_EQ(dojo.Level, CDouble(c.count));
        EXPECT_EQ(s.State().Money, money - cost);
        EXPECT_EQ(CookScene::TextIn(BuildingRow(s, 1), "LevelValue"), CDouble(c.count).GuiText());
    }

    // Cancel buys nothing.
    CookScene s;
    // This scene keeps the default settings and depends on them asking first, since Cancel needs
    // an open dialog.
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    ASSERT_TRUE(ClickUpgrade(s, 0));
    ASSERT_TRUE(s.Cancel());
    EXPECT_EQ(s.State().Buildings[0]->Level, CDouble(0));
}

TEST(AreaTrainingCentre, WithoutTheMoneyTheToastSaysSoAndNothingChanges) {
    std::shared_ptr<GameState> state = CookGame();
    // With the dialogs off the click goes straight to the purchase, so the refusal comes from the
    // missing money and not from an unanswered question.
    state->GameSettings->ShowMoneyDialogs = false;
    CookScene s(state);
    ASSERT_TRUE(s.OpenTrain("BtnBuildings"));
    // One dollar less than the price of one level: the purchase has to fail even when the money
    // almost reaches. The amount is kept in a local so that a partial payment would show.
    s.State().Money = s.State().Buildings[0]->LevelUpCost(1) - CDouble(1);
    const CDouble money = s.State().Money;
    ASSERT_TRUE(ClickUpgrade(s, 0));
    EXPECT_EQ(s.Toast(), "You don't have enough money!");
    EXPECT_EQ(s.State().Buildings[0]->Level, CDouble(0));
    EXPECT_EQ(s.State().Money, money);
    EXPECT_EQ(s.Trainings()->UpgradeCount, 1);
}
