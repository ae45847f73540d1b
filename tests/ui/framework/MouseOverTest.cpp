#include "ui/framework/MouseOver.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "model/cooking/Ingredient.h"
#include "tests/ui/framework/MainScene.h"
#include "tests/ui/framework/OverlayCheck.h"
#include "tests/ui/framework/ScreenTour.h"
#include "ui/framework/UiHelper.h"

namespace {

const char* const Tip = "Canvas/_BaseTools/ToolTip";

std::string Body(const MainScene& s) {
    return s.kit.Get<Text>(std::string(Tip) + "/Text")->GetText();
}

}  // namespace

TEST(MouseOver, AHoveredWidgetsTooltipOpensOnlyWhileTooltipsAreOnAndFitsItsText) {
    MainScene s(GameWithEveryTab());  // a player who has seen the first tutorial page
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.2);

    App::State->GameSettings->ShowTooltips = false;
    ASSERT_TRUE(s.kit.Hover("Canvas/Hud/BtnAfk"));
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Tip));
    s.kit.Unhover();

    App::State->GameSettings->ShowTooltips = true;
    ASSERT_TRUE(s.kit.Hover("Canvas/Hud/BtnAfk"));
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Tip));
    Ref<MouseOver> tooltip = s.kit.Get<MouseOver>("Canvas/Hud/BtnAfk");
    EXPECT_TRUE(tooltip->IsShowing());
    Ref<Text> header = s.kit.Get<Text>(std::string(Tip) + "/TextHeader");
    Ref<Text> body = s.kit.Get<Text>(std::string(Tip) + "/Text");
    EXPECT_EQ(header->GetText(), "Afk");
    EXPECT_EQ(
        body->GetText(),
        "\n\nOpens the afk mode. If the afk mode is open, the game should progress with full speed but uses "
        "much less cpu.");

    // The panel is the header's width plus 25 and as tall as header and body plus 10; the body's
    // rectangle reaches down to 15 below its text's height. It stands beside the button, not at the spot
    // the screen suggested: the button sits in the head-up band's right corner among other buttons,
    // so next to it, clear of it, inside the canvas.
    const float headerHeight = header->PreferredHeight();
    const float bodyHeight = body->PreferredHeight();
    Ref<RectTransform> panel = s.Find(Tip)->Rect();
    EXPECT_NEAR(panel->Width(), header->LaidOutWidth() + 25, 0.01);
    EXPECT_NEAR(panel->Height(), headerHeight + bodyHeight + 10, 0.01);
    EXPECT_NEAR(body->GetNode()->Rect()->OffsetMin().y, -15 - bodyHeight, 0.01);
    EXPECT_EQ(tooltip->Position, Vec2(-59.5f, 70));
    const Rect button = s.kit.engine.ScreenRect(*s.Find("Canvas/Hud/BtnAfk"));
    const Rect shown = s.kit.engine.ScreenRect(*s.Find(Tip));
    EXPECT_TRUE(shown.Intersect(button).width <= 0 || shown.Intersect(button).height <= 0)
        << "the panel covers its button";
    const float apartX =
        std::max({0.0f, button.x - (shown.x + shown.width), shown.x - (button.x + button.width)});
    const float apartY =
        std::max({0.0f, button.y - (shown.y + shown.height), shown.y - (button.y + button.height)});
    EXPECT_LE(std::max(apartX, apartY), 12) << "the panel stands beside its button";
    const Rect canvas = s.kit.engine.ScreenRect(*s.Find("Canvas"));
    EXPECT_GE(shown.x, canvas.x);
    EXPECT_GE(shown.y, canvas.y);
    EXPECT_LE(shown.x + shown.width, canvas.x + canvas.width);
    EXPECT_LE(shown.y + shown.height, canvas.y + canvas.height);

    // A text the screen changes shows in the next frame; resizing can be switched off.
    tooltip->ToolTipText = "Shorter.";
    s.kit.Frame();
    EXPECT_EQ(body->GetText(), "\n\nShorter.");
    tooltip->Resize = false;
    UiHelper::SetSize(panel, {500, 300});
    s.kit.Frame();
    EXPECT_EQ(panel->Size(), Vec2(500, 300));

    s.kit.Unhover();
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Tip));
    EXPECT_FALSE(tooltip->IsShowing());
}

TEST(MouseOver, AnEmptyHeaderLeavesTheBodyWithoutLeadingLineBreaks) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.2);
    NodeRef quest = s.Find("Canvas/Hud/BtnQuest");
    s.Main()->SetMouseOver(quest, "", "Shows the weekly quest.");
    ASSERT_TRUE(s.kit.Hover(quest));
    s.kit.Frame();
    EXPECT_EQ(Body(s), "Shows the weekly quest.");
}

// A header longer than the panel's header line (a recipe's name and its research, say) wraps; the body
// starts below its last line, in the narrow shape and in a wider one alike, and the panel holds both.
TEST(MouseOver, ABodyStartsBelowAHeaderOfSeveralLines) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.2);
    NodeRef quest = s.Find("Canvas/Hud/BtnQuest");
    const std::string longText =
        "Shows the weekly quest, what it asks of the cook this week and what it pays once it is done. ";
    for (const std::string& text : {std::string("Shows the weekly quest."), longText + longText + longText}) {
        SCOPED_TRACE(text.size());
        s.kit.Unhover();
        s.kit.Frame();
        s.Main()->SetMouseOver(quest, "Lord Hamish Roastworth's Creamy Mushroom Soup - Quality Research",
                               text);
        ASSERT_TRUE(s.kit.Hover(quest));
        s.kit.Frame();
        Ref<Text> header = s.kit.Get<Text>(std::string(Tip) + "/TextHeader");
        Ref<Text> body = s.kit.Get<Text>(std::string(Tip) + "/Text");
        ASSERT_GT(header->Lines().lines.size(), 1u) << "the header wraps";
        const float scale = s.kit.engine.CanvasScale();
        const Rect headerRect = s.kit.engine.ScreenRect(*header->GetNode());
        const Rect bodyRect = s.kit.engine.ScreenRect(*body->GetNode());
        const float headerBottom = headerRect.y + header->Lines().lines.back().top * scale +
                                   header->Lines().lines.back().height * scale;
        const std::vector<TextLine>& lines = body->Lines().lines;
        const auto first = std::find_if(lines.begin(), lines.end(), [](const TextLine& line) {
            return std::any_of(line.runs.begin(), line.runs.end(),
                               [](const PlacedRun& run) { return !run.text.empty(); });
        });
        ASSERT_NE(first, lines.end());
        EXPECT_GE(bodyRect.y + first->top * scale, headerBottom - 0.01f)
            << "the body's first line meets the header";
        const Rect panel = s.kit.engine.ScreenRect(*s.Find(Tip));
        EXPECT_LE(bodyRect.y + lines.back().top * scale + lines.back().height * scale,
                  panel.y + panel.height + 0.01f)
            << "the body reaches past the panel";
    }
}

TEST(MouseOver, EnterAndExitActionsReplaceThePanelAndTheExitRunsEvenWithTooltipsOff) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.2);
    Ref<MouseOver> tooltip = s.kit.Get<MouseOver>("Canvas/Hud/BtnAfk");
    std::vector<std::string> calls;
    tooltip->OnEnterAction = [&](Vec3) { calls.push_back("enter"); };
    tooltip->OnExitAction = [&](Vec3) { calls.push_back("exit"); };

    ASSERT_TRUE(s.kit.Hover("Canvas/Hud/BtnAfk"));
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Tip));
    s.kit.Unhover();
    App::State->GameSettings->ShowTooltips = false;
    ASSERT_TRUE(s.kit.Hover("Canvas/Hud/BtnAfk"));
    s.kit.Unhover();
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit", "exit"}));
}

TEST(MouseOver, HideAllClosesTheOpenTooltipAndTheTabBarClosesTooltipsOnEntry) {
    MainScene s(GameWithEveryTab());
    ASSERT_TRUE(s.loaded);
    s.kit.RunFor(1.2);
    ASSERT_TRUE(s.kit.Hover("Canvas/Hud/BtnAchievements"));
    s.kit.Frame();
    ASSERT_TRUE(s.Active(Tip));

    // Asked while the pointer still rests on the button: the first tooltip component to step closes the
    // shared panel, whichever widget it belongs to, and lowers the request.
    MouseOver::HideAll();
    s.kit.Frame();
    EXPECT_FALSE(MouseOver::CloseAll);
    EXPECT_FALSE(s.Active(Tip));
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Tip)) << "the button's own tooltip does not open the panel again";

    // Pointing at a tab button asks for that, and opens no tooltip of its own.
    ASSERT_TRUE(s.kit.Hover("Canvas/AreaTabs/BtnMap"));
    EXPECT_TRUE(MouseOver::CloseAll);
    s.kit.Frame();
    EXPECT_FALSE(s.Active(Tip));

    // With no tooltip open the request is only lowered.
    MouseOver::HideAll();
    s.kit.Frame();
    EXPECT_FALSE(MouseOver::CloseAll);
    EXPECT_FALSE(s.Active(Tip));
}

// Every screen's tooltips, as the player meets them.
TEST(MouseOver, EveryTooltipStandsBesideItsWidgetInsideTheCanvasAndCoversNoControl) {
    TourMainScene([](restaurant_scene::RestaurantScene& s, const TourStop& stop) {
        const int looked = ExpectTooltipsBesideTheirWidgets(s.kit, stop.where);
        if (stop.ownTooltips) {
            EXPECT_GT(looked, 0) << stop.where << ": its tooltips were looked at";
        }
    });
}

// What the player reads beside a widget stays in view while its tooltip shows: the widget's own figure,
// the main theme the secondary one goes with, the figures of the recipe information's other column.
TEST(MouseOver, ATooltipLeavesTheFiguresBesideItsWidgetInView) {
    struct Case {
        const char* where;
        std::function<void(MainScene&)> open;
        // Each widget with its own figure ("" for none).
        std::vector<std::pair<std::string, std::string>> widgets;
        std::vector<std::string> figures;
    };
    const std::string info = "Canvas/DialogRecipeInfo/Panel/";
    const std::string secondary = "Canvas/DialogSelectSecondaryTheme/Panel/";
    const std::string map = "Canvas/MapArea/Areas/Info/";
    const Case cases[] = {
        {"the recipe information",
         [](MainScene& s) {
             s.Main()->ShowRecipeInfo(App::State->Recipes[0], 0, "", nullptr, nullptr, nullptr);
         },
         {{info + "AreaStats/Quality", info + "AreaStats/QualityValue"},
          {info + "AreaStats/Secrets", info + "AreaStats/SecretsValue"},
          {info + "AreaStats/Type", info + "AreaStats/TypeValue"},
          {info + "AreaStats/Taste", info + "AreaStats/TasteValue"}},
         {info + "Figures/LabelIngrCost", info + "Figures/IngrCostValue", info + "Figures/LabelPrepareTime",
          info + "Figures/PrepareTimeValue"}},
        {"the secondary theme choice",
         [](MainScene& s) { s.Main()->ShowSecondaryThemeDialog(App::State->Recipes[0], nullptr, false); },
         {{secondary + "AreaThemes/RecipeLine", ""}},
         {secondary + "LabelMain", secondary + "ThemeName"}},
        {"an owned map page",
         [](MainScene& s) { s.Main()->ShowTab(Tabs::Map); },
         {{map + "RowPopulation/TextPopulationDesc", map + "RowPopulation/TextPopulation"},
          {map + "RowIncome/TextIncomeDesc", map + "RowIncome/TextIncome"},
          {map + "RowSpeciality/TextSpecialityDesc", map + "RowSpeciality/TextSpeciality"}},
         {}},
        // Like the toast, a tooltip stands clear of the head-up band's figures.
        {"the trainings' advanced options",
         [](MainScene& s) { s.Main()->ShowTab(Tabs::Train); },
         {{"Canvas/TrainingArea/AreaTrainings/ToggleAdvTraining", ""}},
         {"Canvas/Hud/AreaAvatar/TextNameTitle", "Canvas/Hud/RightArea/TextMoney",
          "Canvas/Hud/RightArea/TextStats"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Ingredient::InitAll(20, 20);
        MainScene s(GameWithEveryTab());
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.2);
        c.open(s);
        s.kit.RunFor(0.2);
        for (const auto& [widget, own] : c.widgets) {
            SCOPED_TRACE(widget);
            s.kit.Unhover();
            s.kit.Frame();
            ASSERT_TRUE(s.kit.Hover(widget));
            s.kit.Frame();
            ASSERT_TRUE(s.Active(Tip));
            const Rect shown = s.kit.engine.ScreenRect(*s.Find(Tip));
            std::vector<std::string> figures = c.figures;
            if (!own.empty()) figures.push_back(own);
            for (const std::string& figure : figures) {
                NodeRef node = s.Find(figure);
                ASSERT_TRUE(node) << figure;
                EXPECT_FALSE(overlay_check::Meets(shown, overlay_check::InkOf(s.kit.engine, *node)))
                    << "covers " << figure;
            }
        }
    }
}

// A tooltip is placed when the pointer enters; the screen built anew under it (the menu that "Auto"
// fills) brings controls where it stands, and it is placed again, clear of them.
TEST(MouseOver, AnOpenTooltipIsPlacedAgainWhenTheScreenIsRebuiltUnderIt) {
    using namespace restaurant_scene;
    std::shared_ptr<GameState> state = GameWithRestaurants(1);
    state->Areas->AllAreas.front()->Restaurant->Menu.clear();
    RestaurantScene s(state);
    ASSERT_TRUE(s.OpenHub(0));
    ASSERT_TRUE(s.Rows(MenuRows).empty());
    const std::string autoButton = MenuArea + "/BtnAuto";
    ASSERT_TRUE(s.kit.Hover(autoButton));
    s.kit.Frame();
    ASSERT_TRUE(s.kit.Find(Tip)->ActiveInTree());

    ASSERT_TRUE(s.Click(autoButton));
    ASSERT_FALSE(s.Rows(MenuRows).empty());
    ASSERT_TRUE(s.kit.Find(Tip)->ActiveInTree()) << "the pointer is still on the button";
    const Rect shown = s.kit.engine.ScreenRect(*s.kit.Find(Tip));
    const NodeRef button = s.kit.Find(autoButton);
    for (const overlay_check::Control& control : overlay_check::PressableControls(s.kit.engine)) {
        if (overlay_check::Below(*control.node, *button)) continue;
        EXPECT_FALSE(overlay_check::Meets(shown, control.shown)) << "covers " << control.path;
    }
}

// The overlay's one panel keeps the width the last tooltip gave it. Explore's, on a rival's page, is
// widened to find room between the page's buttons; what shows after it is measured at its own width, so
// its box holds every line: the owner's name with the player's values below it, Explore's own text when
// a screen changed under it stands it narrow again, and a tooltip that keeps the panel's size.
TEST(MouseOver, ATooltipHoldsEveryLineOfItsBodyWhateverTooltipShowedBefore) {
    const std::string explore = "Canvas/MapArea/Areas/Buttons/BtnExplore";
    const std::string owner = "Canvas/MapArea/Areas/Info/RowOwner/TextOwner";
    struct Case {
        const char* what;
        // Runs with Explore's widened tooltip open.
        std::function<void(MainScene&)> then;
        bool resize;
    };
    const Case cases[] = {
        {"the owner's name",
         [&](MainScene& s) {
             s.kit.Unhover();
             s.kit.Frame();
             ASSERT_TRUE(s.kit.Hover(owner));
         },
         true},
        {"the owner's name, keeping the panel's size",
         [&](MainScene& s) {
             s.kit.Unhover();
             s.kit.Frame();
             s.kit.Get<MouseOver>(owner)->Resize = false;
             ASSERT_TRUE(s.kit.Hover(owner));
         },
         false},
        {"Explore, placed again narrow",
         [&](MainScene& s) {
             // The buttons beside Explore go, and a control comes where the widened panel's right part
             // stands: the narrow shape stands clear now.
             const Rect wide = s.kit.engine.ScreenRect(*s.Find(Tip));
             const float narrow = s.kit.Get<Text>(std::string(Tip) + "/TextHeader")->LaidOutWidth() + 25;
             s.Find("Canvas/MapArea/Areas/Buttons/BtnChallenge")->SetActive(false);
             s.Find("Canvas/MapArea/Areas/Buttons/BtnWork")->SetActive(false);
             NodeRef map = s.Find("Canvas/MapArea");
             const Rect page = s.kit.engine.ScreenRect(*map);
             const float scale = s.kit.engine.CanvasScale();
             NodeRef control = Node::Create("BtnNew", map);
             Ref<RectTransform> rect = control->GetOrAddRect();
             rect->SetAnchorMin({0, 1});
             rect->SetAnchorMax({0, 1});
             rect->SetPivot({0, 1});
             rect->SetAnchoredPosition({(wide.x - page.x) / scale + narrow, -(wide.y - page.y) / scale});
             rect->SetSizeDelta({wide.width / scale - narrow, wide.height / scale});
             control->Add<Image>();
             control->Add<Button>();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<GameState> state = GameWithEveryTab();
        state->Areas->AllAreas.front()->IsPlayerProperty = false;
        MainScene s(state);
        ASSERT_TRUE(s.loaded);
        s.kit.RunFor(1.2);
        s.Main()->ShowTab(Tabs::Map);
        s.kit.RunFor(0.2);
        Ref<Text> header = s.kit.Get<Text>(std::string(Tip) + "/TextHeader");
        Ref<Text> body = s.kit.Get<Text>(std::string(Tip) + "/Text");
        Ref<RectTransform> panel = s.Find(Tip)->Rect();
        ASSERT_TRUE(s.kit.Hover(explore));
        s.kit.Frame();
        const float widened = panel->Width();
        ASSERT_GT(widened, header->LaidOutWidth() + 25) << "Explore's tooltip is widened";

        c.then(s);
        s.kit.Frame();
        s.kit.Frame();
        ASSERT_TRUE(s.Active(Tip));
        if (c.resize) {
            EXPECT_NEAR(panel->Width(), header->LaidOutWidth() + 25, 0.01) << "it stands narrow";
        } else {
            EXPECT_EQ(panel->Width(), widened) << "the panel keeps its width";
        }
        // The body's rectangle holds its lines as they break at the width drawn, and the panel the body.
        const float bodyHeight = body->PreferredHeight();
        EXPECT_GE(body->GetNode()->Rect()->Height(), bodyHeight - 0.01f);
        if (!c.resize) continue;
        EXPECT_GE(panel->Height(), header->PreferredHeight() + bodyHeight + 10 - 0.01f);
        const Rect box = s.kit.engine.ScreenRect(*s.Find(Tip));
        const Rect drawn = s.kit.engine.ScreenRect(*body->GetNode());
        const float scale = s.kit.engine.CanvasScale();
        EXPECT_GE(drawn.x, box.x - 0.01f);
        EXPECT_GE(drawn.y, box.y - 0.01f);
        EXPECT_LE(drawn.x + drawn.width, box.x + box.width + 0.01f);
        EXPECT_LE(drawn.y + std::max(drawn.height, bodyHeight * scale), box.y + box.height + 0.01f)
            << "the body's last lines fall below the box";
    }
}

TEST(BtnPointerDown, ItsActionRunsWhenThePointerGoesDownAndTheClickStillFollows) {
    MainScene s;
    ASSERT_TRUE(s.loaded);
    NodeRef node = Node::Create("BtnDefend", s.Find("Canvas"));
    UiHelper::AddTransform(node, 0, 0, 120, 40);
    node->Add<Image>();
    Ref<Button> button = node->Add<Button>();
    Ref<BtnPointerDown> down = node->Add<BtnPointerDown>();
    std::vector<std::string> calls;
    down->PointerDownAction = [&] { calls.push_back("down"); };
    button->onClick.AddListener([&] { calls.push_back("click"); });
    s.kit.Frame();

    ASSERT_TRUE(s.kit.PointerDown(node));
    EXPECT_EQ(calls, std::vector<std::string>{"down"});
    s.kit.PointerUp();
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "click"}));
}
