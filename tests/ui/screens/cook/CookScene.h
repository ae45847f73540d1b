#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "model/progression/Fairy.h"
#include "model/progression/Upgrades.h"
#include "tests/support/RestaurantGame.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/MouseOver.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/cook/AreaMagic.h"
#include "ui/screens/cook/AreaTrainings.h"

namespace cook_scene {

// The trainings and magic screens' statics at their process-start values.
inline void ResetCookScreens() {
    AreaTrainings::show = false;
    // A running game has been through GameState::Init, which raises it for good.
    AreaTrainings::init = true;
    AreaTrainings::TimeProgressed = 0;
    AreaTrainings::TimeProgressedChallenger = 0;
    AreaTrainings::CurrentArea = TrainingArea::Trainings;
    AreaMagic::show = false;
    AreaMagic::TimeProgressed = 0;
}

// A game with every tab shown that owns the first `owned` areas of the map (the twelve of the default
// open the training centre and the challengers), with money, the advanced training options on, and the
// first `fairies` fairies unlocked.
inline std::shared_ptr<GameState> CookGame(int owned = 12, int fairies = 0) {
    std::shared_ptr<GameState> state = GameWithRestaurants(owned);
    state->GameSettings->AdvTrainingOptions = true;
    for (int i = 0; i < fairies && i < static_cast<int>(state->Fairies.size()); ++i)
        state->Fairies[static_cast<size_t>(i)]->IsUnlocked = true;
    state->Init();
    return state;
}

// The real main scene on such a game, past its warm-up: the Train tab is shown.
class CookScene : public MainScene {
public:
    explicit CookScene(std::shared_ptr<GameState> state = CookGame())
        : MainScene(std::move(state), ResetCookScreens) {
        kit.RunFor(1.1);
    }
    ~CookScene() { ResetCookScreens(); }

    GameState& State() const { return *App::State; }
    Ref<AreaTrainings> Trainings() const { return kit.Get<AreaTrainings>("Canvas/TrainingArea"); }
    Ref<AreaMagic> Magic() const { return kit.Get<AreaMagic>("Canvas/MagicArea"); }

    // Clicks a widget and runs two frames (the click's rebuilds and the screens' next refresh).
    ::testing::AssertionResult Click(const std::string& path) { return Click(Find(path)); }
    ::testing::AssertionResult Click(NodeRef node) {
        ::testing::AssertionResult clicked = kit.Click(node);
        kit.Frame();
        kit.Frame();
        return clicked;
    }
    // The shared confirmation's two buttons.
    ::testing::AssertionResult Ok() { return Click("Canvas/_BaseTools/BgDialog/Buttons/BtnOk"); }
    ::testing::AssertionResult Cancel() { return Click("Canvas/_BaseTools/BgDialog/Buttons/BtnCancel"); }
    std::string DialogHeader() const { return TextAt("Canvas/_BaseTools/BgDialog/TextHeader"); }
    std::string DialogMessage() const { return TextAt("Canvas/_BaseTools/BgDialog/TextMessage"); }
    bool DialogShown() const { return Active("Canvas/_BaseTools/BgDialog"); }

    // The Train tab on its sub-tab `button` ("BtnTrainings", "BtnBuildings", "BtnChallenger").
    ::testing::AssertionResult OpenTrain(const std::string& button = "BtnTrainings") {
        if (::testing::AssertionResult opened = Click("Canvas/AreaTabs/BtnTrain"); !opened) return opened;
        return Click("Canvas/TrainingArea/TabRow/" + button);
    }
    // The Magic tab's list page.
    ::testing::AssertionResult OpenMagic() { return Click("Canvas/AreaTabs/BtnMagic"); }

    // The rows of a row container, in order.
    std::vector<NodeRef> Rows(const std::string& container) const {
        NodeRef list = Find(container);
        return list ? list->Children() : std::vector<NodeRef>{};
    }
    NodeRef Row(const std::string& container, size_t i) const {
        std::vector<NodeRef> rows = Rows(container);
        return i < rows.size() ? rows[i] : NodeRef();
    }

    std::string TextAt(const std::string& path) const {
        Ref<Text> text = kit.Get<Text>(path);
        return text ? text->GetText() : std::string();
    }
    static std::string TextIn(const NodeRef& root, const std::string& name) {
        Ref<Text> text = UiHelper::GetText(root, name);
        return text ? text->GetText() : std::string("<no text " + name + ">");
    }
    // The label of the button named `button` below `root`.
    static std::string LabelIn(const NodeRef& root, const std::string& button) {
        return TextIn(UiHelper::GetChildObject(root, button), "Text");
    }
    static std::string SpriteIn(const NodeRef& root, const std::string& name) {
        Ref<Image> image = UiHelper::GetImage(root, name);
        return image ? image->SpriteName() : std::string("<no image " + name + ">");
    }
    // The header and text the tooltip of `node` would show if it opened now.
    static std::string TooltipOf(const NodeRef& node) {
        Ref<MouseOver> tooltip = node ? node->Get<MouseOver>() : Ref<MouseOver>();
        if (!tooltip) return "<no tooltip>";
        return tooltip->ToolTipHeader + " | " +
               (tooltip->TextOnOpen ? tooltip->TextOnOpen() : tooltip->ToolTipText);
    }
    std::string TooltipAt(const std::string& path) const { return TooltipOf(Find(path)); }

    // The toast now showing ("" when none).
    std::string Toast() const {
        return Active("Canvas/_BaseTools/Toast") ? TextAt("Canvas/_BaseTools/Toast/Text") : std::string();
    }

    // Types into the input `field` (emptied first) and ends the edit with Enter.
    ::testing::AssertionResult Enter(NodeRef field, const std::string& text) {
        Ref<InputField> input = field ? field->Get<InputField>() : Ref<InputField>();
        if (!input) return ::testing::AssertionFailure() << "no input field";
        input->SetText("");
        ::testing::AssertionResult typed = kit.Type(field, text);
        kit.PressKey(Key::Enter);
        kit.Frame();
        kit.Frame();
        return typed;
    }
    ::testing::AssertionResult Enter(const std::string& path, const std::string& text) {
        return Enter(Find(path), text);
    }
};

// The panels and row containers of the two screens.
inline const std::string TrainPanel = "Canvas/TrainingArea";
inline const std::string TrainingRows = "Canvas/TrainingArea/AreaTrainings/Scroll/Viewport/SvElements";
inline const std::string BuildingArea = "Canvas/TrainingArea/AreaBuildings";
inline const std::string BuildingRows = "Canvas/TrainingArea/AreaBuildings/Scroll/Viewport/SvElements";
inline const std::string ChallengerArea = "Canvas/TrainingArea/AreaChallenger";
inline const std::string ChallengerRows = "Canvas/TrainingArea/AreaChallenger/Rows/SvElements";
inline const std::string MagicArea = "Canvas/MagicArea";
inline const std::string FairyRows = "Canvas/MagicArea/ListArea/Scroll/Viewport/AreaElements";
inline const std::string FairyPage = "Canvas/MagicArea/FairyArea";
inline const std::string EvolveDialog = "Canvas/DialogEvolve";
inline const std::string EvolveRows = "Canvas/DialogEvolve/Panel/ScrollView/Scroll/Viewport/AreaElements";
inline const std::string ChangeSkillDialog = "Canvas/DialogChangeSkill";
inline const std::string ChangeSkillRows = "Canvas/DialogChangeSkill/Panel/Scroll/Viewport/AreaElements";
inline const std::string OrderDialog = "Canvas/DialogSelectOrder";
inline const std::string OrderRows = "Canvas/DialogSelectOrder/Panel/ListScroll/Viewport/AreaOrderTypes";

}  // namespace cook_scene
