// Typed values over the real main scene: a value typed without Enter is taken when a click elsewhere ends
// its edit, and that click still does what it was aimed at, with the value taken, even where the end of
// the edit draws the rows under the pointer again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Platform.h"
#include "core/Settings.h"
#include "engine/InputField.h"
#include "engine/Key.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Building.h"
#include "model/progression/Upgrades.h"
#include "tests/ui/screens/cook/CookScene.h"
#include "tests/ui/screens/cook/ShopScene.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"
#include "tests/ui/screens/world/WorldScenes.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace {

// The main scene past its warm-up on a game that opens every screen with a typed value: twelve owned
// restaurants (the training centre), the advanced training options, a doubled price multiplier, a recipe
// in the first research slot, money enough and no money dialogs.
class TypedScene : public restaurant_scene::RestaurantScene {
public:
    // Prepared() is evaluated as the base class's argument, before any part of the scene exists,
    // so the static screen state is reset and the game is complete by the time the scene loads it.
    TypedScene() : RestaurantScene(Prepared()) {}
    // Runs before the base destructor, so the statics are reset while the scene is still there and
    // the next case does not inherit them.
    ~TypedScene() { ResetScreens(); }

private:
    // Static because it is called while the base is still being constructed, when no member of the
    // object may be used yet.
    static std::shared_ptr<GameState> Prepared() {
        ResetScreens();
        std::shared_ptr<GameState> state = cook_scene::CookGame();
        state->GameSettings->ShowMoneyDialogs = false;
        state->GameSettings->LowPerformance = false;
        // The multiplier case types 6, which has to fit under this maximum to be taken unchanged.
        state->Upgrades->PriceMultiplierMax = 8;
        std::vector<std::string>& slots = state->CurrentResearches->RecipeIds;
        // Fills every slot with the "empty" marker before slot 0 gets the first recipe. The recipe
        // research cases rely on that pairing: they edit row 0 and check Recipes.front().
        slots.assign(AreaResearch::SlotCount, "empty");
        slots[0] = state->Recipes.front()->Id();
        // Has to follow the writing of the slot ids, since it sets up the research recipes from
        // the current state.
        state->SetRecipesForResearch();
        return state;
    }
    // Called both before a scene is built and when it goes away: statics such as
    // AreaUpgrades::Type belong to no scene and would otherwise carry over from one case to the
    // next.
    static void ResetScreens() {
        cook_scene::ResetCookScreens();
        research_scene::ResetResearchScreen();
        shop_scene::ResetShop();
        ResetWorldStatics();
    }
};

// The row of the shop whose name reads `name`.
NodeRef ShopLine(const TypedScene& s, const std::string& name) {
    // Rows without a TextName child are passed over; of several rows with the same name the first
    // one wins.
    for (const NodeRef& row : s.Find(shop_scene::ShopRows)->Children()) {
        if (Ref<Text> text = UiHelper::GetText(row, "TextName"); text && text->GetText() == name) return row;
    }
    // An empty reference tells the caller that no row carries the name.
    return {};
}

}  // namespace

// Table-driven: each case opens a screen, types into its field without Enter, clicks another
// control and checks both effects, the value taken and the click carried out. A click that merely
// ended the edit, or one that acted on the old value, would fail the check.
TEST(TypedValueClick, AClickThatEndsAnEditTakesTheValueAndStillDoesWhatItWasAimedAt) {
    const std::string research = research_scene::SlotResearchRows;
    struct Case {
        const char* where;
        // Opens the screen; returns the field.
        std::function<NodeRef(TypedScene&)> open;
        const char* typed;
        // The control clicked once the value is typed.
        std::function<NodeRef(TypedScene&)> control;
        // Runs after the click and looks at the model, so it fails if either the value or the
        // click was lost.
        std::function<void(TypedScene&)> check;
    };
    const Case cases[] = {
        {"the training centre's count",
         [](TypedScene& s) {
             // EXPECT and not ASSERT, here and in the other openers: a fatal assertion returns
             // without a value, which does not compile in a function that returns a NodeRef.
             EXPECT_TRUE(s.Click("Canvas/AreaTabs/BtnTrain"));
             EXPECT_TRUE(s.Click("Canvas/TrainingArea/TabRow/BtnBuildings"));
             return s.Find(cook_scene::BuildingArea + "/InputField");
         },
         "3",
         [](TypedScene& s) {
             return UiHelper::GetChildObject(s.Row(cook_scene::BuildingRows, 1), "BtnUpgrade");
         },
         [](TypedScene& s) {
             // UpgradeCount shows that the typed 3 was taken; the level shows that the same click
             // already bought with it.
             EXPECT_EQ(s.Find(cook_scene::TrainPanel)->Get<AreaTrainings>()->UpgradeCount, 3);
             EXPECT_EQ(s.State().Buildings[1]->Level, CDouble(3));
         }},
        {"the area buildings' count",
         [](TypedScene& s) {
             // Starts from zero, so that the 4 expected after the click is exactly the typed
             // count.
             s.State().Areas->CurrentArea->PopulationBuilding1 = 0;
             s.Main()->ShowTab(Tabs::Map);
             // Lets the map tab be drawn before its build button is clicked.
             s.kit.Frame();
             EXPECT_TRUE(s.Click("Canvas/MapArea/Areas/Buttons/BtnBuild"));
             return s.Find("Canvas/DialogBuildings/Panel/InputField");
         },
         "4", [](TypedScene& s) { return s.Find("Canvas/DialogBuildings/Panel/ApparmentLine/BtnBuild"); },
         [](TypedScene& s) { EXPECT_EQ(s.State().Areas->CurrentArea->PopulationBuilding1, CDouble(4)); }},
        {"a recipe research's target",
         [research](TypedScene& s) {
             EXPECT_TRUE(s.Click("Canvas/AreaTabs/BtnResearch"));
             return s.Row(research, 0)->Find("First")->Find("InputFieldNext");
         },
         "5", [research](TypedScene& s) { return s.Row(research, 0)->Find("First")->Find("BtnStart"); },
         [](TypedScene& s) {
             const Research& quality = *s.State().Recipes.front()->QualityResearch;
             // NextAt comes from the typed value and IsActive from the press on BtnStart, so the
             // two lines cover the two halves of the behaviour.
             EXPECT_EQ(quality.NextAt, CDouble(5));
             EXPECT_TRUE(quality.IsActive);
         }},
        {"a theme research's target",
         [](TypedScene& s) {
             EXPECT_TRUE(s.Click("Canvas/AreaTabs/BtnResearch"));
             EXPECT_TRUE(s.Click(research_scene::Panel + "/BtnThemes"));
             // Row 1 belongs to Themes[1], which the check reads; the two indices have to be
             // changed together.
             return s.Row(research_scene::ThemeResearchRows, 1)->Find("InputFieldNext");
         },
         "6", [](TypedScene& s) { return s.Row(research_scene::ThemeResearchRows, 1)->Find("BtnStart"); },
         [](TypedScene& s) {
             const Research& theme = *s.State().Themes[1]->Research;
             EXPECT_EQ(theme.NextAt, CDouble(6));
             EXPECT_TRUE(theme.IsActive);
         }},
        {"the upgrade shop's multiplier",
         [](TypedScene& s) {
             EXPECT_TRUE(s.Click("Canvas/AreaTabs/BtnUpgrades"));
             EXPECT_TRUE(s.Click(shop_scene::ShopArea + "/TabRow/BtnPermanent"));
             return UiHelper::GetChildObject(ShopLine(s, "Current Multiplier"), "InputField");
         },
         "6", [](TypedScene& s) { return s.Find(shop_scene::ShopArea + "/TabRow/BtnTemporary"); },
         [](TypedScene& s) {
             // The control here is a tab that leads away from the field, so the value must be
             // taken before its rows give way to those of the other tab.
             EXPECT_EQ(s.State().Upgrades->PriceMultiplierCurrent, CDouble(6));
             EXPECT_EQ(AreaUpgrades::Type, AreaUpgrades::UpgradeTab::Temporary);
         }},
        {"the restaurant's interior level",
         [](TypedScene& s) {
             EXPECT_TRUE(s.OpenHub(0, "BtnConfig"));
             // The node is spelled InteritorLine here and InteriorLine in the dialog below. Both
             // paths have to match the scene's names as they stand.
             EXPECT_TRUE(s.Click(restaurant_scene::ConfigArea + "/InteritorLine/BtnUpgrade"));
             return s.Find(restaurant_scene::UpgradeDialog + "/Panel/InputField");
         },
         "2",
         [](TypedScene& s) {
             return s.Find(restaurant_scene::UpgradeDialog + "/Panel/InteriorLine/BtnUpgrade");
         },
         [](TypedScene& s) {
             EXPECT_EQ(s.State().Areas->CurrentArea->Restaurant->InteriorLevel, CDouble(2));
         }},
        {"the restaurant's salary cap",
         [](TypedScene& s) {
             EXPECT_TRUE(s.OpenHub(0, "BtnStaff"));
             return s.Find(restaurant_scene::StaffArea + "/InputField");
         },
         "900", [](TypedScene& s) { return s.Find(restaurant_scene::StaffArea + "/BtnAll"); },
         [](TypedScene& s) {
             // BtnAll spreads the cap over all owned areas, so checking just the current one would
             // miss a click that was swallowed.
             for (const std::shared_ptr<Area>& area : s.State().AreasOwned())
                 EXPECT_EQ(area->SalaryCap, CDouble(900)) << area->Name;
         }},
        {"the minutes before all restaurants open",
         [](TypedScene& s) {
             EXPECT_TRUE(s.OpenHub(0, "BtnStaff"));
             EXPECT_TRUE(s.Click(restaurant_scene::StaffArea + "/BtnCloseAll"));
             return s.Find(restaurant_scene::CloseAllDialog + "/Panel/InputField");
         },
         "45", [](TypedScene& s) { return s.Find(restaurant_scene::CloseAllDialog + "/Panel/BtnCloseAll"); },
         [](TypedScene& s) {
             EXPECT_TRUE(s.State().AllRestaurantsClosed);
             // The field takes minutes and the timer holds milliseconds: 45 * 60000 = 2700000.
             EXPECT_EQ(s.State().RestaurantCloseTimer, CDouble(45 * 60000));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A fresh scene and game per case, so no purchase or open dialog reaches the next one. A
        // failed ASSERT below leaves the whole test, not just this case.
        TypedScene s;
        ASSERT_TRUE(s.loaded);
        const NodeRef field = c.open(s);
        // An opener that found nothing returns an empty reference, which must not be dereferenced;
        // the assertion below then reports it.
        Ref<InputField> input = field ? field->Get<InputField>() : Ref<InputField>();
        ASSERT_TRUE(input);
        // Empties the field first, so the typed digits are not added to the text it opened with,
        // and does so without notifying, so the empty text is not itself taken as a value.
        input->SetTextWithoutNotify("");
        ASSERT_TRUE(s.kit.Type(field, c.typed));
        s.kit.Frame();

        // No Enter: the press on the control ends the edit.
        ASSERT_TRUE(s.kit.Click(c.control(s)));

        // Without a focused field the edit is really over, rather than its value having been
        // copied while the keys still go there.
        EXPECT_FALSE(s.kit.engine.FocusedInput());
        c.check(s);
    }
}

// The edit is ended here by a dialog opening over the field instead of a click. The value typed so
// far must be taken, and keys pressed afterwards must not reach the field.
TEST(TypedValueClick, TheQuitQuestionOverAFieldBeingEditedTakesItsValueAndKeepsTheKeysFromIt) {
    TypedScene s;
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.1);
    // A precondition of the test: on another platform Escape need not open the quit question, and
    // the steps below would prove nothing.
    ASSERT_EQ(App::CurrentPlatform, Platform::Android) << "Escape asks whether to quit";
    ASSERT_TRUE(s.Click("Canvas/AreaTabs/BtnResearch"));
    const std::string research = research_scene::SlotResearchRows;
    // Looks the field up anew at each use, since the research rows may be drawn again when the
    // edit ends.
    auto field = [&] { return s.Row(research, 0)->Find("First")->Find("InputFieldNext"); };
    field()->Get<InputField>()->SetTextWithoutNotify("");
    ASSERT_TRUE(s.kit.Type(field(), "12"));
    s.kit.Frame();

    s.kit.PressKey(Key::Escape);
    s.kit.Frame(0.1);
    ASSERT_TRUE(s.Active("Canvas/_BaseTools/BgDialog"));
    // If these keys still reached the field, "12" would become "1234" and, after Backspace, "123";
    // if Backspace alone got through, it would be "1". The "12" expected below rules out both.
    s.kit.engine.TypeText("34");
    s.kit.PressKey(Key::Backspace);
    s.kit.Frame();

    EXPECT_FALSE(s.kit.engine.FocusedInput());
    EXPECT_EQ(s.State().Recipes.front()->QualityResearch->NextAt, CDouble(12)) << "taken as by Enter";
    EXPECT_EQ(field()->Get<InputField>()->GetText(), "12");
}
