#include "engine/services/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Paths.h"
#include "tests/support/LogCapture.h"

TEST(SpawnLauncher, PassesEachArgumentUnchangedWithoutAShell) {
    Paths::EnsureDir(Paths::DataDir());
    // Through a shell this name would run commands and split into several files.
    std::string name = Paths::DataDir() + "/made by touch; $(echo no) `id` | > 'q' \"d\" *";
    std::filesystem::remove(name);
    SpawnLauncher launcher;
    ASSERT_TRUE(launcher.Launch("touch", {name}, nullptr));
    // Waits for the child; the limit only guards against a machine that never runs it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(name) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(std::filesystem::exists(name));
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Paths::DataDir())) {
        files += entry.path().filename().string().rfind("made by", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1u);
}

TEST(SpawnLauncher, AMissingProgramFailsWithALogLine) {
    LogCapture log;
    SpawnLauncher launcher;
    int told = 0;
    EXPECT_FALSE(launcher.Launch("velmora-no-such-program", {"https://example.org/"}, [&told] { ++told; }));
    EXPECT_TRUE(log.Contains("velmora-no-such-program"));
    launcher.Poll();
    EXPECT_EQ(told, 0) << "the result says it";
}

// xdg-open without a program for the address ends with a failure status: a later Poll() tells so, once;
// a program that ends well tells nothing.
TEST(SpawnLauncher, APollTellsOfAProgramThatEndedWithAFailure) {
    SpawnLauncher launcher;
    int wellTold = 0;
    int failedTold = 0;
    ASSERT_TRUE(launcher.Launch("true", {}, [&wellTold] { ++wellTold; }));
    ASSERT_TRUE(launcher.Launch("sh", {"-c", "exit 3"}, [&failedTold] { ++failedTold; }));
    // Waits for the child; the limit only guards against a machine that never runs it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (failedTold == 0 && std::chrono::steady_clock::now() < giveUp) {
        launcher.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(failedTold, 1);
    launcher.Poll();
    EXPECT_EQ(failedTold, 1) << "told once";
    EXPECT_EQ(wellTold, 0);
}
