// The fuzz harnesses' main() in the builds without libFuzzer (the ci, dev and release presets): runs a
// harness once over each input given, as libFuzzer runs it over a corpus, so that CTest sees a harness
// that no longer builds or that breaks on an input it once broke on.
//
//   build/ci/NAME [--seeds] [FILE_OR_FOLDER...]       (NAME: the harness tests/fuzz/NAME.cpp)
//
// --seeds runs the harness's own seeds first: LLVMFuzzerInitialize writes them into a private temporary
// folder through $VELMORA_FUZZ_SEEDS, as scripts/fuzz seeds an empty corpus. A folder stands for the
// files in it, in name order. A fault ends the program as it ends libFuzzer (a sanitizer report, an
// abort through fuzz::Fail); the name of each input is printed before it runs, so the last one named
// is the one that broke.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A harness may leave it out, as libFuzzer allows.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

// Appends `path`, or the files of the folder `path`, to `inputs`; false when there is no such file.
bool AddInputs(const fs::path& path, std::vector<fs::path>& inputs) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(path, error)) {
            if (entry.is_regular_file(error)) files.push_back(entry.path());
        }
        if (error) return false;
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
        return true;
    }
    if (!fs::is_regular_file(path, error)) return false;
    inputs.push_back(path);
    return true;
}

// Runs the harness over the bytes of `input`; false when the file cannot be read or the harness
// returns what libFuzzer refuses (anything but 0 and -1).
bool Run(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "fuzz replay: cannot read %s\n", input.c_str());
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "Running: %s (%zu bytes)\n", input.c_str(), bytes.size());
    // A block of exactly the input's size, as libFuzzer hands it over, so that AddressSanitizer reports
    // a read past its end.
    std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    const int result = LLVMFuzzerTestOneInput(data.get(), bytes.size());
    if (result != 0 && result != -1) {
        std::fprintf(stderr, "fuzz replay: the harness returned %d for %s\n", result, input.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool withSeeds = argc > 1 && std::string(argv[1]) == "--seeds";
    std::string seedFolder;
    if (withSeeds) {
        seedFolder = fs::temp_directory_path().string() + "/velmora-seeds-XXXXXX";
        if (mkdtemp(seedFolder.data()) == nullptr) {
            std::fprintf(stderr, "fuzz replay: cannot make a folder for the seeds\n");
            return 2;
        }
        setenv("VELMORA_FUZZ_SEEDS", seedFolder.c_str(), 1);
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);

    bool ok = true;
    std::vector<fs::path> inputs;
    if (withSeeds) {
        unsetenv("VELMORA_FUZZ_SEEDS");
        AddInputs(seedFolder, inputs);
        // A harness that writes none would leave scripts/fuzz's first run, and this one, without any.
        if (inputs.empty()) {
            std::fprintf(stderr, "fuzz replay: the harness wrote no seeds\n");
            ok = false;
        }
    }
    for (int i = withSeeds ? 2 : 1; i < argc; ++i) {
        if (!AddInputs(argv[i], inputs)) {
            std::fprintf(stderr, "fuzz replay: no file or folder %s\n", argv[i]);
            ok = false;
        }
    }
    for (const fs::path& input : inputs)
        ok = Run(input) && ok;

    if (withSeeds) {
        std::error_code ignored;
        fs::remove_all(seedFolder, ignored);
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs, %s\n", inputs.size(), ok ? "all ran clean" : "FAILED");
    return ok ? 0 : 1;
}
