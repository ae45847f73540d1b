// The save string of a late-game state (30 areas owned, 200 recipes, full staff in every restaurant,
// every fairy unlocked), made and read through Storage and, on the same bytes, through the bare
// liblzf and Base64 calls. Run from build/release: ./save_bench
#include <benchmark/benchmark.h>
#include <lzf.h>

#include <memory>
#include <string>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Avatar.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"

namespace {

std::shared_ptr<GameState> LateGameState() {
    Ingredient::InitAll(20, 20);
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Bench", std::make_shared<Avatar>());
    state->Money = 1.5e42;
    std::vector<std::shared_ptr<Recipe>> initial = Recipe::Initial();
    state->Recipes.clear();
    for (int i = 0; i < 200; ++i) {
        std::shared_ptr<Recipe> recipe = std::make_shared<Recipe>(initial[i % initial.size()]->Serialize());
        recipe->Name = "Dish number " + std::to_string(i + 1);
        recipe->Id2 = i + 1;
        recipe->QualityResearch->Level = 100 + i;
        recipe->SpeedResearch->Level = 50 + i;
        recipe->TotalSales = 1e9 + i;
        recipe->Turnover = 3.7e15 * (i + 1);
        state->Recipes.push_back(recipe);
    }
    int owned = 0;
    for (const std::shared_ptr<Area>& area : state->Areas->AllAreas) {
        if (owned == 30) break;
        ++owned;
        area->IsPlayerProperty = true;
        area->PopulationBuilding1 = 40 + owned;
        area->IncomeBuilding3 = 12 + owned;
        area->SalaryCap = 1e8 * owned;
        std::shared_ptr<Restaurant> restaurant = area->Restaurant;
        restaurant->PersonalSpace = 10;
        restaurant->Revenue = 1e20 * owned;
        restaurant->DishesSold = 1e10 * owned;
        for (int m = 0; m < 10; ++m) {
            restaurant->Menu.push_back(
                state->Recipes[(owned * 7 + m) % state->Recipes.size()]->CopyForRestaurant());
        }
        for (int c = 0; c < 5; ++c) {
            auto cook = std::make_shared<Cook>();
            cook->SetName("Cook " + std::to_string(owned) + "-" + std::to_string(c));
            cook->Experience = 1e12 * (c + 1);
            restaurant->Staff->Cooks.push_back(cook);
            auto waiter = std::make_shared<Waiter>();
            waiter->NameIndex = owned * 5 + c;
            restaurant->Staff->Waiters.push_back(waiter);
        }
    }
    state->Fairies = Fairy::Initial();
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies)
        fairy->IsUnlocked = true;
    state->Init();
    return state;
}

GameState& State() {
    static std::shared_ptr<GameState> state = LateGameState();
    return *state;
}

const std::string& SaveText() {
    static std::string text = State().Serialize() + "-9001-HelloCheater";
    return text;
}

const std::string& SaveString() {
    static std::string save = Storage::ToCompressedString(State());
    return save;
}

void BM_Serialize(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(State().Serialize());
}

void BM_StorageToCompressedString(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::ToCompressedString(State()));
    bench.counters["save_bytes"] = static_cast<double>(SaveString().size());
    bench.counters["text_bytes"] = static_cast<double>(SaveText().size());
}

void BM_StorageFromCompressedString(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::FromCompressedString(SaveString()));
}

void BM_StorageCompressString(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::CompressString(SaveText()));
}

void BM_BareCompress(benchmark::State& bench) {
    const std::string& text = SaveText();
    for (auto _ : bench) {
        std::string lzf(text.size() + text.size() / 32 + 16, '\0');
        lzf.resize(lzf_compress(text.data(), text.size(), lzf.data(), lzf.size()));
        benchmark::DoNotOptimize(Conv::ToBase64(lzf));
    }
}

void BM_StorageDecompressString(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::DecompressString(SaveString()));
}

// Knows the decompressed size in advance, which the save string itself does not carry.
void BM_BareDecompress(benchmark::State& bench) {
    const std::string& save = SaveString();
    const size_t size = SaveText().size();
    for (auto _ : bench) {
        std::string bytes;
        Conv::BytesFromBase64(save, bytes);
        std::string text(size, '\0');
        benchmark::DoNotOptimize(lzf_decompress(bytes.data(), bytes.size(), text.data(), text.size()));
    }
}

}  // namespace

BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorageToCompressedString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorageFromCompressedString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorageCompressString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCompress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StorageDecompressString)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDecompress)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
