#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "model/progression/Upgrades.h"
#include "tests/support/GameFixtures.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaUpgrades.h"

namespace shop_scene {

inline const std::string ShopArea = "Canvas/UpgradesArea";
inline const std::string ShopRows = "Canvas/UpgradesArea/Scroll/Viewport/AreaUpgrades";
inline const std::string BuyDialog = "Canvas/DialogBuyUpgrade";
inline const std::string DialogRows = "Canvas/DialogBuyUpgrade/Panel/Scroll/Viewport/AreaUpgrades";
inline const std::string Question = "Canvas/_BaseTools/BgDialog";
inline const std::string Yes = "Canvas/_BaseTools/BgDialog/Buttons/BtnOk";
inline const std::string No = "Canvas/_BaseTools/BgDialog/Buttons/BtnCancel";

// The shop's statics at their process-start values.
inline void ResetShop() {
    AreaUpgrades::show = false;
    AreaUpgrades::Type = AreaUpgrades::UpgradeTab::Permanent;
}

// A game with every tab shown and `medals` cooking medals and `dust` fairy dust to spend.
inline std::shared_ptr<GameState> ShopGame(double medals = 1000, double dust = 0) {
    std::shared_ptr<GameState> state = GameWithEveryTab();
    state->Upgrades->CookingMedals = medals;
    state->Upgrades->FairyDust = dust;
    return state;
}

// The real main scene past its warm-up (the Train tab is shown), with the shop one click away.
class ShopScene : public MainScene {
public:
    explicit ShopScene(std::shared_ptr<GameState> state = ShopGame())
        : MainScene(std::move(state), ResetShop) {
        kit.RunFor(1.1);
    }

    GameState& State() const { return *App::State; }
    Upgrades& Store() const { return *App::State->Upgrades; }

    // Clicks a widget and runs two frames (the click's rebuilds and the main screen's next step).
    ::testing::AssertionResult Click(const std::string& path) { return Click(Find(path)); }
    ::testing::AssertionResult Click(NodeRef node) {
        ::testing::AssertionResult clicked = kit.Click(node);
        kit.Frame();
        kit.Frame();
        return clicked;
    }

    // The Upgrades tab from the tab bar, then its sub-tab `tab` ("BtnPermanent", ...) when given.
    ::testing::AssertionResult Open(const std::string& tab = "") {
        if (::testing::AssertionResult opened = Click("Canvas/AreaTabs/BtnUpgrades"); !opened) return opened;
        if (tab.empty()) return ::testing::AssertionSuccess();
        return Click(ShopArea + "/TabRow/" + tab);
    }

    // The lines of a list, in order.
    std::vector<NodeRef> Rows(const std::string& list) const {
        NodeRef node = Find(list);
        return node ? node->Children() : std::vector<NodeRef>{};
    }
    // The first line of `list` whose name reads `name`; empty when none does.
    NodeRef Line(const std::string& list, const std::string& name) const {
        for (const NodeRef& row : Rows(list)) {
            if (TextIn(row, "TextName") == name) return row;
        }
        return {};
    }
    // The names of a list's lines, text lines and spacers included.
    std::vector<std::string> Names(const std::string& list) const {
        std::vector<std::string> names;
        for (const NodeRef& row : Rows(list))
            names.push_back(TextIn(row, "TextName"));
        return names;
    }

    // The text of the first object named `name` below `root`.
    static std::string TextIn(const NodeRef& root, const std::string& name) {
        Ref<Text> text = UiHelper::GetText(root, name);
        return text ? text->GetText() : std::string("<no text " + name + ">");
    }
    std::string TextAt(const std::string& path) const {
        Ref<Text> text = kit.Get<Text>(path);
        return text ? text->GetText() : std::string();
    }
    // Whether the first object named `name` below `root` is shown.
    static bool Shown(const NodeRef& root, const std::string& name) {
        NodeRef node = UiHelper::GetChildObject(root, name);
        return node && node->ActiveInTree();
    }
    // The header and text the tooltip of `node` would show.
    static std::string TooltipOf(const NodeRef& node) {
        Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
        return tooltip ? tooltip->ToolTipHeader + " | " + tooltip->ToolTipText : std::string("<no tooltip>");
    }

    // Clicks the button `button` of `line`.
    ::testing::AssertionResult Press(const NodeRef& line, const std::string& button) {
        if (!line) return ::testing::AssertionFailure() << "no such line";
        return Click(UiHelper::GetChildObject(line, button));
    }

    // The question now open ("" when none): its header and message.
    std::string QuestionHeader() const {
        return Active(Question) ? TextAt(Question + "/TextHeader") : std::string();
    }
    std::string QuestionText() const {
        return Active(Question) ? TextAt(Question + "/TextMessage") : std::string();
    }

    // The toast now showing ("" when none).
    std::string Toast() const {
        return Active("Canvas/_BaseTools/Toast") ? TextAt("Canvas/_BaseTools/Toast/Text") : std::string();
    }

    // The selected tab button of the shop ("" when none looks selected).
    std::string SelectedTab() const {
        for (const char* name : {"BtnPermanent", "BtnTemporary", "BtnConsumable", "BtnSpecial"}) {
            Ref<Image> image = kit.Get<Image>(ShopArea + "/TabRow/" + name);
            if (image && image->SpriteName() == "Images/Ui/main_tab_selected") return name;
        }
        return "";
    }
};

}  // namespace shop_scene
