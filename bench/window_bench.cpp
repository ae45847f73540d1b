// The window's start-up and frame cost under a private X server (Xvfb) with SDL's software renderer.
// Run from build/release (it starts its own X server; Xvfb must be installed):
//     ./window_bench --benchmark_report_aggregates_only=true
// Targets: the first frame drawn within 300 ms of starting the program; a frame of a 2,000-node tree in
// under 4 ms of CPU time. Quote the medians.
#include <benchmark/benchmark.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TreeRenderer.h"
#include "app/Window.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneBuilder.h"
#include "engine/Text.h"
#include "engine/services/Config.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/RefusingServers.h"
#include "tests/app/StateFile.h"
#include "tests/app/XvfbDisplay.h"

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
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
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

// One frame of the window with the 2,000-node tree: events, the engine's frame, drawing and presenting.
// `changingTexts` texts get a new value each frame, as the screens' live values do.
void FrameOfTwoThousandNodes(benchmark::State& state) {
    int changing = static_cast<int>(state.range(0));
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    {
        Engine engine;
        StartTwoThousandNodes(engine, *window);
        std::vector<Ref<Text>> values;
        engine.Walk([&](const DrawItem& item) {
            if (item.node->Name() == "Value") values.push_back(item.node->Get<Text>());
        });
        window->AfterFrame(engine);
        long frame = 0;
        for (auto _ : state) {
            for (int i = 0; i < changing && i < static_cast<int>(values.size()); ++i) {
                values[static_cast<size_t>(i)]->SetText(std::to_string(frame + i) + " g");
            }
            window->BeforeFrame(engine);
            engine.Frame(1.0 / 30);
            window->AfterFrame(engine);
            ++frame;
        }
        state.counters["nodes"] = static_cast<double>(window->Drawer().LastStats().nodes);
    }
}
BENCHMARK(FrameOfTwoThousandNodes)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->Repetitions(9);

// The parts of that frame one by one: 0 the engine's frame, 1 the drawing (walk, Dear ImGui's lists, the
// software renderer filling the window's surface), 2 presenting the surface to the X server.
void FramePart(benchmark::State& state) {
    int part = static_cast<int>(state.range(0));
    std::unique_ptr<Window> window = OpenWindow(state);
    if (!window) return;
    Engine engine;
    StartTwoThousandNodes(engine, *window);
    window->AfterFrame(engine);
    for (auto _ : state) {
        if (part == 0) engine.Frame(1.0 / 30);
        if (part == 1) window->Drawer().Draw(engine, nullptr, 0);
        if (part == 2) SDL_RenderPresent(window->Renderer());
    }
}
BENCHMARK(FramePart)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
