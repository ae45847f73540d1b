#pragma once

#include <string>

#include "engine/services/Config.h"

// What the command line asks of one run of the program, besides the configuration it resolves.
struct ProgramOptions {
    // The configuration in force: defaults, then config.toml, then the command line.
    Config config;
    // Runs the game without a window (and without a display).
    bool headless = false;
    // Stops after this many frames; 0 runs until the player (or a signal) quits.
    long frames = 0;
    // Runs frames back to back, each advancing the game's clocks by one target frame time.
    bool fast = false;
    // With `fast`: the Unix seconds the game's clock starts at; 0 starts it at the computer's clock.
    long long clockStartSec = 0;
    // The scene loaded at start-up: data/scenes/NAME.yaml.
    std::string scene = "Main";
    // When set, the engine's state is written to this file after every frame that changed it.
    std::string stateFile;
    // The SDL render driver to ask for ("software", "opengl", ...); empty lets SDL choose.
    std::string renderer;

    // Parses the command line into `options`. Returns -1 when the program should go on, else the exit
    // status to leave with at once (0 after --help or --version, non-zero after a mistake); `message`
    // then holds what to print, and `toError` says whether it belongs on standard error.
    static int Parse(int argc, const char* const* argv, ProgramOptions& options, std::string& message,
                     bool& toError);
};
