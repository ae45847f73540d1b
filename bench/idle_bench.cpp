// The idle view of a late game on the shipped data (30 areas owned, every staff place filled, research
// running, all ten fairies unlocked), headless:
//   - one idle step: the live steps of the 15 s it gathers, 300 short steps of 50 ms and 30 middle steps
//     of 500 ms (IdleStep);
//   - the idle view's share of one core at its 10 frames a second: a minute of the real main scene with
//     the idle view open (its frame driver with four idle steps and two 30-second steps with their saves,
//     the fixed steps, the view's refresh once a second), its CPU time over the minute's 60 s
//     (IdleViewForAMinute; the window's drawing is window_bench's IdleViewForAMinute). Target: under 1 %
//     ("of_target" is the share over 1 %; below 1 is met).
// Run from build/release:
//     ./idle_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Quote the medians.
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <string>

#include "core/App.h"
#include "core/GameSetup.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/UpdateStats.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MemoryPreferences.h"
#include "tests/support/FakeHttp.h"
#include "tests/support/LateGame.h"
#include "ui/framework/UiMain.h"

namespace {

// The CPU time this process has used, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Loads the late game of the whole map as the running one.
GameState& LoadLateGame() {
    return LoadAsRunningGame(SavedWholeMapGame());
}

void BM_IdleStep(benchmark::State& state) {
    GameState& game = LoadLateGame();
    for (auto _ : state) {
        UpdateStats::AfkTimer = 15.5;
        UpdateStats::AfkMode();
        benchmark::DoNotOptimize(game.Money);
    }
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMillisecond);

// A minute of frames of 0.1 s, run as fast as they go: the CPU time they take is the view's share of
// the minute.
void BM_IdleViewForAMinute(benchmark::State& state) {
    Log::SetStderr(false);
    // No store on disk and no server: the saves go to memory, the requests wait for ever.
    Preferences::Install(std::make_shared<MemoryPreferences>());
    HttpClient::Install(std::make_shared<FakeHttp>());
    GameSetup::RegisterComponents();
    LoadLateGame();
    Engine engine;
    engine.SetScreenSize(1200, 750);
    if (!Resources::LoadScene("Main")) {
        state.SkipWithError("the main scene does not load");
        return;
    }
    engine.LoadScene("Main");
    // Start-up, every tab built once, the Train tab a second later.
    for (int frame = 0; frame < 90; ++frame)
        engine.Frame(1.0 / 30);
    NodeRef node = engine.Find("Game");
    Ref<UiMain> main = node ? node->Get<UiMain>() : Ref<UiMain>();
    if (!main) {
        state.SkipWithError("the main scene has no main screen");
        return;
    }
    main->ShowAfkArea();
    if (!UpdateStats::IsAfkMode) {
        state.SkipWithError("the idle view did not open");
        return;
    }
    for (auto _ : state) {
        const double dishes = App::State->Statistic->TotalDishesSold.Value();
        const double before = ProcessSeconds();
        for (int frame = 0; frame < 600; ++frame)
            engine.Frame(0.1);
        const double used = ProcessSeconds() - before;
        state.SetIterationTime(used);
        state.counters["core_percent"] = used / 60 * 100;
        state.counters["of_target"] = used / 60 * 100 / 1;
        // The four idle steps sold.
        state.counters["dishes"] = App::State->Statistic->TotalDishesSold.Value() - dishes;
    }
    UpdateStats::IsAfkMode = false;
    App::State = std::make_shared<GameState>();
    HttpClient::Install(nullptr);
    Preferences::Install(nullptr);
}
BENCHMARK(BM_IdleViewForAMinute)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
