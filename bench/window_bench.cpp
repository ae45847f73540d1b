// The window's start-up and frame cost under a private X server (Xvfb) with SDL's software renderer.
// Run from build/release (it starts its own X server; Xvfb must be installed):
//     ./window_bench --benchmark_report_aggregates_only=true
// The whole run takes about 14 minutes, 11 of them in IdleMainScene (five repetitions of each game, every
// one a fresh start of the program and a measured minute); filter the benchmarks for a shorter run.
// Targets, each printed as "of_target" (the measured value over its target; below 1 is met):
//   - the first frame drawn within 300 ms of starting the program;
//   - a frame that walks and draws the whole 2,000-node tree, as after a scene or tab change, in under
//     4 ms of CPU time (WholeFrame), and in at most 1.5 times its floor: the same draw lists filled into
//     the same surface with no tree walked, measured beside each frame of the same run ("floor_ms";
//     "of_floor" is the frame over the floor); beside it, for comparison, the whole picture drawn again
//     from the last walk, as when the window was exposed (RedrawnFrame);
//   - a frame in which nothing visible changed in under 0.5 ms of CPU time (UnchangedFrame);
//   - the 2,000-node tree at 10 frames a second with one text changing each second, as the idle view
//     runs, under 2 % of one core over a minute (IdleViewForAMinute; the X server's share is printed
//     beside it, as "xserver_percent");
//   - the real program's main scene left idle on the Train tab, a new game and a 30-area late game,
//     under 1 % of one core over a minute (IdleMainScene/0 and IdleMainScene/30).
// Quote the medians.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/RunLoop.h"
#include "app/TreeRenderer.h"
#include "app/Window.h"
#include "core/App.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "engine/services/Config.h"
#include "engine/services/SqlitePreferences.h"
#include "model/progression/Avatar.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/RefusingServers.h"
#include "tests/app/StateFile.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/LateGame.h"

namespace {

XvfbDisplay* display = nullptr;
std::string scratch;

// From starting the program to its first frame on the screen, as the player waits for it: the time until
// the program's state file reports a drawn frame. The program shows the sample main scene.
void StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string stateFile = scratch + "/startup-state.txt";
        std::filesystem::remove(stateFile);
        ChildProcess::Options options;
        options.args = {VELMORA_PROGRAM, "--state-file", stateFile, "--renderer", "software", "--windowed"};
        // Servers on a refusing loopback port: the benchmark looks up no public host name.
        static const RefusingServers servers;
        for (const std::string& option : servers.Options())
            options.args.push_back(option);
        options.env = display->Environment();
        options.env["SDL_AUDIODRIVER"] = "dummy";
        options.env["XDG_STATE_HOME"] = scratch + "/state";
        options.env["XDG_CONFIG_HOME"] = scratch + "/config";
        options.env["XDG_DATA_HOME"] = scratch + "/data";
        StateFile written(stateFile);
        std::string error;
        auto start = std::chrono::steady_clock::now();
        std::unique_ptr<ChildProcess> program = ChildProcess::Start(options, error);
        if (!program) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool drawn = WaitUntil([&] { return written.Number("drawn") >= 1; }, 60, 0.0005);
        auto end = std::chrono::steady_clock::now();
        program->Stop();
        if (!drawn) {
            state.SkipWithError("the program drew no frame");
            return;
        }
        double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        state.counters["of_target"] = seconds / 0.3;
    }
}
BENCHMARK(StartupToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(15)
    ->Unit(benchmark::kMillisecond);

// A screenful of 250 rows of eight nodes: row, icon, name, value, progress bar and fill, button and label.
std::shared_ptr<const Template> TwoThousandNodes() {
    SceneBuilder scene("Bench");
    auto canvas = scene.Canvas();
    for (int i = 0; i < 250; ++i) {
        float x = static_cast<float>(i % 5) * 240;
        float y = static_cast<float>(i / 5) * 15;
        auto row = canvas.Child("Row", {x, y, 236, 14});
        row.With<Image>([i](Image& image) {
            image.SetColor(i % 2 ? Color{0.97f, 0.93f, 0.87f} : Color{1, 0.98f, 0.95f});
        });
        row.Child("Icon", {1, 1, 12, 12}).With<Image>([](Image& image) {
            image.SetColor({0.85f, 0.47f, 0.23f});
        });
        row.Child("Name", {16, 0, 90, 14}).With<Text>([i](Text& text) {
            text.SetText("Dish " + std::to_string(i));
            text.SetFontSize(11);
            text.SetColor({0.29f, 0.2f, 0.15f});
        });
        row.Child("Value", {108, 0, 50, 14}).With<Text>([i](Text& text) {
            text.SetText(std::to_string(i * 37 % 1000) + " g");
            text.SetFontSize(11);
            text.SetAlignment(TextAlignment::UpperRight);
            text.SetColor({0.29f, 0.2f, 0.15f});
        });
        auto bar = row.Child("Bar", {162, 4, 40, 6});
        bar.With<Image>([](Image& image) { image.SetColor({0.85f, 0.8f, 0.72f}); });
        bar.Child("Fill", {0, 0, static_cast<float>(i % 40), 6}).With<Image>([](Image& image) {
            image.SetColor({0.3f, 0.55f, 0.25f});
        });
        auto button = row.Child("BtnBuy", {206, 1, 28, 12});
        button.With<Image>([](Image& image) { image.SetColor({0.85f, 0.47f, 0.23f}); }).With<Button>();
        button.Child("Label").With<Text>([](Text& text) {
            text.SetText("Buy");
            text.SetFontSize(9);
            text.SetAlignment(TextAlignment::MiddleCenter);
            text.SetRaycastTarget(false);
        });
    }
    return scene.Build();
}

// A window under the software renderer without vertical sync; none (the benchmark skipped) when it fails.
std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    std::string error;
    WindowConfig config;
    config.VSync = false;
    std::unique_ptr<Window> window = Window::Open(config, "software", error);
    if (!window) state.SkipWithError(error.c_str());
    return window;
}

// Loads the 2,000-node tree into `engine` and runs its first frame in `window` (not yet drawn).
void StartTwoThousandNodes(Engine& engine, Window& window) {
    engine.SetVSyncCount(0);
    engine.RequestResolution(1200, 750, false);
    engine.LoadScene("Bench", TwoThousandNodes());
    window.BeforeFrame(engine);
    engine.Frame(1.0 / 30);
}

// CPU seconds this process has used (all threads).
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds the process `pid` has used, from /proc; 0 when it cannot be read.
double ProcessSecondsOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) return 0;
    // The fields after the command's closing parenthesis: state is the 3rd, utime the 14th, stime the 15th.
    size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i >= 14) ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The "Value" texts of the tree, in drawing order.
std::vector<Ref<Text>> ValueTexts(Engine& engine) {
    std::vector<Ref<Text>> values;
    engine.Walk([&](const DrawItem& item) {
        if (item.node->Name() == "Value") values.push_back(item.node->Get<Text>());
    });
    return values;
}

enum class Change { Everything, Redrawn, Nothing, Texts };

// One frame of the window with the 2,000-node tree: events, the engine's frame, drawing and presenting.
// Everything: the whole tree is walked, read, drawn and presented (the renderer forgets the tree), as
// after a scene or tab change; Redrawn: the whole picture is drawn and presented again from the last
// walk (the renderer is told its picture was lost); Nothing: nothing visible changed; Texts: `changing`
// texts get a new value each frame, as the screens' live values do. `target` is the frame's CPU budget
// in ms.
void FrameOfTwoThousandNodes(benchmark::State& state, Change change, int changing, double target) {
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    {
        Engine engine;
        StartTwoThousandNodes(engine, *window);
        std::vector<Ref<Text>> values = ValueTexts(engine);
        for (int warm = 0; warm < 3; ++warm) {
            window->BeforeFrame(engine);
            engine.Frame(1.0 / 30);
            window->AfterFrame(engine);
        }
        const bool whole = change == Change::Everything || change == Change::Redrawn;
        if (whole && !window->Drawer().RefillLastFrame()) {
            state.SkipWithError("the software renderer's own path is not in use");
            return;
        }
        long frame = 0;
        double frameSeconds = 0;
        double floorSeconds = 0;
        double server = ProcessSecondsOf(display->ServerPid());
        for (auto _ : state) {
            double start = ProcessSeconds();
            if (change == Change::Texts) {
                for (int i = 0; i < changing && i < static_cast<int>(values.size()); ++i)
                    values[static_cast<size_t>(i)]->SetText(std::to_string(frame + i) + " g");
            }
            if (change == Change::Everything) window->Drawer().ForgetTree();
            if (change == Change::Redrawn) window->Drawer().Invalidate();
            window->BeforeFrame(engine);
            engine.Frame(1.0 / 30);
            window->AfterFrame(engine);
            ++frame;
            double drawn = ProcessSeconds();
            frameSeconds += drawn - start;
            if (whole) {
                // The floor, beside each frame so that both see the same load on the machine: the same
                // draw lists filled into the whole surface again, with no tree walked and no list built.
                state.PauseTiming();
                double refill = ProcessSeconds();
                window->Drawer().RefillLastFrame();
                floorSeconds += ProcessSeconds() - refill;
                state.ResumeTiming();
            }
        }
        double frames = static_cast<double>(std::max<long>(frame, 1));
        double perFrameMs = frameSeconds * 1000 / frames;
        state.counters["frame_ms"] = perFrameMs;
        if (floorSeconds > 0) {
            state.counters["floor_ms"] = floorSeconds * 1000 / frames;
            state.counters["of_floor"] = frameSeconds / floorSeconds;
        }
        // What the X server spent showing the frames (its clock counts in hundredths of a second).
        state.counters["xserver_ms"] = (ProcessSecondsOf(display->ServerPid()) - server) * 1000 / frames;
        state.counters["nodes"] = static_cast<double>(window->Drawer().LastStats().nodes);
        state.counters["pixels"] = static_cast<double>(window->Drawer().LastStats().pixels);
        if (target > 0) state.counters["of_target"] = perFrameMs / target;
    }
}
BENCHMARK_CAPTURE(FrameOfTwoThousandNodes, WholeFrame, Change::Everything, 0, 4.0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15);
BENCHMARK_CAPTURE(FrameOfTwoThousandNodes, RedrawnFrame, Change::Redrawn, 0, 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15);
BENCHMARK_CAPTURE(FrameOfTwoThousandNodes, UnchangedFrame, Change::Nothing, 0, 0.5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15);
BENCHMARK_CAPTURE(FrameOfTwoThousandNodes, OneTextChanged, Change::Texts, 1, 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9);
BENCHMARK_CAPTURE(FrameOfTwoThousandNodes, HundredTextsChanged, Change::Texts, 100, 0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9);

// The parts of a whole frame one by one: 0 the engine's frame, 1 the drawing (walk, Dear ImGui's lists,
// the software renderer filling the window's surface), 2 presenting the whole surface to the X server.
void FramePart(benchmark::State& state) {
    int part = static_cast<int>(state.range(0));
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    Engine engine;
    StartTwoThousandNodes(engine, *window);
    window->AfterFrame(engine);
    for (auto _ : state) {
        if (part == 0) engine.Frame(1.0 / 30);
        if (part == 1) {
            window->Drawer().ForgetTree();
            window->Drawer().Draw(engine, nullptr, 0);
        }
        if (part == 2) SDL_RenderPresent(window->Renderer());
    }
}
BENCHMARK(FramePart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A minute of the 2,000-node tree at the idle view's 10 frames a second, through the program's own
// frame loop (which waits between frames), with one text changing each second. The share of one core
// that this process used, and that the X server used for it.
void IdleViewForAMinute(benchmark::State& state) {
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    Engine engine;
    StartTwoThousandNodes(engine, *window);
    engine.SetTargetFrameRate(10);
    window->AfterFrame(engine);
    std::vector<Ref<Text>> values = ValueTexts(engine);
    if (values.empty()) {
        state.SkipWithError("the tree has no value texts");
        return;
    }
    for (auto _ : state) {
        long frames = 0;
        long drawn = 0;
        RunLoop::Settings settings;
        settings.frames = 600;
        settings.afterFrame = [&](bool finished) {
            if (finished) return;
            if (window->Drawer().LastStats().pixels > 0) ++drawn;
            if (++frames % 10 == 0) values[0]->SetText(std::to_string(frames / 10) + " g");
        };
        RunLoop loop(engine, *window, settings);
        double cpu = ProcessSeconds();
        double server = ProcessSecondsOf(display->ServerPid());
        auto start = std::chrono::steady_clock::now();
        loop.Run();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double percent = (ProcessSeconds() - cpu) / wall * 100;
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = percent;
        state.counters["of_target"] = percent / 2;
        state.counters["xserver_percent"] = (ProcessSecondsOf(display->ServerPid()) - server) / wall * 100;
        state.counters["frames_drawn"] = static_cast<double>(drawn);
        state.counters["frames"] = static_cast<double>(frames);
    }
}
BENCHMARK(IdleViewForAMinute)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

// The saved game for IdleMainScene: a late game with `areas` areas owned, or for 0 the game a new
// player has just started from character selection (with no save at all the program would wait there).
std::string SaveOfAreas(int areas) {
    if (areas <= 0) {
        auto game = std::make_shared<GameState>();
        App::Init(game, 0);
        game->NewGame(Gender::Female, "Idle", std::make_shared<Avatar>());
        game->Player->Preparation = 98;
        for (const std::shared_ptr<Training>& training : game->PlayerTrainings)
            training->BaseLevel = 3;
        std::string saved = Storage::ToCompressedString(*game);
        App::State = std::make_shared<GameState>();
        return saved;
    }
    LateGameOptions options;
    options.ownedAreas = areas;
    std::shared_ptr<GameState> game = LateGame(options);
    // A player this far has long seen the first tutorial page.
    game->Tutorial->InitialShown = true;
    std::string saved = Storage::ToCompressedString(*game);
    App::State = std::make_shared<GameState>();
    return saved;
}

// The real program left idle for a minute on the Train tab of its main scene, as a player leaves it
// open: a new game (argument 0) or a late game (the argument: the areas
// it owns, stored as the autosave). The share of one core the program used, and the X server for it.
void IdleMainScene(benchmark::State& state) {
    const int areas = static_cast<int>(state.range(0));
    const std::string saved = SaveOfAreas(areas);
    static const RefusingServers servers;
    // Every repetition calls this function anew: the count lives across the calls, so that each one
    // starts from a fresh folder holding only its save, never from the store and logs the last one left.
    static int runs = 0;
    for (auto _ : state) {
        std::string folder = scratch + "/idle-" + std::to_string(areas) + "-" + std::to_string(runs++);
        std::filesystem::create_directories(folder + "/data/velmora");
        std::filesystem::create_directories(folder + "/config/velmora");
        std::ofstream(folder + "/config/velmora/config.toml") << servers.ConfigToml();
        if (!saved.empty()) {
            SqlitePreferences store(folder + "/data/velmora/" + SqlitePreferences::FileName);
            store.SetString(Storage::AutoSave, saved);
            if (!store.Flush()) {
                state.SkipWithError("the save could not be stored");
                return;
            }
        }
        ChildProcess::Options options;
        options.args = {VELMORA_PROGRAM, "--renderer", "software", "--windowed"};
        options.env = display->Environment();
        options.env["SDL_AUDIODRIVER"] = "dummy";
        options.env["XDG_CONFIG_HOME"] = folder + "/config";
        options.env["XDG_DATA_HOME"] = folder + "/data";
        options.env["XDG_STATE_HOME"] = folder + "/state";
        options.env["XDG_CACHE_HOME"] = folder + "/cache";
        std::string error;
        std::unique_ptr<ChildProcess> program = ChildProcess::Start(options, error);
        if (!program) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Start-up, the game's load and the Train tab a second later; then the minute measured.
        std::this_thread::sleep_for(std::chrono::seconds(6));
        if (!program->Running()) {
            state.SkipWithError("the program ended during its start");
            return;
        }
        double cpu = ProcessSecondsOf(program->Pid());
        double server = ProcessSecondsOf(display->ServerPid());
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(60));
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        double percent = (ProcessSecondsOf(program->Pid()) - cpu) / wall * 100;
        double serverPercent = (ProcessSecondsOf(display->ServerPid()) - server) / wall * 100;
        program->Stop();
        state.SetIterationTime(wall);
        state.counters["cpu_percent"] = percent;
        state.counters["of_target"] = percent / 1;
        state.counters["xserver_percent"] = serverPercent;
    }
}
BENCHMARK(IdleMainScene)
    ->Arg(0)
    ->Arg(30)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetStderr(false);
    scratch = std::filesystem::temp_directory_path().string() + "/velmora-bench-XXXXXX";
    if (mkdtemp(scratch.data()) == nullptr) return 1;
    std::string whyNot;
    std::unique_ptr<XvfbDisplay> server = XvfbDisplay::Start(whyNot);
    if (!server) {
        std::fprintf(stderr, "window_bench: no X server could be started: %s\n", whyNot.c_str());
        return 1;
    }
    display = server.get();
    for (const auto& [name, value] : server->Environment()) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    server.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
