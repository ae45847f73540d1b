// The time steps of a late game on the shipped data (30 areas owned, every staff place filled, research
// running, all ten fairies unlocked): the 14-day offline catch-up, and an hour of live play (72,000
// short steps of 50 ms and 7,200 middle steps of 500 ms). Run from build/release:
//     ./offline_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// Targets: the catch-up under 10 ms, the hour under 1 s (medians). Each iteration starts from the same
// saved game, loaded outside the timing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "tests/support/LateGame.h"

namespace {

constexpr int64_t kFourteenDaysSec = 14 * 86400;

// Loads the late game of the whole map as the running one.
GameState& LoadLateGame() {
    return LoadAsRunningGame(SavedWholeMapGame());
}

// The same, outside the timing of a running benchmark loop.
GameState& ReloadLateGame(benchmark::State& state) {
    state.PauseTiming();
    GameState& game = LoadLateGame();
    state.ResumeTiming();
    return game;
}

void BM_CatchUpFourteenDays(benchmark::State& state) {
    App::ServerTimeSec = 1700000000;
    for (auto _ : state) {
        GameState& game = ReloadLateGame(state);
        game.StartOfflineCalc(kFourteenDaysSec, false);
        benchmark::DoNotOptimize(game.Money);
    }
    state.counters["dishes"] = App::State->Statistic->TotalDishesSold.Value();
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_CatchUpFourteenDays)->Unit(benchmark::kMillisecond);

void BM_HourOfLivePlay(benchmark::State& state) {
    for (auto _ : state) {
        GameState& game = ReloadLateGame(state);
        for (int step = 1; step <= 72000; ++step) {
            game.UpdateShortDuration(50, nullptr);
            if (step % 10 == 0) game.UpdateMiddleDuration(500, nullptr);
        }
        benchmark::DoNotOptimize(game.Money);
    }
    state.counters["dishes"] = App::State->Statistic->TotalDishesSold.Value();
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_HourOfLivePlay)->Unit(benchmark::kMillisecond);

// For scale: the one live short step and the housekeeping step of the same game.
void BM_ShortStep(benchmark::State& state) {
    GameState& game = LoadLateGame();
    for (auto _ : state)
        game.UpdateShortDuration(50, nullptr);
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_ShortStep)->Unit(benchmark::kMicrosecond);

// The live short step as the running program meets it: every frame's drawing in between has pushed
// the game's data out of the caches. A walk over twice the last-level cache, outside the timing, does
// the same here.
void BM_ShortStepAfterDrawing(benchmark::State& state) {
    GameState& game = LoadLateGame();
    std::vector<uint64_t> other(64 * 1024 * 1024 / sizeof(uint64_t), 1);
    uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (uint64_t& word : other)
            sum += ++word;
        benchmark::DoNotOptimize(sum);
        state.ResumeTiming();
        game.UpdateShortDuration(50, nullptr);
    }
    App::State = std::make_shared<GameState>();
}
// A fixed count: the walk between the steps takes far longer than the step.
BENCHMARK(BM_ShortStepAfterDrawing)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_HousekeepingStep(benchmark::State& state) {
    GameState& game = LoadLateGame();
    for (auto _ : state)
        game.Update30Sec();
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_HousekeepingStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
