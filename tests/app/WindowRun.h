#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Sprite.h"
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
