#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "tests/support/ScopedGame.h"

namespace fuzz {

void Prepare() {
    static const bool prepared = [] {
        Log::SetStderr(false);
        std::string base = std::filesystem::temp_directory_path().string() + "/velmora-fuzz-XXXXXX";
        if (mkdtemp(base.data()) != nullptr) {
            setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
            setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
            setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
        }
        return true;
    }();
    (void)prepared;
}

void WriteSeeds(const Seeds& seeds) {
    const char* folder = std::getenv("VELMORA_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds)
        std::ofstream(std::string(folder) + "/" + name, std::ios::binary) << bytes;
}

void Fail(const std::string& what) {
    std::string line = "fuzz: " + what + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::abort();
}

std::string FirstDifference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    size_t from = at < 40 ? 0 : at - 40;
    return "they part at byte " + std::to_string(at) + ":\n  " + a.substr(from, 120) + "\n  " +
           b.substr(from, 120);
}

std::vector<std::shared_ptr<GameState>> SampleStates() {
    ScopedGame game;
    auto fresh = std::make_shared<GameState>();
    fresh->NewGame(Gender::Female, "Ann", std::make_shared<Avatar>());
    auto played = std::make_shared<GameState>();
    played->NewGame(Gender::Male, "Bob", std::make_shared<Avatar>());
    App::Init(played, 0);
    played->Init();
    played->StartOfflineCalc(86400, false);
    return {fresh, played};
}

Seeds SceneFiles() {
    Seeds seeds;
    for (const char* folder : {"data/scenes", "data/Prefabs", "tests/scenes"}) {
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/" + folder, ignored)) {
            if (entry.path().extension() != ".yaml") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            seeds.emplace_back(
                entry.path().filename().string(),
                std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        }
    }
    return seeds;
}

}  // namespace fuzz
