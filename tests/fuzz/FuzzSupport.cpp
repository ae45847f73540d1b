#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/App.h"
#include "core/GameState.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "model/progression/Avatar.h"
#include "model/progression/Gender.h"
#include "tests/support/ScopedGame.h"

namespace fuzz {

namespace {

class KeptDataFiles : public ResourceSource {
public:
    std::optional<std::string> Read(const std::string& relativePath) override {
        auto [file, added] = files_.try_emplace(relativePath);
        if (added) file->second = Resources::ReadDataFile(relativePath);
        return file->second;
    }

private:
    std::map<std::string, std::optional<std::string>> files_;
};

// The private folder of the XDG folders (Prepare).
std::string& PrivateFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::shared_ptr<ResourceSource> DataFiles() {
    static const std::shared_ptr<ResourceSource> files = std::make_shared<KeptDataFiles>();
    return files;
}

void Prepare() {
    static const bool prepared = [] {
        Log::SetStderr(false);
        Resources::Install(DataFiles());
        // The shared generator is seeded from the clock. From a fixed seed the sample games (the
        // duels of their catch-up) and so the seeds come out the same in every run, and a run over
        // the same inputs in the same order (the suite's run of a harness) draws the same numbers.
        Random::InitState(1);
        std::string base = std::filesystem::temp_directory_path().string() + "/velmora-fuzz-XXXXXX";
        if (mkdtemp(base.data()) != nullptr) {
            setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
            setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
            setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
            // Removed at exit, as the test main removes its own: the suite runs every harness on
            // every run, and each would leave its folder behind.
            PrivateFolder() = base;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(PrivateFolder(), ignored);
            });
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

KeptTexts::KeptTexts(size_t slots) : slots_(std::max<size_t>(slots, 1)) {
    constexpr size_t kFirstCapacity = 64;  // past the text a std::string holds in itself
    for (Slot& slot : slots_)
        slot.text.reserve(kFirstCapacity);
}

size_t KeptTexts::SlotOf(const std::string& text) const {
    return std::hash<std::string>()(text) % slots_.size();
}

bool KeptTexts::Has(const std::string& text) const {
    const Slot& slot = slots_[SlotOf(text)];
    return slot.used && slot.text == text;
}

void KeptTexts::Add(const std::string& text) {
    Slot& slot = slots_[SlotOf(text)];
    slot.text.assign(text);  // into the slot's buffer, or a larger one in its place
    slot.used = true;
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

namespace {

constexpr size_t kLargestSeed = 4096;

size_t Indent(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos ? std::string::npos : line.find_first_not_of(' ');
}

bool IsNodeItem(const std::string& line) {
    const size_t at = Indent(line);
    return at != std::string::npos && line.compare(at, 8, "- name: ") == 0;
}

// The node trees of `lines` from `first` to `last` (exclusive) of at most kLargestSeed bytes, each as a
// document of its own: a tree is a "- name:" item with the lines indented deeper below it, and a larger
// one gives its child trees instead.
void NodeTrees(const std::vector<std::string>& lines, size_t first, size_t last,
               std::vector<std::string>& trees) {
    for (size_t i = first; i < last; ++i) {
        if (!IsNodeItem(lines[i])) continue;
        const size_t indent = Indent(lines[i]);
        size_t end = i + 1;
        size_t bytes = lines[i].size() + 1;
        while (end < last && (Indent(lines[end]) == std::string::npos || Indent(lines[end]) > indent)) {
            bytes += lines[end].size() + 1;
            ++end;
        }
        if (bytes <= kLargestSeed) {
            std::string tree = "nodes:\n";
            for (size_t k = i; k < end; ++k) {
                const size_t at = Indent(lines[k]);
                if (at == std::string::npos) continue;
                tree += "  " + lines[k].substr(std::min(at, indent)) + "\n";
            }
            trees.push_back(std::move(tree));
        } else {
            NodeTrees(lines, i + 1, end, trees);
        }
        i = end - 1;
    }
}

}  // namespace

Seeds SceneFiles() {
    Seeds seeds;
    for (const char* folder : {"data/scenes", "data/Prefabs", "tests/scenes"}) {
        std::error_code ignored;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VELMORA_SOURCE_DIR) + "/" + folder, ignored)) {
            if (entry.path().extension() != ".yaml") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const std::string name = entry.path().filename().string();
            if (text.size() <= kLargestSeed) {
                seeds.emplace_back(name, std::move(text));
                continue;
            }
            // A whole scene is too large an input; its node trees stand in for it.
            std::vector<std::string> lines;
            std::istringstream split(text);
            for (std::string line; std::getline(split, line);)
                lines.push_back(line);
            std::vector<std::string> trees;
            NodeTrees(lines, 0, lines.size(), trees);
            for (size_t i = 0; i < trees.size(); ++i)
                seeds.emplace_back(name + "-tree-" + std::to_string(i), std::move(trees[i]));
        }
    }
    return seeds;
}

}  // namespace fuzz
