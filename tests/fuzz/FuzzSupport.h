#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameState;
class ResourceSource;

// What the fuzz harnesses share. Each harness is a libFuzzer program (tests/fuzz/NAME_fuzz.cpp, built by
// the `fuzz` preset and run by scripts/fuzz; the other builds link it with ReplayMain.cpp, and the suite
// runs it over its seeds and tests/fuzz/regressions/NAME/): LLVMFuzzerTestOneInput gets one input and
// must neither crash, hang nor leave the process different for the next input.
namespace fuzz {

using Seeds = std::vector<std::pair<std::string, std::string>>;  // file name, bytes

// Once per process: no log lines on standard error, private XDG folders (removed at exit), DataFiles()
// installed as the resource source, and the shared random generator seeded with a fixed number.
void Prepare();
// The data folder with every file read once per process and kept: every input reads the same data
// files (the catalogue, the pairing table, the map templates). A harness that installs a resource
// source of its own installs this one again afterwards.
std::shared_ptr<ResourceSource> DataFiles();
// With $VELMORA_FUZZ_SEEDS set (scripts/fuzz sets it for an empty corpus folder), writes every seed
// there; nothing otherwise.
void WriteSeeds(const Seeds& seeds);
// Reports a broken promise of the code under test and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what);
// Where two texts part: the byte offset and a few bytes of each from there, for a failure message.
std::string FirstDifference(const std::string& a, const std::string& b);
// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Texts a harness has checked, one to a slot by their hash, each compared whole: a text that comes again
// while its slot still holds it is known. Every slot holds a buffer of its own from the start, so that
// keeping a text frees as much as it allocates: libFuzzer runs an input that allocated more than it
// freed a second time, and then the leak check over the whole heap.
class KeptTexts {
public:
    explicit KeptTexts(size_t slots);
    bool Has(const std::string& text) const;
    void Add(const std::string& text);

private:
    struct Slot {
        std::string text;
        bool used = false;
    };
    size_t SlotOf(const std::string& text) const;
    std::vector<Slot> slots_;
};

// Two sample games: a new one, and one that has caught up a day away (money, trainings, statistics).
std::vector<std::shared_ptr<GameState>> SampleStates();
// Every .yaml file of the scene folders of a few KB, and the node trees of the larger ones (each as a
// scene of its own, of at most a few KB), for seeds.
Seeds SceneFiles();

}  // namespace fuzz
