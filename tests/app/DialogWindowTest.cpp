// The main scene's dialogs in a real window on a private X server, as the desktop store's game: the
// notices at the start, the music switched on, the settings dialog, the idle view and the escape dialog
// opened with the mouse and the keyboard, their screenshots kept under the build folder
// (build/NAME/screenshots/), and the escape dialog's sizes and full screen changing the real window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/ChallengeType.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Sprite.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 120;
// The private X server's screen: larger than the window, so that the window can grow.
constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 1000;

int X(const XvfbDisplay& display, const std::vector<std::string>& args, std::string* output = nullptr) {
    return ChildProcess::Run(args, output, Patience, display.Environment());
}

// The desktop store's save folder of a player's installation below `folder`, holding `game`.
void InstallSave(const std::string& folder, GameState& game) {
    // The save string depends on the platform only through where it is written.
    std::filesystem::create_directories(folder + "/data/velmora/Velmora");
    std::ofstream(folder + "/data/velmora/Velmora/" + Storage::AutoSave) << Storage::ToCompressedString(game);
}

}  // namespace

TEST(DialogWindow, TheSettingsTheIdleViewAndTheEscapeDialogOpenAndTheWindowFollowsItsSize) {
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start(whyNot, ScreenWidth, ScreenHeight);
    if (!display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    ProgramRun run;
    run.AsPlayersInstallation("[platform]\nname = \"Steam\"\n");
    // A player who has not seen the first tutorial page and has just finished a challenge: both notices
    // wait.
    std::shared_ptr<GameState> game = GameWithEveryTab();
    game->Tutorial->InitialShown = false;
    game->Statistic->CurrentChallenge = ChallengeType::ChallengerChallenge;
    game->Statistic->CCThemesWon = 13;
    InstallSave(run.folder, *game);
    StateFile state(run.folder + "/state.txt");
    std::string window;
    ASSERT_TRUE(StartInWindow(run, *display, state, window));
    ASSERT_EQ(X(*display, {"xdotool", "windowfocus", "--sync", window}), 0);

    // Clicks the widget `name` where the game reports it. The click of a button the game bound before the
    // state file first saw it is waited for; dialogs bind their buttons anew at every showing, which
    // drops the state file's listener, so their clicks are seen by what they do.
    std::string clicks;
    auto click = [&](const std::string& name, bool button = true) -> ::testing::AssertionResult {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(name, centre); }, Patience))
            return ::testing::AssertionFailure() << name << " is not shown";
        if (X(*display, {"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
                         std::to_string(int(centre.y)), "click", "1"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed to click " << name;
        if (!button) return ::testing::AssertionSuccess();
        clicks += (clicks.empty() ? "" : ",") + name;
        if (!WaitUntil([&] { return state.Get("clicks") == clicks; }, Patience))
            return ::testing::AssertionFailure()
                   << "clicks: " << state.Get("clicks") << ", expected " << clicks;
        return ::testing::AssertionSuccess();
    };
    auto settle = [&](long frames) {
        long drawn = state.Number("drawn");
        return WaitUntil([&] { return state.Number("drawn") >= drawn + frames; }, Patience);
    };
    const std::string folder = ScreenshotFolder();
    auto shoot = [&](const std::string& name) {
        std::string shot = folder + "/dialog-" + name + ".png";
        EXPECT_EQ(X(*display, {"import", "-window", window, "png:" + shot}), 0);
        EXPECT_GE(Colours(shot), 6u) << shot << " looks blank";
    };

    // The OK info stands over the first tutorial page; each closes with its button.
    Vec2 shown;
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("BtnSkip", shown); }, Patience));
    ASSERT_TRUE(settle(4));
    shoot("notices");
    ASSERT_TRUE(click("BtnOk"));
    ASSERT_TRUE(settle(4));
    shoot("tutorial");
    ASSERT_TRUE(click("BtnSkip"));
    ASSERT_TRUE(WaitUntil([&] { return !state.CentreOf("BtnSkip", shown); }, Patience));

    // The music: the shipped loop is read and played through the mixer. The sound device opens with
    // it: while the music is off no mixing thread of SDL's runs.
    auto mixingThreads = [&] {
        int count = 0;
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(run.process->Pid()) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::string name;
            std::getline(std::ifstream(task.path() / "comm"), name);
            if (name.rfind("SDLAudio", 0) == 0) ++count;
        }
        return count;
    };
    EXPECT_EQ(mixingThreads(), 0);
    ASSERT_TRUE(click("BtnMusic"));
    // The thread takes its name once it runs, which a busy machine may put off for a while.
    EXPECT_TRUE(WaitUntil([&] { return mixingThreads() >= 1; }, Patience)) << "no mixing thread";
    ASSERT_TRUE(settle(4));
    EXPECT_EQ(run.Stderr().find("No sound"), std::string::npos) << run.Stderr();
    EXPECT_EQ(run.Stderr().find("cannot be played"), std::string::npos) << run.Stderr();
    EXPECT_EQ(run.Stderr().find("audio clip"), std::string::npos) << run.Stderr();

    ASSERT_TRUE(click("BtnInfo"));
    // The info screen binds its buttons at every build of its panel: the click shows in what it opens.
    ASSERT_TRUE(click("BtnSettings", false));
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("ToggleTooltips", shown); }, Patience));
    ASSERT_TRUE(click("BtnScientific", false));
    ASSERT_TRUE(settle(4));
    shoot("settings");
    // The first toggle's tooltip stands beside it inside the dialog, not out past the research choice
    // level with it.
    Vec2 toggle;
    ASSERT_TRUE(state.CentreOf("ToggleTooltips", toggle));
    ASSERT_EQ(X(*display, {"xdotool", "mousemove", "--window", window, "--sync",
                           std::to_string(int(toggle.x)), std::to_string(int(toggle.y))}),
              0);
    Rect tip;
    Rect panel;
    ASSERT_TRUE(WaitUntil([&] { return state.RectOf("rect.Canvas/_BaseTools/ToolTip", tip); }, Patience));
    ASSERT_TRUE(settle(4));
    ASSERT_TRUE(state.RectOf("rect.Canvas/_BaseTools/ToolTip", tip));
    ASSERT_TRUE(state.RectOf("rect.Canvas/DialogSettings/Panel", panel));
    EXPECT_GE(tip.x, panel.x);
    EXPECT_GE(tip.y, panel.y);
    EXPECT_LE(tip.x + tip.width, panel.x + panel.width);
    EXPECT_LE(tip.y + tip.height, panel.y + panel.height);
    shoot("settings-tooltip");
    ASSERT_TRUE(click("BtnBack", false));
    ASSERT_TRUE(WaitUntil([&] { return !state.CentreOf("ToggleTooltips", shown); }, Patience));

    ASSERT_TRUE(click("BtnAfk"));
    // Ten frames a second in the idle view: a second and a half for its first refreshes.
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("ToggleAutoProgress", shown); }, Patience));
    ASSERT_TRUE(settle(15));
    shoot("afk");
    ASSERT_TRUE(click("BtnBack", false));
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("BtnInfo", shown); }, Patience)) << "the tabs are back";

    ASSERT_EQ(X(*display, {"xdotool", "key", "Escape"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return state.CentreOf("ToggleWindowMode", shown); }, Patience));
    EXPECT_EQ(state.Get("toggle.ToggleWindowMode"), "1") << "the game runs in a window";
    ASSERT_TRUE(settle(4));
    shoot("escape");

    ASSERT_TRUE(click("Btn960", false));
    ASSERT_TRUE(WaitUntil([&] { return state.Get("screen") == "960x600"; }, Patience)) << state.Get("screen");
    // A size of the player's own: too wide for the screen and no height at all.
    ASSERT_TRUE(click("InputWidth", false));
    ASSERT_EQ(X(*display, {"xdotool", "key", "ctrl+a"}), 0);
    ASSERT_EQ(X(*display, {"xdotool", "type", "--delay", "40", "5000"}), 0);
    ASSERT_TRUE(click("InputHeight", false));
    ASSERT_EQ(X(*display, {"xdotool", "key", "ctrl+a"}), 0);
    ASSERT_EQ(X(*display, {"xdotool", "type", "--delay", "40", "abc"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return state.Get("input.InputHeight") == "abc"; }, Patience));
    ASSERT_TRUE(click("BtnSet", false));
    const std::string clamped = std::to_string(ScreenWidth) + "x300";
    EXPECT_TRUE(WaitUntil([&] { return state.Get("screen") == clamped; }, Patience)) << state.Get("screen");
    EXPECT_EQ(state.Get("input.InputWidth"), std::to_string(ScreenWidth));
    EXPECT_EQ(state.Get("input.InputHeight"), "300");

    ASSERT_TRUE(click("Btn1200", false));
    EXPECT_TRUE(WaitUntil([&] { return state.Get("screen") == "1200x750"; }, Patience))
        << state.Get("screen");
    // Resized by hand, the window takes the size asked for again, though it is the one asked for last.
    ASSERT_EQ(X(*display, {"xdotool", "windowsize", "--sync", window, "1000", "700"}), 0);
    ASSERT_TRUE(WaitUntil([&] { return state.Get("screen") == "1000x700"; }, Patience))
        << state.Get("screen");
    ASSERT_TRUE(click("Btn1200", false));
    EXPECT_TRUE(WaitUntil([&] { return state.Get("screen") == "1200x750"; }, Patience))
        << state.Get("screen");

    // Full screen: the window takes the whole screen. (Without a window manager the X window itself keeps
    // its size, so the test ends here, with the keyboard.)
    ASSERT_TRUE(click("ToggleWindowMode", false));
    const std::string full = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    EXPECT_TRUE(WaitUntil([&] { return state.Get("screen") == full; }, Patience)) << state.Get("screen");
    EXPECT_EQ(state.Get("toggle.ToggleWindowMode"), "0");

    ASSERT_EQ(X(*display, {"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << run.Stderr();
    EXPECT_TRUE(std::filesystem::exists(run.folder + "/data/velmora/Velmora/" + Storage::AutoSave));
}
