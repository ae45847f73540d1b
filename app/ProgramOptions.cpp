#include "app/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "engine/services/ConfigCommandLine.h"

int ProgramOptions::Parse(int argc, const char* const* argv, ProgramOptions& options, std::string& message,
                          bool& toError) {
    CLI::App app{"Velmora, an idle cooking game.", "velmora"};
    app.set_version_flag("--version", std::string("Velmora ") + VELMORA_VERSION);
    ConfigCommandLine configLine(app);
    app.add_flag("--headless", options.headless, "Run the game without a window");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    app.add_flag("--fast", options.fast,
                 "Run frames as fast as possible, each one advancing the game by one target frame time");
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
