// The 50 ms sales step of 30 owned restaurants with full menus and full staff, beside the same number
// of plain-double multiply-adds (one per menu dish) in the same run, and the time per sale of the same
// menus. Run from build/release:
//     ./economy_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// The step should stay under 20 us; compare its median with the multiply-adds of the same menu size.
// Instruction counts, which a busy machine does not disturb: run a benchmark under
//     valgrind --tool=callgrind --toggle-collect='Recipe::SetSellTime(*' ./economy_bench
//         --benchmark_filter=BM_SellTime/12 --benchmark_min_time=0.05
// and divide the inclusive count by the calls (callgrind_annotate --inclusive=yes --tree=caller).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Theme.h"
#include "model/progression/Cook.h"
#include "model/progression/Upgrades.h"

namespace {

constexpr int kRestaurants = 30;

std::shared_ptr<Ingredient> Portion(Ingredients type, IngredientCat category, double grams, double count,
                                    double taste) {
    auto ingredient = std::make_shared<Ingredient>();
    ingredient->Type = type;
    ingredient->Category = category;
    ingredient->WeightGram = grams;
    ingredient->Count = count;
    ingredient->Quality = 20;
    ingredient->Fresh = 20;
    ingredient->taste = taste;
    ingredient->sweet = taste / 4;
    ingredient->Cost100Gram = 0.8;
    return ingredient;
}

// A player's dish: five to eight ingredients of a plausible weight, a theme and some research.
std::shared_ptr<Recipe> Dish(int id) {
    static const Ingredients kTypes[] = {Ingredients::Carrot,  Ingredients::Potato, Ingredients::Onion,
                                         Ingredients::Cabbage, Ingredients::Tomato, Ingredients::Rice,
                                         Ingredients::Egg,     Ingredients::Salt,   Ingredients::Milk};
    static const Themes kThemes[] = {Themes::Egg, Themes::Rice, Themes::Drink, Themes::Dessert, Themes::Meat};
    auto recipe = std::make_shared<Recipe>();
    recipe->Name = "Dish " + std::to_string(id);
    recipe->Id2 = id;
    recipe->Theme = kThemes[id % 5];
    const int ingredients = 5 + id % 4;
    for (int i = 0; i < ingredients; ++i) {
        const Ingredients type = kTypes[(id + i) % 9];
        const bool spice = type == Ingredients::Salt;
        recipe->Ingredients->push_back(Portion(type, spice ? IngredientCat::Spice : IngredientCat::Veggy,
                                               spice ? 5 : 60 + 10 * i, 1 + (id + i) % 3,
                                               8 + (id * 7 + i) % 30));
    }
    recipe->QualityResearch->Level = 20 + id % 40;
    recipe->SpeedResearch->Level = 10 + id % 25;
    return recipe;
}

std::shared_ptr<Cook> StaffCook(int nameIndex, double stat) {
    auto cook = std::make_shared<Cook>();
    cook->NameIndex = nameIndex;
    for (CDouble* value : {&cook->Speed, &cook->Precision, &cook->Sense, &cook->Instinct, &cook->Taste,
                           &cook->Intelligence, &cook->Idea, &cook->Experience})
        *value = stat;
    cook->Fame = stat * 3;
    return cook;
}

std::shared_ptr<Waiter> StaffWaiter(int nameIndex, double stat) {
    auto waiter = std::make_shared<Waiter>();
    waiter->NameIndex = nameIndex;
    waiter->Speed = stat;
    waiter->Intelligence = stat * 1.5;
    waiter->Charisma = stat / 2;
    waiter->Experience = stat;
    return waiter;
}

// A game of 30 owned areas, each restaurant with `menuSize` dishes and ten staff, priced.
void BuildGame(int menuSize) {
    App::State = std::make_shared<GameState>();
    GameState& game = *App::State;
    game.Themes = Theme::Initial();
    game.Player->IsPlayer = true;
    game.Player->Fame = 50000;
    game.Upgrades->MaxRecipesInMenu = menuSize;
    for (int r = 0; r < kRestaurants; ++r) {
        auto area = std::make_shared<Area>();
        area->Name = "Town " + std::to_string(r + 1);
        area->index = r + 1;
        area->IsPlayerProperty = true;
        area->BattleTheme = r % 3 == 0 ? Themes::None : Themes::Egg;
        area->IncomeBuilding1 = 10 * r;
        area->PopulationBuilding1 = 20 * r;
        Restaurant& restaurant = *area->Restaurant;
        restaurant.PersonalSpace = 10;
        restaurant.InteriorLevel = r % 10;
        restaurant.Uniform = r % 4 == 0 ? Uniform::Cosplay : Uniform::Basic;
        const double strength = 50 + 40 * r;
        for (int c = 0; c < 4; ++c)
            restaurant.Staff->Cooks.push_back(StaffCook(101 + c, strength * (1 + 0.1 * c)));
        for (int w = 0; w < 6; ++w)
            restaurant.Staff->Waiters.push_back(StaffWaiter(1 + w, strength * (1 + 0.05 * w)));
        for (int d = 0; d < menuSize; ++d) {
            auto recipe = Dish(r * menuSize + d + 1);
            game.Recipes.push_back(recipe);
            restaurant.AddRecipe(*recipe);
        }
        game.Areas->AllAreas.push_back(area);
    }
    for (const auto& area : game.Areas->AllAreas) {
        area->Restaurant->SetIngredientCost();
        area->Restaurant->SetFoodQuality();
        area->Restaurant->SetPriceVariables(*area, game);
    }
}

// One sales step as the game state's short step makes it: every owned restaurant in map order.
void BM_SalesStep(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    GameState& game = *App::State;
    const CDouble ms = 50;
    for (auto _ : state) {
        for (const auto& area : game.Areas->AllAreas) {
            if (area->IsPlayerProperty) area->Restaurant->UpdateDuration(ms, *area, game, nullptr);
        }
    }
    benchmark::DoNotOptimize(game.Money);
    state.counters["dishes"] = static_cast<double>(kRestaurants * state.range(0));
    state.counters["sold/step"] =
        game.Statistic->TotalDishesSold.Value() / static_cast<double>(state.iterations());
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_SalesStep)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

// The time per sale of every menu dish, as each repricing (the 30-second step, a load) computes it after
// the popularity and the price.
void BM_SellTime(benchmark::State& state) {
    BuildGame(static_cast<int>(state.range(0)));
    GameState& game = *App::State;
    for (auto _ : state) {
        for (const auto& area : game.Areas->AllAreas) {
            for (const std::shared_ptr<Recipe>& dish : area->Restaurant->Menu)
                dish->SetSellTime(*area, game);
        }
    }
    benchmark::DoNotOptimize(game.Areas->AllAreas.front()->Restaurant->Menu.front()->TotalSellTimeMs);
    state.counters["dishes"] = static_cast<double>(kRestaurants * state.range(0));
    App::State = std::make_shared<GameState>();
}
BENCHMARK(BM_SellTime)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

// The baseline: one multiply-add of plain doubles per menu dish, in a dependent chain.
void BM_MultiplyAdds(benchmark::State& state) {
    const size_t count = static_cast<size_t>(kRestaurants * state.range(0));
    std::vector<double> price(count);
    std::vector<double> sold(count);
    for (size_t i = 0; i < count; ++i) {
        price[i] = 1.0 + std::fmod(static_cast<double>(i) * 7.31, 97.0);
        sold[i] = 1.0 / (1.0 + static_cast<double>(i % 7));
    }
    for (auto _ : state) {
        double total = 0;
        for (size_t i = 0; i < count; ++i)
            total += price[i] * sold[i];
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_MultiplyAdds)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
