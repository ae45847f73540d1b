#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/progression/Cook.h"
#include "tests/support/RestaurantGame.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/restaurant/AreaRestConfig.h"
#include "ui/screens/restaurant/AreaRestMenu.h"
#include "ui/screens/restaurant/AreaRestStaff.h"
#include "ui/screens/restaurant/AreaRestStats.h"
#include "ui/screens/restaurant/AreaRestaurant.h"
#include "ui/screens/restaurant/AreaRestaurants.h"

namespace restaurant_scene {

// The restaurant screens' statics at their process-start values.
inline void ResetRestaurantScreens() {
    AreaRestaurants::show = false;
    AreaRestaurants::TimeProgressed = 0;
    AreaRestaurant::show = false;
    AreaRestMenu::show = false;
    AreaRestMenu::TimeProgressed = 0;
    AreaRestStaff::show = false;
    AreaRestStaff::TimeProgressed = 0;
    AreaRestStaff::RefreshData = false;
    AreaRestStats::show = false;
    AreaRestStats::TimeProgressed = 0;
    AreaRestConfig::show = false;
}

// The real main scene on such a game, past its warm-up: the Train tab is shown.
class RestaurantScene : public MainScene {
public:
    explicit RestaurantScene(std::shared_ptr<GameState> state = GameWithRestaurants())
        : MainScene(std::move(state), ResetRestaurantScreens) {
        kit.RunFor(1.1);
    }

    GameState& State() const { return *App::State; }
    Area& AreaAt(size_t i) const { return *State().Areas->AllAreas.at(i); }
    Restaurant& RestaurantAt(size_t i) const { return *AreaAt(i).Restaurant; }

    // Clicks a widget and runs two frames (the click's rebuilds and the screens' next refresh).
    ::testing::AssertionResult Click(const std::string& path) {
        ::testing::AssertionResult clicked = kit.Click(path);
        kit.Frame();
        kit.Frame();
        return clicked;
    }
    ::testing::AssertionResult Click(NodeRef node) {
        ::testing::AssertionResult clicked = kit.Click(node);
        kit.Frame();
        kit.Frame();
        return clicked;
    }

    // The Restaurant tab from the tab bar.
    ::testing::AssertionResult OpenList() { return Click("Canvas/AreaTabs/BtnRestaurants"); }
    // The hub of the `row`-th restaurant of the list (from 0), on its `tab` sub-tab ("BtnMenu", ...).
    ::testing::AssertionResult OpenHub(size_t row = 0, const std::string& tab = "") {
        if (::testing::AssertionResult opened = OpenList(); !opened) return opened;
        NodeRef line = Row("Canvas/RestaurantsArea/UnlockedArea/Scroll/Viewport/AreaRestaurants", row);
        if (!line) return ::testing::AssertionFailure() << "the list has no row " << row;
        if (::testing::AssertionResult entered = Click(UiHelper::GetChildObject(line, "BtnEnter")); !entered)
            return entered;
        if (tab.empty()) return ::testing::AssertionSuccess();
        return Click("Canvas/RestaurantArea/TabRow/" + tab);
    }

    // The rows of a row container, in order.
    std::vector<NodeRef> Rows(const std::string& container) const {
        NodeRef list = Find(container);
        return list ? list->Children() : std::vector<NodeRef>{};
    }
    NodeRef Row(const std::string& container, size_t i) const {
        std::vector<NodeRef> rows = Rows(container);
        return i < rows.size() ? rows[i] : NodeRef();
    }

    // The text of the widget at `path`, or of the first object named `name` below `root`.
    std::string TextAt(const std::string& path) const {
        Ref<Text> text = kit.Get<Text>(path);
        return text ? text->GetText() : std::string();
    }
    static std::string TextIn(const NodeRef& root, const std::string& name) {
        Ref<Text> text = UiHelper::GetText(root, name);
        return text ? text->GetText() : std::string("<no text " + name + ">");
    }
    // The header and text the tooltip of `node` would show.
    static std::string TooltipOf(const NodeRef& node) {
        Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
        return tooltip ? tooltip->ToolTipHeader + " | " + tooltip->ToolTipText : std::string("<no tooltip>");
    }
    std::string TooltipAt(const std::string& path) const { return TooltipOf(Find(path)); }

    // The toast now showing ("" when none).
    std::string Toast() const {
        return Active("Canvas/_BaseTools/Toast") ? TextAt("Canvas/_BaseTools/Toast/Text") : std::string();
    }

    // Types into the input at `path` and ends the edit with Enter.
    ::testing::AssertionResult Enter(const std::string& path, const std::string& text) {
        Ref<InputField> field = kit.Get<InputField>(path);
        if (field) field->SetText("");
        ::testing::AssertionResult typed = kit.Type(path, text);
        kit.PressKey(Key::Enter);
        kit.Frame();
        return typed;
    }
};

// The row containers of the restaurant screens.
inline const std::string ListRows = "Canvas/RestaurantsArea/UnlockedArea/Scroll/Viewport/AreaRestaurants";
inline const std::string HubArea = "Canvas/RestaurantArea";
inline const std::string MenuArea = "Canvas/RestaurantArea/MenuArea";
inline const std::string MenuRows = "Canvas/RestaurantArea/MenuArea/Scroll/Viewport/AreaRecipes";
inline const std::string StaffArea = "Canvas/RestaurantArea/StaffArea";
inline const std::string StaffRows = "Canvas/RestaurantArea/StaffArea/Scroll/Viewport/SvArea";
inline const std::string StatsArea = "Canvas/RestaurantArea/StatsArea";
inline const std::string ConfigArea = "Canvas/RestaurantArea/ConfigArea";
inline const std::string HireDialog = "Canvas/DialogHireStaff";
inline const std::string HireRows = "Canvas/DialogHireStaff/Panel/Scroll/Viewport/AreaContent";
inline const std::string CloseAllDialog = "Canvas/DialogCloseAll";
inline const std::string MascotDialog = "Canvas/DialogSelectMascot";
inline const std::string MascotRows = "Canvas/DialogSelectMascot/Panel/Scroll/Viewport/AreaCreatures";
inline const std::string UpgradeDialog = "Canvas/DialogUpgradeRestaurant";
inline const std::string ConfirmOk = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";

}  // namespace restaurant_scene
