#include "app/Program.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/HeadlessHost.h"
#include "app/MixerAudioOutput.h"
#include "app/RunLoop.h"
#include "app/StateRecorder.h"
#include "app/Window.h"
#include "core/App.h"
#include "core/GameSetup.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/services/DataFolderLock.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

Program::Program(ProgramOptions options, std::chrono::steady_clock::time_point started)
    : options_(std::move(options)), started_(started) {}

int Program::Run() {
    Config::Install(options_.config);
    // One running copy of the game writes the data folder; a second one reads it and saves nothing.
    DataFolderLock::Take(Paths::DataDir());
    // The game's components must be known before a scene names them.
    GameSetup::Prepare(options_.config);
    const WindowConfig& settings = options_.config.Window;

    std::unique_ptr<Window> window;
    std::optional<HeadlessHost> headless;
    std::shared_ptr<MixerAudioOutput> audio;
    if (options_.headless) {
        headless.emplace();
    } else {
        std::string error;
        window = Window::Open(settings, options_.renderer, error);
        if (!window) {
            // The first line says what went wrong; the rest is for the person at the terminal.
            Log::Error(error.substr(0, error.find('\n')));
            std::fputs(error.c_str(), stderr);
            return 1;
        }
        audio = MixerAudioOutput::Open();
    }
    FrameHost& host = window ? static_cast<FrameHost&>(*window) : static_cast<FrameHost&>(*headless);
    // In a window a new player is there to choose a cook; headless, a first start plays "Default".
    App::NewPlayerChoosesCook = window != nullptr;

    // Declared after the window: the engine (and every component holding a texture's sprite or a voice)
    // goes first.
    Engine engine;
    engine.SetTargetFrameRate(settings.TargetFrameRate);
    engine.SetVSyncCount(settings.VSync ? 1 : 0);
    engine.SetFixedDeltaTime(settings.FixedDeltaTime);
    engine.SetSleepTimeout(-1);
    engine.RequestResolution(settings.Width, settings.Height, settings.FullScreen);
    engine.SetScreenSize(settings.Width, settings.Height);
    if (audio) engine.SetAudioOutput(audio);

    if (!Resources::LoadScene(options_.scene)) {
        std::string message = "velmora: the scene \"" + options_.scene + "\" cannot be loaded (data/scenes/" +
                              options_.scene + ".yaml); the log says why\n";
        std::fputs(message.c_str(), stderr);
        return 1;
    }
    engine.LoadScene(options_.scene);

    std::unique_ptr<StateRecorder> recorder;
    if (!options_.stateFile.empty()) {
        recorder = std::make_unique<StateRecorder>(options_.stateFile);
        recorder->Attach(engine);
    }
    if (window) {
        window->OnFirstFrame([this] {
            Log::Debug("First frame drawn " + Fixed(SecondsSince(started_) * 1000, 0) + " ms after start");
        });
    }

    RunLoop::Settings loop;
    loop.frames = options_.frames;
    loop.fast = options_.fast;
    loop.clockStartSec = options_.clockStartSec;
    Window* shown = window.get();
    // A scene sets its own frame rate when it starts (the main screen 30, its idle view 10), so the rate
    // the run goes at is told once the first frame has run, and again whenever it changes.
    long framesRun = 0;
    std::optional<int> toldRate;
    const int askedRate = settings.TargetFrameRate;
    loop.afterFrame = [&recorder, &engine, shown, &framesRun, &toldRate, askedRate](bool finished) {
        if (recorder) recorder->AfterFrame(engine, shown != nullptr ? shown->DrawnFrames() : 0, finished);
        if (finished) return;
        ++framesRun;
        const int rate = engine.TargetFrameRate();
        if (toldRate == rate) return;
        std::string told = rate > 0 ? "The run goes at " + std::to_string(rate) + " frames a second"
                                    : std::string("The run goes without a target frame rate");
        if (!toldRate) {
            if (rate != askedRate)
                told += " (the scene's own rate; " + std::to_string(askedRate) + " were asked for)";
        } else {
            told += " from frame " + std::to_string(framesRun);
        }
        toldRate = rate;
        Log::Debug(told);
    };
    Log::Debug(std::string(options_.headless ? "Headless run" : "Window run") + " of the scene " +
               options_.scene + (options_.fast ? ", fast" : "") +
               (options_.frames > 0 ? ", " + std::to_string(options_.frames) + " frames" : ""));
    auto runStart = std::chrono::steady_clock::now();
    RunLoop run(engine, host, loop);
    long frames = run.Run();
    Log::Debug(std::string(options_.headless ? "Headless run" : "Window run") + " ended after " +
               std::to_string(frames) + " frames: " + Fixed(run.GameSeconds(), 2) + " s of game time in " +
               Fixed(SecondsSince(runStart), 2) + " s");
    return 0;
}
