// The loaders of the tab-separated text resources, as the game calls them. The first byte picks the
// resource; the rest is its text, given in place of the shipped file (the others stay the shipped ones).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "core/TextTable.h"
#include "engine/Resources.h"
#include "model/cooking/Area.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/MapTemplate.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeResources.h"
#include "tests/support/ScopedGame.h"

namespace {

const char* const Files[] = {"Velmora - Ingredients", "Velmora - Ingredient Combinations", "Velmora - Areas",
                             "Velmora - Cooks"};
constexpr size_t FileCount = sizeof Files / sizeof Files[0];

// The first two areas of a played game as a saved areas record, the first of them won by the player: a
// load gives those the template's fields of their lines (and the rival's area its cook) and makes the
// areas of the later lines from the template, as a new game makes all of its areas. So one load takes
// both paths, where a whole saved map and a new game took one each and read every line twice.
std::string& SavedAreas() {
    static std::string record;
    return record;
}

// The shipped catalogue as start-up builds it (made once, after the sample games, whose rebuilds change
// the catalogue they find).
std::vector<std::shared_ptr<Ingredient>>& ShippedCatalogue() {
    static std::vector<std::shared_ptr<Ingredient>> catalogue;
    return catalogue;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    fuzz::Seeds seeds;
    for (size_t i = 0; i < FileCount; ++i) {
        std::optional<std::string> text = TextTable::LoadResource(std::string("Text/") + Files[i]);
        // The picking byte, then the text: appended, as GCC 12's -O3 takes "byte + text" for an
        // overlapping copy (-Wrestrict) in the release build.
        std::string seed(1, static_cast<char>(i));
        seed += text.value_or("");
        seeds.emplace_back("file-" + std::to_string(i), std::move(seed));
    }
    fuzz::WriteSeeds(seeds);
    const std::shared_ptr<GameState> played = fuzz::SampleStates().back();
    Areas saved;
    for (const std::shared_ptr<Area>& area : played->Areas->AllAreas) {
        if (saved.AllAreas.size() == 2) break;
        saved.AllAreas.push_back(std::make_shared<Area>(*area));
    }
    if (!saved.AllAreas.empty()) saved.AllAreas.front()->IsPlayerProperty = true;
    SavedAreas() = saved.Serialize();
    Ingredient::InitAll(20, 20);
    ShippedCatalogue() = Ingredient::All;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ScopedGame game;
    size_t file = data[0] % (FileCount + 1);
    const std::string path = file < FileCount ? std::string("Text/") + Files[file] : "Text/Velmora - Fuzz";
    std::string text = fuzz::Text(data + 1, size - 1);
    auto resources = std::make_shared<FakeResources>(fuzz::DataFiles());
    Resources::Install(resources);
    resources->AddText(path, text);
    // The catalogue the other resources name, read as start-up reads it: the fuzzed one, or the shipped
    // one that the pairing table then changes. Loading the map only reads the catalogue and takes the
    // shipped one as built once; the reading rule needs none.
    if (file < 2) Ingredient::InitAll(20, 20);
    switch (file) {
        case 0:
            Ingredient::BaseIngredients();
            break;
        case 1:
            // As every rebuild of a game state applies it.
            Combination::Apply(Combination::ReadTable(), Ingredient::All);
            break;
        case 2:
        case 3: {
            // A loaded game's areas: the template merged into the saved ones and the rest made from it
            // (SavedAreas), the cooks file giving the owners.
            Areas loaded(SavedAreas());
            break;
        }
        default: {
            // The reading rule itself, with one of the heading counts and blank-line rules the readers
            // use, picked by the rest of the first byte: every input reads its text once.
            const int rule = data[0] / (FileCount + 1) % 4;
            for (const TextRow& row : TextTable::Parse(text, 1 + rule % 2, rule >= 2)) {
                row.IsBlank();
                for (size_t cell = 0; cell <= row.Size(); ++cell) {
                    row.Int(cell);
                    row.Double(cell);
                }
            }
            MapTemplate::Rows(path);
            break;
        }
    }
    // Every input starts from the shipped catalogue.
    Ingredient::All = ShippedCatalogue();
    Resources::Install(fuzz::DataFiles());
    return 0;
}
