// The record reader of every saved class. The first byte picks the class; the rest is the record's
// field text (fields and their ";"), which the harness encodes in Base64 as the records hold it, so that
// the fuzzer works on the fields. Reading a record sets a few fields right, and what the record holds
// (areas merged into the map's) may change once more when read again; after two rounds of reading and
// writing, a record must come out as it went in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Settings.h"
#include "core/Statistics.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Recipe.h"
#include "model/cooking/RecipeResearch.h"
#include "model/cooking/Research.h"
#include "model/cooking/Restaurant.h"
#include "model/cooking/Staff.h"
#include "model/cooking/Theme.h"
#include "model/cooking/ThemeCount.h"
#include "model/cooking/Waiter.h"
#include "model/progression/Achievement.h"
#include "model/progression/Avatar.h"
#include "model/progression/Building.h"
#include "model/progression/Cook.h"
#include "model/progression/Fairy.h"
#include "model/progression/Goal.h"
#include "model/progression/LuckyDraw.h"
#include "model/progression/Master.h"
#include "model/progression/Training.h"
#include "model/progression/Tutorial.h"
#include "model/progression/Upgrades.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ScopedGame.h"

namespace {

struct SavedClass {
    const char* name;
    // Reads `record` (Base64) and writes it, up to three times over, each round reading what the last
    // one wrote; the last two texts written. A record whose second text is its first has settled: a
    // third round would read the same text again. A first text already seen to settle is not read
    // back again: reading depends on nothing but the text and the data files (every input starts from
    // the same statics), and many changes the fuzzer makes to a record are to fields that reading puts
    // right, so that the record writes a text already read back before.
    std::function<std::pair<std::string, std::string>(const std::string& record)> roundTrip;
    // A sample record of the class in a played game (Base64).
    std::function<std::string(GameState& played)> sample;
};

template <class T>
SavedClass Saved(const char* name, std::function<std::shared_ptr<T>(GameState&)> pick = {}) {
    return {name,
            [](const std::string& record) {
                static fuzz::KeptTexts settled(64);  // of this class
                std::string previous;
                std::string written = record;
                for (int round = 0; round < 3 && !(round == 2 && previous == written); ++round) {
                    if (round == 1 && settled.Has(written)) return std::pair{written, written};
                    T object(written);
                    previous = std::move(written);
                    written = object.Serialize();
                }
                if (previous == written) settled.Add(written);
                return std::pair{previous, written};
            },
            [pick](GameState& played) {
                std::shared_ptr<T> object = pick ? pick(played) : nullptr;
                return object ? object->Serialize() : T().Serialize();
            }};
}

template <class T>
std::shared_ptr<T> FirstOf(const std::vector<std::shared_ptr<T>>& list) {
    return list.empty() ? nullptr : list.front();
}

std::shared_ptr<Area> FirstArea(GameState& s) {
    return s.Areas ? FirstOf(s.Areas->AllAreas) : nullptr;
}

std::shared_ptr<Restaurant> FirstRestaurant(GameState& s) {
    std::shared_ptr<Area> area = FirstArea(s);
    return area ? area->Restaurant : nullptr;
}

const std::vector<SavedClass>& Classes() {
    static const std::vector<SavedClass> classes = {
        Saved<GameState>(
            "GameState",
            [](GameState& s) { return std::shared_ptr<GameState>(std::shared_ptr<GameState>(), &s); }),
        Saved<Settings>("Settings", [](GameState& s) { return s.GameSettings; }),
        Saved<Statistics>("Statistics", [](GameState& s) { return s.Statistic; }),
        Saved<Cook>("Cook", [](GameState& s) { return s.Player; }),
        Saved<Ingredient>("Ingredient", [](GameState& s) { return FirstOf(s.Ingredients); }),
        Saved<Training>("Training", [](GameState& s) { return FirstOf(s.PlayerTrainings); }),
        Saved<Areas>("Areas", [](GameState& s) { return s.Areas; }),
        Saved<Area>("Area", FirstArea),
        Saved<Restaurant>("Restaurant", FirstRestaurant),
        Saved<Staff>("Staff",
                     [](GameState& s) {
                         std::shared_ptr<Restaurant> restaurant = FirstRestaurant(s);
                         return restaurant ? restaurant->Staff : nullptr;
                     }),
        Saved<Waiter>("Waiter", [](GameState& s) { return s.Staff ? FirstOf(s.Staff->Waiters) : nullptr; }),
        Saved<Recipe>("Recipe", [](GameState& s) { return FirstOf(s.Recipes); }),
        Saved<Research>("Research",
                        [](GameState& s) {
                            std::shared_ptr<Recipe> recipe = FirstOf(s.Recipes);
                            return recipe ? recipe->QualityResearch : nullptr;
                        }),
        Saved<RecipeResearch>("RecipeResearch", [](GameState& s) { return s.CurrentResearches; }),
        Saved<Theme>("Theme", [](GameState& s) { return FirstOf(s.Themes); }),
        Saved<ThemeCount>("ThemeCount", [](GameState& s) { return FirstOf(s.AutoGeneratedRecipes); }),
        Saved<Upgrades>("Upgrades", [](GameState& s) { return s.Upgrades; }),
        Saved<Master>("Master", [](GameState& s) { return s.Master; }),
        Saved<Avatar>("Avatar", [](GameState& s) { return s.Ava; }),
        Saved<LuckyDraw>("LuckyDraw", [](GameState& s) { return s.Lucky; }),
        Saved<Fairy>("Fairy", [](GameState& s) { return FirstOf(s.Fairies); }),
        Saved<Tutorial>("Tutorial", [](GameState& s) { return s.Tutorial; }),
        Saved<Goal>("Goal", [](GameState& s) { return s.Tutorial ? FirstOf(s.Tutorial->Goals) : nullptr; }),
        Saved<Building>("Building", [](GameState& s) { return FirstOf(s.Buildings); }),
        Saved<Achievement>("Achievement", [](GameState& s) { return FirstOf(s.Achievements); }),
    };
    return classes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    fuzz::Seeds seeds;
    std::shared_ptr<GameState> played = fuzz::SampleStates().back();
    for (size_t i = 0; i < Classes().size(); ++i) {
        std::string fields;
        Conv::FromBase64(Classes()[i].sample(*played), fields);
        seeds.emplace_back(Classes()[i].name, std::string(1, static_cast<char>(i)) + fields);
    }
    fuzz::WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ScopedGame game;
    const SavedClass& saved = Classes()[data[0] % Classes().size()];
    auto [once, twice] = saved.roundTrip(Conv::ToBase64(fuzz::Text(data + 1, size - 1)));
    if (once != twice) {
        std::string a;
        std::string b;
        Conv::FromBase64(once, a);
        Conv::FromBase64(twice, b);
        fuzz::Fail(std::string(saved.name) + ": the record read back writes another text; the fields " +
                   fuzz::FirstDifference(a, b));
    }
    return 0;
}
