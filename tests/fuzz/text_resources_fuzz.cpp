// The loaders of the tab-separated text resources. The first byte picks the resource; the rest is its
// text, given in place of the shipped file (the others stay the shipped ones).
#include <memory>
#include <string>

#include "core/TextTable.h"
#include "engine/Resources.h"
#include "model/cooking/Areas.h"
#include "model/cooking/Combination.h"
#include "model/cooking/Ingredient.h"
#include "model/cooking/Staff.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeResources.h"
#include "tests/support/ScopedGame.h"

namespace {

const char* const Files[] = {"Velmora - Ingredients", "Velmora - Ingredient Combinations", "Velmora - Areas",
                             "Velmora - Cooks"};
constexpr size_t FileCount = sizeof Files / sizeof Files[0];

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    ScopedGame game;
    size_t file = data[0] % (FileCount + 1);
    std::string text = fuzz::Text(data + 1, size - 1);
    auto resources = std::make_shared<FakeResources>(true);
    Resources::Install(resources);
    // The catalogue the other resources name; the ingredients case replaces it.
    if (file != 0) Ingredient::InitAll(20, 20);
    switch (file) {
        case 0:
            Ingredient::InitAllFromText(text, 20, 20);
            Ingredient::BaseIngredients();
            break;
        case 1:
            Combination::Apply(Combination::ParseTable(text), Ingredient::All);
            break;
        case 2:
        case 3:
            resources->AddText(std::string("Text/") + Files[file], text);
            Staff::Initial();
            Areas::Initial();
            break;
        default:
            // The reading rule itself, as every reader uses it.
            for (bool skipBlank : {false, true}) {
                for (const TextRow& row : TextTable::Parse(text, 2, skipBlank)) {
                    for (size_t cell = 0; cell <= row.Size(); ++cell) {
                        row.Int(cell);
                        row.Double(cell);
                    }
                }
            }
            break;
    }
    Resources::Install(nullptr);
    return 0;
}
