// The restaurant screens' objects in the main scene and their row templates: every name the screens look
// up resolves to the node they mean, and what they show stays inside its panel without overlapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneLint.h"
#include "engine/Template.h"
#include "tests/ui/screens/restaurant/RestaurantScene.h"
#include "ui/framework/UiHelper.h"

using namespace restaurant_scene;

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlap(const Rect& a, const Rect& b) {
    Rect both = a.Intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

// The active children of `node` that show something of their own: they must not overlap each other,
// must stay inside `node`, and a text must fit its rectangle.
void ExpectTidy(Engine& engine, const NodeRef& node) {
    SCOPED_TRACE(node->Path());
    Rect outer = engine.ScreenRect(*node);
    std::vector<std::pair<std::string, Rect>> seen;
    for (const NodeRef& child : node->Children()) {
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
                EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f)
                    << child->Name() << " \"" << text->GetText() << "\" is cut off";
            }
        }
        if (Ref<Button> button = child->Get<Button>()) {
            Ref<Text> label = UiHelper::GetText(child, "Text");
            if (label) {
                EXPECT_LE(label->PreferredWidth(), label->LaidOutWidth() + 0.5f) << label->GetText();
            }
        }
    }
}

}  // namespace

TEST(RestaurantScene, EveryNameTheRestaurantScreensLookUpResolvesToTheNodeTheyMean) {
    RestaurantScene s;
    ASSERT_TRUE(s.loaded);
    std::vector<Lookup> lookups;
    for (const auto& part :
         {AreaRestaurants::SceneLookups(), AreaRestaurant::SceneLookups(), AreaRestMenu::SceneLookups(),
          AreaRestStaff::SceneLookups(), AreaRestStats::SceneLookups(), AreaRestConfig::SceneLookups()})
        lookups.insert(lookups.end(), part.begin(), part.end());
    for (const std::string& problem : SceneLint::Check(lookups))
        ADD_FAILURE() << problem;
}

TEST(RestaurantScene, EveryRowTemplateHoldsTheWidgetsItsScreenFills) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> widgets;  // name, component
    };
    const Case cases[] = {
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
    };
    TestKit kit;
    GameSetup::RegisterComponents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<const Template> row = UiHelper::TemplateFromRes(c.name);
        ASSERT_TRUE(row) << "Prefabs/" << c.name << " does not load";
        NodeRef root = row->Root();
        for (const auto& [name, component] : c.widgets) {
            NodeRef node = UiHelper::GetChildObject(root, name);
            ASSERT_TRUE(node) << name;
            bool found = false;
            for (const Ref<Component>& held : node->Components())
                found = found || held->TypeName() == component;
            EXPECT_TRUE(found) << name << " lacks its " << component;
        }
    }
    // Each row's "Text" of a button is the button's own label.
    std::shared_ptr<const Template> recipe = UiHelper::TemplateFromRes("Recipe");
    EXPECT_EQ(UiHelper::GetChildObject(recipe->Root(), "Text")->Parent()->Name(), "BtnEdit");
}

TEST(RestaurantScene, EveryPanelAndDialogKeepsItsContentInsideWithoutOverlap) {
    RestaurantScene s(GameWithRestaurants(3));
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    ASSERT_TRUE(s.OpenList());
    for (const char* part : {"", "/UnlockedArea", "/UnlockedArea/TotalLine", "/UnlockedArea/ListHeader"})
        ExpectTidy(engine, s.Find("Canvas/RestaurantsArea" + std::string(part)));
    for (const NodeRef& row : s.Rows(ListRows))
        ExpectTidy(engine, row);

    ASSERT_TRUE(s.OpenHub(1));
    for (const char* part : {"/Header", "/TabRow"})
        ExpectTidy(engine, s.Find(HubArea + part));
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
            EXPECT_FALSE(s.Rows(tab.rows).empty());
            for (const NodeRef& row : s.Rows(tab.rows))
                ExpectTidy(engine, row);
        }
    }

    // The dialogs stand centred over a click blocker that covers the screen.
    ASSERT_TRUE(s.Click(HubArea + "/TabRow/BtnStaff"));
    ASSERT_TRUE(s.Click(StaffArea + "/BtnHire"));
    EXPECT_FALSE(s.kit.Click(StaffArea + "/BtnHire")) << "the hire dialog blocks the tab below";
    for (const char* part : {"/Panel", "/Panel/ListHeader"})
        ExpectTidy(engine, s.Find(HireDialog + std::string(part)));
    for (const NodeRef& row : s.Rows(HireRows))
        ExpectTidy(engine, row);
    EXPECT_EQ(engine.ScreenRect(*s.Find(HireDialog)), (Rect{0, 0, 1200, 750}));
    EXPECT_NEAR(engine.ScreenRect(*s.Find(HireDialog + "/Panel")).Center().x, 600, 0.5);
    for (const std::string& dialog : {CloseAllDialog, MascotDialog, UpgradeDialog}) {
        s.Find(dialog)->SetActive(true);
        s.kit.Frame();
        ExpectTidy(engine, s.Find(dialog + "/Panel"));
        s.Find(dialog)->SetActive(false);
    }
    ExpectTidy(engine, s.Find(UpgradeDialog + "/Panel/InteriorLine"));
}
