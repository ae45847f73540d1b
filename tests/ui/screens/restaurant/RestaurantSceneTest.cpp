// The restaurant screens' objects in the main scene and their row templates: every name the screens look
// up resolves to the node they mean, and what they show stays inside its panel without overlapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneLint.h"
#include "engine/Template.h"
#include "tests/ui/framework/LayoutRects.h"
#include "tests/ui/framework/OverlayCheck.h"
#include "tests/ui/framework/TemplateWidgets.h"
#include "tests/ui/screens/restaurant/ResearchScene.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"
#include "ui/framework/UiHelper.h"

using namespace restaurant_scene;

namespace {

// The active children of `node` that show something of their own: they must not overlap each other,
// must stay inside `node`, and a text must fit its rectangle.
void ExpectTidy(Engine& engine, const NodeRef& node) {
    // The path goes into each failure message below. The node is dereferenced at once, so a caller
    // must pass one that its lookup really found.
    SCOPED_TRACE(node->Path());
    Rect outer = engine.ScreenRect(*node);
    // Rectangles of the children already visited. Each new child is compared with these and added
    // afterwards, so each pair is checked once and no child is compared with itself.
    std::vector<std::pair<std::string, Rect>> seen;
    for (const NodeRef& child : node->Children()) {
        // Hidden children are skipped without a failure, so a panel has to be shown before it is
        // passed here; otherwise nothing of it is measured.
        if (!child->ActiveInTree()) continue;
        Rect area = engine.ScreenRect(*child);
        EXPECT_TRUE(Inside(area, outer)) << child->Name() << " leaves its panel";
        for (const auto& [name, other] : seen) {
            // A progress text stands on its slider on purpose.
            if (child->Name() == "TextProgress" && name == "SliderProgress") continue;
            EXPECT_FALSE(Overlap(area, other)) << child->Name() << " overlaps " << name;
        }
        seen.emplace_back(child->Name(), area);
        if (Ref<Text> text = child->Get<Text>(); text && !text->GetText().empty()) {
            // A wrapping text may take several lines, as long as they fit its height.
            if (text->Wrap()) {
                EXPECT_LE(text->PreferredHeight(), area.height + 0.5f)
                    << child->Name() << " \"" << text->GetText() << "\" is cut off";
            } else {
                // A text that does not wrap has one line, so its width decides. Half a unit is
                // tolerated: laid out 100 wide, it passes with a preferred width of 100.5 and
                // fails with 101.
                EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f)
                    << child->Name() << " \"" << text->GetText() << "\" is cut off";
            }
        }
        // Only direct children are visited, so a button's label, one level further down, would go
        // unmeasured without this step. Deeper containers need a call of their own, which is why
        // the tests pass headers and rows separately.
        if (Ref<Button> button = child->Get<Button>()) {
            Ref<Text> label = UiHelper::GetText(child, "Text");
            if (label) {
                EXPECT_LE(label->PreferredWidth(), label->LaidOutWidth() + 0.5f) << label->GetText();
            }
        }
    }
}

}  // namespace

// Gathers the lookup tables of the seven screens into one list and checks it against a loaded
// scene. A new screen has to be added to this list to be covered.
TEST(RestaurantScene, EveryNameTheRestaurantScreensLookUpResolvesToTheNodeTheyMean) {
    RestaurantScene s;
    ASSERT_TRUE(s.loaded);
    std::vector<Lookup> lookups;
    for (const auto& part :
         {AreaRestaurants::SceneLookups(), AreaRestaurant::SceneLookups(), AreaRestMenu::SceneLookups(),
          AreaRestStaff::SceneLookups(), AreaRestStats::SceneLookups(), AreaRestConfig::SceneLookups(),
          AreaResearch::SceneLookups()})
        lookups.insert(lookups.end(), part.begin(), part.end());
    // ADD_FAILURE does not stop the test, so one run reports each problem found.
    for (const std::string& problem : SceneLint::Check(lookups))
        ADD_FAILURE() << problem;
}

// Works on the templates alone, without building the main scene. Each case pairs a template with
// the child names its screen looks up and the component expected on each.
TEST(RestaurantScene, EveryRowTemplateHoldsTheWidgetsItsScreenFills) {
    const std::vector<TemplateWidgets> cases = {
        {"RestaurantLine",
         {{"Name", "Text"}, {"TextBalanceValue", "Text"}, {"Fairy", "MouseOver"}, {"BtnEnter", "Button"}}},
        {"Recipe",
         {{"SliderProgress", "Slider"},
          {"TextProgress", "Text"},
          {"TextPrice", "Text"},
          {"TextName", "MouseOver"},
          {"BtnEdit", "Button"},
          {"Text", "Text"},
          {"BtnRemove", "Button"},
          {"Image", "Image"}}},
        {"Staff",
         {{"TextName", "MouseOver"},
          {"TextCost", "MouseOver"},
          {"SliderProgress", "Slider"},
          {"TextProgress", "Text"},
          {"BtnTrain", "Button"},
          {"BtnFire", "Button"}}},
        {"StaffHireRow",
         {{"Name", "Text"},
          {"CostValue", "Text"},
          {"SpdValue", "Text"},
          {"IntValue", "Text"},
          {"ChaValue", "Text"},
          {"ExpValue", "Text"},
          {"BtnHire", "Button"}}},
        {"SelectMascotLine", {{"Text", "Text"}, {"Image", "Image"}, {"BtnSelect", "Button"}}},
        {"RecipeResearch2",
         {{"Image", "Image"},
          {"TextRecipeName", "Text"},
          {"Count", "MouseOver"},
          {"BtnDelete", "Button"},
          {"BtnExchange", "Button"},
          {"BtnInfo", "Button"},
          {"First", ""},
          {"Second", ""}}},
        {"RecipeResearch",
         {{"SliderProgress", "Slider"},
          {"TextProgress", "Text"},
          {"TextRecipe", "MouseOver"},
          {"TextLevel", "Text"},
          {"BtnStart", "Button"},
          {"InputFieldNext", "InputField"},
          {"BtnDelete", "Button"},
          {"Image", "Image"}}},
        {"TextButtonDeleteLine", {{"Text", "Text"}, {"BtnSelect", "Button"}, {"BtnDelete", "Button"}}},
    };
    TestKit kit;
    // No scene is built here, so the test registers the component types itself before it reads any
    // template.
    GameSetup::RegisterComponents();
    ExpectTemplateWidgets(cases);
    // Each row's "Text" of a button is the button's own label.
    std::shared_ptr<const Template> recipe = UiHelper::TemplateFromRes("Recipe");
    // A lookup by name returns the first match, so the order of nodes inside the template matters:
    // another "Text" placed ahead of the edit button's label would be found in its place.
    EXPECT_EQ(UiHelper::GetChildObject(recipe->Root(), "Text")->Parent()->Name(), "BtnEdit");
    // Both research lines of a slot hold what a line shows, the Start label below its button.
    NodeRef slot = UiHelper::TemplateFromRes("RecipeResearch2")->Root();
    // Both lines use the same child names. The lookup therefore starts at the line's own root;
    // started at the slot, it would find the children of "First" both times.
    for (const char* line : {"First", "Second"}) {
        SCOPED_TRACE(line);
        NodeRef root = UiHelper::GetChildObject(slot, line);
        for (const char* name :
             {"SliderProgress", "TextProgress", "TextName", "TextLevel", "BtnStart", "InputFieldNext"})
            EXPECT_TRUE(UiHelper::GetChildObject(root, name)) << name;
        EXPECT_TRUE(UiHelper::GetChildObject(root, "TextName")->Get<MouseOver>());
        EXPECT_TRUE(UiHelper::GetText(UiHelper::GetChildObject(root, "BtnStart"), "Text"));
    }
}

// Follows the path of a player: the list, then a hub with its four sub-tabs, then the dialogs.
// Each part is opened before it is measured, because the check passes over hidden nodes.
TEST(RestaurantScene, EveryPanelAndDialogKeepsItsContentInsideWithoutOverlap) {
    RestaurantScene s(GameWithRestaurants(3));
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    ASSERT_TRUE(s.OpenList());
    // The empty part stands for the area itself. The nested parts are named one by one because the
    // check looks only at direct children.
    for (const char* part : {"", "/UnlockedArea", "/UnlockedArea/TotalLine", "/UnlockedArea/ListHeader"})
        ExpectTidy(engine, s.Find("Canvas/RestaurantsArea" + std::string(part)));
    for (const NodeRef& row : s.Rows(ListRows))
        ExpectTidy(engine, row);

    // Rows count from 0, so this enters the second restaurant of the list. It also fails if the
    // list has fewer than two rows.
    ASSERT_TRUE(s.OpenHub(1));
    for (const char* part : {"/Header", "/TabRow"})
        ExpectTidy(engine, s.Find(HubArea + part));
    // One sub-tab: the button that opens it, its panel, the parts below that panel to measure (""
    // is the panel itself), and its row container, left empty for a tab without a list.
    struct Tab {
        const char* button;
        std::string panel;
        std::vector<std::string> parts;
        std::string rows;
    };
    const Tab tabs[] = {
        {"BtnMenu", MenuArea, {"", "/Speciality", "/HeaderMenu"}, MenuRows},
        {"BtnStaff", StaffArea, {"", "/ListHeader"}, StaffRows},
        {"BtnStats", StatsArea, {"", "/RowDishesSold", "/RowDishCombiMulti", "/RowMaintenance"}, ""},
        {"BtnConfig", ConfigArea, {"", "/InteritorLine", "/SpaceLine", "/PriceLine", "/StarsLine"}, ""},
    };
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        ASSERT_TRUE(s.Click(HubArea + "/TabRow/" + tab.button));
        for (const std::string& part : tab.parts)
            ExpectTidy(engine, s.Find(tab.panel + part));
        if (!tab.rows.empty()) {
            // Without this check an empty list would pass, as the loop below would have nothing to
            // measure.
            EXPECT_FALSE(s.Rows(tab.rows).empty());
            for (const NodeRef& row : s.Rows(tab.rows))
                ExpectTidy(engine, row);
        }
    }

    // The dialogs stand centred over a click blocker that covers the screen.
    ASSERT_TRUE(s.Click(HubArea + "/TabRow/BtnStaff"));
    ASSERT_TRUE(s.Click(StaffArea + "/BtnHire"));
    // The same click worked a line earlier and must fail now, since the open dialog lies over the
    // button. It goes to the kit directly, as no frames are needed after a refused click.
    EXPECT_FALSE(s.kit.Click(StaffArea + "/BtnHire")) << "the hire dialog blocks the tab below";
    for (const char* part : {"/Panel", "/Panel/ListHeader"})
        ExpectTidy(engine, s.Find(HireDialog + std::string(part)));
    for (const NodeRef& row : s.Rows(HireRows))
        ExpectTidy(engine, row);
    EXPECT_EQ(engine.ScreenRect(*s.Find(HireDialog)), (Rect{0, 0, 1200, 750}));
    // Half of the screen's width of 1200 is 600. Only the horizontal centre is checked.
    EXPECT_NEAR(engine.ScreenRect(*s.Find(HireDialog + "/Panel")).Center().x, 600, 0.5);
    // These dialogs are switched on directly instead of through their buttons. The frame lets them
    // be laid out before they are measured, and each is hidden again before the next one is shown.
    for (const std::string& dialog : {CloseAllDialog, MascotDialog, UpgradeDialog}) {
        s.Find(dialog)->SetActive(true);
        s.kit.Frame();
        ExpectTidy(engine, s.Find(dialog + "/Panel"));
        s.Find(dialog)->SetActive(false);
    }
    ExpectTidy(engine, s.Find(UpgradeDialog + "/Panel/InteriorLine"));
}

TEST(RestaurantScene, TheResearchPanelItsRowsAndDialogsKeepTheirContentInsideWithoutOverlap) {
    using namespace research_scene;
    std::shared_ptr<GameState> state = ResearchGame();
    // Three entries: a recipe, an "empty" one and another recipe. Rows 0 and 1, measured below,
    // thus show a filled slot and an empty one.
    state->CurrentResearches->RecipeIds = {state->Recipes[1]->Id(), "empty", state->Recipes[0]->Id()};
    // This recipe is the one in the first slot, so its quality line is measured with a research
    // active.
    state->Recipes[1]->QualityResearch->IsActive = true;
    // The load dialog's first row is measured near the end of this test, so there has to be a
    // saved list to fill it. The long name tries the width of that row.
    state->PresetResearches.push_back(std::make_shared<RecipeResearch>());
    state->PresetResearches.back()->Name = "Every dish of the week";
    ResearchScene s(state);
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    ASSERT_TRUE(s.Open());
    s.kit.RunFor(0.2);
    ExpectTidy(engine, s.Find(Panel));
    for (const char* part : {"/AreaRecipes", "/AreaRecipes/ListHeader"})
        ExpectTidy(engine, s.Find(Panel + part));
    // Fatal on purpose: row 4 is dereferenced below, which needs all five rows to exist.
    ASSERT_EQ(s.Slots().size(), 5u);
    for (size_t j : {0u, 1u}) {
        ExpectTidy(engine, s.Slot(j));
        ExpectTidy(engine, s.Line(j, true));
        ExpectTidy(engine, s.Line(j, false));
    }
    // Five slots fit the list without scrolling.
    Rect view = engine.ScreenRect(*s.Find(RecipesTab + "/Scroll/Viewport"));
    // Row 4 is the fifth. Its lower edge, y plus height, may pass the viewport's lower edge by
    // half a unit at most.
    Rect last = engine.ScreenRect(*s.Slot(4));
    EXPECT_LE(last.y + last.height, view.y + view.height + 0.5f);

    ASSERT_TRUE(s.Click(Panel + "/BtnThemes"));
    s.kit.RunFor(0.2);
    for (const char* part : {"", "/AreaThemes", "/AreaThemes/ListHeader"})
        ExpectTidy(engine, s.Find(Panel + part));
    for (const NodeRef& row : s.Rows(ThemeResearchRows))
        ExpectTidy(engine, row);
    ASSERT_TRUE(s.Click(Panel + "/BtnCombi"));
    ExpectTidy(engine, s.Find(Panel + "/AreaCombis"));

    // The load button belongs to the recipes sub-tab, so that one has to be shown again before the
    // button can be clicked.
    ASSERT_TRUE(s.Click(Panel + "/BtnRecipes"));
    ASSERT_TRUE(s.Click(RecipesTab + "/BtnLoadList"));
    ExpectTidy(engine, s.Find(LoadDialog + "/Panel"));
    ExpectTidy(engine, s.Row(LoadRows, 0));
    ASSERT_TRUE(s.Click(LoadDialog + "/Panel/BtnBack"));
    for (const std::string& dialog : {NextAtDialog, SaveDialog}) {
        s.Find(dialog)->SetActive(true);
        s.kit.Frame();
        ExpectTidy(engine, s.Find(dialog + "/Panel"));
        EXPECT_EQ(engine.ScreenRect(*s.Find(dialog)), (Rect{0, 0, 1200, 750}));
        s.Find(dialog)->SetActive(false);
    }
}

// A restaurant's hub is a tab page of its own: its heading, the restaurant's name, starts where every tab's
// heading starts, and the mascot and the buttons to the other restaurants follow it on its line.
TEST(RestaurantScene, TheHubsHeadingStartsWhereEveryTabsHeadingStarts) {
    RestaurantScene s(GameWithRestaurants(3));
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    ASSERT_TRUE(s.OpenHub(1));  // owned restaurants on both sides: every button of the line shows
    NodeRef name = s.Find(HubArea + "/Header/TextName");
    ASSERT_FALSE(s.TextAt(HubArea + "/Header/TextName").empty());
    // Measured once while the hub is shown, before the loop starts switching other areas on and
    // off.
    const Rect heading = engine.ScreenRect(*name);
    for (const std::string& tab : UiMain::TabAreas()) {
        NodeRef area = s.Find("Canvas/" + tab);
        NodeRef other = UiHelper::GetChildObject(area, "TextHeading");
        // A tab area without a "TextHeading" has nothing to compare and is passed over.
        if (!other) continue;
        // The area's own flag is remembered and put back after measuring, so the hub is still
        // shown as before for the checks that follow the loop.
        const bool shown = area->ActiveSelf();
        area->SetActive(true);
        EXPECT_NEAR(heading.x, engine.ScreenRect(*other).x, 0.5) << tab;
        area->SetActive(shown);
    }
    // The limit is the right edge of the drawn name, not of its rectangle, which may be wider.
    // With ink starting at 100 and 80 wide, the other parts must start at 180 or further right.
    const Rect ink = overlay_check::InkOf(engine, *name);
    for (const NodeRef& part : s.Find(HubArea + "/Header")->Children()) {
        if (part == name || !part->ActiveInTree()) continue;
        EXPECT_GE(engine.ScreenRect(*part).x, ink.x + ink.width) << part->Name() << " stands before the name";
    }
}
