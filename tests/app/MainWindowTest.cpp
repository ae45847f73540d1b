// The game's own main scene in a real window on a private X server: every tab button clicked with the
// mouse, then the credits from the info tab, a screenshot of each kept under the build folder
// (build/NAME/screenshots/) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/Storage.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/WindowRun.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/GameFixtures.h"

namespace {

constexpr double Patience = 120;

int X(const XvfbDisplay& display, const std::vector<std::string>& args, std::string* output = nullptr) {
    return ChildProcess::Run(args, output, Patience, display.Environment());
}

// Every seventh pixel of a PNG, as RGB values; empty when the file cannot be read.
std::vector<uint32_t> Samples(const std::string& path) {
    Sprite picture(path, ReadWholeFile(path), 0, 0);
    const std::vector<unsigned char>& pixels = picture.Pixels();
    std::vector<uint32_t> samples;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
        samples.push_back(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    return samples;
}

}  // namespace

TEST(MainWindow, EveryTabOpensWithTheMouseAndItsScreenshotIsKept) {
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> display = XvfbDisplay::Start(whyNot, 1200, 750);
    if (!display) END_WITHOUT_DISPLAY(whyNot);
    ASSERT_TRUE(ChildProcess::Installed("xdotool"))
        << "xdotool is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(ChildProcess::Installed("import"))
        << "ImageMagick's import is missing (scripts/install-deps)";

    // A player's installation with a game that has every tab unlocked, and servers that refuse at once.
    ProgramRun run;
    run.AsPlayersInstallation();
    ASSERT_TRUE(run.InstallSave(*GameWithEveryTab()));
    StateFile state(run.folder + "/state.txt");

    // The Train tab is shown a second after the start; by then every tab screen has built once.
    std::string window;
    ASSERT_TRUE(StartInWindow(run, *display, state, window));
    EXPECT_EQ(state.Get("scene"), "Main");
    ASSERT_EQ(X(*display, {"xdotool", "windowfocus", "--sync", window}), 0);

    const std::string folder = ScreenshotFolder();
    std::vector<uint32_t> previous;
    std::string clicks;
    for (const char* tab : {"BtnTrain", "BtnMap", "BtnRestaurants", "BtnRecipes", "BtnResearch", "BtnPupil",
                            "BtnMagic", "BtnUpgrades", "BtnStats", "BtnInfo"}) {
        SCOPED_TRACE(tab);
        Vec2 centre;
        ASSERT_TRUE(state.CentreOf(tab, centre)) << tab << " is not shown";
        ASSERT_EQ(X(*display, {"xdotool", "mousemove", "--window", window, "--sync",
                               std::to_string(int(centre.x)), std::to_string(int(centre.y)), "click", "1"}),
                  0);
        clicks += (clicks.empty() ? "" : ",") + std::string(tab);
        ASSERT_TRUE(WaitUntil([&] { return state.Get("clicks") == clicks; }, Patience))
            << state.Get("clicks");
        long drawn = state.Number("drawn");
        ASSERT_TRUE(WaitUntil([&] { return state.Number("drawn") >= drawn + 4; }, Patience));

        // The pointer stays on the tab bar: pointing there closes tooltips instead of opening one.
        std::string shot = folder + "/main-" + std::string(tab).substr(3) + ".png";
        ASSERT_EQ(X(*display, {"import", "-window", window, "png:" + shot}), 0);
        std::vector<uint32_t> samples = Samples(shot);
        ASSERT_GE(samples.size(), 1200u * 750 / 7 - 1) << shot;
        EXPECT_GE(std::set<uint32_t>(samples.begin(), samples.end()).size(), 6u) << shot << " looks blank";
        EXPECT_NE(samples, previous) << shot << " shows the same as the tab before";
        previous = samples;
    }

    // The credits from the info tab, the first text the shared info view shows in this run: they run
    // longer than the view (its track is as tall as the view), and the handle shows the share of them in
    // view as they open.
    Vec2 credits;
    ASSERT_TRUE(state.CentreOf("BtnCredits", credits));
    ASSERT_EQ(X(*display, {"xdotool", "mousemove", "--window", window, "--sync",
                           std::to_string(int(credits.x)), std::to_string(int(credits.y)), "click", "1"}),
              0);
    const std::string scroll = "rect.Canvas/_BaseTools/InfoView/Scroll";
    Rect track;
    ASSERT_TRUE(WaitUntil([&] { return state.RectOf(scroll + "/Scrollbar", track); }, Patience));
    const long drawn = state.Number("drawn");
    ASSERT_TRUE(WaitUntil([&] { return state.Number("drawn") >= drawn + 4; }, Patience));
    Rect handle;
    Rect content;
    ASSERT_TRUE(state.RectOf(scroll + "/Scrollbar", track));
    ASSERT_TRUE(state.RectOf(scroll + "/Scrollbar/Handle", handle));
    ASSERT_TRUE(state.RectOf(scroll + "/Viewport/Content", content));
    EXPECT_GT(content.height, track.height);
    EXPECT_NEAR(handle.height, track.height * track.height / content.height, 2);
    const std::string shot = folder + "/main-Credits.png";
    ASSERT_EQ(X(*display, {"import", "-window", window, "png:" + shot}), 0);
    EXPECT_GE(Colours(shot), 6u) << shot << " looks blank";

    ASSERT_EQ(X(*display, {"xdotool", "key", "ctrl+q"}), 0);
    std::optional<int> status = run.process->WaitFor(Patience);
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the program";
    EXPECT_EQ(*status, 0) << run.Stderr();
}
