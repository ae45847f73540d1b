// The fields of a stored game state's record (the text inside its Base64), encoded, followed by the
// save's trailer, in LZF and encoded again as the store keeps it, through the start-up load path and
// the next save. Reaches the fields that a fuzzed save string rarely decodes to.
#include <algorithm>
#include <string>

#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StartUp.h"

namespace {

// `text` as the store keeps a save (Base64 of LZF), its LZF stream made of literal runs alone (a control
// byte 0 to 31 and that many bytes plus one): what any LZF reader takes back byte for byte, without the
// compressor's search for repeats. Back references come with the game's own saves, which StartUpWith
// loads again.
std::string StoredLiterally(const std::string& text) {
    constexpr size_t kLongestRun = 32;
    std::string lzf;
    lzf.reserve(text.size() + text.size() / kLongestRun + 1);
    for (size_t at = 0; at < text.size(); at += kLongestRun) {
        const size_t run = std::min(kLongestRun, text.size() - at);
        lzf += static_cast<char>(run - 1);
        lzf.append(text, at, run);
    }
    return Conv::ToBase64(lzf);
}

// A save string of the record `fields`: their Base64 and the save's trailer.
std::string SaveString(const std::string& fields) {
    return Conv::ToBase64(fields) + "-9001-HelloCheater";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    fuzz::Seeds seeds;
    int n = 0;
    for (const auto& state : fuzz::SampleStates()) {
        std::string fields;
        Conv::FromBase64(state->Serialize(), fields);
        seeds.emplace_back("state-" + std::to_string(n++), fields);
    }
    fuzz::WriteSeeds(seeds);
    // Every input is stored this way: a stream the game did not read back would test nothing.
    for (const auto& [name, fields] : seeds) {
        const std::string saved = SaveString(fields);
        if (Storage::DecompressString(StoredLiterally(saved)) != saved) {
            fuzz::Fail("the literal LZF stream of seed " + name + " does not read back as its text");
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartUpWith(StoredLiterally(SaveString(fuzz::Text(data, size))));
    return 0;
}
