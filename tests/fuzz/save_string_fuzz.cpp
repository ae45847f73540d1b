// The stored autosave text, as it is, through the start-up load path and the next save.
#include "core/GameState.h"
#include "core/Storage.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/StartUp.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Prepare();
    fuzz::Seeds seeds = {{"empty", ""}};
    int n = 0;
    for (const auto& state : fuzz::SampleStates())
        seeds.emplace_back("state-" + std::to_string(n++), Storage::ToCompressedString(*state));
    fuzz::WriteSeeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartUpWith(fuzz::Text(data, size));
    return 0;
}
