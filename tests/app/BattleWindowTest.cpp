// A cooking duel fought with the mouse in a real window on a private X server: the map's Challenge opens
// the battle scene, the duel is started and fought, the finish dialog's OK returns to the main scene, and
// the area is the player's. Screenshots of the map, the duel and the finish are kept under the build
// folder (build/NAME/screenshots/) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/progression/Cook.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 120;
// A duel lasts two minutes of play; a busy machine draws fewer frames, and the duel slows with them.
constexpr double DuelPatience = 400;

// Drives the program's window with xdotool and reads what it went through from its state file.
struct Player {
    const XvfbDisplay& display;
    StateFile& state;
    std::string window;

    int X(const std::vector<std::string>& args, std::string* output = nullptr) const {
        return ChildProcess::Run(args, output, Patience, display.Environment());
    }
    // Clicks the widget `name` once it is shown and waits until the program has seen the click, or, for
    // a button whose screen rebinds it (which drops the state file's listener), until `arrived` holds.
    ::testing::AssertionResult Click(const std::string& name,
                                     const std::function<bool()>& arrived = {}) const {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(name, centre); }, Patience))
            return ::testing::AssertionFailure() << name << " is not shown";
        const std::string before = state.Get("clicks");
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
               std::to_string(int(centre.y)), "click", "1"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed to click " << name;
        if (!WaitUntil([&] { return arrived ? arrived() : state.Get("clicks") != before; }, Patience))
            return ::testing::AssertionFailure() << "the click on " << name << " did not arrive";
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Shot(const std::string& name) const {
        const long drawn = state.Number("drawn");
        WaitUntil([&] { return state.Number("drawn") >= drawn + 4; }, Patience);
        const std::string path = ScreenshotFolder() + "/" + name + ".png";
        if (X({"import", "-window", window, "png:" + path}) != 0)
            return ::testing::AssertionFailure() << "import failed for " << path;
        if (Colours(path) < 6) return ::testing::AssertionFailure() << path << " looks blank";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST(BattleWindow, ADuelFoughtWithTheMouseFromTheMapWinsTheFirstArea) {
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start(whyNot, 1200, 750);
    if (!display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    // A player's installation with a game on the first area, not yet won, and servers that refuse at once.
    ProgramRun run;
    run.AsPlayersInstallation();
    {
        std::shared_ptr<GameState> game = GameWithEveryTab();
        game->Areas->AllAreas.front()->IsPlayerProperty = false;
        // A player who trained a little first, as every player does before the first duel.
        for (const std::shared_ptr<Training>& training : game->PlayerTrainings)
            training->BaseLevel = 10;
        for (CDouble* stat :
             {&game->Player->Speed, &game->Player->Precision, &game->Player->Sense, &game->Player->Instinct,
              &game->Player->Taste, &game->Player->Intelligence, &game->Player->Idea})
            *stat = 10;
        // Explored to the full, so the player's points count double like the owner's.
        game->Player->Preparation = 100;
        // The first area asks for a drink, which the starting recipes are not: the player composed one.
        game->Recipes.push_back(Recipe::GetRecipeFromName("Apple Juice"));
        ASSERT_TRUE(run.InstallSave(*game));
    }
    StateFile state(run.folder + "/state.txt");
    Player player{*display, state, {}};
    ASSERT_TRUE(StartInWindow(run, *display, state, player.window));
    ASSERT_EQ(player.X({"xdotool", "windowfocus", "--sync", player.window}), 0);

    ASSERT_TRUE(player.Click("BtnMap"));
    ASSERT_TRUE(player.Shot("battle-1-map"));
    ASSERT_TRUE(player.Click("BtnChallenge", [&] { return state.Get("scene") == "Battle"; })) << run.Stderr();

    // The first duel: the hint, then the tutorial after the start, which the player skips.
    ASSERT_TRUE(player.Click("BtnStartBattle"));
    Vec2 shown;
    ASSERT_TRUE(player.Click("BtnSkip", [&] { return !state.CentreOf("BtnSkip", shown); }));
    // The cook works through the stages by itself (auto battle, the setting of a new game); the player
    // attacks with the mouse and then takes the pointer off the buttons, whose tooltips would hold the
    // duel.
    ASSERT_EQ(state.Get("toggle.ToggleAuto"), "1");
    ASSERT_TRUE(player.Click("BtnTaunt"));
    ASSERT_EQ(player.X({"xdotool", "mousemove", "--window", player.window, "--sync", "600", "420"}), 0);
    // The action buttons stand hidden while the taunt runs (five seconds of play) and come back with
    // its result: the frame the duel is photographed in, however slowly a busy machine gets there.
    Vec2 action;
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("BtnManipulate", action) || !run.process->Running(); },
                          DuelPatience))
        << run.Stderr();
    ASSERT_TRUE(player.Shot("battle-2-duel"));
    ASSERT_TRUE(player.Click("BtnManipulate"));
    ASSERT_EQ(player.X({"xdotool", "mousemove", "--window", player.window, "--sync", "600", "420"}), 0);

    // The opponent cooks on to the end of the duel; then the judges score both dishes.
    Vec2 ok;
    ASSERT_TRUE(
        WaitUntil([&] { return state.CentreOf("BtnOk", ok) || !run.process->Running(); }, DuelPatience))
        << run.Stderr();
    ASSERT_TRUE(player.Shot("battle-3-finish"));
    ASSERT_TRUE(player.Click("BtnOk", [&] { return state.Get("scene") == "Main"; })) << run.Stderr();

    ASSERT_EQ(player.X({"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << run.Stderr();

    SqlitePreferences store(run.StorePath());
    std::shared_ptr<GameState> saved = Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->Areas->AllAreas.front()->IsPlayerProperty) << "the duel was lost";
}
