#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <sstream>

#include "core/UpdateStats.h"
#include "engine/services/ConfigCommandLine.h"

namespace {

// Whether `text` is a whole number, all of it, from `lowest` to `highest`. Checked here, not by CLI11:
// its range check prints the largest double in full, and its conversion takes a number too large for
// 64 bits as the largest one.
bool WholeNumberIn(const std::string& text, long long lowest, long long highest) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= lowest && value <= highest;
}

}  // namespace

int ProgramOptions::Parse(int argc, const char* const* argv, ProgramOptions& options, std::string& message,
                          bool& toError) {
    CLI::App app{"Velmora, an idle cooking game.", "velmora"};
    app.set_version_flag("--version", std::string("Velmora ") + VELMORA_VERSION);
    ConfigCommandLine configLine(app);
    app.add_flag("--headless", options.headless, "Run the game without a window");
    app.add_option("--frames", options.frames, "Stop after N frames")
        ->check([](const std::string& text) -> std::string {
            constexpr long most = std::numeric_limits<long>::max();
            return WholeNumberIn(text, 1, most) ? ""
                                                : "must be a whole number from 1 to " + std::to_string(most);
        });
    CLI::Option* fast =
        app.add_flag("--fast", options.fast,
                     "Run frames as fast as possible, each one advancing the game by one target frame time");
    app.add_option("--clock-start", options.clockStartSec,
                   "With --fast: the Unix seconds the game's clock starts at, instead of now (to try out "
                   "the time away between two runs)")
        ->needs(fast)
        ->check([](const std::string& text) -> std::string {
            // The times a time server's answer may give.
            constexpr int64_t earliest = UpdateStats::EarliestServerTimeSec;
            constexpr int64_t latest = UpdateStats::LatestServerTimeSec - 1;
            if (WholeNumberIn(text, earliest, latest)) return "";
            return "must be Unix seconds from " + std::to_string(earliest) + " (2000-01-01) to " +
                   std::to_string(latest);
        });
    app.add_option("--scene", options.scene, "Scene to start with (data/scenes/NAME.yaml)")
        ->check([](const std::string& name) -> std::string {
            // A scene name is a file name below data/scenes/, never a path out of it.
            if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                name.front() == '.') {
                return "a scene is named without folders, for example Main";
            }
            return "";
        });
    app.add_option("--state-file", options.stateFile,
                   "Write the engine's state to this file after each frame");
    app.add_option("--renderer", options.renderer, "SDL render driver (software, opengl, ...)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        int status = app.exit(error, out, err);
        toError = status != 0;
        message = toError ? err.str() : out.str();
        if (message.empty()) message = toError ? out.str() : err.str();
        return status;
    }
    options.config = configLine.Resolve();
    return -1;
}
