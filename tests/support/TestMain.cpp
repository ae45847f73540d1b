#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "tests/support/ProcessStatics.h"
#include "ui/framework/ConnectScreenHooks.h"

namespace {

// Puts every static back to its process-start value before each test, whatever the tests before it
// left (a test that failed half-way included): each test runs as the first one of a fresh program would.
class FreshStatics : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        ProcessStatics::ResetEngine();
        ProcessStatics::ResetModel();
        ProcessStatics::ResetGame();
    }
};

}  // namespace

// Every test program starts with the XDG folders pointed at a fresh private folder, so that no test
// ever reads or writes the player's real saves, settings or log.
int main(int argc, char** argv) {
    std::string base = std::filesystem::temp_directory_path().string() + "/velmora-test-XXXXXX";
    if (mkdtemp(base.data()) == nullptr) return 2;
    setenv("XDG_DATA_HOME", (base + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (base + "/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").c_str(), 1);
    if (std::getenv("VELMORA_TEST_LOG") == nullptr) Log::SetStderr(false);
    // The tests watch what the model leaves for the screens in the screens' own statics, as the program
    // does once its start has connected them.
    ConnectScreenHooks();

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatics);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    return result;
}
