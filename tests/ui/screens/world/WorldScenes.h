#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameSetup.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "engine/Clock.h"
#include "engine/SceneLint.h"
#include "engine/Text.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Themes.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Gender.h"
#include "model/progression/Tutorial.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "tests/ui/framework/MainScene.h"
#include "ui/framework/UiHelper.h"
#include "ui/screens/world/AreaMap.h"
#include "ui/screens/world/UiBattle.h"

// A new game of the player "Tester" on the shipped data, on the first area of the map, which is not the
// player's yet. Every tab shows and no goal or tutorial notice waits.
inline std::shared_ptr<GameState> MapGame() {
    Ingredient::InitAll(20, 20);
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
    state->Init();
    state->Statistic->TotalWins = 2;
    state->Statistic->Pupils = 1;
    state->Tutorial->AllGoalsReached = true;
    state->Tutorial->InitialShown = true;
    return state;
}

// Owns the first `count` areas of the map, as won duels would.
inline void OwnAreas(GameState& state, size_t count) {
    for (size_t i = 0; i < count && i < state.Areas->AllAreas.size(); ++i)
        state.Areas->AllAreas[i]->IsPlayerProperty = true;
}

// A dish with a picture (the battle screen takes a dish without one for no dish), `grams` of one
// catalogue ingredient of `type`.
inline std::shared_ptr<Recipe> PictureDish(const std::string& name, Themes theme, Ingredients type,
                                           double quality = 20, double grams = 250) {
    auto dish = std::make_shared<Recipe>();
    dish->Name = name;
    dish->Theme = theme;
    dish->Image = "dish_01";
    auto ingredient = std::make_shared<Ingredient>(type, 1.0);
    ingredient->WeightGram = grams;
    ingredient->Count = 1;
    ingredient->Quality = quality;
    ingredient->Fresh = quality;
    dish->Ingredients->push_back(ingredient);
    return dish;
}

// MapGame with a duel of a theme at the first area, a Drink, and a drink among the player's recipes.
// The shipped first duel has no theme, so that a new game's dishes can win it.
inline std::shared_ptr<GameState> DuelGame() {
    std::shared_ptr<GameState> state = MapGame();
    state->Areas->AllAreas.front()->BattleTheme = Themes::Drink;
    state->Recipes.push_back(Recipe::GetRecipeFromName("Apple Juice"));
    // A cook who has trained a little: a new one has no stats, and gains no duel experience.
    for (CDouble* stat :
         {&state->Player->Speed, &state->Player->Precision, &state->Player->Sense, &state->Player->Instinct,
          &state->Player->Taste, &state->Player->Intelligence, &state->Player->Idea})
        *stat = 20;
    return state;
}

// The map screen's statics at their process-start values.
inline void ResetWorldStatics() {
    AreaMap::show = false;
    AreaMap::TimeProgressed = 0;
    UiBattle::TimeProgressed = 0;
    UiBattle::damageTemplate = nullptr;
}

// The real main scene on `state` with the map tab shown.
struct MapPage {
    explicit MapPage(std::shared_ptr<GameState> state = MapGame())
        : scene(std::move(state), [] { ResetWorldStatics(); }) {
        EXPECT_TRUE(scene.loaded);
        // The Train tab comes up a second after the start, whatever was shown.
        scene.kit.RunFor(1.1);
        // The tab bar's own way to the map: a notice of the start (the last area beaten, ...) may be
        // shown over the tab bar.
        scene.Main()->ShowTab(Tabs::Map);
        scene.kit.Frame();
    }

    Ref<AreaMap> Map() const { return scene.kit.Get<AreaMap>("Canvas/MapArea"); }
    // The node at "A/B" below the map page: the first "A" below "MapArea", then the first "B" below it.
    NodeRef Node(const std::string& path) const {
        return SceneLint::Resolve(path, scene.Find("Canvas/MapArea"));
    }
    GameState& State() const { return *App::State; }
    std::string TextOf(const std::string& name) const {
        NodeRef node = Node(name);
        Ref<Text> text = node ? node->Get<Text>() : Ref<Text>();
        return text ? text->GetText() : "<no text " + name + ">";
    }
    std::string Label(const std::string& button) const { return TextOf(button + "/Text"); }
    bool Shown(const std::string& name) const {
        NodeRef node = Node(name);
        return node && node->ActiveInTree();
    }
    ::testing::AssertionResult Click(const std::string& name) {
        ::testing::AssertionResult clicked = scene.kit.Click(Node(name));
        scene.kit.Frame();
        return clicked;
    }
    // The toast the overlay shows ("" when none).
    std::string Toast() const {
        NodeRef toast = scene.Find("Canvas/_BaseTools/Toast");
        if (!toast || !toast->ActiveInTree()) return "";
        return scene.kit.Get<Text>("Canvas/_BaseTools/Toast/Text")->GetText();
    }

    MainScene scene;
};

// The real battle scene on the running game of `state`, for the duel against the owner of the current
// area (or the challenger the state holds). The constructor runs the scene's first frame.
struct BattleScene {
    explicit BattleScene(std::shared_ptr<GameState> state = DuelGame(), bool battleShown = true) {
        ResetWorldStatics();
        GameSetup::RegisterComponents();
        state->Tutorial->BattleShown = battleShown;
        App::State = std::move(state);
        loaded = kit.LoadFile("data/scenes/Battle.yaml", "Battle");
    }
    ~BattleScene() { ResetWorldStatics(); }

    Ref<UiBattle> Battle() const { return kit.Get<UiBattle>("Game"); }
    GameState& State() const { return *App::State; }
    NodeRef Find(const std::string& path) const { return kit.Find(path); }
    std::string TextOf(const std::string& path) const {
        NodeRef node = kit.Find(path);
        Ref<Text> text = node ? node->Get<Text>() : Ref<Text>();
        return text ? text->GetText() : "<no text " + path + ">";
    }
    bool Shown(const std::string& path) const {
        NodeRef node = kit.Find(path);
        return node && node->ActiveInTree();
    }
    ::testing::AssertionResult Click(const std::string& path) {
        ::testing::AssertionResult clicked = kit.Click(path);
        kit.Frame();
        return clicked;
    }
    std::string Toast() const {
        NodeRef toast = kit.Find("Canvas/_BaseTools/Toast");
        if (!toast || !toast->ActiveInTree()) return "";
        return kit.Get<Text>("Canvas/_BaseTools/Toast/Text")->GetText();
    }
    // Starts the duel with the dish the set-up chose.
    ::testing::AssertionResult Start() { return Click("Canvas/AreaPlayer/BtnStartBattle"); }
    // Frames of 1/30 s until the finish dialog is shown, at most `seconds` of them.
    bool RunToFinish(double seconds = 130) {
        for (double t = 0; t < seconds && !Shown("Canvas/DialogFinish"); t += 1.0 / 30)
            kit.Frame();
        return Shown("Canvas/DialogFinish");
    }

    ScopedGame game;
    TestKit kit;
    LogCapture log;
    ::testing::AssertionResult loaded = ::testing::AssertionFailure();
};
