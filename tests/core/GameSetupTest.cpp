/*
 * Checks that one call of GameSetup::Prepare wires up the static state the game runs on. Each test
 * opens a ScopedGame, calls Prepare with a Config and reads the effect back from statics of
 * UpdateStats, UiBase, UiMain and CDouble, or from the component registry. A later call overwrites
 * what an earlier one set. The last two tests clear the number display source by hand.
 */
#include "core/GameSetup.h"

#include <gtest/gtest.h>

#include "core/ScreenHooks.h"
#include "core/Settings.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneLoader.h"
#include "engine/services/Config.h"
#include "tests/support/NoScreens.h"
#include "tests/support/ScopedGame.h"
#include "ui/framework/UiMain.h"

TEST(GameSetup, PreparingTakesTheServersFromTheConfigurationAndRegistersTheDriver) {
    ScopedGame game;
    Config config;
    config.TimeServerUrl = "http://time.example/clock";
    config.SaveServerUrl = "http://save.example/games/kesh/php/";
    config.PointsServerUrl = "http://points.example/ombra";
    config.Platform = "Steam";

    GameSetup::Prepare(config);

    // Given without a final slash, this address gains one, so a script name can be appended
    // directly; the save server's already ends in one and must not get a second.
    EXPECT_EQ(UpdateStats::TimeServerUrl, "http://time.example/clock/");
    EXPECT_EQ(UpdateStats::ServerTimeRequestUrl(),
              "http://time.example/clock/servertime.php?action=getservertime");
    EXPECT_EQ(UiBase::BaseUrl, "http://save.example/games/kesh/php/");
    EXPECT_EQ(UiBase::BaseUrlOMBRA, "http://points.example/ombra/");
    EXPECT_EQ(UiBase::ScreenPlatform, Platform::Steam);
    EXPECT_EQ(UiBase::GameCode, config.GameCode);
    EXPECT_NE(ComponentRegistry::Find("UpdateStats"), nullptr);
    for (const char* component :
         {"Kongregate", "OpenFileDialog", "OpenFileDialogImportRecipe", "OpenFileDialogOmbraCode"})
        EXPECT_NE(ComponentRegistry::Find(component), nullptr) << component;
    EXPECT_NE(ComponentRegistry::Find("UiMain"), nullptr);
    SceneLoadResult scene = SceneLoader::Parse(
        "nodes:\n  - name: Game\n    components:\n      - UpdateStats: {}\n"
        "      - UiMain: {}\n",
        "game.yaml");
    EXPECT_TRUE(scene.scene) << (scene.errors.empty() ? "" : scene.errors.front());

    // Applying a second configuration replaces the first: the default one turns the platform from
    // Steam to Android.
    GameSetup::ApplyConfig(Config());
    EXPECT_EQ(UiBase::ScreenPlatform, Platform::Android);
}

TEST(GameSetup, PreparingConnectsTheScreensToWhatTheModelLeavesForThem) {
    ScopedGame game;
    NoScreens none;
    GameSetup::Prepare(Config());
    CDouble::DisplayModeSource = nullptr;

    // The hooks are called as the model would call them; Prepare must have routed them to UiMain's
    // statics.
    ScreenHooks::Toast("A notice");
    ScreenHooks::ShowInfoDialog("A header", "A text");
    ScreenHooks::SetNextAction(Actions::SetAvatar);
    EXPECT_EQ(UiMain::ToastText, "A notice");
    ASSERT_EQ(UiMain::InfoDialogs.size(), 1u);
    EXPECT_EQ(UiMain::InfoDialogs.front().Header, "A header");
    EXPECT_EQ(UiMain::NextAction, Actions::SetAvatar);
}

TEST(GameSetup, NumberTextsFollowTheLivePlayersSetting) {
    ScopedGame game;
    GameSetup::Prepare(Config());
    // Changed after Prepare and without a second call, so the source must look the setting up for
    // each text, not keep a copy.
    App::State->GameSettings->Numbers = NumberDisplay::Scientfific;
    EXPECT_NE(CDouble(1234567).GuiText().find("E+"), std::string::npos);
    App::State->GameSettings->Numbers = NumberDisplay::Suffix;
    EXPECT_EQ(CDouble(1234567).GuiText().find("E+"), std::string::npos);
    CDouble::DisplayModeSource = nullptr;
}
