// A restaurant run from its hub in a real window on a private X server, with the mouse only: the menu
// filled automatically, a minute of game time, and a screenshot of every sub-tab and of the hire dialog
// kept under the build folder (build/NAME/screenshots/restaurant-*.png) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Statistics.h"
#include "core/Storage.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/RestaurantGame.h"

namespace {

constexpr double Patience = 180;
// The game runs 30 frames a second of game time.
constexpr long FramesPerMinute = 30 * 60;

class RestaurantWindow {
public:
    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;

    int X(const std::vector<std::string>& args, std::string* output = nullptr) const {
        return ChildProcess::Run(args, output, Patience, display->Environment());
    }

    std::string Store() const { return run.StorePath(); }

    // The program on a fresh installation that holds `game`, its servers refusing at once, frames back
    // to back (each one 1/30 s of game time).
    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game) {
        run.AsPlayersInstallation();
        if (!run.InstallSave(*game)) return ::testing::AssertionFailure() << "the save was not stored";
        ::testing::AssertionResult started = StartInWindow(run, *display, state, window, {"--fast"});
        if (!started) return started;
        X({"xdotool", "windowfocus", "--sync", window});
        return ::testing::AssertionSuccess();
    }

    // Whether a widget named `name` is shown.
    bool Shown(const std::string& name) const {
        Vec2 centre;
        return state.CentreOf(name, centre);
    }

    // Clicks at a point of the window and waits until `done` holds. The state file's click log cannot
    // tell: a screen that binds a button anew replaces every listener of it, the file's own included.
    ::testing::AssertionResult ClickAt(Vec2 centre, const std::string& name,
                                       const std::function<bool()>& done) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
               std::to_string(int(centre.y)), "click", "1"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!WaitUntil(done, Patience))
            return ::testing::AssertionFailure() << "the click on " << name << " did not take effect";
        WaitFrames(4);
        return ::testing::AssertionSuccess();
    }
    // Clicks the first shown widget named `name` and waits until the widget `appears` is shown.
    ::testing::AssertionResult Click(const std::string& name, const std::string& appears) {
        Vec2 centre;
        if (!state.CentreOf(name, centre)) return ::testing::AssertionFailure() << name << " is not shown";
        return ClickAt(centre, name, [&] { return Shown(appears); });
    }

    // Waits until the program has drawn `count` more frames; false when `patience` seconds were not
    // enough (a machine loaded with other tests draws a sanitized build slowly).
    bool WaitFrames(long count, double patience = Patience) {
        const long frames = state.Number("frames");
        return WaitUntil([&] { return state.Number("frames") >= frames + count; }, patience);
    }

    // Keeps a screenshot of the window beside the program and checks that it shows something. The
    // pointer first rests on an empty spot of the lower screen, so that no tooltip of the last widget
    // clicked hides the widgets beside it.
    ::testing::AssertionResult Screenshot(const std::string& name) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", "700", "690"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        WaitFrames(4);
        const std::string shot = ScreenshotFolder() + "/restaurant-" + name + ".png";
        if (X({"import", "-window", window, "png:" + shot}) != 0)
            return ::testing::AssertionFailure() << "import failed for " << shot;
        Sprite picture(shot, ReadWholeFile(shot), 0, 0);
        std::set<uint32_t> colours;
        const std::vector<unsigned char>& pixels = picture.Pixels();
        for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
            colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        if (colours.size() < 6) return ::testing::AssertionFailure() << shot << " looks blank";
        return ::testing::AssertionSuccess();
    }
};

Vec2 Centre(const RestaurantWindow& w, const std::string& name) {
    Vec2 centre;
    w.state.CentreOf(name, centre);
    return centre;
}

}  // namespace

TEST(RestaurantWindow, ARestaurantRunsAMinuteFromItsHubWithTheMouseAndEverySubTabIsPhotographed) {
    RestaurantWindow w;
    std::string whyNot;
    w.display = XvfbDisplay::Start(whyNot, 1200, 750);
    if (!w.display)
        GTEST_SKIP() << "SKIPPED: no X server could be started, so the window was not tested: " << whyNot;
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    // Two staffed restaurants and a third one still empty, so that the hire pool offers somebody; the
    // first one's menu is empty until the player fills it.
    std::shared_ptr<GameState> game = GameWithRestaurants(2);
    game->Areas->AllAreas.at(2)->IsPlayerProperty = true;
    game->Areas->AllAreas.front()->Restaurant->Menu.clear();
    const CDouble playedBefore = game->Statistic->TimePlayed;
    ASSERT_TRUE(w.Start(game));

    ASSERT_TRUE(w.Click("BtnRestaurants", "BtnEnter"));
    ASSERT_TRUE(w.Screenshot("List"));
    ASSERT_TRUE(w.Click("BtnEnter", "BtnAuto"));
    ASSERT_FALSE(w.Shown("BtnRemove")) << "the menu is empty";
    ASSERT_TRUE(w.Click("BtnAuto", "BtnRemove"));
    ASSERT_TRUE(w.Screenshot("Menu"));

    // A minute of game time in the hub.
    ASSERT_TRUE(w.WaitFrames(FramesPerMinute, 5 * Patience)) << "a minute of game time did not pass";
    ASSERT_TRUE(w.Screenshot("MenuAfterAMinute"));

    // The statistics button shares its name with the main tab bar's: it stands halfway between the
    // menu and the staff buttons of the sub-tab row.
    Vec2 menu;
    Vec2 staff;
    ASSERT_TRUE(w.state.CentreOf("BtnMenu", menu));
    ASSERT_TRUE(w.state.CentreOf("BtnStaff", staff));
    ASSERT_TRUE(w.ClickAt({(menu.x + staff.x) / 2, menu.y}, "BtnStats", [&] { return !w.Shown("BtnAuto"); }));
    ASSERT_TRUE(w.Screenshot("Stats"));
    ASSERT_TRUE(w.Click("BtnStaff", "BtnHire"));
    ASSERT_TRUE(w.Screenshot("Staff"));
    ASSERT_TRUE(w.Click("BtnHire", "BtnCooks"));
    ASSERT_TRUE(w.Screenshot("Hire"));
    ASSERT_TRUE(w.ClickAt(Centre(w, "BtnCancel"), "BtnCancel", [&] { return !w.Shown("BtnCooks"); }));
    ASSERT_TRUE(w.Click("BtnConfig", "BtnCasual"));
    ASSERT_TRUE(w.Screenshot("Config"));
    ASSERT_TRUE(w.Click("BtnUpgrade", "BtnCurrent"));
    ASSERT_TRUE(w.Screenshot("Upgrade"));

    ASSERT_EQ(w.X({"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = w.run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << w.run.Stderr();

    // What the player did is in the save the program left: the menu the mouse filled, and the minute.
    SqlitePreferences store(w.Store());
    std::shared_ptr<GameState> saved = Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    ASSERT_TRUE(saved && saved->Player) << "no game was saved";
    EXPECT_FALSE(saved->Areas->AllAreas.front()->Restaurant->Menu.empty());
    EXPECT_GE(saved->Statistic->TimePlayed.Double() - playedBefore.Double(), 60000);
}
