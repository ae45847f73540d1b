#pragma once

#include <chrono>

#include "app/ProgramOptions.h"

// One run of the game: the engine set up from the configuration, the start-up scene, then the frames in
// a window, or headless.
class Program {
public:
    // `started`: when the process started, for the start-up time in the log.
    Program(ProgramOptions options, std::chrono::steady_clock::time_point started);

    // Runs the game to its end; returns the process's exit status (non-zero when no window can be opened
    // or the start-up scene cannot be loaded).
    int Run();

private:
    ProgramOptions options_;
    std::chrono::steady_clock::time_point started_;
};
