// The scene reader: a scene or template file, with every component type of the game registered. Where
// the engine's own reader read a text, yaml-cpp must read the same tree. The seeds are the templates and
// the scenes' node trees of a few KB (fuzz::SceneFiles): a whole scene takes yaml-cpp a tenth of a second.
#include "core/GameSetup.h"
#include "engine/SceneLoader.h"
#include "engine/SceneValue.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The tree as text, lines included (but for empty values: yaml-cpp places them on the next line),
// appended to `out`.
void Dump(const SceneValue& value, std::string& out) {
    if (value.IsNull()) {
        out += '~';
        return;
    }
    out += std::to_string(static_cast<int>(value.kind));
    out += '@';
    out += std::to_string(value.Line());
    if (value.IsScalar()) {
        out += '\'';
        out += value.Scalar();
        out += '\'';
        return;
    }
    out += '(';
    for (const SceneValue& item : value.items) {
        Dump(item, out);
        out += ',';
    }
    for (const auto& [key, item] : value.entries) {
        Dump(key, out);
        out += ':';
        Dump(item, out);
        out += ',';
    }
    out += ')';
}

std::string Dump(const SceneValue& value) {
    std::string out;
    Dump(value, out);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    GameSetup::RegisterComponents();
    fuzz::WriteSeeds(fuzz::SceneFiles());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read once, as SceneLoader::Parse reads it; a text that does not parse gets its syntax error.
    std::string text = fuzz::Text(data, size);
    SceneValue document;
    std::string error;
    int line = 0;
    bool direct = false;
    if (!SceneValue::Parse(text, document, error, line, &direct)) return 0;
    SceneLoadResult result = SceneLoader::Build(document, "fuzz.yaml");
    if (!result.scene && result.errors.empty()) fuzz::Fail("a scene that did not load gave no error");

    // What the engine's own reader read (yaml-cpp reads the rest), yaml-cpp must read as the same tree.
    SceneValue full;
    if (direct && SceneValue::ParseWithYamlCpp(text, full, error, line) && Dump(document) != Dump(full)) {
        fuzz::Fail("the engine's reader and yaml-cpp read different trees:\n" + Dump(document) + "\n" +
                   Dump(full));
    }
    return 0;
}
