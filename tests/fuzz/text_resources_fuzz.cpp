// The loaders of the tab-separated text resources, as the game calls them. The first byte picks the
// resource; the rest is its text, given in place of the shipped file (the others stay the shipped ones).
#include <memory>
#include <optional>
#include <string>

#include "core/TextTable.h"
#include "engine/Resources.h"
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

// The areas record of a played game, read with the shipped files: a load merges the template into it.
std::string& SavedAreas() {
    static std::string record;
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    fuzz::Seeds seeds;
    for (size_t i = 0; i < FileCount; ++i) {
        std::optional<std::string> text = TextTable::LoadResource(std::string("Text/") + Files[i]);
        seeds.emplace_back("file-" + std::to_string(i),
                           std::string(1, static_cast<char>(i)) + text.value_or(""));
    }
    fuzz::WriteSeeds(seeds);
    SavedAreas() = fuzz::SampleStates().back()->Areas->Serialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ScopedGame game;
    size_t file = data[0] % (FileCount + 1);
    std::string text = fuzz::Text(data + 1, size - 1);
    auto resources = std::make_shared<FakeResources>(fuzz::DataFiles());
    Resources::Install(resources);
    if (file < FileCount) resources->AddText(std::string("Text/") + Files[file], text);
    // The catalogue the other resources name, read as start-up reads it (the ingredients case: the
    // fuzzed one).
    Ingredient::InitAll(20, 20);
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
            // A new game's areas (the template alone) and a loaded game's (the template merged into the
            // saved areas); either reads both map templates, the cooks file for the owners.
            Areas fresh;
            fresh.FillData(nullptr);
            Areas loaded(SavedAreas());
            break;
        }
        default:
            // The reading rule itself, with the heading counts and blank-line rules the readers use.
            for (int headings : {1, 2}) {
                for (bool skipBlank : {false, true}) {
                    for (const TextRow& row : TextTable::Parse(text, headings, skipBlank)) {
                        row.IsBlank();
                        for (size_t cell = 0; cell <= row.Size(); ++cell) {
                            row.Int(cell);
                            row.Double(cell);
                        }
                    }
                }
            }
            resources->AddText("Text/Velmora - Fuzz", text);
            MapTemplate::Rows("Text/Velmora - Fuzz");
            break;
    }
    Resources::Install(fuzz::DataFiles());
    return 0;
}
