// The fields of a stored game state's record (the text inside its Base64), encoded, followed by the
// save's trailer, compressed and encoded again as the store keeps it, through the start-up load path and
// the next save. Reaches the fields that a fuzzed save string rarely decodes to.
#include "core/Conv.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StartUp.h"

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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartUpWith(Storage::CompressString(Conv::ToBase64(fuzz::Text(data, size)) + "-9001-HelloCheater"));
    return 0;
}
