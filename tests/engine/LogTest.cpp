#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "tests/support/LogCapture.h"

TEST(Log, WritesEachCallAsOneLineToTheFile) {
    // A new file: OpenFile appends to what is there.
    std::string path = Paths::StateDir() + "/log-test.log";
    std::filesystem::remove(path);
    ASSERT_TRUE(Log::OpenFile(path));
    LogCapture capture;
    Log::Debug("first");
    Log::Error("second\nstill second");

    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[1], "second\nstill second");

    std::ifstream file(path);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(file, line))
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("first"), std::string::npos);
    EXPECT_NE(lines[1].find("second\\nstill second"), std::string::npos);
    Log::CloseFile();
}

TEST(Paths, FollowTheXdgVariables) {
    // The test main points these at a private folder.
    EXPECT_EQ(Paths::DataDir(), std::string(std::getenv("XDG_DATA_HOME")) + "/velmora");
    EXPECT_EQ(Paths::StateDir(), std::string(std::getenv("XDG_STATE_HOME")) + "/velmora");
}

// A game left open for months must not fill the disk: the file is rotated, and only a few full ones kept.
TEST(Log, TheFileIsRotatedAndOnlyAFewOldFilesAreKept) {
    namespace fs = std::filesystem;
    const std::string folder = Paths::StateDir() + "/rotation";
    fs::remove_all(folder);
    const std::string path = folder + "/velmora.log";
    const size_t limit = 16 * 1024;
    ASSERT_TRUE(Log::OpenFile(path, limit, 2));
    const std::string line(200, 'x');
    for (int i = 0; i < 1000; ++i)
        Log::Debug(std::to_string(i) + " " + line);
    Log::Debug("the last line");

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(fs::file_size(entry.path()), limit) << entry.path();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"velmora.1.log", "velmora.2.log", "velmora.log"}));
    std::ifstream newest(path);
    std::stringstream text;
    text << newest.rdbuf();
    EXPECT_NE(text.str().find("the last line"), std::string::npos);

    // The program's own limits: a few MB, a few files.
    EXPECT_GE(Log::MaxFileBytes, 1u << 20);
    EXPECT_LE(Log::MaxFileBytes, 16u << 20);
    EXPECT_GE(Log::KeptFiles, 2u);
    EXPECT_LE(Log::KeptFiles, 5u);
    Log::CloseFile();
    fs::remove_all(folder);
}
