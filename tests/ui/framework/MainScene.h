#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameSetup.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "engine/Node.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "model/progression/Tutorial.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiMain.h"

// A new game for the player "Tester" that shows all ten tab buttons: the first area owned, two duels
// won, one pupil and every tutorial goal paid.
inline std::shared_ptr<GameState> GameWithEveryTab() {
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Tester", std::make_shared<Avatar>());
    state->Init();
    state->Areas->AllAreas.front()->IsPlayerProperty = true;
    state->Statistic->TotalWins = 2;
    state->Statistic->Pupils = 1;
    state->Tutorial->AllGoalsReached = true;
    state->Tutorial->InitialShown = true;
    return state;
}

// The real main scene running on a fresh game. `state`, when given, is the running game the scene
// opens on (otherwise start-up part 1 starts a new game for "Default"); `before` runs once the statics
// are reset, just before the scene loads. The constructor runs the scene's first frame.
class MainScene {
public:
    explicit MainScene(std::shared_ptr<GameState> state = nullptr, const std::function<void()>& before = {}) {
        GameSetup::RegisterComponents();
        if (state) App::State = std::move(state);
        if (before) before();
        loaded = kit.LoadFile("data/scenes/Main.yaml", "Main");
    }

    // The main screen component.
    Ref<UiMain> Main() const {
        NodeRef game = kit.Find("Game");
        return game ? game->Get<UiMain>() : Ref<UiMain>();
    }
    NodeRef Find(const std::string& path) const { return kit.Find(path); }
    bool Active(const std::string& path) const {
        NodeRef node = kit.Find(path);
        return node && node->ActiveInTree();
    }
    // The overlay's panels, as the main screen's tools know them.
    BaseTools& Tools() const { return *Main()->Tools; }

    ScopedGame game;
    TestKit kit;
    LogCapture log;
    ::testing::AssertionResult loaded = ::testing::AssertionFailure();
};
