// The save string of a late-game state, made and read through Storage, against the bare codec calls on
// the same bytes: Base64 of every record body the save holds (each nested record is encoded again at
// its level of the format) plus LZF and the outer Base64; and for loading, the Base64 decoding of every
// one of those texts plus LZF. The state owns 30 areas with full menus and staff, 200 recipes, the
// whole ingredient catalogue, every fairy, and advanced trainings, buildings, upgrades, achievements,
// themes and statistics.
//
// Targets: the save under 2 times its bare codec calls, the load under 2 times its bare decoding. The
// benchmark prints both ratios from the medians of one run (its repetitions interleaved). The load is
// timed up to the running state; BM_LoadAndFree also frees it. Run from build/release: ./save_bench
#include <benchmark/benchmark.h>
#include <lzf.h>
#include <openssl/evp.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "core/Storage.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Achievement.h"
#include "model/progression/Avatar.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Gender.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Upgrades.h"

namespace {

void AdvanceTheAccount(GameState& state) {
    Upgrades& upgrades = *state.Upgrades;
    upgrades.MaxIngredients = 11;
    upgrades.MaxIngredientQuality = 180;
    upgrades.MaxIngredientFreshness = 175;
    upgrades.MaxRecipesInMenu = 10;
    upgrades.CookingMedals = 123456.75;
    upgrades.TotalGainedCookingMedals = 9876543.5;
    upgrades.TrainingSpeed = 850;
    upgrades.ResearchSpeed = 640;
    upgrades.MaxConcurrentResearches = 6;
    upgrades.MagicTokens = 4321;
    upgrades.LuckyDraws = 17;
    upgrades.ResearchPotions = 12;
    upgrades.TrainingPotions = 9;
    upgrades.TimeLeftForWeekly = 123456789;
    upgrades.FairyDust = 7.5e9;
    upgrades.StaffStats = 420;
    upgrades.Income = 3100;
    upgrades.MaxSecretsPupil = 900;
    upgrades.PriceMultiplierMax = 3.5;
    upgrades.BuildingMulti = 2.25;

    Statistics& stats = *state.Statistic;
    int i = 0;
    for (CDouble* value : {&stats.TimePlayed,
                           &stats.TimePlayedThisRun,
                           &stats.Pupils,
                           &stats.TotalIncome,
                           &stats.TotalDishesSold,
                           &stats.TotalIncomeThisRun,
                           &stats.TimeOffline,
                           &stats.TotalDishesSoldThisRun,
                           &stats.MedalsSpent,
                           &stats.TotalWins,
                           &stats.TotalLosses,
                           &stats.ResearchSpendingsThisRun,
                           &stats.ResearchSpendingsTotal,
                           &stats.WeeklyResearchLevels,
                           &stats.WeeklyStats,
                           &stats.WeeklySoldDishes,
                           &stats.WeeklyWonDuels,
                           &stats.FairyFeedsInTimer,
                           &stats.FairyGoodFeedsInTimer,
                           &stats.FairyMagicInTimer,
                           &stats.FairyBagsOpened,
                           &stats.ChallengersDefeated,
                           &stats.ChallengerDifficulty,
                           &stats.ChallengerWins,
                           &stats.SecretsGainedThisRun,
                           &stats.SecretsGainedTotal,
                           &stats.StrongestChallengerDefeated,
                           &stats.CompletedPPCs,
                           &stats.FastestPPC,
                           &stats.CompletedCCs,
                           &stats.TotalMagicGained,
                           &stats.StrongestUlimateChef,
                           &stats.HighestBaseStats,
                           &stats.TotalStatsAllTime})
        *value = 1.25e7 * ++i + 0.5;
    for (int entry = 0; entry < 40; ++entry)
        stats.AutoProgressLog +=
            "12:00:00: Started duel against a rival cook of area " + std::to_string(entry) + ".\n";

    for (const std::shared_ptr<Training>& training : state.PlayerTrainings) {
        training->BaseLevel = 25000 + 17 * static_cast<int>(training->Type);
        training->CurrentTime = 81234.5;
    }
    for (const std::shared_ptr<Building>& building : state.Buildings)
        building->Level = 45;
    for (const std::shared_ptr<Theme>& theme : state.Themes)
        theme->Research->Level = 640;
    state.Achievements = Achievement::Initial();
    for (const std::shared_ptr<Achievement>& achievement : state.Achievements)
        achievement->TierReached = achievement->MaxTier;
    state.Master->Speed = 1234.5;
    state.Master->Research = 250;
    state.Player->Speed = 98765.4321;
    state.Player->Experience = 4.5e12;
}

std::shared_ptr<GameState> LateGameState() {
    Ingredient::InitAll(20, 20);
    auto state = std::make_shared<GameState>();
    state->NewGame(Gender::Female, "Bench", std::make_shared<Avatar>());
    state->Money = 1.5e42;
    state->MoneySinceRetirement = 3.25e41;
    state->Ingredients.clear();
    for (const std::shared_ptr<Ingredient>& entry : Ingredient::All)
        state->Ingredients.push_back(std::make_shared<Ingredient>(entry->Type, 250.0));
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
    for (int list = 0; list < 5; ++list) {
        auto research = std::make_shared<RecipeResearch>();
        research->Name = "List " + std::to_string(list);
        for (int k = 0; k < 6; ++k)
            research->RecipeIds.push_back(std::to_string(list * 6 + k + 1));
        state->PresetResearches.push_back(research);
    }
    state->CurrentResearches->RecipeIds = state->PresetResearches[0]->RecipeIds;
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
    for (const std::shared_ptr<Fairy>& fairy : state->Fairies) {
        fairy->IsUnlocked = true;
        fairy->Level = 60;
    }
    AdvanceTheAccount(*state);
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

// Every Base64 text of a record in `record` and below it, outermost first. A nested record is a field
// or list item that decodes to a text ending in ";": no number or name of a late-game save does.
void CollectRecords(const std::string& record, std::vector<std::string>& records) {
    std::string body;
    if (record.size() < 4 || !Conv::FromBase64(record, body) || body.empty() || body.back() != ';') return;
    records.push_back(record);
    size_t start = 0;
    for (size_t end = 0; end <= body.size(); ++end) {
        if (end < body.size() && body[end] != ';' && body[end] != '&') continue;
        if (end > start) CollectRecords(body.substr(start, end - start), records);
        start = end + 1;
    }
}

// The Base64 texts the save writes and the load reads, and the bodies the save encodes.
struct Records {
    std::vector<std::string> texts;
    std::vector<std::string> bodies;
};

const Records& SaveRecords() {
    static Records records = [] {
        Records r;
        CollectRecords(State().Serialize(), r.texts);
        for (const std::string& text : r.texts) {
            std::string body;
            Conv::FromBase64(text, body);
            r.bodies.push_back(body);
        }
        return r;
    }();
    return records;
}

void BM_Save(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::ToCompressedString(State()));
    bench.counters["save_bytes"] = static_cast<double>(SaveString().size());
    bench.counters["record_bytes"] = static_cast<double>(SaveText().size());
    bench.counters["records"] = static_cast<double>(SaveRecords().texts.size());
}

// Base64 of every record body, then LZF of the whole text and Base64 of that, into reused buffers.
void BM_SaveBareCodec(benchmark::State& bench) {
    const Records& records = SaveRecords();
    const std::string& text = SaveText();
    std::vector<unsigned char> out(text.size() * 2 + 64);
    std::string lzf(text.size() + text.size() / 32 + 16, '\0');
    for (auto _ : bench) {
        for (const std::string& body : records.bodies) {
            benchmark::DoNotOptimize(EVP_EncodeBlock(out.data(),
                                                     reinterpret_cast<const unsigned char*>(body.data()),
                                                     static_cast<int>(body.size())));
        }
        unsigned int packed = lzf_compress(text.data(), static_cast<unsigned int>(text.size()), lzf.data(),
                                           static_cast<unsigned int>(lzf.size()));
        benchmark::DoNotOptimize(EVP_EncodeBlock(
            out.data(), reinterpret_cast<const unsigned char*>(lzf.data()), static_cast<int>(packed)));
        benchmark::ClobberMemory();
    }
}

// The load as the player waits for it: from the save string to the running state. Freeing the state
// is not part of it (the game frees a state when another replaces it); BM_LoadAndFree has both.
void BM_Load(benchmark::State& bench) {
    for (auto _ : bench) {
        std::shared_ptr<GameState> loaded = Storage::FromCompressedString(SaveString());
        benchmark::DoNotOptimize(loaded);
        bench.PauseTiming();
        loaded.reset();
        bench.ResumeTiming();
    }
}

void BM_LoadAndFree(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(Storage::FromCompressedString(SaveString()));
}

// Base64 and LZF of the save string, then Base64 of every record text, into reused buffers. It knows
// the decompressed size, which the save string itself does not carry.
void BM_LoadBareDecoding(benchmark::State& bench) {
    const Records& records = SaveRecords();
    const std::string& save = SaveString();
    const std::string& text = SaveText();
    std::vector<unsigned char> bytes(save.size());
    std::string plain(text.size(), '\0');
    for (auto _ : bench) {
        int packed = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(save.data()),
                                     static_cast<int>(save.size()));
        packed -=
            save.size() > 1 && save[save.size() - 1] == '=' ? (save[save.size() - 2] == '=' ? 2 : 1) : 0;
        benchmark::DoNotOptimize(lzf_decompress(bytes.data(), static_cast<unsigned int>(packed), plain.data(),
                                                static_cast<unsigned int>(plain.size())));
        for (const std::string& record : records.texts) {
            benchmark::DoNotOptimize(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(plain.data()),
                                                     reinterpret_cast<const unsigned char*>(record.data()),
                                                     static_cast<int>(record.size())));
        }
        benchmark::ClobberMemory();
    }
}

// The parts, for finding where the time goes.
void BM_Serialize(benchmark::State& bench) {
    for (auto _ : bench)
        benchmark::DoNotOptimize(State().Serialize());
}

void BM_Deserialize(benchmark::State& bench) {
    const std::string record = State().Serialize();
    for (auto _ : bench)
        benchmark::DoNotOptimize(std::make_shared<GameState>(record));
}

void BM_Init(benchmark::State& bench) {
    for (auto _ : bench)
        State().Init();
}

// Keeps the median CPU time of every benchmark, for the ratios printed at the end (on a shared machine
// the CPU time is what other programs disturb least).
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveBareCodec)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadAndFree)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadBareDecoding)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(BM_Init)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // The repetitions of all benchmarks run in a random interleaved order unless the command line says
    // otherwise, so that a ratio compares runs that met the same load of a shared machine.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!given) args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* what, const char* base, const char* target) {
        if (reporter.medians.count(what) == 0 || reporter.medians.count(base) == 0) return;
        std::printf("%s / %s: %.2f (target below %s)\n", what, base,
                    reporter.medians[what] / reporter.medians[base], target);
    };
    std::printf("\nMedian CPU times of this run; save string %zu bytes, record text %zu bytes, %zu records\n",
                SaveString().size(), SaveText().size(), SaveRecords().texts.size());
    ratio("BM_Save", "BM_SaveBareCodec", "2");
    ratio("BM_Load", "BM_LoadBareDecoding", "2");
    ratio("BM_LoadAndFree", "BM_LoadBareDecoding", "2, with the freeing of the state");
    benchmark::Shutdown();
    return 0;
}
