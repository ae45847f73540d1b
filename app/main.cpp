#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/Program.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    auto started = std::chrono::steady_clock::now();
    // Open first, so that problems in the configuration file are in the log too.
    Log::OpenFile(Log::DefaultFilePath());
    ProgramOptions options;
    std::string message;
    bool toError = false;
    int status = ProgramOptions::Parse(argc, argv, options, message, toError);
    if (status >= 0) {
        std::fputs(message.c_str(), toError ? stderr : stdout);
        return status;
    }
    Log::Debug(std::string("Velmora ") + VELMORA_VERSION + " started");
    status = Program(std::move(options), started).Run();
    SDL_Quit();
    return status;
}
