// The scene reader: a scene or template file, with every component type of the game registered. Where
// the engine's own reader and yaml-cpp both read a text, they must read the same tree.
#include "core/GameSetup.h"
#include "engine/SceneLoader.h"
#include "engine/SceneValue.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The tree as text, lines included (but for empty values: yaml-cpp places them on the next line).
std::string Dump(const SceneValue& value) {
    if (value.IsNull()) return "~";
    std::string text = std::to_string(static_cast<int>(value.kind)) + "@" + std::to_string(value.Line());
    if (value.IsScalar()) return text + "'" + value.Scalar() + "'";
    text += "(";
    for (const SceneValue& item : value.items)
        text += Dump(item) + ",";
    for (const auto& [key, item] : value.entries)
        text += Dump(key) + ":" + Dump(item) + ",";
    return text + ")";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    GameSetup::RegisterComponents();
    fuzz::WriteSeeds(fuzz::SceneFiles());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzz::Text(data, size);
    SceneLoadResult result = SceneLoader::Parse(text, "fuzz.yaml");
    if (!result.scene && result.errors.empty()) fuzz::Fail("a scene that did not load gave no error");

    SceneValue either;
    SceneValue full;
    std::string error;
    int line = 0;
    if (SceneValue::Parse(text, either, error, line) &&
        SceneValue::ParseWithYamlCpp(text, full, error, line) && Dump(either) != Dump(full)) {
        fuzz::Fail("the engine's reader and yaml-cpp read different trees:\n" + Dump(either) + "\n" +
                   Dump(full));
    }
    return 0;
}
