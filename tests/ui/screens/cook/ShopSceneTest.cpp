// The upgrade shop's objects in the main scene and its row templates: every name the shop looks up resolves
// to the node it means, and what every tab and dialog shows stays inside its panel without overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/GameSetup.h"
#include "engine/SceneLint.h"
#include "engine/Template.h"
#include "tests/ui/framework/LayoutRects.h"
#include "tests/ui/framework/TemplateWidgets.h"
#include "tests/ui/screens/cook/ShopScene.h"

using namespace shop_scene;

namespace {

// Where `node` draws: its rectangle, or for a text centred on its middle line the lines it holds (a text's
// rectangle may stand out of a line's above and below as long as its letters do not).
Rect Drawn(Engine& engine, const NodeRef& node) {
    Rect area = engine.ScreenRect(*node);
    Ref<Text> text = node->Get<Text>();
    const TextAlignment a = text ? text->Alignment() : TextAlignment::UpperLeft;
    if (a == TextAlignment::MiddleLeft || a == TextAlignment::MiddleCenter ||
        a == TextAlignment::MiddleRight) {
        const float height = std::min(area.height, text->PreferredHeight());
        area.y += (area.height - height) / 2;
        area.height = height;
    }
    return area;
}

// The active children of `node` stay inside it without overlapping each other, and every text, a button's
// label included, fits its rectangle.
void ExpectTidy(Engine& engine, const NodeRef& node) {
    SCOPED_TRACE(node->Path());
    const Rect outer = engine.ScreenRect(*node);
    std::vector<std::pair<std::string, Rect>> seen;
    for (const NodeRef& child : node->Children()) {
        if (!child->ActiveInTree()) continue;
        const Rect area = Drawn(engine, child);
        EXPECT_TRUE(Inside(area, outer)) << child->Name() << " leaves its panel";
        for (const auto& [name, other] : seen)
            EXPECT_FALSE(Overlap(area, other)) << child->Name() << " overlaps " << name;
        seen.emplace_back(child->Name(), area);
        for (const NodeRef& part : UiHelper::GetAllChildObjects(child)) {
            Ref<Text> text = part->Get<Text>();
            if (!part->ActiveInTree() || !text || text->GetText().empty()) continue;
            if (text->Wrap()) {
                EXPECT_LE(text->PreferredHeight(), engine.ScreenRect(*part).height + 0.5f)
                    << part->Name() << " \"" << text->GetText() << "\" is cut off";
            } else {
                EXPECT_LE(text->PreferredWidth(), text->LaidOutWidth() + 0.5f)
                    << part->Name() << " \"" << text->GetText() << "\" is cut off";
            }
        }
    }
}

// Every line of `list` is tidy and lies inside the list's width.
void ExpectTidyRows(ShopScene& s, const std::string& list) {
    const std::vector<NodeRef> rows = s.Rows(list);
    EXPECT_FALSE(rows.empty()) << list;
    for (const NodeRef& row : rows)
        ExpectTidy(s.kit.engine, row);
}

}  // namespace

TEST(ShopScene, EveryNameTheShopLooksUpResolvesToTheNodeItMeans) {
    ShopScene s;
    ASSERT_TRUE(s.loaded);
    for (const std::string& problem : SceneLint::Check(AreaUpgrades::SceneLookups()))
        ADD_FAILURE() << problem;
}

TEST(ShopScene, EveryRowTemplateHoldsTheWidgetsTheShopFills) {
    const std::vector<TemplateWidgets> cases = {
        {"UpgradeLine",
         {{"ImageLeft", "Image"},
          {"TextName", "MouseOver"},
          {"TextLevel", "Text"},
          {"TextCost", "Text"},
          {"BtnUpgrade", "Button"},
          {"BtnUpgradeSmall", "Button"}}},
        {"SliderLine", {{"TextName", "MouseOver"}, {"InputField", "InputField"}, {"Slider", "Slider"}}},
        {"ConsumableLine",
         {{"Image", "Image"}, {"TextName", "MouseOver"}, {"BtnUse", "Button"}, {"BtnBuy", "Button"}}},
        {"PurchaseLine",
         {{"Image", "Image"}, {"TextName", "MouseOver"}, {"TextCost", "Text"}, {"BtnPurchase", "Button"}}},
    };
    TestKit kit;
    GameSetup::RegisterComponents();
    ExpectTemplateWidgets(cases);
    // The price of an upgrade reads on from its button's label, so that a line without a button shows none.
    std::shared_ptr<const Template> line = UiHelper::TemplateFromRes("UpgradeLine");
    EXPECT_EQ(UiHelper::GetChildObject(line->Root(), "TextCost")->Parent()->Name(), "BtnUpgrade");
    EXPECT_EQ(UiHelper::GetChildObject(UiHelper::GetChildObject(line->Root(), "BtnUpgrade"), "Text")
                  ->Parent()
                  ->Name(),
              "BtnUpgrade");
}

TEST(ShopScene, EveryTabAndEveryDialogKeepsItsContentInsideWithoutOverlap) {
    std::shared_ptr<GameState> game = ShopGame(1000, 5000000);
    // Every kind of line on the tabs: the slider, a capped line, the potions' notes and the countdown.
    game->Upgrades->PriceMultiplierMax = 4;
    game->Upgrades->MaxRecipesInMenu = 10;
    game->Upgrades->DailyPacks = 3;
    game->Upgrades->TimeLeftForDailyPack = 3600000;
    game->Upgrades->ResearchPotionActive = true;
    game->Upgrades->TrainingPotionActive = true;
    // The Special tab's long notes of abilities owned.
    game->Upgrades->HasInstantBattle = true;
    game->Upgrades->HasFeedAll = true;
    ShopScene s(game);
    ASSERT_TRUE(s.loaded);
    Engine& engine = s.kit.engine;
    ASSERT_TRUE(s.Open());
    ExpectTidy(engine, s.Find(ShopArea));
    ExpectTidy(engine, s.Find(ShopArea + "/TabRow"));
    ExpectTidy(engine, s.Find(ShopArea + "/Wallet"));
    for (const char* tab : {"BtnPermanent", "BtnTemporary", "BtnConsumable", "BtnSpecial"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(s.Click(ShopArea + "/TabRow/" + tab));
        ExpectTidy(engine, s.Find(ShopArea + "/Wallet"));
        ExpectTidyRows(s, ShopRows);
    }

    // The purchase list stands centred over a click blocker that covers the screen, for a step dialog and
    // for the longest shop.
    ASSERT_TRUE(s.Click(ShopArea + "/TabRow/BtnPermanent"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "Your current staff stats:"), "BtnUpgradeSmall"));
    EXPECT_EQ(engine.ScreenRect(*s.Find(BuyDialog)), (Rect{0, 0, 1200, 750}));
    EXPECT_NEAR(engine.ScreenRect(*s.Find(BuyDialog + "/Panel")).Center().x, 600, 0.5);
    EXPECT_FALSE(s.kit.Click(ShopArea + "/TabRow/BtnSpecial")) << "the dialog blocks the shop below";
    ExpectTidy(engine, s.Find(BuyDialog + "/Panel"));
    ExpectTidyRows(s, DialogRows);
    ASSERT_TRUE(s.Click(BuyDialog + "/Panel/BtnBack"));
    ASSERT_TRUE(s.Click(ShopArea + "/TabRow/BtnConsumable"));
    ASSERT_TRUE(s.Press(s.Line(ShopRows, "1,000 x Cooking Medals"), "BtnBuy"));
    ExpectTidyRows(s, DialogRows);
}
