#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/Sprite.h"
#include "engine/services/SqlitePreferences.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/ProgramRun.h"
#include "tests/app/StateFile.h"
#include "tests/app/XvfbDisplay.h"

// The screenshots of the window tests go beside the program, build/NAME/screenshots, to be looked at.
inline std::string ScreenshotFolder() {
    std::filesystem::path folder = std::filesystem::path(VELMORA_PROGRAM).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder.string();
}

// How many different colours every seventh pixel of a PNG shows (0 when it cannot be read): a blank or
// unreadable shot shows one or none.
inline size_t Colours(const std::string& path) {
    Sprite picture(path, ReadWholeFile(path), 0, 0);
    const std::vector<unsigned char>& pixels = picture.Pixels();
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    return colours.size();
}

// Starts the program of `run` in a 1200 x 750 window of `display` at 30 frames a second with the software
// renderer, its state written to `state`, and `extra` options; waits for its first 45 frames and gives
// the window's id in `window`.
inline ::testing::AssertionResult StartInWindow(ProgramRun& run, const XvfbDisplay& display,
                                                const StateFile& state, std::string& window,
                                                const std::vector<std::string>& extra = {}) {
    constexpr double patience = 120;
    for (const auto& [name, value] : display.Environment())
        run.env[name] = value;
    std::vector<std::string> args = {"--state-file", state.Path(), "--renderer", "software",
                                     "--windowed",   "--width",    "1200",       "--height",
                                     "750",          "--fps",      "30"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    if (!run.Start(args, error)) return ::testing::AssertionFailure() << error;
    if (!WaitUntil([&] { return state.Number("drawn") >= 45 || !run.process->Running(); }, patience))
        return ::testing::AssertionFailure() << "the window did not come up: " << run.Stderr();
    if (!run.process->Running()) return ::testing::AssertionFailure() << run.Stderr();
    if (ChildProcess::Run({"xdotool", "search", "--sync", "--name", "^Velmora$"}, &window, patience,
                          display.Environment()) != 0)
        return ::testing::AssertionFailure() << "no window named Velmora";
    window = window.substr(0, window.find('\n'));
    if (window.empty()) return ::testing::AssertionFailure() << "no window named Velmora";
    return ::testing::AssertionSuccess();
}

// Whether a window test must have its display: set (VELMORA_REQUIRE_DISPLAY, which .ci/run sets, as ./test
// installs Xvfb) a test whose X server does not start fails, where elsewhere it is skipped.
inline bool WindowTestsNeedADisplay() {
    const char* required = std::getenv("VELMORA_REQUIRE_DISPLAY");
    return required && *required && std::string(required) != "0";
}

// Ends a window test whose X server could not be started: a failure where a display is required, else a
// skip that says why.
#define END_WITHOUT_DISPLAY(whyNot)                                                                        \
    do {                                                                                                   \
        if (WindowTestsNeedADisplay())                                                                     \
            FAIL() << "no X server could be started for the window test: " << whyNot;                      \
        GTEST_SKIP() << "SKIPPED: no X server could be started, so the window was not tested: " << whyNot; \
    } while (false)

// Ends the test without a display as END_WITHOUT_DISPLAY does, and fails it when xdotool or ImageMagick's
// import is missing; `driver` then holds the display.
#define START_WINDOW_DISPLAY(driver)                                                                \
    std::string whyNot;                                                                             \
    (driver).display = XvfbDisplay::Start(whyNot, 1200, 750);                                       \
    if (!(driver).display) END_WITHOUT_DISPLAY(whyNot);                                             \
    ASSERT_TRUE(ChildProcess::Installed("xdotool")) << "xdotool is missing (scripts/install-deps)"; \
    ASSERT_TRUE(ChildProcess::Installed("import")) << "ImageMagick's import is missing "            \
                                                      "(scripts/install-deps)"

// The program in a real window on a private X server, used with the mouse and the keyboard as a player
// uses it, and photographed: what the window tests of the screens share. The widgets are found through
// the state file the program writes after each frame.
class WindowDriver {
public:
    static constexpr double Patience = 180;

    std::unique_ptr<XvfbDisplay> display;
    ProgramRun run;
    StateFile state{run.folder + "/state.txt"};
    std::string window;
    std::string shotPrefix;     // a screenshot of part P is kept as shotPrefix + P + ".png"
    Vec2 restPoint{1190, 740};  // where the pointer rests before a screenshot, so no tooltip covers it

    int X(const std::vector<std::string>& args, std::string* output = nullptr) const {
        return ChildProcess::Run(args, output, Patience, display->Environment());
    }

    // The program on a player's installation holding `game` (none: a first start, no save at all), with
    // `config` as its config.toml when given, started with the options `args`; the window takes the focus.
    ::testing::AssertionResult Start(const std::shared_ptr<GameState>& game,
                                     const std::vector<std::string>& args = {"--fast"},
                                     const std::string& config = "") {
        run.AsPlayersInstallation();
        if (!config.empty()) std::ofstream(run.folder + "/config/velmora/config.toml") << config;
        if (game && !run.InstallSave(*game))
            return ::testing::AssertionFailure() << "the save was not stored";
        ::testing::AssertionResult started = StartInWindow(run, *display, state, window, args);
        if (!started) return started;
        X({"xdotool", "windowfocus", "--sync", window});
        return ::testing::AssertionSuccess();
    }

    bool Shown(const std::string& name) const {
        Vec2 centre;
        return state.CentreOf(name, centre);
    }

    // Waits until the program has drawn `count` more frames.
    bool WaitFrames(long count, double patience = Patience) {
        const long frames = state.Number("frames");
        return WaitUntil([&] { return state.Number("frames") >= frames + count; }, patience);
    }

    // A click at `point` of the window, then waits until `done` holds (`name` says what was clicked) and
    // a few frames more.
    ::testing::AssertionResult ClickAt(Vec2 point, const std::string& name,
                                       const std::function<bool()>& done) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(point.x)),
               std::to_string(int(point.y)), "click", "1"}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!WaitUntil(done, Patience))
            return ::testing::AssertionFailure() << "the click on " << name << " did not take effect";
        WaitFrames(4);
        return ::testing::AssertionSuccess();
    }
    // Clicks the first shown widget at `name` (a name or a path from the scene's top) once it is shown, and
    // waits until `done` holds. (A screen that binds a button anew drops the state file's click listener,
    // so what a click did shows in the widgets that follow.)
    ::testing::AssertionResult Click(const std::string& name, const std::function<bool()>& done) {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(name, centre); }, Patience))
            return ::testing::AssertionFailure() << name << " is not shown";
        return ClickAt(centre, name, done);
    }
    // Clicks `name` and waits until `appears` is shown.
    ::testing::AssertionResult Click(const std::string& name, const std::string& appears) {
        return Click(name, [&] { return Shown(appears); });
    }
    // Clicks `name` and waits until `goes` is no longer shown.
    ::testing::AssertionResult Close(const std::string& name, const std::string& goes) {
        return Click(name, [&] { return !Shown(goes); });
    }
    // A click whose effect shows only in the drawing: a few frames pass.
    ::testing::AssertionResult Press(const std::string& name) {
        return Click(name, [] { return true; });
    }

    // Ends the program with Ctrl+Q as a player would and checks that it ended well.
    ::testing::AssertionResult Quit() {
        if (X({"xdotool", "key", "ctrl+q"}) != 0) return ::testing::AssertionFailure() << "xdotool failed";
        std::optional<int> status = run.process->WaitFor(Patience);
        if (!status) return ::testing::AssertionFailure() << "Ctrl+Q did not end the program";
        if (*status != 0) return ::testing::AssertionFailure() << run.Stderr();
        return ::testing::AssertionSuccess();
    }

    // The game the program left as its autosave; none when there is none.
    std::shared_ptr<GameState> Saved() const {
        SqlitePreferences store(run.StorePath());
        if (!store.HasKey(Storage::AutoSave)) return nullptr;
        return Storage::FromCompressedString(store.GetString(Storage::AutoSave, ""));
    }

    // Rests the pointer on the middle of the widget at `name` (a path from the scene's top for a widget
    // that is not a control) once it is shown, and lets a few frames pass (a tooltip opens).
    ::testing::AssertionResult Hover(const std::string& name) {
        Vec2 centre;
        if (!WaitUntil([&] { return state.CentreOf(name, centre); }, Patience))
            return ::testing::AssertionFailure() << name << " is not shown";
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(centre.x)),
               std::to_string(int(centre.y))}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        if (!WaitFrames(6)) return ::testing::AssertionFailure() << "the window stopped drawing";
        return ::testing::AssertionSuccess();
    }

    // Keeps a screenshot of the window beside the program and fails when it looks blank; the pointer first
    // rests at `restPoint`.
    ::testing::AssertionResult Screenshot(const std::string& part) {
        if (X({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(int(restPoint.x)),
               std::to_string(int(restPoint.y))}) != 0)
            return ::testing::AssertionFailure() << "xdotool failed";
        WaitFrames(4);
        return ScreenshotAsItIs(part);
    }
    // The same with the pointer left where it is (a tooltip it opened shows).
    ::testing::AssertionResult ScreenshotAsItIs(const std::string& part) {
        const std::string shot = ScreenshotFolder() + "/" + shotPrefix + part + ".png";
        if (X({"import", "-window", window, "png:" + shot}) != 0)
            return ::testing::AssertionFailure() << "import failed for " << shot;
        if (Colours(shot) < 6) return ::testing::AssertionFailure() << shot << " looks blank";
        return ::testing::AssertionSuccess();
    }
};
