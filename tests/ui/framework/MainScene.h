#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameSetup.h"
#include "core/GameState.h"
#include "engine/Node.h"
#include "tests/support/GameFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedGame.h"
#include "tests/support/TestKit.h"
#include "ui/framework/BaseTools.h"
#include "ui/framework/UiMain.h"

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
